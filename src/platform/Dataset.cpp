/*
 * Keeps the rows of a SELECT, or of a table built in memory, lets the program move through and
 * edit them, and writes the changes back. Open fills m_records; m_order lists record numbers in
 * their order of arrival, m_view lists those that pass the filter, sorted, and m_cur is a place in
 * m_view. Fields hold no value of their own: they read the current record, or m_buffer while a row
 * is edited. Post moves the buffer into the record and marks it pending, and ApplyUpdates turns
 * pending records into statements inside one transaction. A paged dataset reads from an open
 * cursor as rows are asked for, and lets the engine sort and search by wrapping the query. Moving
 * in a master reopens its details.
 */
#include "platform/Dataset.h"

#include "platform/ValorNulo.h"

#include <QCollator>
#include <QLocale>
#include <QMetaMethod>

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <limits>
#include <optional>

namespace {

const QString kNotEditing = QStringLiteral("Dataset não está em modo de edição ou inserção");

bool isNull(const QVariant &v) { return ValorNulo(v); }

bool isCurrency(const QVariant &v) { return v.userType() == qMetaTypeId<Currency>(); }

// Bool counts as a whole number, so it compares and converts as 0 or 1.
bool isIntegral(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

bool isDouble(const QVariant &v) { return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float; }
bool isNumber(const QVariant &v) { return isCurrency(v) || isIntegral(v) || isDouble(v); }
bool isTemporal(const QVariant &v)
{
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QTime;
}

// A value that is not a number gives zero instead of an error, so a caller that must refuse such
// values has to test isNumber first, as convertIn does.
Currency toCurrency(const QVariant &v)
{
    if (isCurrency(v)) return v.value<Currency>();
    if (isIntegral(v)) return Currency::fromUnits(v.toLongLong());
    if (isDouble(v)) return Currency::fromDouble(v.toDouble());
    return Currency();
}

QDateTime toDateTime(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate) return v.toDate().startOfDay();
    // A bare time is put on 30 December 1899, the day zero of Delphi dates, so that it can be
    // ordered against full timestamps.
    if (v.typeId() == QMetaType::QTime) return QDateTime(QDate(1899, 12, 30), v.toTime());
    return v.toDateTime();
}

template <typename T> int cmp3(const T &a, const T &b) { return a < b ? -1 : (b < a ? 1 : 0); }

enum class TextCompare { Exact, NoCase, Locale };

// One order for sorting, filtering and Locate. Null equals null and comes before any value. Two
// numbers compare in the finest common type, two temporal values as date and time, and a mixed
// pair, such as text against an integer, compares by its text.
int compareValues(const QVariant &a, const QVariant &b, TextCompare mode)
{
    const bool na = isNull(a), nb = isNull(b);
    if (na || nb) return na == nb ? 0 : (na ? -1 : 1);
    if (isNumber(a) && isNumber(b)) {
        // Money decides before double: a double 0.1 becomes 1000 ten-thousandths and so equals the
        // money value 0.1, which a comparison of doubles might miss after arithmetic.
        if (isCurrency(a) || isCurrency(b)) return cmp3(toCurrency(a), toCurrency(b));
        if (isDouble(a) || isDouble(b)) return cmp3(a.toDouble(), b.toDouble());
        return cmp3(a.toLongLong(), b.toLongLong());
    }
    if (isTemporal(a) && isTemporal(b)) {
        if (a.typeId() == QMetaType::QTime && b.typeId() == QMetaType::QTime) return cmp3(a.toTime(), b.toTime());
        return cmp3(toDateTime(a), toDateTime(b));
    }
    if (a.typeId() == QMetaType::QByteArray && b.typeId() == QMetaType::QByteArray)
        return cmp3(a.toByteArray(), b.toByteArray());
    const QString sa = a.toString(), sb = b.toString();
    switch (mode) {
    case TextCompare::Exact: return cmp3(sa.compare(sb, Qt::CaseSensitive), 0);
    case TextCompare::NoCase: return cmp3(sa.compare(sb, Qt::CaseInsensitive), 0);
    case TextCompare::Locale: {
        // Portuguese collation: accents and letter case only break ties, so
        // "Álvaro" sorts before "Bruno" and "ana" before "Bruno".
        static thread_local const QCollator collator = [] {
            QCollator c(QLocale(QLocale::Portuguese, QLocale::Brazil));
            // With letter case ignored, "ana" and "ANA" come out equal here, and the
            // case-sensitive comparison that follows settles which goes first, so equal sort keys
            // are really the same text.
            c.setCaseSensitivity(Qt::CaseInsensitive);
            return c;
        }();
        const int c = collator.compare(sa, sb);
        return cmp3(c ? c : sa.compare(sb, Qt::CaseSensitive), 0);
    }
    }
    return 0;
}

// Tells whether a value changed, so it is stricter than compareValues: text and a value of another
// type differ even when they would print alike, as "1" and 1. Two nulls are the same.
bool sameValue(const QVariant &a, const QVariant &b)
{
    const bool na = isNull(a), nb = isNull(b);
    if (na || nb) return na == nb;
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString) return a.toString() == b.toString();
    if (a.typeId() != b.typeId() && (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)) return false;
    return compareValues(a, b, TextCompare::Exact) == 0;
}

QString quoteIdent(const QString &name)
{
    // In dialect 3 a quoted name is taken letter for letter, so the caller must pass it in the
    // case the database keeps it in. A quote inside the name is doubled.
    QString n = name;
    n.replace(u'"', QStringLiteral("\"\""));
    return u'"' + n + u'"';
}

// "1234,5678" style (comma, no grouping, no trailing zeros).
QString currencyText(Currency c)
{
    // 12.5 passes through "12.5000" to "12,5", and 12 through "12.0000" to "12". Zeros are cut
    // only behind a point, so 100 cannot shrink to 1.
    QString s = c.toPlain(4);
    if (s.contains(u'.')) {
        while (s.endsWith(u'0')) s.chop(1);
        if (s.endsWith(u'.')) s.chop(1);
    }
    s.replace(u'.', u',');
    return s;
}

QString doubleText(double d)
{
    // Fifteen significant digits are as many as a double gives back faithfully for a decimal
    // number, so 0.1 prints as "0,1" without a tail of stray digits.
    QString s = QString::number(d, 'g', 15);
    s.replace(u'.', u',');
    return s;
}

QString groupDigits(const QString &digits)
{
    QString out;
    const int n = digits.size();
    for (int i = 0; i < n; ++i) {
        // Counts the digits still to come: of the seven in "1234567", a point goes before the
        // second (six left) and the fifth (three left). The text must have no sign, which would be
        // counted as a digit.
        if (i > 0 && (n - i) % 3 == 0) out += u'.';
        out += digits.at(i);
    }
    return out;
}

// Delphi date/time pattern to Qt's.
QString qtDatePattern(const QString &fmt)
{
    QString out;
    // In the incoming pattern the letter m means month, except after an hour, where it means
    // minutes; this flag tells them apart. "dd/mm/yyyy hh:mm" becomes "dd/MM/yyyy HH:mm", and the
    // flag falls again once the minutes were written.
    bool afterHour = false;
    int i = 0;
    const QString f = fmt;
    auto run = [&](QChar c) {
        int j = i;
        while (j < f.size() && f.at(j).toLower() == c) ++j;
        return j - i;
    };
    while (i < f.size()) {
        const QChar c = f.at(i).toLower();
        int n = 1;
        if (c == u'd') { n = run(u'd'); out += n >= 2 ? QStringLiteral("dd") : QStringLiteral("d"); }
        else if (c == u'y') { n = run(u'y'); out += n >= 3 ? QStringLiteral("yyyy") : QStringLiteral("yy"); }
        else if (c == u'h') { n = run(u'h'); out += n >= 2 ? QStringLiteral("HH") : QStringLiteral("H"); afterHour = true; }
        else if (c == u'n') { n = run(u'n'); out += QStringLiteral("mm"); }
        else if (c == u's') { n = run(u's'); out += QStringLiteral("ss"); }
        else if (c == u'm') {
            n = run(u'm');
            if (afterHour) out += QStringLiteral("mm");
            else out += n >= 2 ? QStringLiteral("MM") : QStringLiteral("M");
            afterHour = false;
        } else if (c.isLetter()) {
            // Qt would read some loose letters as part of the pattern, so they are quoted to come
            // out as they stand.
            out += u'\'' + QString(f.at(i)) + u'\'';
        } else {
            out += f.at(i);
        }
        i += n;
    }
    return out;
}

QVariant parseDate(const QString &t)
{
    for (const char *p : {"dd/MM/yyyy", "d/M/yyyy", "dd/MM/yy", "yyyy-MM-dd"}) {
        QDate d = QDate::fromString(t, QString::fromLatin1(p));
        if (d.isValid()) {
            // Qt reads a two-digit year as 19xx. Years below 1950 move on a century: "15/03/24" is
            // read as 1924 and becomes 2024, while "15/03/75" stays in 1975, which gives the range
            // 1950 to 2049.
            if (QLatin1String(p) == QLatin1String("dd/MM/yy") && d.year() < 1950) d = d.addYears(100);
            return d;
        }
    }
    return {};
}

QVariant parseTime(const QString &t)
{
    // The mask "99:99:99" leaves the seconds optional: "08:00:" is 08:00:00.
    const QString s = t.endsWith(u':') ? t.chopped(1) : t;
    for (const char *p : {"HH:mm:ss", "H:mm:ss", "HH:mm", "H:mm", "HH:mm:ss.zzz"}) {
        const QTime v = QTime::fromString(s, QString::fromLatin1(p));
        if (v.isValid()) return v;
    }
    return {};
}

QVariant parseDateTime(const QString &t)
{
    for (const char *p : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy H:mm", "yyyy-MM-ddTHH:mm:ss",
                          "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm"}) {
        const QDateTime v = QDateTime::fromString(t, QString::fromLatin1(p));
        if (v.isValid()) return v;
    }
    // A date without a time is accepted as the start of that day. Text that fits no pattern gives
    // an invalid QVariant, which the callers test with isValid or turn into an invalid QDateTime.
    const QVariant d = parseDate(t);
    if (d.isValid()) return d.toDate().startOfDay();
    return {};
}

std::optional<qint64> parseInteger(const QString &text)
{
    bool ok = false;
    const qint64 v = text.toLongLong(&ok);
    if (ok) return v;
    // Text that is no plain integer may still be a whole amount: "12,00" gives 12 and "1.234.567"
    // gives 1234567. "12,5" is refused, and so is "1.234", since a lone point is a decimal point.
    // Trying toLongLong first keeps integers beyond the range of Currency.
    const auto c = Currency::parse(text);
    if (c && c->raw() % 10000 == 0) return c->raw() / 10000;
    return std::nullopt;
}

} // namespace

// ------------------------------------------------------------------ helpers

bool IsTextFieldType(TFieldType t)
{
    return t == TFieldType::ftString || t == TFieldType::ftFixedChar || t == TFieldType::ftMemo;
}

bool IsNumericFieldType(TFieldType t)
{
    switch (t) {
    case TFieldType::ftSmallint: case TFieldType::ftInteger: case TFieldType::ftLargeint:
    case TFieldType::ftFloat: case TFieldType::ftCurrency: case TFieldType::ftFMTBcd:
        return true;
    default:
        return false;
    }
}

TFieldType FieldTypeOf(FieldKind kind)
{
    switch (kind) {
    case FieldKind::String: return TFieldType::ftString;
    case FieldKind::FixedString: return TFieldType::ftFixedChar;
    case FieldKind::SmallInt: return TFieldType::ftSmallint;
    case FieldKind::Integer: return TFieldType::ftInteger;
    case FieldKind::BigInt: return TFieldType::ftLargeint;
    // NUMERIC columns become ftFMTBcd, not ftCurrency; the conversions below treat the two types
    // alike.
    case FieldKind::Numeric: return TFieldType::ftFMTBcd;
    case FieldKind::Float: return TFieldType::ftFloat;
    case FieldKind::Date: return TFieldType::ftDate;
    case FieldKind::Time: return TFieldType::ftTime;
    case FieldKind::DateTime: return TFieldType::ftTimeStamp;
    case FieldKind::TextBlob: return TFieldType::ftMemo;
    case FieldKind::BinaryBlob: return TFieldType::ftBlob;
    case FieldKind::Boolean: return TFieldType::ftBoolean;
    case FieldKind::Unknown: break;
    }
    return TFieldType::ftUnknown;
}

// Applies a Delphi-style pattern and writes numbers the Brazilian way. In a number pattern the
// characters after the point count the decimals and a comma before it asks for grouping: ",0.00"
// shows 1234.5 as "1.234,50". Null gives an empty text, and a pattern that does not suit the value
// falls back to VariantToDisplay.
QString FormatDisplayValue(const QVariant &v, TFieldType type, const QString &format)
{
    if (isNull(v)) return QString();
    if (format.isEmpty()) return VariantToDisplay(v);
    if (isTemporal(v)) {
        const QString p = qtDatePattern(format);
        if (v.typeId() == QMetaType::QDate) return v.toDate().toString(p);
        if (v.typeId() == QMetaType::QTime) return v.toTime().toString(p);
        return v.toDateTime().toString(p);
    }
    if (isNumber(v) && (format.contains(u'0') || format.contains(u'#'))) {
        const int dot = format.indexOf(u'.');
        const int decimals = dot < 0 ? 0 : static_cast<int>(format.size() - dot - 1);
        const bool grouping = format.left(dot < 0 ? format.size() : dot).contains(u',');
        Currency c;
        if (isCurrency(v) || isDouble(v)) {
            c = toCurrency(v).roundTo(qMin(decimals, 4));
        } else {
            // Whole numbers stay out of Currency, whose factor of 10000 would overflow for large
            // 64-bit values; their decimals are just zeros.
            const qint64 n = v.toLongLong();
            QString digits = QString::number(n < 0 ? -n : n);
            QString s = grouping ? groupDigits(digits) : digits;
            if (decimals > 0) s += u',' + QString(decimals, u'0');
            return n < 0 ? u'-' + s : s;
        }
        const bool neg = c.raw() < 0;
        const QString plain = (neg ? -c : c).toPlain(qMin(decimals, 4));
        const int p = plain.indexOf(u'.');
        const QString intPart = p < 0 ? plain : plain.left(p);
        QString s = grouping ? groupDigits(intPart) : intPart;
        // Currency has four decimals at most, so a longer pattern is filled with zeros:
        // ",0.000000" shows 1.5 as "1,500000".
        if (decimals > 0) s += u',' + (p < 0 ? QString() : plain.mid(p + 1)).leftJustified(decimals, u'0');
        return neg && c.raw() != 0 ? u'-' + s : s;
    }
    Q_UNUSED(type);
    return VariantToDisplay(v);
}

