/*
 * Declares the fields of the medical and dental guide screens and lays out their two justification
 * pages. Each public constructor passes its own section list to the protected one, which adds the
 * tab pages. The dental screen then puts a label on the whole-guide page, where its presenter
 * reports a missing or wrong defence.
 */
#include "exchange/ui/ufrmRECURSO_GUIACRUDView.h"

#include "ui/uRegistroTelas.h"

static const TRegistroTela<TfrmRECURSO_GUIACRUDView> registro("TfrmRECURSO_GUIACRUDView");
static const TRegistroTela<TfrmRECURSO_GUIA_ODONTOCRUDView> registroOdonto("TfrmRECURSO_GUIA_ODONTOCRUDView");

namespace {
QString S(const char *t) { return QString::fromUtf8(t); }

// The control's name is derived from the column: "SENHA" gives "edSENHA". Presenters address
// fields by that name, so changing a column here also breaks its checks.
TFieldDecl Campo(const char *caption, const char *coluna, bool obrigatorio, bool ao_lado = false, int largura = 20)
{
    return {.caption = S(caption), .control = S("ed") + S(coluna), .column = S(coluna), .required = obrigatorio,
            .beside = ao_lado, .width = largura};
}

QList<TSectionDecl> Medica()
{
    return {{.caption = S(" Dados da Guia"),
             .fields = {Campo("Guia Prestador:", "NRO_GUIA_PRESTADOR", true), Campo("Guia Operadora:", "NRO_GUIA_OPERADORA", false, true),
                        Campo("Senha:", "SENHA", false, true)},
             .name = S("pnlGuia")}};
}

QList<TSectionDecl> Odonto()
{
    // The dental screen moves SENHA to a second panel, beside the required beneficiary name.
    return {{.caption = S(" Dados da Guia"),
             .fields = {Campo("Guia Prestador:", "NRO_GUIA_PRESTADOR", true), Campo("Guia Operadora:", "NRO_GUIA_OPERADORA", false, true)},
             .name = S("pnlGuia")},
            {.caption = S(" Complemento Odontologia"),
             .fields = {Campo("Senha:", "SENHA", false), Campo("Nome Beneficiário:", "NOME_BENEFICIARIO", true, true, 50)},
             .name = S("pnlOdonto")}};
}
} // namespace

TfrmRECURSO_GUIACRUDView::TfrmRECURSO_GUIACRUDView(QWidget *parent)
    : TfrmRECURSO_GUIACRUDView(S("Cadastro Recurso de Guia Completa"), S("frmRECURSO_GUIACRUDView"), Medica(), parent)
{
}

// Every section list passed here must contain edNRO_GUIA_PRESTADOR, which is looked up as the
// first control.
TfrmRECURSO_GUIACRUDView::TfrmRECURSO_GUIACRUDView(const QString &Caption, const QString &Name, const QList<TSectionDecl> &Secoes,
                                                   QWidget *parent)
    : TfrmRecursoCRUDView(Caption, Name, Secoes, S("edNRO_GUIA_PRESTADOR"), parent)
{
    const QString painel = S(" Justificativa (Preencha apenas uma das abas)");
    // The first call creates the titled panel; the second only adds a page to it, so its title
    // argument has no further effect.
    tbsGuiaCompleta = Pagina(painel, S("Guia Completa"), S("tbsGuiaCompleta"));
    tbsGuiaItens = Pagina(painel, S("Itens Guia"), S("tbsGuiaItens"));
    resize(900, 560);
}

TfrmRECURSO_GUIA_ODONTOCRUDView::TfrmRECURSO_GUIA_ODONTOCRUDView(QWidget *parent)
    : TfrmRECURSO_GUIACRUDView(S("Cadastro Recurso de Guia Odontologica"), S("frmRECURSO_GUIA_ODONTOCRUDView"), Odonto(), parent)
{
    // The base constructor has already created the page. The label becomes lblITENSGuiaCompleta,
    // the name the dental presenter's check looks for.
    RotuloDaPagina(tbsGuiaCompleta, S("Cód. Glosa e Justificativa da guia inteira:"));
}
