/*
 * Runs the viewer window: a tab for each form, then an inspector tree and a text view of the same
 * document. The reports have to be set before the window is first shown, because showEvent builds
 * the form tabs once and lays out the first page; the tree, the text and the other forms wait
 * until they are wanted. FPreviews and FPaginacoes run parallel to the leading tabs, so a form's
 * tab index is also its index in both. Tool bar, keys and wheel act on the active preview, and
 * printing or exporting first completes its layout.
 */
#include "viewer/ufrmPreview.h"

#include "platform/Errors.h"
#include "platform/Notify.h"
#include "reports/uqrExportFilters.h"
#include "reports/uqrFontes.h"
#include "reports/uqrPreview.h"
#include "reports/uqrRenderer.h"
#include "reports/uqrTemplate.h"
#include "ui/uCursorEspera.h"
#include "ui/uKeyPreview.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <functional>

namespace {

const char *const kTitulo = "Visualizador de Arquivos TISS";

// Tags in one colour, their text in another.
QList<QTextLayout::FormatRange> FormatosDasTags(const QString &text)
{
    // Both statics are built on the first call and reused, as this runs for each line that comes
    // to be painted without formats.
    static const QTextCharFormat tag = [] {
        QTextCharFormat f;
        f.setForeground(QColor(0x00, 0x00, 0x80));
        f.setFontWeight(QFont::Bold);
        return f;
    }();
    static const QRegularExpression tags(QStringLiteral("</?[^>]+>"));
    // An unindented line with an element named ab holding 12 gives two ranges, start 0 length 4
    // and start 6 length 5; the 12 between them keeps the editor's own colour.
    QList<QTextLayout::FormatRange> out;
    for (auto it = tags.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        out.append({int(m.capturedStart()), int(m.capturedLength()), tag});
    }
    return out;
}

// The strip of line numbers at the editor's left edge. It keeps nothing but a pointer to the
// editor, its parent, which supplies both the width and the painting.
class TGutter : public QWidget {
public:
    explicit TGutter(TXmlEditor *editor) : QWidget(editor), FEditor(editor) {}
    QSize sizeHint() const override { return QSize(FEditor->GutterWidth(), 0); }

protected:
    void paintEvent(QPaintEvent *e) override { FEditor->PaintGutter(e); }

private:
    TXmlEditor *FEditor;
};

// An element holding only text; the parse entry keeps the first piece of
// an element's text in the element itself.
bool ElementoTexto(pugi::xml_node n)
{
    // An element with neither text nor children gives false, and so does one with a child that is
    // not text or CDATA. Callers then treat it as a container.
    if (n.type() != pugi::node_element) return false;
    bool texto = *n.value() != 0;
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_pcdata && c.type() != pugi::node_cdata) return false;
        texto = true;
    }
    return texto;
}

QString Nome(pugi::xml_node n) { return QString::fromUtf8(n.name()); }
// Gives the first piece of text, whether kept in the element or in a child node, and an empty
// string when there is none.
QString Texto(pugi::xml_node n) { return QString::fromUtf8(n.child_value()); }

// Every item of the tree in depth-first order.
void EmOrdem(QTreeWidgetItem *item, QList<QTreeWidgetItem *> &out)
{
    // The parent goes in before its children, so positions in the list follow the document's
    // order; the inspector's search relies on that to find the next node.
    out << item;
    for (int i = 0; i < item->childCount(); ++i) EmOrdem(item->child(i), out);
}

} // namespace

TXmlEditor::TXmlEditor(QWidget *parent) : QPlainTextEdit(parent), FGutter(new TGutter(this))
{
    // The margin keeps the text clear of the gutter and has to grow when the line count gains a
    // digit, as from 99 to 100.
    connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { setViewportMargins(GutterWidth(), 0, 0, 0); });
    // A non-zero dy means the text was scrolled: the gutter moves by the same amount. Otherwise
    // just the strip beside the changed lines is repainted.
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect &r, int dy) {
        if (dy) FGutter->scroll(0, dy);
        else FGutter->update(0, r.y(), FGutter->width(), r.height());
    });
    // Set once by hand as well, because the signal comes when the count changes and not for the
    // initial empty text.
    setViewportMargins(GutterWidth(), 0, 0, 0);
}

int TXmlEditor::GutterWidth() const
{
    // The digits are those of the highest line number: 1234 lines give 4, so the width is 8 pixels
    // plus four times the width of a 9.
    const int digitos = QString::number(std::max(1, blockCount())).size();
    return 8 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * digitos;
}

// A lot's text has hundreds of thousands of lines: only those that come
// into view are coloured, when they are first painted.
void TXmlEditor::paintEvent(QPaintEvent *event)
{
    const int fundo = viewport()->rect().bottom();
    QTextBlock block = firstVisibleBlock();
    // contentOffset brings the position into viewport coordinates, the same in which fundo is
    // measured, so the loop can stop at the bottom edge.
    qreal top = blockBoundingGeometry(block).translated(contentOffset()).top();
    for (; block.isValid() && top <= fundo; block = block.next()) {
        // A line without tags keeps no formats and is matched again.
        if (block.layout()->formats().isEmpty()) block.layout()->setFormats(FormatosDasTags(block.text()));
        // New formats drop the line's layout; this lays it out again.
        top += blockBoundingRect(block).height();
    }
    // The base class paints last, so that it already draws with the formats set above.
    QPlainTextEdit::paintEvent(event);
}

void TXmlEditor::resizeEvent(QResizeEvent *event)
{
    // The gutter lies in the margin outside the viewport, where no layout manages it, so its
    // geometry has to follow the editor's by hand.
    QPlainTextEdit::resizeEvent(event);
    const QRect cr = contentsRect();
    FGutter->setGeometry(QRect(cr.left(), cr.top(), GutterWidth(), cr.height()));
}

void TXmlEditor::PaintGutter(QPaintEvent *event)
{
    // Runs inside the gutter's own paintEvent, which is why the painter opens on FGutter and not
    // on the editor.
    QPainter painter(FGutter);
    painter.fillRect(event->rect(), QColor(0xEE, 0xEE, 0xEE));
    painter.setPen(Qt::darkGray);
    // Walks the same blocks with the same geometry as the text, so each number stands beside its
    // line. Block numbers count from 0, hence the 1 added when they are drawn.
    QTextBlock block = firstVisibleBlock();
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    while (block.isValid() && top <= event->rect().bottom()) {
        const int height = qRound(blockBoundingRect(block).height());
        if (block.isVisible())
            painter.drawText(0, top, FGutter->width() - 4, height, Qt::AlignRight,
                             QString::number(block.blockNumber() + 1));
        block = block.next();
        top += height;
    }
}