// Turns a Delphi edit mask into a QLineEdit input mask. The digits trade places, as Delphi's 0 is
// a required digit and its 9 an optional one, while Qt has them the other way round.
// "!99/99/0000;1;_" becomes "00/00/9999;_". The middle part, on storing the literals, is left to
// EditMaskValue.
QString EditMaskToInputMask(const QString &editMask)
{
    if (editMask.isEmpty()) return QString();
    const QStringList parts = editMask.split(u';');
    const QString mask = parts.value(0);
    const QString blank = parts.size() > 2 && !parts.at(2).isEmpty() ? parts.at(2).left(1) : QStringLiteral("_");
    QString out;
    for (int i = 0; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        switch (c.unicode()) {
        case '!': break;
        case '9': out += u'0'; break;
        case '0': out += u'9'; break;
        case '#': out += u'#'; break;
        case 'L': out += u'A'; break;
        case 'l': out += u'a'; break;
        case 'A': out += u'N'; break;
        case 'a': out += u'n'; break;
        case 'C': out += u'X'; break;
        case 'c': out += u'x'; break;
        case '>': case '<': out += c; break;
        case '\\':
            // An escaped character stays escaped and is passed over, so the next turn does not
            // read it as a mask letter. A backslash at the very end has nothing to escape and is
            // dropped.
            if (i + 1 < mask.size()) { out += u'\\'; out += mask.at(++i); }
            break;
        default:
            // A literal that has a meaning in a Qt mask needs a backslash, or it would become a
            // typing place.
            if (QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{}").contains(c)) out += u'\\';
            out += c;
        }
    }
    return out + u';' + blank;
}

// Gives the text to store. When the second part of the mask is "0" the literals are not stored:
// "(11) 2345-6789" under "(99) 9999-9999;0;_" gives "1123456789". With another second part, or
// none, the text comes back unchanged.
QString EditMaskValue(const QString &text, const QString &editMask)
{
    const QStringList parts = editMask.split(u';');
    if (parts.size() < 2 || parts.at(1) != QLatin1String("0")) return text;
    const QString mask = parts.at(0);
    const QChar blank = parts.size() > 2 && !parts.at(2).isEmpty() ? parts.at(2).at(0) : QChar(u'_');
    // Literals are gathered as a set of characters and removed by value, not by place, so the text
    // need not line up with the mask.
    QString literais;
    for (int i = 0; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        if (c == u'\\') {
            if (i + 1 < mask.size()) literais += mask.at(++i);
        } else if (!QStringLiteral("09#LlAaCc!<>").contains(c)) {
            literais += c;
        }
    }
    QString out;
    for (const QChar c : text)
        if (c != blank && c != u' ' && !literais.contains(c)) out += c;
    return out;
}

// What is left in an untouched mask is punctuation and blanks, as in "__/__/____", so one letter
// or digit is enough to call the text filled in.
bool IsEmptyMaskText(const QString &text, const QString &editMask)
{
    Q_UNUSED(editMask);
    for (const QChar c : text)
        if (c.isLetterOrNumber()) return false;
    return true;
}

// ------------------------------------------------------------------ TField

TField::TField(Dataset *owner, int index, const QString &name, TFieldType type, int size, int scale)
    : m_ds(owner), m_index(index), m_name(name), m_type(type), m_size(size), m_scale(scale)
{
}

// The reference points into the dataset, to the edit buffer or to a stored record. Copy the value
// before posting, cancelling or reopening, as each of these may free or replace what it refers to.
const QVariant &TField::Value() const { return m_ds->currentValue(m_index); }
void TField::SetValue(const QVariant &v) { m_ds->setCurrentValue(m_index, v); }
bool TField::IsNull() const { return isNull(Value()); }

QVariant TField::OldValue() const { return m_ds->originalValue(m_index); }

// A value (not null) already of the field's own type: converting it gives it back as it is.
bool TField::ofOwnType(const QVariant &v) const
{
    const int tipo = v.typeId();
    switch (m_type) {
    case TFieldType::ftString:
    case TFieldType::ftFixedChar:
    case TFieldType::ftMemo: return tipo == QMetaType::QString;
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger: return tipo == QMetaType::Int;
    case TFieldType::ftLargeint: return tipo == QMetaType::LongLong;
    case TFieldType::ftFloat: return tipo == QMetaType::Double;
    case TFieldType::ftCurrency:
    case TFieldType::ftFMTBcd:
        // Ten-thousandths already: nothing to round to the field's decimals.
        return (m_scale < 0 || m_scale >= 4) && tipo == qMetaTypeId<Currency>();
    case TFieldType::ftDate: return tipo == QMetaType::QDate;
    case TFieldType::ftTimeStamp: return tipo == QMetaType::QDateTime;
    // Types not listed lose nothing: convertIn gives their values back by its longer way.
    default: return false;
    }
}

// Brings a value to the type the field keeps, so later comparisons and writes can rely on it. Null
// becomes an invalid QVariant, and blank text does too for fields that do not hold text. A value
// that does not fit throws with the field's label in the message, before anything in the dataset
// has changed.
QVariant TField::convertIn(const QVariant &v) const
{
    if (isNull(v)) return {};
    auto bad = [&]() -> EVelmorante {
        return EVelmorante(QStringLiteral("'%1' não é um valor válido para o campo %2")
                               .arg(VariantToDisplay(v), DisplayLabel()));
    };
    if (ofOwnType(v)) return v;
    const int tipo = v.typeId();
    const bool text = tipo == QMetaType::QString;
    switch (m_type) {
    case TFieldType::ftString:
    case TFieldType::ftFixedChar:
    case TFieldType::ftMemo:
        // Numbers go into a text field with a decimal comma, the way AsString shows them.
        if (isCurrency(v)) return currencyText(v.value<Currency>());
        if (isDouble(v)) return doubleText(v.toDouble());
        if (isTemporal(v)) return VariantToDisplay(v);
        return v.toString();
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftLargeint: {
        qint64 n = 0;
        if (text) {
            const QString t = v.toString().trimmed();
            if (t.isEmpty()) return {};
            const auto p = parseInteger(t);
            if (!p) throw bad();
            n = *p;
        } else if (isCurrency(v)) {
            const Currency c = v.value<Currency>();
            // A money value with a fraction is refused, as cutting it would lose cents unnoticed.
            // A double is rounded to the nearest integer instead: 2.5 gives 3.
            if (c.raw() % 10000) throw bad();
            n = c.raw() / 10000;
        } else if (isNumber(v)) {
            n = isDouble(v) ? qRound64(v.toDouble()) : v.toLongLong();
        } else {
            throw bad();
        }
        if (m_type == TFieldType::ftLargeint) return QVariant::fromValue<qlonglong>(n);
        // Past this point the value is stored as int; a 64-bit result is kept for ftLargeint
        // alone.
        if (n < INT_MIN || n > INT_MAX) throw bad();
        return static_cast<int>(n);
    }
    case TFieldType::ftFloat:
        if (text) {
            const QString t = v.toString().trimmed();
            if (t.isEmpty()) return {};
            // Currency::parse understands "1.234,5". What it refuses, such as "1e-3", gets a
            // second try as an ordinary double with the comma turned into a point.
            const auto c = Currency::parse(t);
            if (c) return c->toDouble();
            bool ok = false;
            const double d = QString(t).replace(u',', u'.').toDouble(&ok);
            if (!ok) throw bad();
            return d;
        }
        if (isNumber(v)) return isCurrency(v) ? v.value<Currency>().toDouble() : v.toDouble();
        throw bad();
    case TFieldType::ftCurrency:
    case TFieldType::ftFMTBcd: {
        Currency c;
        if (text) {
            const QString t = v.toString().trimmed();
            if (t.isEmpty()) return {};
            const auto p = Currency::parse(t);
            if (!p) throw bad();
            c = *p;
        } else if (isNumber(v)) {
            c = toCurrency(v);
        } else {
            throw bad();
        }
        // The field's own decimals apply at once, so the row shows what will be written: with
        // scale 2, 10.005 becomes 10.01. A scale outside 0 to 3 keeps the four decimals.
        if (m_scale >= 0 && m_scale < 4) c = c.roundTo(m_scale);
        return QVariant::fromValue(c);
    }
    case TFieldType::ftDate: {
        if (text) {
            const QString t = v.toString().trimmed();
            if (t.isEmpty()) return {};
            const QVariant d = parseDate(t);
            if (!d.isValid()) throw bad();
            return d;
        }
        if (v.typeId() == QMetaType::QDate) return v;
        if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
        throw bad();
    }
    case TFieldType::ftTime: {
        if (text) {
            const QString t = v.toString().trimmed();
            if (t.isEmpty()) return {};
            const QVariant d = parseTime(t);
            if (!d.isValid()) throw bad();
            return d;
        }
        if (v.typeId() == QMetaType::QTime) return v;
        if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().time();
        throw bad();
    }
    case TFieldType::ftTimeStamp: {
        if (text) {
            const QString t = v.toString().trimmed();
            if (t.isEmpty()) return {};
            const QVariant d = parseDateTime(t);
            if (!d.isValid()) throw bad();
            return d;
        }
        if (isTemporal(v)) return toDateTime(v);
        throw bad();
    }
    case TFieldType::ftBoolean:
        if (text) {
            const QString t = v.toString().trimmed();
            if (t.isEmpty()) return {};
            for (const char *s : {"True", "S", "Sim", "1", "T"})
                if (t.compare(QLatin1String(s), Qt::CaseInsensitive) == 0) return true;
            // "Não" has a letter outside ASCII, so these words are read as UTF-8; read as Latin-1
            // it would match nothing.
            for (const char *s : {"False", "N", "Não", "0", "F"})
                if (t.compare(QString::fromUtf8(s), Qt::CaseInsensitive) == 0) return false;
            throw bad();
        }
        return v.toBool();
    case TFieldType::ftBlob:
        // Text goes into a blob as Latin-1 bytes, which is how AsString and AsBytes read and write
        // it too.
        return v.typeId() == QMetaType::QByteArray ? v : QVariant(v.toString().toLatin1());
    case TFieldType::ftUnknown:
        break;
    }
    return v;
}

// Writes values in forms that convertIn reads back: decimal comma without closing zeros, and day
// before month. Null gives an empty text.
QString TField::AsString() const
{
    const QVariant &v = Value();
    if (isNull(v)) return QString();
    if (isCurrency(v)) return currencyText(v.value<Currency>());
    if (isDouble(v)) return doubleText(v.toDouble());
    switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QTime: return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        // A timestamp at midnight shows its date alone; Text() keeps the time for editing.
        if (dt.time() == QTime(0, 0)) return dt.date().toString(QStringLiteral("dd/MM/yyyy"));
        return dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QByteArray: return QString::fromLatin1(v.toByteArray());
    default: return v.toString();
    }
}

void TField::SetAsString(const QString &v)
{
    // Blank text clears a number, date or other non-text field. A text field gets it as typed,
    // since spaces can be a value there.
    if (!IsTextFieldType(m_type) && v.trimmed().isEmpty()) SetValue(QVariant());
    else SetValue(v);
}

int TField::AsInteger() const
{
    const QVariant &v = Value();
    if (isNull(v)) return 0;
    // Money loses its fraction towards zero here: 12.99 reads as 12 and -1.5 as -1. Null and text
    // that is no whole number read as 0.
    if (isCurrency(v)) return static_cast<int>(v.value<Currency>().raw() / 10000);
    if (v.typeId() == QMetaType::QString) return parseInteger(v.toString().trimmed()).value_or(0);
    return v.toInt();
}
void TField::SetAsInteger(int v) { SetValue(v); }

qint64 TField::AsLargeInt() const
{
    const QVariant &v = Value();
    if (isNull(v)) return 0;
    if (isCurrency(v)) return v.value<Currency>().raw() / 10000;
    if (v.typeId() == QMetaType::QString) return parseInteger(v.toString().trimmed()).value_or(0);
    return v.toLongLong();
}
void TField::SetAsLargeInt(qint64 v) { SetValue(QVariant::fromValue<qlonglong>(v)); }

double TField::AsFloat() const
{
    const QVariant &v = Value();
    if (isNull(v)) return 0.0;
    if (isCurrency(v)) return v.value<Currency>().toDouble();
    if (v.typeId() == QMetaType::QString) {
        // Text is read with the same rules as typed money, decimal comma included, and gives zero
        // when it cannot be read.
        const auto c = Currency::parse(v.toString().trimmed());
        return c ? c->toDouble() : 0.0;
    }
    return v.toDouble();
}
void TField::SetAsFloat(double v) { SetValue(v); }

Currency TField::AsCurrency() const
{
    const QVariant &v = Value();
    if (isNull(v)) return Currency();
    if (v.typeId() == QMetaType::QString) return Currency::parse(v.toString().trimmed()).value_or(Currency());
    return toCurrency(v);
}
void TField::SetAsCurrency(Currency v) { SetValue(QVariant::fromValue(v)); }

QDateTime TField::AsDateTime() const
{
    const QVariant &v = Value();
    if (isNull(v)) return {};
    if (v.typeId() == QMetaType::QString) return parseDateTime(v.toString().trimmed()).toDateTime();
    return toDateTime(v);
}
// An invalid date is stored as null, so a cleared date control empties the field. SetAsDate and
// SetAsTime do the same.
void TField::SetAsDateTime(const QDateTime &v) { SetValue(v.isValid() ? QVariant(v) : QVariant()); }

