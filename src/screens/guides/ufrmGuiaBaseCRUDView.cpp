/*
 * Drives a guide editing screen: the view builds the form around one guide record, and the
 * presenter opens that record, wires the events and decides what gets stored. InsertNew, Update,
 * Delete and Show open the guide, call BindHandlers and then Run, which blocks in the modal form
 * until it closes. Meanwhile, leaving a field, changing page, adding an item, saving or closing
 * leads to the checks, whose messages land on the view's labels. FGuardada remembers that a new
 * guide was posted early for its items, and FChecando keeps page changes caused by a full check
 * from starting more checks.
 */
#include "screens/guides/ufrmGuiaBaseCRUDView.h"

#include "core/uGlobal.h"
#include "core/udmBaseInternalDataset.h"
#include "models/udmGUIA.h"
#include "platform/Errors.h"
#include "platform/Notify.h"
#include "registries/udmBeneficiario.h"
#include "screens/guides/ufrmCID10FindPresenter.h"
#include "screens/guides/ufrmItensGuiaPresenter.h"
#include "registries/udmInternalVersaoTiss.h"
#include "registries/ui/uFindersCadastro.h"
#include "registries/ui/ufrmBeneficiarioCRUDView.h"
#include "registries/ui/ufrmContratadoFindView.h"
#include "tiss/model/uVersaoTISS.h"
#include "tiss/xml/uCodigosVersao.h"
#include "ui/uDBControls.h"
#include "ui/uDataSource.h"
#include "ui/uLimitesTela.h"

#include <utility>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QGridLayout>
#include <QGroupBox>
#include <QStyle>
#include <QToolButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace GuiaPortas {
namespace {
// The static local is built on first use, so a registration made while the program is still
// loading finds it ready, whatever order the units start in.
TAbreLote &Lotes()
{
    static TAbreLote porta;
    return porta;
}
} // namespace

// The last registration wins; an empty function brings the warning of AbreGerenciadorLotes back.
void RegistrarGerenciadorLotes(TAbreLote Porta) { Lotes() = std::move(Porta); }

void AbreGerenciadorLotes(int ID_LOTE)
{
    // Calling an empty std::function throws std::bad_function_call, so the missing door is
    // answered with a message instead.
    if (!Lotes()) {
        Notify::warning(AppTitle(), QStringLiteral("O gerenciador de lotes ainda não está disponível nesta versão do programa."));
        return;
    }
    Lotes()(ID_LOTE);
}
} // namespace GuiaPortas

// A null Edit is accepted: no filter is installed and the object does nothing.
TTeclaF4::TTeclaF4(QWidget *Edit, std::function<void()> Acao) : FEdit(Edit), FAcao(std::move(Acao))
{
    if (FEdit) FEdit->installEventFilter(this);
}

// FEdit is a QPointer that turns null when the edit dies, so the key and its edit may be destroyed
// in either order.
TTeclaF4::~TTeclaF4()
{
    if (FEdit) FEdit->removeEventFilter(this);
}

