/*
 * Turns the listed version codes into dotted or underscored text and refuses other codes.
 */
#include "tiss/model/uVersaoTISS.h"

#include "platform/Errors.h"

const QList<int> &VersoesTISS()
{
    static const QList<int> v{320, 321, 322, 331, 332, 333, 340, 341, 350, 400, 401, 410, 420, 430};
    return v;
}

QString VersaoTISSTexto(int Versao)
{
    if (!VersoesTISS().contains(Versao)) throw EVelmorante(QStringLiteral("Versão inválida"));
    // For 331: 331 / 100 = 3, 33 % 10 = 3 and 331 % 10 = 1, padded to 3.03.01.
    return QStringLiteral("%1.%2.%3").arg(Versao / 100).arg((Versao / 10) % 10, 2, 10, QLatin1Char('0')).arg(Versao % 10, 2, 10, QLatin1Char('0'));
}

QString VersaoTISSArquivo(int Versao)
{
    return VersaoTISSTexto(Versao).replace(u'.', u'_');
}
