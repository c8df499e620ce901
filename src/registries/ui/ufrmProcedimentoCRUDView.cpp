/*
 * Builds the edit form for one procedure, identified by table and code, and runs it for insert,
 * update, delete and show. The presenter opens the record, puts the data set in the state the
 * operation needs, attaches or clears the field handlers, sets the mode and then blocks in exec().
 * Insert and update end in Grava, which posts or cancels by the dialog result, while delete
 * removes the row only after acceptance. The form itself holds layout and first focus; the field
 * checks live in the data module and are reached through lambdas.
 */
#include "registries/ui/ufrmProcedimentoCRUDView.h"

#include "core/udmInternalTabelaProcedimento.h"
#include "registries/ui/uFindersCadastro.h"
#include "registries/ui/ufrmProcedimentoFindView.h"
#include "registries/udmProcedimento.h"
#include "ui/uDataSource.h"
#include "ui/uRegistroTelas.h"

#include <QPushButton>

static const TRegistroTela<TfrmProcedimentoCRUDView> registro("TfrmProcedimentoCRUDView");

namespace {
QString S(const char *t) { return QString::fromUtf8(t); }
} // namespace

TfrmProcedimentoCRUDView::TfrmProcedimentoCRUDView(QWidget *parent) : TfrmTemplateCRUDView(parent)
{
    setObjectName(S("frmProcedimentoCRUDView"));
    setWindowTitle(S("Cadastro de Procedimentos"));
    // The control names given here are the keys used later by Control, SetFinder and
    // SetFieldCheck, so a rename must be made in both places. The table's description names its
    // own source, dsTabelaProcedimento, which the presenter has to bind under the same name.
    Declare({
        {.caption = S(" Procedimento"),
         .fields = {
             {.caption = S("Tabela:"), .control = S("edTABELA"), .column = S("TABELA"), .required = true,
              .finder = true, .width = 6, .maxLength = 6},
             {.control = S("edDescTabela"), .column = S("Descricao"), .kind = TFieldKind::fkDisplay,
              .source = S("dsTabelaProcedimento"), .beside = true},
             {.caption = S("Código:"), .control = S("edCodigo"), .column = S("CODIGO"), .required = true,
              .label = S("lblCodigo"), .width = 12},
             {.caption = S("Descrição:"), .control = S("edDescricao"), .column = S("DESCRICAO"), .required = true,
              .label = S("lblDescricao")},
         }},
    });
    setFirstControl(Control(S("edTABELA")));
}

void TfrmProcedimentoCRUDView::FormShow()
{
    TfrmTemplateCRUDView::FormShow();
    if (QWidget *w = Control(S("edTABELA"))) w->setFocus(Qt::OtherFocusReason);
}

TfrmProcedimentoCRUDPresenter::TfrmProcedimentoCRUDPresenter()
    : FModel(std::make_unique<TdmProcedimento>()), FView(std::make_unique<TfrmProcedimentoCRUDView>())
{
    FView->dsCadastro->SetDataSet(&FModel->DataSet());
    FView->BindDataSource(S("dsTabelaProcedimento"), &FModel->DatasetTabelaProcedimento().DataSet());
    FView->SetCloseCheck([this](int r) { return CloseCheck(r); });
}

TfrmProcedimentoCRUDPresenter::~TfrmProcedimentoCRUDPresenter() = default;

// The inner scope destroys the finder before its result is written to the edit. A cancelled search
// gives an empty code, which returns early and leaves what the user had typed.
void TfrmProcedimentoCRUDPresenter::ChamaFindTabela(QObject *Sender, const QString &)
{
    QString codigo;
    {
        TfrmTabelaProcedimentoFindPresenter finder;
        codigo = finder.getCodigo();
    }
    if (codigo.isEmpty()) return;
    EscreveNoEdit(Sender, codigo);
    FView->NextBackField(false);
}

void TfrmProcedimentoCRUDPresenter::BindHandlers(bool On)
{
    // Clearing first makes repeated calls start from nothing. With On false the work ends here, so
    // delete and show run without the finder and the field checks.
    FView->ClearHandlers();
    if (!On) return;
    FView->SetFinder(S("edTABELA"), [this](QObject *s, const QString &d) { ChamaFindTabela(s, d); });
    FView->SetFieldCheck(S("edTABELA"), [this] { return FModel->CheckTabela(); });
    FView->SetFieldCheck(S("edCodigo"), [this] { return FModel->CheckCodigo(); });
    FView->SetFieldCheck(S("edDescricao"), [this] { return FModel->CheckDescricao(); });
}

bool TfrmProcedimentoCRUDPresenter::CloseCheck(int Result)
{
    return FView->CloseCheckDoRegistro(Result, [this] { return FModel->CheckRecord(); });
}

void TfrmProcedimentoCRUDPresenter::Grava(int Result)
{
    // Any result other than Accepted cancels, so the pending insert or edit is not left open on
    // the data set.
    if (Result == QDialog::Accepted) FModel->DataSet().Post();
    else FModel->DataSet().Cancel();
}

void TfrmProcedimentoCRUDPresenter::InsertNew(const QString &Tabela)
{
    // The data set has to be open before Insert; the key is empty because there is no record to
    // look for yet.
    FModel->OpenByPrimaryKey(QString(), QString());
    FModel->DataSet().Insert();
    FModel->FieldByName(S("TABELA")).SetAsString(Tabela);
    BindHandlers(true);
    FView->setCRUDOperation(TCRUDOperation::doInsert);
    Grava(FView->exec());
}

void TfrmProcedimentoCRUDPresenter::Update(const QString &Tabela, const QString &Codigo)
{
    FModel->OpenByPrimaryKey(Tabela, Codigo);
    // The row may have gone since the caller read its key; then the form is not shown at all.
    if (FModel->DataSet().IsEmpty()) return;
    FModel->DataSet().Edit();
    BindHandlers(true);
    FView->setCRUDOperation(TCRUDOperation::doUpdate);
    Grava(FView->exec());
}

void TfrmProcedimentoCRUDPresenter::Delete(const QString &Tabela, const QString &Codigo)
{
    FModel->OpenByPrimaryKey(Tabela, Codigo);
    if (FModel->DataSet().IsEmpty()) return;
    BindHandlers(false);
    FView->setCRUDOperation(TCRUDOperation::doDelete);
    if (FView->exec() == QDialog::Accepted) FModel->DataSet().Delete();
}

void TfrmProcedimentoCRUDPresenter::Show(const QString &Tabela, const QString &Codigo)
{
    FModel->OpenByPrimaryKey(Tabela, Codigo);
    BindHandlers(false);
    FView->setCRUDOperation(TCRUDOperation::doShow);
    FView->exec();
}
