#pragma once
// Writers of a lot of billing guides (ENVIO_LOTE_GUIAS), one per guide
// type: the lot's first guide gives the parties and the version, the
// guide type reads the broker's rows into its model and writes them, and
// the lot encoder wraps them with header, sequence number and hash.

#include "exchange/WriterMensagemZvq.h"
#include "exchange/uBaseDatasetGuias.h"

#include <memory>

class TWriterGuias : public TWriterMensagemZvq {
public:
    // The broker, already opened by the caller; kept alive by the writer.
    void setDataBroker(std::shared_ptr<IDSEnvioFaturamento> Broker) { FDatasetBroker = std::move(Broker); }
    void PreencherXML() override;

protected:
    // The guiasTISS text of the lot.
    virtual QString MontarGuias() = 0;
    IDSEnvioFaturamento &Broker() const;

    std::shared_ptr<IDSEnvioFaturamento> FDatasetBroker;
};

class TWriterGuiasConsulta : public TWriterGuias {
protected:
    QString MontarGuias() override;
};

class TWriterGuiasSPSADT : public TWriterGuias {
protected:
    QString MontarGuias() override;
};

class TWriterGuiasResumoInternacao : public TWriterGuias {
protected:
    QString MontarGuias() override;
};

class TWriterGuiasHonorarioIndividual : public TWriterGuias {
protected:
    QString MontarGuias() override;
};

class TWriterGuiasOdonto : public TWriterGuias {
protected:
    QString MontarGuias() override;
};

struct TWriterGuiasFactory {
    // "CS", "SP", "RI", "HI" and "OD"; any other type raises "A exportação deste tipo de guia ainda não foi implementada".
    static std::unique_ptr<TWriterGuias> NewLoteGuias(const QString &TipoGuia);
};
