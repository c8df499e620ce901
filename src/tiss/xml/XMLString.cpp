#include "tiss/xml/XMLString.h"

#include <QByteArray>
#include <cmath>
#include <cstring>
#include <limits>

// A message is some tens of thousands of elements: each one is measured
// first and written into the text with one resize, which grows the buffer
// geometrically, so no temporary string is made per element.

namespace {

// Room for n more characters at the end of the text.
char16_t *reservar(QString &xml, qsizetype n)
{
    const qsizetype at = xml.size();
    xml.resize(at + n);
    return reinterpret_cast<char16_t *>(xml.data()) + at;
}

// Tag names and values are a few dozen characters: copied four at a time
// inline, as the library's memcpy costs more than such a copy itself.
char16_t *copiar(char16_t *out, QStringView s)
{
    const qsizetype n = s.size();
    const char16_t *p = s.utf16();
    if (n > 64) {
        std::memcpy(out, p, size_t(n) * sizeof(char16_t));
        return out + n;
    }
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4) {
        quint64 quatro;
        std::memcpy(&quatro, p + i, sizeof quatro);
        std::memcpy(out + i, &quatro, sizeof quatro);
    }
    for (; i < n; ++i) out[i] = p[i];
    return out + n;
}

template <size_t N>
char16_t *copiar(char16_t *out, const char (&ascii)[N])
{
    for (size_t i = 0; i + 1 < N; ++i) *out++ = char16_t(ascii[i]);
    return out;
}

// Letters and everything else from '?' up to the surrogates never change.
inline bool comum(char16_t c) { return c >= u'?' && c < 0xD800; }

bool par(const char16_t *p, qsizetype i, qsizetype n)
{
    return QChar::isHighSurrogate(p[i]) && i + 1 < n && QChar::isLowSurrogate(p[i + 1]);
}

// The length of a text once escaped, and whether escaping leaves it as it is.
struct TMedida {
    qsizetype tamanho;
    bool intacto;
};

TMedida medir(QStringView text, bool quotes)
{
    const char16_t *p = text.utf16();
    const qsizetype n = text.size();
    qsizetype total = n;
    bool intacto = true;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        if (comum(c)) continue;
        switch (c) {
        case u'&': total += 4; intacto = false; break;
        case u'<':
        case u'>': total += 3; intacto = false; break;
        case u'"':
        case u'\'':
            if (quotes) {
                total += 5;
                intacto = false;
            }
            break;
        default:
            // A character XML cannot carry is kept: the message's check
            // before it is numbered refuses it, naming its field.
            if (par(p, i, n)) ++i;
        }
    }
    return {total, intacto};
}

// Writes the escaped text, as long as medir said.
char16_t *escrever(char16_t *out, QStringView text, bool quotes, const TMedida &medida)
{
    if (medida.intacto) return copiar(out, text);
    const char16_t *p = text.utf16();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        if (comum(c)) {
            *out++ = c;
            continue;
        }
        switch (c) {
        case u'&': out = copiar(out, "&amp;"); break;
        case u'<': out = copiar(out, "&lt;"); break;
        case u'>': out = copiar(out, "&gt;"); break;
        case u'"':
            if (quotes) out = copiar(out, "&quot;");
            else *out++ = c;
            break;
        case u'\'':
            if (quotes) out = copiar(out, "&apos;");
            else *out++ = c;
            break;
        default:
            *out++ = c;
            if (par(p, i, n)) *out++ = p[++i];
        }
    }
    return out;
}

QString escape(const QString &text, bool quotes)
{
    const TMedida medida = medir(text, quotes);
    if (medida.intacto) return text;
    QString out(medida.tamanho, Qt::Uninitialized);
    escrever(reinterpret_cast<char16_t *>(out.data()), text, quotes, medida);
    return out;
}

QString masked(qint64 value, const QString &format)
{
    const int width = int(format.count(u'0'));
    const bool negative = value < 0;
    const quint64 abs = negative ? quint64(-(value + 1)) + 1 : quint64(value);
    QString digits = QString::number(abs);
    if (digits.size() < width) digits = digits.rightJustified(width, u'0');
    return negative ? u'-' + digits : digits;
}