QDate TField::AsDate() const
{
    const QVariant &v = Value();
    if (isNull(v)) return {};
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    return AsDateTime().date();
}
void TField::SetAsDate(const QDate &v) { SetValue(v.isValid() ? QVariant(v) : QVariant()); }

QTime TField::AsTime() const
{
    const QVariant &v = Value();
    if (isNull(v)) return {};
    if (v.typeId() == QMetaType::QTime) return v.toTime();
    // Text in a field read as time is parsed as a time alone, whereas AsDate takes the way through
    // AsDateTime and its date patterns.
    if (v.typeId() == QMetaType::QString) return parseTime(v.toString().trimmed()).toTime();
    return v.toDateTime().time();
}
void TField::SetAsTime(const QTime &v) { SetValue(v.isValid() ? QVariant(v) : QVariant()); }

bool TField::AsBoolean() const
{
    const QVariant &v = Value();
    if (isNull(v)) return false;
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed();
        // The same words convertIn takes for true. Other text reads as false here without an
        // error, unlike an assignment to a boolean field.
        for (const char *s : {"True", "S", "Sim", "1", "T"})
            if (t.compare(QLatin1String(s), Qt::CaseInsensitive) == 0) return true;
        return false;
    }
    return v.toBool();
}
void TField::SetAsBoolean(bool v) { SetValue(v); }

QByteArray TField::AsBytes() const
{
    const QVariant &v = Value();
    if (isNull(v)) return {};
    if (v.typeId() == QMetaType::QByteArray) return v.toByteArray();
    return v.toString().toLatin1();
}
void TField::SetAsBytes(const QByteArray &v) { SetValue(v); }

// The handler goes before the format, and the format before AsString. The flag true asks OnGetText
// for the text to show; Text() passes false for the text to edit.
QString TField::DisplayText() const
{
    if (OnGetText) return OnGetText(*this, true);
    if (m_displayFormat.isEmpty()) return AsString();
    return FormatDisplayValue(Value(), m_type, m_displayFormat);
}

QString TField::Text() const
{
    if (OnGetText) return OnGetText(*this, false);
    const QVariant &v = Value();
    // An editor gets the full timestamp even at midnight, where AsString would drop the time.
    if (!isNull(v) && m_type == TFieldType::ftTimeStamp)
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    return AsString();
}

void TField::SetText(const QString &text)
{
    // A handler that wants the usual conversion must call SetTextDefault; calling SetText would
    // bring it back into itself.
    if (OnSetText) OnSetText(*this, text);
    else SetTextDefault(text);
}

void TField::SetTextDefault(const QString &text) { SetAsString(text); }

// ------------------------------------------------------------------ filter

struct Dataset::FilterNode {
    // And and Or use both branches, Not uses left alone, the null tests use field, and Compare
    // uses field, op and literal.
    enum Kind { And, Or, Not, Compare, IsNullTest, NotNullTest } kind = Compare;
    std::shared_ptr<FilterNode> left, right;
    QString field;
    QString op;
    QVariant literal;
};

namespace {

// Reads a filter expression by recursive descent. Each level calls the one that binds tighter, so
// "A = 1 OR B = 2 AND C = 3" groups as A = 1 OR (B = 2 AND C = 3). pos is the place reached in s,
// and an error throws with the whole expression. The caller must check that nothing is left after
// parseOr.
struct FilterParser {
    using Node = Dataset::FilterNode;
    QString s;
    int pos = 0;

    [[noreturn]] void fail() const
    {
        throw EVelmorante(QStringLiteral("Filtro inválido: %1").arg(s));
    }
    void skip() { while (pos < s.size() && s.at(pos).isSpace()) ++pos; }
    // Takes a word only when it stands whole, so a field called ORDEM is not read as OR. pos moves
    // on only when the word matched, which lets a caller try one word after another.
    bool keyword(const char *kw)
    {
        skip();
        const QLatin1String k(kw);
        if (s.mid(pos, k.size()).compare(k, Qt::CaseInsensitive) != 0) return false;
        const int end = pos + static_cast<int>(k.size());
        if (end < s.size() && (s.at(end).isLetterOrNumber() || s.at(end) == u'_')) return false;
        pos = end;
        return true;
    }
    std::shared_ptr<Node> parseOr()
    {
        auto l = parseAnd();
        while (keyword("OR")) {
            auto n = std::make_shared<Node>();
            n->kind = Node::Or; n->left = l; n->right = parseAnd();
            l = n;
        }
        return l;
    }
    std::shared_ptr<Node> parseAnd()
    {
        auto l = parseNot();
        while (keyword("AND")) {
            auto n = std::make_shared<Node>();
            n->kind = Node::And; n->left = l; n->right = parseNot();
            l = n;
        }
        return l;
    }
    std::shared_ptr<Node> parseNot()
    {
        if (keyword("NOT")) {
            auto n = std::make_shared<Node>();
            // Calling itself allows "NOT NOT X = 1" and makes NOT cover a single test or bracket,
            // not the AND that follows.
            n->kind = Node::Not; n->left = parseNot();
            return n;
        }
        return parsePrimary();
    }
    QString identifier()
    {
        skip();
        if (pos >= s.size()) fail();
        QChar open = s.at(pos);
        // A name in square brackets or double quotes may hold spaces or signs that would end a
        // bare name. It runs to the first closing mark.
        if (open == u'[' || open == u'"') {
            const QChar close = open == u'[' ? u']' : u'"';
            const int end = s.indexOf(close, pos + 1);
            if (end < 0) fail();
            QString name = s.mid(pos + 1, end - pos - 1);
            pos = end + 1;
            return name;
        }
        const int start = pos;
        while (pos < s.size() && (s.at(pos).isLetterOrNumber() || s.at(pos) == u'_' || s.at(pos) == u'$')) ++pos;
        if (pos == start) fail();
        return s.mid(start, pos - start);
    }
    QVariant literal()
    {
        skip();
        if (pos >= s.size()) fail();
        if (s.at(pos) == u'\'') {
            QString out;
            ++pos;
            for (;;) {
                if (pos >= s.size()) fail();
                const QChar c = s.at(pos++);
                if (c == u'\'') {
                    // Two quotes in a row inside a text stand for one, as in SQL: 'D''Oeste' gives
                    // D'Oeste.
                    if (pos < s.size() && s.at(pos) == u'\'') { out += u'\''; ++pos; continue; }
                    break;
                }
                out += c;
            }
            return out;
        }
        const int start = pos;
        while (pos < s.size() && (s.at(pos).isDigit() || s.at(pos) == u'.' || s.at(pos) == u'-' || s.at(pos) == u'+')) ++pos;
        const QString num = s.mid(start, pos - start);
        if (num.isEmpty()) fail();
        // Without a point the number is an integer; with one it becomes exact money, so 10.50 is
        // 105000 ten-thousandths. Signs are gathered freely here and the conversions refuse a
        // misplaced one.
        if (!num.contains(u'.')) {
            bool ok = false;
            const qlonglong n = num.toLongLong(&ok);
            if (!ok) fail();
            return n;
        }
        const auto c = Currency::parse(num);
        if (!c) fail();
        return QVariant::fromValue(*c);
    }
    std::shared_ptr<Node> parsePrimary()
    {
        skip();
        if (pos < s.size() && s.at(pos) == u'(') {
            ++pos;
            auto n = parseOr();
            skip();
            if (pos >= s.size() || s.at(pos) != u')') fail();
            ++pos;
            return n;
        }
        auto n = std::make_shared<Node>();
        n->field = identifier();
        if (keyword("IS")) {
            // NOT is optional between IS and NULL, and IS must end in NULL; nothing else may
            // follow it.
            const bool neg = keyword("NOT");
            if (!keyword("NULL")) fail();
            n->kind = neg ? Node::NotNullTest : Node::IsNullTest;
            return n;
        }
        if (keyword("LIKE")) {
            n->op = QStringLiteral("LIKE");
        } else {
            skip();
            // The two-character operators come first: were "<" tried before "<=", the "=" would be
            // left over and the literal after it would fail.
            static const char *ops[] = {"<>", "!=", "<=", ">=", "=", "<", ">"};
            for (const char *o : ops) {
                const QLatin1String op(o);
                if (s.mid(pos, op.size()) == op) { n->op = op; pos += static_cast<int>(op.size()); break; }
            }
            if (n->op.isEmpty()) fail();
        }
        n->literal = literal();
        return n;
    }
};

} // namespace

// ------------------------------------------------------------------ Dataset

Dataset::Dataset(QObject *parent) : QObject(parent) {}

Dataset::Dataset(Connection &connection, QObject *parent) : QObject(parent), m_conn(&connection) {}

Dataset::~Dataset()
{
    // Links between master and details are bare pointers kept on both sides. Both must be undone
    // here, or a later move in the master, or a detail's next Open, would follow a pointer to a
    // dead object.
    SetMasterSource(nullptr);
    for (Dataset *d : m_details) d->m_master = nullptr;
}

void Dataset::SetCommandText(const QString &sql)
{
    // Setting the same text again keeps the parameter values already given.
    if (sql == m_sql && !m_params.empty()) return;
    m_sql = sql;
    QStringList names;
    SqlQuery::parseNamedParams(sql, &names);
    m_params.clear();
    m_paramSlots.clear();
    for (const QString &n : names) {
        // A name used twice shares one parameter, while each placeholder keeps its own entry in
        // m_paramSlots: ":ID, :ID, :DIA" makes two parameters and the slots 0, 0, 1. Placeholders
        // without a name are not shared.
        int slot = -1;
        if (!n.isEmpty())
            for (int i = 0; i < static_cast<int>(m_params.size()); ++i)
                if (m_params[i].Name.compare(n, Qt::CaseInsensitive) == 0) { slot = i; break; }
        if (slot < 0) {
            m_params.push_back(TParam{n, QVariant()});
            slot = static_cast<int>(m_params.size()) - 1;
        }
        m_paramSlots.push_back(slot);
    }
}

QString Dataset::TableName() const
{
    if (!m_tableName.isEmpty()) return m_tableName;
    // Without a table name set by the program, the first field that comes from a table decides;
    // computed columns have no relation and are passed over.
    for (const auto &f : m_fields)
        if (!f->m_relation.isEmpty()) return f->m_relation;
    return QString();
}

TParam &Dataset::Params(int index)
{
    if (index < 0 || index >= ParamCount())
        throw EVelmorante(QStringLiteral("Parâmetro %1 inexistente").arg(index));
    return m_params[index];
}

TParam *Dataset::FindParam(const QString &name)
{
    const QString n = name.startsWith(u':') ? name.mid(1) : name;
    for (auto &p : m_params)
        if (!p.Name.isEmpty() && p.Name.compare(n, Qt::CaseInsensitive) == 0) return &p;
    return nullptr;
}

TParam &Dataset::ParamByName(const QString &name)
{
    TParam *p = FindParam(name);
    if (!p) throw EVelmorante(QStringLiteral("Parâmetro %1 inexistente").arg(name));
    return *p;
}

void Dataset::ClearParams()
{
    for (auto &p : m_params) p.Value = QVariant();
}

// ---- in-memory table

void Dataset::ClearFieldDefs()
{
    if (Active()) Close();
    m_defs.clear();
}

void Dataset::AddFieldDef(const QString &name, TFieldType type, int size, bool required, int scale)
{
    m_defs.push_back(FieldDef{name, type, size, scale, required});
}

// Builds an empty table from the field definitions and opens it. The definitions stay, so a later
// Open without SQL can build it anew. Earlier rows and fields are dropped, and pointers to the old
// fields end with them.
void Dataset::CreateDataSet()
{
    if (Active()) Close();
    m_insertSql.clear();
    m_fields.clear();
    m_fieldIndexValid = false;
    for (const auto &d : m_defs) {
        auto f = std::make_unique<TField>(this, static_cast<int>(m_fields.size()), d.name, d.type, d.size, d.scale);
        f->m_required = d.required;
        m_fields.push_back(std::move(f));
    }
    // Marks rows that no query can bring back, so Refresh and a moving master leave them alone.
    m_inMemory = true;
    m_records.clear();
    m_pendentesDesde = 0;
    m_order.clear();
    m_view.clear();
    m_cur = -1;
    m_eof = m_bof = true;
    setState(DatasetState::dsBrowse);
    if (AfterOpen) AfterOpen(*this);
    notifyReset();
    notifyCurrent();
}

// Empties the local copy alone. Changes waiting to be applied go with the rows, and no DELETE
// reaches the database.
void Dataset::EmptyDataSet()
{
    requireActive();
    if (m_state != DatasetState::dsBrowse) Cancel();
    m_records.clear();
    m_pendentesDesde = 0;
    m_order.clear();
    m_view.clear();
    m_cur = -1;
    m_eof = m_bof = true;
    notifyReset();
    notifyCurrent();
}

// ---- open / close

void Dataset::buildFields(const std::vector<ColumnInfo> &cols, bool keepOrigins)
{
    // The kept INSERT text was built from the old columns, so it has to be built again.
    m_insertSql.clear();
    // When the columns match in number, order, name, type and scale, the field objects are kept.
    // Handlers, formats and TField pointers held by the program thus survive a reopening; a
    // changed result set replaces them all.
    bool same = cols.size() == m_fields.size() && !m_fields.empty();
    for (size_t i = 0; same && i < cols.size(); ++i) {
        const TField &f = *m_fields[i];
        same = f.m_name == cols[i].name && f.m_type == FieldTypeOf(cols[i].kind) && f.m_scale == cols[i].scale;
    }
    // The query wrapped for a sort or a search names its own derived table
    // as the columns' origin: the fields keep the tables they came from.
    if (same && keepOrigins) return;
    if (!same) {
        m_fields.clear();
        m_fieldIndexValid = false;
        for (const auto &c : cols) {
            const int size = c.kind == FieldKind::String || c.kind == FieldKind::FixedString ? c.length : 0;
            m_fields.push_back(std::make_unique<TField>(this, static_cast<int>(m_fields.size()), c.name,
                                                        FieldTypeOf(c.kind), size, c.scale));
        }
    }
    // Without a name from the program, the table of the first column counts as the dataset's own.
    const QString table = m_tableName.isEmpty() && !cols.empty() ? cols.front().relation : m_tableName;
    for (size_t i = 0; i < cols.size(); ++i) {
        TField &f = *m_fields[i];
        f.m_origin = cols[i].origin;
        f.m_relation = cols[i].relation;
        const bool own = !f.m_relation.isEmpty() && f.m_relation.compare(table, Qt::CaseInsensitive) == 0;
        // A NOT NULL column of the own table must be filled in before Post. Fields that are kept
        // retain their present setting.
        if (!same) f.m_required = own && !cols[i].nullable;
        // Only the table's own columns are written by default; joined and
        // computed columns are read only as far as the database goes.
        f.m_flags = own ? (pfInUpdate | pfInWhere) : 0;
    }
    // The flags were just written without pfInKey, so the primary key must be looked up again
    // before the next write.
    m_pkLooked = false;
}

