/*
 * Masks a name word by word, hiding the larger part of odd lengths: "ABC" prints "A** ".
 */
#include "reports/LGPDUtils.h"

#include <QStringList>

QString EmbaralhaNome(const QString &Nome)
{
    QString out;
    for (const QString &palavra : Nome.split(QLatin1Char(' '))) {
        const qsizetype keep = palavra.size() / 2;
        out += palavra.left(keep) + QString(palavra.size() - keep, QLatin1Char('*')) + QLatin1Char(' ');
    }
    return out;
}
