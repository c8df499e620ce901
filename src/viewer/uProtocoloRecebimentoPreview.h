#pragma once
// The previews of the insurer's receipt protocol of a lot of guides
// (PROTOCOLO_RECEBIMENTO) and of its answer on a protocol's status
// (SITUACAO_PROTOCOLO), medical or dental, and of the error it may answer
// with instead. The receipt's provider is completed from the local client
// tables where the database has them.

#include "reports/layouts/uqrProtocoloRecebimento.h"
#include "tiss/readers/uProtocoloRecebimentoXMLReader.h"
#include "viewer/uRespostaPreview.h"

template <typename TModelo, typename TDecoder, typename TLayout>
class TProtocoloRecebimentoPreviewDe : public TRespostaPreviewDe<TModelo, TDecoder, TLayout> {
protected:
    void Corrige(TModelo &Modelo) override { CorrigeProtocolo(Modelo); }
    static void CorrigeProtocolo(TProtocoloRecebimento &Modelo);
};

class TProtocoloRecebimentoMedicoPreview
    : public TProtocoloRecebimentoPreviewDe<TProtocoloRecebimentoMedico, TProtocoloRecebimentoMedicoDecoder,
                                            TqrProtocoloRecebimentoMedico> {};
class TProtocoloRecebimentoOdontoPreview
    : public TProtocoloRecebimentoPreviewDe<TProtocoloRecebimentoOdonto, TProtocoloRecebimentoOdontoDecoder,
                                            TqrProtocoloRecebimentoOdonto> {};
// An error answer: the medical form with the error in its header.
class TProtocoloRecebimentoErroPreview : public TProtocoloRecebimentoMedicoPreview {};

class TSituacaoProtocoloMedicoPreview
    : public TRespostaPreviewDe<TProtocoloRecebimentoMedico, TSituacaoProtocoloMedicoDecoder, TqrSituacaoProtocoloMedico> {};
class TSituacaoProtocoloOdontoPreview
    : public TRespostaPreviewDe<TProtocoloRecebimentoOdonto, TSituacaoProtocoloOdontoDecoder, TqrSituacaoProtocoloOdonto> {};
class TSituacaoProtocoloErroPreview : public TSituacaoProtocoloMedicoPreview {};

struct TProtocoloRecebimentoPreviewFactory {
    // Null for a protocol without recognised guides (and versions below 3.02.00).
    static std::unique_ptr<IPreviewStrategy> NewProtocoloRecebimentoPreview(const TDocumentoTISS &aXml,
                                                                            const TDocumentoTISS &xmlResponse);
};
struct TSituacaoProtocoloPreviewFactory {
    // The error of the answer or of its lot gets the error preview.
    static std::unique_ptr<IPreviewStrategy> NewSituacaoProtocoloPreview(const TDocumentoTISS &aXml);
};
