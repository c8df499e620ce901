#pragma once
// What became of the send of a lot's message, kept on the lot so the lot and
// guide lists can tell the clerk: sent (with the protocol number the answer
// carries), refused (with the insurer's text), or not sent yet.

#include <QString>

struct TResultadoEnvio {
    bool Enviado = false;
    QString Protocolo;   // of a sent message
    QString Mensagem;    // why it was refused
};

// The outcome told by a saved answer: refused when it carries the TISS error
// element (mensagemErro, with its code and text), else sent with the first
// protocol number found (nrProtocoloRecebimento, numeroProtocolo, ...).
TResultadoEnvio ResultadoDaResposta(const QString &Resposta);

// The lot the message was written from: the lot of its numeroLote when that
// lot's message carries the same hash, else the lot whose message does; 0
// when it came from no lot of this database.
int LoteDaMensagem(const QString &Conteudo);

// Stores the outcome on the lot (a later send replaces an earlier one).
void RegistraEnvioLote(int IdLote, const TResultadoEnvio &Resultado);
