/*
 * Lists the procedures of the table chosen in a combo box and opens the edit form for them. A
 * choice closes the data set and reopens it for that table; the buttons all go to Click, which
 * runs a presenter with its own data module and then reloads the list. UpdateButtons follows the
 * state of the data set, so it is called after each step that opens or closes it here.
 */
#include "registries/ui/ufrmProcedimentoListView.h"

#include "core/udmInternalTabelaProcedimento.h"
#include "registries/ui/ufrmProcedimentoCRUDView.h"
#include "registries/udmProcedimento.h"
#include "ui/uDataSource.h"
#include "ui/uRegistroTelas.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

static const TRegistroTela<TfrmProcedimentoListView> registro("TfrmProcedimentoListView");

TfrmProcedimentoListView::TfrmProcedimentoListView(QWidget *parent)
    : TfrmTemplateLista(parent), FModel(std::make_unique<TdmProcedimento>()),
      FTabelas(std::make_unique<TdmInternalTabelaProcedimento>())
{
    setObjectName(QStringLiteral("frmProcedimentoListView"));
    setWindowTitle(QStringLiteral("Lista de Procedimentos"));
    cbTabelas = new QComboBox(pnlFilters);
    cbTabelas->setObjectName(QStringLiteral("cbTabelas"));
    auto *rotulo = new QLabel(QStringLiteral("&Tabelas"), pnlFilters);
    rotulo->setBuddy(cbTabelas);
    pnlFilters->layout()->addWidget(rotulo);
    pnlFilters->layout()->addWidget(cbTabelas);
    // Only box layouts have addStretch, so this relies on the base class giving pnlFilters a
    // QBoxLayout.
    static_cast<QBoxLayout *>(pnlFilters->layout())->addStretch(1);
    // The second part is the text shown; the first is kept as item data and later passed on as the
    // table code.
    for (const TItemCombo &i : FTabelas->ItensCombo()) cbTabelas->addItem(i.second, i.first);

    dsLista->SetDataSet(&FModel->DataSet());
    AddColumn(QStringLiteral("Tabela"), QStringLiteral("TABELA"), Qt::AlignHCenter);
    AddColumn(QStringLiteral("Código"), QStringLiteral("CODIGO"));
    AddColumn(QStringLiteral("Descrição"), QStringLiteral("DESCRICAO"));

    connect(cbTabelas, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int) {
        // Changes of the combo are ignored until the constructor has finished.
        if (FCriado) TabelaEscolhida();
    });
    for (QPushButton *b : {btnIncluir, btnAlterar, btnExcluir})
        connect(b, &QPushButton::clicked, this, [this, b] { Click(b->objectName()); });
    FCriado = true;
}

// FModel is destroyed before the base class, so the list source has to release its data set here.
TfrmProcedimentoListView::~TfrmProcedimentoListView() { dsLista->SetDataSet(nullptr); }

void TfrmProcedimentoListView::FormShow()
{
    TfrmTemplateLista::FormShow();
    // The grid starts empty, until a table is chosen.
    cbTabelas->setCurrentIndex(-1);
    // Called explicitly because the combo sends no change signal when its index was already -1.
    UpdateButtons();
}

void TfrmProcedimentoListView::TabelaEscolhida()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // The old rows, the search panel and the filter are cleared before opening, so the new
        // table starts unfiltered. With index -1 the data set simply stays closed.
        FModel->DataSet().Close();
        if (pnlSearch->isVisible()) ToggleSearchPanel();
        FModel->DataSet().SetFiltered(false);
        if (cbTabelas->currentIndex() >= 0) FModel->OpenByTabelaProcedimento(cbTabelas->currentData().toString());
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    UpdateButtons();
}

void TfrmProcedimentoListView::UpdateButtons()
{
    const Dataset &ds = FModel->DataSet();
    if (!ds.Active()) {
        btnIncluir->setEnabled(false);
        btnAlterar->setEnabled(false);
        btnExcluir->setEnabled(false);
        return;
    }
    // An open but empty table still allows inserting; changing and deleting need a row.
    btnIncluir->setEnabled(true);
    btnAlterar->setEnabled(!ds.IsEmpty());
    btnExcluir->setEnabled(!ds.IsEmpty());
}

void TfrmProcedimentoListView::Click(const QString &Botao)
{
    Dataset &ds = FModel->DataSet();
    if (!ds.Active()) return;
    // The key is copied into strings before the dialog opens. In an empty table there is no row to
    // read, so an insert takes the table code from the combo instead.
    const bool temLinha = !ds.IsEmpty();
    const QString tabela = temLinha ? ds.FieldByName(QStringLiteral("TABELA")).AsString() : QString();
    const QString codigo = temLinha ? ds.FieldByName(QStringLiteral("CODIGO")).AsString() : QString();
    {
        // The scope ends the presenter, and with it the form and its data module, before the list
        // is reloaded.
        TfrmProcedimentoCRUDPresenter p;
        if (Botao == QLatin1String("btnIncluir")) p.InsertNew(temLinha ? tabela : cbTabelas->currentData().toString());
        else if (!temLinha) return;
        else if (Botao == QLatin1String("btnAlterar")) p.Update(tabela, codigo);
        else if (Botao == QLatin1String("btnExcluir")) p.Delete(tabela, codigo);
    }
    // Also reached after a cancelled dialog; only a change or delete without a row returns
    // earlier.
    ReabrirLista();
}
