#pragma once
// Writers of a lot of clinical annexes (ENVIO_ANEXO), one per annex kind:
// the lot's first annex gives the parties and the version, each annex row
// of the broker (the annexes stamped with that lot) is read with its own
// items and written, and the encoder wraps them with header, sequence
// number and hash. An empty lot, or an annex without what the schema
// requires, stops the writer with a message naming the lot and the annex.

#include "exchange/WriterMensagemZvq.h"
#include "exchange/uCampoTela.h"
#include "exchange/uBaseDatasetGuias.h"

#include <memory>

class TWriterAnexos320 : public TWriterMensagemZvq {
public:
    // The broker, already opened by the caller; kept alive by the writer.
    void setDataBroker(std::shared_ptr<IDSEnvioAnexo> Broker) { FDatasetBroker = std::move(Broker); }
    void PreencherXML() override;

protected:
    // The content of ans:AnexosGuiasTISS.
    virtual QString MontarAnexos() = 0;
    // The lot number the annex row carries.
    virtual qint64 NumeroLote(const Dataset &Anexo) const;
    // How many annexes one message may hold.
    virtual int MaximoAnexos() const { return 1; }
    // The fields of the annex's screens a refusal may name.
    virtual QList<TCampoTela> CamposTela() const;
    IDSEnvioAnexo &Broker() const;

    std::shared_ptr<IDSEnvioAnexo> FDatasetBroker;
};

// In a namespace of its own: the readers have a TTipoAnexo of their own (the
// kinds a message is recognised as).
namespace WriterAnexosZvq {
enum class TTipoAnexo { taSituacaoInicial, taQuimioterapia, taRadiologia, taOrteseProteseMedicamento };
} // namespace WriterAnexosZvq

struct TWriterAnexosFactory320 {
    // "SID", "QUI", "RAD" and "OPM" (exactly); any other text raises
    // "A exportação deste tipo de guia ainda não foi implementada".
    static std::unique_ptr<TWriterAnexos320> NewLoteAnexos(const QString &TipoAnexo);
    static std::unique_ptr<TWriterAnexos320> NewLoteAnexos(WriterAnexosZvq::TTipoAnexo TipoAnexo);
};
