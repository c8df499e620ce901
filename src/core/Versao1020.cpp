#include "core/Versao.h"

// Several insurers may share a register (such as "000000").
void Versao1020(QStringList &Script)
{
    Script.clear();
    Script << QStringLiteral("ALTER TABLE OPERADORA DROP CONSTRAINT UNQ1_OPERADORA^");
}
