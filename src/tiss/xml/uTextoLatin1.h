#pragma once
// ISO-8859-1 bytes of outgoing XML and the decoding of XML files by the
// encoding their declaration names.

#include <QByteArray>
#include <QString>

// One byte per character. A character above U+00FF cannot be carried by the
// encoding, so it is written as a numeric character reference: the reader
// gets the very character back. Inside a CDATA section, which cannot hold a
// reference, it becomes "?", as the hash counts it.
QByteArray XMLParaLatin1(const QString &Xml);

// Decodes an XML file: UTF-8 or UTF-16 when its byte-order mark or its
// declaration says so, ISO-8859-1 otherwise.
QString XMLDeBytes(const QByteArray &Bytes);
