/*
 * Sets the state of the TBL_MUNICIPIO row with one given CODIGO; without a match nothing changes.
 */
#include "core/Versao.h"

// Brasília belongs to DF.
void Versao1012(QStringList &Script)
{
    Script.clear();
    Script << QStringLiteral("UPDATE TBL_MUNICIPIO M")
           << QStringLiteral("SET")
           << QStringLiteral("  M.UF = 'DF'")
           << QStringLiteral("WHERE")
           << QStringLiteral("  M.CODIGO = '5300108'^");
}
