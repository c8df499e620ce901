/*
 * Builds and runs the edit screen shared by a family of provider forms, where a TMembroPrestador
 * says which fields a member has, which are optional and when they are checked. The view turns
 * that description into controls; the presenter joins them to the provider model, the council,
 * state and CBOS tables and the page of insurer codes. An operation opens the record, sets the
 * dataset state, binds the handlers and calls Run, then posts or cancels by the window's result.
 * Check messages pass through Reporta, because several fields can share one label.
 */
#include "registries/ui/ufrmPrestador_ExecutanteCRUDView.h"

#include "core/uGlobal.h"
#include "platform/Notify.h"
#include "registries/ui/uFindersCadastro.h"
#include "registries/ui/ufrmPrestadorOperadora.h"
#include "registries/udmInternalCBOS.h"
#include "registries/udmInternalSiglaConselho.h"
#include "registries/udmInternalUF.h"
#include "registries/udmPrestador_Executante.h"
#include "ui/uDataSource.h"
#include "ui/uRegistroTelas.h"

#include <QEvent>
#include <QLabel>
#include <QTabWidget>

static const TRegistroTela<TfrmPrestador_ExecutanteCRUDView> registro("TfrmPrestador_ExecutanteCRUDView");

namespace {
using C = TCampoPrestador;

// The screen order of every field the family knows.
const TCamposPrestador kOrdemTela = {C::cpNome, C::cpConselho, C::cpNumeroConselho, C::cpUFConselho, C::cpCBOS,
                                     C::cpCNPJ, C::cpCPF, C::cpTelefone, C::cpEmail, C::cpCNES};

// Gives the controls for one field of a member: two for CBOS, one for the others. The control
// names must match ControlName, which the presenter uses to attach its leave handlers.
QList<TFieldDecl> Declaracao(C campo, const TMembroPrestador &m)
{
    // A field is required unless the member lists it as optional; this sets only the declaration
    // and does not turn its check off.
    const bool obrigatorio = !m.Opcionais.contains(campo);
    switch (campo) {
    case C::cpNome:
        return {{.caption = QStringLiteral("Nome:"), .control = QStringLiteral("edNOME"), .column = QStringLiteral("NOME"),
                 .required = obrigatorio}};
    case C::cpConselho:
        return {{.caption = QStringLiteral("Conselho:"), .control = QStringLiteral("lcbConselho"),
                 .column = QStringLiteral("CONSELHO"), .kind = TFieldKind::fkLookup, .required = obrigatorio,
                 .label = QStringLiteral("lblCONSELHO"), .width = 24}};
    case C::cpNumeroConselho:
        // The number sits beside the council only if the member has a council field; otherwise
        // there is nothing for it to stand next to. UF follows the same rule, and CPF does so with
        // CNPJ.
        return {{.caption = QStringLiteral("Número:"), .control = QStringLiteral("edNUMERO_CONSELHO"), .column = QStringLiteral("NUMERO_CONSELHO"),
                 .required = obrigatorio, .beside = m.Campos.contains(C::cpConselho), .width = 12}};
    case C::cpUFConselho:
        return {{.caption = QStringLiteral("UF:"), .control = QStringLiteral("lcbUF"), .column = QStringLiteral("UF_CONSELHO"), .kind = TFieldKind::fkLookup,
                 .required = obrigatorio, .beside = m.Campos.contains(C::cpConselho), .width = 18}};
    case C::cpCBOS:
        // The typed code is followed by its description, a display field fed by dsTabelaCBOS
        // rather than by the provider record.
        return {{.caption = QStringLiteral("C.B.O.S.:"), .control = QStringLiteral("edCBOS"), .column = QStringLiteral("CBOS"),
                 .required = obrigatorio, .finder = true, .width = 8},
                {.control = QStringLiteral("edDescTabelaCBOS"), .column = QStringLiteral("DESCRICAO"),
                 .kind = TFieldKind::fkDisplay, .source = QStringLiteral("dsTabelaCBOS"), .beside = true}};
    case C::cpCNPJ:
        return {{.caption = QStringLiteral("CNPJ / CPF:"), .control = QStringLiteral("edCNPJ"), .column = QStringLiteral("CNPJ"),
                 .required = obrigatorio, .label = QStringLiteral("lblCNPJ"), .width = 20}};
    case C::cpCPF:
        return {{.control = QStringLiteral("edCPF"), .column = QStringLiteral("CPF"), .required = obrigatorio,
                 .beside = m.Campos.contains(C::cpCNPJ), .width = 16}};
    case C::cpTelefone:
        return {{.caption = QStringLiteral("Telefone:"), .control = QStringLiteral("edTELEFONE"),
                 .column = QStringLiteral("TELEFONE"), .required = obrigatorio, .width = 20}};
    case C::cpEmail:
        return {{.caption = QStringLiteral("E-Mail:"), .control = QStringLiteral("edEMAIL"), .column = QStringLiteral("EMAIL"),
                 .required = obrigatorio}};
    case C::cpCNES:
        return {{.caption = QStringLiteral("Cnes:"), .control = QStringLiteral("edNUMERO_CNES"),
                 .column = QStringLiteral("NUMERO_CNES"), .required = obrigatorio, .width = 10}};
    }
    return {};
}
} // namespace

