#pragma once
// The individual fee guide: the professional's procedures during a stay
// at a contracted site. The inherited Executante is the professional.

#include "tiss/model/uGuia.h"
#include "tiss/model/uItemGuiaEquipeList.h"

#include <optional>

class TGuiaHonorarioIndividual : public TGuia {
public:
    void Clear() override;
    void Assign(const TGuiaHonorarioIndividual &Source);

    QString GuiaSolicInternacao;
    TPrestadorServico LocalContratado;
    TPrestadorServico ContratadoExecutante;
    QDate DataIniFaturamento;
    QDate DataFimFaturamento;
    QString CaraterAtendimento;   // stored letter ("N", "R") or TISS code
    TItemGuiaEquipeList ProcedimentosRealizados;
    QDate DataEmissaoGuia;
    // As a read message states it; unset: the sum of the procedures.
    std::optional<Currency> TotalHonorarios;
    Currency ValorTotalHonorarios() const { return TotalHonorarios.value_or(ProcedimentosRealizados.TotalGeral()); }
};
