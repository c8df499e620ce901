#include "core/Versao.h"

// The beneficiary finder lists one insurer's beneficiaries by name: an index
// in that order lets the engine hand over the first page without sorting all
// of the insurer's beneficiaries.
void Versao1026(QStringList &Script)
{
    Script.clear();
    Script << QStringLiteral("CREATE INDEX BENEFICIARIO_IDX2 ON BENEFICIARIO (ID_OPERADORA, NOME, ID_BENEFICIARIO)^");
}
