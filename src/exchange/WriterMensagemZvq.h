#pragma once
// Base of the writers of whole outgoing messages (lots of guides, lots of
// annexes): parties, version and sequence number, and the finished text,
// written once and kept.

#include "tiss/model/uOrigemDestino.h"
#include "tiss/model/uStrategyContext.h"

#include <QString>

class Dataset;
class TBaseMensagemTISSEncoder;

// The next number of the database's transaction sequence, shared by every outgoing message.
qint64 ProximoSequencialTransmissao();

// The one road by which an outgoing message of any kind gets its transaction
// sequence number (a Firebird generator is not undone by a rollback): the
// encoder, holding everything but the number, writes the message with a
// provisional number of the same form, the message is checked against the
// schema of its version, and only one that passes draws its number and is
// written again. A refused one raises EVelmorante, drawing nothing:
// "Não foi possível gerar <OQue>: " and the record, the element path and the
// schema's error. Without Incrementa the message carries 0 and is only
// written (printing, checking); the roads that store or send it check it.
QString MensagemNumeradaValida(TBaseMensagemTISSEncoder &Encoder, bool Incrementa, const QString &OQue);
// Raises EVelmorante "<Prefixo>: a mensagem é inválida pelo schema TISS <v>,
// na <record>, no elemento <path>: <reason>." unless the message is valid
// against the schema of its version (a numbered one passes at once).
void ExigeMensagemValidaXSD(const QString &Xml, const QString &Prefixo);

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
    // Origin (the executing contratado, its code at the insurer first), destination,
    // lot and version from a guide row of the guide query.
    void LerPartesDaGuia(const Dataset &guias);

    TStrategyContext FContext;
    QString FXMLString;
};
