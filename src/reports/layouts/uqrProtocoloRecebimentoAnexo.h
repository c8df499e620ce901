#pragma once
// The printed receipt protocol of a lot of clinical annexes: the protocol,
// the provider, the error the insurer answered with (if any) and the
// observation. The annexes it carries print in their own forms; the initial
// dental situations in TqrAnexoSituacaoInicialRecebimento.

#include "reports/layouts/uqrAnexoSituacaoInicial.h"
#include "reports/layouts/uqrLayoutResposta.h"
#include "tiss/model/uProtocoloRecebimentoAnexo.h"

class TqrProtocoloRecebimentoAnexo : public layout::TqrLayoutResposta<TProtocoloRecebimentoAnexo> {
public:
    TqrProtocoloRecebimentoAnexo();

protected:
    void BuildCabecalho() override;
};

// The initial dental situations a receipt carries, one after the other;
// hidden when it carries none.
class TqrAnexoSituacaoInicialRecebimento : public TqrAnexoSituacaoInicial {
public:
    void setModel(const TSituacaoInicialList *Model) { FModel = Model; }
    bool isEmpty() override { return !FModel || FModel->Count() == 0; }

protected:
    std::vector<TCursorSituacaoInicial> Registros() const override;

private:
    const TSituacaoInicialList *FModel = nullptr;
};
