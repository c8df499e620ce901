#include "core/Versao.h"

// Lookups by ANS register (and the existence tests of step 1015) use an index.
void Versao1014(QStringList &Script)
{
    Script.clear();
    Script << QStringLiteral("CREATE INDEX OPERADORA_IDX1 ON OPERADORA (REGISTRO_ANS)^");
}
