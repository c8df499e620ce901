#pragma once
// Fixed-point money: an int64 count of ten-thousandths. Money never passes
// through a double between the database, the screen and the XML.

#include <QMetaType>
#include <QString>
#include <cstdint>
#include <optional>

class Currency {
public:
    enum class Rounding { HalfUp, Truncate };

    constexpr Currency() = default;
    static constexpr Currency fromRaw(int64_t tenThousandths) { Currency c; c.m_raw = tenThousandths; return c; }
    static constexpr Currency fromUnits(int64_t units) { return fromRaw(units * 10000); }
    // Exact decimal scaled by 10^scale (e.g. 12345, 2 is 123.45); scale above 4 rounds half up.
    static Currency fromScaled(int64_t value, int scale);
    // Parses "1234.5678", "-0,5", "1.234,56" (Brazilian grouping) exactly;
    // past four decimals it rounds half up, and *exact tells whether it had to.
    static std::optional<Currency> parse(const QString &text, bool *exact = nullptr);
    // Only for values that already are doubles (e.g. a FLOAT column); rounds half up.
    static Currency fromDouble(double value);

    constexpr int64_t raw() const { return m_raw; }
    double toDouble() const { return static_cast<double>(m_raw) / 10000.0; }
    bool isZero() const { return m_raw == 0; }

    Currency roundTo(int decimals, Rounding mode = Rounding::HalfUp) const;
    // "1234.5678" with the given decimals (0..4), point as separator, no grouping.
    QString toPlain(int decimals = 4) const;
    // Brazilian display "###,###,###,##0.00": "1.234,57".
    QString toBrazilian(int decimals = 2) const;

    Currency operator+(Currency o) const { return fromRaw(m_raw + o.m_raw); }
    Currency operator-(Currency o) const { return fromRaw(m_raw - o.m_raw); }
    Currency operator-() const { return fromRaw(-m_raw); }
    Currency &operator+=(Currency o) { m_raw += o.m_raw; return *this; }
    Currency &operator-=(Currency o) { m_raw -= o.m_raw; return *this; }
    // Quantity times unit value, rounded half up to four decimals.
    Currency operator*(Currency o) const;
    Currency operator*(int64_t n) const { return fromRaw(m_raw * n); }
    auto operator<=>(const Currency &) const = default;

private:
    int64_t m_raw = 0;
};

Q_DECLARE_METATYPE(Currency)
