#pragma once
// The record each guide form prints from: the guide, and the row of the
// list band being printed. Every band instance reads only this record.

#include "tiss/model/uGuiaConsultaList.h"
#include "tiss/model/uGuiaHonorarioIndividualList.h"
#include "tiss/model/uGuiaOdontoList.h"
#include "tiss/model/uGuiaResumoInternacaoList.h"
#include "tiss/model/uGuiaSPSADTList.h"

#include <QHash>
#include <memory>

// The team members over all procedures, in procedure order and then member order.
int ContarEquipe(const TItemGuiaEquipeList &Procedimentos);
const TMembroEquipe *MembroDaEquipe(const TItemGuiaEquipeList &Procedimentos, int Indice);

template <typename TGuiaT>
struct TCursorGuia {
    const TGuiaT *Guia = nullptr;
    int Linha = 0;   // the row of the list band, from 0
};

struct TCursorSPSADT : TCursorGuia<TGuiaSPSADT> {
    const TItemGuiaEquipe *Item = nullptr;
    const TMembroEquipe *Membro = nullptr;
};

struct TCursorHonorario : TCursorGuia<TGuiaHonorarioIndividual> {
    const TItemGuiaEquipe *Item = nullptr;
    const TMembroEquipe *Membro = nullptr;
};

struct TCursorResumoInternacao : TCursorGuia<TGuiaResumoInternacao> {
    const TItemGuiaEquipe *Item = nullptr;
    const TMembroEquipe *Membro = nullptr;
};

using TCursorConsulta = TCursorGuia<TGuiaConsulta>;

struct TCursorOdonto : TCursorGuia<TGuiaOdonto> {
    const TItemGuiaOdonto *Item = nullptr;
};

// The other-expenses annex prints the expenses of an SP/SADT or resumo
// guide: the guide's register, number, executing provider and expense list.
struct TCursorDespesas {
    int RegistroANS = 0;
    QString NumeroGuia;
    const TPrestadorServico *Contratado = nullptr;
    const TItemDespesaList *Despesas = nullptr;
    const TItemDespesa *Despesa = nullptr;
    int Linha = 0;
};

// The initial dental situation of one annex, with the beneficiary and
// register it prints (the lot takes them from the dental guide).
struct TCursorSituacaoInicial {
    const TSituacaoInicial *Situacao = nullptr;
    int RegistroANS = 0;
    QString NomeSocial;
    QString Nome;
    QString NumeroCarteira;
    int Linha = 0;
    // Its tooth cells' conditions by tooth number, read from the situation
    // when its first cell is filled (TextoDente).
    mutable std::shared_ptr<const QHash<int, QString>> Dentes;
};
