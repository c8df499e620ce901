#pragma once
// Decoders of the authorisations: the answer to a procedure request
// (autorizacaoServicos) and to an authorisation status request
// (situacaoAutorizacao), one per answer element. Each reads its element, or
// the mensagemErro the insurer sent instead into the model's MensagemErro.

#include "tiss/readers/uRespostaOperadoraDecoder.h"
#include "tiss/readers/uRespostaSolicitacaoXMLReader.h"

class TDocumentoTISS;

class TRespostaSolicitacaoBaseDecoder : public TRespostaOperadoraBaseDecoder {
public:
    TRespostaSolicitacaoBaseDecoder(const TDocumentoTISS &Mensagem, TAutorizacao *RespostaSolicitacao);

protected:
    // The container (autorizacaoServicos or situacaoAutorizacao), the answer element and its reader.
    void DecodificarEm(const char *aContainer, const char *aElemento,
                       std::unique_ptr<TAbstractXMLReader<TAutorizacao>> (*aNovo)(const TStrategyContext &),
                       const char *aCampo);

    TAutorizacao *FRespostaSolicitacao = nullptr;
};
using TSituacaoAutorizacaoBaseDecoder = TRespostaSolicitacaoBaseDecoder;

#define VELMORANTE_DECODER_AUTORIZACAO(Classe)                                                                       \
    class Classe : public TRespostaSolicitacaoBaseDecoder {                                                          \
    public:                                                                                                          \
        using TRespostaSolicitacaoBaseDecoder::TRespostaSolicitacaoBaseDecoder;                                      \
        void Decode() override;                                                                                      \
    }

VELMORANTE_DECODER_AUTORIZACAO(TRespostaSolicitacaoServicoDecoder);
VELMORANTE_DECODER_AUTORIZACAO(TRespostaSolicitacaoInternacaoDecoder);
VELMORANTE_DECODER_AUTORIZACAO(TRespostaSolicitacaoProrrogacaoDecoder);
VELMORANTE_DECODER_AUTORIZACAO(TRespostaSolicitacaoServicoOdontoDecoder);
VELMORANTE_DECODER_AUTORIZACAO(TSituacaoAutorizacaoServicoDecoder);
VELMORANTE_DECODER_AUTORIZACAO(TSituacaoAutorizacaoInternacaoDecoder);
VELMORANTE_DECODER_AUTORIZACAO(TSituacaoAutorizacaoProrrogacaoDecoder);
VELMORANTE_DECODER_AUTORIZACAO(TSituacaoAutorizacaoServicoOdontoDecoder);

#undef VELMORANTE_DECODER_AUTORIZACAO
