#pragma once
// A whole MONITORAMENTO file (mensagemEnvioANS) of the schema version given
// around the content of its Mensagem, as the ANS and the insurers send it.

#include <QString>

inline QString MensagemMonitoramento(const QString &versao, const QString &mensagem)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
                          "<ans:mensagemEnvioANS xmlns:ans=\"http://www.ans.gov.br/padroes/tiss/schemas\">"
                          "<ans:cabecalho><ans:identificacaoTransacao><ans:tipoTransacao>MONITORAMENTO</ans:tipoTransacao>"
                          "<ans:numeroLote>12</ans:numeroLote><ans:competenciaLote>202405</ans:competenciaLote>"
                          "<ans:dataRegistroTransacao>2026-12-01</ans:dataRegistroTransacao>"
                          "<ans:horaRegistroTransacao>10:00:00</ans:horaRegistroTransacao></ans:identificacaoTransacao>"
                          "<ans:registroANS>309222</ans:registroANS><ans:versaoPadrao>%1</ans:versaoPadrao></ans:cabecalho>"
                          "<ans:Mensagem>%2</ans:Mensagem>"
                          "<ans:epilogo><ans:hash>0123456789abcdef0123456789abcdef</ans:hash></ans:epilogo></ans:mensagemEnvioANS>")
        .arg(versao, mensagem);
}
