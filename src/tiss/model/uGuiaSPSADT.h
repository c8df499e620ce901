#pragma once
// The SP/SADT guide: requesting and executing parties, procedures with
// their teams and the other expenses.

#include "tiss/model/uGuia.h"
#include "tiss/model/uItemDespesaList.h"
#include "tiss/model/uItemGuiaEquipeList.h"
#include "tiss/model/uTotaisGuia.h"

class TGuiaSPSADT : public TGuia {
public:
    void Clear() override;
    void Assign(const TGuiaSPSADT &Source);

    QString GuiaPrincipal;
    TPrestadorServico ContratadoSolicitante;
    TPrestadorServico ProfissionalSolicitante;
    QDate DataSolicitacao;
    QString CaraterAtendimento;   // stored letter ("N", "R") or TISS code
    QString IndicacaoClinica;
    QString TipoAtendimento;      // two-digit TISS code
    QString IndicacaoAcidente;
    int TipoConsulta = 0;
    int CoberturaEspecial = 0;
    int RegimeAtendimento = 0;
    int SaudeOcupacional = 0;
    int MotivoEncerramento = 0;
    TItemGuiaEquipeList Procedimentos;
    TItemDespesaList Despesas;
    TTotaisGuia Totais;   // as a read message states them
};
