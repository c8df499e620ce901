#pragma once
// The totals a guide's message carries, kept as the file states them: a
// file may bill an item under another kind than its own or round otherwise,
// and what it states is what is printed and written back. An unset total is
// the sum of the items it covers.

#include "tiss/model/uItemDespesaList.h"
#include "tiss/model/uItemGuiaEquipeList.h"

#include <optional>

struct TTotaisGuia {
    std::optional<Currency> Procedimentos, Diarias, TaxasAlugueis, Materiais, Medicamentos, OPME, GasesMedicinais,
        Geral;
    void Clear() { *this = TTotaisGuia(); }
};

// The guide's total of each kind: the stored one, else the procedures'
// and the expenses' totals of that kind added.
struct TValoresGuia {
    Currency Procedimentos, Diarias, TaxasAlugueis, Materiais, Medicamentos, OPME, GasesMedicinais, Geral;
};

inline TValoresGuia ValoresDaGuia(const TTotaisGuia &t, const TItemGuiaEquipeList &p, const TItemDespesaList &d)
{
    TValoresGuia v;
    v.Procedimentos = t.Procedimentos.value_or(p.TotalProcedimentos());
    v.Diarias = t.Diarias.value_or(p.TotalDiarias() + d.TotalDiarias());
    v.TaxasAlugueis = t.TaxasAlugueis.value_or(p.TotalTaxas() + d.TotalTaxasAlugueis());
    v.Materiais = t.Materiais.value_or(p.TotalMateriais() + d.TotalMateriais());
    v.Medicamentos = t.Medicamentos.value_or(p.TotalMedicamentos() + d.TotalMedicamentos());
    v.OPME = t.OPME.value_or(p.TotalOPME() + d.TotalOPME());
    v.GasesMedicinais = t.GasesMedicinais.value_or(p.TotalGasesMedicinais() + d.TotalGasesMedicinais());
    v.Geral = t.Geral.value_or(p.TotalGeral() + d.TotalGeral());
    return v;
}
