/*
 * Builds the tree of queries behind one billing guide or the guides of a lot, and opens it from
 * the guide query at its root. Each concrete constructor creates its own root, points FGuiasQuery
 * at it and then lets MontarArvore hang the details below. Open hands a single key to the root;
 * the details follow the current row above them.
 */
#include "exchange/uDatasetGuiasRavendilo.h"

TbaseEnvioFaturamento::TbaseEnvioFaturamento()
    : FItensGuia(std::make_unique<TDatasetItensGuiaRavendilo>()),
      FEquipeMedica(std::make_unique<TDatasetEquipeMedicaRavendilo>()),
      FDeclaracoes(std::make_unique<TDatasetDeclaracoesRavendilo>()),
      FSituacaoInicial(std::make_unique<TDatasetAnexoOdontologiaGuiaRavendilo>()),
      FSituacaoClinica(std::make_unique<TDatasetAnexoSituacaoClinicaRavendilo>())
{
}

TbaseEnvioFaturamento::~TbaseEnvioFaturamento() = default;

void TbaseEnvioFaturamento::MontarArvore(const QString &TipoGuia)
{
    // FGuiasQuery is dereferenced here, so it has to be set before the call.
    FGuiasQuery->AttachChildren(FItensGuia.get());
    FGuiasQuery->AttachChildren(FDeclaracoes.get());
    FGuiasQuery->AttachChildren(FSituacaoInicial.get());
    // The teeth of a situation are rows of their own: a lot's dental guides need them as one guide does.
    FGuiasQuery->AttachChildren(FSituacaoClinica.get());
    FItensGuia->AttachChildren(FEquipeMedica.get());

    // For "CS" the team, declarations and dental queries are all off; for "OD" only the
    // declarations are.
    FEquipeMedica->Enabled = TipoGuia != u"CS";
    FDeclaracoes->Enabled = TipoGuia == u"RI";
    FSituacaoInicial->Enabled = TipoGuia == u"OD";
    FSituacaoClinica->Enabled = TipoGuia == u"OD";
}

TDSEnvioFaturamentoGuia::TDSEnvioFaturamentoGuia(const QString &TipoGuia)
    : FGuias(std::make_unique<TDatasetGuiaRavendilo>())
{
    FGuiasQuery = FGuias.get();
    MontarArvore(TipoGuia);
}

void TDSEnvioFaturamentoGuia::Open(int ID_GUIA) { FGuias->Open({ID_GUIA}); }

TDSEnvioFaturamentoLote::TDSEnvioFaturamentoLote(const QString &TipoGuia)
    : FGuias(std::make_unique<TDatasetLoteGuiaRavendilo>())
{
    FGuiasQuery = FGuias.get();
    MontarArvore(TipoGuia);
}

void TDSEnvioFaturamentoLote::Open(const QString &ID_LOTE)
{
    // A lot id that is not a number goes in as -1.
    FGuias->Open({IdLoteDe(ID_LOTE)});
}
