#pragma once
// The paper form of the initial dental situation annex.

#include "reports/layouts/uCursorGuias.h"
#include "reports/layouts/uqrLayoutGuias.h"

#include <vector>

// The bands of the form, in print order.
const std::vector<layout::TBandaLayout<TCursorSituacaoInicial>> &BandasAnexoSituacaoInicial();
// A tooth cell: the tooth with two digits, a blank and "- " with the
// condition of its first entry; the number and a blank when it has none.
// The situation's teeth are walked once per record, not once per cell.
QString TextoDente(const TCursorSituacaoInicial &Registro, int Dente);

// The annex of the initial dental situation with its tooth chart.
class TqrAnexoSituacaoInicial : public layout::TqrLayoutDeclarado<TCursorSituacaoInicial> {
public:
    TqrAnexoSituacaoInicial();
    void setIntervalo(const TIntegerArray &Flags) { FIntervalo = Flags; }

protected:
    void BuildCabecalho() override;
    void PreencheCabecalho(const TCursorSituacaoInicial &c) override;

    TIntegerArray FIntervalo;
};

// One annex: a dental treatment request's, or the first of a lot of annexes.
class TqrAnexoSituacaoInicialSolicitacao : public TqrAnexoSituacaoInicial {
public:
    void setModel(const TSituacaoInicial *Model) { FModel = Model; }
    bool isEmpty() override { return !FModel || FModel->NumeroGuiaAnexo.isEmpty(); }

protected:
    std::vector<TCursorSituacaoInicial> Registros() const override;

private:
    const TSituacaoInicial *FModel = nullptr;
};

// The annexes of the flagged guides of a lot of dental guides. A flagged
// guide without an annex number is passed over and the run goes on with
// the next one; the tab is hidden when no flagged guide has an annex.
class TqrAnexoSituacaoInicialLote : public TqrAnexoSituacaoInicial, public IqrLayoutLote<TGuiaOdontoList> {
public:
    void setIntervalo(const TIntegerArray &Flags) override { TqrAnexoSituacaoInicial::setIntervalo(Flags); }
    void setModel(TGuiaOdontoList *Guias) override { FGuias = Guias; }
    bool isEmpty() override { return !FGuias || FGuias->Count() == 0 || RegistrosImpressos().empty(); }

protected:
    std::vector<TCursorSituacaoInicial> Registros() const override;

private:
    TGuiaOdontoList *FGuias = nullptr;
};
