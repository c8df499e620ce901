/*
 * Adds, changes, deletes or shows one provider's code at one insurer in a modal window. The
 * presenter opens the row by provider and insurer, puts the dataset in the state the operation
 * needs, sets the handlers and then runs the window. Typed data stays in the dataset's pending
 * record: it is posted when the window is accepted and cancelled otherwise. CloseCheck decides
 * whether the window may close, using the same model checks that are attached to the fields.
 */
#include "registries/ui/ufrmPrestadorOperadoraCRUDView.h"

#include "registries/ui/ufrmOperadoraFindView.h"
#include "registries/udmOperadora.h"
#include "registries/udmPrestador_Operadora.h"
#include "ui/uDataSource.h"
#include "ui/uRegistroTelas.h"

#include <QLabel>

static const TRegistroTela<TfrmPrestadorOperadoraCRUDView> registro("TfrmPrestadorOperadoraCRUDView");

namespace {
// The control names are shared by the declaration, the checks and the finder; a name that differs
// in one place would leave the handler without its control.
const QString kOperadora = QStringLiteral("edOPE_CODIGO");
const QString kCodigo = QStringLiteral("edCODIGO");
} // namespace

TfrmPrestadorOperadoraCRUDView::TfrmPrestadorOperadoraCRUDView(QWidget *parent) : TfrmTemplateCRUDView(parent)
{
    setObjectName(QStringLiteral("frmPrestadorOperadoraCRUDView"));
    setWindowTitle(QStringLiteral("Cadastro de Código na Operadora"));
    // The insurer's name is display only and is read from dsOperadora, which the presenter binds
    // to the model's insurer dataset; the other fields name no source of their own.
    Declare({
        {.caption = QString(),
         .fields = {
             {.caption = QStringLiteral("ID_Prestador:"), .control = QStringLiteral("edID_Prestador"),
              .column = QStringLiteral("ID_PRESTADOR_EXECUTANTE"), .kind = TFieldKind::fkDisplay, .width = 10},
             {.caption = QStringLiteral("Operadora:"), .control = kOperadora, .column = QStringLiteral("OPE_CODIGO"),
              .required = true, .finder = true, .width = 16},
             {.control = QStringLiteral("edDescOperadora"), .column = QStringLiteral("NOME_FANTASIA"),
              .kind = TFieldKind::fkDisplay, .source = QStringLiteral("dsOperadora"), .beside = true},
             {.caption = QStringLiteral("Código:"), .control = kCodigo, .column = QStringLiteral("CODIGO"),
              .required = true},
         }},
    });
    setFirstControl(Control(kOperadora));
}

