/*
 * Turns XML text into ISO-8859-1 bytes for sending, and file bytes into text or UTF-8 through
 * TDocumentoTISS. The outgoing side is a single pass whose only state is whether it stands inside
 * a CDATA section, which decides how a character the encoding lacks is written.
 */
#include "tiss/xml/uTextoLatin1.h"

#include "tiss/readers/uDocumentoTISS.h"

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
            // Stops on the marker's last character; the loop's own increment steps past it.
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
        // A surrogate pair is consumed as one character, so U+1F600 gives "&#128512;" and not two
        // references. A lone surrogate has no code point and becomes "?".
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
    if (Bytes.isEmpty()) return {};
    return TDocumentoTISS::TextoDosBytes(Bytes);
}

QByteArray XMLDeBytesEmUTF8(QByteArray Bytes)
{
    if (Bytes.isEmpty()) return {};
    return TDocumentoTISS::UTF8DosBytes(std::move(Bytes));
}
