#pragma once
// The long TISS code lists of the guide records, generated from the ANS
// schema by scripts/gen-tiss-lists.py (uListasTISS.cpp). Codes and
// descriptions are UTF-8 text; the lists that store integers convert them.

#include "registries/uListasCadastro.h"

struct TListaTISS {
    const TItemLista *Itens;
    int Count;
    const TItemLista *begin() const { return Itens; }
    const TItemLista *end() const { return Itens + Count; }
};

TListaTISS ViasAdministracao();   // 1 to 35, without the schema's leading zero
TListaTISS GrausParticipacao();   // "00" to "13"
TListaTISS Dentes();              // 60 teeth, permanent then deciduous
TListaTISS Regioes();             // 61 regions of the mouth
TListaTISS UnidadesMedida();      // "001" to "061"
TListaTISS MotivosSaidaObito();   // 41 to 43
TListaTISS MotivosSaida();        // the exit reasons of the admission summary