void TfrmPrestadorOperadoraCRUDView::FormShow()
{
    TfrmTemplateCRUDView::FormShow();
    // Done after the base class has shown the form, so that its own choice of focus does not win
    // over the insurer field.
    if (QWidget *w = Control(kOperadora)) w->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- presenter

TfrmPrestadorOperadoraCRUDPresenter::TfrmPrestadorOperadoraCRUDPresenter(int ID_Prestador)
    : FID_Prestador(ID_Prestador), FModel(std::make_unique<TdmPrestador_Operadora>()),
      FView(std::make_unique<TfrmPrestadorOperadoraCRUDView>())
{
    FView->dsCadastro->SetDataSet(&FModel->DataSet());
    FView->BindDataSource(QStringLiteral("dsOperadora"), &FModel->DatasetOperadora());
    FView->SetCloseCheck([this](int r) { return CloseCheck(r); });
}

TfrmPrestadorOperadoraCRUDPresenter::~TfrmPrestadorOperadoraCRUDPresenter()
{
    // FView is declared after FModel and so is destroyed first; detaching here keeps its teardown
    // from working through the dataset.
    FView->dsCadastro->SetDataSet(nullptr);
}

void TfrmPrestadorOperadoraCRUDPresenter::BindHandlers(bool On)
{
    // Old handlers go first in both cases, so binding twice does not pile them up and delete or
    // show runs with none.
    FView->ClearHandlers();
    if (!On) return;
    FView->SetFieldCheck(kOperadora, [this] { return FModel->CheckID_OPERADORA(); });
    FView->SetFieldCheck(kCodigo, [this] { return FModel->CheckCODIGO(); });
    FView->SetFinder(kOperadora, [this](QObject *s, const QString &d) { ProcuraOperadora(s, d); });
}

// Showing closes freely and deleting asks only when the user accepts. For insert and update both
// checks run even on cancel, but errors hold the window open only on accept; on cancel the outcome
// depends on unsaved changes and CancelUpdates.
bool TfrmPrestadorOperadoraCRUDPresenter::CloseCheck(int Result)
{
    const TCRUDOperation m = FView->CRUDOperation();
    if (m == TCRUDOperation::doShow) return true;
    if (m == TCRUDOperation::doDelete) return Result != QDialog::Accepted || FView->DeletePrompt();
    // The focused control may still hold text the dataset has not received; the checks below read
    // the model, so it is committed first, and a refusal keeps the window open.
    if (!FView->CommitFocused()) return false;
    FView->ReportError(FView->LabelOf(kOperadora), FModel->CheckID_OPERADORA());
    FView->ReportError(FView->LabelOf(kCodigo), FModel->CheckCODIGO());
    const bool ok = FView->FieldsOk(true);
    if (Result == QDialog::Accepted) {
        if (!ok) MostraAvisoErros(FView.get());
        return ok;
    }
    return !FView->Modified() || FView->CancelUpdates();
}

void TfrmPrestadorOperadoraCRUDPresenter::ProcuraOperadora(QObject *, const QString &Default)
{
    // An empty dataset in browse state has no record to read, so the finder starts with no
    // insurer. During an insert the pending record can be read.
    const QString inicio = FModel->DataSet().IsEmpty() && FModel->DataSet().State() == DatasetState::dsBrowse
                               ? QString()
                               : FModel->FieldByName(QStringLiteral("ID_OPERADORA")).AsString();
    TCodigoOperadora codigo;
    {
        TfrmOperadoraFindPresenter finder(inicio, Default);
        finder.getCodigoOperadora(codigo);
    }
    // No insurer was chosen: the fields keep what they had.
    if (codigo.ID_OPERADORA <= 0) return;
    FModel->FieldByName(QStringLiteral("ID_OPERADORA")).SetAsInteger(codigo.ID_OPERADORA);
    // The registry number is padded to six digits, so 1234 becomes "001234". Without one the
    // trimmed CNPJ is used, and with neither the code field is left alone.
    if (codigo.REGISTRO_ANS > 0)
        FModel->FieldByName(QStringLiteral("OPE_CODIGO"))
            .SetAsString(QStringLiteral("%1").arg(codigo.REGISTRO_ANS, 6, 10, QChar(u'0')));
    else if (!codigo.CNPJ.trimmed().isEmpty())
        FModel->FieldByName(QStringLiteral("OPE_CODIGO")).SetAsString(codigo.CNPJ.trimmed());
    // As leaving the field would: the window may get its focus back only
    // after the finder is gone, with no leave of the field.
    FView->ReportError(FView->LabelOf(kOperadora), FModel->CheckID_OPERADORA());
    FView->NextBackField(false);
}

void TfrmPrestadorOperadoraCRUDPresenter::InsertNew()
{
    // The insurer key -1 is passed only to open the dataset before Insert; it is not the key of
    // the new record.
    FModel->OpenByPrimaryKey(FID_Prestador, -1);
    FModel->DataSet().Insert();
    FModel->FieldByName(QStringLiteral("ID_PRESTADOR_EXECUTANTE")).SetAsInteger(FID_Prestador);
    // Zero means no insurer chosen yet, in line with the finder, which accepts only keys above
    // zero.
    FModel->FieldByName(QStringLiteral("ID_OPERADORA")).SetAsInteger(0);
    BindHandlers(true);
    FView->setCRUDOperation(TCRUDOperation::doInsert);
    if (FView->exec() == QDialog::Accepted) FModel->DataSet().Post();
    else FModel->DataSet().Cancel();
}

void TfrmPrestadorOperadoraCRUDPresenter::Update(int ID_Operadora)
{
    FModel->OpenByPrimaryKey(FID_Prestador, ID_Operadora);
    // The row may have gone since the list was loaded; no window opens then.
    if (FModel->DataSet().IsEmpty()) return;
    FModel->DataSet().Edit();
    BindHandlers(true);
    FView->setCRUDOperation(TCRUDOperation::doUpdate);
    if (FView->exec() == QDialog::Accepted) FModel->DataSet().Post();
    else FModel->DataSet().Cancel();
}

void TfrmPrestadorOperadoraCRUDPresenter::Delete(int ID_Operadora)
{
    FModel->OpenByPrimaryKey(FID_Prestador, ID_Operadora);
    if (FModel->DataSet().IsEmpty()) return;
    BindHandlers(false);
    FView->setCRUDOperation(TCRUDOperation::doDelete);
    // The row is deleted only after the window was accepted, which CloseCheck allows once
    // DeletePrompt has agreed.
    if (FView->exec() == QDialog::Accepted) FModel->DataSet().Delete();
}

void TfrmPrestadorOperadoraCRUDPresenter::Show(int ID_Operadora)
{
    FModel->OpenByPrimaryKey(FID_Prestador, ID_Operadora);
    BindHandlers(false);
    FView->setCRUDOperation(TCRUDOperation::doShow);
    FView->exec();
}
