#include "exchange/uDatasetSolicitacaoRavendilo.h"

TbaseEnvioSolicitacao::TbaseEnvioSolicitacao()
    : FItensGuia(std::make_unique<TDatasetItensGuiaRavendilo>()),
      FAnexoQuimioterapia(std::make_unique<TDatasetAnexoQuimioterapiaGuiaRavendilo>()),
      FItensAnexoQuimioterapia(std::make_unique<TDatasetItensAnexoQuimioterapiaRavendilo>()),
      FAnexoRadioterapia(std::make_unique<TDatasetAnexoRadioterapiaGuiaRavendilo>()),
      FItensAnexoRadioterapia(std::make_unique<TDatasetItensAnexoRadioterapiaRavendilo>()),
      FAnexoOPME(std::make_unique<TDatasetAnexoOPMEGuiaRavendilo>()),
      FItensAnexoOPME(std::make_unique<TDatasetItensAnexoOPMERavendilo>()),
      FAnexoOdontologia(std::make_unique<TDatasetAnexoOdontologiaGuiaRavendilo>())
{
}

TbaseEnvioSolicitacao::~TbaseEnvioSolicitacao() = default;

void TbaseEnvioSolicitacao::MontarArvore(TbaseDatasetTISS &guias, const QString &TipoGuia)
{
    guias.AttachChildren(FItensGuia.get());
    guias.AttachChildren(FAnexoQuimioterapia.get());
    guias.AttachChildren(FItensAnexoQuimioterapia.get());
    // These follow the items' ID_GUIA, which is the same guide.
    FItensGuia->AttachChildren(FAnexoRadioterapia.get());
    FItensGuia->AttachChildren(FItensAnexoRadioterapia.get());
    FItensGuia->AttachChildren(FAnexoOPME.get());
    FItensGuia->AttachChildren(FItensAnexoOPME.get());
    FItensGuia->AttachChildren(FAnexoOdontologia.get());
    FAnexoOdontologia->Enabled = TipoGuia == u"OD" || TipoGuia == u"SO";
}

TDSEnvioSolicitacaoGuia::TDSEnvioSolicitacaoGuia(const QString &TipoGuia)
    : FGuias(std::make_unique<TDatasetGuiaRavendilo>())
{
    MontarArvore(*FGuias, TipoGuia);
}

void TDSEnvioSolicitacaoGuia::Open(int ID_GUIA) { FGuias->Open({ID_GUIA}); }
