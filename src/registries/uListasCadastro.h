#pragma once
// Fixed lists of the registries, generated from the ANS schema and the
// public reference data by scripts/gen-registry-lists.py (uListasCadastro.cpp).

struct TItemLista {
    const char *Codigo;
    const char *Descricao;   // UTF-8
};

// The street types of the TISS schema, in code order.
const TItemLista *TiposLogradouro();
int TiposLogradouroCount();
// The CBO-S occupations of the TISS domain, in code order (two codes twice).
const TItemLista *OcupacoesCBOS();
int OcupacoesCBOSCount();
