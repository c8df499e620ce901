#pragma once
// Data brokers of billing guides: one guide, or the guides of one lot,
// with their items, item teams, declarations and dental situation; the
// queries a guide type does not use stay closed.

#include "exchange/uBaseDatasetGuias.h"
#include "exchange/uDatasetsRavendilo.h"

#include <memory>

class TbaseEnvioFaturamento : public virtual IDSEnvioFaturamento {
public:
    TbaseEnvioFaturamento();
    ~TbaseEnvioFaturamento() override;

    Dataset &GetItensGuia() override { return FItensGuia->DataSet(); }
    Dataset &GetEquipeMedica() override { return FEquipeMedica->DataSet(); }
    Dataset &GetDeclaracoes() override { return FDeclaracoes->DataSet(); }
    Dataset &GetSituacaoInicial() override { return FSituacaoInicial->DataSet(); }
    Dataset &GetSituacaoClinica() override { return FSituacaoClinica->DataSet(); }

    // The queries themselves, for their state (enabled, runs).
    TbaseDatasetTISS &QueryGuias() { return *FGuiasQuery; }
    TbaseDatasetTISS &QueryItensGuia() { return *FItensGuia; }
    TbaseDatasetTISS &QueryEquipeMedica() { return *FEquipeMedica; }
    TbaseDatasetTISS &QueryDeclaracoes() { return *FDeclaracoes; }
    TbaseDatasetTISS &QuerySituacaoInicial() { return *FSituacaoInicial; }
    TbaseDatasetTISS &QuerySituacaoClinica() { return *FSituacaoClinica; }

protected:
    // Hangs the details under the guides and disables what TipoGuia does not use.
    void MontarArvore(const QString &TipoGuia);

    std::unique_ptr<TDatasetItensGuiaRavendilo> FItensGuia;
    std::unique_ptr<TDatasetEquipeMedicaRavendilo> FEquipeMedica;
    std::unique_ptr<TDatasetDeclaracoesRavendilo> FDeclaracoes;
    std::unique_ptr<TDatasetAnexoOdontologiaGuiaRavendilo> FSituacaoInicial;
    std::unique_ptr<TDatasetAnexoSituacaoClinicaRavendilo> FSituacaoClinica;
    TbaseDatasetTISS *FGuiasQuery = nullptr;
};

class TDSEnvioFaturamentoGuia : public TbaseEnvioFaturamento, public IDSEnvioFaturamentoID {
public:
    explicit TDSEnvioFaturamentoGuia(const QString &TipoGuia);
    Dataset &GetGuias() override { return FGuias->DataSet(); }
    void Open(int ID_GUIA) override;

private:
    std::unique_ptr<TDatasetGuiaRavendilo> FGuias;
};

class TDSEnvioFaturamentoLote : public TbaseEnvioFaturamento, public IDSEnvioFaturamentoLote {
public:
    explicit TDSEnvioFaturamentoLote(const QString &TipoGuia);
    Dataset &GetGuias() override { return FGuias->DataSet(); }
    void Open(const QString &ID_LOTE) override;

private:
    std::unique_ptr<TDatasetLoteGuiaRavendilo> FGuias;
};
