/*
 * Chooses the previews for protocol receipts and for protocol status answers, each through its own
 * probe of the message, and runs a receipt's model through the correction service. Either factory
 * returns null when the probe gives a kind it does not handle.
 */
#include "viewer/uProtocoloRecebimentoPreview.h"

#include "reports/uCorrecaoImpressaoTISS.h"
#include "tiss/readers/uIdentificadorMensagem.h"
#include "viewer/uLoteGuiasPreview.h"

template <typename TModelo, typename TDecoder, typename TLayout>
void TProtocoloRecebimentoPreviewDe<TModelo, TDecoder, TLayout>::CorrigeProtocolo(TProtocoloRecebimento &Modelo)
{
    // A std::exception ends here as a warning, so the caller carries on with the model as the
    // service left it.
    try {
        TCorrigeImpressaoService::CorrigeMensagem(Modelo);
    } catch (const std::exception &e) {
        AvisaCorrecaoFalhou(MensagemDe(e));
    }
}

// The member's body is in this source file, so these instantiations supply it to the other units;
// a new trio of model, decoder and layout needs its own line here to link.
template class TProtocoloRecebimentoPreviewDe<TProtocoloRecebimentoMedico, TProtocoloRecebimentoMedicoDecoder,
                                              TqrProtocoloRecebimentoMedico>;
template class TProtocoloRecebimentoPreviewDe<TProtocoloRecebimentoOdonto, TProtocoloRecebimentoOdontoDecoder,
                                              TqrProtocoloRecebimentoOdonto>;

// The second document is unnamed because it plays no part in the choice.
std::unique_ptr<IPreviewStrategy> TProtocoloRecebimentoPreviewFactory::NewProtocoloRecebimentoPreview(const TDocumentoTISS &aXml,
                                                                                                      const TDocumentoTISS &)
{
    switch (TIdentificadorMensagem::TipoProtocoloRecebimento(aXml)) {
    case TTipoProtocoloRecebimento::tprMedico: return std::make_unique<TProtocoloRecebimentoMedicoPreview>();
    case TTipoProtocoloRecebimento::tprOdonto: return std::make_unique<TProtocoloRecebimentoOdontoPreview>();
    case TTipoProtocoloRecebimento::tprErro: return std::make_unique<TProtocoloRecebimentoErroPreview>();
    default: return nullptr;
    }
}


std::unique_ptr<IPreviewStrategy> TSituacaoProtocoloPreviewFactory::NewSituacaoProtocoloPreview(const TDocumentoTISS &aXml)
{
    switch (TIdentificadorMensagem::TipoSituacaoProtocolo(aXml)) {
    case TTipoProtocoloRecebimento::tprMedico: return std::make_unique<TSituacaoProtocoloMedicoPreview>();
    case TTipoProtocoloRecebimento::tprOdonto: return std::make_unique<TSituacaoProtocoloOdontoPreview>();
    // The answer's error, or its lot's.
    case TTipoProtocoloRecebimento::tprErro:
    // Both error kinds share one preview, so the case above falls through on purpose.
    case TTipoProtocoloRecebimento::tprErro2: return std::make_unique<TSituacaoProtocoloErroPreview>();
    default: return nullptr;
    }
}
