#pragma once
// Base of the writers of whole outgoing messages (lots of guides, lots of
// annexes): parties, version and sequence number, and the finished text,
// written once and kept.

#include "tiss/model/uOrigemDestino.h"
#include "tiss/model/uStrategyContext.h"

#include <QString>

class Dataset;

// The next number of the database's transaction sequence, shared by every outgoing message.
qint64 ProximoSequencialTransmissao();

class IWriterMensagemTISS {
public:
    virtual ~IWriterMensagemTISS() = default;
    virtual QString GetXML() = 0;
    virtual void PreencherXML() = 0;
    virtual void Reservado() {}
    virtual void SaveToFile(const QString &) {}
};

class TWriterMensagemZvq : public IWriterMensagemTISS {
public:
    TWriterMensagemZvq();
    // Writes on the first call; later calls give the same text and draw no number.
    QString GetXML() override;

    // False: no sequence number is drawn and the message carries 0.
    bool IncrementaSequencial = true;
    TOrigemDestino Origem;
    TOrigemDestino Destino;
    const TStrategyContext &Context() const { return FContext; }

protected:
    // The next transaction sequence number of the database, or 0.
    qint64 ProximoSequencial();
    // Origin (the executing contratado, its code at the insurer first), destination,
    // lot and version from a guide row of the guide query.
    void LerPartesDaGuia(const Dataset &guias);

    TStrategyContext FContext;
    QString FXMLString;
};
