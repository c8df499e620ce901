#pragma once
// Writers of one request guide as its procedure-request message
// (SOLICITACAO_PROCEDIMENTOS), one per request type: the guide row gives the
// parties and the version, the type reads the broker's rows into its model
// and writes it, and the encoder wraps it with header, sequence number and hash.

#include "exchange/WriterMensagemZvq.h"
#include "exchange/uDatasetSolicitacaoRavendilo.h"

#include <memory>

class TWriterSolicitacao : public TWriterMensagemZvq {
public:
    // The broker, already opened by the caller; kept alive by the writer.
    void setDataBroker(std::shared_ptr<TbaseEnvioSolicitacao> Broker) { FDatasetBroker = std::move(Broker); }
    void PreencherXML() override;

protected:
    // The content of ans:solicitacaoProcedimento.
    virtual QString MontarSolicitacao() = 0;
    TbaseEnvioSolicitacao &Broker() const;

    std::shared_ptr<TbaseEnvioSolicitacao> FDatasetBroker;
};

struct TWriterSolicitacaoFactory {
    // "A", "SI", "SPR" and "SO"; any other type raises "A exportação deste tipo de guia ainda não foi implementada".
    static std::unique_ptr<TWriterSolicitacao> NewSolicitacao(const QString &TipoGuia);
};
