/*
 * Turns RTF into simple HTML and shows it in a dialog. MostraRTF loads the resource, RtfParaHtml
 * reduces it to plain text in one pass and then adds links and line breaks, and the text browser
 * displays the result. Fonts, colours and other formatting are lost on the way.
 */
#include "shell/SYSPViewRTF.h"

#include "platform/Errors.h"
#include "platform/Shell.h"

#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <cctype>
#include <vector>

TSYSViewRTF::TSYSViewRTF(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SYSViewRTF"));
    setWindowTitle(QStringLiteral("Visualizador RTF"));
    auto *layout = new QVBoxLayout(this);
    m_texto = new QTextBrowser(this);
    m_texto->setObjectName(QStringLiteral("RichEdit1"));
    // Keeps the browser from loading a clicked link into itself; the click goes to Shell::openUrl
    // instead.
    m_texto->setOpenLinks(false);
    connect(m_texto, &QTextBrowser::anchorClicked, this, [](const QUrl &u) { Shell::openUrl(u.toString()); });
    layout->addWidget(m_texto);
    if (QScreen *s = QGuiApplication::primaryScreen()) resize(760, s->geometry().height() * 9 / 10);
}

void TSYSViewRTF::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) return;   // closes on release
    QDialog::keyPressEvent(e);
}

void TSYSViewRTF::keyReleaseEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        accept();
        return;
    }
    QDialog::keyReleaseEvent(e);
}

QString TSYSViewRTF::RtfParaHtml(const QByteArray &rtf)
{
    // Plain text of the document: groups of tables and pictures skipped,
    // \par and \line as line breaks, \'hh and \uN as characters.
    static const QList<QByteArray> ignorados = {"fonttbl", "colortbl", "stylesheet", "info", "pict", "header",
                                                "footer", "*", "listtable", "listoverridetable", "fldinst"};
    QString texto;
    // One entry per open group, telling whether its text is skipped. A new group inherits the
    // value, so in "{\fonttbl{\f0 Arial;}}" the inner name is dropped too, and the closing brace
    // restores the outer state.
    std::vector<bool> pulando{false};
    int pularDepoisUnicode = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char c = rtf.at(i);
        if (c == '{') {
            pulando.push_back(pulando.back());
        } else if (c == '}') {
            // The bottom entry stays, so a surplus closing brace cannot empty the stack that
            // back() relies on.
            if (pulando.size() > 1) pulando.pop_back();
        } else if (c == '\\' && i + 1 < rtf.size()) {
            const char n = rtf.at(i + 1);
            if (n == '\\' || n == '{' || n == '}') {
                if (!pulando.back()) texto += QLatin1Char(n);
                ++i;
            } else if (n == '\'' && i + 3 < rtf.size()) {
                if (pularDepoisUnicode > 0) --pularDepoisUnicode;
                else if (!pulando.back()) texto += QChar(uchar(rtf.mid(i + 2, 2).toInt(nullptr, 16)));
                i += 3;
            } else if (n == '*') {
                pulando.back() = true;
                ++i;
            } else {
                qsizetype j = i + 1;
                while (j < rtf.size() && std::isalpha(uchar(rtf.at(j)))) ++j;
                const QByteArray palavra = rtf.mid(i + 1, j - i - 1);
                qsizetype k = j;
                if (k < rtf.size() && (rtf.at(k) == '-' || std::isdigit(uchar(rtf.at(k))))) ++k;
                while (k < rtf.size() && std::isdigit(uchar(rtf.at(k)))) ++k;
                const int param = rtf.mid(j, k - j).toInt();
                if (k < rtf.size() && rtf.at(k) == ' ') ++k;
                i = k - 1;
                if (ignorados.contains(palavra)) pulando.back() = true;
                else if (pulando.back()) continue;
                else if (palavra == "par" || palavra == "line") texto += QLatin1Char('\n');
                else if (palavra == "tab") texto += QLatin1Char('\t');
                else if (palavra == "u") {
                    // RTF writes the code as a signed 16-bit number, so -3913 stands for 61623.
                    texto += QChar(ushort(param < 0 ? param + 65536 : param));
                    pularDepoisUnicode = 1;
                }
            }
        } else if (c == '\r' || c == '\n') {
            // Raw line ends in RTF source are not text; only \par and \line break lines.
            continue;
        } else if (!pulando.back()) {
            if (pularDepoisUnicode > 0) --pularDepoisUnicode;
            else texto += QLatin1Char(c);
        }
    }
    // Escaping comes before the tags are inserted, or it would escape them as well.
    QString html = texto.trimmed().toHtmlEscaped();
    static const QRegularExpression link(QStringLiteral("((?:https?://|mailto:)[^\\s<>\"]+|[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,})"));
    html.replace(link, QStringLiteral("<a href=\"\\1\">\\1</a>"));
    html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    // bare e-mail addresses open the mail program
    static const QRegularExpression mail(QStringLiteral("href=\"([^\":]+@[^\"]+)\""));
    // Matches only an href with no colon before the @, so links already starting with mailto: or
    // https: stay as they are.
    html.replace(mail, QStringLiteral("href=\"mailto:\\1\""));
    return html;
}

// Throws before any window is created; otherwise it blocks until the viewer is closed.
void MostraRTF(const QString &NomeRecurso, const QString &Titulo)
{
    QFile f(QStringLiteral(":/rtf/") + NomeRecurso);
    if (!f.open(QIODevice::ReadOnly)) throw EVelmorante(QStringLiteral("Recurso %1 não encontrado").arg(NomeRecurso));
    TSYSViewRTF view;
    view.setWindowTitle(Titulo);
    view.RichEdit1()->setHtml(TSYSViewRTF::RtfParaHtml(f.readAll()));
    view.exec();
}
