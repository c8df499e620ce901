/*
 * Turns the OperadorasANS table into one INSERT per entry, selected from the single row of
 * rdb$database so that the NOT EXISTS test decides whether anything is added.
 */
#include "core/Versao.h"
#include "core/uOperadorasANS.h"

// The ANS insurer register: each insurer added when its register is missing.
void Versao1015(QStringList &Script)
{
    Script.clear();
    const TOperadoraANS *r = OperadorasANS();
    for (int i = 0, n = OperadorasANSCount(); i < n; ++i) {
        // The same literal is inserted and searched for, so once a row with that register is
        // stored, a rerun adds nothing.
        const QString registro = SqlLiteral(QString::fromUtf8(r[i].RegistroANS));
        Script << QStringLiteral("INSERT INTO OPERADORA (ID_OPERADORA, REGISTRO_ANS, CNPJ, NOME_FANTASIA, RAZAO_SOCIAL, SITE, ATIVO, GUIA_VERSAO_TISS) SELECT 0, ")
                          + registro + QStringLiteral(", ") + SqlLiteral(QString::fromUtf8(r[i].CNPJ)) + QStringLiteral(", ")
                          + SqlLiteral(QString::fromUtf8(r[i].NomeFantasia)) + QStringLiteral(", ")
                          + SqlLiteral(QString::fromUtf8(r[i].RazaoSocial))
                          + QStringLiteral(", NULL, 'S', NULL FROM rdb$database WHERE NOT EXISTS (SELECT * FROM OPERADORA WHERE REGISTRO_ANS = ")
                          + registro + QStringLiteral(")^");
    }
}