// Without a parent the active window takes that place, and the screen, size and position chosen
// further down then follow from it.
TfrmPreview::TfrmPreview(QWidget *parent) : QDialog(parent ? parent : QApplication::activeWindow())
{
    setObjectName(QStringLiteral("frmPreview"));
    setWindowTitle(QString::fromUtf8(kTitulo));
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);

    actToolBar = new QToolBar(this);
    actToolBar->setObjectName(QStringLiteral("actToolBar"));
    actToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Makes an action and appends it to the tool bar, so the order of the calls below is the order
    // of the buttons.
    auto acao = [this](const char *nome, const char *texto, const char *dica) {
        auto *a = new QAction(QString::fromUtf8(texto), this);
        a->setObjectName(QLatin1String(nome));
        a->setToolTip(QString::fromUtf8(dica));
        a->setStatusTip(QString::fromUtf8(dica));
        actToolBar->addAction(a);
        return a;
    };
    actPrintReport = acao("actPrintReport", "&Imprimir ...", "Imprimir ...");
    actSaveReport = acao("actSaveReport", "&Exportar ...", "Exportar ...");
    actZoomOut = acao("actZoomOut", "&Menos Zoom", "Menos zoom");
    actZoomIn = acao("actZoomIn", "M&ais Zoom", "Mais zoom");
    actZoomToFit = acao("actZoomToFit", "&Zoom Página", "Zoom da página completa");
    actZoomTo100 = acao("actZoomTo100", "Zoom &100%", "Zoom para ocupar 100% da area de visualização");
    actZoomToWidth = acao("actZoomToWidth", "Z&oom Largura", "Zoom para largura da página");
    actToolBar->addSeparator();
    actFirstPage = acao("actFirstPage", "&Primeira Página", "Primeira página");
    actPrevPage = acao("actPrevPage", "Pá&gina Anterior", "Página anterior");
    actNextPage = acao("actNextPage", "P&róxima Página", "Próxima página");
    actLastPage = acao("actLastPage", "Ú&ltima Página", "Última página");
    connect(actPrintReport, &QAction::triggered, this, &TfrmPreview::Imprime);
    connect(actSaveReport, &QAction::triggered, this, &TfrmPreview::Salva);
    // Wraps an action that needs pages: with no ready preview on the active tab it does no more
    // than refresh the status. The preview is looked up at each click, because the active tab
    // changes.
    auto comPreview = [this](QAction *a, std::function<void(TqrPreview *)> fn) {
        connect(a, &QAction::triggered, this, [this, fn] {
            if (TqrPreview *p = PreviewAtivo(); p && p->PagesReady()) fn(p);
            AtualizaStatus();
        });
    };
    comPreview(actZoomOut, [this](TqrPreview *) { Zoom(-10); });
    comPreview(actZoomIn, [this](TqrPreview *) { Zoom(10); });
    comPreview(actZoomToFit, [](TqrPreview *p) { p->ZoomToFit(); });
    comPreview(actZoomTo100, [](TqrPreview *p) { p->setZoom(100); });
    comPreview(actZoomToWidth, [](TqrPreview *p) { p->ZoomToWidth(); });
    comPreview(actFirstPage, [](TqrPreview *p) { p->setPageNumber(1); });
    comPreview(actPrevPage, [](TqrPreview *p) { p->setPageNumber(p->PageNumber() - 1); });
    comPreview(actNextPage, [](TqrPreview *p) { p->setPageNumber(p->PageNumber() + 1); });
    // The wait cursor object lives until the lambda ends and so covers the whole LastPage call.
    comPreview(actLastPage, [](TqrPreview *p) {
        const TCursorEspera espera;
        p->LastPage();
    });

    pgcBrowser = new QTabWidget(this);
    pgcBrowser->setObjectName(QStringLiteral("pgcBrowser"));
    // Without the framed pane: the style fills the whole pane behind the
    // pages on a thread pool, which cost more than the first page's layout.
    pgcBrowser->setDocumentMode(true);

    // The inspector's and the text view's widgets are made when their tab
    // is first wanted: the window opens on the first form's page.
    tbsInspetor = new QWidget;
    tbsInspetor->setObjectName(QStringLiteral("tbsInspetor"));
    tbsXml = new QWidget;
    tbsXml->setObjectName(QStringLiteral("tbsXml"));

    // MontaAbas later inserts the forms in front of these two, so their indexes change. The rest
    // of the code therefore finds them by widget or by indexOf, not by a number.
    pgcBrowser->addTab(tbsInspetor, QStringLiteral("&Inspetor"));
    pgcBrowser->addTab(tbsXml, QStringLiteral("XML"));

    StatusBar = new QStatusBar(this);
    // On a report tab the wheel over the tool bar, the tabs and the status
    // bar pages the report too.
    for (QWidget *barra : std::initializer_list<QWidget *>{actToolBar, pgcBrowser->tabBar(), StatusBar})
        barra->installEventFilter(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    // The first label holds the page or the cursor position, the second the zoom; the third
    // stretches over the space that is left.
    for (int i = 0; i < 3; ++i) {
        pnlStatus[i] = new QLabel(StatusBar);
        pnlStatus[i]->setObjectName(QStringLiteral("pnlStatus%1").arg(i + 1));
    }
    // Room for the longest page text ("... de mais de ...").
    pnlStatus[0]->setFixedWidth(
        std::max(150, pnlStatus[0]->fontMetrics().horizontalAdvance(QStringLiteral("Página 0000 de 0000 (incompleto)")) + 12));
    pnlStatus[1]->setFixedWidth(50);
    pnlStatus[1]->setAlignment(Qt::AlignCenter);
    StatusBar->addWidget(pnlStatus[0]);
    StatusBar->addWidget(pnlStatus[1]);
    StatusBar->addWidget(pnlStatus[2], 1);
    lblAviso = new QLabel(StatusBar);
    lblAviso->setObjectName(QStringLiteral("lblAviso"));
    lblAviso->setStyleSheet(QStringLiteral("color: red;"));
    lblAviso->hide();
    StatusBar->addPermanentWidget(lblAviso);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(actToolBar);
    auto *margem = new QVBoxLayout;
    margem->setContentsMargins(8, 8, 8, 8);
    margem->addWidget(pgcBrowser);
    layout->addLayout(margem, 1);
    layout->addWidget(StatusBar);

    // Both objects of this step feed the window from outside its own events: key presses go
    // through TeclaDaJanela, and the timer below refreshes the status five times a second, which
    // also catches what has no signal connected here, such as the cursor moving in the text view.
    FKeys = new TKeyPreview(this, [this](QWidget *alvo, QKeyEvent *tecla) { return TeclaDaJanela(alvo, tecla); });
    auto *idle = new QTimer(this);
    connect(idle, &QTimer::timeout, this, &TfrmPreview::MostraStatus);
    idle->start(200);
    connect(pgcBrowser, &QTabWidget::currentChanged, this, [this](int i) {
        // While MontaAbas inserts tabs the current one may change several times; the flag keeps
        // forms from being laid out then. MontaAbas makes the first page itself.
        if (!FMontandoAbas) AbreAba(i);
        if (pgcBrowser->currentWidget() == tbsXml) MontaTexto();
        if (pgcBrowser->currentWidget() == tbsInspetor) MostraArvore();
        MostraStatus();
    });

    // 80 % of the work area, centred on the main window.
    const QRect area = (parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen())->availableGeometry();
    // On a work area of 1920 by 1040 the window becomes 1536 by 832.
    resize(qRound(area.width() * 0.8), qRound(area.height() * 0.8));
    const QRect sobre = parentWidget() ? parentWidget()->window()->frameGeometry() : area;
    // The target's centre minus the window's own centre gives the top left corner that move
    // expects.
    move(sobre.center() - rect().center());
    // No preview exists yet, so this disables the actions until a form has pages.
    AtualizaAcoes();
}

