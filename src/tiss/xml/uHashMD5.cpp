/*
 * Turns a text into bytes in one of three encodings and gives their MD5 through one shared
 * function, so the forms differ in the bytes hashed and not in how the digits are written.
 */
#include "tiss/xml/uHashMD5.h"

#include <QCryptographicHash>

namespace {
QByteArray narrow(const QString &text, char16_t limit)
{
    // One byte per UTF-16 unit is the most the result can need; a surrogate pair shrinks to one
    // byte, so the spare end is cut off after the loop.
    QByteArray out(text.size(), Qt::Uninitialized);
    char *o = out.data();
    const char16_t *p = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t ch = p[i];
        // A character beyond the BMP is one character, one "?".
        if (QChar::isHighSurrogate(ch) && i + 1 < n && QChar::isLowSurrogate(p[i + 1])) ++i;
        *o++ = ch <= limit ? char(ch) : '?';
    }
    out.truncate(o - out.constData());
    return out;
}
} // namespace

QString HashMD5Bytes(const QByteArray &Bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(Bytes, QCryptographicHash::Md5).toHex().toUpper());
}

QString HashMD5(const QString &Texto) { return HashMD5Bytes(narrow(Texto, 0x7F)); }
QString HashMD5Latin1(const QString &Texto) { return HashMD5Bytes(narrow(Texto, 0xFF)); }
QString HashMD5Utf8(const QString &Texto) { return HashMD5Bytes(Texto.toUtf8()); }
