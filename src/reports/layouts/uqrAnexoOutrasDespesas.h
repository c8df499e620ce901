#pragma once
// The paper form of the other-expenses annex.

#include "reports/layouts/uCursorGuias.h"
#include "reports/layouts/uqrLayoutGuias.h"

#include <vector>

// The bands of the form, in print order.
const std::vector<layout::TBandaLayout<TCursorDespesas>> &BandasAnexoOutrasDespesas();

// The annex of the expenses of the flagged guides of a lot, one block per
// guide (also for a guide without expenses); hidden when none of them has one.
class TqrAnexoOutrasDespesas : public layout::TqrLayoutDeclarado<TCursorDespesas> {
public:
    TqrAnexoOutrasDespesas();
    void setIntervalo(const TIntegerArray &Flags) { FIntervalo = Flags; }
    // Expenses of the guides printed by the last run.
    int CountDespesas() const;
    bool isEmpty() override { return CountDespesas() == 0; }

protected:
    void BuildCabecalho() override;
    void PreencheCabecalho(const TCursorDespesas &) override {}

    TIntegerArray FIntervalo;
};

// The variant of a guide list whose guides carry Executante and Despesas.
template <typename TLista>
class TqrAnexoOutrasDespesasDe : public TqrAnexoOutrasDespesas, public IqrLayoutLote<TLista> {
public:
    void setIntervalo(const TIntegerArray &Flags) override { TqrAnexoOutrasDespesas::setIntervalo(Flags); }
    void setModel(TLista *Guias) override { FGuias = Guias; }

protected:
    std::vector<TCursorDespesas> Registros() const override
    {
        return layout::RegistrosMarcados<TCursorDespesas>(FGuias, FIntervalo, [](const auto &g) {
            TCursorDespesas c;
            c.RegistroANS = g.RegistroANS;
            c.NumeroGuia = g.NumeroGuiaPrestador;
            c.Contratado = &g.Executante;
            c.Despesas = &g.Despesas;
            return c;
        });
    }

private:
    TLista *FGuias = nullptr;
};

class TqrAnexoOutrasDespesasSPSADT : public TqrAnexoOutrasDespesasDe<TGuiaSPSADTList> {};
class TqrAnexoOutrasDespesasResumoInternacao : public TqrAnexoOutrasDespesasDe<TGuiaResumoInternacaoList> {};
