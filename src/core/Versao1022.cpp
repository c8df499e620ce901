#include "core/Versao.h"

// Indexes for the roads that read by lot, guide number, type and date,
// beneficiary and insurer: without them each of those statements, and each
// update of the lot deletion trigger, reads the whole table.
void Versao1022(QStringList &Script)
{
    Script.clear();
    Script << QStringLiteral("CREATE INDEX GUIA_IDX2 ON GUIA (ID_LOTE)^")
           << QStringLiteral("CREATE INDEX GUIA_IDX3 ON GUIA (ID_LOTE_SI)^")
           << QStringLiteral("CREATE INDEX GUIA_IDX4 ON GUIA (NRO_GUIA_PRESTADOR)^")
           << QStringLiteral("CREATE INDEX GUIA_IDX5 ON GUIA (TIPO_GUIA, DATA_EMISSAO)^")
           << QStringLiteral("CREATE INDEX GUIA_IDX6 ON GUIA (ID_BENEFICIARIO)^")
           << QStringLiteral("CREATE INDEX BENEFICIARIO_IDX1 ON BENEFICIARIO (ID_OPERADORA)^")
           << QStringLiteral("CREATE INDEX LOTE_IDX1 ON LOTE (DATA_GERACAO)^")
           << QStringLiteral("CREATE INDEX GUIA_ANEXO_QUI_IDX1 ON GUIA_ANEXO_QUI (ID_LOTE)^")
           << QStringLiteral("CREATE INDEX GUIA_ANEXO_RAD_IDX1 ON GUIA_ANEXO_RAD (ID_LOTE)^")
           << QStringLiteral("CREATE INDEX GUIA_ANEXO_OPME_IDX1 ON GUIA_ANEXO_OPME (ID_LOTE)^");
}
