/*
 * Describes the edit form of an OPM line as data: Secoes() lists the fields and the base class
 * receives that list together with the title and the object name. The form adds no behaviour of
 * its own, so a change to its fields is a change to the list.
 */
#include "screens/guides/ufrmItemGuiaOPMsCRUDView.h"

#include "ui/uRegistroTelas.h"

static const TRegistroTela<TfrmItemGuiaOPMsCRUDView> registro("TfrmItemGuiaOPMsCRUDView");

namespace {
using K = TFieldKind;
QString S(const char *t) { return QString::fromUtf8(t); }

// Each entry pairs a control name with a dataset column. Designated initialisers must follow the
// member order of TFieldDecl, with width before readOnly, for example; members left out keep their
// defaults. DESCRICAO alone names a source, dsProcedimento, since the description is shown from
// there.
QList<TSectionDecl> Secoes()
{
    return {{.fields = {{.caption = S("Item Guia:"), .control = S("edID_GUIA_ITEM"), .column = S("ID_GUIA_ITEM"),
                         .width = 10, .readOnly = true},
                        {.caption = S("Guia:"), .control = S("edID_GUIA"), .column = S("ID_GUIA"), .beside = true,
                         .width = 10, .readOnly = true},
                        {.caption = S("Sequência:"), .control = S("edSEQUENCIA"), .column = S("SEQUENCIA"), .width = 6},
                        {.caption = S("Tabela:"), .control = S("edPROCEDIMENTO_TABELA"), .column = S("PROCEDIMENTO_TABELA"), .kind = K::fkLookup,
                         .width = 30},
                        {.caption = S("Procedimento:"), .control = S("edPROCEDIMENTO_CODIGO"),
                         .column = S("PROCEDIMENTO_CODIGO"), .beside = true, .width = 12},
                        {.control = S("edDescProcedimento"), .column = S("DESCRICAO"), .kind = K::fkDisplay,
                         .source = S("dsProcedimento"), .beside = true, .width = 40},
                        {.caption = S("Quantidade:"), .control = S("edQUANTIDADE"), .column = S("QUANTIDADE"), .width = 10},
                        {.caption = S("Código de Barras:"), .control = S("edCODIGO_BARRA_OPM"),
                         .column = S("CODIGO_BARRA_OPM"), .beside = true, .width = 20},
                        {.caption = S("Valor:"), .control = S("edVALOR_UNITARIO"), .column = S("VALOR_UNITARIO"), .width = 12},
                        {.caption = S("Total:"), .control = S("edVALOR_TOTAL"), .column = S("VALOR_TOTAL"), .beside = true,
                         .width = 12}}}};
}
} // namespace

// Secoes() is a free function because its result is needed before the base class is constructed.
TfrmItemGuiaOPMsCRUDView::TfrmItemGuiaOPMsCRUDView(QWidget *parent)
    : TfrmGuiaItemBaseCRUDView(S("Cadastro de Itens de Guia: OPMs"), S("frmItemGuiaOPMsCRUDView"), Secoes(), parent)
{
}
