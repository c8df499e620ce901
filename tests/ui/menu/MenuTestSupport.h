#pragma once
// Helpers of the menu tests: TISS files on disk and the contratado row.

#include <QString>
#include <QStringList>

namespace MenuTest {

// A TISS message text with the ANS register element, and a file holding it.
QString TissText(const QString &marker = QStringLiteral("MENSAGEM"));
QString WriteFile(const QString &folder, const QString &name, const QByteArray &content);

// The contratado row of the shared connection.
void RegisterContratado();
void RemoveContratado();

} // namespace MenuTest
