/*
 * Fills the list with two UPDATE statements, each closed by a caret, that set the UF of
 * TBL_MUNICIPIO rows 5300108 and 2314102 to DF and CE; repeating them changes nothing more.
 */
#include "core/Versao.h"

// The correction of step 1012 again, and one municipality of CE.
void Versao1013(QStringList &Script)
{
    Script.clear();
    Script << QStringLiteral("UPDATE TBL_MUNICIPIO M")
           << QStringLiteral("SET")
           << QStringLiteral("  M.UF = 'DF'")
           << QStringLiteral("WHERE")
           << QStringLiteral("  M.CODIGO = '5300108'^")
           << QString()
           << QStringLiteral("UPDATE TBL_MUNICIPIO M")
           << QStringLiteral("SET")
           << QStringLiteral("  M.UF = 'CE'")
           << QStringLiteral("WHERE")
           << QStringLiteral("  M.CODIGO = '2314102'^");
}
