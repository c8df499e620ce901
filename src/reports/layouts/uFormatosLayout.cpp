/*
 * Formats the decimals, times and counters of the form cells, giving empty text for an invalid
 * time.
 */
#include "reports/layouts/uFormatosLayout.h"

#include "reports/uVisualizadorUtils.h"

namespace layout {

QString Numero4(Currency v) { return TextoDecimal(v, 2, 4, false); }

QString Decimal(Currency v) { return TextoDecimal(v, 0, 4, false); }

QString DecimalOuVazio(Currency v) { return v.isZero() ? QString() : Decimal(v); }

QString Hora(const QTime &t) { return t.isValid() ? FormatarHora(t) : QString(); }

QString DoisDigitos(int n)
{
    // The digit pair below covers just 0 to 99: 7 gives "07", while 123 stays "123".
    if (n < 0 || n > 99) return QString::number(n).rightJustified(2, u'0');
    const char16_t d[2] = {char16_t(u'0' + n / 10), char16_t(u'0' + n % 10)};
    return QString(reinterpret_cast<const QChar *>(d), 2);
}

} // namespace layout
