/*
 * Makes the database refuse a second insurer with the same REGISTRO_ANS.
 */
#include "core/Versao.h"

void Versao1017(QStringList &Script)
{
    Script.clear();
    Script << QStringLiteral("ALTER TABLE OPERADORA ADD CONSTRAINT UNQ1_OPERADORA UNIQUE (REGISTRO_ANS)^");
}
