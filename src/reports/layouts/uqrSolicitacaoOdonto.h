#pragma once
// The paper form of the dental treatment request: header and authorisation
// boxes, the beneficiary, the three professionals, one row per requested
// procedure, totals with the beneficiary's declaration, and the signatures.

#include "reports/layouts/uqrFormularioTISS.h"
#include "tiss/model/uSolicitacao.h"

class TqrSolicitacaoOdonto : public TqrFormularioTISS {
public:
    TqrSolicitacaoOdonto();
    void setModel(const TSolicitacaoOdonto *Model) { FModel = Model; }

protected:
    void BuildLayout() override;
    void QuickRepNeedData(bool &MoreData) override;

private:
    void qrItensExecucaoNeedData(bool &MoreData);
    void qrTotaisNeedData(bool &MoreData);
    void qrObservacaoNeedData(bool &MoreData);

    const TSolicitacaoOdonto *FModel = nullptr;
    int idxItensExecutados = -1;
};
