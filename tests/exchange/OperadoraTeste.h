/*
 * Stores an insurer and then its endpoints for tests that need a configured web service.
 * NovaOperadora inserts the insurer by SQL and returns its key, which the caller hands to
 * NovoEndpoint; that one saves through the data module, so the module's own handling runs on Post.
 */
#pragma once
// An insurer and its endpoints registered the way the program does it (the
// password protected by the endpoint module).

#include "core/uConfig.h"
#include "core/uGlobal.h"
#include "platform/Connection.h"
#include "registries/udmOperadoraWebservice.h"

namespace OperadoraTeste {

inline int NovaOperadora(const QString &registro, const QString &cnpj)
{
    SqlQuery q(GetConfig().Conexao());
    q.exec(QStringLiteral("INSERT INTO OPERADORA (ID_OPERADORA, REGISTRO_ANS, CNPJ, NOME_FANTASIA, RAZAO_SOCIAL, ATIVO) "
                          "VALUES (0, ?, ?, 'Teste WS', 'Teste WS', 'S') RETURNING ID_OPERADORA"),
           {registro, cnpj});
    // RETURNING gives the key of the stored row, whatever became of the 0 sent.
    return q.value(0, 0).toInt();
}

inline void NovoEndpoint(int id, const QString &servico, const QString &url, const QString &observacao = {},
                         const QString &usuario = {}, const QString &senha = {})
{
    // The insurer's id travels in FID_Operadora, set before the dataset opens; the ID_OPERADORA
    // field itself is given 0.
    TdmOperadoraWebservice ws;
    ws.FID_Operadora = id;
    ws.OpenByPrimaryKey(-1, QString());
    ws.DataSet().Insert();
    ws.FieldByName(QStringLiteral("ID_OPERADORA")).SetAsInteger(0);
    ws.FieldByName(QStringLiteral("SERVICO")).SetAsString(servico);
    ws.FieldByName(QStringLiteral("ENDERECO")).SetAsString(url);
    ws.FieldByName(QStringLiteral("OBSERVACAO")).SetAsString(observacao);
    ws.FieldByName(QStringLiteral("USER_NAME")).SetAsString(usuario);
    ws.FieldByName(QStringLiteral("USER_PASSWORD")).SetAsString(senha);
    ws.DataSet().Post();
}

} // namespace OperadoraTeste
