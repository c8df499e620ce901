#include "core/Versao.h"

// The lot managers list their lots newest first, by generation date and then
// key: an index in that order lets the engine hand over the first page
// without sorting every lot.
void Versao1025(QStringList &Script)
{
    Script.clear();
    Script << QStringLiteral("CREATE DESCENDING INDEX LOTE_IDX2 ON LOTE (DATA_GERACAO, ID_LOTE)^");
}