// When m_keyFromParams is set, the query's named parameters tell the key: with "WHERE ID = :ID"
// the field ID becomes the key and the other fields count as writable. Without a named parameter
// the flags from buildFields stand.
void Dataset::applyKeyRoles()
{
    if (!m_keyFromParams) return;
    bool named = false;
    for (const auto &p : m_params) named = named || !p.Name.isEmpty();
    if (!named) return;
    for (auto &f : m_fields) {
        bool key = false;
        for (const auto &p : m_params)
            if (!p.Name.isEmpty() && p.Name.compare(f->m_name, Qt::CaseInsensitive) == 0) key = true;
        f->m_flags = key ? (pfInUpdate | pfInWhere | pfInKey) : (pfInUpdate | pfInWhere);
    }
    // The roles are settled, so ApplyUpdates will not ask the system tables.
    m_pkLooked = true;
}

void Dataset::Open()
{
    if (Active()) Close();
    if (m_sql.trimmed().isEmpty()) {
        if (!m_defs.empty()) { CreateDataSet(); return; }
        throw EVelmorante(QStringLiteral("Dataset sem comando SQL"));
    }
    if (!m_conn) throw EVelmorante(QStringLiteral("Dataset sem conexão"));
    // Master values go in before BeforeOpen, so a handler sees them and can set parameters the
    // master has no field for.
    if (m_master) paramsFromMaster();
    if (BeforeOpen) BeforeOpen(*this);

    m_cursor.reset();
    m_records.clear();
    m_pendentesDesde = 0;
    m_order.clear();
    m_inMemory = false;
    if (paged()) {
        QVariantList values;
        // pagedSelect returns m_sql itself when there is nothing to sort or search, so a different
        // text means a wrapped query, whose columns no longer name their true tables.
        const QString sql = pagedSelect(values);
        m_cursor = std::make_unique<SqlCursor>(*m_conn, sql, values);
        buildFields(m_cursor->columns(), sql != m_sql);
        // The first page must wait for buildFields, because OnReadColumn is given the field of
        // each value.
        readPage(m_packetRecords);
    } else {
        SqlQuery q(*m_conn);
        q.prepare(m_sql);
        for (int i = 0; i < static_cast<int>(m_paramSlots.size()); ++i) q.bindValue(i, m_params[m_paramSlots[i]].Value);
        q.exec();

        buildFields(q.columns());
        auto rows = q.takeRows();
        m_records.resize(rows.size());
        m_order.resize(rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            m_records[i].values = std::move(rows[i]);
            // Ids keep counting across openings, so a bookmark taken before a reopening does not
            // match some other row by chance.
            m_records[i].id = m_nextId++;
            m_order[i] = static_cast<int>(i);
        }
        if (OnReadColumn)
            for (Record &r : m_records)
                for (const auto &f : m_fields) r.values[f->m_index] = OnReadColumn(*f, r.values[f->m_index]);
    }
    applyKeyRoles();
    m_state = DatasetState::dsBrowse;
    m_cur = -1;
    // A sort or filter in memory over the first page would order or test that page alone, so the
    // remaining rows are read first.
    if (memoryNeedsEveryRow()) readEveryRow();
    rebuildView(false);
    if (AfterOpen) AfterOpen(*this);
    notifyReset();
    if (!m_disableCount) emit stateChanged();
    afterScroll();
    // The loop runs over a copy, since reopening a detail calls its handlers, and these may attach
    // or detach datasets.
    for (Dataset *d : std::vector<Dataset *>(m_details)) d->masterMoved();
}

void Dataset::Close()
{
    // An edit under way is cancelled, not posted, and posted changes not yet applied are dropped
    // with the records. The fields stay, ready for buildFields to keep them at the next Open.
    if (!Active()) return;
    if (m_state == DatasetState::dsEdit || m_state == DatasetState::dsInsert) Cancel();
    if (BeforeClose) BeforeClose(*this);
    m_cursor.reset();
    m_records.clear();
    m_pendentesDesde = 0;
    m_order.clear();
    m_view.clear();
    m_buffer.clear();
    m_insertQuery.reset();
    m_cur = -1;
    m_eof = m_bof = true;
    m_state = DatasetState::dsInactive;
    if (AfterClose) AfterClose(*this);
    notifyReset();
    if (!m_disableCount) emit stateChanged();
    notifyCurrent();
    // The details reopen with null in their named parameters, because paramsFromMaster finds the
    // master closed.
    for (Dataset *d : std::vector<Dataset *>(m_details)) d->masterMoved();
}

void Dataset::Refresh()
{
    requireActive();
    CheckBrowseMode();
    if (m_inMemory) return;
    // The place is kept by number, not by key. Pages are read until that number exists, and if the
    // result became shorter the last row is taken.
    const int rec = RecNo();
    Open();
    while (rec > RecordCount() && CanFetchMore()) FetchMore();
    if (rec > 0 && !m_view.empty()) SetRecNo(qMin(rec, RecordCount()));
}

void Dataset::requireActive() const
{
    if (!Active()) throw EVelmorante(QStringLiteral("Operação não permitida com o dataset fechado"));
}

// ---- fields

TField &Dataset::Fields(int index) const
{
    if (index < 0 || index >= FieldCount()) throw EVelmorante(QStringLiteral("Campo %1 inexistente").arg(index));
    return *m_fields[index];
}

TField *Dataset::FindField(const QString &name) const
{
    // The readers look fields up by name for every row: a scan of a wide
    // row's fields per look-up weighed on every message written, and so did
    // folding each name into a new string.
    constexpr int kMaxDobrado = 64;
    char16_t dobrado[kMaxDobrado];
    const int n = int(name.size());
    bool ascii = true;
    for (int i = 0; i < n && ascii; ++i) {
        const char16_t c = name.at(i).unicode();
        // The table below is searched by an ASCII-folded name; a name with other letters takes the
        // plain scan, where Qt folds the case.
        if (c >= 0x80) ascii = false;
        else if (i < kMaxDobrado) dobrado[i] = c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
    }
    if (!ascii) {
        for (const auto &f : m_fields)
            if (f->m_name.compare(name, Qt::CaseInsensitive) == 0) return f.get();
        return nullptr;
    }
    if (!m_fieldIndexValid) {
        m_fieldIndex.clear();
        for (const auto &f : m_fields) {
            const QString chave = f->m_name.toCaseFolded();
            // The first of two fields with the same name wins, as it does in the scan above.
            if (!m_fieldIndex.contains(chave)) m_fieldIndex.insert(chave, f->m_index);
        }
        m_fieldIndexValid = true;
    }
    // An ASCII name folds to its lower case.
    const QString chave = n <= kMaxDobrado ? QString::fromRawData(reinterpret_cast<const QChar *>(dobrado), n)
                                           : name.toCaseFolded();
    // The key may wrap the local buffer without copying it, which is enough for a look-up; a key
    // put into the table must own its text.
    const auto it = m_fieldIndex.constFind(chave);
    return it == m_fieldIndex.cend() ? nullptr : m_fields[*it].get();
}

TField &Dataset::FieldByName(const QString &name) const
{
    TField *f = FindField(name);
    if (!f) throw EVelmorante(QStringLiteral("Campo '%1' não encontrado").arg(name));
    return *f;
}

QStringList Dataset::FieldNames() const
{
    QStringList out;
    for (const auto &f : m_fields) out << f->m_name;
    return out;
}

const std::vector<QVariant> &Dataset::rowValues(int rec) const { return m_records[rec].values; }

const QVariant &Dataset::currentValue(int field) const
{
    static const QVariant none;
    // Three sources in order: the record being filtered or drawn, the buffer of the row being
    // edited, then the current record. The first lets handlers read another row through the
    // ordinary fields without moving the cursor. With no row a shared null is returned, since the
    // result is a reference.
    if (m_filterRec >= 0) return m_records[m_filterRec].values[field];
    if (m_state == DatasetState::dsEdit || m_state == DatasetState::dsInsert) return m_buffer[field];
    if (m_cur < 0 || m_cur >= static_cast<int>(m_view.size())) return none;
    return m_records[m_view[m_cur]].values[field];
}

QVariant Dataset::originalValue(int field) const
{
    // A row being inserted has no earlier value. Otherwise this gives the value before the first
    // change not yet applied, or the stored one if there is none; what is typed in the buffer does
    // not count.
    if (m_state == DatasetState::dsInsert || m_cur < 0 || m_cur >= static_cast<int>(m_view.size())) return {};
    const Record &rec = m_records[m_view[m_cur]];
    return rec.original ? (*rec.original)[field] : rec.values[field];
}

void Dataset::setCurrentValue(int field, const QVariant &v)
{
    if (m_state != DatasetState::dsEdit && m_state != DatasetState::dsInsert) throw EVelmorante(kNotEditing);
    TField &f = *m_fields[field];
    QVariant &held = m_buffer[field];
    if (!held.isValid() && !f.OnValidate && !f.OnChange && !isNull(v) && f.ofOwnType(v)) {
        // A new row's empty place given a value as the field keeps it (the
        // rows of a loop): nothing to convert, compare or call. A copy
        // swapped in costs half of an assignment.
        QVariant(v).swap(held);
        m_modified = true;
    } else {
        // Converting and validating come before the buffer is touched, so an exception from either
        // leaves the old value in place.
        QVariant nv = f.convertIn(v);
        if (f.OnValidate) f.OnValidate(f, nv);
        // A new row's buffer is empty: nothing to compare with.
        if (!held.isValid() ? !nv.isValid() : sameValue(held, nv) && held.typeId() == nv.typeId()) return;
        held = std::move(nv);
        m_modified = true;
        // The new value is in the buffer by now, so the handler reads it through the field and may
        // set other fields. Assigning the same value again does not get this far.
        if (f.OnChange) f.OnChange(f);
    }
    // Rows filled in a loop have no one listening, and the signal costs a name copy per value.
    static const QMetaMethod sinal = QMetaMethod::fromSignal(&Dataset::fieldChanged);
    if (!m_disableCount && m_fieldChangedConnects && isSignalConnected(sinal)) emit fieldChanged(f.m_name);
}

void Dataset::connectNotify(const QMetaMethod &signal)
{
    // The count only goes up in this code. It spares the look-up while no one has connected;
    // isSignalConnected still decides whether the signal is sent.
    if (signal == QMetaMethod::fromSignal(&Dataset::fieldChanged)) ++m_fieldChangedConnects;
    QObject::connectNotify(signal);
}

// ---- view, order, filter

void Dataset::rebuildView(bool keepCurrent)
{
    // Remembers the record, not the place in the view, as places change with the filter and the
    // order. If that record falls out of the view, the first row becomes current.
    const int curRec = keepCurrent && m_cur >= 0 && m_cur < static_cast<int>(m_view.size()) ? m_view[m_cur] : -1;
    m_view.clear();
    m_view.reserve(m_order.size());
    const bool filtering = m_filtered && (m_filterTree || OnFilterRecord);
    for (int rec : m_order) {
        if (m_records[rec].removed) continue;
        if (filtering && !passesFilter(rec)) continue;
        m_view.push_back(rec);
    }
    sortView();
    m_cur = -1;
    if (curRec >= 0) {
        auto it = std::find(m_view.begin(), m_view.end(), curRec);
        if (it != m_view.end()) m_cur = static_cast<int>(it - m_view.begin());
    }
    if (m_cur < 0 && !m_view.empty()) m_cur = 0;
    m_eof = m_bof = m_view.empty();
}

// The first key that differs decides. A descending key turns the whole result round, nulls
// included, so they come first in ascending and last in descending order, as engineOrder asks of
// the engine.
int Dataset::compareRecords(int a, int b) const
{
    for (const auto &[field, desc] : m_sortKeys) {
        const int c = compareValues(m_records[a].values[field], m_records[b].values[field], TextCompare::Locale);
        if (c) return desc ? -c : c;
    }
    return 0;
}

void Dataset::sortView()
{
    if (m_sortKeys.empty()) return;
    // A stable sort leaves rows with equal keys in their order of arrival.
    std::stable_sort(m_view.begin(), m_view.end(), [this](int a, int b) { return compareRecords(a, b) < 0; });
}

void Dataset::SetIndexFieldNames(const QString &names)
{
    // Keys are collected aside first: an unknown field throws here and the present order stays.
    // "NOME;DATA DESC" gives two keys, the second descending.
    std::vector<std::pair<int, bool>> keys;
    for (QString part : names.split(u';', Qt::SkipEmptyParts)) {
        part = part.trimmed();
        bool desc = false;
        if (part.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive)) { desc = true; part.chop(5); }
        else if (part.endsWith(QLatin1String(" ASC"), Qt::CaseInsensitive)) part.chop(4);
        keys.emplace_back(FieldByName(part.trimmed()).Index(), desc);
    }
    if (Active()) CheckBrowseMode();
    m_indexFieldNames = names;
    m_sortKeys = std::move(keys);
    m_engineSort = false;
    if (paged() && m_conn && !m_sql.isEmpty()) {
        // A paged dataset lets the engine sort when engineOrder can put the names into SQL; with
        // no names the query's own order returns. The memory keys are then emptied, or every row
        // would be read and sorted a second time.
        m_engineSort = m_sortKeys.empty() || !engineOrder().isEmpty();
        if (m_engineSort) {
            m_sortKeys.clear();
            if (Active()) requery();
            return;
        }
    }
    if (Active()) {
        // The engine cannot give this order, so the remaining rows are read and sorted in memory,
        // with the current row kept.
        if (memoryNeedsEveryRow()) readEveryRow();
        rebuildView(true);
        notifyReset();
        notifyCurrent();
    }
}

