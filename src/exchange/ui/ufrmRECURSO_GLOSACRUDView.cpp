/*
 * Lays out the appeal's edit screen from declarations. Secoes describes four panels of fields for
 * the base form, and the constructor adds the two tab pages that hold the embedded lists. The
 * control names are the contract with the presenter, which attaches its lookup, finders and checks
 * by these strings, so a name changed here has to change there too.
 */
#include "exchange/ui/ufrmRECURSO_GLOSACRUDView.h"

#include "ui/uRegistroTelas.h"

static const TRegistroTela<TfrmRECURSO_GLOSACRUDView> registro("TfrmRECURSO_GLOSACRUDView");

namespace {
using K = TFieldKind;
QString S(const char *t) { return QString::fromUtf8(t); }

// Designated initialisers must keep the order in which the members are declared, so .beside goes
// after .source and before .width; a member left out keeps its default.
QList<TSectionDecl> Secoes()
{
    // The three fields with a .source show data of the insurer or the contratado and depend on the
    // presenter binding dsOperadora and dsContratado. Of the entry fields only
    // edNRO_RECURSO_OPERADORA is not marked required, though the presenter runs a check on it as
    // well.
    return {
        {.caption = S(" Identificação Operadora"),
         .fields = {{.caption = S("Registro ANS:"), .control = S("edOPE_CODIGO"), .column = S("OPE_CODIGO"), .required = true,
                     .finder = true, .width = 16},
                    {.control = S("dbtxtNOME_FANTASIA"), .column = S("NOME_FANTASIA"), .kind = K::fkDisplay, .source = S("dsOperadora"),
                     .beside = true}},
         .name = S("pnlOperadora")},
        {.caption = S(" Dados do Contratado"),
         .fields = {{.caption = S("Código:"), .control = S("edID_CONTRATADO"), .column = S("ID_CONTRATADO"), .required = true,
                     .finder = true, .width = 8},
                    {.caption = S("Código na Operadora"), .control = S("dbtxtCODIGO_OPERADORA"), .column = S("CODIGO_OPERADORA"),
                     .kind = K::fkDisplay, .source = S("dsContratado"), .beside = true, .width = 16},
                    {.caption = S("Nome do Contratado"), .control = S("dbtxtNOME"), .column = S("NOME"), .kind = K::fkDisplay,
                     .source = S("dsContratado"), .beside = true, .width = 40}},
         .name = S("pnlContratado")},
        {.caption = S(" Dados do Recurso"),
         .fields = {{.caption = S("Nº Prestador:"), .control = S("edNRO_RECURSO_PRESTADOR"), .column = S("NRO_RECURSO_PRESTADOR"),
                     .required = true, .width = 20},
                    {.caption = S("Objeto do Recurso:"), .control = S("edOBJETO_RECURSO"), .column = S("OBJETO_RECURSO"),
                     .kind = K::fkLookup, .required = true, .beside = true, .width = 24},
                    {.caption = S("Nº Operadora:"), .control = S("edNRO_RECURSO_OPERADORA"), .column = S("NRO_RECURSO_OPERADORA"),
                     .width = 20},
                    {.caption = S("Nº Lote:"), .control = S("edNUMERO_LOTE"), .column = S("NUMERO_LOTE"), .required = true,
                     .beside = true, .width = 12},
                    {.caption = S("Nº Protocolo:"), .control = S("edNUMERO_PROTOCOLO"), .column = S("NUMERO_PROTOCOLO"),
                     .required = true, .beside = true, .width = 12}},
         .name = S("pnlRecurso")},
        {.caption = S(" Dados do Contratado"),
         .fields = {{.caption = S("Total Recursado:"), .control = S("edVALOR_TOTAL"), .column = S("VALOR_TOTAL"), .required = true,
                     .width = 14},
                    {.caption = S(" Data Recurso:"), .control = S("edDATA_RECURSO"), .column = S("DATA_RECURSO"), .required = true,
                     .beside = true, .width = 12}},
         .name = S("pnlTotais")},
    };
}
} // namespace

TfrmRECURSO_GLOSACRUDView::TfrmRECURSO_GLOSACRUDView(QWidget *parent)
    : TfrmRecursoCRUDView(S("Cadastro de RECURSO DE GLOSA"), S("frmRECURSO_GLOSACRUDView"), Secoes(), S("edOPE_CODIGO"), parent)
{
    // The same string goes to both Pagina calls, as the two pages belong to one panel.
    const QString painel = S(" Justificativa (Preencha apenas uma das abas)");
    // The presenter creates its lists on these two widgets and names the pages in its checks, so
    // both must exist when this constructor returns and keep their object names.
    tbsRecursoProtocolo = Pagina(painel, S("Protocolo"), S("tbsRecursoProtocolo"));
    tbsRecursoGuia = Pagina(painel, S("Guias"), S("tbsRecursoGuia"));
    RotuloDaPagina(tbsRecursoProtocolo, S("Defesa do protocolo:"));
    RotuloDaPagina(tbsRecursoGuia, S("Guias recorridas:"));
    resize(1000, 680);
}
