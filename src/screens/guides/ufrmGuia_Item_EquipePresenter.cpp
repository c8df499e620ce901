/*
 * Manages the professionals who took part in a guide item: a grid of members and a modal screen to
 * add, change, delete or show them. The grid presenter creates a member presenter for the current
 * item, and that presenter opens the row, binds the handlers, sets the operation and runs the
 * screen. Closing goes through CloseCheck(), which validates and saves or asks about cancelling.
 * FID_Guia_Item stays fixed for a member presenter's life, while FAberto remembers which
 * professional the row was opened with.
 */
#include "screens/guides/ufrmGuia_Item_EquipePresenter.h"

#include "core/uGlobal.h"
#include "models/udmGUIA_ITEM.h"
#include "models/udmGuia_Item_Equipe.h"
#include "models/udmInternalPosicaoProfissional.h"
#include "registries/ui/ufrmPrestadorExecutanteFindPresenter.h"
#include "screens/guides/ufrmDetalheCRUDPresenter.h"
#include "ui/uDataSource.h"
#include "ui/uRegistroTelas.h"

#include <QLabel>

static const TRegistroTela<TfrmGuia_Item_EquipeCRUDView> registro("TfrmGuia_Item_EquipeCRUDView");

namespace {
// Decodes as UTF-8 so that accented captions such as "Código" survive.
QString S(const char *t) { return QString::fromUtf8(t); }
} // namespace

TfrmGuia_Item_Equipe::TfrmGuia_Item_Equipe(QWidget *aParent) : TfrmBaseItensGuia(aParent)
{
    setObjectName(S("frmGuia_Item_Equipe"));
    AddColumn(S("Código"), S("ID_PROFISSIONAL"), Qt::AlignRight);
    AddColumn(S("Profissional"), S("NOME"));
    AddColumn(S("Grau de Participação"), S("DESC_POSICAO"));
}

// The lambdas hold Model by reference, so it must outlive this presenter. They read it when
// called, not now, and therefore follow the item that is current at that time.
TfrmGuia_Item_EquipePresenter::TfrmGuia_Item_EquipePresenter(TdmGuiaItemProcedimento &Model, QWidget *aParent)
    : TfrmItensPresenter(new TfrmGuia_Item_Equipe(aParent),
                         {.Detalhe = &Model.DatasetGuia_Item_Equipe(),
                          .Abre = [&Model](int id) { Model.EquipeModel().OpenByGuia_Item(id); },
                          .ChaveMestre = [&Model] { return Model.FieldByName(S("ID_GUIA_ITEM")).AsInteger(); },
                          .ChaveLinha = S("ID_PROFISSIONAL"),
                          .CriaItem = [&Model]() -> std::unique_ptr<TItemCRUDPresenter> {
                              // The item's ID is passed as a plain number, so the member screen
                              // keeps its item even if the current row of Model changes.
                              return std::make_unique<TfrmGuia_Item_EquipeCRUDPresenter>(
                                  Model.FieldByName(S("ID_GUIA_ITEM")).AsInteger());
                          }})
{
}

// ---------------------------------------------------------------- member screen

TfrmGuia_Item_EquipeCRUDView::TfrmGuia_Item_EquipeCRUDView(QWidget *parent) : TfrmTemplateCRUDView(parent)
{
    setObjectName(S("frmGuia_Item_EquipeCRUDView"));
    setWindowTitle(S("Cadastro de Prestador na Equipe de Procedimento"));
    // The label names are set by hand here. CheckProfissional() finds the professional's label as
    // lblOperadora, so that text must match in both places. The name beside the code is display
    // only and comes from dsPrestador.
    Declare({{.fields = {{.caption = S("Profissional:"), .control = S("edID_PROFISSIONAL"), .column = S("ID_PROFISSIONAL"),
                          .required = true, .finder = true, .label = S("lblOperadora"), .width = 8},
                         {.control = S("edNomePrestador"), .column = S("NOME"), .kind = TFieldKind::fkDisplay,
                          .source = S("dsPrestador"), .beside = true, .width = 40},
                         {.caption = S("Grau de Participação:"), .control = S("edPOSICAO_PROFISSIONAL"),
                          .column = S("POSICAO"), .kind = TFieldKind::fkLookup, .required = true,
                          .label = S("lblCODIGO"), .width = 36}}}});
    setFirstControl(Control(S("edID_PROFISSIONAL")));
}