void Dataset::SetFilter(const QString &expression)
{
    std::shared_ptr<FilterNode> tree;
    if (!expression.trimmed().isEmpty()) {
        FilterParser p{expression};
        tree = p.parseOr();
        p.skip();
        // Text left over after a complete expression, as in "A = 1 B", is refused. A bad filter
        // throws before the old one is replaced.
        if (p.pos != expression.size()) p.fail();
    }
    if (Active()) CheckBrowseMode();
    m_filterText = expression;
    m_filterTree = tree;
    // The filter can be set ahead of time; it takes effect when SetFiltered turns it on.
    if (Active() && m_filtered) {
        if (memoryNeedsEveryRow()) readEveryRow();
        rebuildView(false);
        notifyReset();
        afterScroll();
    }
}

void Dataset::SetFiltered(bool on)
{
    if (Active()) CheckBrowseMode();
    if (on == m_filtered) return;
    m_filtered = on;
    // The shown-text search is part of the SQL, so switching it means running the query again
    // instead of choosing among the rows at hand.
    if (Active() && paged() && !m_searchSql.isEmpty()) {
        requery();
        return;
    }
    if (Active()) {
        if (memoryNeedsEveryRow()) readEveryRow();
        // Turning the filter on goes to the first row that passes; turning it off keeps the
        // current row.
        rebuildView(!on);
        notifyReset();
        afterScroll();
    }
}

bool Dataset::passesFilter(int rec)
{
    // Clears the record under test however the function ends; were it left set after an exception,
    // each later field read would answer from that row.
    struct Guard {
        int &r;
        ~Guard() { r = -1; }
    } guard{m_filterRec};
    m_filterRec = rec;
    std::function<bool(const FilterNode &)> eval = [&](const FilterNode &n) -> bool {
        switch (n.kind) {
        case FilterNode::And: return eval(*n.left) && eval(*n.right);
        case FilterNode::Or: return eval(*n.left) || eval(*n.right);
        case FilterNode::Not: return !eval(*n.left);
        case FilterNode::IsNullTest: return FieldByName(n.field).IsNull();
        case FilterNode::NotNullTest: return !FieldByName(n.field).IsNull();
        case FilterNode::Compare: break;
        }
        TField &f = FieldByName(n.field);
        const QVariant v = f.Value();
        // A null field fails each comparison, "<>" included, so such rows need IS NULL to be
        // found. NOT around such a comparison turns the false into true.
        if (isNull(v)) return false;
        const TextCompare mode = m_filterNoCase ? TextCompare::NoCase : TextCompare::Exact;
        if (n.op == QLatin1String("LIKE")) {
            // LIKE becomes a regular expression over the whole text: % is ".*", _ is "." and other
            // characters are escaped, so "A.%" asks for a text that begins with "A.".
            QString rx;
            for (const QChar c : n.literal.toString()) {
                if (c == u'%') rx += QLatin1String(".*");
                else if (c == u'_') rx += u'.';
                else rx += QRegularExpression::escape(QString(c));
            }
            QRegularExpression re(QRegularExpression::anchoredPattern(rx),
                                  m_filterNoCase ? QRegularExpression::CaseInsensitiveOption
                                                 : QRegularExpression::NoPatternOption);
            return re.match(f.AsString()).hasMatch();
        }
        QVariant lit = n.literal;
        if (!IsTextFieldType(f.DataType())) {
            // A literal is brought to the field's type, so '01/02/2024' is compared with a date as
            // a date. If it cannot be converted it stays as written.
            try { lit = f.convertIn(lit); } catch (const EVelmorante &) {}
        }
        const int c = compareValues(v, lit, mode);
        if (n.op == QLatin1String("=")) return c == 0;
        if (n.op == QLatin1String("<>") || n.op == QLatin1String("!=")) return c != 0;
        if (n.op == QLatin1String("<")) return c < 0;
        if (n.op == QLatin1String(">")) return c > 0;
        if (n.op == QLatin1String("<=")) return c <= 0;
        return c >= 0;
    };
    // Both tests must pass, the expression first; the handler is not called for a row the
    // expression already refused.
    if (m_filterTree && !eval(*m_filterTree)) return false;
    if (OnFilterRecord && !OnFilterRecord(*this)) return false;
    return true;
}

// ---- navigation

void Dataset::beforeScroll()
{
    if (BeforeScroll) BeforeScroll(*this);
}

void Dataset::afterScroll()
{
    // Handler, signal, then details: by the time the details reopen, the master's own listeners
    // have seen the new row.
    if (AfterScroll) AfterScroll(*this);
    notifyCurrent();
    for (Dataset *d : std::vector<Dataset *>(m_details)) d->masterMoved();
}

void Dataset::setCursor(int pos, bool scrollEvents)
{
    if (scrollEvents) beforeScroll();
    m_cur = pos;
    if (scrollEvents) afterScroll();
}

void Dataset::First()
{
    requireActive();
    CheckBrowseMode();
    beforeScroll();
    m_cur = m_view.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.empty();
    afterScroll();
}

void Dataset::Last()
{
    requireActive();
    CheckBrowseMode();
    // The last row of a paged dataset is known only after the remaining pages were read.
    FetchAll();
    beforeScroll();
    m_cur = static_cast<int>(m_view.size()) - 1;
    m_eof = true;
    m_bof = m_view.empty();
    afterScroll();
}

void Dataset::Next()
{
    requireActive();
    CheckBrowseMode();
    // On the last row at hand the next page is read before giving up. m_eof rises when there is
    // nowhere left to go, not on reaching the last row, so a loop that runs until the end also
    // handles that row.
    if (m_cur + 1 >= static_cast<int>(m_view.size())) FetchMore();
    if (m_cur + 1 < static_cast<int>(m_view.size())) {
        beforeScroll();
        ++m_cur;
        m_bof = false;
        afterScroll();
    } else {
        m_eof = true;
    }
}

void Dataset::Prior()
{
    requireActive();
    CheckBrowseMode();
    if (m_cur > 0) {
        beforeScroll();
        --m_cur;
        m_eof = false;
        afterScroll();
    } else {
        m_bof = true;
    }
}

void Dataset::MoveBy(int distance)
{
    if (distance > 0) while (distance-- > 0 && !m_eof) Next();
    else while (distance++ < 0 && !m_bof) Prior();
}

int Dataset::RecNo() const
{
    // Counts from 1; 0 means no current row.
    if (m_cur < 0 || m_view.empty()) return 0;
    return m_cur + 1;
}

void Dataset::SetRecNo(int recNo)
{
    requireActive();
    CheckBrowseMode();
    while (recNo > RecordCount() && CanFetchMore()) FetchMore();
    // A number that does not exist even after reading on is ignored, and the current row stays.
    if (recNo < 1 || recNo > RecordCount()) return;
    m_eof = m_bof = false;
    setCursor(recNo - 1);
}

// Looks for the first row, from the top of the view, whose fields equal the given values; names
// are separated by semicolons and need one value each. It moves there and returns true. If nothing
// matches, it returns false without going to another row.
bool Dataset::Locate(const QString &fieldNames, const QVariantList &values, int options)
{
    requireActive();
    CheckBrowseMode();
    std::vector<TField *> fields;
    for (const QString &n : fieldNames.split(u';', Qt::SkipEmptyParts)) fields.push_back(&FieldByName(n.trimmed()));
    if (fields.size() != static_cast<size_t>(values.size()))
        throw EVelmorante(QStringLiteral("Locate: %1 campos e %2 valores").arg(fields.size()).arg(values.size()));
    std::vector<QVariant> wanted;
    for (size_t i = 0; i < fields.size(); ++i) {
        QVariant w = values[static_cast<int>(i)];
        if (!IsTextFieldType(fields[i]->DataType())) {
            // A value that does not convert to the field's type is compared as it is; it then
            // usually finds nothing instead of raising an error.
            try { w = fields[i]->convertIn(w); } catch (const EVelmorante &) {}
        }
        wanted.push_back(w);
    }
    const bool noCase = options & loCaseInsensitive;
    const bool partial = options & loPartialKey;
    for (int pos = 0;; ++pos) {
        // Pages are read as the search needs them, so a match near the top leaves the rest unread.
        if (pos >= static_cast<int>(m_view.size())) {
            if (!CanFetchMore()) break;
            FetchMore();
            if (pos >= static_cast<int>(m_view.size())) break;
        }
        const auto &row = m_records[m_view[pos]].values;
        bool match = true;
        for (size_t i = 0; match && i < fields.size(); ++i) {
            const QVariant &v = row[fields[i]->Index()];
            // A partial key counts for text fields alone: "Mar" finds "Maria". Numbers and dates
            // must be equal.
            if (partial && IsTextFieldType(fields[i]->DataType()) && !isNull(v))
                match = v.toString().startsWith(wanted[i].toString(), noCase ? Qt::CaseInsensitive : Qt::CaseSensitive);
            else
                match = compareValues(v, wanted[i], noCase ? TextCompare::NoCase : TextCompare::Exact) == 0;
        }
        if (match) {
            m_eof = m_bof = false;
            setCursor(pos);
            return true;
        }
    }
    return false;
}

QVariant Dataset::RowValue(int row, int fieldIndex) const
{
    if (row < 0 || row >= static_cast<int>(m_view.size()) || fieldIndex < 0 || fieldIndex >= FieldCount()) return {};
    // The row under edit shows the buffer. A row being inserted has no place in the view until
    // Post, so the insert state needs no case here.
    if (row == m_cur && m_state == DatasetState::dsEdit) return m_buffer[fieldIndex];
    return m_records[m_view[row]].values[fieldIndex];
}

QString Dataset::RowDisplayText(int row, int fieldIndex) const
{
    if (fieldIndex < 0 || fieldIndex >= FieldCount()) return {};
    const TField &f = *m_fields[fieldIndex];
    if (f.OnGetText && row >= 0 && row < static_cast<int>(m_view.size())) {
        auto *self = const_cast<Dataset *>(this);
        // OnGetText may read any field of the dataset, so the row being drawn is put in place of
        // the current one. The old value is restored, also on an exception, as the call may come
        // from inside another such read.
        const int saved = self->m_filterRec;
        self->m_filterRec = m_view[row];
        QString t;
        try { t = f.OnGetText(f, true); } catch (...) { self->m_filterRec = saved; throw; }
        self->m_filterRec = saved;
        return t;
    }
    const QVariant v = RowValue(row, fieldIndex);
    if (!f.m_displayFormat.isEmpty()) return FormatDisplayValue(v, f.m_type, f.m_displayFormat);
    if (isNull(v)) return {};
    if (isCurrency(v)) return currencyText(v.value<Currency>());
    return VariantToDisplay(v);
}

// Returns resultField from the first row whose key equals keyValue, without moving the cursor; an
// invalid QVariant means no such row. Text must match exactly, letter case included.
QVariant Dataset::Lookup(const QString &keyField, const QVariant &keyValue, const QString &resultField,
                         bool ignoreFilter) const
{
    const TField &key = FieldByName(keyField);
    const TField &result = FieldByName(resultField);
    // The wanted row may lie beyond the pages read so far, so they are all read first; the
    // const_cast covers that loading.
    const_cast<Dataset *>(this)->FetchAll();
    QVariant wanted = keyValue;
    if (!IsTextFieldType(key.DataType())) {
        try { wanted = key.convertIn(wanted); } catch (const EVelmorante &) {}
    }
    auto matches = [&](int rec) {
        return sameValue(m_records[rec].values[key.Index()], wanted);
    };
    if (ignoreFilter) {
        // Goes through the records in arrival order and past the filter, but leaves out deleted
        // ones. The other branch sees the view as shown.
        for (int rec : m_order)
            if (!m_records[rec].removed && matches(rec)) return m_records[rec].values[result.Index()];
    } else {
        for (int rec : m_view)
            if (matches(rec)) return m_records[rec].values[result.Index()];
    }
    return {};
}

int Dataset::Bookmark() const
{
    if (m_cur < 0 || m_cur >= static_cast<int>(m_view.size())) return 0;
    return m_records[m_view[m_cur]].id;
}

bool Dataset::GotoBookmark(int bookmark)
{
    requireActive();
    CheckBrowseMode();
    // The row may be on a page not read yet. Bookmarks from before a reopening find nothing, as
    // the rows got new ids.
    FetchAll();
    for (int pos = 0; pos < static_cast<int>(m_view.size()); ++pos)
        if (m_records[m_view[pos]].id == bookmark) {
            m_eof = m_bof = false;
            setCursor(pos);
            return true;
        }
    return false;
}

// ---- editing

void Dataset::setState(DatasetState s)
{
    if (m_state == s) return;
    m_state = s;
    if (!m_disableCount) emit stateChanged();
}

void Dataset::CheckBrowseMode()
{
    if (m_state == DatasetState::dsEdit || m_state == DatasetState::dsInsert) {
        // A new row is posted even when nothing was typed; an untouched edit is just dropped. Post
        // can throw, and then the movement that called this does not take place.
        if (m_modified || m_state == DatasetState::dsInsert) Post();
        else Cancel();
    }
}