bool TTeclaF4::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == FEdit && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        // The keypad flag is masked out before the comparison, so it does not matter. Any other
        // modifier makes the test fail, which leaves combinations such as Alt+F4 to their usual
        // handling.
        if (k->key() == Qt::Key_F4 && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            if (FAcao) FAcao();
            // The key is consumed even when no action was given.
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- view

TfrmGuiaBaseCRUDView::TfrmGuiaBaseCRUDView(const QString &Caption, const QString &Name, const QList<TSectionDecl> &Secoes,
                                           const QStringList &Paineis400, QWidget *parent)
    : TfrmTemplateCRUDView(parent)
{
    for (const QString &p : Paineis400) FPaineisVersao.append({p, 400});
    setObjectName(Name);
    setWindowTitle(Caption);
    QList<TSectionDecl> todas{
        {.fields = {{.caption = QStringLiteral("OID:"), .control = QStringLiteral("edID_GUIA"),
                     .column = QStringLiteral("ID_GUIA"), .kind = TFieldKind::fkDisplay, .width = 10},
                    {.control = QStringLiteral("dbtxtID_LOTE"), .column = QStringLiteral("ID_LOTE"),
                     .kind = TFieldKind::fkDisplay, .beside = true, .width = 8}},
         .name = QStringLiteral("pnlGuia"),
         .header = true}};
    // The header section goes first, then the screen's own. The lookups by control name further
    // down depend on these declarations.
    todas += Secoes;
    Declare(todas);

    imgEnviado = new QLabel(pnlHeader);
    imgEnviado->setObjectName(QStringLiteral("imgEnviado"));
    imgEnviado->setToolTip(QStringLiteral("Guia Enviada"));
    imgEnviado->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(24, 24));
    imgEnviado->installEventFilter(this);
    imgEnviado->setVisible(false);
    // Inserting at count - 1 puts the image just before the layout's last entry: with 4 entries it
    // takes index 3 and the last one moves to 4.
    if (auto *h = qobject_cast<QHBoxLayout *>(pnlHeader->layout())) h->insertWidget(h->count() - 1, imgEnviado);
    if (QWidget *lote = Control(QStringLiteral("dbtxtID_LOTE"))) lote->setVisible(false);

    btnGravaEVisualiza = AddButton(QStringLiteral("btnGravaEVisualiza"), QStringLiteral("Gravar e Visualizar"));
    // The panels follow the version whenever it changes: a record opened,
    // a version picked, or the insurer check setting it.
    SetChangeHandler(QStringLiteral("edVERSAO_TISS"), [this] { AtualizaPaineis400(); });
    setFirstControl(Control(QStringLiteral("edOPE_CODIGO")));
}

// The view becomes the label's event filter, so the label's events pass through eventFilter below
// and on to the base class. The page is the label's buddy, which ties the label to where its list
// is.
QLabel *TfrmGuiaBaseCRUDView::LabelDaPagina(QWidget *Page, const QString &Caption, const QString &Name)
{
    auto *l = new QLabel(Caption, Page);
    l->setObjectName(Name);
    l->setBuddy(Page);
    l->installEventFilter(this);
    // Index 0 places the label above whatever the page already holds, so it may be called after
    // the list was added.
    if (auto *v = qobject_cast<QVBoxLayout *>(Page->layout())) v->insertWidget(0, l);
    return l;
}

// The button starts as a child of the view, so it has an owner even when no group box named Secao
// with a grid layout is found.
QToolButton *TfrmGuiaBaseCRUDView::BotaoSomar(const QString &Secao, int Linha)
{
    auto *b = new QToolButton(this);
    b->setObjectName(QStringLiteral("btnCalcularProcedimentos"));
    b->setToolTip(QStringLiteral("Auto Somar Itens"));
    b->setText(QStringLiteral("Σ"));
    if (auto *box = findChild<QGroupBox *>(Secao))
        if (auto *grid = qobject_cast<QGridLayout *>(box->layout())) {
            b->setParent(box);
            // columnCount is read before the button is added, so the button opens a new column: in
            // a grid with columns 0 to 3 it goes to column 4.
            grid->addWidget(b, Linha, grid->columnCount());
        }
    return b;
}

QWidget *TfrmGuiaBaseCRUDView::Pagina(const QString &Caption, const QString &Name)
{
    QWidget *p = TabSheet(Caption);
    p->setObjectName(Name);
    // The page control is named after TabSheet has run, because a screen without pages may have
    // none (BindHandlers tests for that). Each further page just sets the same name again.
    PageControl1->setObjectName(QStringLiteral("pgcPrincipal"));
    return p;
}

// A closed dataset, a null version or a text that is not a number counts as version 0, which hides
// the panels that have a positive threshold. With " 400 " the text is trimmed and read as 400, so
// a panel declared from 400 shows; with 399 it stays hidden.
void TfrmGuiaBaseCRUDView::AtualizaPaineis400()
{
    int versao = 0;
    if (Dataset *ds = dsCadastro->DataSet(); ds && ds->Active())
        if (TField *f = ds->FindField(QStringLiteral("VERSAO_TISS")); f && !f->IsNull()) {
            bool ok = false;
            versao = f->AsString().trimmed().toInt(&ok);
            if (!ok) versao = 0;
        }
    // Panels are found by object name, and a name with no widget behind it is skipped.
    for (const auto &[p, desde] : std::as_const(FPaineisVersao))
        if (QWidget *w = findChild<QWidget *>(p)) w->setVisible(versao >= desde);
}

