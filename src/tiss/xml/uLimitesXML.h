#pragma once
// The limits every XML that comes from outside meets (a file opened, checked
// or dropped, an insurer's answer), in one pass over its bytes before any
// parser sees them: its size, no DOCTYPE (the only place entities are
// declared), the nesting of its elements and the attributes of each. The
// streaming parsers keep the same limits while they read.

#include <QByteArrayView>
#include <QString>

// The default of the file limit, in bytes.
inline constexpr qint64 kTamanhoMaximoXMLTISS = qint64(100) * 1024 * 1024;
// Deepest nesting of elements, and most attributes of one element; TISS
// messages stay far below both.
inline constexpr int kProfundidadeMaximaXMLTISS = 256;
inline constexpr int kAtributosMaximosXMLTISS = 256;
// Errors of one check kept and shown; the rest are only counted.
inline constexpr int kErrosMaximosXMLTISS = 100;

// The largest XML file read, checked or opened: machine setting
// TISS/TamanhoMaximoArquivo (bytes), by default kTamanhoMaximoXMLTISS.
qint64 TamanhoMaximoArquivoXML();

// "A mensagem tem 120.0 MB, acima do limite de 100 MB de uma mensagem TISS; ela não foi lida."
QString MensagemTamanhoXML(qint64 Bytes);
// The same of a file, after its name: "tem 120.0 MB, acima do limite de 100 MB
// de uma mensagem TISS; ele não foi lido."
QString MotivoTamanhoArquivoXML(qint64 Bytes);
// "A mensagem tem mais de 256 níveis de elementos aninhados (linha 3); ela não foi lida."
QString MensagemProfundidadeXML(qint64 Linha);
QString MensagemAtributosXML(qint64 Linha);
const QString &MensagemDoctypeXML();
// The line after the last error kept: "… e mais 12 erros".
QString MensagemErrosAlemDoLimite(qint64 Alem);

// Raises EVelmorante with the reason when the bytes (UTF-8, ISO-8859-1, or
// UTF-16 with its byte-order mark) are over the file limit, carry a DOCTYPE
// or any other markup declaration, nest elements deeper than the limit, give
// an element more attributes than the limit, or are in an encoding no TISS
// message uses (UTF-32, EBCDIC). Whether the text is well formed is the
// parser's to tell: an unterminated tag ends the scan.
void VerificarLimitesBytesXML(QByteArrayView Bytes);

// The bytes of a file within the file limit: raises EVelmorante naming the
// file when it is larger (before reading it) or cannot be read.
QByteArray LerArquivoXMLLimitado(const QString &NomeArquivo);