void TfrmGuia_Item_EquipeCRUDView::FormShow()
{
    TfrmTemplateCRUDView::FormShow();
    SetCtrlChange(true);
    if (QWidget *first = FirstControl()) first->setFocus(Qt::OtherFocusReason);
}

TfrmGuia_Item_EquipeCRUDPresenter::TfrmGuia_Item_EquipeCRUDPresenter(int aID_Guia_Item)
    : FID_Guia_Item(aID_Guia_Item), FModel(std::make_unique<TdmGuia_Item_Equipe>()),
      FProfissiaoProfissionalModel(std::make_unique<TdmInternalPosicaoProfissional>()),
      FView(std::make_unique<TfrmGuia_Item_EquipeCRUDView>())
{
    // dsCadastro carries the edited member row, while dsPrestador supplies the professional's
    // name. No member row is opened yet; that is left to the operation methods.
    FView->dsCadastro->SetDataSet(&FModel->DataSet());
    FView->BindDataSource(S("dsPrestador"), &FModel->getDatasetSetPrestadorExecutante());
    FProfissiaoProfissionalModel->OpenComboBox(false);
    FView->SetLookupSource(S("edPOSICAO_PROFISSIONAL"), &FProfissiaoProfissionalModel->DataSet(), S("Codigo"),
                           S("Descricao"));
    FView->SetCloseCheck([this](int r) { return CloseCheck(r); });
}

TfrmGuia_Item_EquipeCRUDPresenter::~TfrmGuia_Item_EquipeCRUDPresenter()
{
    // The handlers capture this, so they are cleared before the members are destroyed. Detaching
    // the dataset then keeps the view from pointing at one that goes away with FModel.
    FView->ClearHandlers(true);
    FView->dsCadastro->SetDataSet(nullptr);
}

void TfrmGuia_Item_EquipeCRUDPresenter::CheckProfissional()
{
    QString msg = FModel->CheckID_PROFISSIONAL();
    // Looks for a repeated member only when the first check had no complaint, so one message is
    // reported at a time. FAberto tells the model which professional the row started with.
    // ReportError() is called with an empty text as well when both checks pass.
    if (msg.isEmpty()) msg = FModel->CheckMembroRepetido(FAberto);
    FView->ReportError(FView->FindLabel(S("lblOperadora")), msg);
}

bool TfrmGuia_Item_EquipeCRUDPresenter::FieldsOk()
{
    // Runs first so that the professional's result is up to date when the view is asked for its
    // verdict.
    CheckProfissional();
    return FView->FieldsOk(true);
}

void TfrmGuia_Item_EquipeCRUDPresenter::ProcuraProfissional()
{
    // The finder starts from what is typed, saved or not.
    FView->CommitFocused();
    TField &f = FModel->FieldByName(S("ID_PROFISSIONAL"));
    const QString texto = f.IsNull() ? QString() : f.AsString();
    int escolhido = -1;
    {
        // The inner block destroys the finder before the field is written and the focus moves. A
        // text of "12" starts the search at 12; an empty or non-numeric text starts it at 0.
        TfrmPrestadorExecutanteFindPresenter finder(texto, QString());
        bool ok = false;
        int atual = texto.toInt(&ok);
        escolhido = finder.getID_PRESTADOR_EXECUTANTE(ok ? atual : 0);
    }
    // A result below 1 counts as no choice and leaves the field as it was.
    if (escolhido < 1) return;
    f.SetAsInteger(escolhido);
    FView->NextBackField(false);
}