// Decimal digits of a value, at least width of them, written backwards from
// the end of buf; returns the first character.
char16_t *digitos(char16_t *fim, quint64 v, int width)
{
    char16_t *p = fim;
    do {
        *--p = char16_t(u'0' + v % 10);
        v /= 10;
    } while (v);
    while (fim - p < width) *--p = u'0';
    return p;
}

// "-" and the digits of a value, at least width of them.
struct TNumero {
    static constexpr int kLarguraMaxima = 40;
    char16_t buf[kLarguraMaxima + 2];
    char16_t *inicio;
    QStringView texto() const { return QStringView(inicio, std::end(buf) - inicio); }

    TNumero(qint64 value, int width)
    {
        const bool negative = value < 0;
        const quint64 abs = negative ? quint64(-(value + 1)) + 1 : quint64(value);
        inicio = digitos(std::end(buf), abs, width);
        if (negative) *--inicio = u'-';
    }
};

} // namespace

QString TAttribute::Formatted() const
{
    return Name + QLatin1String("=\"") + XMLEscape(Value) + u'"';
}

QString XMLEscape(const QString &Text) { return escape(Text, true); }
QString XMLEscapeText(const QString &Text) { return escape(Text, false); }

bool XMLTextoVazio(const QString &Text)
{
    // A control character XML cannot carry is a value (refused later), not a blank.
    for (QChar c : Text)
        if (c.unicode() > ' ' || (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')) return false;
    return true;
}

bool XMLDataVazia(const QDate &Value) { return !Value.isValid() || Value == QDate(1899, 12, 30); }

TXMLString &TXMLString::Clear()
{
    // The buffer is kept: a writer is cleared once per item it writes.
    XML.resize(0);
    NameSpace.clear();
    return *this;
}

TXMLString &TXMLString::Append(const QString &aString)
{
    XML += aString;
    return *this;
}

TXMLString &TXMLString::AppendSafe(const QString &aString)
{
    const TMedida m = medir(aString, true);
    escrever(reservar(XML, m.tamanho), aString, true, m);
    return *this;
}

qsizetype TXMLString::TamanhoTag(const QString &aName, bool fecho) const
{
    return aName.size() + (fecho ? 3 : 2) + (NameSpace.isEmpty() ? 0 : NameSpace.size() + 1);
}

char16_t *TXMLString::EscreverTag(char16_t *out, const QString &aName, bool fecho) const
{
    *out++ = u'<';
    if (fecho) *out++ = u'/';
    if (!NameSpace.isEmpty()) {
        out = copiar(out, NameSpace);
        *out++ = u':';
    }
    out = copiar(out, aName);
    *out++ = u'>';
    return out;
}

TXMLString &TXMLString::OpenTag(const QString &aName)
{
    EscreverTag(reservar(XML, TamanhoTag(aName, false)), aName, false);
    return *this;
}

TXMLString &TXMLString::CloseTag(const QString &aName)
{
    EscreverTag(reservar(XML, TamanhoTag(aName, true)), aName, true);
    return *this;
}

TXMLString &TXMLString::TagAttribute(const QString &aName, const TAttribute &aAttribute)
{
    XML += u'<' + aName + u' ' + aAttribute.Formatted() + u'>';
    return *this;
}

TXMLString &TXMLString::TagAttributes(const QString &aName, const QList<TAttribute> &aAttributes)
{
    QStringList parts;
    parts.reserve(aAttributes.size());
    for (const TAttribute &a : aAttributes) parts << a.Formatted();
    XML += u'<' + aName + u' ' + parts.join(u' ') + u'>';
    return *this;
}

TXMLString &TXMLString::TagAttributeValue(const QString &aName, const TAttribute &aAttribute, const QString &aValue)
{
    TagAttribute(aName, aAttribute);
    const TMedida m = medir(aValue, false);
    escrever(reservar(XML, m.tamanho), aValue, false, m);
    return CloseTag(aName);
}

TXMLString &TXMLString::TagCDATA(const QString &aName, const QString &aValue)
{
    // A section cannot hold its own terminator, and a file in ISO-8859-1
    // cannot carry a character above U+00FF inside one: such a value goes as
    // escaped text, so its element keeps one text node and its hash.
    bool secao = !aValue.contains(QLatin1String("]]>"));
    for (qsizetype i = 0; secao && i < aValue.size(); ++i)
        if (aValue.at(i).unicode() > 0xFF) secao = false;
    if (!secao) return Escapado(aName, aValue, false);
    const qsizetype abre = TamanhoTag(aName, false), fecha = TamanhoTag(aName, true);
    char16_t *out = reservar(XML, abre + 12 + aValue.size() + fecha);
    out = EscreverTag(out, aName, false);
    out = copiar(out, "<![CDATA[");
    out = copiar(out, aValue);
    out = copiar(out, "]]>");
    EscreverTag(out, aName, true);
    return *this;
}

TXMLString &TXMLString::Element(const QString &aName, QStringView aContent)
{
    const qsizetype abre = TamanhoTag(aName, false), fecha = TamanhoTag(aName, true);
    char16_t *out = reservar(XML, abre + aContent.size() + fecha);
    out = EscreverTag(out, aName, false);
    out = copiar(out, aContent);
    EscreverTag(out, aName, true);
    return *this;
}

TXMLString &TXMLString::Escapado(const QString &aName, const QString &aValue, bool quotes)
{
    const qsizetype abre = TamanhoTag(aName, false), fecha = TamanhoTag(aName, true);
    const TMedida m = medir(aValue, quotes);
    char16_t *out = reservar(XML, abre + m.tamanho + fecha);
    out = EscreverTag(out, aName, false);
    out = escrever(out, aValue, quotes, m);
    EscreverTag(out, aName, true);
    return *this;
}

TXMLString &TXMLString::TagValue(const QString &aName, const QString &aValue, bool AddEmpty)
{
    if (!AddEmpty && XMLTextoVazio(aValue)) return *this;
    return Escapado(aName, aValue, false);
}

TXMLString &TXMLString::TagValueSafe(const QString &aName, const QString &aValue, bool AddEmpty)
{
    if (!AddEmpty && XMLTextoVazio(aValue)) return *this;
    return Escapado(aName, aValue, true);
}

TXMLString &TXMLString::TagXML(const QString &aName, const QString &aMarkup, bool AddEmpty)
{
    if (!AddEmpty && XMLTextoVazio(aMarkup)) return *this;
    return Element(aName, aMarkup);
}

TXMLString &TXMLString::Formatted(const QString &aName, QStringView aText, bool isZero, bool AddEmpty)
{
    if (isZero && !AddEmpty) return *this;
    return Element(aName, aText);
}

TXMLString &TXMLString::TagInteger(const QString &aName, int aValue, bool AddEmpty, const QString &Format)
{
    return TagInteger(aName, qint64(aValue), AddEmpty, Format);
}

TXMLString &TXMLString::TagInteger(const QString &aName, qint64 aValue, bool AddEmpty, const QString &Format)
{
    if (aValue == 0 && !AddEmpty) return *this;
    const int largura = Format.isEmpty() ? 0 : int(Format.count(u'0'));
    // A mask wider than any number of the standard takes the long way.
    if (largura > TNumero::kLarguraMaxima) return Element(aName, masked(aValue, Format));
    return Element(aName, TNumero(aValue, largura).texto());
}

TXMLString &TXMLString::TagInteger(const QString &aName, double aValue, bool AddEmpty)
{
    qint64 v = 0;
    if (std::isfinite(aValue)) {
        const double t = std::trunc(aValue);
        if (t >= double(std::numeric_limits<qint64>::max())) v = std::numeric_limits<qint64>::max();
        else if (t <= double(std::numeric_limits<qint64>::min())) v = std::numeric_limits<qint64>::min();
        else v = qint64(t);
    }
    return Formatted(aName, TNumero(v, 0).texto(), aValue == 0.0 || !std::isfinite(aValue), AddEmpty);
}

TXMLString &TXMLString::TagTime(const QString &aName, const QTime &aValue, bool AddEmpty)
{
    // An unset time is the zero time.
    const QTime t = aValue.isValid() ? aValue : QTime(0, 0);
    char16_t buf[8];
    digitos(buf + 2, quint64(t.hour()), 2);
    buf[2] = u':';
    digitos(buf + 5, quint64(t.minute()), 2);
    buf[5] = u':';
    digitos(buf + 8, quint64(t.second()), 2);
    // Midnight that was given is a time like any other: only an unset one is left out.
    return Formatted(aName, QStringView(buf, 8), !aValue.isValid(), AddEmpty);
}

TXMLString &TXMLString::TagDate(const QString &aName, const QDate &aValue, bool AddEmpty)
{
    if (XMLDataVazia(aValue)) return Formatted(aName, {}, true, AddEmpty);
    int y = 0, m = 0, d = 0;
    aValue.getDate(&y, &m, &d);
    if (y < 1 || y > 9999) return Formatted(aName, aValue.toString(QStringLiteral("yyyy-MM-dd")), false, AddEmpty);
    char16_t buf[10];
    digitos(buf + 4, quint64(y), 4);
    buf[4] = u'-';
    digitos(buf + 7, quint64(m), 2);
    buf[7] = u'-';
    digitos(buf + 10, quint64(d), 2);
    return Formatted(aName, QStringView(buf, 10), false, AddEmpty);
}

TXMLString &TXMLString::TagDateYYYYMM(const QString &aName, const QDate &aValue, bool AddEmpty)
{
    if (XMLDataVazia(aValue)) return Formatted(aName, {}, true, AddEmpty);
    int y = 0, m = 0, d = 0;
    aValue.getDate(&y, &m, &d);
    if (y < 1 || y > 9999) return Formatted(aName, aValue.toString(QStringLiteral("yyyyMM")), false, AddEmpty);
    char16_t buf[6];
    digitos(buf + 4, quint64(y), 4);
    digitos(buf + 6, quint64(m), 2);
    return Formatted(aName, QStringView(buf, 6), false, AddEmpty);
}

TXMLString &TXMLString::TagCurrency(const QString &aName, Currency aValue, bool AddEmpty)
{
    return Dinheiro(aName, aValue, 2, AddEmpty);
}

TXMLString &TXMLString::TagCurrency4(const QString &aName, Currency aValue, bool AddEmpty)
{
    return Dinheiro(aName, aValue, 4, AddEmpty);
}

TXMLString &TXMLString::TagQuantidade(const QString &aName, Currency aValue, bool AddEmpty)
{
    return Dinheiro(aName, aValue, 0, AddEmpty);
}

TXMLString &TXMLString::Dinheiro(const QString &aName, Currency aValue, int decimais, bool AddEmpty)
{
    if (aValue.isZero() && !AddEmpty) return *this;
    // Currency::toPlain without its temporaries: the units, the point and
    // at least the decimals asked for; a value with more keeps them all, so
    // that nothing is rounded on the way out (the checks before numbering
    // refuse what the element cannot carry).
    static constexpr quint64 kPow10[] = {1, 10, 100, 1000, 10000};
    const qint64 raw = aValue.raw();
    const quint64 abs = raw < 0 ? quint64(-(raw + 1)) + 1 : quint64(raw);
    int casas = 4;
    while (casas > decimais && (abs % 10000) % kPow10[4 - casas + 1] == 0) --casas;
    char16_t buf[32];
    char16_t *p = std::end(buf);
    if (casas > 0) {
        p = digitos(p, (abs % 10000) / kPow10[4 - casas], casas);
        *--p = u'.';
    }
    p = digitos(p, abs / 10000, 1);
    if (raw < 0) *--p = u'-';
    return Element(aName, QStringView(p, std::end(buf) - p));
}

TXMLString &TXMLString::TagBase64(const QString &aName, const QString &aValue, bool AddEmpty)
{
    if (!AddEmpty && XMLTextoVazio(aValue)) return *this;
    return TagBase64Binario(aName, aValue.toUtf8(), true);
}

TXMLString &TXMLString::TagBase64Binario(const QString &aName, const QByteArray &aValue, bool AddEmpty)
{
    // Latin-1 maps each byte to one character: blanks are told byte by byte.
    if (!AddEmpty && XMLTextoVazio(QString::fromLatin1(aValue))) return *this;
    return Element(aName, QString::fromLatin1(aValue.toBase64()));
}

TXMLString &TXMLString::TagBoolean(const QString &aName, bool aValue, bool)
{
    return Element(aName, aValue ? u"true" : u"false");
}

TXMLString &TXMLString::TagBooleanSN(const QString &aName, bool aValue, bool)
{
    return Element(aName, aValue ? u"S" : u"N");
}
