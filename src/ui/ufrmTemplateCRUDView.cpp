/*
 * Runs a record dialog from a declaration of sections and fields. Declare builds and places the
 * controls, binds each to a column through a TDBFieldLink and gives its label a reserved message
 * line; handlers are set afterwards, because they find controls by name. Leaving a field commits
 * its text, then runs its handler or check and the limit check. Messages are stored as label
 * properties, which FieldsOk reads when done decides whether the dialog may close. The first show
 * finishes the look and takes the record snapshot that Modified and dataChange compare with.
 */
#include "ui/ufrmTemplateCRUDView.h"

#include "ui/uCaixaExibicao.h"

#include "platform/Dataset.h"
#include "platform/Notify.h"
#include "ui/uAplicacao.h"
#include "ui/uArquivosArrastados.h"
#include "ui/uDataSource.h"
#include "ui/uEntradaLatin1.h"
#include "ui/uLimitesTela.h"
#include "ui/uKeyPreview.h"
#include "ui/uTamanhoJanela.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHash>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

namespace {
// The form's state is kept as dynamic properties on the widgets themselves, so it goes when the
// widget goes and can be read from any label that findChildren returns.
const char *const kMessage = "velmoranteMessage";        // the label's message (its hint)
const char *const kKind = "velmoranteMessageKind";
const char *const kInactive = "velmoranteInactive";      // label of a disabled field
const char *const kOptional = "velmoranteOptional";      // the flat look of an optional control
const char *const kMandatory = "velmoranteMandatory";    // the label carries the red star
const char *const kFinder = "velmoranteFinder";          // an edit with a find screen
const char *const kTag = "tag";
const char *const kMessageLine = "velmoranteMessageLine";  // the line below the field that shows the message
const char *const kNotice = "velmoranteNotice";            // the line shows a notice of the field being typed
const char *const kLimite = "velmoranteLimite";            // the label shows the message's limit
const char *const kLegendaSecao = "velmoranteLegendaSecao"; // an empty label's field is named by its section
const char *const kLarguraDeclarada = "velmoranteLarguraDeclarada";  // a combo's declared width
const char *const kSpanMensagem = "velmoranteSpanMensagem";  // the columns a message line has up to the next field
const char *const kColunaMensagem = "velmoranteColunaMensagem";  // the column of its field
// ReportError appends this to the message of a field with a finder, and GetListErros takes it out
// again.
const QString kAperteF4 = QStringLiteral("(aperte F4 para procurar)");

// The only form whose focus highlight is on.
QPointer<TfrmTemplateCRUDView> g_highlightOwner;

// A combo of declared width shows its longest entry whole (a council name,
// an insurer beside its code) where the screen has room, up to a sensible
// maximum; it never gets narrower than declared. Returns the width of that
// entry's text.
int LarguraParaItens(QComboBox *cb)
{
    int widest = 0;
    for (int i = 0; i < cb->count(); ++i) widest = qMax(widest, cb->fontMetrics().horizontalAdvance(cb->itemText(i)));
    if (widest == 0) return 0;
    // The width is capped at 80 average characters: with 7 pixels a character, a 700 pixel entry
    // needs 736 but gets 560.
    const int needed = qMin(widest + 36, 80 * cb->fontMetrics().averageCharWidth());
    if (cb->property(kLarguraDeclarada).isValid()) {
        // The declared width stays the minimum and only the maximum may rise: declared 200 with
        // 300 needed becomes a range of 200 to 300.
        const int declarada = cb->property(kLarguraDeclarada).toInt();
        cb->setMinimumWidth(declarada);
        cb->setMaximumWidth(qMax(declarada, needed));
    } else {
        // Without a declared width the minimum only grows, so a shorter list set later does not
        // shrink the box.
        cb->setMinimumWidth(qMax(cb->minimumWidth(), needed));
    }
    return widest;
}

// The room a section's grid has across on the screen the forms open on:
// its available width less the window's margins, the vertical scroll bar and
// the section's frame, and the frame of a tab page when it sits on one.
int LarguraUtilDaSecao(int Abas)
{
    const QScreen *tela = QGuiApplication::primaryScreen();
    const int disponivel = tela ? tela->availableGeometry().width() : 1366;
    constexpr int kMoldura = 80, kAba = 40;
    // A section on a tab page of a 1366 pixel wide screen has 1366 - 80 - 40 = 1246 pixels.
    return disponivel - kMoldura - Abas * kAba;
}

// Combos, checks and radio buttons are not text boxes, so activeControlChange leaves their colour
// alone.
bool isEditControl(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w)
           || qobject_cast<const QTextEdit *>(w);
}

QColor messageColour(TMessageKind k)
{
    switch (k) {
    case TMessageKind::mkInfo: return QColor(Qt::blue);
    case TMessageKind::mkWarning:
    case TMessageKind::mkError: return QColor(Qt::red);
    case TMessageKind::mkNone: break;
    }
    // mkNone gives an invalid colour; the callers test for that kind first and take the palette's
    // text colour.
    return {};
}

void setBaseColour(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
}

// Keeps the red star 6 pixels left of its label.
constexpr int kLarguraMarca = 6;   // the red "*" of a required field

// Belongs to the label it watches and goes with it. The star is a sibling of the label, not its
// child, so each may disappear first; hence the two QPointers.
class StarFollower : public QObject {
public:
    StarFollower(QLabel *label, QLabel *star) : QObject(label), m_label(label), m_star(star) { place(); }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Move || e->type() == QEvent::Resize || e->type() == QEvent::Show
            || e->type() == QEvent::FontChange)
            place();
        // A hidden label sends nothing more that would place the star, so the star is hidden with
        // it here.
        if (e->type() == QEvent::Hide && m_star) m_star->hide();
        return false;
    }

private:
    void place()
    {
        if (!m_label || !m_star) return;
        // Right-aligned label: the star sits just before the caption's first
        // letter, in the margin the label keeps free for it (bold or not).
        const QRect texto = m_label->contentsRect();
        // The & of a shortcut is not drawn, so it must not count in the width.
        const int textWidth = m_label->fontMetrics().horizontalAdvance(m_label->text().remove(u'&'));
        // With contents from 8 to 107 and a text 60 wide the first letter is at 107 + 1 - 60 = 48.
        // A caption wider than the label starts at the left edge.
        const int primeira = qMax(texto.left(), texto.right() + 1 - textWidth);
        // With the label at x = 20 and the first letter at 48 inside it, the star covers 61 to 66,
        // one pixel clear of the letter at 68.
        m_star->setGeometry(m_label->x() + primeira - kLarguraMarca - 1, m_label->y(), kLarguraMarca, 13);
        m_star->setVisible(m_label->isVisible());
        m_star->raise();
    }
    QPointer<QLabel> m_label;
    QPointer<QLabel> m_star;
};
} // namespace

const QColor &TfrmTemplateCRUDView::CorLookup()
{
    static const QColor c(0x00, 0xFF, 0xFF);
    return c;
}

const QColor &TfrmTemplateCRUDView::CorDestaque()
{
    static const QColor c(0xDA, 0xFB, 0xFE);
    return c;
}

