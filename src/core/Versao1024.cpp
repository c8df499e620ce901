#include "core/Versao.h"

// The guide lists read one type newest first, by emission date and then key:
// an index in that order lets the engine hand over the first rows without
// sorting the type's every guide.
void Versao1024(QStringList &Script)
{
    Script.clear();
    Script << QStringLiteral("CREATE DESCENDING INDEX GUIA_IDX7 ON GUIA (TIPO_GUIA, DATA_EMISSAO, ID_GUIA)^");
}