// The new threshold applies at once. Before a dataset is attached the version is taken as 0, so
// the panel starts hidden and appears on a later update.
void TfrmGuiaBaseCRUDView::PainelDesde(const QString &Painel, int Versao)
{
    FPaineisVersao.append({Painel, Versao});
    AtualizaPaineis400();
}

// Only a lot number above 0 marks the guide as sent; null, zero, a negative number and an empty
// dataset all hide both the image and the number.
void TfrmGuiaBaseCRUDView::AtualizaEnviado()
{
    int lote = 0;
    if (Dataset *ds = dsCadastro->DataSet(); ds && ds->Active() && !ds->IsEmpty())
        if (TField *f = ds->FindField(QStringLiteral("ID_LOTE")); f && !f->IsNull()) lote = f->AsInteger();
    imgEnviado->setVisible(lote > 0);
    if (QWidget *w = Control(QStringLiteral("dbtxtID_LOTE"))) w->setVisible(lote > 0);
}

void TfrmGuiaBaseCRUDView::FormShow()
{
    TfrmTemplateCRUDView::FormShow();
    SetCtrlChange(true);
    AtualizaPaineis400();
    AtualizaEnviado();
    if (QWidget *first = FirstControl()) first->setFocus(Qt::OtherFocusReason);
}

void TfrmGuiaBaseCRUDView::changeEvent(QEvent *event)
{
    TfrmTemplateCRUDView::changeEvent(event);
    // Qt sends ActivationChange both when a window gains and when it loses activation;
    // isActiveWindow keeps only the gain, and isVisible leaves out a form that is not on screen.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible() && OnActivate) OnActivate();
}

bool TfrmGuiaBaseCRUDView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == imgEnviado && event->type() == QEvent::MouseButtonDblClick) {
        if (OnImgEnviadoDblClick) OnImgEnviadoDblClick();
        return true;
    }
    return TfrmTemplateCRUDView::eventFilter(watched, event);
}

// ---------------------------------------------------------------- presenter

TfrmGuiaBaseCRUDPresenter::TfrmGuiaBaseCRUDPresenter(std::unique_ptr<TdmGUIA> Model,
                                                     std::unique_ptr<TfrmGuiaBaseCRUDView> View)
    : FModel(std::move(Model)), FVersaoTiss(std::make_unique<TdmInternalVersaoTiss>()), FView(std::move(View))
{
    // The view receives plain pointers to datasets owned by FModel, FVersaoTiss and FListas. Those
    // members are declared before FView, so the view is destroyed while they still exist; keep
    // that order in the class.
    FView->dsCadastro->SetDataSet(&FModel->DataSet());
    FView->BindDataSource(QStringLiteral("dsOperadora"), &FModel->DatasetOperadora());
    FView->BindDataSource(QStringLiteral("dsBeneficiario"), &FModel->DatasetBeneficiario());
    FView->BindDataSource(QStringLiteral("dsContratadoExecutante"), &FModel->DatasetContratado());
    FVersaoTiss->OpenComboBox(false);
    Lookup(QStringLiteral("edVERSAO_TISS"), FVersaoTiss->DataSet());
    FView->SetCloseCheck([this](int r) { return CloseCheck(r); });
    SetLimiteCampo(*FView, LimitesDoModulo(*FModel));
}

// The connection and the callbacks capture this presenter, so they are cut before any member goes.
// Otherwise an event raised while the view is torn down could call into a half-destroyed object.
TfrmGuiaBaseCRUDPresenter::~TfrmGuiaBaseCRUDPresenter()
{
    QObject::disconnect(FPaginas);
    FView->OnActivate = nullptr;
    FView->OnImgEnviadoDblClick = nullptr;
    FView->ClearHandlers(true);
    SetLimiteCampo(*FView, nullptr);
    FView->dsCadastro->SetDataSet(nullptr);
}

void TfrmGuiaBaseCRUDPresenter::Lookup(const QString &Control, Dataset &Lista, const QString &Chave, const QString &Mostra)
{
    FView->SetLookupSource(Control, &Lista, Chave, Mostra);
}