// The inspector: the search row, the tree and the values of its node.
void TfrmPreview::GaranteInspetor()
{
    // tvXML doubles as the mark that the inspector is made, so further calls return at once.
    if (tvXML) return;
    auto *pnlSearchString = new QWidget(tbsInspetor);
    pnlSearchString->setObjectName(QStringLiteral("pnlSearchString"));
    auto *busca = new QHBoxLayout(pnlSearchString);
    busca->setContentsMargins(0, 0, 0, 0);
    auto *lblSearch = new QLabel(QStringLiteral("&Procurar por:"), pnlSearchString);
    edSearchString = new QLineEdit(pnlSearchString);
    edSearchString->setObjectName(QStringLiteral("edSearchString"));
    edSearchString->setFixedWidth(400);
    lblSearch->setBuddy(edSearchString);
    btnF4 = new QPushButton(QStringLiteral("<ans:>"), pnlSearchString);
    btnF4->setObjectName(QStringLiteral("btnF4"));
    btnF4->setToolTip(QStringLiteral("Tecle F4 ou pressione este botão para procurar a tag"));
    btnF5 = new QPushButton(QStringLiteral("abcd"), pnlSearchString);
    btnF5->setObjectName(QStringLiteral("btnF5"));
    btnF5->setToolTip(QStringLiteral("Tecle F5 ou pressione este botão para procurar o texto"));
    busca->addWidget(lblSearch);
    busca->addWidget(edSearchString);
    busca->addWidget(btnF4);
    busca->addWidget(btnF5);
    busca->addStretch();
    // The argument says what is searched: false the tag names, true the text of the elements.
    connect(btnF4, &QPushButton::clicked, this, [this] { ProcuraNoInspetor(false); });
    connect(btnF5, &QPushButton::clicked, this, [this] { ProcuraNoInspetor(true); });

    auto *splitter = new QSplitter(Qt::Horizontal, tbsInspetor);
    tvXML = new QTreeWidget(splitter);
    tvXML->setObjectName(QStringLiteral("tvXML"));
    tvXML->setHeaderHidden(true);
    tvXML->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvXML->setMinimumWidth(60);
    tvXML->setContextMenuPolicy(Qt::CustomContextMenu);
    vleXml = new QTableWidget(0, 2, splitter);
    vleXml->setObjectName(QStringLiteral("vleXml"));
    vleXml->setHorizontalHeaderLabels({QStringLiteral("Tag"), QStringLiteral("Valor")});
    vleXml->setColumnWidth(0, 229);
    vleXml->setColumnWidth(1, 375);
    vleXml->verticalHeader()->hide();
    vleXml->horizontalHeader()->setStretchLastSection(true);
    vleXml->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vleXml->setMinimumWidth(60);
    splitter->setStretchFactor(1, 1);
    auto *inspetor = new QVBoxLayout(tbsInspetor);
    inspetor->addWidget(pnlSearchString);
    inspetor->addWidget(splitter, 1);
    // Both signals are needed: a click on the node already selected changes no current item, and
    // the keyboard or a search selects a node without a click.
    connect(tvXML, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *i) { MostraValores(i); });
    connect(tvXML, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *i) { MostraValores(i); });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    actAbrir = PopupMenu1->addAction(QStringLiteral("Abrir"));
    actFechar = PopupMenu1->addAction(QStringLiteral("Fechar"));
    actAutomatico = PopupMenu1->addAction(QStringLiteral("Automatico"));
    actAutomatico->setCheckable(true);
    // With nothing selected currentItem is null, which ExpandeTudo accepts.
    connect(actAbrir, &QAction::triggered, this, [this] { ExpandeTudo(tvXML->currentItem(), true); });
    connect(actFechar, &QAction::triggered, this, [this] { ExpandeTudo(tvXML->currentItem(), false); });
    // Ticked, the node that becomes selected is opened.
    connect(actAutomatico, &QAction::toggled, this, [this](bool on) {
        if (on && tvXML->currentItem()) tvXML->currentItem()->setExpanded(true);
    });
    connect(tvXML, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *i) {
        if (i && actAutomatico->isChecked()) i->setExpanded(true);
    });
    connect(tvXML, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        // The right click selects the node it is over.
        if (QTreeWidgetItem *item = tvXML->itemAt(pos)) tvXML->setCurrentItem(item);
        PopupMenu1->popup(tvXML->viewport()->mapToGlobal(pos));
    });
    // Made on a tab already on screen: shown now, not at the next turn of the loop.
    if (tbsInspetor->isVisible()) {
        pnlSearchString->show();
        splitter->show();
    }
    // In a window not yet shown the sizes are not final; showEvent makes this call once they are.
    if (isVisible()) AjustaDivisao();
}

