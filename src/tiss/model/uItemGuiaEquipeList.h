/*
 * Lists procedure items and keeps one stored amount per total. The setters record an amount; the
 * getters for procedures, fees, materials, medicines and the general total sum the items when that
 * amount is zero. Clear drops items and amounts together.
 */
#pragma once
// Procedure items with their totals by table: a total reads its stored
// value when not 0, else the sum of the items it covers.

#include "tiss/model/uItemGuiaEquipe.h"
#include "tiss/model/uTypedList.h"

class TItemGuiaEquipeList : public TTypedList<TItemGuiaEquipe> {
public:
    void Clear();

    Currency TotalProcedimentos() const;
    Currency TotalTaxas() const;
    Currency TotalMateriais() const;
    Currency TotalMedicamentos() const;
    Currency TotalGeral() const;
    // These three have no fallback: they return the stored amount as it is, 0 when none was set,
    // whatever the items hold.
    Currency TotalDiarias() const { return FTotalDiarias; }
    Currency TotalGasesMedicinais() const { return FTotalGasesMedicinais; }
    Currency TotalOPME() const { return FTotalOPME; }

    // Passing 0 brings back the sum over the items, so a zero cannot be stored as an override.
    void SetTotalProcedimentos(Currency v) { FTotalProcedimentos = v; }
    void SetTotalTaxas(Currency v) { FTotalTaxas = v; }
    void SetTotalMateriais(Currency v) { FTotalMateriais = v; }
    void SetTotalMedicamentos(Currency v) { FTotalMedicamentos = v; }
    void SetTotalGeral(Currency v) { FTotalGeral = v; }
    void SetTotalDiarias(Currency v) { FTotalDiarias = v; }
    void SetTotalGasesMedicinais(Currency v) { FTotalGasesMedicinais = v; }
    void SetTotalOPME(Currency v) { FTotalOPME = v; }

private:
    Currency FTotalProcedimentos, FTotalDiarias, FTotalMateriais, FTotalMedicamentos, FTotalGasesMedicinais,
        FTotalGeral, FTotalOPME, FTotalTaxas;
};
