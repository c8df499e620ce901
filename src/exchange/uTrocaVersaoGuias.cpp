/*
 * Sets VERSAO_TISS through one parameterised update in a transaction of its own, and turns any
 * standard exception into the module's message.
 */
#include "exchange/uTrocaVersaoGuias.h"

#include "core/uConfig.h"
#include "core/uGlobal.h"
#include "platform/Errors.h"

void TrocaVersaoGuias(int IdOperadora, int VersaoTiss)
{
    QString sql = QStringLiteral("UPDATE GUIA SET VERSAO_TISS = ? WHERE (ID_LOTE IS NULL OR ID_LOTE = 0)");
    QVariantList valores{VersaoTiss};
    // Values are bound by position, so the insurer's value joins the list together with its
    // placeholder.
    if (IdOperadora > 0) {
        sql += QStringLiteral(" AND ID_OPERADORA = ?");
        valores << IdOperadora;
    }
    try {
        Connection &c = GetConfig().Conexao();
        Transaction tr(c);
        SqlQuery q(c);
        q.exec(sql, valores);
        tr.commit();
    } catch (const std::exception &) {
        throw EVelmorante(QStringLiteral("Não foi possível alterar a versão das guias"));
    }
}
