/*
 * Carries one record through inserting, editing, deleting or showing in a modal dialog. InsertNew,
 * Update, Delete and Show open the record and hand it to Executa, which binds the handlers, takes
 * snapshots for detecting changes, runs the dialog and then posts, cancels or deletes. Embedded
 * lists can store rows while the dialog is open, so Guarda may post a new record early, and a
 * cancel has to undo both that record and the new rows. Subclasses supply the checks, lookup lists
 * and row queries, plus the steps they override.
 */
#include "exchange/ui/ufrmRecursoCRUDBase.h"

#include "core/uConfig.h"
#include "core/uGlobal.h"
#include "core/udmBaseDataAccess.h"
#include "core/udmBaseInternalDataset.h"
#include "platform/Connection.h"
#include "platform/Errors.h"
#include "screens/guides/ufrmDetalheCRUDPresenter.h"
#include "ui/uDataSource.h"
#include "ui/uLimitesTela.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

TfrmRecursoCRUDView::TfrmRecursoCRUDView(const QString &Caption, const QString &Name, const QList<TSectionDecl> &Secoes,
                                         const QString &PrimeiroControle, QWidget *parent)
    : TfrmGuiaItemBaseCRUDView(Caption, Name, Secoes, parent)
{
    // The base constructor has already built the sections, so the control can be looked up by name
    // here.
    setFirstControl(Control(PrimeiroControle));
}

// Adds a tab page. The first call also moves the page control into a titled group box; later calls
// ignore Painel.
QWidget *TfrmRecursoCRUDView::Pagina(const QString &Painel, const QString &Caption, const QString &Name)
{
    QWidget *p = TabSheet(Caption);
    p->setObjectName(Name);
    if (!PainelAbas) {
        // The pages stand in a titled panel of their own, below the sections.
        QVBoxLayout *conteudo = ContentLayout();
        // The index is read before the page control is removed, so the group box takes over the
        // same place in the layout.
        const int posicao = conteudo->indexOf(PageControl1);
        PainelAbas = new QGroupBox(Painel, PageControl1->parentWidget());
        PainelAbas->setObjectName(QStringLiteral("pnlJustificativa"));
        conteudo->removeWidget(PageControl1);
        auto *l = new QVBoxLayout(PainelAbas);
        PageControl1->setParent(PainelAbas);
        l->addWidget(PageControl1);
        conteudo->insertWidget(posicao, PainelAbas, 1);
        PageControl1->setMinimumHeight(180);
        PageControl1->setObjectName(QStringLiteral("pgcPrincipal"));
    }
    return p;
}

QLabel *TfrmRecursoCRUDView::RotuloDaPagina(QWidget *Pagina, const QString &Caption)
{
    auto *l = new QLabel(Caption, Pagina);
    // Drops the page's three-letter prefix: "tbsGuiaCompleta" gives "lblITENSGuiaCompleta". Checks
    // find the label by this name.
    l->setObjectName(QStringLiteral("lblITENS") + Pagina->objectName().mid(3));
    l->setBuddy(Pagina);
    // The label goes to the top only when the page has a vertical box layout.
    if (auto *v = qobject_cast<QVBoxLayout *>(Pagina->layout())) v->insertWidget(0, l);
    return l;
}

// FRegistro reads Model before FModel takes it over. Members are initialised in the order the
// class declares them, so FRegistro must stay declared ahead of FModel.
TRecursoCRUDPresenter::TRecursoCRUDPresenter(std::unique_ptr<TdmBaseDataAccess> Model,
                                             std::unique_ptr<TfrmRecursoCRUDView> View, const QString &Chave)
    : FRegistro(Model->DataSet()), FModel(std::move(Model)), FView(std::move(View)), FChave(Chave)
{
    FView->dsCadastro->SetDataSet(&FRegistro);
    FView->SetCloseCheck([this](int r) { return CloseCheck(r); });
    SetLimiteCampo(*FView, LimitesDoModulo(*FModel));
}

TRecursoCRUDPresenter::~TRecursoCRUDPresenter()
{
    // The handlers capture this presenter, so they are detached from the view before any member is
    // destroyed.
    FF4.clear();
    FView->OnActivate = nullptr;
    FView->ClearHandlers(true);
    FView->SetCloseCheck(nullptr);
    SetLimiteCampo(*FView, nullptr);
    FView->dsCadastro->SetDataSet(nullptr);
}

