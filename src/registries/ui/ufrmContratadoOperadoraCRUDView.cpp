/*
 * Edits the code of one contratado at one insurer, a record found by the pair of their ids. A
 * public operation opens the record, puts the data set into the state it needs, sets or clears the
 * field handlers and runs the dialog modally through Run. Post and Delete follow only an accepted
 * dialog, and CloseCheck decides beforehand whether the dialog may close with that result.
 */
#include "registries/ui/ufrmContratadoOperadoraCRUDView.h"

#include "registries/ui/ufrmOperadoraFindView.h"
#include "registries/udmContratado.h"
#include "registries/udmOperadora.h"
#include "ui/uDataSource.h"
#include "ui/uRegistroTelas.h"

// Ties the class name, as text, to the view type during static initialisation; a renamed class
// needs this string changed with it.
static const TRegistroTela<TfrmContratadoOperadoraCRUDView> registro("TfrmContratadoOperadoraCRUDView");

TfrmContratadoOperadoraCRUDView::TfrmContratadoOperadoraCRUDView(QWidget *parent) : TfrmTemplateCRUDView(parent)
{
    setObjectName(QStringLiteral("frmContratadoOperadoraCRUDView"));
    setWindowTitle(QStringLiteral("Cadastro de Código na Operadora"));
    resize(620, 260);
    // The control names are the keys by which BindHandlers attaches checks and the finder, so both
    // places must agree. The NOME_FANTASIA text reads from dsOperadora, which the presenter binds,
    // and not from the edited record.
    Declare({
        {.caption = QStringLiteral(" Código na Operadora"),
         .fields = {
             {.caption = QStringLiteral("ID_CONTRATADO:"), .control = QStringLiteral("edID_CONTRATADO"),
              .column = QStringLiteral("ID_CONTRATADO"), .width = 10, .readOnly = true},
             {.caption = QStringLiteral("Operadora:"), .control = QStringLiteral("edOPE_CODIGO"),
              .column = QStringLiteral("OPE_CODIGO"), .required = true, .finder = true, .width = 16},
             {.control = QStringLiteral("dbtxtNOME_FANTASIA"), .column = QStringLiteral("NOME_FANTASIA"),
              .kind = TFieldKind::fkDisplay, .source = QStringLiteral("dsOperadora"), .beside = true, .width = 30},
             {.caption = QStringLiteral("Código:"), .control = QStringLiteral("edCODIGO"), .column = QStringLiteral("CODIGO"),
              .required = true, .width = 22},
         }},
    });
    setFirstControl(Control(QStringLiteral("edOPE_CODIGO")));
}

// ---------------------------------------------------------------- presenter

TfrmContratadoOperadoraCRUDPresenter::TfrmContratadoOperadoraCRUDPresenter(int aID_Contratado)
    : FID_Contratado(aID_Contratado), FModel(std::make_unique<TdmContratado_Operadora>()),
      FView(std::make_unique<TfrmContratadoOperadoraCRUDView>())
{
    FView->dsCadastro->SetDataSet(&FModel->DataSet());
    FView->BindDataSource(QStringLiteral("dsOperadora"), &FModel->getDatasetSetOperadora());
    FView->SetCloseCheck([this](int r) { return CloseCheck(r); });
}

TfrmContratadoOperadoraCRUDPresenter::~TfrmContratadoOperadoraCRUDPresenter() = default;

// Clears before setting, so a presenter used for a second operation starts without the handlers of
// the first. Delete and Show pass false, as nothing is typed there.
void TfrmContratadoOperadoraCRUDPresenter::BindHandlers(bool On)
{
    FView->ClearHandlers();
    if (!On) return;
    FView->SetFieldCheck(QStringLiteral("edOPE_CODIGO"), [this] { return FModel->CheckID_OPERADORA(); });
    FView->SetFieldCheck(QStringLiteral("edCODIGO"), [this] { return FModel->CheckCODIGO(); });
    FView->SetFinder(QStringLiteral("edOPE_CODIGO"), [this](QObject *s, const QString &d) { ProcuraOperadora(s, d); });
}

