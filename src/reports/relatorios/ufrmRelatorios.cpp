/*
 * Builds the reports window, the form template a report derives from, and the filter form of the
 * lots report. A run goes through Executa: the derived form checks its filter and opens its rows,
 * then the rows are either laid out for the modal viewer or written to a spreadsheet. Both outputs
 * read the one dataset cdsPrincipal, which has to stay open while pages are still being laid out.
 * The menu window creates the forms on its first show, lists them by category in a tree and shows
 * the form whose item is current.
 */
#include "reports/relatorios/ufrmRelatorios.h"

#include "core/uConfig.h"
#include "core/uGlobal.h"
#include "platform/Errors.h"
#include "platform/Notify.h"
#include "platform/Shell.h"
#include "registries/udmOperadora.h"
#include "reports/relatorios/ufrmVisualizaRelatorio.h"
#include "ui/uCursorMascara.h"
#include "ui/uRegistroTelas.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// A namespace-scope object whose constructor does the registering at start-up; no other code here
// refers to it by name.
const TRegistroTela<TZVQMNU_RELATORIOS> registro("TZVQMNU_RELATORIOS");

// Enter steps to the next widget of the focus chain, except on a push button, which keeps the key
// for its own click. With no focus child nothing moves.
void ProximoControle(QWidget *w, QKeyEvent *e)
{
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !qobject_cast<QPushButton *>(w->focusWidget()))
        if (QWidget *f = w->focusWidget()) f->nextInFocusChain()->setFocus(Qt::TabFocusReason);
}
} // namespace

// ---------------------------------------------------------------- template

TZVQTPL_RELATORIO::TZVQTPL_RELATORIO(QWidget *parent) : QWidget(parent)
{
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    tbsDescricao = new QWidget;
    tbsDescricao->setObjectName(QStringLiteral("tbsDescricao"));
    PageControl1->addTab(tbsDescricao, QStringLiteral("Descrição"));
    Memo1 = new QPlainTextEdit(tbsDescricao);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setMaximumHeight(90);
    // Left without a layout on purpose of the template: a widget takes only one, and the derived
    // form installs its own here together with its filter controls.
    pnlFiltros = new QWidget(tbsDescricao);
    pnlFiltros->setObjectName(QStringLiteral("pnlFiltros"));
    Panel2 = new QWidget(tbsDescricao);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    btnExportarXls = new QPushButton(QStringLiteral(" &Exportar"), Panel2);
    btnExportarXls->setObjectName(QStringLiteral("btnExportarXls"));
    BtnVizualizar = new QPushButton(QStringLiteral(" &Visualizar"), Panel2);
    BtnVizualizar->setObjectName(QStringLiteral("BtnVizualizar"));
    auto *botoes = new QHBoxLayout(Panel2);
    botoes->addStretch();
    botoes->addWidget(btnExportarXls);
    botoes->addWidget(BtnVizualizar);
    auto *v = new QVBoxLayout(tbsDescricao);
    v->addWidget(Memo1);
    v->addWidget(pnlFiltros, 1);
    v->addWidget(Panel2);
    auto *fora = new QVBoxLayout(this);
    fora->setContentsMargins(0, 0, 0, 0);
    fora->addWidget(PageControl1);
    PageControl1->setCurrentWidget(tbsDescricao);
    cdsPrincipal.SetConnection(&GetConfig().Conexao());
    // Both buttons go through Executa by name and pass no file, so an export started by the button
    // asks the clerk for one.
    connect(BtnVizualizar, &QPushButton::clicked, this, [this] { Executa(QStringLiteral("BTNVIZUALIZAR")); });
    connect(btnExportarXls, &QPushButton::clicked, this, [this] { Executa(QStringLiteral("BTNEXPORTARXLS")); });
}

// The derived form is already destroyed at this point, so only members of this base class may be
// used here.
TZVQTPL_RELATORIO::~TZVQTPL_RELATORIO() { cdsPrincipal.Close(); }

