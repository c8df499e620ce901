/*
 * Checks paths and addresses before handing them to the desktop, and works out where the program
 * lives. A true answer from the open calls means the desktop took the request, not that the
 * document was shown.
 */
#include "platform/Shell.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace Shell {
bool openFile(const QString &path)
{
    if (!QFileInfo::exists(path)) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

bool openFolder(const QString &path)
{
    // False for a missing path as well as for a plain file.
    if (!QFileInfo(path).isDir()) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

bool openUrl(const QString &url)
{
    const QUrl u(url, QUrl::StrictMode);
    const QString scheme = u.scheme().toLower();
    if (!u.isValid() || (scheme != u"http" && scheme != u"https" && scheme != u"mailto")) return false;
    return QDesktopServices::openUrl(u);
}

bool startProgram(const QString &program, const QStringList &arguments)
{
    return QProcess::startDetached(program, arguments);
}

QString executablePath()
{
    const QString p = QCoreApplication::applicationFilePath();
    // value(0) gives an empty string when there are no arguments.
    return p.isEmpty() ? QCoreApplication::arguments().value(0) : p;
}

QString programFolder()
{
    const QString home = qEnvironmentVariable("VELMORANTE_HOME");
    if (!home.isEmpty()) return QDir(home).absolutePath();
    const QString dir = QCoreApplication::applicationDirPath();
    return dir.isEmpty() ? QDir::currentPath() : dir;
}
} // namespace Shell