void TfrmGuiaBaseCRUDPresenter::Lista(const QString &Control, std::unique_ptr<TdmBaseInternalDataset> Lista)
{
    Lista->OpenComboBox(false);
    Lookup(Control, Lista->DataSet());
    // The view already holds a pointer to this list's dataset. Moving the unique_ptr leaves the
    // object where it is, so the pointer stays good even when the vector grows, and the list lives
    // as long as the presenter.
    FListas.push_back(std::move(Lista));
}

// Call this from BindFinders: BindHandlers clears FF4 and then calls BindFinders, so a binding
// made earlier would be lost.
void TfrmGuiaBaseCRUDPresenter::LigaF4(const QString &Control, std::function<void()> Acao)
{
    FF4.push_back(std::make_unique<TTeclaF4>(FView->Control(Control), std::move(Acao)));
}

// The key actions keep references to View and AoSair, not copies, so both must outlive the entries
// in Teclas. The presenter meets this by passing its own FAoSair, which is destroyed after FF4.
void LigaTeclasCID(TfrmTemplateCRUDView &View, const QStringList &Controls, const QList<TCheckGuia> &AoSair,
                   std::vector<std::unique_ptr<TTeclaF4>> &Teclas)
{
    for (const QString &c : Controls) {
        QWidget *edit = View.Control(c);
        Teclas.push_back(std::make_unique<TTeclaF4>(edit, [&View, &AoSair, edit, c] {
            if (!ProcuraCID(View, edit)) return;
            // A code picked in the finder is checked right away, without waiting for the edit to
            // be left.
            for (const TCheckGuia &k : AoSair)
                if (k.control == c) View.ReportError(View.FindLabel(k.label), k.check());
        }));
    }
}

void TfrmGuiaBaseCRUDPresenter::LigaCIDs(const QStringList &Controls) { LigaTeclasCID(*FView, Controls, FAoSair, FF4); }

void TfrmGuiaBaseCRUDPresenter::ReportExternos()
{
    for (const TCheckGuia &c : std::as_const(FExternos)) Report(c);
}

// Replaces whatever FExternos held, so further list checks must be added after this call.
// FGuardaItemExternos goes to false so that a complaint about the item list itself cannot block
// adding an item to it.
void TfrmGuiaBaseCRUDPresenter::DefineProcedimentos(TfrmItensPresenter &Lista)
{
    Lista.BeforeInsertNewItem = [this] { AntesIncluirItem(); };
    Lista.AfterInsertNewItem = [this] { ReportExternos(); };
    FMensagemGuardaItem = QStringLiteral("Por favor corriga as informações da guia, antes de incluir itens");
    FGuardaItemExternos = false;
    // The first name is the page's object name, which PaginaMudou compares with the page being
    // left. ID_GUIA is read when the check runs, so a number given to the guide later is seen.
    FExternos = {{QStringLiteral("tbsProcedimentos"), QStringLiteral("lblITENS"), [this] {
                      return FModel->CheckProcedimentos(QString::number(Campo(QStringLiteral("ID_GUIA")).AsInteger()));
                  }}};
}

void TfrmGuiaBaseCRUDPresenter::ListaEditavel(TfrmItensPresenter &Lista, TCRUDOperation Mode)
{
    Lista.EnableControls(Mode == TCRUDOperation::doInsert || Mode == TCRUDOperation::doUpdate);
    Lista.View().UpdateButtons();
}

void TfrmGuiaBaseCRUDPresenter::LigaSomar(QToolButton *Botao, TCRUDOperation Mode)
{
    // Drops every connection of the button's signals, including ones made elsewhere. Without it a
    // second call would sum twice per click, and a button wired for editing would stay active in
    // show or delete mode.
    Botao->disconnect();
    if (Mode == TCRUDOperation::doInsert || Mode == TCRUDOperation::doUpdate)
        QObject::connect(Botao, &QToolButton::clicked, Botao, [this] { FModel->CalculaProcedimentos(); });
}

TField &TfrmGuiaBaseCRUDPresenter::Campo(const QString &Nome) const { return FModel->FieldByName(Nome); }

void TfrmGuiaBaseCRUDPresenter::ChamaFindPrestador(QObject *Sender, const QString &Default)
{
    TDBFieldLink *link = FieldLinkOf(qobject_cast<QWidget *>(Sender));
    TField *f = link ? link->Field() : nullptr;
    TDataSource *s = link ? link->Source() : nullptr;
    if (!f || !s || !s->DataSet()) return;
    // The finder gets the field by reference to fill in, so the record must be in edit state
    // first. A source that does not allow automatic editing ends the search here.
    if (!s->Editing()) {
        if (!s->AutoEdit()) return;
        s->DataSet()->Edit();
    }
    TdmGUIA::ChamaFindPrestadorExecutante(*f, Default);
}