void TZVQTPL_RELATORIO::keyPressEvent(QKeyEvent *e)
{
    ProximoControle(this, e);
    QWidget::keyPressEvent(e);
}

// The button name is compared without regard to case. True means that the viewer was shown and
// closed or that the spreadsheet was written; an exception from any step becomes an error message
// and false.
bool TZVQTPL_RELATORIO::Executa(const QString &Botao, const QString &Arquivo)
{
    try {
        // The rows of the previous run go first, so a run stopped by its filter leaves the dataset
        // closed instead of showing old rows. AbrirRelatorio is not called when PrepararRelatorio
        // refuses.
        cdsPrincipal.Close();
        if (!PrepararRelatorio() || !AbrirRelatorio()) return false;
        if (cdsPrincipal.IsEmpty()) {
            Notify::info(AppTitle(), QStringLiteral("Nenhum registro encontrado"));
            return false;
        }
        if (Botao.toUpper() == u"BTNVIZUALIZAR") {
            // The preview opens on its first page; the viewer lays out the rest.
            std::unique_ptr<TqrTemplate> layout = CriaLayout();
            // The pagination reads the layout and the viewer reads the pagination. Locals are
            // destroyed in reverse order, so this declaration has to stay between the other two.
            TqrPaginacao paginacao(*layout);
            // Laying out the first page before the viewer exists lets a failure there end in the
            // error message below, with no viewer opened.
            paginacao.Garante(1);
            TGENSIS_VISUALIZA_RELATORIO viewer(paginacao, ReportTitle, window());
            if (AoAbrirVisualizador) AoAbrirVisualizador(viewer);
            viewer.showMaximized();
            // exec runs the event loop in which the viewer adds the remaining pages, and returns
            // when it is closed.
            viewer.exec();
            // Taken after the viewer closes, because pages are added while it is open. A run that
            // stops earlier keeps the pages of the preview before it.
            FPaginas = paginacao.Report();
            return true;
        }
        if (Botao.toUpper() == u"BTNEXPORTARXLS") {
            QString arquivo = Arquivo;
            // Remembered before the name is filled in: only a file the clerk was asked for is
            // opened afterwards.
            const bool perguntado = arquivo.isEmpty();
            if (perguntado)
                arquivo = QFileDialog::getSaveFileName(this, QStringLiteral("Exportar"), ReportTitle + QStringLiteral(".xlsx"),
                                                       QStringLiteral("Planilha Excel (*.xlsx)"));
            // An empty name here means the file dialog was cancelled, so the run stops without a
            // message.
            if (arquivo.isEmpty()) return false;
            ExpotXls.PreparaDataSet(cdsPrincipal, arquivo);
            // The workbook opens for the clerk in the desktop's spreadsheet program.
            if (perguntado && !Shell::openFile(arquivo))
                Notify::warning(AppTitle(), QStringLiteral("A planilha foi gravada em %1, mas não foi possível abri-la.").arg(arquivo));
            // Still a success when the program could not be started, since the file is already
            // written.
            return true;
        }
    } catch (const std::exception &e) {
        Notify::error(AppTitle(), QString::fromUtf8(e.what()));
    }
    return false;
}

// ---------------------------------------------------------------- lots

