/*
 * Converts, rounds, multiplies and prints amounts counted in ten-thousandths. Text and scaled
 * integers are brought to that count first, so the arithmetic stays in whole numbers. toPlain
 * rounds before it prints, and toBrazilian only regroups the text toPlain gives. Half-up rounding
 * here goes away from zero, so a negative amount rounds as the mirror of the positive one.
 */
#include "platform/Currency.h"

#include <cmath>

namespace {
constexpr int64_t kPow10[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000,
                              100000000, 1000000000, 10000000000LL, 100000000000LL,
                              1000000000000LL, 10000000000000LL, 100000000000000LL,
                              1000000000000000LL, 10000000000000000LL, 100000000000000000LL,
                              1000000000000000000LL};

int64_t divRoundHalfUp(int64_t v, int64_t d)
{
    // Division drops the fraction, so the remainder without its sign tells whether to step away
    // from zero: -15 by 10 gives -1 with 5 left, hence -2. The divisor must be positive.
    int64_t q = v / d;
    int64_t r = v % d;
    if (r < 0) r = -r;
    if (r * 2 >= d) q += (v < 0 ? -1 : 1);
    return q;
}
} // namespace

Currency Currency::fromScaled(int64_t value, int scale)
{
    // A negative scale stands for trailing zeros: 5 with scale -2 is 500, raw 5000000.
    if (scale < 0) return fromRaw(value * kPow10[4] * kPow10[-scale]);
    if (scale <= 4) return fromRaw(value * kPow10[4 - scale]);
    return fromRaw(divRoundHalfUp(value, kPow10[scale - 4]));
}

Currency Currency::fromDouble(double value)
{
    return fromRaw(static_cast<int64_t>(std::llround(value * 10000.0)));
}

std::optional<Currency> Currency::parse(const QString &input, bool *exact)
{
    if (exact) *exact = true;
    QString t = input.trimmed();
    if (t.isEmpty()) return std::nullopt;
    bool negative = false;
    if (t.startsWith(u'-')) { negative = true; t.remove(0, 1); }
    else if (t.startsWith(u'+')) t.remove(0, 1);
    // Decide the decimal separator: the last of '.' or ',' when both occur;
    // a lone ',' is decimal; a lone '.' is decimal unless it groups thousands "1.234.567".
    const int lastDot = t.lastIndexOf(u'.');
    const int lastComma = t.lastIndexOf(u',');
    QChar dec = u'.';
    if (lastDot >= 0 && lastComma >= 0) dec = lastDot > lastComma ? u'.' : u',';
    else if (lastComma >= 0) dec = u',';
    else if (lastDot >= 0 && t.count(u'.') > 1) dec = QChar(); // only grouping
    int64_t units = 0;
    int64_t frac = 0;
    int fracDigits = 0;
    bool inFrac = false;
    bool any = false;
    for (QChar ch : t) {
        if (!dec.isNull() && ch == dec) {
            if (inFrac) return std::nullopt;
            inFrac = true;
            continue;
        }
        if (ch == u'.' || ch == u',') {
            if (inFrac) return std::nullopt;
            continue; // grouping
        }
        if (!ch.isDigit()) return std::nullopt;
        any = true;
        const int d = ch.digitValue();
        if (inFrac) {
            if (fracDigits >= 4 && d != 0 && exact) *exact = false;
            // The fifth decimal is kept because it alone decides the rounding; later ones cannot
            // change it. "0,12345" leaves 12345, which becomes 1235.
            if (fracDigits < 5) { frac = frac * 10 + d; ++fracDigits; }
        } else {
            // Leaves room for one more digit, the factor 10000 and the decimals, so the raw value
            // cannot overflow below.
            if (units > (INT64_MAX / 10000 - 9) / 10) return std::nullopt;
            units = units * 10 + d;
        }
    }
    if (!any) return std::nullopt;
    int64_t raw = units * 10000;
    if (fracDigits == 5) raw += divRoundHalfUp(frac, 10);
    else raw += frac * kPow10[4 - fracDigits];
    // The sign goes on after rounding; "-0,00005" becomes -1 raw.
    return fromRaw(negative ? -raw : raw);
}

Currency Currency::roundTo(int decimals, Rounding mode) const
{
    if (decimals >= 4) return *this;
    // For two decimals the step is 100: raw 123456 becomes 123500 half up and 123400 truncated.
    const int64_t d = kPow10[4 - (decimals < 0 ? 0 : decimals)];
    const int64_t q = mode == Rounding::HalfUp ? divRoundHalfUp(m_raw, d) : m_raw / d;
    return fromRaw(q * d);
}

Currency Currency::operator*(Currency o) const
{
    // Exact product in 128 bits, then back to four decimals.
    const __int128 p = static_cast<__int128>(m_raw) * o.m_raw;
    __int128 q = p / 10000;
    __int128 r = p % 10000;
    if (r < 0) r = -r;
    if (r * 2 >= 10000) q += (p < 0 ? -1 : 1);
    return fromRaw(static_cast<int64_t>(q));
}

QString Currency::toPlain(int decimals) const
{
    if (decimals < 0) decimals = 0;
    if (decimals > 4) decimals = 4;
    const Currency r = roundTo(decimals);
    const int64_t raw = r.raw();
    // Adding one before the negation keeps the lowest int64 from overflowing, as its positive twin
    // does not exist.
    const uint64_t abs = raw < 0 ? static_cast<uint64_t>(-(raw + 1)) + 1 : static_cast<uint64_t>(raw);
    QString s = QString::number(abs / 10000);
    if (decimals > 0) {
        const uint64_t frac = (abs % 10000) / kPow10[4 - decimals];
        s += u'.' + QString::number(frac).rightJustified(decimals, u'0');
    }
    // The sign comes from the rounded value, so -0.004 at two decimals prints "0.00".
    return raw < 0 ? u'-' + s : s;
}

QString Currency::toBrazilian(int decimals) const
{
    QString plain = toPlain(decimals);
    const bool negative = plain.startsWith(u'-');
    if (negative) plain.remove(0, 1);
    const int dot = plain.indexOf(u'.');
    QString intPart = dot >= 0 ? plain.left(dot) : plain;
    const QString fracPart = dot >= 0 ? plain.mid(dot + 1) : QString();
    // Points go in from the right, so places still to come do not shift: "1234567" gets one at 4,
    // then at 1.
    for (int i = intPart.size() - 3; i > 0; i -= 3) intPart.insert(i, u'.');
    QString out = fracPart.isEmpty() ? intPart : intPart + u',' + fracPart;
    return negative ? u'-' + out : out;
}
