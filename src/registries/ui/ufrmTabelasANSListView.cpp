/*
 * Browses one reference table at a time in a read-only grid. Choosing a combo entry runs
 * EscolheTabela, which has FTabelas open the table; the grid follows through dsLista, bound once
 * to the Consulta() dataset, and typed text goes to FTabelas->Pesquisar. The action buttons show
 * just for the municipality table, where Click hands the selected code to the municipality
 * presenter and Reabre then reloads the rows.
 */
#include "registries/ui/ufrmTabelasANSListView.h"

#include "platform/Dataset.h"
#include "registries/ui/ufrmMunicipioCRUDView.h"
#include "registries/uTabelasANS.h"
#include "ui/SoftDBGrid.h"
#include "ui/uDataSource.h"
#include "ui/uKeyPreview.h"
#include "ui/uPainelAcoes.h"
#include "ui/uRegistroTelas.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

static const TRegistroTela<TfrmTabelasListView> registro("TfrmTabelasListView");

TfrmTabelasListView::TfrmTabelasListView(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      FTabelas(std::make_unique<TTabelasANS>())
{
    setObjectName(QStringLiteral("frmTabelasListView"));
    setWindowTitle(QStringLiteral("Tabelas ANS"));
    resize(760, 480);
    auto *main = new QVBoxLayout(this);

    auto *topo = new QHBoxLayout;
    auto *lblTabela = new QLabel(QStringLiteral("&Tabela:"), this);
    cbTabelas = new QComboBox(this);
    cbTabelas->setObjectName(QStringLiteral("cbTabelas"));
    cbTabelas->setEditable(false);
    lblTabela->setBuddy(cbTabelas);
    auto *lblLocalizar = new QLabel(QStringLiteral("&Localizar"), this);
    edSearchString = new QLineEdit(this);
    edSearchString->setObjectName(QStringLiteral("edSearchString"));
    lblLocalizar->setBuddy(edSearchString);
    topo->addWidget(lblTabela);
    topo->addWidget(cbTabelas, 1);
    topo->addWidget(lblLocalizar);
    topo->addWidget(edSearchString, 1);
    main->addLayout(topo);

    dsLista = new TDataSource(QStringLiteral("dsLista"), this);
    dsLista->SetAutoEdit(false);
    dsLista->SetDataSet(&FTabelas->Consulta());
    dbgLista = new TSoftDBGrid(this);
    dbgLista->setObjectName(QStringLiteral("dbgLista"));
    dbgLista->SetDataSource(dsLista);
    dbgLista->setAlternateColor(true);
    dbgLista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgLista->AddColumn(QStringLiteral("Código"), QStringLiteral("CODIGO"), Qt::AlignLeft, true, 100);
    dbgLista->AddColumn(QStringLiteral("Descrição"), QStringLiteral("DESCRICAO"), Qt::AlignLeft, true, 580);
    main->addWidget(dbgLista, 1);

    auto *rodape = new QHBoxLayout;
    TPainelAcoes acoes(this);
    pnlActions = acoes.painel;
    btnIncluir = acoes.Botao("btnIncluir", QStringLiteral("&1. Incluir"));
    btnAlterar = acoes.Botao("btnAlterar", QStringLiteral("&2. Alterar"));
    btnExcluir = acoes.Botao("btnExcluir", QStringLiteral("&3. Excluir"));
    rodape->addWidget(pnlActions);
    rodape->addStretch(1);
    TPainelAcoes fechar(this);
    btnClose = fechar.Botao("btnClose", QStringLiteral("[Esc] Sair"));
    rodape->addWidget(fechar.painel);
    main->addLayout(rodape);
    pnlActions->setVisible(false);

    // Click tells the buttons apart by object name, so the names given to Botao above must match
    // the literals it compares.
    for (QPushButton *b : {btnIncluir, btnAlterar, btnExcluir})
        connect(b, &QPushButton::clicked, this, [this, b] { Click(b->objectName()); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(edSearchString, &QLineEdit::textChanged, this, [this](const QString &t) {
        dbgLista->SetHighlight(t.trimmed(), false);
        FTabelas->Pesquisar(t);
    });
    m_keys = new TKeyPreview(this, [this](QWidget *, QKeyEvent *k) {
        if (k->key() == Qt::Key_F && k->modifiers() == Qt::ControlModifier) {
            edSearchString->setFocus();
            return true;
        }
        // Escape goes through the button, so the key and the mouse close the dialog by the same
        // path.
        if (k->key() == Qt::Key_Escape && k->modifiers() == Qt::NoModifier) {
            btnClose->click();
            return true;
        }
        return false;
    });

    // A table stored without a description is shown by its name, never as a blank entry.
    for (const TTabelaANS &t : FTabelas->Tabelas())
        cbTabelas->addItem(t.Descricao.trimmed().isEmpty() ? t.Nome : t.Descricao, t.Nome);
    // Adding the first item makes it current. Clearing the index before the signal is connected
    // keeps the dialog from opening a table until the user picks one.
    cbTabelas->setCurrentIndex(-1);
    connect(cbTabelas, qOverload<int>(&QComboBox::currentIndexChanged), this, &TfrmTabelasListView::EscolheTabela);
}

TfrmTabelasListView::~TfrmTabelasListView()
{
    // FTabelas is destroyed before QDialog deletes its child dsLista, so the source lets go of the
    // dataset while both still exist.
    dsLista->SetDataSet(nullptr);
}

void TfrmTabelasListView::EscolheTabela(int Indice)
{
    if (Indice < 0 || Indice >= cbTabelas->count()) return;
    // A call from code, say EscolheTabela(2) while entry 0 is current, only moves the combo; its
    // signal calls back with 2 and that second pass opens the table.
    if (cbTabelas->currentIndex() != Indice) {
        cbTabelas->setCurrentIndex(Indice);   // comes back here
        return;
    }
    {
        // Without the blocker, clearing the box would run a search on the table about to be
        // replaced. The blocked signal would also have reset the highlight, hence the explicit
        // call below.
        const QSignalBlocker semPesquisa(edSearchString);
        edSearchString->clear();
    }
    dbgLista->SetHighlight(QString(), false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        FTabelas->AbrirTabela(cbTabelas->itemData(Indice).toString());
    } catch (...) {
        // Override cursors stack up, so the wait cursor must be popped on the failure path too.
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    pnlActions->setVisible(FTabelas->EhMunicipio());
}

void TfrmTabelasListView::Reabre()
{
    // The same table, the same search, the row of the same code when it is still there.
    Dataset &ds = FTabelas->Consulta();
    // Read before AbrirTabela, because reopening loses the current row.
    const QString codigo = ds.Active() && !ds.IsEmpty() ? ds.FieldByName(QStringLiteral("CODIGO")).AsString() : QString();
    const QString pesquisa = edSearchString->text();
    FTabelas->AbrirTabela(cbTabelas->currentData().toString());
    // The text in the box has not changed, so no signal repeats the search. It runs before Locate
    // so that the row is sought among the rows finally shown.
    FTabelas->Pesquisar(pesquisa);
    if (!codigo.isEmpty()) ds.Locate(QStringLiteral("CODIGO"), codigo);
}

void TfrmTabelasListView::Click(const QString &Botao)
{
    if (!FTabelas->EhMunicipio()) return;
    Dataset &ds = FTabelas->Consulta();
    const QString codigo = ds.Active() && !ds.IsEmpty() ? ds.FieldByName(QStringLiteral("CODIGO")).AsString() : QString();
    {
        // The block ends the presenter's life before the table is reopened.
        TfrmMunicipioCRUDPresenter p;
        if (Botao == QLatin1String("btnIncluir")) p.InsertNew();
        else if (codigo.isEmpty()) return;
        else if (Botao == QLatin1String("btnAlterar")) p.Update(codigo);
        else if (Botao == QLatin1String("btnExcluir")) p.Delete(codigo);
    }
    Reabre();
}
