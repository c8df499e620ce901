#pragma once
// What became of the send of a lot's message, kept on the lot so the lot and
// guide lists can tell the clerk. A lot's state is a record of what the
// insurer said: accepted (with the protocol its answer carries), refused
// (with the insurer's text), not sent (the request never left), or without
// confirmation (the request left and no readable answer came back: the
// insurer may hold the lot). An acceptance is never overwritten.
//
// The judging of an answer lives here, apart from the code that receives
// and saves it.

#include <QByteArray>
#include <QDateTime>
#include <QString>

enum class TSituacaoEnvio { Nenhuma, Enviado, Recusado, NaoEnviado, SemConfirmacao };

struct TResultadoEnvio {
    TSituacaoEnvio Situacao = TSituacaoEnvio::Nenhuma;
    QString Protocolo;   // of an accepted message
    QString Mensagem;    // why it was refused, did not leave or is not confirmed
    // The answer's own numbering, which names its file.
    QString Sequencia;
    QString Hash;
    QString Arquivo;         // the answer as saved
    QString FalhaAoGuardar;  // why the answer could not be saved
    bool Enviado() const { return Situacao == TSituacaoEnvio::Enviado; }
    // The reason with where the answer was kept.
    QString MensagemComArquivo() const;
};

// The outcome told by an answer as received: its HTTP status, declared type
// and bytes; Corte is the reason when the transfer was cut (past the size
// limit, or the connection lost mid-answer), which makes the outcome unknown
// whatever the bytes say. Refused: a SOAP fault, the TISS error element
// (mensagemErro with its code and text), or a 4xx status with nothing
// readable. Accepted: a 2xx answer with a transaction sequence number or a
// protocol number (nrProtocoloRecebimento, numeroProtocolo, ...). Anything
// else, an answer that cannot be decoded or parsed included, is without
// confirmation.
// The answer's bytes are taken: parsed where they are when nothing else shares them.
TResultadoEnvio JulgaResposta(int Status, const QByteArray &ContentType, QByteArray Corpo, const QString &Corte = {});

// A post that got no answer: not sent when the request never left, else
// without confirmation.
TResultadoEnvio ResultadoDaFalha(const QString &Motivo, bool PedidoSaiu);

// The lot the message was written from: the lot of its numeroLote when that
// lot's message carries the same hash, else the lot whose message does; 0
// when it came from no lot of this database.
int LoteDaMensagem(const QString &Conteudo);

// The state stored on a lot.
struct TEnvioDoLote {
    TSituacaoEnvio Situacao = TSituacaoEnvio::Nenhuma;
    QDateTime Data;
    QString Protocolo;
    QString Mensagem;
};
TEnvioDoLote EnvioDoLote(int IdLote);

// Stores the outcome on the lot when it says more than what is there: an
// acceptance replaces any state but an acceptance; an outcome without
// confirmation replaces a refusal or a non-send; a refusal replaces a
// non-send or an earlier refusal; a non-send only a non-send. Returns false
// when the stored state was kept. One statement, so two workstations
// sending the same lot cannot undo each other's acceptance.
bool RegistraEnvioLote(int IdLote, const TResultadoEnvio &Resultado);

// The question asked before a lot already accepted, or sent without
// confirmation, is sent again; empty when the lot may go without asking.
QString PerguntaReenvio(int IdLote, const TEnvioDoLote &Envio);