TField &TRecursoCRUDPresenter::Campo(const QString &Nome) const { return FRegistro.FieldByName(Nome); }

void TRecursoCRUDPresenter::Report(const TCheckGuia &c) { FView->ReportError(FView->FindLabel(c.label), c.check()); }

// Runs the leave check of one control by hand, for values set by code. A control without a check
// is ignored.
void TRecursoCRUDPresenter::ReportControl(const QString &Control)
{
    for (const TCheckGuia &c : std::as_const(FAoSair))
        if (c.control == Control) Report(c);
}

void TRecursoCRUDPresenter::Lista(const QString &Control, std::unique_ptr<TdmBaseInternalDataset> Lista, const QString &Chave,
                                  const QString &Mostra)
{
    Lista->OpenComboBox(false);
    FView->SetLookupSource(Control, &Lista->DataSet(), Chave, Mostra);
    // The view only refers to the list's dataset, so the presenter keeps the list alive. The
    // control's name is kept for MostraComoGravado.
    FListas.push_back(std::move(Lista));
    FControlesLista << Control;
}

// Makes stored values visible even when they break today's rules: text longer than the field's
// limit, or a code its list no longer offers. Otherwise the screen would show them cut or blank.
void TRecursoCRUDPresenter::MostraComoGravado()
{
    for (QLineEdit *e : FView->findChildren<QLineEdit *>()) {
        TDBFieldLink *link = FieldLinkOf(e);
        TField *f = link ? link->Field() : nullptr;
        if (!f || !f->DataSet().Active() || f->DataSet().IsEmpty() || !IsTextFieldType(f->DataType())) continue;
        const int n = int(f->AsString().size());
        if (n <= e->maxLength()) continue;
        // With a limit of 20 and 26 stored characters, the limit becomes 26. It must rise before
        // the refresh, because QLineEdit cuts its text to maxLength.
        e->setMaxLength(n);
        link->Refresh();
    }
    for (const QString &control : std::as_const(FControlesLista)) {
        auto *cb = qobject_cast<QComboBox *>(FView->Control(control));
        TDBFieldLink *link = FieldLinkOf(cb);
        TField *f = link ? link->Field() : nullptr;
        if (!f || !f->DataSet().Active() || f->DataSet().IsEmpty()) continue;
        const QString codigo = f->AsString().trimmed();
        if (codigo.isEmpty()) continue;
        // The items are copied during the search so the list can be rebuilt with one more entry. A
        // stored "99" that is not offered is added with "99" as both key and text.
        TLookupList itens;
        bool oferecido = false;
        for (int i = 0; i < cb->count(); ++i) {
            oferecido = oferecido || cb->itemData(i).toString().trimmed() == codigo;
            itens.append({cb->itemData(i), cb->itemText(i)});
        }
        if (oferecido) continue;
        itens.append({codigo, codigo});
        FView->SetLookupList(control, itens);
    }
}

// Only remembers the action; BindHandlers attaches the key, and only in the editing modes.
void TRecursoCRUDPresenter::LigaF4(const QString &Control, std::function<void()> Acao)
{
    FTeclas.emplace_back(Control, std::move(Acao));
}

void TRecursoCRUDPresenter::AcompanhaTambem(const QString &DataSourceName)
{
    // One second source is kept, so another call would replace it for the snapshots.
    FOutro = FView->DataSource(DataSourceName);
    QObject::connect(FOutro, &TDataSource::dataChange, FView.get(), [this](const QString &campo) {
        const TCRUDOperation m = FView->CRUDOperation();
        // Changes without a field name, or made while the window is hidden or not editing, do not
        // enable the button.
        if (campo.isEmpty() || !FView->isVisible() || (m != TCRUDOperation::doInsert && m != TCRUDOperation::doUpdate)) return;
        if (Retrato() != FRetratoOutro) FView->btnAcao->setEnabled(true);
    });
}

// Returns the second dataset's current row as text. Without an open dataset the result is empty,
// which compares equal to an empty earlier snapshot.
QStringList TRecursoCRUDPresenter::Retrato() const
{
    QStringList r;
    Dataset *ds = FOutro ? FOutro->DataSet() : nullptr;
    if (!ds || !ds->Active()) return r;
    for (int i = 0; i < ds->FieldCount(); ++i) r << ds->Fields(i).AsString();
    return r;
}

