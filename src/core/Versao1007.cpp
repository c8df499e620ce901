/*
 * Adds a nullable two-character TIPO_SERVICO column to the GUIA_ITEM table.
 */
#include "core/Versao.h"

void Versao1007(QStringList &Script)
{
    Script.clear();
    Script << QStringLiteral("ALTER TABLE GUIA_ITEM ADD TIPO_SERVICO CHAR(2)^");
}