TfrmPrestadorBaseCRUDView::TfrmPrestadorBaseCRUDView(const QString &Caption, const TMembroPrestador &Membro,
                                                     QWidget *parent)
    : TfrmTemplateCRUDView(parent), FMembro(Membro)
{
    setWindowTitle(Caption);
    QList<TFieldDecl> campos = {{.caption = QStringLiteral("OID:"), .control = QStringLiteral("edID_PRESTADOR_EXECUTANTE"),
                                 .column = QStringLiteral("ID_PRESTADOR_EXECUTANTE"), .kind = TFieldKind::fkDisplay,
                                 .width = 10}};
    // Looping over the screen order, not over the member's own list, gives the family one layout
    // whatever order Campos is written in.
    for (const C c : kOrdemTela)
        if (FMembro.Campos.contains(c)) campos += Declaracao(c, FMembro);
    Declare({{.caption = QString(), .fields = campos}});
    // The presenter later uses this page as the parent of the insurer code list, so it has to
    // exist when the constructor ends.
    tbsOperadoras = TabSheet(QStringLiteral("Operadoras"));
    tbsOperadoras->setObjectName(QStringLiteral("tbsOperadoras"));
    setFirstControl(Control(QStringLiteral("edNOME")));
}

QString TfrmPrestadorBaseCRUDView::ControlName(TCampoPrestador Campo)
{
    switch (Campo) {
    case C::cpNome: return QStringLiteral("edNOME");
    case C::cpConselho: return QStringLiteral("lcbConselho");
    case C::cpNumeroConselho: return QStringLiteral("edNUMERO_CONSELHO");
    case C::cpUFConselho: return QStringLiteral("lcbUF");
    case C::cpCBOS: return QStringLiteral("edCBOS");
    case C::cpCNPJ: return QStringLiteral("edCNPJ");
    case C::cpCPF: return QStringLiteral("edCPF");
    case C::cpTelefone: return QStringLiteral("edTELEFONE");
    case C::cpEmail: return QStringLiteral("edEMAIL");
    case C::cpCNES: return QStringLiteral("edNUMERO_CNES");
    }
    return QString();
}

// Council, number and UF share lblCONSELHO, and CNPJ and CPF share lblCNPJ. Reporta relies on this
// to group messages; a field given a wrong label here would overwrite or hide another one's error.
QString TfrmPrestadorBaseCRUDView::LabelName(TCampoPrestador Campo)
{
    switch (Campo) {
    case C::cpNome: return QStringLiteral("lblNOME");
    case C::cpConselho:
    case C::cpNumeroConselho:
    case C::cpUFConselho: return QStringLiteral("lblCONSELHO");
    case C::cpCBOS: return QStringLiteral("lblCBOS");
    case C::cpCNPJ:
    case C::cpCPF: return QStringLiteral("lblCNPJ");
    case C::cpTelefone: return QStringLiteral("lblTELEFONE");
    case C::cpEmail: return QStringLiteral("lblEMAIL");
    case C::cpCNES: return QStringLiteral("lblNUMERO_CNES");
    }
    return QString();
}