// The tree keeps its 313 pixels; the values take the rest.
void TfrmPreview::AjustaDivisao()
{
    // The tree was made with the splitter as its parent, which is how the splitter is reached here
    // without a field of its own.
    auto *splitter = qobject_cast<QSplitter *>(tvXML->parentWidget());
    if (!splitter) return;
    // Made while the window is open: laid out at the size of its tab first.
    if (QWidget *pilha = tbsInspetor->parentWidget(); pilha && tbsInspetor->size() != pilha->size())
        tbsInspetor->resize(pilha->size());
    // Forces the pending layout now, so that the width read next is the real one. A splitter 1000
    // wide is divided into 313 and 687; one 350 wide asks for 313 and 60, and QSplitter shares out
    // the width in that proportion.
    tbsInspetor->layout()->activate();
    splitter->setSizes({313, std::max(60, splitter->width() - 313)});
}

// The text view, and its find dialog.
void TfrmPreview::GaranteTextoXml()
{
    // The find dialog is made in the same call, so a non-null edXml also means that the dialog and
    // its fields exist. TeclaDaJanela depends on that.
    if (edXml) return;
    edXml = new TXmlEditor(tbsXml);
    edXml->setObjectName(QStringLiteral("edXml"));
    edXml->setReadOnly(true);
    edXml->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto *xml = new QVBoxLayout(tbsXml);
    xml->addWidget(edXml);
    if (tbsXml->isVisible()) edXml->show();
    connect(edXml, &QPlainTextEdit::textChanged, this, [this] {
        const QTextCursor c = edXml->textCursor();
        pnlStatus[0]->setText(QString::asprintf(" %6d:%3d ", c.blockNumber() + 1, c.positionInBlock() + 1));
    });

    // The find dialog of the text view: downwards by default.
    dlgFind1 = new QDialog(this);
    dlgFind1->setObjectName(QStringLiteral("dlgFind1"));
    dlgFind1->setWindowTitle(QStringLiteral("Localizar"));
    edFindText = new QLineEdit(dlgFind1);
    edFindText->setObjectName(QStringLiteral("edFindText"));
    cbMatchCase = new QCheckBox(QStringLiteral("&Diferenciar maiúsculas e minúsculas"), dlgFind1);
    cbMatchCase->setObjectName(QStringLiteral("cbMatchCase"));
    rbUp = new QRadioButton(QStringLiteral("A&cima"), dlgFind1);
    rbUp->setObjectName(QStringLiteral("rbUp"));
    rbDown = new QRadioButton(QStringLiteral("A&baixo"), dlgFind1);
    rbDown->setObjectName(QStringLiteral("rbDown"));
    rbDown->setChecked(true);
    auto *btnFindNext = new QPushButton(QStringLiteral("&Localizar próxima"), dlgFind1);
    btnFindNext->setObjectName(QStringLiteral("btnFindNext"));
    btnFindNext->setDefault(true);
    auto *grade = new QGridLayout(dlgFind1);
    grade->addWidget(new QLabel(QStringLiteral("&Localizar:"), dlgFind1), 0, 0);
    grade->addWidget(edFindText, 0, 1, 1, 2);
    grade->addWidget(btnFindNext, 0, 3);
    grade->addWidget(cbMatchCase, 1, 0, 1, 2);
    grade->addWidget(rbUp, 1, 2);
    grade->addWidget(rbDown, 1, 3);
    // An empty FUltimaBusca marks a new search: once the text is edited, the next one starts from
    // the top instead of going on from the cursor.
    connect(edFindText, &QLineEdit::textChanged, this, [this] { FUltimaBusca.clear(); });
    connect(btnFindNext, &QPushButton::clicked, this, [this] {
        const bool repetida = !FUltimaBusca.isEmpty();
        ProcuraNoXml(edFindText->text(), repetida, rbDown->isChecked(), cbMatchCase->isChecked());
    });
}

TfrmPreview::~TfrmPreview() = default;

void TfrmPreview::setXML(const QString &Value)
{
    // Trimmed because an XML declaration counts only at the very start: blanks before it would
    // hide the old one from the test below.
    QString texto = Value.trimmed();
    // Only a declaration of its own is replaced: a "?>" inside the content
    // (a CDATA, a processing instruction further on) is part of the message.
    if (texto.startsWith(QStringLiteral("<?xml"))) {
        // Without a closing mark the text stays as it came and the parser is left to judge it.
        const qsizetype fim = texto.indexOf(QStringLiteral("?>"));
        if (fim >= 0) texto.remove(0, fim + 2);
    }
    texto.prepend(QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\" ?>"));
    // The text is already decoded: the parser reads it as UTF-8, whatever
    // its declaration says.
    const QByteArray bytes = texto.toUtf8();
    // A failed parse does not throw: the result converts to false and MostraDocumento then treats
    // the document as not open.
    const pugi::xml_parse_result r =
        FDom.load_buffer(bytes.constData(), size_t(bytes.size()), pugi::parse_default, pugi::encoding_utf8);
    FDoc = &FDom;
    MostraDocumento(bool(r));
}

void TfrmPreview::setDocumento(const pugi::xml_document &Documento)
{
    // The document stays the caller's and just its address is kept, so it has to live as long as
    // the window reads it. FDom is emptied since nothing points to it after MostraDocumento has
    // cleared the tree and its map.
    FDom.reset();
    FDoc = &Documento;
    MostraDocumento(true);
}

void TfrmPreview::MostraDocumento(bool Aberto)
{
    // A parse that succeeds is not enough: without a root element there would be nothing to walk.
    FDocumentoAberto = Aberto && FDoc->document_element();
    // FNos leads from tree items to nodes of the previous document. It is emptied before the tree,
    // so that a selection change during the clearing finds no old node to read.
    FNos.clear();
    if (tvXML) tvXML->clear();
    if (edXml) edXml->clear();
    // The inspector's top level is the root's child elements, so a root that holds just text, or
    // nothing, leaves its tab hidden.
    bool temElementos = false;
    if (FDocumentoAberto)
        for (pugi::xml_node c = FDoc->document_element().first_child(); c && !temElementos; c = c.next_sibling())
            temElementos = c.type() == pugi::node_element;
    // The tree of a large lot costs as much as its pages: it is built when
    // the inspector is first shown or searched.
    FArvorePendente = FDocumentoAberto;
    // In a window not yet shown the tree can wait: showEvent asks for it if the inspector is the
    // current tab.
    if (pgcBrowser->currentWidget() == tbsInspetor && isVisible()) MostraArvore();
    if (pgcBrowser->currentWidget() == tbsXml) MontaTexto();
    pgcBrowser->setTabVisible(pgcBrowser->indexOf(tbsInspetor), temElementos);
    pgcBrowser->setTabVisible(pgcBrowser->indexOf(tbsXml), FShowXmlView);
}