TZVQREL_LOTES::TZVQREL_LOTES(QWidget *parent) : TZVQTPL_RELATORIO(parent)
{
    setObjectName(QStringLiteral("ZVQREL_LOTES"));
    setWindowTitle(QStringLiteral("Rel"));
    CategoriaMenu = QStringLiteral("Lotes");
    // Also the text of the tree item, the suggested file name (Lotes.xlsx) and the report name
    // handed to the viewer.
    ReportTitle = QStringLiteral("Lotes");
    Memo1->setPlainText(QStringLiteral("Relatório de Lotes Gerados.\n"
                                       "O relatório exibe as informações dos Lotes e as guias que foram geradas por neles,\n"
                                       "Total por Lote e Total geral."));
    auto *g = new QGridLayout(pnlFiltros);
    auto *cabecalho = new QLabel(QStringLiteral("Opções para a emissão do relatório"), pnlFiltros);
    QFont negrito = cabecalho->font();
    negrito.setBold(true);
    cabecalho->setFont(negrito);
    g->addWidget(cabecalho, 0, 0, 1, 2);

    rgOrdem = new QGroupBox(QStringLiteral("Ordenado por"), pnlFiltros);
    rgOrdem->setObjectName(QStringLiteral("rgOrdem"));
    rgOrdemBotoes = new QButtonGroup(rgOrdem);
    auto *vo = new QVBoxLayout(rgOrdem);
    // The position in this list becomes the button id and then TFiltroLotes::Ordem, so the order
    // must match the one documented there: Operadora is 1 in both.
    const QStringList itens{QStringLiteral("Data do Lote"), QStringLiteral("Operadora"), QStringLiteral("Tipo de Guia")};
    for (int i = 0; i < itens.size(); ++i) {
        auto *r = new QRadioButton(itens[i], rgOrdem);
        r->setObjectName(QStringLiteral("rgOrdem%1").arg(i));
        rgOrdemBotoes->addButton(r, i);
        vo->addWidget(r);
    }
    rgOrdemBotoes->button(0)->setChecked(true);
    g->addWidget(rgOrdem, 1, 0);

    auto *filtros = new QGroupBox(QStringLiteral("Filtros"), pnlFiltros);
    filtros->setObjectName(QStringLiteral("gbFiltros"));
    auto *gf = new QGridLayout(filtros);
    gf->addWidget(new QLabel(QStringLiteral("Data Geração"), filtros), 0, 0);
    auto data = [filtros](const char *nome) {
        auto *e = new QLineEdit(filtros);
        e->setObjectName(QString::fromLatin1(nome));
        // The mask keeps letters out but not an impossible date such as 31/02/2024;
        // PrepararRelatorio finds that one through LeData.
        e->setInputMask(QStringLiteral("99/99/9999;_"));
        e->setMaxLength(10);
        e->setFixedWidth(90);
        CursorNoPrimeiroVazio(e);
        return e;
    };
    edDtGeracaoIni = data("edDtGeracaoIni");
    edDtGeracaoFim = data("edDtGeracaoFim");
    gf->addWidget(edDtGeracaoIni, 0, 1);
    gf->addWidget(new QLabel(QStringLiteral("a"), filtros), 0, 2);
    gf->addWidget(edDtGeracaoFim, 0, 3);
    lblErroData = new QLabel(filtros);
    lblErroData->setObjectName(QStringLiteral("lblErroData"));
    lblErroData->setStyleSheet(QStringLiteral("color: #b00000"));
    gf->addWidget(lblErroData, 1, 1, 1, 4);
    gf->addWidget(new QLabel(QStringLiteral("Operadora:"), filtros), 2, 0);
    cbOperadoras = new QComboBox(filtros);
    cbOperadoras->setObjectName(QStringLiteral("cbOperadoras"));
    cbOperadoras->setMaxVisibleItems(10);
    gf->addWidget(cbOperadoras, 2, 1, 1, 4);
    g->addWidget(filtros, 1, 1);
    g->setRowStretch(2, 1);
    g->setColumnStretch(1, 1);

    FOperadoras = new TdmOperadora(this);
    try {
        FOperadoras->OpenComboBox(true, TTipoSelectOperadoras::slEmLote);
        Dataset &ds = FOperadoras->DataSet();
        // The name is what the clerk sees and the id travels as the item's data, so two insurers
        // with the same name stay distinct.
        for (int i = 0; i < ds.RecordCount(); ++i)
            cbOperadoras->addItem(ds.RowValue(i, ds.FieldByName(QStringLiteral("REG_NOME")).Index()).toString(),
                                  ds.RowValue(i, ds.FieldByName(QStringLiteral("ID_OPERADORA")).Index()));
    } catch (const std::exception &e) {
        // The form stays usable with an empty combo: its missing data reads as id 0, which the
        // filter takes as every insurer.
        Notify::error(AppTitle(), QString::fromUtf8(e.what()));
    }
    cbOperadoras->setCurrentIndex(cbOperadoras->count() > 0 ? 0 : -1);
    // textEdited fires on the clerk's typing only, so the message stays until a date is really
    // being corrected.
    connect(edDtGeracaoIni, &QLineEdit::textEdited, lblErroData, &QLabel::clear);
    connect(edDtGeracaoFim, &QLineEdit::textEdited, lblErroData, &QLabel::clear);
}

