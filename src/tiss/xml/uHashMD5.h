#pragma once
// MD5 digests of message texts, as 32 upper-case hexadecimal digits.

#include <QByteArray>
#include <QString>

// The text as 7-bit ASCII, every other character (a surrogate pair is one) becoming "?".
QString HashMD5(const QString &Texto);
// The text one byte per character (ISO-8859-1), characters above U+00FF becoming "?".
QString HashMD5Latin1(const QString &Texto);
// The UTF-8 bytes of the text.
QString HashMD5Utf8(const QString &Texto);
// The bytes as they are.
QString HashMD5Bytes(const QByteArray &Bytes);