void TfrmPreview::MostraArvore()
{
    // The widgets are made even when no tree is pending, because ProcuraNoInspetor uses the search
    // field and the tree right after this call.
    GaranteInspetor();
    if (!FArvorePendente) return;
    // Lowered before the build, so that a call arriving during it does not add the nodes a second
    // time.
    FArvorePendente = false;
    MontaArvore();
}

void TfrmPreview::MontaArvore()
{
    // Repainting is held back while the items are added, which matters for a lot with many nodes.
    tvXML->setUpdatesEnabled(false);
    // A std::function, because the lambda calls itself. A null pai makes a top level item.
    std::function<void(QTreeWidgetItem *, pugi::xml_node)> filhos = [&](QTreeWidgetItem *pai, pugi::xml_node no) {
        for (pugi::xml_node c = no.first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element) continue;
            auto *item = pai ? new QTreeWidgetItem(pai) : new QTreeWidgetItem(tvXML);
            item->setText(0, Nome(c));
            FNos.insert(item, c);
            // An element that holds only text has no child elements, so it stays a leaf and is not
            // descended into.
            if (!ElementoTexto(c)) filhos(item, c);
        }
    };
    // The root itself gets no item; the walk starts at its children.
    filhos(nullptr, FDoc->document_element());
    tvXML->setUpdatesEnabled(true);
}

void TfrmPreview::MostraValores(QTreeWidgetItem *Item)
{
    // Emptied before the tests, so that no selection, or an item without a node, leaves an empty
    // table and not the previous values.
    vleXml->setRowCount(0);
    if (!Item || !FNos.contains(Item)) return;
    const pugi::xml_node no = FNos.value(Item);
    auto linha = [this](const QString &tag, const QString &valor) {
        const int r = vleXml->rowCount();
        vleXml->insertRow(r);
        vleXml->setItem(r, 0, new QTableWidgetItem(tag));
        vleXml->setItem(r, 1, new QTableWidgetItem(valor));
    };
    // A text element fills one row with its own value. A container gets a row for each child
    // element, where a child that is itself a container, or empty, shows an empty pair of
    // brackets.
    if (ElementoTexto(no)) {
        linha(Nome(no), Texto(no));
    } else {
        for (pugi::xml_node c = no.first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element) continue;
            linha(Nome(c), ElementoTexto(c) ? Texto(c) : QStringLiteral("<>"));
        }
    }
    // Fits the first column to its widest tag plus 8 pixels; with no rows it shrinks to 8.
    int largura = 0;
    for (int r = 0; r < vleXml->rowCount(); ++r)
        largura = std::max(largura, fontMetrics().horizontalAdvance(vleXml->item(r, 0)->text()));
    vleXml->setColumnWidth(0, largura + 8);
}

// The text view of a large lot takes far longer to fill than the rest:
// it is filled when it is first shown or searched, once per file.
void TfrmPreview::MontaTexto()
{
    GaranteTextoXml();
    // The empty view is itself the mark that it is still to be filled; MostraDocumento restores
    // that state by clearing it.
    if (!FDocumentoAberto || !edXml->document()->isEmpty()) return;
    QString out;
    std::function<void(pugi::xml_node, int)> escreve = [&](pugi::xml_node no, int d) {
        // Two blanks for each level: the root has depth 0 and starts at the margin, and a
        // grandchild of it, at depth 2, starts after four.
        const QString recuo(2 * d, QLatin1Char(' '));
        const QString nome = Nome(no);
        if (ElementoTexto(no)) {
            // The three values go in through one arg call, which replaces them in a single pass: a
            // percent sign followed by a digit in the message's text is not taken for a
            // placeholder.
            out += QStringLiteral("%1<%2>%3</%2>\n").arg(recuo, nome, Texto(no));
            return;
        }
        out += QStringLiteral("%1<%2>\n").arg(recuo, nome);
        for (pugi::xml_node c = no.first_child(); c; c = c.next_sibling())
            if (c.type() == pugi::node_element) escreve(c, d + 1);
        out += QStringLiteral("%1</%2>\n").arg(recuo, nome);
    };
    // pugixml does not insist on a single root, so the elements beside the first are written too.
    for (pugi::xml_node no = FDoc->document_element(); no; no = no.next_sibling())
        if (no.type() == pugi::node_element) escreve(no, 0);
    // Its font too: set with the window, it loaded the font's file on every open.
    edXml->setFont(TqrFontes::Mono(10));
    edXml->setPlainText(out);
}

void TfrmPreview::showEvent(QShowEvent *e)
{
    // This event comes at each showing, but MontaAbas does its work the first time alone.
    MontaAbas();
    if (pgcBrowser->currentWidget() == tbsInspetor) MostraArvore();
    QDialog::showEvent(e);
    if (tvXML) AjustaDivisao();
}

void TfrmPreview::MontaAbas()
{
    // The mark is set before the work, so that a build broken off by an exception is not repeated,
    // which would insert the tabs again.
    if (FAbasMontadas) return;
    FAbasMontadas = true;
    FMontandoAbas = true;
    // Lowers the flag when a layout throws on the way; on the normal path it is already down by
    // then and this changes nothing.
    const auto montadas = qScopeGuard([this] { FMontandoAbas = false; });
    if (FReports) {
        const std::vector<TqrTemplate *> layouts = FReports->Layouts();
        for (int i = 0; i < FReports->Count(); ++i) {
            TqrTemplate *layout = layouts[size_t(i)];
            // Started now (its records taken): isEmpty answers from them.
            FPaginacoes.push_back(std::make_unique<TqrPaginacao>(*layout));
            auto *aba = new QWidget;
            aba->setObjectName(QStringLiteral("TabSheet%1").arg(children().size()));
            auto *preview = new TqrPreview(aba);
            // In a scroll area the wheel event arrives at the viewport, so the filter has to sit
            // there and not on the preview.
            preview->viewport()->installEventFilter(this);
            auto *l = new QVBoxLayout(aba);
            l->setContentsMargins(0, 0, 0, 0);
            l->addWidget(preview);
            // Inserting at i keeps the forms in front and in list order, equal to their index in
            // FPreviews and FPaginacoes. An empty form keeps its tab, hidden, so that the indexes
            // behind it do not shift.
            const int at = pgcBrowser->insertTab(i, aba, layout->ReportTitle);
            pgcBrowser->setTabVisible(at, !layout->isEmpty());
            connect(preview, &TqrPreview::PageChanged, this, &TfrmPreview::MostraStatus);
            connect(preview, &TqrPreview::LayoutFailed, this,
                    [this, preview](const QString &motivo) { FalhaDeMontagem(preview, motivo); });
            FPreviews.push_back(preview);
        }
    }
    // With every form empty this finds the inspector or the text tab, whose index lies beyond
    // FPreviews, and it stays at -1 when no tab is visible.
    int primeira = -1;
    for (int i = 0; i < pgcBrowser->count() && primeira < 0; ++i)
        if (pgcBrowser->isTabVisible(i)) primeira = i;
    // Before the window opens: a layout that fails at once reaches the
    // caller. Only the first page is made now; the rest of the first pages
    // once it is on screen.
    if (primeira >= 0 && primeira < int(FPreviews.size())) {
        TqrPaginacao &paginacao = *FPaginacoes[size_t(primeira)];
        paginacao.Garante(1);
        FPreviews[size_t(primeira)]->setPaginacao(&paginacao, kPaginasDeUmaVez);
    }
    if (primeira >= 0) pgcBrowser->setCurrentIndex(primeira);
    FMontandoAbas = false;
    // If no form was inserted, the inspector may have been current all along and no change signal
    // came. A repeated call costs nothing, as the tree is no longer pending.
    if (pgcBrowser->currentWidget() == tbsInspetor) MostraArvore();
    // The keys of the pages reach the window from the page itself.
    if (TqrPreview *p = PreviewAtivo()) p->setFocus();
    MostraStatus();
}

