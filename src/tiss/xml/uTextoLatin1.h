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

// The text of an XML file as the parse entry reads it (TDocumentoTISS::
// TextoDosBytes): empty for no bytes; raises EXmlInvalido for bytes outside
// the file's encoding.
QString XMLDeBytes(const QByteArray &Bytes);

// The same text as UTF-8, made from the bytes without the text in between
// (a 50 MB file's text is 100 MB): what XMLDeBytes(Bytes).toUtf8() gives.
QByteArray XMLDeBytesEmUTF8(QByteArray Bytes);
