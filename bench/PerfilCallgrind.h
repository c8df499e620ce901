#pragma once
// The arguments that run a program under callgrind for scripts/ordem-inicio:
// symbols left mangled and names written out whole, as its awk reads them.

#include <QString>
#include <QStringList>

inline QStringList ArgumentosCallgrind(const QString &Saida, const QString &Programa)
{
    return {QStringLiteral("--tool=callgrind"),        QStringLiteral("--demangle=no"),
            QStringLiteral("--compress-strings=no"),   QStringLiteral("--compress-pos=no"),
            QStringLiteral("--callgrind-out-file=") + Saida, Programa};
}