bool TRecursoCRUDPresenter::Modificado() const
{
    // Rows its lists stored count as changes: leaving without saving asks, then takes them away.
    if (FView->Modified() || Retrato() != FRetratoOutro) return true;
    // FLinhasAntes is filled only for updates, so an insert skips these queries.
    const QList<QSet<int>> agora = FLinhasAntes.isEmpty() ? QList<QSet<int>>() : LinhasGravadas();
    // Only added rows count: {4, 5} becoming {4, 5, 9} is a change, {4, 5} becoming {4} is not.
    for (int i = 0; i < agora.size() && i < FLinhasAntes.size(); ++i)
        if (!(agora[i] - FLinhasAntes[i]).isEmpty()) return true;
    return false;
}

bool TRecursoCRUDPresenter::FieldsOk(bool Externos)
{
    // All checks run without stopping at the first failure, so every message is up to date before
    // the view gives its verdict.
    for (const TCheckGuia &c : std::as_const(FCompleto)) Report(c);
    return FView->FieldsOk(Externos);
}

// Stores a new record early so that list rows can refer to its key. A record that already has a
// key is left alone, and a failed check throws before anything is posted.
void TRecursoCRUDPresenter::Guarda(const QString &Prefixo)
{
    if (Campo(FChave).AsInteger() != 0) return;
    FView->CommitFocused();
    if (!FieldsOk(false))
        throw EVelmorante(Prefixo + QStringLiteral("\r\n")
                          + TfrmGuiaBaseCRUDPresenter::ListaDeErros(*FView, true).replace(u'\n', QStringLiteral("\r\n")));
    FRegistro.Post();
    // Set only after Post succeeds, so a cancel deletes the record only if it was really stored.
    // Edit then lets the user carry on typing.
    FGuardada = true;
    FRegistro.Edit();
}

void TRecursoCRUDPresenter::Exclui() { FRegistro.Delete(); }

void TRecursoCRUDPresenter::BindHandlers(bool On)
{
    // Old handlers are cleared first, so binding again does not double them. The show and delete
    // modes stop after this clearing.
    FView->ClearHandlers();
    FView->OnActivate = nullptr;
    FF4.clear();
    if (!On) return;
    for (const TCheckGuia &c : std::as_const(FAoSair)) {
        FView->SetLeaveHandler(c.control, [this, c] { Report(c); });
        // The same check clears a message as soon as the value is right.
        FView->SetFieldCheck(c.control, c.check, c.label);
    }
    for (const auto &[control, acao] : FTeclas) FF4.push_back(std::make_unique<TTeclaF4>(FView->Control(control), acao));
    BindExtra();
    FView->OnActivate = [this] {
        // A fresh insert is not in dsEdit, so a new form does not open full of errors. After
        // Guarda has stored it, the checks do run here.
        if (FRegistro.State() == DatasetState::dsEdit) FieldsOk();
        // Back from a list's screen: a row it stored is a change the clerk saves or leaves.
        if (FView->CRUDOperation() == TCRUDOperation::doUpdate && !FView->btnAcao->isEnabled() && Modificado())
            FView->btnAcao->setEnabled(true);
    };
}

// Decides whether the window may close. Showing closes freely, and deleting asks only when
// accepted. Editing first commits the focused field and stays open if that fails.
bool TRecursoCRUDPresenter::CloseCheck(int Result)
{
    const TCRUDOperation m = FView->CRUDOperation();
    if (m == TCRUDOperation::doShow) return true;
    if (m == TCRUDOperation::doDelete) return Result != QDialog::Accepted || FView->DeletePrompt();
    if (!FView->CommitFocused()) return false;
    const bool modificado = Modificado();
    const bool ok = FieldsOk();
    if (Result == QDialog::Accepted) {
        if (!ok) {
            MostraAvisoErros(FView.get());
            return false;
        }
        // Stored before the window closes, so a refusal keeps the screen with the typing.
        return GravaComTelaAberta(FRegistro);
    }
    // Without changes it closes silently; with changes, CancelUpdates has the last word.
    return !modificado || FView->CancelUpdates();
}

