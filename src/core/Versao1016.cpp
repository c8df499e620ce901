/*
 * Builds one UPDATE per entry of the OperadorasANS table, matched on the register; CNPJ and both
 * names are overwritten, the other columns stay, and a register with no stored row changes
 * nothing.
 */
#include "core/Versao.h"
#include "core/uOperadorasANS.h"

// The ANS insurer register written over the stored rows.
void Versao1016(QStringList &Script)
{
    Script.clear();
    const TOperadoraANS *r = OperadorasANS();
    for (int i = 0, n = OperadorasANSCount(); i < n; ++i)
        Script << QStringLiteral("UPDATE OPERADORA SET CNPJ = ") + SqlLiteral(QString::fromUtf8(r[i].CNPJ))
                          + QStringLiteral(", NOME_FANTASIA = ") + SqlLiteral(QString::fromUtf8(r[i].NomeFantasia))
                          + QStringLiteral(", RAZAO_SOCIAL = ") + SqlLiteral(QString::fromUtf8(r[i].RazaoSocial))
                          + QStringLiteral(" WHERE REGISTRO_ANS = ") + SqlLiteral(QString::fromUtf8(r[i].RegistroANS))
                          + u'^';
}
