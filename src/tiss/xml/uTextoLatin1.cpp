#include "tiss/xml/uTextoLatin1.h"

#include <QRegularExpression>
#include <QStringDecoder>

QByteArray XMLParaLatin1(const QString &Xml)
{
    static const QLatin1String kOpen("<![CDATA[");
    static const QLatin1String kClose("]]>");
    QByteArray out;
    out.reserve(Xml.size());
    bool inCdata = false;
    for (qsizetype i = 0; i < Xml.size(); ++i) {
        const QChar ch = Xml.at(i);
        if (!inCdata && ch == u'<' && QStringView(Xml).mid(i).startsWith(kOpen)) {
            inCdata = true;
            out += "<![CDATA[";
            i += kOpen.size() - 1;
            continue;
        }
        if (inCdata && ch == u']' && QStringView(Xml).mid(i).startsWith(kClose)) {
            inCdata = false;
            out += "]]>";
            i += kClose.size() - 1;
            continue;
        }
        if (ch.unicode() <= 0xFF) {
            out += char(ch.unicode());
            continue;
        }
        char32_t code = ch.unicode();
        if (ch.isHighSurrogate() && i + 1 < Xml.size() && Xml.at(i + 1).isLowSurrogate())
            code = QChar::surrogateToUcs4(ch, Xml.at(++i));
        else if (ch.isSurrogate())
            code = u'?';
        // A reference inside a section would split its element into several
        // nodes and change its hash: there the character becomes the "?" the
        // hash counts it as.
        if (inCdata || code == u'?') out += '?';
        else out += "&#" + QByteArray::number(uint(code)) + ';';
    }
    return out;
}

QString XMLDeBytes(const QByteArray &Bytes)
{
    if (Bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(Bytes.mid(3));
    if (Bytes.startsWith("\xFF\xFE") || Bytes.startsWith("\xFE\xFF")) {
        auto dec = QStringDecoder(Bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        return dec.decode(Bytes.mid(2));
    }
    const QString head = QString::fromLatin1(Bytes.left(200));
    static const QRegularExpression re(QStringLiteral("^\\s*<\\?xml[^>]*encoding\\s*=\\s*[\"']([^\"']+)[\"']"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(head);
    if (m.hasMatch() && m.captured(1).compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0)
        return QString::fromUtf8(Bytes);
    return QString::fromLatin1(Bytes);
}
