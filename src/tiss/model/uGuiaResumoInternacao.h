#pragma once
// The hospital-stay summary guide: the stay, its declarations and
// diagnoses, procedures with their teams and the other expenses.

#include "tiss/model/uDeclaracaoInternacaoList.h"
#include "tiss/model/uGuia.h"
#include "tiss/model/uItemDespesaList.h"
#include "tiss/model/uItemGuiaEquipeList.h"
#include "tiss/model/uTotaisGuia.h"

#include <QStringList>
#include <QTime>

class TGuiaResumoInternacao : public TGuia {
public:
    void Clear() override;
    void Assign(const TGuiaResumoInternacao &Source);

    QString NumeroGuiaSolicitacao;
    QString CaraterAtendimento;
    QString TipoFaturamento;
    QDate DataIniFaturamento;
    QTime HoraIniFaturamento;
    QDate DataFimFaturamento;
    QTime HoraFimFaturamento;
    QString TipoInternacao;
    QString RegimeInternacao;
    TDeclaracaoInternacaoList Declaracoes;
    QStringList Diagnostico;   // CID-10 codes, one a line
    QString IndicadorAcidente;
    QString MotivoEncerramento;
    TItemGuiaEquipeList Procedimentos;
    TItemDespesaList Despesas;
    TTotaisGuia Totais;   // as a read message states them
};