TfrmTemplateCRUDView::TfrmTemplateCRUDView(QWidget *parent)
    : QDialog(parent), m_search(std::make_unique<TSearchUtils>())
{
    setObjectName(QStringLiteral("frmTemplateCRUDView"));
    resize(720, 560);
    dsCadastro = new TDataSource(QStringLiteral("dsCadastro"), this);
    // The key is in upper case because DataSource looks names up that way.
    m_sources.insert(QStringLiteral("DSCADASTRO"), dsCadastro);
    connect(dsCadastro, &TDataSource::dataChange, this, &TfrmTemplateCRUDView::dataChange);
    connect(dsCadastro, &TDataSource::dataSetChanged, this, &TfrmTemplateCRUDView::applyFieldSizes);

    auto *main = new QVBoxLayout(this);
    pnlHeader = new QWidget(this);
    pnlHeader->setObjectName(QStringLiteral("pnlHeader"));
    auto *header = new QHBoxLayout(pnlHeader);
    header->setContentsMargins(0, 0, 0, 0);
    // The stretch must stay last: Declare inserts each header section just before it.
    header->addStretch(1);
    pnlHeader->setVisible(false);
    main->addWidget(pnlHeader);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setWidgetResizable(true);
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    ScrollBox1->setFocusPolicy(Qt::NoFocus);
    auto *inner = new QWidget(ScrollBox1);
    inner->setObjectName(QStringLiteral("ScrollBoxClient"));
    m_content = new QVBoxLayout(inner);
    m_sectionsLayout = new QVBoxLayout;
    m_content->addLayout(m_sectionsLayout);
    // The stretch keeps the sections at the top, and TabSheet relies on it being the last item
    // when it inserts the page control before it.
    m_content->addStretch(1);
    ScrollBox1->setWidget(inner);
    // Layout requests of this widget tell eventFilter that the content has changed size.
    inner->installEventFilter(this);
    main->addWidget(ScrollBox1, 1);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    main->addWidget(Bevel1);

    m_buttons = new QHBoxLayout;
    FimgErros = new QLabel(this);
    FimgErros->setObjectName(QStringLiteral("FimgErros"));
    FimgErros->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
    FimgErros->setVisible(false);
    FimgErros->installEventFilter(this);
    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setWordWrap(true);
    btnAcao = new QPushButton(QStringLiteral("&Executar"), this);
    btnAcao->setObjectName(QStringLiteral("btnAcao"));
    btnCancelar = new QPushButton(QStringLiteral("&Sair "), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    for (QPushButton *b : {btnAcao, btnCancelar}) {
        // Neither button may become the default one, because Enter moves between the fields.
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    m_buttons->addWidget(FimgErros);
    m_buttons->addWidget(lblMessage, 1);
    m_buttons->addWidget(btnAcao);
    m_buttons->addWidget(btnCancelar);
    main->addLayout(m_buttons);

    connect(btnAcao, &QPushButton::clicked, this, [this] {
        if (btnAcao->isEnabled()) done(QDialog::Accepted);
    });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    m_keys = new TKeyPreview(this, [this](QWidget *t, QKeyEvent *k) { return keyPreview(t, k); });
    AceitaArquivosArrastados(this, true);
}

TfrmTemplateCRUDView::~TfrmTemplateCRUDView()
{
    // The highlight is given up here, so that no focus change reaches a form being destroyed and
    // another form can take it.
    if (FCtrlChange && g_highlightOwner == this) {
        disconnect(m_focusConn);
        g_highlightOwner = nullptr;
    }
    AceitaArquivosArrastados(this, false);
    // The finders' key handlers go before the controls they watch.
    m_search.reset();
}

// ---------------------------------------------------------------- declaration

TDataSource *TfrmTemplateCRUDView::DataSource(const QString &Name)
{
    // An empty name means dsCadastro. An unknown name creates a source, so a field can be declared
    // before BindDataSource gives the source its dataset.
    const QString key = (Name.isEmpty() ? QStringLiteral("dsCadastro") : Name).toUpper();
    if (TDataSource *s = m_sources.value(key)) return s;
    auto *s = new TDataSource(Name, this);
    m_sources.insert(key, s);
    return s;
}

void TfrmTemplateCRUDView::BindDataSource(const QString &Name, Dataset *ds) { DataSource(Name)->SetDataSet(ds); }

QWidget *TfrmTemplateCRUDView::TabSheet(const QString &Caption)
{
    // The caption is the key, so sections that name the same page share it.
    if (QWidget *p = m_pages.value(Caption)) return p;
    if (!PageControl1) {
        PageControl1 = new QTabWidget(ScrollBox1->widget());
        PageControl1->setObjectName(QStringLiteral("PageControl1"));
        m_content->insertWidget(m_content->count() - 1, PageControl1, 1);
    }
    auto *page = new QWidget(PageControl1);
    page->setObjectName(QStringLiteral("ts") + QString(Caption).remove(u' '));
    auto *l = new QVBoxLayout(page);
    l->setContentsMargins(4, 4, 4, 4);
    PageControl1->addTab(page, Caption);
    m_pages.insert(Caption, page);
    return page;
}

QPushButton *TfrmTemplateCRUDView::AddButton(const QString &Name, const QString &Caption)
{
    auto *b = new QPushButton(Caption, this);
    b->setObjectName(Name);
    b->setAutoDefault(false);
    // Inserting just before btnAcao keeps the added buttons in the order of the calls.
    m_buttons->insertWidget(m_buttons->indexOf(btnAcao), b);
    return b;
}

// Makes the control for one field, links it to its column and wires its signals. Each case sets
// both w and link, which the code after the switch uses without a test; a new kind must do the
// same.
QWidget *TfrmTemplateCRUDView::buildControl(const TFieldDecl &f, QWidget *parent)
{
    QWidget *w = nullptr;
    TDataSource *source = DataSource(f.source);
    TDBFieldLink *link = nullptr;
    const int charWidth = fontMetrics().averageCharWidth();
    switch (f.kind) {
    case TFieldKind::fkEdit:
    case TFieldKind::fkDisplay: {
        auto *e = f.kind == TFieldKind::fkDisplay ? new TCaixaExibicao(parent) : new QLineEdit(parent);
        w = e;
        link = new TDBFieldLink(e, source, f.column);
        if (f.maxLength > 0) e->setMaxLength(f.maxLength);
        if (f.kind == TFieldKind::fkDisplay || f.readOnly) {
            e->setReadOnly(true);
            // A read-only edit still takes the focus, so its text can be selected and copied; a
            // display box is passed over by Tab.
            e->setFocusPolicy(f.kind == TFieldKind::fkDisplay ? Qt::NoFocus : Qt::StrongFocus);
            if (f.kind == TFieldKind::fkDisplay) setBaseColour(e, palette().color(QPalette::Window));
        }
        if (f.finder) {
            e->setProperty(kFinder, true);
            setBaseColour(e, CorLookup());
        }
        if (auto *caixa = dynamic_cast<TCaixaExibicao *>(e)) {
            // A name too long for its box shows its start, never its end (and an
            // ellipsis); the box asks for room for it but never holds the form
            // wider than the screen.
            if (f.width > 0) caixa->SetLarguraMinima(f.width * charWidth + 12);
            connect(e, &QLineEdit::textChanged, e, [e] { e->setCursorPosition(0); });
            connect(e, &QLineEdit::textChanged, e, [e](const QString &t) { e->setToolTip(t); });
        } else if (f.width > 0) {
            // A width of 10 characters at an average of 7 pixels gives 82 pixels.
            e->setFixedWidth(f.width * charWidth + 12);
        }
        break;
    }
    case TFieldKind::fkMemo: {
        auto *m = new QPlainTextEdit(parent);
        // Tab leaves the memo instead of being typed into it.
        m->setTabChangesFocus(true);
        m->setFixedHeight(fontMetrics().height() * 4 + 10);
        m->setReadOnly(f.readOnly);
        w = m;
        link = new TDBFieldLink(m, source, f.column);
        break;
    }
    case TFieldKind::fkCheck: {
        auto *c = new QCheckBox(f.caption, parent);
        w = c;
        link = new TDBFieldLink(c, source, f.column);
        link->SetCheckValues(f.checkedValue, f.uncheckedValue);
        // A read-only check is disabled, so FormShow marks a label of its own as inactive and no
        // message appears on it.
        c->setEnabled(!f.readOnly);
        break;
    }
    case TFieldKind::fkLookup: {
        auto *cb = new QComboBox(parent);
        cb->setEditable(false);
        w = cb;
        link = new TDBFieldLink(cb, source, f.column);
        link->SetLookupList(f.lookup);
        if (f.width > 0) {
            // The declared width is remembered because LarguraParaItens loosens the fixed width
            // below and must still know the lower bound each time a new list arrives.
            cb->setProperty(kLarguraDeclarada, f.width * charWidth + 30);
            cb->setFixedWidth(f.width * charWidth + 30);
        }
        LarguraParaItens(cb);
        connect(cb, &QComboBox::currentTextChanged, cb, [cb](const QString &t) { cb->setToolTip(t); });
        break;
    }
    case TFieldKind::fkRadio: {
        auto *g = new QGroupBox(parent);
        auto *l = new QHBoxLayout(g);
        l->setContentsMargins(4, 2, 4, 2);
        QList<QWidget *> buttons;
        QVariantList codes;
        for (int i = 0; i < f.lookup.size(); ++i) {
            auto *r = new QRadioButton(f.lookup[i].text, g);
            // Buttons are named after the control and their position, ending in _0, _1 and so on;
            // SetLookupList uses the same scheme when it rebuilds the group.
            r->setObjectName(f.control + QLatin1Char('_') + QString::number(i));
            l->addWidget(r);
            buttons << r;
            // buttons and codes run in parallel: the code at position i belongs to the button at
            // position i.
            codes << f.lookup[i].code;
            // Focus events arrive at the buttons, not at the group; handlerOwner leads them back
            // to the group's handlers.
            r->installEventFilter(this);
        }
        l->addStretch(1);
        w = g;
        link = new TDBFieldLink(g, source, f.column);
        link->SetRadioButtons(buttons, codes);
        break;
    }
    }
    w->setObjectName(f.control);
    if (!f.hint.isEmpty()) w->setToolTip(f.hint);
    connect(link, &TDBFieldLink::textoRecusado, this, [this, w](const QString &m) { AvisoCampo(w, m); });
    connect(link, &TDBFieldLink::changed, this, [this, w] {
        // The entry is looked up at each change, because handlers are set after the control is
        // built and may be cleared later.
        auto it = m_handlers.find(w);
        if (it == m_handlers.end()) return;
        if (it->change) it->change();
        RecheckMarked(w);
    });
    hookControl(w);
    return w;
}

void TfrmTemplateCRUDView::hookControl(QWidget *control)
{
    // The handler setters call this again for declared controls; the property makes the second
    // call do nothing.
    if (!control || control->property("velmoranteHooked").toBool()) return;
    control->setProperty("velmoranteHooked", true);
    control->installEventFilter(this);
}

// Builds the sections in order, each with a grid of its own. Field row r uses grid row 2r for
// controls and 2r + 1 for messages, and a field takes two columns, label then control. The first
// pass makes the controls and picks their places, since a place depends on the widths; the second
// fills the grid; the third adds the message lines, which need to know the next label.
void TfrmTemplateCRUDView::Declare(const QList<TSectionDecl> &Sections)
{
    int number = 0;
    for (const TSectionDecl &s : Sections) {
        ++number;
        QWidget *box = nullptr;
        QGridLayout *grid = nullptr;
        if (s.header) {
            box = new QWidget(pnlHeader);
            pnlHeader->setVisible(true);
            auto *h = static_cast<QHBoxLayout *>(pnlHeader->layout());
            h->insertWidget(h->count() - 1, box);
        } else {
            QWidget *parent = s.page.isEmpty() ? ScrollBox1->widget() : TabSheet(s.page);
            if (s.caption.isEmpty()) box = new QWidget(parent);
            else box = new QGroupBox(s.caption, parent);
            if (s.page.isEmpty()) m_sectionsLayout->addWidget(box);
            else static_cast<QVBoxLayout *>(parent->layout())->addWidget(box);
        }
        // number counts named and header sections too, so an unnamed third section is gbSecao3
        // even when the first two have names.
        box->setObjectName(s.name.isEmpty() ? QStringLiteral("gbSecao%1").arg(number) : s.name);
        grid = new QGridLayout(box);
        grid->setContentsMargins(s.header ? 10 : 14, s.header ? 0 : 6, 8, s.header ? 0 : 6);
        grid->setHorizontalSpacing(6);
        // Each field's label and control, then its place: a field declared
        // beside the one before it starts a new row where the row would pass
        // the screen's width, so a form scrolls down, never across. The last
        // control of a row has the rest of it, so it widens no column above.
        struct TLugar {
            QLabel *label = nullptr;
            QWidget *control = nullptr;
            int row = 0, col = 0;
            int rotulo = 0, controle = 0;   // their narrowest widths
        };
        QList<TLugar> lugares;
        const int limite = LarguraUtilDaSecao(s.page.isEmpty() ? 0 : 1);
        // The narrowest the grid gets across with these places.
        auto largura = [&](const QList<TLugar> &l) {
            int colunas = 0;
            for (const TLugar &x : l) colunas = qMax(colunas, x.col + 2);
            QList<int> w(colunas, 0);
            // The places are in row order, so the last field of a row is the one whose successor
            // lies in another row.
            auto ultimo = [&](qsizetype i) { return i + 1 == l.size() || l[i + 1].row != l[i].row; };
            for (qsizetype i = 0; i < l.size(); ++i) {
                w[l[i].col] = qMax(w[l[i].col], l[i].rotulo);
                if (!ultimo(i)) w[l[i].col + 1] = qMax(w[l[i].col + 1], l[i].controle);
            }
            const int espaco = grid->horizontalSpacing();
            for (qsizetype i = 0; i < l.size(); ++i) {
                if (!ultimo(i)) continue;
                int cobre = 0;
                // cobre is the width the columns already offer a row's last control, gaps between
                // them included; only what is lacking is added, to the last column.
                for (int c = l[i].col + 1; c < colunas; ++c) cobre += w[c] + (c > l[i].col + 1 ? espaco : 0);
                if (l[i].controle > cobre) w[colunas - 1] += l[i].controle - cobre;
            }
            // Two fields in one row with labels of 50 and 40 and controls of 100 and 200 give
            // columns 50, 100, 40 and 200. With margins of 22 and a gap of 6 counted after each
            // column the result is 436.
            int t = grid->contentsMargins().left() + grid->contentsMargins().right();
            for (int x : w) t += x + espaco;
            return t;
        };
        // Starting at -1 makes the first field open row 0 even when it is declared beside another.
        int row = -1, col = 0;
        for (qsizetype fi = 0; fi < s.fields.size(); ++fi) {
            const TFieldDecl &f = s.fields[fi];
            TLugar lugar;
            // A check box shows its caption itself, so it gets no label here.
            if (!f.caption.isEmpty() && f.kind != TFieldKind::fkCheck) {
                lugar.label = new QLabel(f.caption, box);
                lugar.label->setObjectName(f.label.isEmpty() ? QStringLiteral("lbl") + f.column : f.label);
                lugar.label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                // FieldsOk uses the tag to choose which of several wrong fields gets the focus.
                lugar.label->setProperty(kTag, f.tag);
                lugar.label->installEventFilter(this);
            } else if (fi == 0 && !f.beside && !s.caption.isEmpty() && f.kind != TFieldKind::fkCheck
                       && f.kind != TFieldKind::fkDisplay) {
                // A field the section's title names gets an empty label of its
                // own, so its messages have a place and name it by that title.
                lugar.label = new QLabel(box);
                lugar.label->setObjectName(f.label.isEmpty() ? QStringLiteral("lbl") + f.column : f.label);
                lugar.label->setProperty(kTag, f.tag);
                lugar.label->setProperty(kLegendaSecao, s.caption);
                lugar.label->installEventFilter(this);
            }
            lugar.control = buildControl(f, box);
            // The buddy ties label and control together: LabelOf, FieldsOk and FormShow all go by
            // it.
            if (lugar.label) lugar.label->setBuddy(lugar.control);
            lugar.rotulo = lugar.label ? lugar.label->sizeHint().width() : 0;
            // A fixed width shows as the minimum width and a flexible control's need as its size
            // hint, so the larger of the two counts.
            lugar.controle = qMax(lugar.control->minimumWidth(), lugar.control->minimumSizeHint().width());
            // Tries the field at row r and column c on a copy of the places and returns the width
            // the grid would need; nothing is placed yet.
            auto em = [&](int r, int c) {
                QList<TLugar> l = lugares;
                TLugar &x = l.emplace_back(lugar);
                x.row = r;
                x.col = c;
                return largura(l);
            };
            if (!f.beside || row < 0) {
                ++row;
                col = 0;
            } else if (em(row, col) > limite) {
                // The rest of the row goes on the next one, in the columns
                // where it widens the form least (under the row's second field
                // when that is as good).
                int melhor = 2;
                // Columns go by twos, as a field starts on a label column. Only a strictly
                // narrower result replaces column 2, so 700 pixels at column 0 and 700 at column 2
                // keep 2.
                for (int c = 0; c < col; c += 2)
                    if (em(row + 1, c) < em(row + 1, melhor)) melhor = c;
                ++row;
                col = melhor;
            }
            lugar.row = row;
            lugar.col = col;
            lugares.append(lugar);
            // The next field beside this one starts after the label and control columns.
            col += 2;
        }
        // Labels by row and column: each gets a line below its fields for its message.
        QList<std::tuple<QLabel *, int, int>> labels;
        for (qsizetype fi = 0; fi < s.fields.size(); ++fi) {
            const TFieldDecl &f = s.fields[fi];
            QLabel *const label = lugares[fi].label;
            QWidget *const w = lugares[fi].control;
            const int r = lugares[fi].row, c = lugares[fi].col;
            if (label) {
                grid->addWidget(label, 2 * r, c);
                labels.append({label, r, c});
            }
            const bool lastOfRow = fi + 1 == s.fields.size() || lugares[fi + 1].row != r;
            // The last control of a row has the rest of it: one that may grow
            // (a description) fills it, one of bounded width keeps to its left.
            if (!lastOfRow)
                grid->addWidget(w, 2 * r, c + 1);
            else if (w->maximumWidth() < QWIDGETSIZE_MAX)
                grid->addWidget(w, 2 * r, c + 1, 1, -1, Qt::AlignLeft | Qt::AlignVCenter);
            else
                grid->addWidget(w, 2 * r, c + 1, 1, -1);
            if (f.kind == TFieldKind::fkCheck && !f.label.isEmpty()) {
                // A check with a message label of its own: an empty label beside it.
                auto *l = new QLabel(box);
                l->setObjectName(f.label);
                l->setBuddy(w);
                l->installEventFilter(this);
                // The first pass gives a check no label, so the label column of its place is still
                // free.
                grid->addWidget(l, 2 * r, c);
                labels.append({l, r, c});
            }
            // Keys in upper case let Control ignore letter case.
            m_controls.insert(f.control.toUpper(), w);
            m_fields.append(f);
            // The first field over all sections that can take the focus and be edited. A radio
            // group has no focus policy of its own and is passed over. FormShow focuses this
            // control, and Escape on it leaves the screen.
            if (!FFirstControl && w->focusPolicy() != Qt::NoFocus && !f.readOnly) FFirstControl = w;
        }
        for (qsizetype i = 0; i < labels.size(); ++i) {
            const auto [label, r, c] = labels[i];
            // Up to the next label of the row, else to the end of it.
            int span = -1;
            // With labels in columns 0 and 4 of a row, the first one's line starts in column 1 and
            // spans 4 - 0 - 1 = 3 columns, stopping before the second label.
            if (i + 1 < labels.size() && std::get<1>(labels[i + 1]) == r) span = std::get<2>(labels[i + 1]) - c - 1;
            auto *line = new QLabel(box);
            line->setObjectName(label->objectName() + QStringLiteral("_Mensagem"));
            line->setTextFormat(Qt::PlainText);
            // The line's room is kept while it is hidden and its text never
            // widens a column, so a message never moves a field.
            line->setWordWrap(false);
            QSizePolicy sp(QSizePolicy::Ignored, QSizePolicy::Fixed);
            sp.setRetainSizeWhenHidden(true);
            line->setSizePolicy(sp);
            line->setFixedHeight(line->fontMetrics().height());
            // showMessageLine moves the line for a long message; these two properties hold the
            // normal place it returns to.
            line->setProperty(kSpanMensagem, span > 0 ? span : -1);
            line->setProperty(kColunaMensagem, c + 1);
            line->setVisible(false);
            label->setProperty(kMessageLine, QVariant::fromValue<QObject *>(line));
            grid->addWidget(line, 2 * r + 1, c + 1, 1, span > 0 ? span : -1);
        }
        // An extra column after the last takes the spare width: the field columns stay narrow, and
        // controls that span to the end grow into it.
        grid->setColumnStretch(grid->columnCount(), 1);
    }
    applyFieldSizes();
}

void TfrmTemplateCRUDView::applyFieldSizes()
{
    // The dataset's own messages (a value that does not convert, a required
    // field) name the field by the caption the user reads, not its column.
    QString caption;
    for (const TFieldDecl &f : m_fields) {
        // caption carries over between fields, so one without a caption declared beside another is
        // named by that one. "&Nome:" becomes "Nome".
        if (!f.caption.isEmpty()) caption = QString(f.caption).remove(u'&').trimmed();
        if (caption.endsWith(u':')) caption.chop(1);
        caption = caption.trimmed();
        if (f.kind == TFieldKind::fkDisplay || (f.caption.isEmpty() && !f.beside) || caption.isEmpty()) continue;
        if (TDBFieldLink *link = FieldLinkOf(Control(f.control)))
            if (TField *field = link->Field()) field->SetDisplayLabel(caption);
    }
    // Text boxes with no declared width follow the column's display width, held between 6 and 50
    // characters: at 7 pixels each, a column of 80 gives a minimum of 362 pixels and one of 2
    // gives 54.
    for (const TFieldDecl &f : m_fields) {
        auto *e = qobject_cast<QLineEdit *>(Control(f.control));
        if (!e || f.maxLength > 0) continue;
        TDBFieldLink *link = FieldLinkOf(e);
        TField *field = link ? link->Field() : nullptr;
        // No cap at the column: a longer value typed, pasted or stored stays
        // whole and its field's check refuses it.
        if (field && f.width == 0 && f.kind != TFieldKind::fkDisplay)
            e->setMinimumWidth(qBound(6, field->DisplayWidth(), 50) * fontMetrics().averageCharWidth() + 12);
    }
}

QWidget *TfrmTemplateCRUDView::Control(const QString &Name) const
{
    // Declared controls come first; the search by object name also finds widgets a screen added
    // itself.
    if (QWidget *w = m_controls.value(Name.toUpper())) return w;
    return FindWinControl(Name);
}

// Message lines and stars are labels too, but they have no buddy, so the search does not return
// them. Null when no label belongs to the control.
QLabel *TfrmTemplateCRUDView::LabelOf(QWidget *control) const
{
    if (!control) return nullptr;
    for (QLabel *l : findChildren<QLabel *>())
        if (l->buddy() == control) return l;
    return nullptr;
}

QLabel *TfrmTemplateCRUDView::LabelOf(const QString &ControlName) const
{
    // When the control has no label, the name is tried as that of a label, so callers may pass
    // either.
    if (QLabel *l = LabelOf(Control(ControlName))) return l;
    return FindLabel(ControlName);
}

void TfrmTemplateCRUDView::SetLookupList(const QString &ControlName, const TLookupList &Items)
{
    QWidget *w = Control(ControlName);
    TDBFieldLink *link = FieldLinkOf(w);
    if (!link) return;
    if (auto *g = qobject_cast<QGroupBox *>(w)) {
        // Radio groups are rebuilt with the new codes.
        for (QWidget *b : link->RadioButtons()) delete b;
        QList<QWidget *> buttons;
        QVariantList codes;
        auto *l = static_cast<QHBoxLayout *>(g->layout());
        for (int i = 0; i < Items.size(); ++i) {
            auto *r = new QRadioButton(Items[i].text, g);
            r->setObjectName(ControlName + QLatin1Char('_') + QString::number(i));
            // The stretch is the layout's last item; with the old buttons gone, inserting at i
            // keeps the new ones in order before it.
            l->insertWidget(i, r);
            r->installEventFilter(this);
            buttons << r;
            codes << Items[i].code;
        }
        // The link still knows the deleted buttons until it gets the new ones, so this must happen
        // before anything else uses it.
        link->SetRadioButtons(buttons, codes);
        return;
    }
    link->SetLookupList(Items);
    if (auto *cb = qobject_cast<QComboBox *>(w)) {
        // The drop-down is as wide as its widest row, never narrower than before or than the box.
        const int widest = LarguraParaItens(cb) + cb->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 12;
        // With entries 300 pixels wide, a scroll bar of 16 and 12 to spare, the list gets at least
        // 328.
        cb->view()->setMinimumWidth(qMax(qMax(widest, cb->view()->minimumWidth()), cb->width()));
    }
}

void TfrmTemplateCRUDView::SetLookupSource(const QString &ControlName, Dataset *List, const QString &KeyField,
                                           const QString &ListFields)
{
    if (!List) return;
    // Copies the rows of List into the control, now and at each reset of the dataset. A closed
    // dataset or an unknown key field gives an empty list, which removes the entries shown before.
    auto fill = [this, ControlName, List, KeyField, ListFields] {
        TLookupList items;
        if (List->Active()) {
            TField *key = List->FindField(KeyField);
            QList<int> shown;
            for (const QString &n : ListFields.split(u';', Qt::SkipEmptyParts))
                if (TField *f = List->FindField(n.trimmed())) shown << f->Index();
            for (int r = 0; key && r < List->RecordCount(); ++r) {
                QStringList parts;
                for (int i : shown) {
                    // "10" followed by "Rio" becomes "10 - Rio", while "3" followed by "3 -
                    // Materiais" leaves only the second, so the code is not shown twice.
                    const QString t = List->RowDisplayText(r, i);
                    // A code list's description already begins with its code ("3 - Materiais").
                    if (!parts.isEmpty() && t.startsWith(parts.join(QStringLiteral(" - ")) + QStringLiteral(" - ")))
                        parts = QStringList{t};
                    else
                        parts << t;
                }
                items.append({List->RowValue(r, key->Index()), parts.join(QStringLiteral(" - "))});
            }
        }
        SetLookupList(ControlName, items);
    };
    // The form is the context of the connection, so the dataset may outlive it without calling
    // fill on a dead form.
    connect(List, &Dataset::dataReset, this, fill);
    fill();
}

// ---------------------------------------------------------------- handlers

QWidget *TfrmTemplateCRUDView::handlerOwner(QWidget *w) const
{
    // A radio button belongs to its group's handlers.
    if (qobject_cast<QRadioButton *>(w) && w->parentWidget() && m_handlers.contains(w->parentWidget()))
        return w->parentWidget();
    return w;
}

void TfrmTemplateCRUDView::SetFieldCheck(const QString &ControlName, std::function<QString()> Check,
                                         const QString &LabelName)
{
    QWidget *w = Control(ControlName);
    if (!w) return;
    hookControl(w);
    // The entry is created on first use, so check, leave, enter and change handlers can be set in
    // any order.
    Handlers &h = m_handlers[w];
    h.check = std::move(Check);
    h.label = LabelName;
    // A new number is taken at each call, so setting a check again moves it to the end of
    // RunFieldChecks; SetLeaveHandler numbers a control only when it has no number yet.
    h.order = ++m_handlerOrder;
}

void TfrmTemplateCRUDView::SetLeaveHandler(const QString &ControlName, std::function<void()> Handler)
{
    QWidget *w = Control(ControlName);
    if (!w) return;
    hookControl(w);
    Handlers &h = m_handlers[w];
    h.leave = std::move(Handler);
    if (!h.order) h.order = ++m_handlerOrder;
}

void TfrmTemplateCRUDView::SetEnterHandler(const QString &ControlName, std::function<void()> Handler)
{
    QWidget *w = Control(ControlName);
    if (!w) return;
    hookControl(w);
    m_handlers[w].enter = std::move(Handler);
}

void TfrmTemplateCRUDView::SetChangeHandler(const QString &ControlName, std::function<void()> Handler)
{
    QWidget *w = Control(ControlName);
    if (!w) return;
    // No event hook is needed: changes arrive through the link's signal, which buildControl
    // connects.
    m_handlers[w].change = std::move(Handler);
}

void TfrmTemplateCRUDView::SetFinder(const QString &ControlName, TProcedureParameter Find)
{
    if (QWidget *w = Control(ControlName)) m_search->SetDBEditKey(w, 0, std::move(Find));
}

// Empties the functions but keeps the entries with their order numbers and label names. Change
// handlers stay unless TambemMudanca is set.
void TfrmTemplateCRUDView::ClearHandlers(bool TambemMudanca)
{
    for (auto it = m_handlers.begin(); it != m_handlers.end(); ++it) {
        it->check = nullptr;
        it->leave = nullptr;
        it->enter = nullptr;
        if (TambemMudanca) it->change = nullptr;
    }
    m_search->UnbindAll();
}

// ---------------------------------------------------------------- message limits

namespace {

// The limit check of each screen that has one (kept beside the screens, GUI thread only).
QHash<const TfrmTemplateCRUDView *, TLimiteCampo> &limitesDasTelas()
{
    static QHash<const TfrmTemplateCRUDView *, TLimiteCampo> limites;
    return limites;
}

// The limit's refusal of the control's value (empty: none, or no limit).
QString limiteDe(const TfrmTemplateCRUDView &View, QWidget *control)
{
    const auto it = limitesDasTelas().constFind(&View);
    if (it == limitesDasTelas().constEnd() || !control) return {};
    const QString nome = control->objectName();
    QString legenda;
    for (const TFieldDecl &f : View.DeclaredFields()) {
        // The loop carries the last caption along, so a field without one is named by the nearest
        // caption declared before it.
        if (!f.caption.isEmpty()) legenda = f.caption;
        if (f.control.compare(nome, Qt::CaseInsensitive) != 0) continue;
        // The field is found but has no text of a column to measure, so the search ends without a
        // refusal.
        if (f.kind == TFieldKind::fkCheck || f.column.isEmpty()) return {};
        TDBFieldLink *link = FieldLinkOf(control);
        TField *field = link ? link->Field() : nullptr;
        // An unbound field, a closed dataset and a null value have nothing to measure.
        if (!field || !field->DataSet().Active() || field->IsNull()) return {};
        if (const QLabel *l = View.LabelOf(control); f.caption.isEmpty() && l && l->property(kLegendaSecao).isValid())
            legenda = l->property(kLegendaSecao).toString();
        legenda = QString(legenda).remove(u'&').trimmed();
        if (legenda.endsWith(u':')) legenda.chop(1);
        return (*it)(f, legenda.trimmed(), field->AsString());
    }
    return {};
}

// After the field's own check: its label shows the limit when nothing else.
void reportaLimite(TfrmTemplateCRUDView &View, QWidget *control, QLabel *label)
{
    if (!limitesDasTelas().contains(&View)) return;
    // The limit goes to the field's own label, where it has one.
    if (QLabel *proprio = View.LabelOf(control)) label = proprio;
    if (!label) return;
    // Another check's message stays; the limit shows only where none is.
    if (!TfrmTemplateCRUDView::LabelMessage(label).isEmpty() && !label->property(kLimite).toBool()) return;
    const QString m = limiteDe(View, control);
    View.ReportError(label, m);
    // ReportError resets this flag, so it is set afterwards. It marks the message as the limit's
    // own, which the next call may replace or, with an empty text, remove; a message without the
    // flag belongs to another check.
    label->setProperty(kLimite, !m.isEmpty());
}

} // namespace

void SetLimiteCampo(TfrmTemplateCRUDView &View, TLimiteCampo Limite)
{
    auto &limites = limitesDasTelas();
    if (!Limite) {
        limites.remove(&View);
        return;
    }
    if (!limites.contains(&View)) {
        const TfrmTemplateCRUDView *chave = &View;
        // The entry is keyed by address and must go with the screen, or a later screen at the same
        // address would inherit its limit. Only the address is used, because the screen is already
        // partly destroyed by then.
        QObject::connect(&View, &QObject::destroyed, [chave] { limitesDasTelas().remove(chave); });
    }
    limites.insert(&View, std::move(Limite));
}

void ConfereLimites(TfrmTemplateCRUDView &View)
{
    if (!limitesDasTelas().contains(&View)) return;
    // RunFieldChecks visits only fields with a check of their own; this pass reaches the other
    // declared fields too.
    for (const TFieldDecl &f : View.DeclaredFields())
        if (QWidget *w = View.Control(f.control)) reportaLimite(View, w, View.LabelOf(w));
}

void TfrmTemplateCRUDView::RunFieldChecks()
{
    // The map is keyed by widget pointer, whose order means nothing, so the checks are sorted by
    // the numbers they got when they were set.
    QList<std::pair<int, QWidget *>> order;
    for (auto it = m_handlers.cbegin(); it != m_handlers.cend(); ++it)
        if (it->check) order.append({it->order, it.key()});
    std::sort(order.begin(), order.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &o : order) {
        // Working on a copy keeps the running function alive when a check sets or clears handlers.
        const Handlers h = m_handlers.value(o.second);
        QLabel *label = h.label.isEmpty() ? LabelOf(o.second) : FindLabel(h.label);
        const QString msg = h.check();
        if (label) ReportError(label, msg);
        else if (!msg.isEmpty()) ReportError(msg);
        reportaLimite(*this, o.second, label);
    }
}

// Runs when the focus has left a field. The text is committed first, so handlers see the new
// value. A leave handler takes the place of the check here, which then runs only from
// RunFieldChecks and RecheckMarked; the limit comes last, as it gives way to any other message.
void TfrmTemplateCRUDView::leaveControl(QWidget *control)
{
    if (TDBFieldLink *link = FieldLinkOf(control); link && !link->Commit()) {
        // The text does not convert: the user stays on the field.
        QPointer<QWidget> w = control;
        // The focus goes back once the running focus change is over; the QPointer covers a control
        // deleted in the meantime.
        QTimer::singleShot(0, this, [w] {
            if (w) w->setFocus(Qt::OtherFocusReason);
        });
        return;
    }
    auto it = m_handlers.find(control);
    if (it == m_handlers.end()) {
        endNotice(control);
        ExecutaProtegido([&] { reportaLimite(*this, control, LabelOf(control)); });
        return;
    }
    // A copy, because the handler may clear or replace its own entry while it runs.
    const Handlers h = *it;
    endNotice(control);
    QLabel *label = h.label.isEmpty() ? LabelOf(control) : FindLabel(h.label);
    if (h.leave) {
        ExecutaProtegido(h.leave);
    } else if (h.check) {
        const QString msg = h.check();
        if (label) ReportError(label, msg);
        else if (!msg.isEmpty()) ReportError(msg);
    }
    QPointer<QWidget> vivo = control;
    if (vivo) ExecutaProtegido([&] { reportaLimite(*this, control, label); });
}

void TfrmTemplateCRUDView::RecheckMarked(QWidget *control)
{
    // A field that carries a message is checked again as soon as its value
    // changes, so a message goes when the value is right; a field without
    // one waits until it is left.
    auto it = m_handlers.find(control);
    if (m_rechecking || !isVisible()) return;
    const bool comCheck = it != m_handlers.end() && it->check;
    QLabel *label = comCheck && !it->label.isEmpty() ? FindLabel(it->label) : LabelOf(control);
    if (!label || LabelMessage(label).isEmpty()) return;
    const auto check = comCheck ? it->check : std::function<QString()>();
    // A check may set a value, which would lead back here through the link's changed signal; the
    // flag stops that loop.
    m_rechecking = true;
    ExecutaProtegido([&] {
        if (check) ReportError(label, check());
        reportaLimite(*this, control, label);
    });
    m_rechecking = false;
}

bool TfrmTemplateCRUDView::CommitFocused()
{
    // F5 leaves the focus in the field, so no FocusOut has committed what is being typed there.
    QWidget *f = QApplication::focusWidget();
    if (f && (f == this || isAncestorOf(f)))
        if (TDBFieldLink *link = FieldLinkOf(f); link && !link->Commit()) return false;
    // A text refused when its field was left is still shown there: saving
    // now would store the value under it, which the clerk does not see.
    for (TDBFieldLink *link : findChildren<TDBFieldLink *>()) {
        // A link with nothing pending needs no commit; one whose commit now succeeds is settled as
        // well. What remains is a refused text, so its field gets the focus and the save stops.
        if (!link->Pending() || link->Commit()) continue;
        if (auto *w = qobject_cast<QWidget *>(link->parent())) w->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

// Serves four kinds of watched widgets: the scrolled content, the error icon, labels with a
// message and the field controls. It only reacts to events and never consumes one, so the widgets
// behave as usual.
bool TfrmTemplateCRUDView::eventFilter(QObject *watched, QEvent *event)
{
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w) return QDialog::eventFilter(watched, event);
    // Fields that grow once shown (a code list filled, a label marked
    // required) widen the window again, within the screen: never sideways scrolling.
    if (w == ScrollBox1->widget() && event->type() == QEvent::LayoutRequest && m_shown && isVisible())
        QTimer::singleShot(0, this, [this] { AjustaAoConteudo(); });
    if (w == FimgErros && event->type() == QEvent::Enter) {
        // The text is built when the mouse enters, so it is current without being kept in step
        // with FListErros.
        FimgErros->setToolTip(GetListErros().join(u'\n'));
        return false;
    }
    if (auto *label = qobject_cast<QLabel *>(w); label && label != lblMessage && label != FimgErros) {
        const bool hasMessage = !label->property(kMessage).toString().isEmpty();
        if (!hasMessage) return false;
        switch (event->type()) {
        case QEvent::Enter: {
            QPalette p = lblMessage->palette();
            // The bottom line takes the label's colour, so it shows the same kind of message.
            p.setColor(QPalette::WindowText, label->palette().color(QPalette::WindowText));
            lblMessage->setPalette(p);
            lblMessage->setText(label->property(kMessage).toString());
            break;
        }
        case QEvent::Leave: lblMessage->clear(); break;
        case QEvent::MouseButtonPress:
            // A click on a marked label leads to its field, opening the tab page that holds it.
            if (label->buddy()) FocusField(label->buddy(), this);
            break;
        default: break;
        }
        return false;
    }
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // Opening a popup or another window is not leaving the field.
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason || m_closing) return false;
        QWidget *owner = handlerOwner(w);
        // The focus gone into the control's own drop-down list (a window of
        // its own) is not leaving it either.
        if (QWidget *now = QApplication::focusWidget(); now && now->window()->windowType() == Qt::Popup)
            for (QObject *o = now; o; o = o->parent())
                if (o == owner) return false;
        if (owner != w) {
            // Moving between the buttons of one radio group is not leaving it.
            QWidget *now = QApplication::focusWidget();
            if (now && owner->isAncestorOf(now)) return false;
        }
        // A form being hidden also takes the focus from its field; that must not run the field's
        // handlers.
        if (!isVisible()) return false;
        leaveControl(owner);
    } else if (event->type() == QEvent::FocusIn) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // Coming back from a popup or another window is not entering the field, just as going
        // there was not leaving it.
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) return false;
        auto it = m_handlers.find(handlerOwner(w));
        if (it != m_handlers.end() && it->enter) {
            // The handler may replace or clear itself while it runs, so a copy is called.
            const auto enter = it->enter;
            enter();
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------- mode and keys

void TfrmTemplateCRUDView::setCRUDOperation(TCRUDOperation Value)
{
    FCRUDOperation = Value;
    // The title at the first call is the base, so a new mode replaces the suffix: "Guia
    // [Inserindo]" becomes "Guia [Alterando]" and the two never add up.
    if (m_baseCaption.isNull()) m_baseCaption = windowTitle();
    QString suffix;
    switch (Value) {
    case TCRUDOperation::doInsert: suffix = QStringLiteral(" [Inserindo]"); break;
    case TCRUDOperation::doUpdate: suffix = QStringLiteral(" [Alterando]"); break;
    case TCRUDOperation::doDelete: suffix = QStringLiteral(" [Excluindo]"); break;
    case TCRUDOperation::doShow: break;
    }
    setWindowTitle(m_baseCaption + suffix);
    switch (Value) {
    case TCRUDOperation::doInsert:
    case TCRUDOperation::doUpdate:
        btnAcao->setText(QStringLiteral("(F5)  &Gravar"));
        // Saving becomes possible when dataChange sees a value that differs from the snapshot.
        btnAcao->setEnabled(false);
        break;
    case TCRUDOperation::doDelete:
        btnAcao->setText(QStringLiteral("(F8)  &Excluir"));
        btnAcao->setEnabled(true);
        break;
    case TCRUDOperation::doShow:
        btnAcao->setText(QStringLiteral("&Ok"));
        btnAcao->setEnabled(true);
        break;
    }
    applyModeToControls();
}

void TfrmTemplateCRUDView::applyModeToControls()
{
    // Show and delete modes present the record; typing never starts an edit.
    const bool browse = FCRUDOperation == TCRUDOperation::doShow || FCRUDOperation == TCRUDOperation::doDelete;
    for (TDataSource *s : std::as_const(m_sources)) s->SetAutoEdit(!browse);
    for (const TFieldDecl &f : std::as_const(m_fields)) {
        QWidget *w = Control(f.control);
        // Display boxes keep the read-only state that buildControl gave them, whatever the mode.
        if (!w || f.kind == TFieldKind::fkDisplay) continue;
        // Applied in both directions: going from show to update makes a field writable again,
        // unless it was declared read-only.
        const bool ro = browse || f.readOnly;
        if (auto *e = qobject_cast<QLineEdit *>(w)) e->setReadOnly(ro);
        else if (auto *m = qobject_cast<QPlainTextEdit *>(w)) m->setReadOnly(ro);
        else if (qobject_cast<QComboBox *>(w) || qobject_cast<QCheckBox *>(w) || qobject_cast<QGroupBox *>(w))
            w->setAttribute(Qt::WA_TransparentForMouseEvents, ro);
    }
}

bool TfrmTemplateCRUDView::keyPreview(QWidget *target, QKeyEvent *key)
{
    // The Enter key of the numeric pad carries KeypadModifier, which must not count as a modifier
    // held down.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        if (mods != Qt::NoModifier) return false;
        // The comparison is with the exact class name, so a subclass with its own Q_OBJECT is not
        // treated as a memo or table here.
        const QByteArray cls = target ? QByteArray(target->metaObject()->className()) : QByteArray();
        if (cls == "QPlainTextEdit" || cls == "QTextEdit") return false;
        if (cls == "QTableView" || cls == "QTableWidget") {
            // In a table Enter acts as Tab, so it moves on among the cells instead of leaving for
            // the next field.
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QApplication::sendEvent(target, &tab);
            return true;
        }
        focusNextPrevChild(true);
        return true;
    }
    // Escape steps back field by field and leaves the screen from the first declared one. Without
    // such a field it leaves only when no control of the form has the focus.
    case Qt::Key_Escape: {
        if (mods != Qt::NoModifier) return false;
        QWidget *focus = QApplication::focusWidget();
        QWidget *first = FFirstControl.data();
        if (first && focus && (focus == first || first->isAncestorOf(focus))) {
            btnCancelar->click();
        } else if (focus && focus != this) {
            focusNextPrevChild(false);
        } else if (!first) {
            btnCancelar->click();
        }
        return true;
    }
    case Qt::Key_F5:
        if (mods != Qt::NoModifier) return false;
        if (FCRUDOperation == TCRUDOperation::doInsert || FCRUDOperation == TCRUDOperation::doUpdate) {
            // The text being typed is committed first, and a refused one stops the save. That
            // commit can also enable the button through dataChange; click does nothing while it is
            // disabled.
            if (CommitFocused()) btnAcao->click();
        }
        return true;
    case Qt::Key_F8:
        if (mods != Qt::NoModifier) return false;
        if (FCRUDOperation == TCRUDOperation::doDelete) btnAcao->click();
        return true;
    default: return false;
    }
}

