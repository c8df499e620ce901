/*
 * Lists beneficiaries filtered by name, plan and insurer, and opens the record form for the chosen
 * row. The constructor builds the filter bar, loads both combos and binds the grid to FModel, but
 * the rows are first read in FormShow. AbreLista runs the query from the current filters, whether
 * called by the first display or by the search button, which F3 and Enter in the name edit also
 * press. Insert, change and delete go through a short-lived presenter, after which the list is
 * reopened.
 */
#include "registries/ui/ufrmBeneficiarioListView.h"

#include "registries/ui/ufrmBeneficiarioCRUDView.h"
#include "registries/udmBeneficiario.h"
#include "registries/udmOperadora.h"
#include "ui/uDBControls.h"
#include "ui/uDataSource.h"
#include "ui/uRegistroTelas.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

static const TRegistroTela<TfrmBeneficiarioListView> registro("TfrmBeneficiarioListView");

TfrmBeneficiarioListView::TfrmBeneficiarioListView(QWidget *parent)
    : TfrmTemplateLista(parent), FModel(std::make_unique<TdmBeneficiario>()),
      FPlanos(std::make_unique<TdmBeneficiario>()), FOperadoras(std::make_unique<TdmOperadora>())
{
    setObjectName(QStringLiteral("frmBeneficiarioListView"));
    setWindowTitle(QStringLiteral("Lista de Beneficiários"));

    auto *filtros = pnlFilters->layout();
    // The buddy makes the letter marked with & move the focus: Alt+N goes to the name edit.
    auto rotulo = [this](const QString &texto, QWidget *buddy) {
        auto *l = new QLabel(texto, pnlFilters);
        l->setBuddy(buddy);
        return l;
    };
    edNome = new QLineEdit(pnlFilters);
    edNome->setObjectName(QStringLiteral("edNome"));
    cbPlanos = new QComboBox(pnlFilters);
    cbPlanos->setObjectName(QStringLiteral("cbPlanos"));
    cbOperadoras = new QComboBox(pnlFilters);
    cbOperadoras->setObjectName(QStringLiteral("cbOperadoras"));
    btnProcura = new QPushButton(QStringLiteral("[F3] Procurar"), pnlFilters);
    btnProcura->setObjectName(QStringLiteral("btnProcura"));
    // Without this, Qt could treat the button as the dialog's default and press it on an Enter
    // meant for another control.
    btnProcura->setAutoDefault(false);
    filtros->addWidget(rotulo(QStringLiteral("&Nome"), edNome));
    filtros->addWidget(edNome);
    filtros->addWidget(rotulo(QStringLiteral("&Plano"), cbPlanos));
    filtros->addWidget(cbPlanos);
    filtros->addWidget(rotulo(QStringLiteral("&Operadora"), cbOperadoras));
    filtros->addWidget(cbOperadoras);
    filtros->addWidget(btnProcura);
    edNome->installEventFilter(this);
    auto *f3 = new QShortcut(QKeySequence(Qt::Key_F3), this);
    // F3 answers just while the focus is in this screen or one of its children, so it does not
    // compete with the same key in another screen of the window.
    f3->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f3, &QShortcut::activated, btnProcura, &QPushButton::click);

    FPlanos->OpenComboBoxPlanos(true);
    for (FPlanos->DataSet().First(); !FPlanos->DataSet().Eof(); FPlanos->DataSet().Next()) {
        const QString plano = FPlanos->FieldByName(QStringLiteral("PLANO")).AsString();
        // The plan is stored as both text and data; AbreLista filters by the text.
        cbPlanos->addItem(plano, plano);
    }
    FOperadoras->OpenComboBox(true, TTipoSelectOperadoras::slTodos);
    AcrescentaLinhasAoCombo(cbOperadoras, FOperadoras->DataSet(), QStringLiteral("NOME_FANTASIA"), QStringLiteral("ID_OPERADORA"));

    dsLista->SetDataSet(&FModel->DataSet());
    AddColumn(QStringLiteral("Nome"), QStringLiteral("NOME"));
    AddColumn(QStringLiteral("Plano"), QStringLiteral("PLANO"));
    AddColumn(QStringLiteral("Carteirinha"), QStringLiteral("NUMERO_CARTEIRA"), Qt::AlignHCenter);
    AddColumn(QStringLiteral("Validade"), QStringLiteral("VALIDADE_CARTEIRA"));
    AddColumn(QStringLiteral("Operadora"), QStringLiteral("OPERADORA"));

    connect(btnProcura, &QPushButton::clicked, this, [this] {
        // FCriado becomes true on the last line of the constructor, so a click during construction
        // does not open the list.
        if (FCriado) AbreLista();
    });
    for (QPushButton *b : {btnIncluir, btnAlterar, btnExcluir})
        connect(b, &QPushButton::clicked, this, [this, b] { Click(b->objectName()); });
    FCriado = true;
}

