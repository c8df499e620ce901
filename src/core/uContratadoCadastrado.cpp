/*
 * Finds the key of the registered contratado, from an installed function when there is one and
 * otherwise from the table on the shared connection. One static slot holds that function, and both
 * the lookup and the installer go through it.
 */
#include "core/uContratadoCadastrado.h"

#include "core/uConfig.h"
#include "core/uGlobal.h"
#include "platform/Connection.h"

namespace {
TIdContratadoCadastrado &resposta()
{
    static TIdContratadoCadastrado r;
    return r;
}

int LeTabela()
{
    Connection &c = GetConfig().Conexao();
    // A closed connection is not opened here; it gives the same answer as no contratado.
    if (!c.isOpen()) return -1;
    SqlQuery existe(c);
    existe.exec(QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :NOME"),
                {QStringLiteral("CONTRATADO")});
    if (existe.rowCount() == 0) return -1;   // a database without the table has no contratado
    SqlQuery q(c);
    // Keys start at 0, which leaves -1 free to mean none.
    q.exec(QStringLiteral("SELECT FIRST 1 ID_CONTRATADO FROM CONTRATADO WHERE ID_CONTRATADO >= :ID"), {0});
    if (q.rowCount() == 0) return -1;
    return q.value(0, 0).toInt();
}
} // namespace

int IdContratadoCadastrado()
{
    if (resposta()) return resposta()();
    return LeTabela();
}

bool ContratadoCadastrado() { return IdContratadoCadastrado() >= 0; }

TIdContratadoCadastrado InstalaContratadoCadastrado(TIdContratadoCadastrado Resposta)
{
    TIdContratadoCadastrado anterior = std::move(resposta());
    resposta() = std::move(Resposta);
    return anterior;
}
