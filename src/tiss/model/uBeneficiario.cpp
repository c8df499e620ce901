/*
 * Decodes strictly: one invalid UTF-8 sequence anywhere turns the whole value into Base64.
 */
#include "tiss/model/uBeneficiario.h"

#include <QStringDecoder>

QString TextoDeBinario(const QByteArray &aBytes)
{
    // Stateless makes a sequence cut off at the end count as an error.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = utf8.decode(aBytes);
    if (utf8.hasError()) return QString::fromLatin1(aBytes.toBase64());
    return texto;
}