namespace {
// The code lists whose codes come and go with the TISS version, by column.
const struct {
    // Column of the guide, paired with the list name handed to CodigosAceitos. A column missing
    // from this table is not checked against the version.
    const char *coluna;
    const char *tipo;
} kCodigosDaVersao[] = {
    {"TIPO_ATENDIMENTO", "dm_tipoAtendimento"},   {"TIPO_CONSULTA", "dm_tipoConsulta"},
    {"ACIDENTE", "dm_indicadorAcidente"},         {"REGIME_ATENDIMENTO", "dm_regimeAtendimento"},
    {"SAUDE_OCUPACIONAL", "dm_saudeOcupacional"}, {"COBERTURA_ESPECIAL", "dm_cobEsp"},
    {"TIPO_ATENDIMENTO_ODONTO", "dm_tipoAtendimentoOdonto"},
};
} // namespace

// An empty result means no objection, and it also covers whatever the check does not apply to: a
// hidden control, a field that is not a lookup, a column outside the table, a closed dataset or a
// null value.
QString TfrmGuiaBaseCRUDPresenter::CheckCodigoDaVersao(const QString &Control) const
{
    QWidget *w = FView->Control(Control);
    // A control in a panel hidden for this version is skipped, since the user could not correct
    // it. isVisibleTo asks about visibility within the view, so the answer does not depend on the
    // view itself being on screen.
    if (!w || !w->isVisibleTo(FView.get())) return {};
    for (const TFieldDecl &f : FView->DeclaredFields()) {
        if (f.control.compare(Control, Qt::CaseInsensitive) != 0 || f.kind != TFieldKind::fkLookup) continue;
        for (const auto &c : kCodigosDaVersao) {
            if (f.column != QLatin1String(c.coluna)) continue;
            Dataset &ds = FModel->DataSet();
            TField *campo = ds.Active() ? ds.FindField(f.column) : nullptr;
            TField *versao = ds.Active() ? ds.FindField(QStringLiteral("VERSAO_TISS")) : nullptr;
            if (!campo || !versao || campo->IsNull()) return {};
            // A version text that is not a number becomes 0, and the accepted codes are then asked
            // for version 0.
            const int v = versao->AsString().trimmed().toInt();
            const QString codigo = campo->AsString().trimmed();
            // The code 0 of the lists is their empty row.
            if (codigo == u"0" || CodigoAceito(codigo, CodigosAceitos(v, QLatin1String(c.tipo)))) return {};
            return QStringLiteral("Código %1 não é aceito na versão %2 do TISS").arg(codigo, VersaoTISSTexto(v));
        }
    }
    return {};
}

// The field's own check speaks first and the version check only when it finds nothing, so a label
// shows one message. ReportError is called with an empty text too, so that an old message can go
// away.
void TfrmGuiaBaseCRUDPresenter::Report(const TCheckGuia &c)
{
    QString mensagem = c.check();
    if (mensagem.isEmpty()) mensagem = CheckCodigoDaVersao(c.control);
    FView->ReportError(FView->FindLabel(c.label), mensagem);
}

bool TfrmGuiaBaseCRUDPresenter::FieldsOk(bool Externos) { return Confere(Externos, nullptr); }

bool TfrmGuiaBaseCRUDPresenter::Confere(bool Externos, QString *Texto)
{
    // The former value is kept, so a check started inside another one does not switch the flag off
    // too early.
    const bool antes = std::exchange(FChecando, true);
    // The destructor restores the flag on return and also when a check throws.
    struct Volta {
        bool &f;
        bool v;
        ~Volta() { f = v; }
    } volta{FChecando, antes};
    for (const TCheckGuia &c : std::as_const(FCompleto)) Report(c);
    if (Externos)
        for (const TCheckGuia &c : std::as_const(FExternos)) Report(c);
    if (Texto) *Texto = ListaDeErros(*FView, !Externos);
    return FView->FieldsOk(Externos);
}