void Dataset::startInsert(bool append)
{
    requireActive();
    CheckBrowseMode();
    if (BeforeInsert) BeforeInsert(*this);
    beforeScroll();
    // Starts with invalid values, which is how setCurrentValue knows a place that was not filled
    // yet. m_cur stays on the old row, so Post knows where to insert and Cancel where to return.
    m_buffer.assign(m_fields.size(), QVariant());
    m_appending = append;
    setState(DatasetState::dsInsert);
    m_eof = m_bof = false;
    try {
        if (OnNewRecord) OnNewRecord(*this);
    } catch (...) {
        m_buffer.clear();
        // If the handler that fills the defaults fails, the half-made row is dropped and the
        // dataset browses again before the error goes on.
        m_state = DatasetState::dsBrowse;
        m_eof = m_bof = m_view.empty();
        if (!m_disableCount) emit stateChanged();
        throw;
    }
    // Defaults set by OnNewRecord do not count as changes made by the user.
    m_modified = false;
    if (AfterInsert) AfterInsert(*this);
    afterScroll();
}

void Dataset::Append() { startInsert(true); }
void Dataset::Insert() { startInsert(false); }

void Dataset::Edit()
{
    requireActive();
    if (m_state == DatasetState::dsEdit || m_state == DatasetState::dsInsert) return;
    // With no row to change, editing starts a new one.
    if (m_view.empty()) { Insert(); return; }
    if (BeforeEdit) BeforeEdit(*this);
    // Works on a copy: the record stays as it was until Post, so Cancel has only to drop the
    // buffer.
    m_buffer = m_records[m_view[m_cur]].values;
    m_modified = false;
    setState(DatasetState::dsEdit);
    if (AfterEdit) AfterEdit(*this);
}

void Dataset::Post()
{
    if (m_state != DatasetState::dsEdit && m_state != DatasetState::dsInsert) return;
    // BeforePost runs ahead of the check on required fields, so it can still fill them in. An
    // exception from either leaves the dataset editing with the buffer whole.
    if (BeforePost) BeforePost(*this);
    for (const auto &f : m_fields)
        if (f->m_required && isNull(m_buffer[f->m_index]))
            throw EVelmorante(QStringLiteral("O campo '%1' deve ter um valor").arg(f->DisplayLabel()));

    if (m_state == DatasetState::dsInsert) {
        Record r;
        r.values = std::move(m_buffer);
        r.status = TUpdateStatus::usInserted;
        r.id = m_nextId++;
        // Records are added at the end and not moved or erased one by one, because m_order and
        // m_view refer to them by number.
        m_records.push_back(std::move(r));
        const int rec = static_cast<int>(m_records.size()) - 1;
        Pendente(size_t(rec));
        bool atEnd = false;
        if (m_appending || m_cur < 0 || m_cur >= static_cast<int>(m_view.size())) {
            m_order.push_back(rec);
            atEnd = true;
        } else {
            // Insert puts the new row just before the current one; Append, or an empty view, puts
            // it at the end.
            auto it = std::find(m_order.begin(), m_order.end(), m_view[m_cur]);
            m_order.insert(it, rec);
        }
        m_buffer.clear();
        m_state = DatasetState::dsBrowse;
        if (atEnd && m_sortKeys.empty() && !(m_filtered && (m_filterTree || OnFilterRecord))) {
            // Appended in arrival order: the view gains it at its end (a
            // loop of appends stays linear).
            m_view.push_back(rec);
            m_cur = static_cast<int>(m_view.size()) - 1;
        } else {
            // A filter may hide the row just posted; the first row is then current.
            rebuildView(false);
            auto it = std::find(m_view.begin(), m_view.end(), rec);
            if (it != m_view.end()) m_cur = static_cast<int>(it - m_view.begin());
        }
        m_eof = m_bof = false;
        if (m_view.empty()) m_eof = m_bof = true;
        notifyReset();
    } else {
        Record &r = m_records[m_view[m_cur]];
        bool changed = false;
        // A change of type alone also counts, for the stored type decides how the value is
        // compared and bound later.
        for (size_t i = 0; i < m_buffer.size(); ++i)
            if (!sameValue(m_buffer[i], r.values[i]) || m_buffer[i].typeId() != r.values[i].typeId()) changed = true;
        if (changed) {
            // The original is saved at the first change and not again, so after several posts it
            // still holds what the database has. ApplyUpdates finds the row by it. A row not yet
            // inserted needs none and stays an insert.
            if (r.status == TUpdateStatus::usUnmodified) {
                r.original = std::make_unique<std::vector<QVariant>>(r.values);
                r.status = TUpdateStatus::usModified;
                Pendente(size_t(m_view[m_cur]));
            }
            r.values = std::move(m_buffer);
        }
        m_buffer.clear();
        m_state = DatasetState::dsBrowse;
        // The new values may move the row in the sort or put it outside the filter, so the view is
        // built again; otherwise one changed row is announced.
        if (!m_sortKeys.empty() || m_filtered) {
            rebuildView(true);
            notifyReset();
        } else if (!m_disableCount) {
            emit recordChanged(m_cur);
        }
    }
    m_modified = false;
    if (!m_disableCount) emit stateChanged();
    notifyCurrent();
    if (AfterPost) AfterPost(*this);
    // With m_applyOnPost the change is written at once. The value -1 sets no limit on errors; if
    // the write throws, the row stays posted and pending here.
    if (m_applyOnPost) ApplyUpdates(-1);
    for (Dataset *d : std::vector<Dataset *>(m_details)) d->masterMoved();
}

void Dataset::Cancel()
{
    if (m_state != DatasetState::dsEdit && m_state != DatasetState::dsInsert) return;
    if (BeforeCancel) BeforeCancel(*this);
    const bool wasInsert = m_state == DatasetState::dsInsert;
    m_buffer.clear();
    m_modified = false;
    m_state = DatasetState::dsBrowse;
    if (wasInsert) m_eof = m_bof = m_view.empty();
    if (!m_disableCount) emit stateChanged();
    if (AfterCancel) AfterCancel(*this);
    notifyCurrent();
    // Starting the insert had moved the details to the new, empty row; they now go back to the row
    // that is current again.
    if (wasInsert)
        for (Dataset *d : std::vector<Dataset *>(m_details)) d->masterMoved();
}

void Dataset::Delete()
{
    requireActive();
    if (m_state == DatasetState::dsInsert) { Cancel(); return; }
    if (m_view.empty()) throw EVelmorante(QStringLiteral("Não há registro para excluir"));
    if (m_state == DatasetState::dsEdit) Cancel();
    if (BeforeDelete) BeforeDelete(*this);
    beforeScroll();
    const int pos = m_cur;
    Record &r = m_records[m_view[pos]];
    // The database never saw this row, so nothing is to be written: it counts as unmodified and is
    // just hidden.
    if (r.status == TUpdateStatus::usInserted) {
        r.status = TUpdateStatus::usUnmodified;
    } else {
        // The values as the database has them are needed for the WHERE of the DELETE and to bring
        // the row back in CancelUpdates. A row edited before keeps the original it has.
        if (!r.original) r.original = std::make_unique<std::vector<QVariant>>(r.values);
        r.status = TUpdateStatus::usDeleted;
        Pendente(size_t(m_view[pos]));
    }
    // The record is flagged, not erased, so the numbers held in m_order and m_view stay right.
    r.removed = true;
    m_view.erase(m_view.begin() + pos);
    const bool wasLast = pos >= static_cast<int>(m_view.size());
    // The row that moves up becomes current. After deleting the last one the new last row is taken
    // and m_eof is set: of three rows with the third deleted, m_cur goes from 2 to 1.
    m_cur = m_view.empty() ? -1 : qMin(pos, static_cast<int>(m_view.size()) - 1);
    m_bof = m_view.empty() || m_cur == 0;
    m_eof = m_view.empty() || wasLast;
    notifyReset();
    if (AfterDelete) AfterDelete(*this);
    if (m_applyOnPost) ApplyUpdates(-1);
    afterScroll();
}

TUpdateStatus Dataset::UpdateStatus() const
{
    if (m_state == DatasetState::dsInsert) return TUpdateStatus::usInserted;
    if (m_cur < 0 || m_cur >= static_cast<int>(m_view.size())) return TUpdateStatus::usUnmodified;
    return m_records[m_view[m_cur]].status;
}

// ---- change log

int Dataset::ChangeCount() const
{
    int n = 0;
    // Records before m_pendentesDesde have nothing pending, so the count need not start at the
    // top. Code that gives a record a pending status must report it with Pendente, or it is missed
    // here and in ApplyUpdates.
    for (size_t i = m_pendentesDesde; i < m_records.size(); ++i)
        if (m_records[i].status != TUpdateStatus::usUnmodified) ++n;
    return n;
}

void Dataset::revertRecord(int rec)
{
    Record &r = m_records[rec];
    // Undoes a change by its kind: an insert is hidden, an edit gets its original values back, and
    // a deleted row returns with them. The record then counts as unmodified.
    switch (r.status) {
    case TUpdateStatus::usInserted:
        r.removed = true;
        break;
    case TUpdateStatus::usModified:
        if (r.original) r.values = *r.original;
        break;
    case TUpdateStatus::usDeleted:
        if (r.original) r.values = *r.original;
        r.removed = false;
        break;
    case TUpdateStatus::usUnmodified:
        break;
    }
    r.status = TUpdateStatus::usUnmodified;
    r.original.reset();
}

void Dataset::CancelUpdates()
{
    requireActive();
    // The row being edited is dropped as well, and then each record goes back to what the database
    // last gave or took.
    if (m_state != DatasetState::dsBrowse) Cancel();
    for (int i = 0; i < static_cast<int>(m_records.size()); ++i) revertRecord(i);
    rebuildView(true);
    notifyReset();
    notifyCurrent();
}