// dsLista belongs to the base class and FModel to this one, so FModel dies first. Detaching the
// dataset here keeps the source from pointing at a destroyed one.
TfrmBeneficiarioListView::~TfrmBeneficiarioListView() { dsLista->SetDataSet(nullptr); }

void TfrmBeneficiarioListView::FormShow()
{
    TfrmTemplateLista::FormShow();
    AbreLista();
}

void TfrmBeneficiarioListView::AbreLista()
{
    // Override cursors form a stack in Qt, so this one needs exactly one restore on each way out.
    // The catch block restores it and passes the exception on; otherwise the wait cursor would
    // stay after a failed query.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        FModel->DataSet().Close();
        // An open search panel is closed and the dataset's filter is switched off before the
        // query, so that the new rows are not narrowed by an earlier search.
        if (pnlSearch->isVisible()) ToggleSearchPanel();
        FModel->DataSet().SetFiltered(false);
        const QVariant operadora = cbOperadoras->currentData();
        // A combo with no current item gives invalid data, which is passed as an empty insurer.
        FModel->OpenByNomePlanoOperadora(edNome->text(), cbPlanos->currentText(),
                                         operadora.isValid() ? operadora.toString() : QString());
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    UpdateButtons();
}

void TfrmBeneficiarioListView::UpdateButtons()
{
    const Dataset &ds = FModel->DataSet();
    // With the dataset closed the buttons keep their last state. With it open, inserting is
    // allowed even on an empty list, while changing and deleting need a row.
    if (!ds.Active()) return;
    btnIncluir->setEnabled(true);
    btnAlterar->setEnabled(!ds.IsEmpty());
    btnExcluir->setEnabled(!ds.IsEmpty());
}

bool TfrmBeneficiarioListView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        // Both Enter keys, main and keypad, start the search. Returning true consumes the key, so
        // neither the edit nor the screen handles it again; other events go to the base filter.
        if (watched == edNome && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            btnProcura->click();
            return true;
        }
    }
    return TfrmTemplateLista::eventFilter(watched, event);
}

void TfrmBeneficiarioListView::Click(const QString &Botao)
{
    Dataset &ds = FModel->DataSet();
    // The key is read before the form opens, and -1 stands for a closed or empty list. In that
    // case inserting still works, while changing or deleting returns without reloading.
    const int id = ds.Active() && !ds.IsEmpty() ? ds.FieldByName(QStringLiteral("ID_BENEFICIARIO")).AsInteger() : -1;
    const QString nome = Botao.toLower();
    {
        // The presenter ends with this block, so its form and data module are gone before the list
        // is reopened. The reload also follows a cancelled form.
        TfrmBeneficiarioCRUDPresenter p;
        if (nome == QLatin1String("btnincluir")) p.InsertNew();
        else if (id < 0) return;
        else if (nome == QLatin1String("btnexcluir")) p.Delete(id);
        else if (nome == QLatin1String("btnalterar")) p.Update(id);
    }
    ReabrirLista();
}
