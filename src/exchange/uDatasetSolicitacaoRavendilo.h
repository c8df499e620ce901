#pragma once
// Data broker of a request guide (SP/SADT authorisation, admission,
// extension, dental treatment) with its items and clinical annexes. The
// annexes hang under the guide, so a request without items keeps them; each
// annex query stands on the guide's first annex of its kind, and its items
// follow that annex alone.

#include "exchange/uBaseDatasetGuias.h"
#include "exchange/uDatasetsRavendilo.h"

#include <memory>

class TbaseEnvioSolicitacao : public virtual IDSEnvioSolicitacao {
public:
    TbaseEnvioSolicitacao();
    ~TbaseEnvioSolicitacao() override;

    Dataset &GetItensGuia() override { return FItensGuia->DataSet(); }
    Dataset &GetAnexoQuimioterapia() override { return FAnexoQuimioterapia->DataSet(); }
    Dataset &GetItensAnexoQuimioterapia() override { return FItensAnexoQuimioterapia->DataSet(); }
    Dataset &GetAnexoRadioterapia() override { return FAnexoRadioterapia->DataSet(); }
    Dataset &GetItensAnexoRadioterapia() override { return FItensAnexoRadioterapia->DataSet(); }
    Dataset &GetAnexoOPME() override { return FAnexoOPME->DataSet(); }
    Dataset &GetItensAnexoOPME() override { return FItensAnexoOPME->DataSet(); }
    Dataset &GetAnexoOdontologia() override { return FAnexoOdontologia->DataSet(); }
    // The tooth rows of a dental request's initial situation.
    Dataset &GetSituacaoClinica() { return FSituacaoClinica->DataSet(); }

    TbaseDatasetTISS &QueryAnexoOdontologia() { return *FAnexoOdontologia; }

protected:
    void MontarArvore(TbaseDatasetTISS &guias, const QString &TipoGuia);

    std::unique_ptr<TDatasetItensGuiaRavendilo> FItensGuia;
    std::unique_ptr<TDatasetAnexoQuimioterapiaGuiaRavendilo> FAnexoQuimioterapia;
    std::unique_ptr<TDatasetItensAnexoQuimioterapiaRavendilo> FItensAnexoQuimioterapia;
    std::unique_ptr<TDatasetAnexoRadioterapiaGuiaRavendilo> FAnexoRadioterapia;
    std::unique_ptr<TDatasetItensAnexoRadioterapiaRavendilo> FItensAnexoRadioterapia;
    std::unique_ptr<TDatasetAnexoOPMEGuiaRavendilo> FAnexoOPME;
    std::unique_ptr<TDatasetItensAnexoOPMERavendilo> FItensAnexoOPME;
    std::unique_ptr<TDatasetAnexoOdontologiaGuiaRavendilo> FAnexoOdontologia;
    std::unique_ptr<TDatasetAnexoSituacaoClinicaRavendilo> FSituacaoClinica;
};

class TDSEnvioSolicitacaoGuia : public TbaseEnvioSolicitacao, public IDSEnvioSolicitacaoID {
public:
    explicit TDSEnvioSolicitacaoGuia(const QString &TipoGuia);
    Dataset &GetGuias() override { return FGuias->DataSet(); }
    void Open(int ID_GUIA) override;

private:
    std::unique_ptr<TDatasetGuiaRavendilo> FGuias;
};
