/*
 * Inserts a row into OPERADORA only when its REGISTRO_ANS is absent.
 */
#include "core/Versao.h"

// One insurer added when missing.
void Versao1011(QStringList &Script)
{
    Script.clear();
    // rdb$database holds exactly one row, so the SELECT yields one insurer or none.
    Script << QStringLiteral("INSERT INTO OPERADORA (ID_OPERADORA, REGISTRO_ANS, CNPJ, NOME_FANTASIA, RAZAO_SOCIAL, SITE, ATIVO, GUIA_VERSAO_TISS)")
           << QStringLiteral("SELECT 0, '420093', '13083167000105', 'ASSOCIACAO DOS SERVIDORES DA EMDAGRO ASSEM', 'ASSOCIACAO DOS SERVIDORES DA EMDAGRO ASSEM', NULL, 'S', NULL")
           << QStringLiteral("FROM rdb$database")
           << QStringLiteral("WHERE NOT EXISTS (SELECT * FROM OPERADORA WHERE REGISTRO_ANS = '420093')^");
}