void TfrmPrestadorBaseCRUDView::FormShow()
{
    TfrmTemplateCRUDView::FormShow();
    SetCtrlChange(true);
    // The first page is brought forward before the name field is given the focus, since the window
    // may have been left on "Operadoras".
    if (PageControl1) PageControl1->setCurrentIndex(0);
    if (QWidget *nome = Control(QStringLiteral("edNOME"))) nome->setFocus(Qt::OtherFocusReason);
    if (OnActivate) OnActivate();
}

// Activation changes arrive both when the window gains and when it loses activation; the
// isActiveWindow test keeps only the gain, and a hidden window is left out.
void TfrmPrestadorBaseCRUDView::changeEvent(QEvent *event)
{
    TfrmTemplateCRUDView::changeEvent(event);
    // Back from a screen opened over it (the code screen): checked again.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible() && OnActivate) OnActivate();
}

// ---------------------------------------------------------------- presenter

TfrmPrestadorBaseCRUDPresenter::TfrmPrestadorBaseCRUDPresenter(std::unique_ptr<TfrmPrestadorBaseCRUDView> View)
    : FModel(std::make_unique<TdmPrestador_Executante>()), FConselhoModel(std::make_unique<TdmInternalSiglaConselho>()),
      FUFModel(std::make_unique<TdmInternalUF>()), FView(std::move(View))
{
    // The source names bound here must match those in the field declarations: dsTabelaCBOS, for
    // instance, feeds edDescTabelaCBOS.
    FView->dsCadastro->SetDataSet(&FModel->DataSet());
    FView->BindDataSource(QStringLiteral("dsTabelaCBOS"), &FModel->DatasetCBOS());
    FView->BindDataSource(QStringLiteral("dsTabelaConselho"), &FConselhoModel->DataSet());
    FView->BindDataSource(QStringLiteral("dsTabelaUF"), &FUFModel->DataSet());
    // The code presenter is a QObject child of the view, so the view deletes it and the pointer
    // here must not be deleted. Its grid is placed on the "Operadoras" page.
    FPrestadorOperadora = new TfrmPrestadorOperadoraPresenter(FView.get(), *FModel, FView->tbsOperadoras);
    FPrestadorOperadora->FBeforeInsertNewItem = [this] { AntesIncluirCodigoOperadora(); };
    FView->SetCloseCheck([this](int r) { return CloseCheck(r); });
    // Only a record being edited is checked on activation; a new one would otherwise open with
    // errors on fields the user has not reached.
    FView->OnActivate = [this] {
        if (FModel->DataSet().State() == DatasetState::dsEdit) ValidaTudo();
    };
}

TfrmPrestadorBaseCRUDPresenter::~TfrmPrestadorBaseCRUDPresenter()
{
    // The callback holds this presenter, so it is removed before teardown; an activation change
    // while the window closes down could otherwise reach a model already destroyed.
    FView->OnActivate = nullptr;
    FView->dsCadastro->SetDataSet(nullptr);
}

QString TfrmPrestadorBaseCRUDPresenter::Check(TCampoPrestador Campo)
{
    switch (Campo) {
    case C::cpNome: return FModel->CheckNOME();
    case C::cpConselho: return FModel->CheckCONSELHO();
    case C::cpNumeroConselho: return FModel->CheckNUMERO_CONSELHO();
    case C::cpUFConselho: return FModel->CheckUF_CONSELHO();
    case C::cpCBOS: return FModel->CheckCBOS();
    case C::cpCNPJ: return FModel->CheckCNPJ();
    case C::cpCPF: return FModel->CheckCPF();
    case C::cpTelefone: return FModel->CheckTELEFONE();
    case C::cpCNES: return FModel->CheckCNES();
    // E-mail has no check, so its message is always empty.
    case C::cpEmail: break;
    }
    return QString();
}