void TfrmPreview::AbreAba(int Indice)
{
    // Indexes past the previews belong to the inspector and the text tab, which have no layout to
    // open.
    if (Indice < 0 || Indice >= int(FPreviews.size()) || !pgcBrowser->isTabVisible(Indice)) return;
    TqrPreview *preview = FPreviews[size_t(Indice)];
    TqrPaginacao &paginacao = *FPaginacoes[size_t(Indice)];
    // A preview that already has its report was opened before and keeps it.
    if (preview->Report()) return;
    QString falha;
    try {
        const TCursorEspera espera;
        paginacao.Garante(1);
    } catch (const std::exception &) {
        falha = paginacao.Falha();
    }
    // The pagination is attached after a failure too, with 0 in place of kPaginasDeUmaVez. The
    // failure is announced after that, so that the preview's PageCount can tell whether some pages
    // were made.
    preview->setPaginacao(&paginacao, falha.isEmpty() ? kPaginasDeUmaVez : 0);
    if (!falha.isEmpty()) FalhaDeMontagem(preview, falha);
}

void TfrmPreview::FalhaDeMontagem(TqrPreview *Preview, const QString &Motivo)
{
    // The preview's parent is the tab page made in MontaAbas, so this finds its tab; if it did
    // not, the title would stay empty.
    const int aba = pgcBrowser->indexOf(Preview->parentWidget());
    const QString titulo = aba >= 0 ? pgcBrowser->tabText(aba) : QString();
    // With 3 pages made the text speaks of the pages after page 3; with none made, of the form's
    // pages as a whole.
    const QString texto =
        Preview->PageCount() > 0
            ? QStringLiteral("As páginas de \"%1\" depois da página %2 não puderam ser montadas: %3")
                  .arg(titulo)
                  .arg(Preview->PageCount())
                  .arg(Motivo)
            : QStringLiteral("As páginas de \"%1\" não puderam ser montadas: %2").arg(titulo, Motivo);
    // The warning given through setAviso stays in front. FAviso is not changed, so a later failure
    // replaces just the part behind the bar.
    lblAviso->setText(FAviso.isEmpty() ? texto : FAviso + QStringLiteral(" | ") + texto);
    lblAviso->setToolTip(lblAviso->text());
    lblAviso->show();
    AtualizaStatus();
    Notify::error(QString::fromUtf8(kTitulo), texto);
}

bool TfrmPreview::CompletaAtivo()
{
    // The result tells the caller whether it may print or export. On false there is either no
    // active form, or a failure the user has already been told about.
    TqrPreview *p = PreviewAtivo();
    if (!p) return false;
    // The count becomes known when the last page is laid out, so nothing is left to do.
    if (p->CountKnown()) return true;
    QString falha;
    try {
        const TCursorEspera espera;
        p->Complete();
    } catch (const std::exception &e) {
        // The application's own exceptions carry their message as a QString; the text of others is
        // read in the local encoding.
        const auto *v = dynamic_cast<const EVelmorante *>(&e);
        falha = v ? v->message() : QString::fromLocal8Bit(e.what());
    }
    // Refreshed after a failure as well, since some pages may have been added before it.
    AtualizaStatus();
    if (falha.isEmpty()) return true;
    Notify::error(QString::fromUtf8(kTitulo),
                  QStringLiteral("O relatório não pôde ser montado por inteiro: %1").arg(falha));
    return false;
}

TqrPreview *TfrmPreview::PreviewAtivo() const
{
    // The inspector and the text tab come after the forms, so their indexes fall outside FPreviews
    // and give null, which callers have to expect.
    const int i = pgcBrowser->currentIndex();
    if (i < 0 || i >= int(FPreviews.size()) || !pgcBrowser->isTabVisible(i)) return nullptr;
    return FPreviews[size_t(i)];
}

const TqrPreparedReport *TfrmPreview::RelatorioAtivo() const
{
    const TqrPreview *p = PreviewAtivo();
    if (!p) return nullptr;
    p->Report();   // the first pages laid out whole
    // The report belongs to the pagination and may hold just the first pages: a caller that needs
    // the whole of it calls CompletaAtivo first.
    return &FPaginacoes[size_t(pgcBrowser->currentIndex())]->Report();
}

void TfrmPreview::AtualizaAcoes()
{
    // One condition rules the whole tool bar, so on the inspector and the text tab its actions are
    // disabled together.
    const TqrPreview *p = PreviewAtivo();
    const bool pronto = p && p->PagesReady();
    for (QAction *a : {actPrintReport, actSaveReport, actZoomOut, actZoomIn, actZoomToFit, actZoomTo100,
                       actZoomToWidth, actFirstPage, actPrevPage, actNextPage, actLastPage})
        a->setEnabled(pronto);
}

void TfrmPreview::MostraStatus()
{
    // The count waits for the rest of the first pages, which wait for the
    // first one to be on screen.
    const TqrPreview *p = PreviewAtivo();
    // While the rest of the first pages is pending, the page label stays blank and just the zoom
    // is shown; otherwise AtualizaStatus decides.
    if (!p || !p->LotePendente()) {
        AtualizaStatus();
        return;
    }
    AtualizaAcoes();
    pnlStatus[0]->clear();
    pnlStatus[1]->setText(QStringLiteral("%1%").arg(p->Zoom()));
}

