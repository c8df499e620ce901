/*
 * Builds the query tree of one request guide: its items, three clinical annexes with item queries
 * of their own, and the dental situation with its teeth. The concrete constructor creates the
 * guide query and passes it to MontarArvore, so the tree is complete before Open gives the root
 * its key.
 */
#include "exchange/uDatasetSolicitacaoRavendilo.h"

TbaseEnvioSolicitacao::TbaseEnvioSolicitacao()
    : FItensGuia(std::make_unique<TDatasetItensGuiaRavendilo>()),
      FAnexoQuimioterapia(std::make_unique<TDatasetAnexoQuimioterapiaGuiaRavendilo>()),
      FItensAnexoQuimioterapia(std::make_unique<TDatasetItensAnexoQuimioterapiaRavendilo>(TChaveAnexo::GuiaENumero)),
      FAnexoRadioterapia(std::make_unique<TDatasetAnexoRadioterapiaGuiaRavendilo>()),
      FItensAnexoRadioterapia(std::make_unique<TDatasetItensAnexoRadioterapiaRavendilo>(TChaveAnexo::GuiaENumero)),
      FAnexoOPME(std::make_unique<TDatasetAnexoOPMEGuiaRavendilo>()),
      FItensAnexoOPME(std::make_unique<TDatasetItensAnexoOPMERavendilo>(TChaveAnexo::GuiaENumero)),
      FAnexoOdontologia(std::make_unique<TDatasetAnexoOdontologiaGuiaRavendilo>()),
      FSituacaoClinica(std::make_unique<TDatasetAnexoSituacaoClinicaRavendilo>())
{
}

TbaseEnvioSolicitacao::~TbaseEnvioSolicitacao() = default;

void TbaseEnvioSolicitacao::MontarArvore(TbaseDatasetTISS &guias, const QString &TipoGuia)
{
    guias.AttachChildren(FItensGuia.get());
    guias.AttachChildren(FAnexoQuimioterapia.get());
    guias.AttachChildren(FAnexoRadioterapia.get());
    guias.AttachChildren(FAnexoOPME.get());
    guias.AttachChildren(FAnexoOdontologia.get());
    guias.AttachChildren(FSituacaoClinica.get());
    // These item queries are built with GuiaENumero and ask for :NUMERO besides :ID_GUIA. The
    // annex row has that column and the guide row does not, so they hang one level lower.
    FAnexoQuimioterapia->AttachChildren(FItensAnexoQuimioterapia.get());
    FAnexoRadioterapia->AttachChildren(FItensAnexoRadioterapia.get());
    FAnexoOPME->AttachChildren(FItensAnexoOPME.get());
    // Both dental codes count here, as they do for TipoAtendimento in SQLCamposGuia.
    const bool odonto = TipoGuia == u"OD" || TipoGuia == u"SO";
    FAnexoOdontologia->Enabled = odonto;
    FSituacaoClinica->Enabled = odonto;
}

TDSEnvioSolicitacaoGuia::TDSEnvioSolicitacaoGuia(const QString &TipoGuia)
    : FGuias(std::make_unique<TDatasetGuiaRavendilo>())
{
    MontarArvore(*FGuias, TipoGuia);
}

void TDSEnvioSolicitacaoGuia::Open(int ID_GUIA) { FGuias->Open({ID_GUIA}); }