// Keeps the latest message of each field and shows on the shared label the newest one that is not
// empty. If the number fails with order 1 and then UF with order 2, the label shows UF's text;
// once UF passes, its entry is empty with order 3 and the number's text returns. The label clears
// only when none of its fields has a message left.
void TfrmPrestadorBaseCRUDPresenter::Reporta(TCampoPrestador Campo, const QString &Mensagem)
{
    const QString rotulo = TfrmPrestadorBaseCRUDView::LabelName(Campo);
    QMap<int, TMensagem> &doRotulo = FMensagens[rotulo];
    // An empty message is stored too: it replaces the field's old error, which would otherwise
    // stay on the label after the correction.
    doRotulo[static_cast<int>(Campo)] = TMensagem{Mensagem, ++FOrdem};
    const TMensagem *ultima = nullptr;
    for (const TMensagem &m : doRotulo)
        if (!m.texto.isEmpty() && (!ultima || m.ordem > ultima->ordem)) ultima = &m;
    FView->ReportError(FView->FindLabel(rotulo), ultima ? ultima->texto : QString());
}

bool TfrmPrestadorBaseCRUDPresenter::ValidaTudo()
{
    // The list's order matters for shared labels: when two fields fail in this pass, the later
    // one's message is shown. With CPF before CNPJ, as in the provider member, that is the CNPJ's.
    for (const C c : FView->Membro().Completo) Reporta(c, Check(c));
    return FView->FieldsOk(true);
}

// Runs before a code is added, through the code presenter's hook. A return lets the code screen
// open; an exception stops it and is caught in AcaoClick. A provider already being edited has its
// key, so it passes straight through.
void TfrmPrestadorBaseCRUDPresenter::AntesIncluirCodigoOperadora()
{
    Dataset &ds = FModel->DataSet();
    if (ds.State() != DatasetState::dsInsert) return;
    // Brings the text of the focused control into the record before it is checked.
    FView->CommitFocused();
    if (!ValidaTudo())
        throw EVelmorante(QStringLiteral("Por favor corriga as informações Prestador, antes de incluir Código na Operadora:")
                          + u'\n' + FView->GetListErros().join(u'\n'));
    // Stored now, so that the code can refer to it; the screen goes on as an update.
    QList<QVariant> digitado;
    // The values are copied before Post, because a refused insert is undone and the typed data
    // would go with it.
    for (int i = 0; i < ds.FieldCount(); ++i) digitado << ds.Fields(i).Value();
    ds.Post();
    // Browse state, a current row and a key above zero together show that the provider was stored.
    // Edit then reopens the record, so the screen's later Post saves an update, and its Cancel no
    // longer takes back the provider itself.
    if (ds.State() == DatasetState::dsBrowse && !ds.IsEmpty()
        && FModel->FieldByName(QStringLiteral("ID_PRESTADOR_EXECUTANTE")).AsInteger() > 0) {
        ds.Edit();
        return;
    }
    // The database refused it (shown already) and the insert was undone: the
    // screen goes on inserting what the user typed, and no code is added to
    // a provider that does not exist.
    ds.Insert();
    // Values go back by position, which works because it is the same dataset with the same fields;
    // the size test guards the index into the copy.
    for (int i = 0; i < ds.FieldCount() && i < digitado.size(); ++i) {
        TField &f = ds.Fields(i);
        // Writing to a read-only field is skipped, so it keeps what the new record gave it.
        if (f.ReadOnly()) continue;
        try {
            f.SetValue(digitado.at(i));
        } catch (const EVelmorante &) {
            // a value its field no longer takes: left as the new record has it
        }
    }
    // The copied key is replaced by zero, the same value InsertNew gives a record not stored yet.
    FModel->FieldByName(QStringLiteral("ID_PRESTADOR_EXECUTANTE")).SetAsInteger(0);
    // The empty text stops the code insert without a second message, as AcaoClick shows only a
    // text that is not empty.
    throw EVelmorante(QString());
}