void TfrmPreview::AtualizaStatus()
{
    AtualizaAcoes();
    const TqrPreview *p = PreviewAtivo();
    if (p && p->PagesReady()) {
        // Until the last page is laid out the count is not known.
        const QString pagina = p->CountKnown() ? QStringLiteral("Página %1 de %2")
                               : p->Interrupted() ? QStringLiteral("Página %1 de %2 (incompleto)")
                                                  : QStringLiteral("Página %1 de mais de %2");
        // On page 3 with 12 laid out, the text reads "Página 3 de mais de 12" while more may
        // follow, and "Página 3 de 12" once the last one is done.
        pnlStatus[0]->setText(pagina.arg(p->PageNumber()).arg(p->PageCount()));
        pnlStatus[1]->setText(QStringLiteral("%1%").arg(p->Zoom()));
        return;
    }
    pnlStatus[1]->clear();
    if (pgcBrowser->currentWidget() == tbsXml && edXml) {
        const QTextCursor c = edXml->textCursor();
        const int linha = c.blockNumber() + 1;
        const int coluna = c.positionInBlock() + 1;
        pnlStatus[0]->setText(QString::asprintf("Linha: %6d Coluna: %3d ", linha, coluna));
        return;
    }
    pnlStatus[0]->clear();
}

void TfrmPreview::Zoom(int Delta)
{
    TqrPreview *p = PreviewAtivo();
    if (!p || !p->PagesReady()) return;
    QApplication::processEvents();
    // Delta is in percentage points and not a factor: from 100, a step of 10 asks for 110.
    p->setZoom(p->Zoom() + Delta);
}

bool TfrmPreview::Roda(QWheelEvent *e)
{
    TqrPreview *p = PreviewAtivo();
    if (!p || !p->PagesReady()) return false;
    // A purely horizontal turn has no vertical part and goes back as not handled.
    const int passo = e->angleDelta().y();
    if (passo == 0) return false;
    // With Ctrl the sign of the turn counts and not its size: one event is one step of 10.
    if (e->modifiers() & Qt::ControlModifier) {
        Zoom(passo > 0 ? 10 : -10);
    } else {
        QScrollBar *bar = p->verticalScrollBar();
        // One event moves a tenth of the scroll range: 200 on a bar that runs from 0 to 2000. A
        // page that fits the view has an empty range and does not move.
        const int decimo = qRound((bar->maximum() - bar->minimum()) / 10.0);
        bar->setValue(bar->value() + (passo > 0 ? -decimo : decimo));
    }
    AtualizaStatus();
    return true;
}

void TfrmPreview::wheelEvent(QWheelEvent *event)
{
    if (Roda(event)) event->accept();
    else QDialog::wheelEvent(event);
}

bool TfrmPreview::eventFilter(QObject *watched, QEvent *event)
{
    // True swallows the event, so the viewport does not scroll by its own measure as well; false,
    // as when no page is ready, lets the widget have it.
    if (event->type() == QEvent::Wheel) return Roda(static_cast<QWheelEvent *>(event));
    return QDialog::eventFilter(watched, event);
}

bool TfrmPreview::TeclaDaJanela(QWidget *Alvo, QKeyEvent *Tecla)
{
    const int key = Tecla->key();
    // Other modifier bits, such as the one Qt sets for keypad keys, are masked off; they would
    // make the comparisons with ControlModifier fail.
    const Qt::KeyboardModifiers mods = Tecla->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    // The find dialog keeps its own keys: without this test Escape typed there would close the
    // whole viewer.
    if (Alvo && dlgFind1 && Alvo->window() == dlgFind1) return false;
    if (key == Qt::Key_Escape) {
        accept();
        return true;
    }
    // With a ready form the paging keys are used here and the others go back unused, so the tests
    // further down are reached just when no form is ready on the active tab.
    if (TqrPreview *p = PreviewAtivo(); p && p->PagesReady()) {
        if (key == Qt::Key_PageUp) {
            p->setPageNumber(mods == Qt::ControlModifier ? 1 : p->PageNumber() - 1);
        } else if (key == Qt::Key_PageDown) {
            if (mods == Qt::ControlModifier) {
                const TCursorEspera espera;
                p->LastPage();
            } else {
                p->setPageNumber(p->PageNumber() + 1);
            }
        } else if (key == Qt::Key_Home) {
            p->setPageNumber(1);
        } else if (key == Qt::Key_End) {
            const TCursorEspera espera;
            p->LastPage();
        } else {
            return false;
        }
        AtualizaStatus();
        return true;
    }
    if (pgcBrowser->currentWidget() == tbsInspetor && (key == Qt::Key_F4 || key == Qt::Key_F5)) {
        ProcuraNoInspetor(key == Qt::Key_F5);
        return true;
    }
    // The key may be aimed at the editor or at a widget inside it. The find fields used below were
    // made along with edXml.
    if (edXml && (Alvo == edXml || (Alvo && edXml->isAncestorOf(Alvo)))) {
        if (key == Qt::Key_F && mods == Qt::ControlModifier) {
            const QString selecionado = edXml->textCursor().selectedText();
            // If this changes the field, textChanged clears FUltimaBusca and the next search
            // begins at the top.
            if (!selecionado.isEmpty()) edFindText->setText(selecionado);
            dlgFind1->show();
            dlgFind1->raise();
            edFindText->setFocus();
            return true;
        }
        if (key == Qt::Key_F3 && !edFindText->text().isEmpty()) {
            ProcuraNoXml(edFindText->text(), !FUltimaBusca.isEmpty(), rbDown->isChecked(), cbMatchCase->isChecked());
            return true;
        }
    }
    return false;
}