QString TfrmGuiaBaseCRUDPresenter::ListaDeErros(const TfrmTemplateCRUDView &View, bool SemListas)
{
    // A list's label counts only with Externos.
    QStringList daLista;
    // Entries read as label=message. From "lblITENS=Sem itens" the part before the first "="
    // matches in upper case, and "Sem itens" is remembered; the rest of the entry is kept whole
    // even if it contains another "=".
    if (SemListas)
        for (const QString &e : View.ListErros())
            if (e.section(u'=', 0, 0).toUpper().contains(QLatin1String("LBLITENS"))) daLista << e.section(u'=', 1);
    QStringList linhas;
    for (const QString &e : View.GetListErros()) {
        if (daLista.contains(e)) continue;
        // Whatever stands before the first "#" is dropped: "F4#Código inválido" becomes "Código
        // inválido".
        const QString texto = e.contains(u'#') ? e.section(u'#', 1) : e;
        linhas << texto.trimmed();
    }
    return linhas.join(u'\n');
}

void TfrmGuiaBaseCRUDPresenter::AntesIncluirItem() { Guarda(FGuardaItemExternos, FMensagemGuardaItem); }

void TfrmGuiaBaseCRUDPresenter::AntesIncluirAnexo()
{
    Guarda(true, QStringLiteral("Por favor corriga as informações da guia, antes de incluir Anexo"));
}

void TfrmGuiaBaseCRUDPresenter::Guarda(bool Externos, const QString &Mensagem)
{
    // A guide that already has its number passes without checks or a new post, so the guard acts
    // only for a guide not stored yet.
    if (Campo(QStringLiteral("ID_GUIA")).AsInteger() != 0) return;
    // Brings text still sitting in the focused edit into the record, so that the checks and the
    // post see it.
    FView->CommitFocused();
    // The text tells what the guard's own checks found, read before the
    // focus goes to the first error (maybe on another page).
    QString texto;
    if (!Confere(Externos, &texto)) throw EVelmorante(Mensagem + u'\n' + texto);
    Dataset &ds = FModel->DataSet();
    ds.Post();
    // Set only after Post succeeds. If Post throws, the flag stays false and InsertNew has nothing
    // to remove.
    FGuardada = true;
    // Post ends the insert, so editing is reopened for the user to go on. From here Cancel undoes
    // only later changes and no longer the guide itself, which is why FGuardada is needed.
    ds.Edit();
}