void TRecursoCRUDPresenter::Executa(TCRUDOperation Mode)
{
    const bool edita = Mode == TCRUDOperation::doInsert || Mode == TCRUDOperation::doUpdate;
    if (Mode == TCRUDOperation::doUpdate) FRegistro.Edit();
    BindHandlers(edita);
    FGuardada = false;
    FView->setCRUDOperation(Mode);
    MostraComoGravado();
    Aberta(Mode);
    // Taken after Novo and Aberta have run, so values they fill in do not count as the user's
    // changes.
    FRetratoOutro = Retrato();
    // Read before the dialog opens, while no list can have stored anything yet. Inserts need no
    // snapshot, since their record is removed whole.
    FLinhasAntes = Mode == TCRUDOperation::doUpdate ? LinhasGravadas() : QList<QSet<int>>();
    const bool ok = FView->exec() == QDialog::Accepted;
    switch (Mode) {
    case TCRUDOperation::doInsert:
    case TCRUDOperation::doUpdate:
        if (ok) {
            // Closing may already have stored the record, so Post runs only if it is still being
            // edited.
            if (FRegistro.State() != DatasetState::dsBrowse) FRegistro.Post();
            return;
        }
        if (FRegistro.State() != DatasetState::dsBrowse) FRegistro.Cancel();
        // Cancelled: the rows its lists stored meanwhile go too, as the record's own changes do.
        if (Mode == TCRUDOperation::doUpdate) ExcluiLinhasNovas(FLinhasAntes);
        // Only an insert can reach this: in an update the key is not 0, so Guarda returns at once.
        if (FGuardada) {
            // Stored only so that its lists could refer to it: it goes with what they took.
            FGuardada = false;
            Exclui();
        }
        return;
    case TCRUDOperation::doDelete:
        if (ok) Exclui();
        return;
    case TCRUDOperation::doShow: return;
    }
}

// Returns one set of ids per entry of FLinhasDasListas, in the same order, so snapshots can be
// compared by index.
QList<QSet<int>> TRecursoCRUDPresenter::LinhasGravadas() const
{
    QList<QSet<int>> r;
    const int chave = Campo(FChave).AsInteger();
    for (const TLinhasDaLista &l : FLinhasDasListas) {
        SqlQuery q(GetConfig().Conexao());
        // For a guide's items this gives SELECT ID_RECURSO_GUIA_ITEM FROM RECURSO_GUIA_ITEM WHERE
        // ID_RECURSO_GUIA = ?. Only the key is a bound value; the names come from the subclass's
        // constants.
        q.exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(l.Chave, l.Tabela, l.Condicao), {chave});
        QSet<int> ids;
        for (int i = 0; i < q.rowCount(); ++i) ids.insert(q.value(i, 0).toInt());
        r << ids;
    }
    return r;
}

void TRecursoCRUDPresenter::ExcluiLinhasNovas(const QList<QSet<int>> &Antes)
{
    const QList<QSet<int>> agora = LinhasGravadas();
    // One transaction covers all the lists, and commit is reached only if every delete went
    // through.
    Transaction tr(GetConfig().Conexao());
    // With 4 and 5 before and 4, 5 and 9 now, only 9 is deleted. Changes made to older rows are
    // not undone here.
    for (int i = 0; i < FLinhasDasListas.size() && i < Antes.size(); ++i)
        for (const int id : agora[i] - Antes[i]) {
            // What hangs below the row goes with it (cascading keys).
            SqlQuery q(GetConfig().Conexao());
            q.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(FLinhasDasListas[i].Tabela, FLinhasDasListas[i].Chave), {id});
        }
    tr.commit();
}

void TRecursoCRUDPresenter::InsertNew()
{
    // Key -1 opens the dataset without aiming at a stored record, so that Insert has an open
    // dataset to work on.
    Abre(-1);
    FRegistro.Insert();
    Novo();
    Executa(TCRUDOperation::doInsert);
}

void TRecursoCRUDPresenter::Update(int Chave)
{
    Abre(Chave);
    // The record may have gone since it was listed; the call then returns without opening the
    // window. Delete and Show do the same.
    if (FRegistro.IsEmpty()) return;
    Executa(TCRUDOperation::doUpdate);
}

void TRecursoCRUDPresenter::Delete(int Chave)
{
    Abre(Chave);
    if (FRegistro.IsEmpty()) return;
    // Nothing is deleted yet: Executa shows the record first and calls Exclui only if the dialog
    // is accepted.
    Executa(TCRUDOperation::doDelete);
}

void TRecursoCRUDPresenter::Show(int Chave)
{
    Abre(Chave);
    if (FRegistro.IsEmpty()) return;
    Executa(TCRUDOperation::doShow);
}