// Going forward and back again makes the current field lose the focus, so its text is committed
// and its leave handling runs, while the user ends up where they were.
void TfrmTemplateCRUDView::NextBackField(bool Back)
{
    focusNextPrevChild(true);
    if (Back) focusNextPrevChild(false);
}

void TfrmTemplateCRUDView::done(int r)
{
    // Ignores a second request made while the dialog closes. The same flag keeps eventFilter from
    // running leave handlers as the focus goes away.
    if (m_closing) return;
    // A refused save is shown and the screen stays open with the typing.
    bool ok = false;
    // A close check set by the screen replaces StandardCloseCheck altogether, for every mode and
    // both results.
    if (!ExecutaProtegido([&] { ok = m_closeCheck ? m_closeCheck(r) : StandardCloseCheck(r); }) || !ok) return;
    m_closing = true;
    QDialog::done(r);
    m_closing = false;
}

bool TfrmTemplateCRUDView::StandardCloseCheck(int Result)
{
    switch (FCRUDOperation) {
    case TCRUDOperation::doShow: return true;
    case TCRUDOperation::doDelete: return Result == QDialog::Accepted ? DeletePrompt() : true;
    case TCRUDOperation::doInsert:
    case TCRUDOperation::doUpdate: break;
    }
    RunFieldChecks();
    const bool ok = FieldsOk(true);
    if (Result == QDialog::Accepted) {
        if (!ok) MostraRecusa();
        return ok;
    }
    // Leaving without saving asks the user only when a value differs from the snapshot.
    return !Modified() || CancelUpdates();
}