TZVQREL_LOTES::~TZVQREL_LOTES() = default;

TFiltroLotes TZVQREL_LOTES::Filtro() const
{
    TFiltroLotes f;
    // The mask's empty text is the blank date of the box.
    auto texto = [](const QLineEdit *e) {
        // displayText keeps the blanks of the mask and text drops them: with only the day 12 typed
        // they give 12/__/____ and 12//. The first is kept so that an error message quotes the box
        // as it looks.
        const QString t = e->displayText();
        return RelatorioLotes::DataVazia(e->text()) ? QString::fromUtf16(kDataVazia) : t;
    };
    f.DataGeracaoIni = texto(edDtGeracaoIni);
    f.DataGeracaoFim = texto(edDtGeracaoFim);
    f.IdOperadora = cbOperadoras->currentData().toInt();
    f.Operadora = cbOperadoras->currentText();
    // checkedId is -1 when no button is checked; that falls back to 0, the order by lot date.
    f.Ordem = std::max(0, rgOrdemBotoes->checkedId());
    return f;
}

// Takes one snapshot of the filter. The title and the query are both built from FFiltro, so they
// agree even if the boxes change later.
bool TZVQREL_LOTES::PrepararRelatorio()
{
    FFiltro = Filtro();
    lblErroData->clear();
    // Checked in reading order, stopping at the first bad box, which gets the focus with its text
    // selected for retyping. An empty box passes, as LeData accepts the bare mask.
    for (auto [edit, texto] : {std::pair{edDtGeracaoIni, FFiltro.DataGeracaoIni}, std::pair{edDtGeracaoFim, FFiltro.DataGeracaoFim}}) {
        bool ok = false;
        RelatorioLotes::LeData(texto, &ok);
        if (!ok) {
            lblErroData->setText(QStringLiteral("\"%1\" não é uma data válida").arg(texto.trimmed()));
            edit->setFocus();
            edit->selectAll();
            return false;
        }
    }
    FTitulo = RelatorioLotes::Titulo(FFiltro);
    return true;
}

bool TZVQREL_LOTES::AbrirRelatorio()
{
    // Uses the snapshot left by PrepararRelatorio, so it has to run after it. A failure arrives as
    // an exception that Executa reports.
    RelatorioLotes::Abre(cdsPrincipal, FFiltro);
    return true;
}

std::unique_ptr<TqrTemplate> TZVQREL_LOTES::CriaLayout()
{
    // The layout keeps a reference to cdsPrincipal and reads rows from it page by page, so the
    // dataset must not be closed or reopened before the layout is gone.
    return std::make_unique<TqrRelatorioLotes>(cdsPrincipal, FTitulo);
}

// ---------------------------------------------------------------- menu