void TfrmGuia_Item_EquipeCRUDPresenter::BindHandlers(bool On)
{
    // Clears the old bindings before adding new ones, so repeated calls don't stack up. With On
    // false it stops there, which is what deleting and showing use.
    FView->ClearHandlers();
    FF4Profissional.reset();
    if (!On) return;
    FView->SetLeaveHandler(S("edID_PROFISSIONAL"), [this] { CheckProfissional(); });
    FF4Profissional = std::make_unique<TTeclaF4>(FView->Control(S("edID_PROFISSIONAL")), [this] { ProcuraProfissional(); });
}

// Decides whether the screen may close; false keeps it open. Showing and deleting change no fields
// and pass at once. Otherwise the focused control is committed first, so a value still being typed
// counts in Modified(), and a failed commit blocks closing even on cancel. On accept, errors are
// displayed or the save result decides. On cancel, an unmodified row closes directly, while a
// modified one depends on CancelUpdates().
bool TfrmGuia_Item_EquipeCRUDPresenter::CloseCheck(int Result)
{
    const TCRUDOperation m = FView->CRUDOperation();
    if (m == TCRUDOperation::doShow || m == TCRUDOperation::doDelete) return true;
    if (!FView->CommitFocused()) return false;
    const bool modificado = FView->Modified();
    const bool ok = FieldsOk();
    if (Result == QDialog::Accepted) {
        if (!ok) {
            MostraAvisoErros(FView.get());
            return false;
        }
        return GravaComTelaAberta(FModel->DataSet());
    }
    return !modificado || FView->CancelUpdates();
}

void TfrmGuia_Item_EquipeCRUDPresenter::InsertNew()
{
    // Opens with -1, below the lowest ID the finder accepts, as the row is about to be inserted.
    // The item ID is then filled in from FID_Guia_Item, because the screen has no field for it.
    FModel->OpenByPrimaryKey(FID_Guia_Item, -1);
    Dataset &ds = FModel->DataSet();
    ds.Insert();
    FModel->FieldByName(S("ID_GUIA_ITEM")).SetAsInteger(FID_Guia_Item);
    FModel->FieldByName(S("ID_PROFISSIONAL")).SetAsInteger(0);
    // Marks the row as new for the repeated member check; Update() stores the real ID instead.
    FAberto = -1;
    BindHandlers(true);
    FView->setCRUDOperation(TCRUDOperation::doInsert);
    if (FView->exec() == QDialog::Accepted) ds.Post();
    else ds.Cancel();
}

void TfrmGuia_Item_EquipeCRUDPresenter::Update(int aID_Profissional)
{
    FModel->OpenByPrimaryKey(FID_Guia_Item, aID_Profissional);
    Dataset &ds = FModel->DataSet();
    // Without a matching row there is nothing to edit, so it returns before the screen opens.
    if (ds.IsEmpty()) return;
    ds.Edit();
    FAberto = aID_Profissional;
    BindHandlers(true);
    FView->setCRUDOperation(TCRUDOperation::doUpdate);
    if (FView->exec() == QDialog::Accepted) ds.Post();
    else ds.Cancel();
}

void TfrmGuia_Item_EquipeCRUDPresenter::Delete(int aID_Profissional)
{
    FModel->OpenByPrimaryKey(FID_Guia_Item, aID_Profissional);
    Dataset &ds = FModel->DataSet();
    if (ds.IsEmpty()) return;
    // The fields aren't edited here, so the leave check and F4 stay off. The row is removed only
    // after the user accepts; a cancelled screen leaves it untouched.
    BindHandlers(false);
    FView->setCRUDOperation(TCRUDOperation::doDelete);
    if (FView->exec() == QDialog::Accepted) ds.Delete();
}

void TfrmGuia_Item_EquipeCRUDPresenter::Show(int)
{
    FModel->OpenByGuia_Item(FID_Guia_Item);
    BindHandlers(false);
    FView->setCRUDOperation(TCRUDOperation::doShow);
    // The result is ignored because showing has nothing to post or cancel.
    FView->exec();
}
