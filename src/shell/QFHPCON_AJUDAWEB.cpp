/*
 * Composes the manual's address from the configured base and the program's name, shows it as a
 * link and opens it in the browser when the window is first shown with an address. The constructor
 * sets the program's own page, and SetURL may replace it before the window is shown.
 */
#include "shell/QFHPCON_AJUDAWEB.h"

#include "core/uConfigMenu.h"
#include "platform/Notify.h"
#include "platform/Shell.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

TQFHCON_AJUDAWEB::TQFHCON_AJUDAWEB(QWidget *parent) : TQFHTPL_FORMULARIO(parent)
{
    setObjectName(QStringLiteral("QFHCON_AJUDAWEB"));
    setWindowTitle(QStringLiteral("Ajuda"));
    setWindowFlag(Qt::Tool);
    auto *layout = new QVBoxLayout(this);
    m_endereco = new QLabel(this);
    m_endereco->setObjectName(QStringLiteral("Browser"));
    m_endereco->setWordWrap(true);
    m_endereco->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    connect(m_endereco, &QLabel::linkActivated, this, [](const QString &u) { Shell::openUrl(u); });
    layout->addWidget(m_endereco);
    // Takes 70% of the screen each way: 1920 by 1080 gives 1344 by 756.
    if (QScreen *s = screen()) resize(s->geometry().width() * 7 / 10, s->geometry().height() * 7 / 10);
    SetURL(PaginaManualPrograma());
}

QString TQFHCON_AJUDAWEB::EnderecoBaseManual() { return ConfigMenu::EnderecoManual(); }

// The name is appended with no separator, so the base has to end with its own. For "menu.exe" the
// address is the base followed by "MENU".
QString TQFHCON_AJUDAWEB::PaginaManualPrograma()
{
    const QString base = EnderecoBaseManual();
    if (base.isEmpty()) return {};
    return base + QFileInfo(Shell::executablePath()).completeBaseName().toUpper();
}

QString TQFHCON_AJUDAWEB::PaginaPrincipalManual()
{
    const QString principal = ConfigMenu::PaginaPrincipalManual();
    return principal.isEmpty() ? PaginaManualPrograma() : principal;
}

// Changes the address and the label but opens nothing; that is left to showEvent or a click. The
// address is escaped because the label reads it as HTML, and both %1 places take the same text.
void TQFHCON_AJUDAWEB::SetURL(const QString &url)
{
    FURL = url;
    const QString e = url.toHtmlEscaped();
    m_endereco->setText(url.isEmpty() ? QStringLiteral("O endereço do manual não está configurado.")
                                      : QStringLiteral("Manual: <a href=\"%1\">%1</a>").arg(e));
}

void TQFHCON_AJUDAWEB::showEvent(QShowEvent *e)
{
    TQFHTPL_FORMULARIO::showEvent(e);
    // m_aberto is set only when a page is opened, so a window shown without an address can still
    // open one on a later show, while repeated shows open no second page.
    if (!m_aberto && !FURL.isEmpty()) {
        m_aberto = true;
        Shell::openUrl(FURL);
    }
}
