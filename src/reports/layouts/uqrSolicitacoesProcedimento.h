#pragma once
// The paper forms of the SP/SADT, admission and extension requests of a
// procedure request message. The clinical annexes they carry print on the
// annex forms. These forms are never empty.

#include "reports/layouts/uqrFormularioTISS.h"
#include "tiss/model/uAutorizacao.h"
#include "tiss/model/uSolicitacao.h"

class TqrSolicitacaoSPSADT : public TqrFormularioTISS {
public:
    TqrSolicitacaoSPSADT();
    void setModel(const TSolicitacaoSPSADT *Model) { FModel = Model; }

protected:
    void BuildLayout() override;
    void QuickRepNeedData(bool &MoreData) override;

private:
    void qrSubDetalheNeedData(bool &MoreData);
    void QRSubDetalhe2NeedData(bool &MoreData);

    const TSolicitacaoSPSADT *FModel = nullptr;
    int idxProcedimento = -1;
};

class TqrSolicitacaoInternacao : public TqrFormularioTISS {
public:
    TqrSolicitacaoInternacao();
    // The answer is the insurer's authorisation, empty when none came.
    void setModel(const TSolicitacaoInternacao *Model, const TAutorizacao *ModelResponse)
    {
        FModel = Model;
        FModelResponse = ModelResponse;
    }

protected:
    void BuildLayout() override;
    void QuickRepNeedData(bool &MoreData) override;

private:
    void qrSubDetalheNeedData(bool &MoreData);
    void QRSubDetalhe2NeedData(bool &MoreData);
    void ChildBand1NeedData(bool &MoreData);

    const TSolicitacaoInternacao *FModel = nullptr;
    const TAutorizacao *FModelResponse = nullptr;
    int idxProcedimento = -1;
};

class TqrSolicitacaoProrrogacao : public TqrFormularioTISS {
public:
    TqrSolicitacaoProrrogacao();
    void setModel(const TSolicitacaoProrrogacao *Model) { FModel = Model; }

protected:
    void BuildLayout() override;
    void QuickRepNeedData(bool &MoreData) override;

private:
    void qrItensNeedData(bool &MoreData);
    void qrAutorizacaoNeedData(bool &MoreData);
    void qrObservacaoNeedData(bool &MoreData);
    void qrAssinaturaNeedData(bool &MoreData);

    const TSolicitacaoProrrogacao *FModel = nullptr;
    int idxProcedimento = -1;
};