void TfrmPreview::ProcuraNoInspetor(bool PorTexto)
{
    if (!pgcBrowser->isTabVisible(pgcBrowser->indexOf(tbsInspetor))) return;
    MostraArvore();
    // Raised to capitals here and in the comparisons below, so the search ignores case.
    const QString procura = edSearchString->text().toUpper();
    QList<QTreeWidgetItem *> ordem;
    // The list is made anew for each search; a node's position in it is what "after the current
    // one" is measured by.
    for (int i = 0; i < tvXML->topLevelItemCount(); ++i) EmOrdem(tvXML->topLevelItem(i), ordem);
    // Gives the first match from position de on, or null. An empty search text matches nothing and
    // so ends in the question below.
    auto acha = [&](qsizetype de) -> QTreeWidgetItem * {
        if (procura.isEmpty()) return nullptr;
        for (qsizetype i = de; i < ordem.size(); ++i) {
            QTreeWidgetItem *item = ordem[i];
            if (!PorTexto) {
                if (item->text(0).toUpper().contains(procura)) return item;
            } else if (const pugi::xml_node no = FNos.value(item); ElementoTexto(no) && Texto(no).toUpper().contains(procura)) {
                return item;
            }
        }
        return nullptr;
    };
    // Starts after the current node, so that repeating the search moves on: from a node at
    // position 4 it begins at 5. With no current node it begins at 0.
    qsizetype de = tvXML->currentItem() ? ordem.indexOf(tvXML->currentItem()) + 1 : 0;
    // Ends with a match, with an answer other than yes, or with an empty tree. A text found
    // nowhere brings the question back after each yes.
    for (;;) {
        if (QTreeWidgetItem *achado = acha(de)) {
            tvXML->setFocus();
            tvXML->setCurrentItem(achado);
            tvXML->scrollToItem(achado);
            MostraValores(achado);
            return;
        }
        NotifyRequest pergunta;
        pergunta.title = QStringLiteral("Procurar");
        pergunta.text = QStringLiteral("Não encontrei a expressão desejada, deseja procurar do início do arquivo");
        pergunta.icon = NotifyIcon::Question;
        pergunta.buttons = int(NotifyButton::Yes) | int(NotifyButton::No);
        pergunta.defaultButton = NotifyButton::No;
        pergunta.owner = this;
        if (Notify::message(pergunta) != NotifyButton::Yes || ordem.isEmpty()) return;
        // From the top again, the first node included.
        tvXML->setCurrentItem(ordem.first());
        de = 0;
    }
}

void TfrmPreview::ProcuraNoXml(const QString &Texto, bool Repetida, bool ParaBaixo, bool MaiusculasMinusculas)
{
    if (Texto.isEmpty()) return;
    // Fills the view if it is still empty, so that there is a text to search.
    MontaTexto();
    QTextDocument::FindFlags flags;
    if (MaiusculasMinusculas) flags |= QTextDocument::FindCaseSensitively;
    QTextDocument *doc = edXml->document();
    QTextCursor achado;
    // A new search text is looked for from position 0 downwards; ParaBaixo counts from the second
    // search on.
    if (!Repetida || FUltimaBusca != Texto) {
        achado = doc->find(Texto, 0, flags);
    } else {
        const QTextCursor atual = edXml->textCursor();
        // Going down starts behind the current selection and going up in front of it, so the match
        // just shown is not found again.
        achado = ParaBaixo ? doc->find(Texto, atual.selectionEnd(), flags)
                           : doc->find(Texto, atual.selectionStart(), flags | QTextDocument::FindBackward);
        // Nothing more that way: again from the beginning of the text.
        if (achado.isNull()) achado = doc->find(Texto, 0, flags);
    }
    // Kept even when nothing was found: both callers take a non-empty value to mean that the next
    // search is a repetition.
    FUltimaBusca = Texto;
    if (achado.isNull()) {
        Notify::info(QString::fromUtf8(kTitulo), QStringLiteral("Nenhum ocorrência com \"%1\"").arg(Texto));
        return;
    }
    // The match becomes the selection, which is also where the next repetition starts.
    edXml->setTextCursor(achado);
}

void TfrmPreview::ExpandeTudo(QTreeWidgetItem *Item, bool Abre)
{
    if (!Item) return;
    // Opens or closes the node and its whole subtree, not just the level below it.
    Item->setExpanded(Abre);
    for (int i = 0; i < Item->childCount(); ++i) ExpandeTudo(Item->child(i), Abre);
}

void TfrmPreview::Imprime()
{
    // The rest of the pages is laid out first, because the dialog's page limits need the final
    // count.
    if (!CompletaAtivo()) return;
    const TqrPreparedReport *r = RelatorioAtivo();
    if (!r || r->Pages.empty()) return;
    QPrinter printer(QPrinter::HighResolution);
    // Set before the dialog opens, so that it starts with the report's own paper and orientation.
    printer.setPageLayout(r->Layout);
    printer.setDocName(r->Title);
    QPrintDialog dialogo(&printer, this);
    dialogo.setMinMax(1, r->PageCount());
    if (dialogo.exec() != QDialog::Accepted) return;
    try {
        // The dialog's page numbers are used just when the user chose a range; otherwise both
        // bounds are passed as 0.
        const bool faixa = printer.printRange() == QPrinter::PageRange;
        TqrRenderer::Print(*r, printer, faixa ? printer.fromPage() : 0, faixa ? printer.toPage() : 0);
    } catch (const EVelmorante &e) {
        Notify::error(QString::fromUtf8(kTitulo), e.message());
    }
}

void TfrmPreview::Salva()
{
    // The pages on hand are enough to offer the dialog. The full layout is left to Exporta, so
    // cancelling does not cost the wait.
    const TqrPreparedReport *r = RelatorioAtivo();
    if (!r) return;
    QFileDialog dialogo(this, QStringLiteral("Salvar relatório"));
    dialogo.setObjectName(QStringLiteral("SaveDialog1"));
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setNameFilters(TqrExportFilters::Filtros());
    dialogo.setDefaultSuffix(QStringLiteral("pdf"));
    // The suffix follows the chosen filter, so a name typed without an extension gets that
    // format's. The dialog is also the connection's context, as the lambda refers to it.
    connect(&dialogo, &QFileDialog::filterSelected, &dialogo, [&dialogo](const QString &filtro) {
        dialogo.setDefaultSuffix(TqrExportFilters::ExtensaoDoFiltro(filtro));
    });
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return;
    Exporta(dialogo.selectedFiles().constFirst());
}

void TfrmPreview::Exporta(const QString &FileName)
{
    // The export is given the report as a whole, so the remaining pages are laid out first; if
    // that fails, the user has been told and no file is begun.
    if (!CompletaAtivo()) return;
    const TqrPreparedReport *r = RelatorioAtivo();
    if (!r) return;
    // Only the application's own exceptions become a notice here; others go on to the caller.
    try {
        TqrExportFilters::Exporta(*r, FileName);
    } catch (const EVelmorante &e) {
        Notify::error(QString::fromUtf8(kTitulo), e.message());
    }
}

void TfrmPreview::setAviso(const QString &Aviso)
{
    // Kept beside the label's text, because FalhaDeMontagem rewrites the label and needs the
    // original warning to put in front. An empty warning hides the label.
    FAviso = Aviso;
    lblAviso->setText(Aviso);
    lblAviso->setToolTip(Aviso);
    lblAviso->setVisible(!Aviso.isEmpty());
}
