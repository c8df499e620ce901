#include "core/Versao.h"

// Chemotherapy annex: TNM staging, days of the current cycle, drug unit.
void Versao1005(QStringList &Script)
{
    Script.clear();
    Script << QStringLiteral("ALTER TABLE GUIA_ANEXO_QUI")
           << QStringLiteral("  ADD DIAG_TUMOR SMALLINT,")
           << QStringLiteral("  ADD DIAG_NODULO SMALLINT,")
           << QStringLiteral("  ADD DIAG_METASTASE SMALLINT,")
           << QStringLiteral("  ADD DIAS_CICLO_ATUAL SMALLINT^")
           << QString()
           << QStringLiteral("ALTER TABLE GUIA_I_ANEXO_QUI ADD UNIDADE CHAR(3)^");
}
