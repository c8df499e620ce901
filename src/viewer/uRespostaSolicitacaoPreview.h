#pragma once
// The previews of the insurer's authorisations: the answer to a procedure
// request (RESPOSTA_SOLICITACAO) and to an authorisation status request
// (STATUS_AUTORIZACAO), one per answer element, and one for the error the
// insurer may answer with instead. The medical answers show the
// chemotherapy and radiotherapy annexes they authorised after the answer.

#include "tiss/model/uAutorizacao.h"
#include "tiss/readers/uRespostaSolicitacaoDecoder.h"
#include "viewer/uRespostaPreview.h"

class TCustomRespostaSolicitacaoPreview : public TRespostaPreview<TAutorizacao> {
protected:
    // The answer's layout first, then the annex layouts when Anexos.
    TCustomRespostaSolicitacaoPreview(std::unique_ptr<TqrTemplate> Layout, bool Anexos);
    void Corrige(TAutorizacao &Modelo) override;
    void Vincula(const TAutorizacao &Modelo) override;
};


#define VELMORANTE_PREVIEW_AUTORIZACAO(Classe)                                                                       \
    class Classe : public TCustomRespostaSolicitacaoPreview {                                                        \
    public:                                                                                                          \
        Classe();                                                                                                    \
                                                                                                                     \
    protected:                                                                                                       \
        void Decodifica(const TDocumentoTISS &Mensagem, TAutorizacao &Modelo) override;                              \
    }

VELMORANTE_PREVIEW_AUTORIZACAO(TRespostaSolicitacaoServicoPreview);
VELMORANTE_PREVIEW_AUTORIZACAO(TRespostaSolicitacaoInternacaoPreview);
VELMORANTE_PREVIEW_AUTORIZACAO(TRespostaSolicitacaoProrrogacaoPreview);
VELMORANTE_PREVIEW_AUTORIZACAO(TRespostaSolicitacaoOdontoPreview);
VELMORANTE_PREVIEW_AUTORIZACAO(TSituacaoAutorizacaoServicoPreview);
VELMORANTE_PREVIEW_AUTORIZACAO(TSituacaoAutorizacaoInternacaoPreview);
VELMORANTE_PREVIEW_AUTORIZACAO(TSituacaoAutorizacaoProrrogacaoPreview);
VELMORANTE_PREVIEW_AUTORIZACAO(TSituacaoAutorizacaoOdontoPreview);
// The error answers: the service form with the error among its denials.
VELMORANTE_PREVIEW_AUTORIZACAO(TRespostaSolicitacaoErroPreview);
VELMORANTE_PREVIEW_AUTORIZACAO(TSituacaoAutorizacaoErroPreview);

#undef VELMORANTE_PREVIEW_AUTORIZACAO

struct TRespostaSolicitacaoPreviewFactory {
    // By the answer element the message carries; null when it carries none.
    static std::unique_ptr<IPreviewStrategy> NewRespostaSolicitacaoPreview(const TDocumentoTISS &aXml);
};
struct TSituacaoAutorizacaoPreviewFactory {
    static std::unique_ptr<IPreviewStrategy> NewSituacaoAutorizacaoPreview(const TDocumentoTISS &aXml);
};