// The close check for screens with a check of the whole record. Accepting commits the typed text,
// runs the field checks and then CheckRecord, so that one sees the final values. Pendente counts
// as a change by itself, since Modified looks at dsCadastro alone.
bool TfrmTemplateCRUDView::CloseCheckDoRegistro(int Result, const std::function<QString()> &CheckRecord, bool Pendente)
{
    switch (FCRUDOperation) {
    case TCRUDOperation::doShow: return true;
    case TCRUDOperation::doDelete: return Result != QDialog::Accepted || DeletePrompt();
    case TCRUDOperation::doInsert:
    case TCRUDOperation::doUpdate: break;
    }
    if (Result == QDialog::Accepted) {
        if (!CommitFocused()) return false;
        // Every field shows its message, so the user sees why OK is refused.
        RunFieldChecks();
        const QString erros = CheckRecord ? CheckRecord() : QString();
        // When CheckRecord refuses, FieldsOk is not called and the focus does not move.
        const bool ok = erros.isEmpty() && FieldsOk(true);
        if (!ok) MostraRecusa(erros);
        return ok;
    }
    return (!Modified() && !Pendente) || CancelUpdates();
}

// Where a label already shows a message, the general notice is enough. The text itself appears in
// a box only when no active label would tell the user why the save was refused.
void TfrmTemplateCRUDView::MostraRecusa(const QString &Mensagens)
{
    bool marcado = false;
    for (QLabel *l : findChildren<QLabel *>())
        if (!l->property(kMessage).toString().isEmpty() && !l->property(kInactive).toBool()) marcado = true;
    const QString texto = RemoveMarcadores(Mensagens).trimmed();
    if (marcado || texto.isEmpty()) {
        MostraAvisoErros(this);
        return;
    }
    NotifyRequest r;
    r.title = QStringLiteral("Dados");
    r.text = texto;
    r.icon = NotifyIcon::Warning;
    r.owner = this;
    Notify::message(r);
}