void TfrmPrestadorBaseCRUDPresenter::BindHandlers(bool On)
{
    FView->ClearHandlers();
    // Messages kept from an earlier record must go as well, or Reporta could bring one back on a
    // shared label.
    FMensagens.clear();
    if (!On) return;
    // The field is captured by value because the handler runs long after the loop has ended.
    for (const C c : FView->Membro().AoSair)
        FView->SetLeaveHandler(TfrmPrestadorBaseCRUDView::ControlName(c), [this, c] { Reporta(c, Check(c)); });
    if (FView->Membro().Campos.contains(C::cpCBOS)) {
        FView->SetFinder(QStringLiteral("edCBOS"), &ChamaFindCBOS);
        // The description follows the code, typed or chosen.
        FView->SetChangeHandler(QStringLiteral("edCBOS"), [this] {
            FModel->CBOS().OpenByCodigo(FModel->FieldByName(QStringLiteral("CBOS")).AsString());
        });
    }
}

// Decides if the window may close. Showing passes and deleting asks only on accept. Insert and
// update are fully checked on accept and on cancel, but only accept is refused for errors; cancel
// closes if nothing was modified or if CancelUpdates agrees.
bool TfrmPrestadorBaseCRUDPresenter::CloseCheck(int Result)
{
    const TCRUDOperation m = FView->CRUDOperation();
    if (m == TCRUDOperation::doShow) return true;
    if (m == TCRUDOperation::doDelete) return Result != QDialog::Accepted || FView->DeletePrompt();
    // A value the focused control cannot commit keeps the window open, even on cancel, and the
    // checks are not run on an older value.
    if (!FView->CommitFocused()) return false;
    const bool ok = ValidaTudo();
    if (Result == QDialog::Accepted) {
        if (!ok) MostraAvisoErros(FView.get());
        return ok;
    }
    return !FView->Modified() || FView->CancelUpdates();
}

// Fills the combos, sets the mode and runs the window, returning its result. The caller must
// already have opened the record, set its state and bound the handlers; posting or cancelling is
// left to the caller too.
int TfrmPrestadorBaseCRUDPresenter::Run(TCRUDOperation Mode)
{
    // The combos: the whole lists, without a "Todos" row.
    FConselhoModel->OpenComboBox(false);
    FUFModel->OpenComboBox(false);
    // Builds code and text pairs from a table; the key column differs, ID for councils and CODIGO
    // for states. A row with an empty code gets an empty text, so the blank choice shows nothing
    // whatever its description says.
    auto lista = [](Dataset &ds, const QString &chave) {
        TLookupList itens;
        for (int r = 0; r < ds.RecordCount(); ++r) {
            const QVariant codigo = ds.RowValue(r, ds.FieldByName(chave).Index());
            const QString texto = ds.RowValue(r, ds.FieldByName(QStringLiteral("DESCRICAO")).Index()).toString();
            itens.append({codigo, codigo.toString().isEmpty() ? QString() : texto});
        }
        return itens;
    };
    // A member without the council or UF field has no such control, so its list is not set.
    if (FView->Control(QStringLiteral("lcbConselho")))
        FView->SetLookupList(QStringLiteral("lcbConselho"), lista(FConselhoModel->DataSet(), QStringLiteral("ID")));
    if (FView->Control(QStringLiteral("lcbUF")))
        FView->SetLookupList(QStringLiteral("lcbUF"), lista(FUFModel->DataSet(), QStringLiteral("CODIGO")));
    FView->setCRUDOperation(Mode);
    // Shown or being deleted, the provider's codes at the insurers are not changed either.
    FPrestadorOperadora->View().EnableControls(Mode == TCRUDOperation::doInsert || Mode == TCRUDOperation::doUpdate);
    return FView->exec();
}

void TfrmPrestadorBaseCRUDPresenter::InsertNew()
{
    // The key -1 only opens the dataset so that Insert can follow; the new record itself gets zero
    // below until it is stored.
    FModel->OpenByPrimaryKey(-1);
    FModel->DataSet().Insert();
    FModel->FieldByName(QStringLiteral("ID_PRESTADOR_EXECUTANTE")).SetAsInteger(0);
    BindHandlers(true);
    const int r = Run(TCRUDOperation::doInsert);
    // If adding an insurer code has already stored the provider, the dataset is in edit state by
    // now, and this saves or drops only the changes made since.
    if (r == QDialog::Accepted) FModel->DataSet().Post();
    else FModel->DataSet().Cancel();
}

