/*
 * Inserts, edits, deletes and shows one municipality, found by its code. The presenter opens the
 * record, moves the data set into insert or edit state where needed, binds the field checks and
 * runs the dialog; its result then decides between Post and Cancel, or whether Delete happens. The
 * field checks and the check of the whole record live in the model, and the view only calls them.
 */
#include "registries/ui/ufrmMunicipioCRUDView.h"

#include "registries/udmMunicipio.h"
#include "ui/uDataSource.h"
#include "ui/uRegistroTelas.h"

static const TRegistroTela<TfrmMunicipioCRUDView> registro("TfrmMunicipioCRUDView");

namespace {
// Stored value and shown text are the same abbreviation, so the UF column receives just what the
// user sees. There are 27 entries: the 26 states and DF.
TLookupList Estados()
{
    static const char *const siglas[] = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                                         "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};
    TLookupList l;
    for (const char *s : siglas) l.append({QString::fromLatin1(s), QString::fromLatin1(s)});
    return l;
}
} // namespace

TfrmMunicipioCRUDView::TfrmMunicipioCRUDView(QWidget *parent) : TfrmTemplateCRUDView(parent)
{
    setObjectName(QStringLiteral("frmMunicipioCRUDView"));
    setWindowTitle(QStringLiteral("Cadastro de Município"));
    // The control names are repeated in BindHandlers and FormShow, which look the controls up by
    // them.
    Declare({
        {.caption = QStringLiteral(" Município"),
         .fields = {
             {.caption = QStringLiteral("UF:"), .control = QStringLiteral("edUF"), .column = QStringLiteral("UF"),
              .kind = TFieldKind::fkLookup, .required = true, .lookup = Estados(), .width = 4},
             {.caption = QStringLiteral("Código:"), .control = QStringLiteral("edCodigo"),
              .column = QStringLiteral("CODIGO"), .required = true, .width = 9},
             {.caption = QStringLiteral("Descrição:"), .control = QStringLiteral("edDescricao"),
              .column = QStringLiteral("DESCRICAO"), .required = true},
         }},
    });
    setFirstControl(Control(QStringLiteral("edUF")));
}

void TfrmMunicipioCRUDView::FormShow()
{
    TfrmTemplateCRUDView::FormShow();
    // Set after the base class has done its own showing, so that the state has the last word on
    // the focus.
    if (QWidget *uf = Control(QStringLiteral("edUF"))) uf->setFocus(Qt::OtherFocusReason);
}

TfrmMunicipioCRUDPresenter::TfrmMunicipioCRUDPresenter()
    : FModel(std::make_unique<TdmMunicipio>()), FView(std::make_unique<TfrmMunicipioCRUDView>())
{
    FView->dsCadastro->SetDataSet(&FModel->DataSet());
    FView->SetCloseCheck([this](int r) { return CloseCheck(r); });
}

TfrmMunicipioCRUDPresenter::~TfrmMunicipioCRUDPresenter() = default;

// Old checks go first, so none is left from an earlier operation when Delete or Show passes false.
void TfrmMunicipioCRUDPresenter::BindHandlers(bool On)
{
    FView->ClearHandlers();
    if (!On) return;
    FView->SetFieldCheck(QStringLiteral("edUF"), [this] { return FModel->CheckUF(); });
    FView->SetFieldCheck(QStringLiteral("edCodigo"), [this] { return FModel->CheckCodigo(); });
    FView->SetFieldCheck(QStringLiteral("edDescricao"), [this] { return FModel->CheckDescricao(); });
}

// The record check is passed as a function, so the view can run it at the moment it needs it.
bool TfrmMunicipioCRUDPresenter::CloseCheck(int Result)
{
    return FView->CloseCheckDoRegistro(Result, [this] { return FModel->CheckRecord(); });
}

int TfrmMunicipioCRUDPresenter::Run(TCRUDOperation Mode)
{
    FView->setCRUDOperation(Mode);
    return FView->exec();
}

void TfrmMunicipioCRUDPresenter::InsertNew()
{
    // A null code opens the data set without naming a municipality; Insert needs it open.
    FModel->OpenByPrimaryKey(QString());
    FModel->DataSet().Insert();
    BindHandlers(true);
    if (Run(TCRUDOperation::doInsert) == QDialog::Accepted) FModel->DataSet().Post();
    else FModel->DataSet().Cancel();
}

void TfrmMunicipioCRUDPresenter::Update(const QString &Codigo)
{
    FModel->OpenByPrimaryKey(Codigo);
    // With an unknown code the method ends here, without a dialog.
    if (FModel->DataSet().IsEmpty()) return;
    FModel->DataSet().Edit();
    BindHandlers(true);
    // A dialog that isn't accepted must reach Cancel, or the data set would stay in edit state.
    if (Run(TCRUDOperation::doUpdate) == QDialog::Accepted) FModel->DataSet().Post();
    else FModel->DataSet().Cancel();
}

void TfrmMunicipioCRUDPresenter::Delete(const QString &Codigo)
{
    FModel->OpenByPrimaryKey(Codigo);
    if (FModel->DataSet().IsEmpty()) return;
    BindHandlers(false);
    if (Run(TCRUDOperation::doDelete) == QDialog::Accepted) FModel->DataSet().Delete();
}

// Opens the dialog even when the code matches nothing, with no field checks bound.
void TfrmMunicipioCRUDPresenter::Show(const QString &Codigo)
{
    FModel->OpenByPrimaryKey(Codigo);
    BindHandlers(false);
    Run(TCRUDOperation::doShow);
}