// ---------------------------------------------------------------- messages

void TfrmTemplateCRUDView::ReportError(const QString &aMessage) { lblMessage->setText(RemoveMarcadores(aMessage)); }

// An entry reads "lblNome=  #text"; the part before the first = is the label's name.
QString TfrmTemplateCRUDView::entryName(const QString &line) const { return line.section(u'=', 0, 0); }

// Sets, replaces or clears the message of one label and keeps FListErros in step, with one entry
// per label name. An empty message removes the entry; without a label the text goes to the bottom
// line alone.
void TfrmTemplateCRUDView::ReportError(QLabel *aLabel, const QString &aMessage)
{
    if (!aLabel) {
        ReportError(aMessage);
        return;
    }
    aLabel->setProperty(kLimite, false);
    const QString name = aLabel->objectName();
    int at = -1;
    for (int i = 0; i < FListErros.size(); ++i)
        if (entryName(FListErros[i]) == name) {
            at = i;
            break;
        }
    if (aMessage.isEmpty()) {
        showLabelMessage(aLabel, QString(), TMessageKind::mkNone);
        if (at >= 0) FListErros.removeAt(at);
    } else {
        QString text;
        const TMessageKind kind = ClassificaMensagem(aMessage, &text);
        // A field with a finder gets the F4 hint after its message, unless the text has it
        // already.
        QWidget *buddy = aLabel->buddy();
        if (qobject_cast<QLineEdit *>(buddy) && buddy->property(kFinder).toBool() && !text.contains(kAperteF4))
            text += QLatin1Char(' ') + kAperteF4;
        // The label lblNome with the text "Informe" gives "lblNome=  #Informe". Readers cut at the
        // first =, so one inside the text does no harm.
        const QString entry = name + QStringLiteral("=  #") + text;
        if (at >= 0) FListErros[at] = entry;
        else FListErros.append(entry);
        showLabelMessage(aLabel, text, kind);
    }
    FimgErros->setVisible(!FListErros.isEmpty());
}

