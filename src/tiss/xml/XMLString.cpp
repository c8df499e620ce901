#include "tiss/xml/XMLString.h"

#include <QByteArray>
#include <cmath>
#include <limits>

namespace {

bool validXmlChar(char32_t c)
{
    if (c == 0x9 || c == 0xA || c == 0xD) return true;
    if (c < 0x20) return false;
    if (c >= 0xD800 && c <= 0xDFFF) return false;
    return c != 0xFFFE && c != 0xFFFF;
}

QString escape(const QString &text, bool quotes)
{
    QString out;
    out.reserve(text.size() + 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += ch;
            out += text.at(++i);
            continue;
        }
        switch (ch.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"':
            if (quotes) out += QLatin1String("&quot;");
            else out += ch;
            break;
        case '\'':
            if (quotes) out += QLatin1String("&apos;");
            else out += ch;
            break;
        default:
            if (validXmlChar(ch.unicode())) out += ch;
        }
    }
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

} // namespace

QString TAttribute::Formatted() const
{
    return Name + QLatin1String("=\"") + XMLEscape(Value) + u'"';
}

QString XMLEscape(const QString &Text) { return escape(Text, true); }
QString XMLEscapeText(const QString &Text) { return escape(Text, false); }

bool XMLTextoVazio(const QString &Text)
{
    for (QChar c : Text)
        if (c.unicode() > ' ') return false;
    return true;
}

bool XMLDataVazia(const QDate &Value) { return !Value.isValid() || Value == QDate(1899, 12, 30); }

TXMLString &TXMLString::Clear()
{
    XML.clear();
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
    XML += XMLEscape(aString);
    return *this;
}

TXMLString &TXMLString::OpenTag(const QString &aName)
{
    XML += NameSpace.isEmpty() ? u'<' + aName + u'>' : u'<' + NameSpace + u':' + aName + u'>';
    return *this;
}

TXMLString &TXMLString::CloseTag(const QString &aName)
{
    XML += NameSpace.isEmpty() ? QLatin1String("</") + aName + u'>'
                               : QLatin1String("</") + NameSpace + u':' + aName + u'>';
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
    XML += XMLEscapeText(aValue);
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
    if (!secao) return Element(aName, XMLEscapeText(aValue));
    OpenTag(aName);
    XML += QLatin1String("<![CDATA[") + aValue + QLatin1String("]]>");
    return CloseTag(aName);
}

TXMLString &TXMLString::Element(const QString &aName, const QString &aContent)
{
    OpenTag(aName);
    XML += aContent;
    return CloseTag(aName);
}

TXMLString &TXMLString::TagValue(const QString &aName, const QString &aValue, bool AddEmpty)
{
    if (!AddEmpty && XMLTextoVazio(aValue)) return *this;
    return Element(aName, XMLEscapeText(aValue));
}

TXMLString &TXMLString::TagValueSafe(const QString &aName, const QString &aValue, bool AddEmpty)
{
    if (!AddEmpty && XMLTextoVazio(aValue)) return *this;
    return Element(aName, XMLEscape(aValue));
}

TXMLString &TXMLString::TagXML(const QString &aName, const QString &aMarkup, bool AddEmpty)
{
    if (!AddEmpty && XMLTextoVazio(aMarkup)) return *this;
    return Element(aName, aMarkup);
}

TXMLString &TXMLString::Formatted(const QString &aName, const QString &aText, bool isZero, bool AddEmpty)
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
    return Formatted(aName, masked(aValue, Format), aValue == 0, AddEmpty);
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
    return Formatted(aName, QString::number(v), aValue == 0.0 || !std::isfinite(aValue), AddEmpty);
}

TXMLString &TXMLString::TagTime(const QString &aName, const QTime &aValue, bool AddEmpty)
{
    // An unset time is the zero time.
    const QTime t = aValue.isValid() ? aValue : QTime(0, 0);
    return Formatted(aName, t.toString(QStringLiteral("HH:mm:ss")), t == QTime(0, 0), AddEmpty);
}

TXMLString &TXMLString::TagDate(const QString &aName, const QDate &aValue, bool AddEmpty)
{
    if (XMLDataVazia(aValue)) return Formatted(aName, {}, true, AddEmpty);
    return Formatted(aName, aValue.toString(QStringLiteral("yyyy-MM-dd")), false, AddEmpty);
}

TXMLString &TXMLString::TagDateYYYYMM(const QString &aName, const QDate &aValue, bool AddEmpty)
{
    if (XMLDataVazia(aValue)) return Formatted(aName, {}, true, AddEmpty);
    return Formatted(aName, aValue.toString(QStringLiteral("yyyyMM")), false, AddEmpty);
}

TXMLString &TXMLString::TagCurrency(const QString &aName, Currency aValue, bool AddEmpty)
{
    return Formatted(aName, aValue.toPlain(2), aValue.isZero(), AddEmpty);
}

TXMLString &TXMLString::TagCurrency4(const QString &aName, Currency aValue, bool AddEmpty)
{
    return Formatted(aName, aValue.toPlain(4), aValue.isZero(), AddEmpty);
}

TXMLString &TXMLString::TagBase64(const QString &aName, const QString &aValue, bool AddEmpty)
{
    if (!AddEmpty && XMLTextoVazio(aValue)) return *this;
    return Element(aName, QString::fromLatin1(aValue.toUtf8().toBase64()));
}

TXMLString &TXMLString::TagBoolean(const QString &aName, bool aValue, bool)
{
    return Element(aName, aValue ? QStringLiteral("true") : QStringLiteral("false"));
}

TXMLString &TXMLString::TagBooleanSN(const QString &aName, bool aValue, bool)
{
    return Element(aName, aValue ? QStringLiteral("S") : QStringLiteral("N"));
}
