#pragma once
// Opens files, folders, web addresses and mail in the desktop's programs,
// and starts programs.

#include <QString>
#include <QStringList>

namespace Shell {
bool openFile(const QString &path);
bool openFolder(const QString &path);
bool openUrl(const QString &url);       // http(s) and mailto only
bool startProgram(const QString &program, const QStringList &arguments = {});
// The running executable and the program folder (VELMORANTE_HOME, else the executable's folder).
QString executablePath();
QString programFolder();
} // namespace Shell
