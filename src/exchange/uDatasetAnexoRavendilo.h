#pragma once
// Data brokers of the clinical annexes: one annex of a guide (by its guide
// and annex number), or the annexes stamped with one annex lot, each with
// the items of that annex alone. "QUI" chemotherapy, "RAD" radiotherapy,
// "OPM" OPME, "SID" initial dental situation (kept on the dental guide).

#include "exchange/uBaseDatasetGuias.h"
#include "exchange/uDatasetsRavendilo.h"

#include <memory>

// An annex query with its item query following the current annex row.
template <typename TAnexo, typename TItens>
class TbaseEnvioAnexo : public virtual IDSEnvioAnexo {
public:
    TbaseEnvioAnexo(TChaveAnexo aChave)
        : TbaseEnvioAnexo(std::make_unique<TAnexo>(aChave), std::make_unique<TItens>(TChaveAnexo::GuiaENumero))
    {
    }
    Dataset &GetAnexo() override { return FAnexo->DataSet(); }
    Dataset &GetItensAnexo() override { return FItensAnexo->DataSet(); }

protected:
    TbaseEnvioAnexo(std::unique_ptr<TAnexo> Anexo, std::unique_ptr<TItens> ItensAnexo)
        : FAnexo(std::move(Anexo)), FItensAnexo(std::move(ItensAnexo))
    {
        FAnexo->AttachChildren(FItensAnexo.get());
    }

    std::unique_ptr<TAnexo> FAnexo;
    std::unique_ptr<TItens> FItensAnexo;
};

template <typename TAnexo, typename TItens>
class TDSEnvioAnexoNumero : public TbaseEnvioAnexo<TAnexo, TItens>, public IDSEnvioAnexoNumeroID {
public:
    TDSEnvioAnexoNumero() : TbaseEnvioAnexo<TAnexo, TItens>(TChaveAnexo::GuiaENumero) {}
    // The sequence does not narrow an annex: its items come with it.
    void Open(int ID_GUIA, const QString &Numero, int) override { this->FAnexo->Open({ID_GUIA, Numero}); }
};

// The annexes selected by their own lot column, which the annex-lot generator stamps.
template <typename TAnexo, typename TItens>
class TDSEnvioAnexoLote : public TbaseEnvioAnexo<TAnexo, TItens>, public IDSEnvioAnexoLote {
public:
    TDSEnvioAnexoLote() : TbaseEnvioAnexo<TAnexo, TItens>(TChaveAnexo::Lote) {}
    void Open(const QString &ID_LOTE) override;
};

using TDSEnvioAnexoQuimioterapiaNumero =
    TDSEnvioAnexoNumero<TDatasetAnexoQuimioterapiaGuiaRavendilo, TDatasetItensAnexoQuimioterapiaRavendilo>;
using TDSEnvioAnexoQuimioterapiaLote =
    TDSEnvioAnexoLote<TDatasetAnexoQuimioterapiaGuiaRavendilo, TDatasetItensAnexoQuimioterapiaRavendilo>;
using TDSEnvioAnexoRadioterapiaNumero =
    TDSEnvioAnexoNumero<TDatasetAnexoRadioterapiaGuiaRavendilo, TDatasetItensAnexoRadioterapiaRavendilo>;
using TDSEnvioAnexoRadioterapiaLote =
    TDSEnvioAnexoLote<TDatasetAnexoRadioterapiaGuiaRavendilo, TDatasetItensAnexoRadioterapiaRavendilo>;
using TDSEnvioAnexoOPMENumero = TDSEnvioAnexoNumero<TDatasetAnexoOPMEGuiaRavendilo, TDatasetItensAnexoOPMERavendilo>;
using TDSEnvioAnexoOPMELote = TDSEnvioAnexoLote<TDatasetAnexoOPMEGuiaRavendilo, TDatasetItensAnexoOPMERavendilo>;

// The initial dental situation of a guide, with its teeth.
class TDSEnvioAnexoOdontologiaNumero
    : public TbaseEnvioAnexo<TDatasetAnexoOdontologiaGuiaRavendilo, TDatasetAnexoSituacaoClinicaRavendilo>,
      public IDSEnvioAnexoNumeroID {
public:
    TDSEnvioAnexoOdontologiaNumero();
    void Open(int ID_GUIA, const QString &Numero, int Sequencia) override;
};

// Every initial situation stamped with the annex lot (GUIA.ID_LOTE_SI), each with its teeth.
class TDSEnvioAnexoOdontologiaLote
    : public TbaseEnvioAnexo<TDatasetAnexoOdontologiaLoteRavendilo, TDatasetAnexoSituacaoClinicaRavendilo>,
      public IDSEnvioAnexoLote {
public:
    TDSEnvioAnexoOdontologiaLote();
    void Open(const QString &ID_LOTE) override;

private:
    TDatasetAnexoOdontologiaLoteRavendilo &FLote;   // the base's annex query
};

struct TDSEnvioAnexoFactory {
    // "RAD", "QUI", "SID", "OPM" (exactly); null for any other code.
    static std::shared_ptr<IDSEnvioAnexoNumeroID> NewEnvioAnexoNumero(const QString &TipoAnexo);
    static std::shared_ptr<IDSEnvioAnexoLote> NewEnvioAnexoLote(const QString &TipoAnexo);
};