void TfrmPrestadorBaseCRUDPresenter::Update(int ID_PRESTADOR_EXECUTANTE)
{
    FModel->OpenByPrimaryKey(ID_PRESTADOR_EXECUTANTE);
    // The provider may no longer exist when the list it was chosen from is old; the method then
    // ends without a window.
    if (FModel->DataSet().IsEmpty()) return;
    FModel->DataSet().Edit();
    BindHandlers(true);
    const int r = Run(TCRUDOperation::doUpdate);
    if (r == QDialog::Accepted) FModel->DataSet().Post();
    else FModel->DataSet().Cancel();
}

// The dataset stays in browse state, so activating the window runs no checks, and with the
// handlers cleared leaving a field does nothing.
void TfrmPrestadorBaseCRUDPresenter::Show(int ID_PRESTADOR_EXECUTANTE)
{
    FModel->OpenByPrimaryKey(ID_PRESTADOR_EXECUTANTE);
    BindHandlers(false);
    Run(TCRUDOperation::doShow);
}

// Use by guides is looked up after the user has confirmed and just before the deletion, so the
// answer is as recent as possible. A provider in use stays, and the user is told why.
void TfrmPrestadorBaseCRUDPresenter::Delete(int ID_PRESTADOR_EXECUTANTE)
{
    FModel->OpenByPrimaryKey(ID_PRESTADOR_EXECUTANTE);
    if (FModel->DataSet().IsEmpty()) return;
    BindHandlers(false);
    if (Run(TCRUDOperation::doDelete) != QDialog::Accepted) return;
    // Guides would lose their provider: refused as the server refuses a
    // row still referred to.
    if (TdmPrestador_Executante::PrestadorEmUso(ID_PRESTADOR_EXECUTANTE)) {
        Notify::error(AppTitle(), QStringLiteral("Prestador utilizado em guias, não pode ser excluído"));
        return;
    }
    FModel->DataSet().Delete();
}

// ---------------------------------------------------------------- the provider screen

const TMembroPrestador &TfrmPrestador_ExecutanteCRUDView::Definicao()
{
    // Phone is checked on leaving its field but is not part of the full pass, and e-mail is in
    // neither list. CNES, CPF and CNPJ are optional yet still in the full pass: they may carry no
    // required mark, but their checks run before the screen is accepted.
    static const TMembroPrestador m{
        .Campos = kOrdemTela,
        .AoSair = {C::cpNome, C::cpConselho, C::cpNumeroConselho, C::cpUFConselho, C::cpCPF, C::cpCNPJ, C::cpCNES,
                   C::cpTelefone, C::cpCBOS},
        .Completo = {C::cpNome, C::cpConselho, C::cpNumeroConselho, C::cpUFConselho, C::cpCNES, C::cpCBOS, C::cpCPF,
                     C::cpCNPJ},
        .Opcionais = {C::cpEmail, C::cpCNES, C::cpTelefone, C::cpCPF, C::cpCNPJ},
    };
    return m;
}

TfrmPrestador_ExecutanteCRUDView::TfrmPrestador_ExecutanteCRUDView(QWidget *parent)
    : TfrmPrestadorBaseCRUDView(QStringLiteral("Cadastro de Prestadores de Serviço"), Definicao(), parent)
{
    setObjectName(QStringLiteral("frmPrestador_ExecutanteCRUDView"));
}

// The base class takes ownership of the view, and the member's definition travels inside it, so a
// new member of the family needs only a view and a constructor like this one.
TfrmPrestador_ExecutanteCRUDPresenter::TfrmPrestador_ExecutanteCRUDPresenter()
    : TfrmPrestadorBaseCRUDPresenter(std::make_unique<TfrmPrestador_ExecutanteCRUDView>())
{
}
