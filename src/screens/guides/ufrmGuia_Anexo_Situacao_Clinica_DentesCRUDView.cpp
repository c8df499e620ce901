/*
 * Edits one tooth and its clinical condition through two required lookup fields. The view owns the
 * two list models behind them; the constructor declares the fields, opens the lists and then
 * attaches them by control name, and FormShow() puts the cursor on the tooth.
 */
#include "screens/guides/ufrmGuia_Anexo_Situacao_Clinica_DentesCRUDView.h"

#include "models/udmInternalCondicao_Clinica.h"
#include "models/udmInternalDente.h"
#include "ui/uRegistroTelas.h"

static const TRegistroTela<TfrmGuia_Anexo_Situacao_Clinica_DentesCRUDView> registro(
    "TfrmGuia_Anexo_Situacao_Clinica_DentesCRUDView");

TfrmGuia_Anexo_Situacao_Clinica_DentesCRUDView::TfrmGuia_Anexo_Situacao_Clinica_DentesCRUDView(QWidget *parent)
    : TfrmTemplateCRUDView(parent), FDente(std::make_unique<TdmInternalDente>()),
      FCondicao_Clinica(std::make_unique<TdmInternalCondicao_Clinica>())
{
    setObjectName(QStringLiteral("frmGuia_Anexo_Situacao_Clinica_DentesCRUDView"));
    setWindowTitle(QStringLiteral("Anexo Dente Situação Odontológica Inicial"));
    // One section without caption or page. It has to come before the calls below that name edDENTE
    // and edCONDICAO_CLINICA, since it declares those controls.
    Declare({{.fields = {{.caption = QStringLiteral("Dente:"), .control = QStringLiteral("edDENTE"),
                          .column = QStringLiteral("DENTE"), .kind = TFieldKind::fkLookup, .required = true, .width = 40},
                         {.caption = QStringLiteral("Condição Clínica:"), .control = QStringLiteral("edCONDICAO_CLINICA"),
                          .column = QStringLiteral("CONDICAO_CLINICA"), .kind = TFieldKind::fkLookup, .required = true,
                          .width = 30}}}});
    // Both lists are opened before their datasets are attached to the fields.
    FDente->OpenComboBox(false);
    FCondicao_Clinica->OpenComboBox(false);
    BindDataSource(QStringLiteral("dsDente"), &FDente->DataSet());
    BindDataSource(QStringLiteral("dsCondicao_Clinica"), &FCondicao_Clinica->DataSet());
    SetLookupSource(QStringLiteral("edDENTE"), &FDente->DataSet(), QStringLiteral("Codigo"), QStringLiteral("Descricao"));
    SetLookupSource(QStringLiteral("edCONDICAO_CLINICA"), &FCondicao_Clinica->DataSet(), QStringLiteral("Codigo"),
                    QStringLiteral("Descricao"));
    setFirstControl(Control(QStringLiteral("edDENTE")));
}

// Must stay in this source file: unique_ptr needs the complete model types to delete them, and the
// header only forward-declares them.
TfrmGuia_Anexo_Situacao_Clinica_DentesCRUDView::~TfrmGuia_Anexo_Situacao_Clinica_DentesCRUDView() = default;

void TfrmGuia_Anexo_Situacao_Clinica_DentesCRUDView::FormShow()
{
    TfrmTemplateCRUDView::FormShow();
    SetCtrlChange(true);
    // Runs after the base FormShow(), so the tooth field has the last word on focus. The test
    // covers a null result from Control().
    if (QWidget *w = Control(QStringLiteral("edDENTE"))) w->setFocus(Qt::OtherFocusReason);
}
