#pragma once
// Expense items with their totals by expense type: a total reads its stored
// value when not 0, else the sum of the items of its type.

#include "tiss/model/uItemDespesa.h"
#include "tiss/model/uTypedList.h"

class TItemDespesaList : public TTypedList<TItemDespesa> {
public:
    void Clear();

    Currency TotalGasesMedicinais() const { return Soma(FTotalGasesMedicinais, 1); }
    Currency TotalMedicamentos() const { return Soma(FTotalMedicamentos, 2); }
    Currency TotalMateriais() const { return Soma(FTotalMateriais, 3); }
    Currency TotalDiarias() const { return Soma(FTotalDiarias, 5); }
    Currency TotalTaxasAlugueis() const { return Soma(FTotalTaxasAlugueis, 7); }
    Currency TotalOPME() const { return Soma(FTotalOPME, 8); }
    Currency TotalGeral() const { return Soma(FTotalGeral, 0); }

    void SetTotalGasesMedicinais(Currency v) { FTotalGasesMedicinais = v; }
    void SetTotalMedicamentos(Currency v) { FTotalMedicamentos = v; }
    void SetTotalMateriais(Currency v) { FTotalMateriais = v; }
    void SetTotalDiarias(Currency v) { FTotalDiarias = v; }
    void SetTotalTaxasAlugueis(Currency v) { FTotalTaxasAlugueis = v; }
    void SetTotalOPME(Currency v) { FTotalOPME = v; }
    void SetTotalGeral(Currency v) { FTotalGeral = v; }

private:
    // Codigo 0 sums every item.
    Currency Soma(Currency stored, int codigo) const;

    Currency FTotalGasesMedicinais, FTotalMedicamentos, FTotalMateriais, FTotalDiarias, FTotalTaxasAlugueis, FTotalOPME,
        FTotalGeral;
};