void Dataset::lookupPrimaryKey()
{
    // Set before the query, so a table without a primary key is not looked up again at each write.
    m_pkLooked = true;
    const QString table = TableName();
    if (table.isEmpty() || !m_conn) return;
    SqlQuery q(*m_conn);
    q.exec(QStringLiteral("SELECT S.RDB$FIELD_NAME FROM RDB$RELATION_CONSTRAINTS C "
                          "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
                          "WHERE C.RDB$RELATION_NAME = ? AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                          "ORDER BY S.RDB$FIELD_POSITION"),
           {table});
    for (const auto &row : q.rows()) {
        // Firebird pads the names in its system tables with spaces.
        const QString col = row[0].toString().trimmed();
        for (auto &f : m_fields) {
            // The key column is matched by its name in the table, since the query may show it
            // under an alias. Fields known to come from a joined table are passed over, though
            // they may have a column of the same name.
            const QString name = f->m_origin.isEmpty() ? f->m_name : f->m_origin;
            const bool own = f->m_relation.isEmpty() || f->m_relation.compare(table, Qt::CaseInsensitive) == 0;
            if (own && name.compare(col, Qt::CaseInsensitive) == 0) f->m_flags |= pfInKey | pfInWhere;
        }
    }
}

// Writes the pending records, in the order they were added, in one transaction and returns the
// number of errors. The records change their status only after the commit, so a failure on the way
// leaves them pending for another try. OnReconcileError may decide for each error what happens.
int Dataset::ApplyUpdates(int maxErrors)
{
    // The handlers called below could post or apply again; such a call does nothing while this one
    // runs.
    if (m_applying) return 0;
    requireActive();
    std::vector<int> pending;
    for (size_t i = m_pendentesDesde; i < m_records.size(); ++i)
        if (m_records[i].status != TUpdateStatus::usUnmodified) pending.push_back(int(i));
    if (pending.empty()) {
        m_pendentesDesde = m_records.size();
        return 0;
    }
    if (!m_conn) throw EVelmorante(QStringLiteral("Dataset sem conexão"));
    const QString table = TableName();
    if (table.isEmpty()) throw EVelmorante(QStringLiteral("Dataset sem tabela para gravação"));

    bool hasKey = false;
    for (const auto &f : m_fields) hasKey = hasKey || (f->m_flags & pfInKey);
    // The key is read from the system tables only if no field has been marked as key yet. Without
    // a key nothing is written, because an UPDATE or DELETE could not tell its row from others.
    if (!hasKey && !m_pkLooked) {
        lookupPrimaryKey();
        for (const auto &f : m_fields) hasKey = hasKey || (f->m_flags & pfInKey);
    }
    if (!hasKey) throw EVelmorante(QStringLiteral("Tabela %1 sem chave para gravação").arg(table));

    struct Applied {
        // returned is empty, or has one place per field with the keys made by the database.
        int rec;
        std::vector<QVariant> returned;
    };
    std::vector<Applied> done;
    done.reserve(pending.size());
    std::vector<int> cancelled;
    int errors = 0;
    m_applying = true;
    struct Reset {
        bool &b;
        ~Reset() { b = false; }
    } reset{m_applying};

    auto toStored = [this](const TField &f, const QVariant &v) { return OnWriteColumn ? OnWriteColumn(f, v) : v; };
    auto columnOf = [](const TField &f) { return quoteIdent(f.m_origin.isEmpty() ? f.m_name : f.m_origin); };
    {
        Transaction tr(*m_conn);
        // Leaving this block by return or exception, before the commit at its end, lets the guard
        // roll back.
        for (int rec : pending) {
            Record &r = m_records[rec];
            const TUpdateKind kind = r.status == TUpdateStatus::usInserted ? TUpdateKind::ukInsert
                                     : r.status == TUpdateStatus::usDeleted ? TUpdateKind::ukDelete
                                                                            : TUpdateKind::ukModify;
            QString sql;
            QVariantList values;   // of an update or a delete; an insert binds from the row
            if (kind != TUpdateKind::ukInsert) values.reserve(qsizetype(m_fields.size()));
            std::vector<int> keyFields;
            // Called with the original values, so a row whose key was edited is still found under
            // its old key. A null key needs IS NULL, as "= NULL" matches no row. The values follow
            // those of the SET part, in the order of the question marks.
            auto addWhere = [&](const std::vector<QVariant> &src) {
                QStringList conds;
                for (const auto &f : m_fields) {
                    if (!(f->m_flags & pfInKey)) continue;
                    const QVariant &v = src[f->m_index];
                    if (isNull(v)) conds << columnOf(*f) + QStringLiteral(" IS NULL");
                    else { conds << columnOf(*f) + QStringLiteral(" = ?"); values << v; }
                }
                sql += QStringLiteral(" WHERE ") + conds.join(QStringLiteral(" AND "));
            };
            if (kind == TUpdateKind::ukInsert) {
                // Null columns are left out of the INSERT, so that the defaults and triggers of
                // the table can fill them; naming them with null would suppress the defaults.
                std::vector<int> given;
                given.reserve(m_fields.size());
                for (const auto &f : m_fields)
                    if ((f->m_flags & pfInUpdate) && !isNull(r.values[f->m_index])) given.push_back(f->m_index);
                // The keys come back from the database only when it may
                // make them: the key triggers fill a key left null or 0.
                bool keysGiven = true;
                for (const auto &f : m_fields)
                    if (f->m_flags & pfInKey) {
                        keyFields.push_back(f->m_index);
                        const QVariant &v = r.values[f->m_index];
                        if (isNull(v) || (IsNumericFieldType(f->m_type) && v.toDouble() == 0.0)) keysGiven = false;
                    }
                if (keysGiven) keyFields.clear();
                // Rows of a loop give the same columns: the same text, built once.
                if (given != m_insertColumns || keyFields != m_insertKeys || table != m_insertTable || m_insertSql.isEmpty()) {
                    QStringList cols, marks, ret;
                    for (int i : given) { cols << columnOf(*m_fields[i]); marks << QStringLiteral("?"); }
                    for (int i : keyFields) ret << columnOf(*m_fields[i]);
                    if (cols.isEmpty())
                        m_insertSql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteIdent(table));
                    else
                        m_insertSql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                          .arg(quoteIdent(table), cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
                    // RETURNING lists the keys in the order of keyFields, on which the unpacking
                    // below relies.
                    if (!ret.isEmpty()) m_insertSql += QStringLiteral(" RETURNING ") + ret.join(QStringLiteral(", "));
                    m_insertColumns = std::move(given);
                    m_insertKeys = keyFields;
                    m_insertTable = table;
                    // The prepared query belongs to the old text; it is prepared anew when the row
                    // is run.
                    m_insertQuery.reset();
                }
                sql = m_insertSql;
            } else if (kind == TUpdateKind::ukModify) {
                QStringList sets;
                for (const auto &f : m_fields) {
                    if (!(f->m_flags & pfInUpdate)) continue;
                    const QVariant &nv = r.values[f->m_index];
                    const QVariant &ov = (*r.original)[f->m_index];
                    // Columns with an unchanged value stay out of the UPDATE, so another user's
                    // change to them is not overwritten.
                    if (sameValue(nv, ov)) continue;
                    sets << columnOf(*f) + QStringLiteral(" = ?");
                    values << toStored(*f, nv);
                }
                // The row was edited back to its original values: it counts as written without a
                // statement.
                if (sets.isEmpty()) { done.push_back({rec, {}}); continue; }
                sql = QStringLiteral("UPDATE %1 SET %2").arg(quoteIdent(table), sets.join(QStringLiteral(", ")));
                addWhere(*r.original);
            } else {
                sql = QStringLiteral("DELETE FROM %1").arg(quoteIdent(table));
                addWhere(*r.original);
            }
            try {
                // An UPDATE or DELETE changes its text from row to row and gets a query of its
                // own. An INSERT reuses the prepared one, also in later calls, as long as text and
                // connection stay the same.
                std::optional<SqlQuery> other;
                SqlQuery *run;
                if (kind == TUpdateKind::ukInsert) {
                    if (!m_insertQuery || m_insertConn != m_conn) {
                        m_insertQuery = std::make_unique<SqlQuery>(*m_conn);
                        m_insertQuery->prepare(sql);
                        m_insertConn = m_conn;
                    }
                    run = m_insertQuery.get();
                    int k = 0;
                    for (int i : m_insertColumns) {
                        const TField &f = *m_fields[i];
                        if (OnWriteColumn) run->bindValue(k++, OnWriteColumn(f, r.values[i]));
                        else run->bindValue(k++, r.values[i]);
                    }
                    run->exec();
                } else {
                    run = &other.emplace(*m_conn);
                    run->exec(sql, values);
                }
                SqlQuery &q = *run;
                // No row matched the old key: someone deleted the row or changed its key. It is
                // raised as a database error, so it takes the same way through OnReconcileError.
                if (kind != TUpdateKind::ukInsert && q.rowsAffected() == 0)
                    throw EDatabaseError(QStringLiteral("Registro não encontrado ou alterado por outro usuário"), 0, 0);
                Applied a{rec, {}};
                if (kind == TUpdateKind::ukInsert && !q.rows().empty()) a.returned = q.rows().front();
                if (!keyFields.empty() && a.returned.size() == keyFields.size()) {
                    std::vector<QVariant> full(m_fields.size());
                    // Spreads the returned keys over the places of their fields: with the key in
                    // field 0 and 57 returned, place 0 gets 57 and the others stay null.
                    for (size_t k = 0; k < keyFields.size(); ++k) full[keyFields[k]] = a.returned[k];
                    a.returned = std::move(full);
                } else {
                    a.returned.clear();
                }
                done.push_back(std::move(a));
            } catch (const EDatabaseError &e) {
                ++errors;
                TReconcileAction action = TReconcileAction::raAbort;
                if (OnReconcileError) action = OnReconcileError(*this, e, kind);   // may raise: rolls back
                // Without a handler the first error ends the whole run. raCancel gives up this
                // change, which is undone locally after the commit; with another action the record
                // stays pending for the next run.
                if (action == TReconcileAction::raAbort) throw;
                if (action == TReconcileAction::raCancel) cancelled.push_back(rec);
                // With maxErrors 0 the first error that did not abort already gives up; a negative
                // value sets no limit.
                if (maxErrors >= 0 && errors > maxErrors) return errors;   // rolled back by the guard
            }
        }
        tr.commit();
    }

    for (const Applied &a : done) {
        Record &r = m_records[a.rec];
        // Only values that came back replace the local ones. Deleted records keep their removed
        // flag, so they stay hidden although their status becomes unmodified.
        for (size_t i = 0; i < a.returned.size(); ++i)
            if (a.returned.size() == m_fields.size() && !isNull(a.returned[i])) r.values[i] = a.returned[i];
        r.status = TUpdateStatus::usUnmodified;
        r.original.reset();
    }
    for (int rec : cancelled) revertRecord(rec);
    // Moves the starting point past records with nothing pending, and stops at the first one an
    // error left behind.
    while (m_pendentesDesde < m_records.size() && m_records[m_pendentesDesde].status == TUpdateStatus::usUnmodified)
        ++m_pendentesDesde;
    if (!cancelled.empty()) {
        rebuildView(true);
        notifyReset();
    }
    if (!done.empty() || !cancelled.empty()) notifyCurrent();
    return errors;
}

// ---- master / detail

void Dataset::SetMasterSource(Dataset *master)
{
    if (m_master == master) return;
    // A detail is listed by one master at most, so it leaves the old list before it joins the new
    // one.
    if (m_master) {
        auto &d = m_master->m_details;
        d.erase(std::remove(d.begin(), d.end(), this), d.end());
    }
    m_master = master;
    if (m_master) m_master->m_details.push_back(this);
}

void Dataset::masterMoved()
{
    // A detail that is closed stays closed, and a table in memory has no query to run again. An
    // edit under way is posted before the rows are replaced.
    if (!m_master || !Active() || m_inMemory) return;
    CheckBrowseMode();
    Open();
}

void Dataset::paramsFromMaster()
{
    for (auto &p : m_params) {
        if (p.Name.isEmpty()) continue;
        // Each named parameter takes the master's field of the same name. It becomes null when the
        // master is closed or has no such field, which also clears a value set by hand before
        // Open.
        TField *f = m_master->Active() ? m_master->FindField(p.Name) : nullptr;
        p.Value = f ? f->Value() : QVariant();
    }
}


// ---- pages

bool Dataset::CanFetchMore() const { return m_cursor && !m_cursor->atEnd(); }

bool Dataset::memoryNeedsEveryRow() const
{
    // A sort done by the engine does not count, as it leaves m_sortKeys empty, and neither does
    // the shown-text search, which is in the SQL.
    return !m_sortKeys.empty() || (m_filtered && (m_filterTree || OnFilterRecord));
}

// Adds rows to m_records and m_order but not to the view, and returns the number of the first new
// record. The caller must extend or rebuild the view from there.
size_t Dataset::readPage(int rows)
{
    const size_t first = m_records.size();
    if (!CanFetchMore()) return first;
    std::vector<std::vector<QVariant>> fetched;
    // FetchAll asks for the largest int, so the room reserved ahead has a ceiling.
    fetched.reserve(static_cast<size_t>(qMin(rows, 4096)));
    m_cursor->fetch(rows, fetched);
    // After the last row the cursor is let go, and CanFetchMore answers false from then on.
    if (m_cursor->atEnd()) m_cursor.reset();
    m_records.resize(first + fetched.size());
    for (size_t i = 0; i < fetched.size(); ++i) {
        Record &r = m_records[first + i];
        r.values = std::move(fetched[i]);
        r.id = m_nextId++;
        if (OnReadColumn)
            for (const auto &f : m_fields) r.values[f->m_index] = OnReadColumn(*f, r.values[f->m_index]);
        m_order.push_back(static_cast<int>(first + i));
    }
    return first;
}

// Leaves the view as it is; rebuildView must follow, as it does in each caller. Small pages are
// raised to 1000 rows to save trips.
void Dataset::readEveryRow()
{
    while (CanFetchMore()) readPage(qMax(m_packetRecords, 1000));
}

void Dataset::FetchMore()
{
    if (!Active() || !CanFetchMore()) return;
    const size_t first = readPage(m_packetRecords);
    std::vector<int> added;
    const bool filtering = m_filtered && (m_filterTree || OnFilterRecord);
    for (size_t rec = first; rec < m_records.size(); ++rec)
        if (!filtering || passesFilter(static_cast<int>(rec))) added.push_back(static_cast<int>(rec));
    if (added.empty()) return;
    const int from = static_cast<int>(m_view.size());
    // The first signal goes out before the view grows and the second after it, with the first and
    // last new row counted from 0, as a Qt item model needs them.
    if (!m_disableCount) emit rowsAboutToBeAppended(from, from + static_cast<int>(added.size()) - 1);
    m_view.insert(m_view.end(), added.begin(), added.end());
    // The first rows to arrive in an empty view give it a current row.
    if (m_cur < 0) m_cur = 0;
    m_eof = m_bof = false;
    if (!m_disableCount) emit rowsAppended();
}

void Dataset::FetchAll()
{
    if (!CanFetchMore()) return;
    // One growth of the view for the rest, not one per page.
    const int page = m_packetRecords;
    // The page size is borrowed to ask for all that is left in one go and is put back also when
    // reading fails.
    m_packetRecords = std::numeric_limits<int>::max();
    try {
        while (CanFetchMore()) FetchMore();
    } catch (...) {
        m_packetRecords = page;
        throw;
    }
    m_packetRecords = page;
}

namespace {

// The last ORDER BY of the statement outside brackets, quotes and comments:
// its position, or -1.
qsizetype topLevelOrderBy(const QString &sql)
{
    qsizetype found = -1;
    int depth = 0;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        // Quoted parts are passed over whole. A doubled quote inside needs no case of its own: it
        // ends one piece and begins the next.
        if (c == u'\'' || c == u'"') {
            for (++i; i < n && sql.at(i) != c; ++i) {}
            continue;
        }
        if (c == u'-' && i + 1 < n && sql.at(i + 1) == u'-') {
            while (i < n && sql.at(i) != u'\n') ++i;
            continue;
        }
        if (c == u'/' && i + 1 < n && sql.at(i + 1) == u'*') {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 1;
            continue;
        }
        if (c == u'(') ++depth;
        else if (c == u')') --depth;
        else if (depth == 0 && (c == u'O' || c == u'o') && (i == 0 || !sql.at(i - 1).isLetterOrNumber())) {
            // At this letter O, outside brackets and not inside a longer word, the whole phrase
            // must follow. The ORDER BY of a subselect or window stands in brackets, so it is not
            // taken.
            static const QRegularExpression re(QStringLiteral("\\AORDER\\s+BY\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
            if (re.match(QStringView(sql).mid(i)).hasMatch()) found = i;
        }
    }
    return found;
}

QString sqlLiteral(const QString &text)
{
    QString t = text;
    t.replace(u'\'', QStringLiteral("''"));
    return u'\'' + t + u'\'';
}

// Digits with a point between each group of three, as groupDigits does.
QString groupedDigitsSql(const QString &digits)
{
    // Builds nested IIFs, the outermost for the longest number. With seven digits two points
    // apply: 1 digit from place 1, then three from place 2 (7 - 5) and three from place 5 (7 - 2),
    // so 1234567 becomes 1.234.567. Six points are enough for the 19 digits of a 64-bit number.
    const QString len = QStringLiteral("CHAR_LENGTH(%1)").arg(digits);
    QString e = digits;
    for (int dots = 1; dots <= 6; ++dots) {
        QString grouped = QStringLiteral("SUBSTRING(%1 FROM 1 FOR %2 - %3)").arg(digits, len).arg(3 * dots);
        for (int g = dots; g >= 1; --g)
            grouped += QStringLiteral(" || '.' || SUBSTRING(%1 FROM %2 - %3 FOR 3)").arg(digits, len).arg(3 * g - 1);
        e = QStringLiteral("IIF(%1 > %2, %3, %4)").arg(len).arg(3 * dots).arg(grouped, e);
    }
    return e;
}

QString twoDigits(const QString &part, const QString &col, int width)
{
    return QStringLiteral("LPAD(CAST(EXTRACT(%1 FROM %2) AS VARCHAR(6)), %3, '0')").arg(part, col).arg(width);
}

} // namespace

// The text RowDisplayText gives, as an SQL expression on col; empty when
// the engine cannot give the same.
static QString shownTextSql(const TField &f, const QString &col)
{
    // A handler's text exists in the program alone. An empty result makes SetShownTextSearch
    // refuse, so the search never runs on a text that differs from the one shown.
    if (f.OnGetText) return {};
    const QString format = f.DisplayFormat();
    switch (f.DataType()) {
    case TFieldType::ftString:
    case TFieldType::ftFixedChar:
        return col;
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftLargeint:
    case TFieldType::ftCurrency:
    case TFieldType::ftFMTBcd: {
        const bool integral = f.DataType() == TFieldType::ftSmallint || f.DataType() == TFieldType::ftInteger
                              || f.DataType() == TFieldType::ftLargeint;
        const bool numeric = format.contains(u'0') || format.contains(u'#');
        if (!numeric) {
            // Without a format a whole number is its digits, but money loses its closing zeros on
            // screen, which is not rebuilt in SQL.
            if (!format.isEmpty() || !integral) return {};
            return QStringLiteral("CAST(%1 AS VARCHAR(24))").arg(col);
        }
        const qsizetype dot = format.indexOf(u'.');
        const int decimals = dot < 0 ? 0 : static_cast<int>(format.size() - dot - 1);
        const bool grouping = format.left(dot < 0 ? format.size() : dot).contains(u',');
        const auto group = [&](const QString &digits) { return grouping ? groupedDigitsSql(digits) : digits; };
        if (integral) {
            // The digits are taken without sign so that grouping counts digits alone; the minus is
            // put in front at the end.
            QString s = group(QStringLiteral("CAST(ABS(%1) AS VARCHAR(24))").arg(col));
            if (decimals > 0) s += QStringLiteral(" || ',") + QString(decimals, u'0') + u'\'';
            return QStringLiteral("IIF(%1 < 0, '-', '') || %2").arg(col, s);
        }
        // Money rounds half away from zero to its decimals (four at most).
        const int d = qMin(decimals, 4);
        // The cast after rounding makes the text carry exactly the wanted decimals: 1.5 at two
        // decimals reads 1.50.
        const QString rounded = QStringLiteral("CAST(ROUND(%1, %2) AS NUMERIC(18, %2))").arg(col).arg(d);
        const QString plain = QStringLiteral("CAST(ABS(%1) AS VARCHAR(24))").arg(rounded);
        QString s;
        if (d == 0) {
            s = group(plain);
        } else {
            const QString point = QStringLiteral("POSITION('.' IN %1)").arg(plain);
            s = group(QStringLiteral("SUBSTRING(%1 FROM 1 FOR %2 - 1)").arg(plain, point))
                + QStringLiteral(" || ',' || SUBSTRING(%1 FROM %2 + 1)").arg(plain, point);
            if (decimals > d) s += QStringLiteral(" || '") + QString(decimals - d, u'0') + u'\'';
        }
        // The sign is tested on the rounded value, so -0.004 at two decimals shows no minus, the
        // same as FormatDisplayValue.
        return QStringLiteral("IIF(%1 < 0, '-', '') || %2").arg(rounded, s);
    }
    case TFieldType::ftDate:
    case TFieldType::ftTimeStamp: {
        const QString date = twoDigits(QStringLiteral("DAY"), col, 2) + QStringLiteral(" || '/' || ")
                             + twoDigits(QStringLiteral("MONTH"), col, 2) + QStringLiteral(" || '/' || ")
                             + twoDigits(QStringLiteral("YEAR"), col, 4);
        const QString hm = twoDigits(QStringLiteral("HOUR"), col, 2) + QStringLiteral(" || ':' || ")
                           + twoDigits(QStringLiteral("MINUTE"), col, 2);
        if (f.DataType() == TFieldType::ftDate)
            return format.isEmpty() || format.compare(QLatin1String("dd/mm/yyyy"), Qt::CaseInsensitive) == 0 ? date
                                                                                                             : QString();
        // This is the one timestamp pattern put into SQL; with another, or none, the caller has to
        // search some other way.
        if (format.compare(QLatin1String("dd/mm/yyyy hh:mm"), Qt::CaseInsensitive) == 0)
            return date + QStringLiteral(" || ' ' || ") + hm;
        return {};
    }
    default:
        return {};
    }
}

// Rewrites the query's own ORDER BY for use outside the derived table V: "ORDER BY C.NOME DESC"
// gives V."NOME" DESC. An empty text means the query has no order; nullopt means it has one that
// cannot be carried over, such as an expression or a column number.
std::optional<QString> Dataset::ownOrder() const
{
    const qsizetype at = topLevelOrderBy(m_sql);
    if (at < 0) return QString();
    QStringList terms;
    // Section 2 onward skips the words ORDER and BY. A function with several arguments is split at
    // its commas, and its pieces then fail the pattern.
    for (QString item : m_sql.mid(at).section(QRegularExpression(QStringLiteral("\\s+")), 2).split(u',')) {
        item = item.trimmed();
        static const QRegularExpression re(
            QStringLiteral("\\A(?:[A-Za-z_][A-Za-z0-9_$]*\\.)?\"?([A-Za-z_][A-Za-z0-9_$]*)\"?"
                           "(\\s+(?:ASC|DESC))?(\\s+NULLS\\s+(?:FIRST|LAST))?\\s*\\z"),
            QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = re.match(item);
        // From outside only the columns of the result can be seen, so a sort by a column that was
        // not selected cannot be kept.
        const TField *f = m.hasMatch() ? FindField(m.captured(1)) : nullptr;
        if (!f) return std::nullopt;
        terms << QStringLiteral("V.") + quoteIdent(f->FieldName()) + m.captured(2) + m.captured(3);
    }
    return terms.join(QStringLiteral(", "));
}

QString Dataset::engineOrder() const
{
    const std::optional<QString> own = ownOrder();
    // An empty answer tells SetIndexFieldNames to sort in memory instead.
    if (!own || m_indexFieldNames.trimmed().isEmpty()) return {};
    QStringList terms;
    for (QString part : m_indexFieldNames.split(u';', Qt::SkipEmptyParts)) {
        part = part.trimmed();
        bool desc = false;
        if (part.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive)) { desc = true; part.chop(5); }
        else if (part.endsWith(QLatin1String(" ASC"), Qt::CaseInsensitive)) part.chop(4);
        const TField *f = FindField(part.trimmed());
        if (!f || f->DataType() == TFieldType::ftMemo || f->DataType() == TFieldType::ftBlob
            || f->DataType() == TFieldType::ftBoolean)
            return {};
        const QString col = QStringLiteral("V.") + quoteIdent(f->FieldName());
        // Null counts as the lowest value in compareValues; spelling out its place gives the same
        // order here whatever the engine's default is.
        const QString dir = desc ? QStringLiteral(" DESC NULLS LAST") : QStringLiteral(" ASC NULLS FIRST");
        if (IsTextFieldType(f->DataType())) {
            // As the Portuguese collation in memory: case only breaks ties, then
            // the characters' codes (the column's own collation may ignore case).
            const int size = f->Size() > 0 ? qMin(f->Size(), 8191) : 8191;
            // The engine's keys of UNICODE_CI still order by case: the text is upper-cased first.
            terms << QStringLiteral("UPPER(CAST(%1 AS VARCHAR(%2) CHARACTER SET UTF8) COLLATE UNICODE)").arg(col).arg(size) + dir
                  << QStringLiteral("CAST(%1 AS VARCHAR(%2) CHARACTER SET OCTETS)").arg(col).arg(size) + dir;
        } else {
            terms << col + dir;
        }
    }
    // Ties keep the query's own order, as the stable sort in memory keeps the order of arrival.
    if (!own->isEmpty()) terms << *own;
    return terms.join(QStringLiteral(", "));
}

QString Dataset::pagedSelect(QVariantList &values) const
{
    // The query's own parameters come first, because the question mark of the search stands behind
    // them in the final text.
    for (int slot : m_paramSlots) values << m_params[slot].Value;
    const QString order = m_engineSort ? engineOrder() : QString();
    const bool search = m_filtered && !m_searchSql.isEmpty();
    if (order.isEmpty() && !search) return m_sql;
    const qsizetype at = topLevelOrderBy(m_sql);
    // The query becomes a derived table named V, and its ORDER BY is cut off, since the order of
    // an inner query does not bind the outer one. It is put back outside, for example SELECT *
    // FROM (SELECT ...) V WHERE ... ORDER BY V."NOME".
    QString sql = QStringLiteral("SELECT * FROM (") + (at < 0 ? m_sql : m_sql.left(at)) + QStringLiteral(") V");
    if (search) {
        sql += QStringLiteral(" WHERE ") + m_searchSql;
        values << m_searchValues;
    }
    const QString by = order.isEmpty() ? ownOrder().value_or(QString()) : order;
    if (!by.isEmpty()) sql += QStringLiteral(" ORDER BY ") + by;
    return sql;
}

void Dataset::requery()
{
    // Back on the same row when it is still there, by its key or its place.
    QStringList keys;
    QVariantList values;
    // Key values and row number must be taken now, as Open drops the records. The values are
    // copies.
    const int recNo = RecNo();
    if (!IsEmpty())
        for (const auto &f : m_fields)
            if (f->ProviderFlags() & pfInKey) {
                keys << f->FieldName();
                values << f->Value();
            }
    // Screens would otherwise follow the closing, the opening and the move one by one; now they
    // are told once, in EnableControls, which must also run when Open throws.
    DisableControls();
    try {
        Open();
        if (!keys.isEmpty()) Locate(keys.join(u';'), values);
        else if (recNo > 1) SetRecNo(recNo);
    } catch (...) {
        EnableControls();
        throw;
    }
    EnableControls();
}

// Makes the engine look for text within what the given fields show on screen. The SQL condition is
// built in full first, so a false result leaves the former search untouched and tells the caller
// to search in another way. fold is the function that makes letters comparable, and it must treat
// each character by itself for the replacements to match it.
bool Dataset::SetShownTextSearch(const QStringList &fields, const QString &text,
                                 const std::function<QString(const QString &)> &fold)
{
    if (!paged() || !m_conn || m_sql.isEmpty() || !Active() || !ownOrder()) return false;
    QStringList parts;
    for (const QString &name : fields) {
        const TField *f = FindField(name);
        if (!f) continue;
        const QString e = shownTextSql(*f, QStringLiteral("V.") + quoteIdent(f->FieldName()));
        // A single field the engine cannot show refuses the whole search, as leaving it out would
        // miss rows. A name that is no field is passed over.
        if (e.isEmpty()) return false;
        // In SQL a null joined to text makes the whole text null, so a null field counts as empty.
        parts << QStringLiteral("COALESCE(%1, '')").arg(e);
    }
    // Each Latin-1 character folded as fold does; a folded character outside
    // Latin-1 is written as the one character it comes from, in the column
    // and in the search alike.
    QHash<QChar, QChar> back;
    QSet<QChar> produced;
    QList<std::pair<QChar, QString>> replaces;
    for (int u = 1; u < 256; ++u) {
        const QChar c(u);
        QString out = fold(QString(c));
        for (const QChar o : out) produced.insert(o);
        if (out == QString(c)) continue;
        for (QChar &o : out)
            if (o.unicode() > 0xFF) {
                // Two characters folded to the same one outside Latin-1 could no longer be told
                // apart or written as one, so the search is refused.
                if (back.contains(o) && back.value(o) != c) return false;
                back.insert(o, c);
                // If fold writes ÿ as Ÿ, which Latin-1 lacks, ÿ itself stands for it on both
                // sides. Such an entry ends equal to its own character and needs no REPLACE
                // further down.
                o = c;
            }
        replaces << std::pair{c, out};
    }
    // A replacement must not be replaced again further on.
    for (const auto &[c, out] : replaces)
        if (produced.contains(c)) return false;
    QString wanted = fold(text);
    // A wanted character outside Latin-1 that no folded character stands for cannot occur in the
    // columns, so the condition becomes one that is false for each row.
    bool impossible = false;
    for (QChar &c : wanted)
        if (c.unicode() > 0xFF) {
            if (back.contains(c)) c = back.value(c);
            else impossible = true;
        }
    // A control character that is not in the wanted text and that fold leaves alone goes between
    // the fields. Without it "AB" next to "CD" would be found by "BC", which no field shows.
    QChar sep;
    for (int u = 1; u < 32 && sep.isNull(); ++u)
        if (!wanted.contains(QChar(u)) && fold(QString(QChar(u))) == QString(QChar(u))) sep = QChar(u);
    if (sep.isNull()) return false;
    QString e = parts.isEmpty() ? QStringLiteral("''") : parts.join(QStringLiteral(" || ") + sqlLiteral(QString(sep)) + QStringLiteral(" || "));
    for (const auto &[c, out] : replaces)
        if (out != QString(c)) e = QStringLiteral("REPLACE(%1, %2, %3)").arg(e, sqlLiteral(QString(c)), sqlLiteral(out));
    // The cast gives the parameter a type and length, which the engine cannot infer from a bare
    // question mark there. The length is at least 1, as VARCHAR(0) is not allowed.
    m_searchSql = impossible || parts.isEmpty() ? QStringLiteral("1 = 0")
                                                : QStringLiteral("POSITION(CAST(? AS VARCHAR(%1)) IN %2) > 0")
                                                      .arg(qMax<qsizetype>(1, wanted.size()))
                                                      .arg(e);
    m_searchValues = impossible || parts.isEmpty() ? QVariantList{} : QVariantList{wanted};
    // While the filter is off the search is just kept; SetFiltered(true) will run it.
    if (m_filtered) requery();
    return true;
}

void Dataset::ClearShownTextSearch()
{
    const bool had = !m_searchSql.isEmpty();
    m_searchSql.clear();
    m_searchValues.clear();
    // The query runs again only if a search was really in force.
    if (had && m_filtered && Active()) requery();
}

// ---- screen updates

void Dataset::DisableControls() { ++m_disableCount; }

void Dataset::EnableControls()
{
    // Calls may be nested, and the outermost one alone sends the signals. Since changes made
    // meanwhile were not announced, all three go out whether or not something changed. A call
    // without a matching DisableControls does nothing.
    if (m_disableCount == 0) return;
    if (--m_disableCount == 0) {
        emit dataReset();
        emit stateChanged();
        emit currentChanged();
    }
}

void Dataset::notifyReset()
{
    if (!m_disableCount) emit dataReset();
}

void Dataset::notifyCurrent()
{
    if (!m_disableCount) emit currentChanged();
}
