#include "tiss/xml/uHashMD5.h"

#include <QByteArray>
#include <QCryptographicHash>

namespace {
QString md5(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toUpper());
}

QByteArray narrow(const QString &text, char16_t limit)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        // A character beyond the BMP is one character, one "?".
        if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ++i;
        out += ch.unicode() <= limit ? char(ch.unicode()) : '?';
    }
    return out;
}
} // namespace

QString HashMD5(const QString &Texto) { return md5(narrow(Texto, 0x7F)); }
QString HashMD5Latin1(const QString &Texto) { return md5(narrow(Texto, 0xFF)); }
QString HashMD5Utf8(const QString &Texto) { return md5(Texto.toUtf8()); }
