/*
 * Opens the attachment data of one guide or a whole lot, and picks the broker that fits an
 * attachment type code. Each Open here starts just the main attachment query, by guide or lot id,
 * and leaves the detail query given to the constructor untouched.
 */
#include "exchange/uDatasetAnexoRavendilo.h"

template <typename TAnexo, typename TItens>
void TDSEnvioAnexoLote<TAnexo, TItens>::Open(const QString &ID_LOTE)
{
    this->FAnexo->Open({IdLoteDe(ID_LOTE)});
}

// The body of Open is visible in this source alone, so other units link against these three
// instantiations; a further lot type needs its own line here.
template class TDSEnvioAnexoLote<TDatasetAnexoQuimioterapiaGuiaRavendilo, TDatasetItensAnexoQuimioterapiaRavendilo>;
template class TDSEnvioAnexoLote<TDatasetAnexoRadioterapiaGuiaRavendilo, TDatasetItensAnexoRadioterapiaRavendilo>;
template class TDSEnvioAnexoLote<TDatasetAnexoOPMEGuiaRavendilo, TDatasetItensAnexoOPMERavendilo>;

TDSEnvioAnexoOdontologiaNumero::TDSEnvioAnexoOdontologiaNumero()
    : TbaseEnvioAnexo(std::make_unique<TDatasetAnexoOdontologiaGuiaRavendilo>(),
                      std::make_unique<TDatasetAnexoSituacaoClinicaRavendilo>())
{
}

// A guide has one initial situation: the number does not narrow it.
void TDSEnvioAnexoOdontologiaNumero::Open(int ID_GUIA, const QString &, int) { FAnexo->Open({ID_GUIA}); }

// FLote can take *FAnexo because the base, which receives the datasets, is built before the
// members.
TDSEnvioAnexoOdontologiaLote::TDSEnvioAnexoOdontologiaLote()
    : TbaseEnvioAnexo(std::make_unique<TDatasetAnexoOdontologiaLoteRavendilo>(),
                      std::make_unique<TDatasetAnexoSituacaoClinicaRavendilo>()),
      FLote(*FAnexo)
{
}

void TDSEnvioAnexoOdontologiaLote::Open(const QString &ID_LOTE) { FLote.Open({IdLoteDe(ID_LOTE)}); }

// Codes match exactly, case included: "RAD" gives a broker, "rad" gives nullptr, so test the
// result before use.
std::shared_ptr<IDSEnvioAnexoNumeroID> TDSEnvioAnexoFactory::NewEnvioAnexoNumero(const QString &TipoAnexo)
{
    if (TipoAnexo == u"RAD") return std::make_shared<TDSEnvioAnexoRadioterapiaNumero>();
    if (TipoAnexo == u"QUI") return std::make_shared<TDSEnvioAnexoQuimioterapiaNumero>();
    if (TipoAnexo == u"SID") return std::make_shared<TDSEnvioAnexoOdontologiaNumero>();
    if (TipoAnexo == u"OPM") return std::make_shared<TDSEnvioAnexoOPMENumero>();
    return nullptr;
}

// Takes the same codes as NewEnvioAnexoNumero; keep both lists in step.
std::shared_ptr<IDSEnvioAnexoLote> TDSEnvioAnexoFactory::NewEnvioAnexoLote(const QString &TipoAnexo)
{
    if (TipoAnexo == u"RAD") return std::make_shared<TDSEnvioAnexoRadioterapiaLote>();
    if (TipoAnexo == u"QUI") return std::make_shared<TDSEnvioAnexoQuimioterapiaLote>();
    if (TipoAnexo == u"SID") return std::make_shared<TDSEnvioAnexoOdontologiaLote>();
    if (TipoAnexo == u"OPM") return std::make_shared<TDSEnvioAnexoOPMELote>();
    return nullptr;
}