void TfrmGuiaBaseCRUDPresenter::CartaoAoSair()
{
    QLabel *label = FView->FindLabel(FLabelCarteira);
    if (!Campo(QStringLiteral("NUMERO_CARTEIRA")).AsString().trimmed().isEmpty()
        && Campo(QStringLiteral("ID_OPERADORA")).AsInteger() <= 0) {
        // The insurer comes first.
        if (QWidget *op = FView->Control(QStringLiteral("edOPE_CODIGO"))) {
            // The focus move is queued so that it happens after the current change of focus has
            // finished; the QPointer covers the edit being destroyed in between.
            QPointer<QWidget> alvo = op;
            QMetaObject::invokeMethod(
                op, [alvo] { if (alvo) alvo->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
        }
        return;
    }
    FView->ReportError(label, FModel->CheckNumero_Carteira_Beneficiario());
    int id = Campo(QStringLiteral("ID_BENEFICIARIO")).AsInteger();
    // The registration screen opens only for a card the check accepted but that has no beneficiary
    // yet.
    if (id == 0 && TfrmTemplateCRUDView::LabelMessage(label).isEmpty()) {
        TfrmBeneficiarioCRUDPresenter cadastro;
        id = cadastro.InsertNewParameter(Campo(QStringLiteral("NUMERO_CARTEIRA")).AsString().trimmed(),
                                         Campo(QStringLiteral("OPE_CODIGO")).AsString().trimmed());
        // The result is written even when it is 0 or less; the next test then reports the card as
        // not registered, unless the label already carries a message.
        Campo(QStringLiteral("ID_BENEFICIARIO")).SetAsInteger(id);
    }
    if (id <= 0) {
        if (TfrmTemplateCRUDView::LabelMessage(label).isEmpty())
            FView->ReportError(label, QStringLiteral("Carteira não Cadastrada"));
    } else {
        FModel->BeneficiarioModel().OpenByPrimaryKey(id);
    }
}

void TfrmGuiaBaseCRUDPresenter::ProcuraContratado()
{
    int id = -1;
    {
        TfrmContratadoFindPresenter finder;
        id = finder.getID_CONTRATADO();
    }
    if (id <= 0) return;
    Campo(QStringLiteral("ID_CONTRATADO_EXEC")).SetAsInteger(id);
    FView->NextBackField(false);
}

void TfrmGuiaBaseCRUDPresenter::GravaEVisualiza()
{
    // This runs from a button click, and Qt does not support exceptions leaving a slot, so a
    // failed save has to be caught here.
    try {
        Grava();
    } catch (const std::exception &e) {
        // A save the database refused: the user sees why and goes on typing.
        Notify::error(AppTitle(), QString::fromUtf8(e.what()));
    }
}

void TfrmGuiaBaseCRUDPresenter::Grava()
{
    FView->CommitFocused();
    // A new guide never stored has nothing to print until it is saved.
    Dataset &guia = FModel->DataSet();
    // The insert state is tested as well because a new guide may not count as modified and still
    // has to be stored before printing.
    if (FView->Modified() || guia.State() == DatasetState::dsInsert) {
        if (!FieldsOk()) {
            MostraAvisoErros(FView.get());
            return;
        }
        Dataset &ds = FModel->DataSet();
        ds.Post();
        // With the flag cleared, leaving the form afterwards undoes only changes made since this
        // save and keeps the guide.
        FGuardada = false;   // the user saved it
        ds.Edit();
        FView->SaveRecords();
        FView->btnAcao->setEnabled(false);
    }
    // Reached when there was nothing to save or after the save went through; a guide with errors
    // returns above and is not printed.
    FModel->ImprimirGuia();
}

// Decides whether the form may close. Show and delete close freely; in the other modes, text that
// cannot be committed keeps the form open.
bool TfrmGuiaBaseCRUDPresenter::CloseCheck(int Result)
{
    const TCRUDOperation m = FView->CRUDOperation();
    if (m == TCRUDOperation::doShow || m == TCRUDOperation::doDelete) return true;
    if (!FView->CommitFocused()) return false;
    // Read before the checks run, so that nothing they change counts as the user's edit.
    const bool modificado = FView->Modified();
    const bool ok = FieldsOk();
    if (Result == QDialog::Accepted) {
        if (!ok) MostraAvisoErros(FView.get());
        return ok;
    }
    // Leaving without accepting does not depend on the checks: an unmodified guide closes at once,
    // a modified one only if CancelUpdates returns true.
    return !modificado || FView->CancelUpdates();
}

void TfrmGuiaBaseCRUDPresenter::Ativada()
{
    FView->AtualizaEnviado();
    // Back from an item screen: the totals shown are those of the items. A
    // guide merely opened whose empty totals match no lines stays unmodified.
    FModel->AcompanhaItens(true);
    // A new guide still in insert state is left alone, so merely coming back to the window does
    // not cover an unfinished form with errors.
    if (FModel->DataSet().State() == DatasetState::dsEdit) FieldsOk();
}

// Everything is unbound first, so repeated calls do not double the handlers, and On = false leaves
// the form without them for show and delete.
void TfrmGuiaBaseCRUDPresenter::BindHandlers(bool On)
{
    FView->ClearHandlers();
    FView->OnActivate = nullptr;
    FView->OnImgEnviadoDblClick = nullptr;
    FView->btnGravaEVisualiza->disconnect(FView.get());
    FF4Contratado.reset();
    FF4.clear();
    QObject::disconnect(FPaginas);
    if (!On) return;
    if (!FExternos.isEmpty() && FView->PageControl1) {
        // Remembers the starting page, because currentChanged tells only the new page and
        // PaginaMudou needs the one left.
        FPaginaAtual = FView->PageControl1->currentWidget();
        FPaginas = QObject::connect(FView->PageControl1, &QTabWidget::currentChanged, FView.get(),
                                    [this](int i) { PaginaMudou(i); });
    }
    for (const TCheckGuia &c : std::as_const(FAoSair)) {
        // The check is captured by copy, so the handler does not depend on the loop's reference.
        FView->SetLeaveHandler(c.control, [this, c] { Report(c); });
        // The same check clears a message as soon as the value is right.
        FView->SetFieldCheck(c.control, [this, c] {
            const QString m = c.check();
            return m.isEmpty() ? CheckCodigoDaVersao(c.control) : m;
        }, c.label);
    }
    FView->SetLeaveHandler(QStringLiteral("edNUMERO_CARTEIRA"), [this] { CartaoAoSair(); });
    FF4Contratado = std::make_unique<TTeclaF4>(FView->Control(QStringLiteral("edID_CONTRATADO_EXEC")),
                                               [this] { ProcuraContratado(); });
    BindFinders();
    QObject::connect(FView->btnGravaEVisualiza, &QPushButton::clicked, FView.get(), [this] { GravaEVisualiza(); });
    FView->OnImgEnviadoDblClick = [this] {
        GuiaPortas::AbreGerenciadorLotes(Campo(QStringLiteral("ID_LOTE")).AsInteger());
    };
    FView->OnActivate = [this] { Ativada(); };
}

void TfrmGuiaBaseCRUDPresenter::PaginaMudou(int Index)
{
    // Leaving a list's page runs the list's check.
    QWidget *deixada = FPaginaAtual;
    // Updated before the early return, so the page left is still known correctly after changes
    // made during a full check.
    FPaginaAtual = FView->PageControl1->widget(Index);
    if (!deixada || FChecando) return;
    PaginaDeixada(deixada);
    for (const TCheckGuia &c : std::as_const(FExternos))
        if (deixada->objectName() == c.control) Report(c);
}

// The mode, the panels and the sent mark are settled and the screen's Aberta has run before exec
// blocks. The callers must have opened the guide and bound the handlers by then.
int TfrmGuiaBaseCRUDPresenter::Run(TCRUDOperation Mode)
{
    FView->setCRUDOperation(Mode);
    FView->AtualizaPaineis400();
    FView->AtualizaEnviado();
    Aberta(Mode);
    return FView->exec();
}

void TfrmGuiaBaseCRUDPresenter::InsertNew()
{
    // The dataset has to be open before Insert, and there is no stored guide to name, so -1 is
    // passed as the key.
    FModel->OpenByPrimaryKey(-1);
    Dataset &ds = FModel->DataSet();
    ds.Insert();
    BindHandlers(true);
    FGuardada = false;
    const int r = Run(TCRUDOperation::doInsert);
    if (r == QDialog::Accepted) {
        // Stores the insert, or the later edits if the guard or a save had already posted the
        // guide.
        ds.Post();
        return;
    }
    // For example, the user adds an item and then leaves: the guard posted the guide and set
    // FGuardada, Cancel drops only the edits made since, and the block below removes the stored
    // guide.
    ds.Cancel();
    // Stored only so that its items could refer to it: the user never
    // saved it, so it goes with its items and their teams.
    if (FGuardada) {
        FGuardada = false;
        TdmGUIA::ExcluiGuiaNaoGravada(FModel->NewId());
    }
}

void TfrmGuiaBaseCRUDPresenter::Update(int aID_GUIA)
{
    FModel->OpenByPrimaryKey(aID_GUIA);
    Dataset &ds = FModel->DataSet();
    // A guide that no longer exists ends the operation without showing the form.
    if (ds.IsEmpty()) return;
    ds.Edit();
    BindHandlers(true);
    const int r = Run(TCRUDOperation::doUpdate);
    // Without acceptance only the changes since the last post are dropped, so what "Gravar e
    // Visualizar" saved stays.
    if (r == QDialog::Accepted) ds.Post();
    else ds.Cancel();
}

void TfrmGuiaBaseCRUDPresenter::Delete(int aID_GUIA)
{
    FModel->OpenByPrimaryKey(aID_GUIA);
    Dataset &ds = FModel->DataSet();
    if (ds.IsEmpty()) return;
    // The form serves only as a confirmation here, so no editing handlers are bound; the record
    // goes only if the user accepts.
    BindHandlers(false);
    if (Run(TCRUDOperation::doDelete) == QDialog::Accepted) ds.Delete();
}

void TfrmGuiaBaseCRUDPresenter::Show(int aID_GUIA)
{
    FModel->OpenByPrimaryKey(aID_GUIA);
    BindHandlers(false);
    Run(TCRUDOperation::doShow);
}