void TfrmContratadoOperadoraCRUDPresenter::ProcuraOperadora(QObject *, const QString &Default)
{
    TCodigoOperadora escolha;
    {
        TfrmOperadoraFindPresenter finder(FModel->FieldByName(QStringLiteral("ID_OPERADORA")).AsString(), Default);
        finder.getCodigoOperadora(escolha);
    }
    if (escolha.ID_OPERADORA <= 0) return;
    Dataset &d = FModel->DataSet();
    // Fields take a value only in edit or insert state, so a data set that is merely browsing is
    // put into edit first.
    if (d.State() != DatasetState::dsEdit && d.State() != DatasetState::dsInsert) d.Edit();
    FModel->FieldByName(QStringLiteral("ID_OPERADORA")).SetAsInteger(escolha.ID_OPERADORA);
    // A register above zero wins: 5711 is written as "5711" even if there is a CNPJ. With register
    // 0 and a CNPJ, the CNPJ is written.
    FModel->FieldByName(QStringLiteral("OPE_CODIGO"))
        .SetAsString(escolha.REGISTRO_ANS <= 0 && !escolha.CNPJ.isEmpty() ? escolha.CNPJ : QString::number(escolha.REGISTRO_ANS));
    // The next field's exit check writes the register with six digits.
    FView->NextBackField(false);
}

// Runs the checks again for the whole screen, because a field the user never entered has had no
// exit check yet.
bool TfrmContratadoOperadoraCRUDPresenter::ChecagemCompleta()
{
    FView->RunFieldChecks();
    return FView->FieldsOk(true);
}

// Showing closes freely, and a deletion is confirmed only when accepted. For insert and update,
// accepting first commits the focused control, so that the checks see the text still being typed;
// a failed check keeps the dialog open. Cancelling asks only if something was modified.
bool TfrmContratadoOperadoraCRUDPresenter::CloseCheck(int Result)
{
    switch (FView->CRUDOperation()) {
    case TCRUDOperation::doShow: return true;
    case TCRUDOperation::doDelete: return Result != QDialog::Accepted || FView->DeletePrompt();
    case TCRUDOperation::doInsert:
    case TCRUDOperation::doUpdate: break;
    }
    if (Result == QDialog::Accepted) {
        if (!FView->CommitFocused()) return false;
        if (ChecagemCompleta()) return true;
        MostraAvisoErros(FView.get());
        return false;
    }
    return !FView->Modified() || FView->CancelUpdates();
}

int TfrmContratadoOperadoraCRUDPresenter::Run(TCRUDOperation Mode)
{
    FView->setCRUDOperation(Mode);
    return FView->exec();
}

void TfrmContratadoOperadoraCRUDPresenter::InsertNew()
{
    // Insert needs an open data set; the ids -1, -1 open it without naming a real record.
    FModel->OpenByPrimaryKey(-1, -1);
    FModel->DataSet().Insert();
    FModel->FieldByName(QStringLiteral("ID_CONTRATADO")).SetAsInteger(FID_Contratado);
    // 0 means that no insurer is chosen yet; ProcuraOperadora takes over only ids above it.
    FModel->FieldByName(QStringLiteral("ID_OPERADORA")).SetAsInteger(0);
    BindHandlers(true);
    if (Run(TCRUDOperation::doInsert) == QDialog::Accepted) FModel->DataSet().Post();
    else FModel->DataSet().Cancel();
}

void TfrmContratadoOperadoraCRUDPresenter::Update(int aID_Operadora)
{
    FModel->OpenByPrimaryKey(FID_Contratado, aID_Operadora);
    // Without a matching record, nothing is edited and no dialog appears.
    if (FModel->DataSet().IsEmpty()) return;
    FModel->DataSet().Edit();
    BindHandlers(true);
    if (Run(TCRUDOperation::doUpdate) == QDialog::Accepted) FModel->DataSet().Post();
    else FModel->DataSet().Cancel();
}

void TfrmContratadoOperadoraCRUDPresenter::Delete(int aID_Operadora)
{
    FModel->OpenByPrimaryKey(FID_Contratado, aID_Operadora);
    if (FModel->DataSet().IsEmpty()) return;
    BindHandlers(false);
    if (Run(TCRUDOperation::doDelete) == QDialog::Accepted) FModel->DataSet().Delete();
}

// Unlike Update and Delete, it runs the dialog even if no record matches the key.
void TfrmContratadoOperadoraCRUDPresenter::Show(int aID_Operadora)
{
    FModel->OpenByPrimaryKey(FID_Contratado, aID_Operadora);
    BindHandlers(false);
    Run(TCRUDOperation::doShow);
}
