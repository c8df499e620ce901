/*
 * Shows a checked XML text above a list of the errors found in it, and moves the text to the line
 * of the chosen error. The constructor builds both halves and connects the list's current row to
 * IrParaLinha(). SetErros() selects its first row at once, which already moves the text, so
 * SetXML() has to come before it. A double click in the text saves it to a debug file through the
 * event filter.
 */
#include "shell/uXKTCON_ERROS_XML.h"

#include "platform/ArquivoInteiro.h"
#include "platform/Notify.h"
#include "platform/Shell.h"
#include "tiss/xml/uTextoLatin1.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSplitter>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Tags, attribute names and values, and comments in their own colours.
class TXmlHighlighter : public QSyntaxHighlighter {
public:
    using QSyntaxHighlighter::QSyntaxHighlighter;

protected:
    void highlightBlock(const QString &text) override
    {
        // Static, so the patterns are built once and not for each line the highlighter is given.
        static const QRegularExpression tag(QStringLiteral("</?[\\w:.-]+|/?>|<\\?xml|\\?>"));
        static const QRegularExpression attr(QStringLiteral("\\s([\\w:.-]+)="));
        static const QRegularExpression value(QStringLiteral("\"[^\"]*\""));
        static const QRegularExpression comment(QStringLiteral("<!--.*-->"));
        // A later format replaces an earlier one on the same characters, so the order counts:
        // comments come last, and in <!-- <a b="1"> --> the tag and the value end up grey like the
        // rest.
        apply(text, tag, QColor(0, 0, 160), 0);
        // Group 1 is the name alone; the space before it and the "=" after it keep their colour.
        apply(text, attr, QColor(160, 0, 0), 1);
        apply(text, value, QColor(0, 120, 0), 0);
        apply(text, comment, QColor(128, 128, 128), 0);
    }

private:
    void apply(const QString &text, const QRegularExpression &re, const QColor &color, int group)
    {
        for (auto it = re.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            setFormat(int(m.capturedStart(group)), int(m.capturedLength(group)), color);
        }
    }
};

// Pads with zeros to four digits: 12 gives "0012". A longer number is kept whole, so 12345 stays
// "12345".
QString quatroDigitos(int n) { return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')); }

} // namespace

TXKTCON_ERROS_XML::TXKTCON_ERROS_XML(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("XKTCON_ERROS_XML"));
    setWindowTitle(QStringLiteral("Erros no arquivo XML TISS"));
    auto *layout = new QVBoxLayout(this);
    auto *split = new QSplitter(Qt::Vertical, this);

    auto *top = new QWidget(split);
    auto *topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    m_label1 = new QLabel(QStringLiteral("A guia selecionada gerará o seguinte arquivo &xml:"), top);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_xml = new QPlainTextEdit(top);
    m_xml->setObjectName(QStringLiteral("syedXML"));
    m_xml->setReadOnly(true);
    m_xml->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_xml->setFont(QFont(QStringLiteral("Liberation Mono"), 9));
    // Mouse events of a scrolling text area go to its viewport, so a filter on m_xml itself would
    // miss the double click.
    m_xml->viewport()->installEventFilter(this);
    // The document is the parent: it owns the highlighter and deletes it.
    new TXmlHighlighter(m_xml->document());
    m_label1->setBuddy(m_xml);
    topLayout->addWidget(m_label1);
    topLayout->addWidget(m_xml);

    auto *bottom = new QWidget(split);
    auto *bottomLayout = new QVBoxLayout(bottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    m_label2 = new QLabel(QStringLiteral("Lista de &erros:"), bottom);
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_erros = new QTreeWidget(bottom);
    m_erros->setObjectName(QStringLiteral("DBCtrlGrid1"));
    m_erros->setRootIsDecorated(false);
    m_erros->setWordWrap(true);
    m_erros->setHeaderLabels({QStringLiteral("Linha"), QStringLiteral("Coluna"), QStringLiteral("Mensagem")});
    m_erros->header()->setStretchLastSection(true);
    m_label2->setBuddy(m_erros);
    bottomLayout->addWidget(m_label2);
    bottomLayout->addWidget(m_erros);

    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    layout->addWidget(split);
    resize(900, 640);

    // The item is null when the list has no current row; the text then stays where it is.
    connect(m_erros, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (item) IrParaLinha(item->data(0, Qt::UserRole).toInt());
    });
}

void TXKTCON_ERROS_XML::SetXML(const QString &xml) { m_xml->setPlainText(xml); }

void TXKTCON_ERROS_XML::SetErros(const QList<TErroXML> &erros)
{
    m_erros->clear();
    for (const TErroXML &e : erros) {
        auto *item = new QTreeWidgetItem(m_erros, {quatroDigitos(e.Linha), quatroDigitos(e.Coluna), e.Mensagem});
        // The line is kept as a number beside the padded text, so the jump need not parse "0012".
        // The error's code has no column and travels as data of the message cell.
        item->setData(0, Qt::UserRole, e.Linha);
        item->setData(2, Qt::UserRole, e.Codigo);
    }
    // Fires currentItemChanged, and so IrParaLinha() on the text present at that moment. An empty
    // list selects nothing.
    if (m_erros->topLevelItemCount() > 0) m_erros->setCurrentItem(m_erros->topLevelItem(0));
}

void TXKTCON_ERROS_XML::SetMostrarXML(bool mostrar)
{
    m_label1->setVisible(mostrar);
    m_xml->setVisible(mostrar);
}

void TXKTCON_ERROS_XML::IrParaLinha(int linha)
{
    if (linha < 1) return;
    const QTextBlock block = m_xml->document()->findBlockByNumber(linha - 1);
    if (!block.isValid()) return;
    QTextCursor c(block);
    // Selects one character, so the place shows up as a mark and not just as a thin cursor.
    c.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor);
    m_xml->setTextCursor(c);
    m_xml->centerCursor();
}

QString TXKTCON_ERROS_XML::ArquivoDebug() { return Shell::programFolder() + QStringLiteral("/debug.xml"); }

void TXKTCON_ERROS_XML::SalvarDebug()
{
    // Called from an event filter, where an exception must not travel up into Qt's event loop: a
    // failed write ends in a message box.
    try {
        GravaArquivoInteiro(ArquivoDebug(), XMLParaLatin1(m_xml->toPlainText()));
    } catch (const EVelmorante &e) {
        Notify::error(windowTitle(), e.message());
    }
}

bool TXKTCON_ERROS_XML::eventFilter(QObject *watched, QEvent *event)
{
    // The event is still passed on, so the double click selects a word as usual.
    if (watched == m_xml->viewport() && event->type() == QEvent::MouseButtonDblClick) SalvarDebug();
    return QDialog::eventFilter(watched, event);
}