TZVQMNU_RELATORIOS::TZVQMNU_RELATORIOS(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ZVQMNU_RELATORIOS"));
    setWindowTitle(QStringLiteral(" Relatórios Disponíveis"));
    Splitter1 = new QSplitter(this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    pnlMenu = new QWidget(Splitter1);
    pnlMenu->setObjectName(QStringLiteral("pnlMenu"));
    img1 = new QLabel(pnlMenu);
    img1->setObjectName(QStringLiteral("img1"));
    trvMenu = new QTreeWidget(pnlMenu);
    trvMenu->setObjectName(QStringLiteral("trvMenu"));
    trvMenu->setHeaderHidden(true);
    trvMenu->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *vm = new QVBoxLayout(pnlMenu);
    vm->setContentsMargins(0, 0, 0, 0);
    vm->addWidget(img1);
    vm->addWidget(trvMenu, 1);
    pnlPaint = new QWidget(Splitter1);
    pnlPaint->setObjectName(QStringLiteral("pnlPaint"));
    // The layout installs itself on pnlPaint; MostraRel adds the forms to it as they are chosen.
    new QVBoxLayout(pnlPaint);
    Splitter1->addWidget(pnlMenu);
    Splitter1->addWidget(pnlPaint);
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes({220, 700});
    auto *v = new QVBoxLayout(this);
    v->addWidget(Splitter1);
    resize(960, 560);
    // Following the current item instead of a click makes the arrow keys switch reports too.
    connect(trvMenu, &QTreeWidget::currentItemChanged, this, [this] { MostraRel(); });
}

TZVQMNU_RELATORIOS::~TZVQMNU_RELATORIOS() = default;

// The place to add a report: create its form under pnlPaint, which owns it, hide it and append it
// to ListaRel.
void TZVQMNU_RELATORIOS::RegistraRel()
{
    auto *lotes = new TZVQREL_LOTES(pnlPaint);
    lotes->hide();
    ListaRel.push_back(lotes);
}

void TZVQMNU_RELATORIOS::MontaMnu()
{
    // Deleting a child widget also takes it off its parent, so pnlPaint does not free it a second
    // time.
    for (TZVQTPL_RELATORIO *r : ListaRel) delete r;
    ListaRel.clear();
    RegistraRel();
    trvMenu->setUpdatesEnabled(false);
    trvMenu->clear();
    for (TZVQTPL_RELATORIO *r : ListaRel) {
        // Reports with the same CategoriaMenu share one node: the first creates it and later ones
        // find it here.
        const QList<QTreeWidgetItem *> achados = trvMenu->findItems(r->CategoriaMenu, Qt::MatchExactly | Qt::MatchRecursive);
        QTreeWidgetItem *categoria = achados.isEmpty() ? nullptr : achados.constFirst();
        if (!categoria) categoria = new QTreeWidgetItem(trvMenu, QStringList{r->CategoriaMenu});
        auto *item = new QTreeWidgetItem(categoria, QStringList{r->ReportTitle});
        // Stored as QObject pointer because MostraRel asks the variant for exactly that type
        // before casting back.
        item->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<QObject *>(r)));
    }
    trvMenu->setUpdatesEnabled(true);
}

void TZVQMNU_RELATORIOS::MostraRel()
{
    QTreeWidgetItem *item = trvMenu->currentItem();
    // A category node carries no form, so the cast gives null and the report already shown stays.
    auto *rel = item ? qobject_cast<TZVQTPL_RELATORIO *>(item->data(0, Qt::UserRole).value<QObject *>()) : nullptr;
    if (!rel) return;
    for (TZVQTPL_RELATORIO *r : ListaRel)
        if (r != rel) r->hide();
    // A form enters the layout the first time it is chosen; afterwards it is only hidden and
    // shown, which keeps its typed filter.
    if (pnlPaint->layout()->indexOf(rel) < 0) pnlPaint->layout()->addWidget(rel);
    rel->show();
    update();
}

void TZVQMNU_RELATORIOS::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Show events come again after a hide. Building the menu again would delete the forms with
    // their filters.
    if (FMontado) return;
    FMontado = true;
    MontaMnu();
    trvMenu->expandAll();
    // Making the first report current triggers MostraRel through the tree's signal.
    if (trvMenu->topLevelItemCount() > 0 && trvMenu->topLevelItem(0)->childCount() > 0)
        trvMenu->setCurrentItem(trvMenu->topLevelItem(0)->child(0));
}

void TZVQMNU_RELATORIOS::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Handled without the base class, since QDialog would press its default button on Enter.
        if (!qobject_cast<QPushButton *>(focusWidget())) {
            focusNextChild();
            return;
        }
    }
    QDialog::keyPressEvent(e);
}
