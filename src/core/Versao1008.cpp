#include "core/Versao.h"

// Validation code of the service and the authorisation stage.
void Versao1008(QStringList &Script)
{
    Script.clear();
    Script << QStringLiteral("ALTER TABLE GUIA")
           << QStringLiteral("  ADD AUSENCIA_COD_VALIDACAO SMALLINT,")
           << QStringLiteral("  ADD COD_VALIDACAO VARCHAR(10),")
           << QStringLiteral("  ADD TIPO_ETAPA_AUTORIZACAO INTEGER^");
}