void TfrmTemplateCRUDView::showLabelMessage(QLabel *aLabel, const QString &aText, TMessageKind Kind)
{
    // The label of a disabled field shows nothing.
    if (aLabel->property(kInactive).toBool()) return;
    // This property decides whether the field counts as wrong for FieldsOk, RecheckMarked and
    // MostraRecusa; colour, underline and cursor only follow it.
    aLabel->setProperty(kMessage, aText);
    aLabel->setProperty(kKind, int(Kind));
    aLabel->setToolTip(aText);
    QPalette p = aLabel->palette();
    if (Kind == TMessageKind::mkNone) p.setColor(QPalette::WindowText, palette().color(QPalette::WindowText));
    else p.setColor(QPalette::WindowText, messageColour(Kind));
    aLabel->setPalette(p);
    QFont f = aLabel->font();
    f.setUnderline(!aText.isEmpty());
    aLabel->setFont(f);
    aLabel->setCursor(aText.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
    QPalette mp = lblMessage->palette();
    mp.setColor(QPalette::WindowText, p.color(QPalette::WindowText));
    lblMessage->setPalette(mp);
    // The bottom line follows the latest report, so clearing one label empties it too.
    lblMessage->setText(aText);
    // A regular message replaces a passing notice, so endNotice has nothing left to restore.
    aLabel->setProperty(kNotice, false);
    showMessageLine(aLabel, aText, Kind);
}

// Null for a label that did not get a line from Declare, so callers must test the result.
QLabel *TfrmTemplateCRUDView::MessageLine(const QLabel *aLabel)
{
    return aLabel ? qobject_cast<QLabel *>(aLabel->property(kMessageLine).value<QObject *>()) : nullptr;
}

void TfrmTemplateCRUDView::showMessageLine(QLabel *aLabel, const QString &aText, TMessageKind Kind)
{
    QLabel *line = MessageLine(aLabel);
    if (!line) return;
    QPalette p = line->palette();
    p.setColor(QPalette::WindowText, Kind == TMessageKind::mkNone ? palette().color(QPalette::WindowText)
                                                                  : messageColour(Kind));
    line->setPalette(p);
    line->setText(aText);
    line->setVisible(!aText.isEmpty());
    auto *grade = qobject_cast<QGridLayout *>(line->parentWidget() ? line->parentWidget()->layout() : nullptr);
    const int indice = grade ? grade->indexOf(line) : -1;
    if (indice < 0) return;
    int linha = 0, coluna = 0, linhas = 0, colunas = 0;
    grade->getItemPosition(indice, &linha, &coluna, &linhas, &colunas);
    const int campo = line->property(kColunaMensagem).isValid() ? line->property(kColunaMensagem).toInt() : coluna;
    const int normal = line->property(kSpanMensagem).toInt();
    auto coloca = [&](int inicio, int span) {
        // Moving the line costs a new layout, so nothing happens when it is in place already. A
        // span of -1 counts as equal when the line now reaches the last column.
        if (inicio == coluna && (span == colunas || (span < 0 && coluna + colunas >= grade->columnCount()))) return;
        grade->removeWidget(line);
        grade->addWidget(line, linha, inicio, 1, span);
        coluna = inicio;
        colunas = span < 0 ? grade->columnCount() - inicio : span;
        line->raise();
    };
    const QFontMetrics fm = line->fontMetrics();
    const int largura = fm.horizontalAdvance(aText) + 4;
    // A message longer than the room up to the next field takes the rest of
    // the row, then the whole row, then more lines: it is always read whole.
    const QRect area = grade->contentsRect();
    const int esquerda = grade->cellRect(linha, campo).left();
    // Take a row from 14 to 899 with the field at 100 and its cells ending at 399: there are 300
    // pixels beside it, 800 to the end and 886 in all. A text of 250 stays beside, 500 takes the
    // rest, 850 the whole row, and 1000 wraps.
    const int ateOFim = area.right() - esquerda + 1;
    const int aoLado = normal > 0 ? grade->cellRect(linha, campo + normal - 1).right() - esquerda + 1 : ateOFim;
    // A longer message before this one may have left the line wrapped and taller, so both are
    // reset before the new place is chosen.
    line->setWordWrap(false);
    line->setFixedHeight(fm.height());
    // Before the first layout the grid has no valid area to measure against, so the line stays in
    // its normal place.
    if (aText.isEmpty() || !area.isValid() || largura <= aoLado) {
        coloca(campo, normal > 0 ? normal : -1);
    } else if (largura <= ateOFim) {
        coloca(campo, -1);
    } else {
        coloca(0, -1);
        if (largura > area.width()) {
            line->setWordWrap(true);
            line->setFixedHeight(line->heightForWidth(area.width()));
        }
    }
}

// Shows a passing notice without storing it as the label's message or listing it in FListErros, so
// it never blocks a save. Where the field has no usable line, a tooltip below the control takes
// its place.
void TfrmTemplateCRUDView::AvisoCampo(QWidget *Control, const QString &aMessage)
{
    QLabel *label = LabelOf(handlerOwner(Control));
    QPalette mp = lblMessage->palette();
    mp.setColor(QPalette::WindowText, Qt::red);
    lblMessage->setPalette(mp);
    lblMessage->setText(aMessage);
    if (label && MessageLine(label) && !label->property(kInactive).toBool()) {
        label->setProperty(kNotice, true);
        showMessageLine(label, aMessage, TMessageKind::mkWarning);
    } else if (Control) {
        QToolTip::showText(Control->mapToGlobal(QPoint(0, Control->height())), aMessage, Control);
    }
}

void TfrmTemplateCRUDView::endNotice(QWidget *Control)
{
    // Leaving the field: its line shows the field's own message again.
    QLabel *label = LabelOf(Control);
    if (!label || !label->property(kNotice).toBool()) return;
    label->setProperty(kNotice, false);
    showMessageLine(label, label->property(kMessage).toString(), LabelKind(label));
}

// A label that was never reported on has no such property and reads as 0, which is mkNone; that
// value must therefore stay the first of the enumeration.
TMessageKind TfrmTemplateCRUDView::LabelKind(const QLabel *aLabel)
{
    return aLabel ? TMessageKind(aLabel->property(kKind).toInt()) : TMessageKind::mkNone;
}

QString TfrmTemplateCRUDView::LabelMessage(const QLabel *aLabel)
{
    return aLabel ? aLabel->property(kMessage).toString() : QString();
}

bool TfrmTemplateCRUDView::IsMandatoryMarked(const QLabel *aLabel)
{
    return aLabel && aLabel->property(kMandatory).toBool();
}

QStringList TfrmTemplateCRUDView::GetListErros() const
{
    QStringList r;
    // The texts follow the order of the labels in the form, not that of the reports, and an entry
    // without a matching label is left out.
    for (QLabel *l : findChildren<QLabel *>()) {
        for (const QString &e : FListErros) {
            if (entryName(e) != l->objectName()) continue;
            // From "lblNome=  #Informe" with the F4 hint behind it, "  #Informe " remains.
            QString value = e.section(u'=', 1);
            if (value.isEmpty()) continue;
            value.remove(kAperteF4);
            r << value;
        }
    }
    return r;
}

// Judges by the messages stored on the labels and runs only the limit checks itself, so
// RunFieldChecks must come first. When it finds a message it also moves the focus to the field to
// be corrected.
bool TfrmTemplateCRUDView::FieldsOk(bool Externos)
{
    // Makes the field being edited commit and run its leave handling before the labels are read.
    NextBackField(true);
    ConfereLimites(*this);
    bool result = true;
    QLabel *first = nullptr;
    for (QLabel *l : findChildren<QLabel *>()) {
        if (l->property(kMessage).toString().isEmpty()) continue;
        // With Externos false a message on such a label does not fail the form, though its buddy
        // can still be the one brought forward.
        const bool items = l->objectName().toUpper().contains(QStringLiteral("LBLITENS"));
        if (l->buddy()) {
            // Tags met in the order 0, 30, 10, 20 end at 10: a positive tag beats an untagged
            // label, then the smaller one wins. A label without a buddy still fails the form but
            // cannot be chosen.
            const int tag = l->property(kTag).toInt();
            const int firstTag = first ? first->property(kTag).toInt() : 0;
            // The smallest positive tag first; without tags, the first in order.
            if (!first || (tag > 0 && (firstTag <= 0 || tag < firstTag))) first = l;
        }
        if (Externos || !items) result = false;
    }
    if (first) {
        // The buddy of such a label is taken as a tab page itself, so only its tab is opened.
        if (first->objectName().toUpper().contains(QStringLiteral("LBLITENS"))) FocusTab(first->buddy(), this);
        else FocusField(first->buddy(), this);
    }
    FimgErros->setVisible(!FListErros.isEmpty());
    return result;
}

// ---------------------------------------------------------------- change tracking

QStringList TfrmTemplateCRUDView::recordSnapshot() const
{
    QStringList r;
    Dataset *ds = dsCadastro->DataSet();
    // Without an open dataset the snapshot is empty; Modified then finds nothing changed and
    // dataChange does nothing.
    if (!ds || !ds->Active()) return r;
    for (int i = 0; i < ds->FieldCount(); ++i) r << ds->Fields(i).FieldName() + QLatin1Char('=') + ds->Fields(i).AsString();
    return r;
}

void TfrmTemplateCRUDView::SaveRecords()
{
    FRecords = recordSnapshot();
    // The record now equals its snapshot, so in update mode there is nothing to save until the
    // next change.
    if (FCRUDOperation == TCRUDOperation::doUpdate) btnAcao->setEnabled(false);
}

bool TfrmTemplateCRUDView::Modified() const
{
    const QStringList now = recordSnapshot();
    for (const QString &line : now) {
        // The = belongs to the prefix, so NOME does not match an entry of NOME_SOCIAL. Values are
        // compared as text, and one typed and then put back counts as unchanged.
        const QString name = line.section(u'=', 0, 0) + QLatin1Char('=');
        for (const QString &old : FRecords)
            if (old.startsWith(name)) {
                if (old != line) return true;
                break;
            }
    }
    return false;
}

void TfrmTemplateCRUDView::dataChange(const QString &Field)
{
    // Once the button is enabled there is nothing more to find out, so later changes return here,
    // and putting the old value back does not disable it again.
    if (Field.isEmpty() || !isVisible() || btnAcao->isEnabled() || FRecords.isEmpty()) return;
    try {
        Dataset *ds = dsCadastro->DataSet();
        TField *f = ds ? ds->FindField(Field) : nullptr;
        if (!f) return;
        const QString prefix = f->FieldName() + QLatin1Char('=');
        for (const QString &old : FRecords)
            if (old.startsWith(prefix)) {
                // mid skips the name and the =, leaving the stored value to compare.
                if (old.mid(prefix.size()) != f->AsString()) btnAcao->setEnabled(true);
                return;
            }
    } catch (const std::exception &) {
        // Change tracking never stops the typing.
    }
}

bool TfrmTemplateCRUDView::DeletePrompt()
{
    NotifyRequest r;
    r.title = QStringLiteral("Confirmação");
    r.text = QStringLiteral("Apagar este registro?");
    r.icon = NotifyIcon::Question;
    r.buttons = int(NotifyButton::Ok) | int(NotifyButton::Cancel);
    r.defaultButton = NotifyButton::Ok;
    r.owner = this;
    return Notify::message(r) != NotifyButton::Cancel;
}

// Only asks: true means that the user accepts losing the typing, and no change is undone here.
bool TfrmTemplateCRUDView::CancelUpdates()
{
    NotifyRequest r;
    r.title = QStringLiteral("Confirmação");
    r.text = QStringLiteral("Sair sem gravar?");
    r.icon = NotifyIcon::Question;
    r.buttons = int(NotifyButton::Ok) | int(NotifyButton::Cancel);
    r.defaultButton = NotifyButton::Ok;
    r.owner = this;
    return Notify::message(r) == NotifyButton::Ok;
}

// ---------------------------------------------------------------- lookups and focus

QLabel *TfrmTemplateCRUDView::FindLabel(const QString &aName) const
{
    for (QLabel *l : findChildren<QLabel *>())
        if (l->objectName().compare(aName, Qt::CaseInsensitive) == 0) return l;
    return nullptr;
}

QWidget *TfrmTemplateCRUDView::FindWinControl(const QString &aName) const
{
    for (QWidget *w : findChildren<QWidget *>())
        if (!qobject_cast<QLabel *>(w) && w->objectName().compare(aName, Qt::CaseInsensitive) == 0) return w;
    return nullptr;
}

// Opens the tab pages around the control, gives it the focus and then scrolls each area that holds
// it. Form ends the walk up the parents and is where the label is searched.
void TfrmTemplateCRUDView::FocusField(QWidget *Control, QWidget *Form)
{
    if (!Control) return;
    for (QWidget *p = Control; p && p != Form; p = p->parentWidget()) {
        // Inside a QTabWidget a page's parent is the internal stack, and the stack's parent is the
        // tab widget, hence two steps up.
        auto *stack = p->parentWidget();
        auto *tabs = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
        if (!tabs) continue;
        const int index = tabs->indexOf(p);
        if (index < 0) continue;
        // On a hidden page the field cannot be shown, so the focus stays where it is.
        if (!tabs->isTabVisible(index)) return;
        tabs->setCurrentIndex(index);
    }
    if (auto *g = qobject_cast<QGroupBox *>(Control); g && FieldLinkOf(g)) {
        // The checked button takes the group's focus, so the arrow keys start from the current
        // choice.
        for (QRadioButton *r : g->findChildren<QRadioButton *>())
            if (r->isChecked()) {
                r->setFocus(Qt::OtherFocusReason);
                return;
            }
    }
    Control->setFocus(Qt::OtherFocusReason);
    // Focus alone does not scroll: the field and its label are brought into view.
    QLabel *rotulo = nullptr;
    for (QLabel *l : Form ? Form->findChildren<QLabel *>() : QList<QLabel *>())
        if (l->buddy() == Control) rotulo = l;
    for (QWidget *p = Control->parentWidget(); p && p != Form; p = p->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(p)) {
            // The label comes first and the control second, so the control wins when both do not
            // fit.
            if (rotulo && area->isAncestorOf(rotulo)) area->ensureWidgetVisible(rotulo);
            area->ensureWidgetVisible(Control);
        }
}

// Here Control is the page itself, so its parent is the tab widget's stack; the tab comes forward
// without a change of focus.
void TfrmTemplateCRUDView::FocusTab(QWidget *Control, QWidget *)
{
    if (!Control) return;
    auto *stack = Control->parentWidget();
    auto *tabs = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
    if (!tabs) return;
    const int index = tabs->indexOf(Control);
    if (index >= 0 && tabs->isTabVisible(index)) tabs->setCurrentIndex(index);
}

void TfrmTemplateCRUDView::AjustaHeight()
{
    QScreen *s = screen();
    if (!s) return;
    const int taskbar = s->geometry().height() - s->availableGeometry().height();
    // A screen 1080 high with a taskbar of 40 gives 1080 - 120 - 8 = 952.
    const int h = s->geometry().height() - 3 * taskbar - 8;
    if (h > 0) resize(width(), h);
}

void TfrmTemplateCRUDView::ClearAll()
{
    // Bound edits are left alone, because their text belongs to the record, and so are those
    // inside a combo, which the loop below handles through the combo.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        if (!FieldLinkOf(e) && !qobject_cast<QComboBox *>(e->parentWidget())) e->clear();
    for (QComboBox *c : findChildren<QComboBox *>())
        if (!FieldLinkOf(c)) c->setCurrentIndex(-1);
}

// ---------------------------------------------------------------- look

void TfrmTemplateCRUDView::SetCtrlChange(bool Value)
{
    if (Value && g_highlightOwner != this) {
        if (!g_highlightOwner) {
            g_highlightOwner = this;
            // The connection is kept so that the destructor or another form can end it.
            m_focusConn = connect(qApp, &QApplication::focusChanged, this, &TfrmTemplateCRUDView::activeControlChange);
        } else {
            // Only one form highlights at a time.
            disconnect(g_highlightOwner->m_focusConn);
            g_highlightOwner = nullptr;
        }
    }
    FCtrlChange = Value;
}

void TfrmTemplateCRUDView::activeControlChange(QWidget *, QWidget *now)
{
    // The old colour goes back before the new one is read. When the same control comes twice in a
    // row, the highlight would otherwise be saved as its own colour and never go away.
    if (CmpAnterior) setBaseColour(CmpAnterior, CorAnterior);
    // The signal reports focus changes of the whole application, so controls of other windows are
    // left out here.
    if (now && isEditControl(now) && (now == this || isAncestorOf(now))) {
        CorAnterior = now->palette().color(QPalette::Base);
        setBaseColour(now, CorDestaque());
        CmpAnterior = now;
    } else {
        CmpAnterior = nullptr;
    }
}

void TfrmTemplateCRUDView::AjustaEditsLookups(const QList<QWidget *> &Edits, const QList<QWidget *> &Lookups)
{
    QList<QWidget *> all = Edits;
    all += Lookups;
    for (QWidget *w : all) {
        if (!w) continue;
        // The property marks the control as optional; the loop below puts a star on the labels of
        // those without it.
        w->setProperty(kOptional, true);
        if (auto *e = qobject_cast<QLineEdit *>(w)) e->setFrame(false);
        if (auto *c = qobject_cast<QComboBox *>(w)) c->setFrame(false);
    }
    // The stars appear only while the record is being edited, as nothing has to be filled in
    // otherwise.
    if (!dsCadastro->Editing()) return;
    for (QLabel *l : findChildren<QLabel *>()) {
        QWidget *b = l->buddy();
        // isVisibleTo tells whether the label shows when the form does, so the test also works
        // before the form is on screen.
        if (!l->isVisibleTo(this) || l->text().isEmpty() || !b || b->property(kOptional).toBool() || !FieldLinkOf(b)) continue;
        if (!qobject_cast<QLineEdit *>(b) && !qobject_cast<QComboBox *>(b)) continue;
        MarcaObrigatorio(l);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
}

// Does the same as AjustaEditsLookups for one list of controls, but also flattens memos and leaves
// the labels in normal weight.
void TfrmTemplateCRUDView::AjustaControles(const QList<QWidget *> &Controls)
{
    for (QWidget *w : Controls) {
        if (!w) continue;
        w->setProperty(kOptional, true);
        if (auto *e = qobject_cast<QLineEdit *>(w)) e->setFrame(false);
        if (auto *c = qobject_cast<QComboBox *>(w)) c->setFrame(false);
        if (auto *m = qobject_cast<QPlainTextEdit *>(w)) m->setFrameShape(QFrame::NoFrame);
    }
    if (!dsCadastro->Editing()) return;
    for (QLabel *l : findChildren<QLabel *>()) {
        QWidget *b = l->buddy();
        if (!l->isVisibleTo(this) || l->text().isEmpty() || !b || b->property(kOptional).toBool() || !FieldLinkOf(b)) continue;
        if (!qobject_cast<QLineEdit *>(b) && !qobject_cast<QComboBox *>(b)) continue;
        MarcaObrigatorio(l);
    }
}

void TfrmTemplateCRUDView::MarcaObrigatorio(QLabel *aLabel)
{
    // The property keeps a second call from laying another star over the first.
    if (!aLabel || aLabel->property(kMandatory).toBool()) return;
    aLabel->setProperty(kMandatory, true);
    // StarFollower works out the caption's first letter from the right edge, so the text must be
    // right-aligned.
    aLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Room for the mark left of the caption, kept by the layout.
    const QMargins m = aLabel->contentsMargins();
    // The margin is at least 8 pixels, of which the star and its gap take 7.
    aLabel->setContentsMargins(qMax(m.left(), kLarguraMarca + 2), m.top(), m.right(), m.bottom());
    // The star is in no layout; StarFollower places it by hand whenever the label moves or
    // changes.
    auto *star = new QLabel(QStringLiteral("*"), aLabel->parentWidget());
    star->setObjectName(aLabel->objectName() + QStringLiteral("_Obrigatorio"));
    QPalette p = star->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    star->setPalette(p);
    QFont f = star->font();
    f.setBold(true);
    f.setPixelSize(11);
    star->setFont(f);
    aLabel->installEventFilter(new StarFollower(aLabel, star));
}

// Changes the controls only. The inactive mark on their labels is set by FormShow, from the state
// at the first show.
void TfrmTemplateCRUDView::HabilitaControles(const QList<QWidget *> &Controls, bool Enabled)
{
    for (QWidget *w : Controls)
        if (w) w->setEnabled(Enabled);
}

// ---------------------------------------------------------------- show

void TfrmTemplateCRUDView::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    applyFieldSizes();
    // A dialog hidden and shown again gets this event again, but the setup and the snapshot belong
    // to the first show.
    if (!m_shown) {
        m_shown = true;
        FormShow();
        // Measured after FormShow, because the stars' margins widen the labels.
        AjustaAoConteudo();
    }
}

void TfrmTemplateCRUDView::AjustaAoConteudo()
{
    // Wide enough for the fields (no scrolling across) and never more than
    // the screen's available area holds; a tall form scrolls down.
    if (!isWindow()) return;
    QScreen *tela = screen();
    if (!tela) return;
    const QRect area = tela->availableGeometry();
    // Brings the pending layout up to date, so that the size hints read below are current.
    if (layout()) layout()->activate();
    QWidget *conteudo = ScrollBox1->widget();
    // The vertical bar's width is counted even while it is hidden, so its appearance does not
    // force scrolling across.
    const int barra = ScrollBox1->verticalScrollBar()->sizeHint().width();
    const QMargins m = layout() ? layout()->contentsMargins() : QMargins();
    const int largura = qMax(conteudo->minimumSizeHint().width(), conteudo->sizeHint().width()) + barra + m.left()
                        + m.right() + 2 * ScrollBox1->frameWidth();
    const int extra = frameGeometry().width() - width();
    const int extraAltura = frameGeometry().height() - height();
    // The width only grows and the height is only cut: a form 720 wide whose content needs 900
    // becomes 900 where the screen allows it, and one that needs 600 stays at 720.
    resize(qBound(width(), largura, area.width() - extra), qMin(height(), area.height() - extraAltura));
    AjustaJanelaNaTela(this);
}

void TfrmTemplateCRUDView::FormShow()
{
    FimgErros->setVisible(!FListErros.isEmpty());
    for (QLabel *l : findChildren<QLabel *>()) {
        QWidget *b = l->buddy();
        if (b && !b->isEnabled()) {
            // From here on showLabelMessage ignores this label and MostraRecusa does not count it.
            l->setProperty(kInactive, true);
            QPalette p = l->palette();
            p.setColor(QPalette::WindowText, palette().color(QPalette::Disabled, QPalette::WindowText));
            l->setPalette(p);
        }
    }
    for (QLineEdit *e : findChildren<QLineEdit *>())
        if (e->property(kFinder).toBool()) e->setToolTip(QStringLiteral("[F4] Consultar"));
    // The text of an editable combo reaches its field when it is left; it is kept to Latin-1 as typed.
    for (QComboBox *c : findChildren<QComboBox *>())
        if (c->isEditable() && c->lineEdit()) GuardaLatin1(c->lineEdit(), [this, c](const QString &m) { AvisoCampo(c, m); });
    ScrollBox1->verticalScrollBar()->setValue(0);
    if (PageControl1) PageControl1->setCurrentIndex(0);
    applyFieldSizes();
    applyModeToControls();
    // Declared fields: the optional ones get the flat look, the others the red star.
    if (!m_fields.isEmpty()) {
        QList<QWidget *> optional;
        // Whatever is not declared as required goes on the optional list; the labels of the rest
        // get the star.
        for (const TFieldDecl &f : std::as_const(m_fields))
            if (!f.required) optional << Control(f.control);
        AjustaControles(optional);
        SetCtrlChange(true);
    }
    if (FFirstControl) {
        // A window that is not active yet may send no focusChanged for this, so the highlight is
        // also set directly below; activeControlChange copes with getting the same control twice.
        FFirstControl->setFocus(Qt::OtherFocusReason);
        activeControlChange(nullptr, FFirstControl);
    }
    // Taken last, when the record stands as the user first sees it, so values set while the form
    // was being prepared do not count as changes.
    SaveRecords();
}
