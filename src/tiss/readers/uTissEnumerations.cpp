/*
 * Checks version texts against a fixed table and shortens the known ones to three digits.
 */
#include "tiss/readers/uTissEnumerations.h"

#include <array>

namespace {
constexpr std::array kVersoes = {
    "1.00.00", "1.00.01", "1.01.00", "1.02.00", "1.03.00", "1.04.00", "1.04.01", "1.05.00", "1.06.00",
    "2.01.03", "2.02.01", "2.02.02", "2.02.03", "3.02.00", "3.02.01", "3.02.02", "3.03.01", "3.03.02",
    "3.03.03", "3.04.00", "3.04.01", "3.05.00", "4.00.00", "4.00.01", "4.01.00", "4.02.00", "4.03.00"};
} // namespace

QString CodigoVersaoTISS(const QString &Versao)
{
    if (Versao.size() != 7) return {};
    QString pontos = Versao;
    // Mixed separators such as "3_05.00" fall to the second test and are rejected.
    if (Versao[1] == u'_' && Versao[4] == u'_') {
        pontos[1] = u'.';
        pontos[4] = u'.';
    } else if (Versao[1] != u'.' || Versao[4] != u'.') {
        return {};
    }
    // Positions 2 and 5 are 0 in every entry, so dropping them loses nothing: "3.02.01" gives
    // "321".
    for (const char *v : kVersoes)
        if (pontos == QLatin1String(v)) return QString(pontos[0]) + pontos[3] + pontos[6];
    return {};
}

int CodigoVersaoTISSInteiro(const QString &Versao)
{
    return CodigoVersaoTISS(Versao).toInt();
}
