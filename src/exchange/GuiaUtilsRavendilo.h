#pragma once
// The serializer behind the one-guide services: a billing guide becomes a
// lot message holding that guide alone (ENVIO_LOTE_GUIAS), a request its
// procedure-request message (SOLICITACAO_PROCEDIMENTOS). A strategy per
// family opens the guide's broker, reads, writes and encodes it.

#include "exchange/uGuiaTISSSerializer.h"
#include "tiss/model/uOrigemDestino.h"

#include <memory>

class TRavendiloGuiaTISSSerializer;

class IXMLStrategy {
public:
    virtual ~IXMLStrategy() = default;
    virtual QString AsXML() = 0;
};

class TRavendiloGuiaWriter : public IXMLStrategy {
public:
    explicit TRavendiloGuiaWriter(TRavendiloGuiaTISSSerializer &Serializer) : FSerializer(Serializer) {}

protected:
    TRavendiloGuiaTISSSerializer &FSerializer;
};

// CS, SP, RI, HI and OD.
class TGuiaTISSFaturamento : public TRavendiloGuiaWriter {
public:
    using TRavendiloGuiaWriter::TRavendiloGuiaWriter;
    QString AsXML() override;
};

// A, SI, SO and SPR.
class TGuiaTISSSolicitacao : public TRavendiloGuiaWriter {
public:
    using TRavendiloGuiaWriter::TRavendiloGuiaWriter;
    QString AsXML() override;
};

class TRavendiloGuiaTISSSerializer : public TGuiaTISSSerializer {
public:
    TRavendiloGuiaTISSSerializer(Dataset &Guia, Dataset *ItemGuia);
    ~TRavendiloGuiaTISSSerializer() override;

    // A guide type outside the nine raises "Tipo de guia sem mensagem TISS: <type>".
    QString AsXML() override;

    // 0 when no number is to be drawn, else the next number of the transaction sequence.
    qint64 SequencialTransmissao() const;

    // The parties of the last message written; the writer's own copies are
    // the ones its encoder reads.
    TOrigemDestino &Origem() { return FOrigem; }
    TOrigemDestino &Destino() { return FDestino; }

private:
    TOrigemDestino FOrigem;
    TOrigemDestino FDestino;
    std::unique_ptr<IXMLStrategy> FXMLStrategy;
};
