/*
 * Reads a flag from its first character; empty text gives false, and a leading blank is not
 * skipped.
 */
#include "exchange/uDatasetReaderUtil.h"

bool CampoComoBoolean(const TField &Field)
{
    const QString t = Field.AsString();
    if (t.isEmpty()) return false;
    const QChar c = t.at(0).toUpper();
    return c == u'S' || c == u'T' || c == u'Y';
}
