#include "viewer/uProtocoloRecebimentoPreview.h"

#include "reports/uCorrecaoImpressaoTISS.h"
#include "tiss/readers/uDocumentoTISS.h"
#include "tiss/readers/uIdentificadorMensagem.h"
#include "viewer/uLoteGuiasPreview.h"

template <typename TModelo, typename TDecoder, typename TLayout>
void TProtocoloRecebimentoPreviewDe<TModelo, TDecoder, TLayout>::CorrigeProtocolo(TProtocoloRecebimento &Modelo)
{
    try {
        TCorrigeImpressaoService::CorrigeMensagem(Modelo);
    } catch (const std::exception &e) {
        AvisaCorrecaoFalhou(MensagemDe(e));
    }
}

template class TProtocoloRecebimentoPreviewDe<TProtocoloRecebimentoMedico, TProtocoloRecebimentoMedicoDecoder,
                                              TqrProtocoloRecebimentoMedico>;
template class TProtocoloRecebimentoPreviewDe<TProtocoloRecebimentoOdonto, TProtocoloRecebimentoOdontoDecoder,
                                              TqrProtocoloRecebimentoOdonto>;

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

namespace {

// situacaoDoProtocolo / lote / mensagemErro: the lot's error in place of its detail.
bool ErroDoLote(const TDocumentoTISS &aXml)
{
    if (TIdentificadorMensagem::VersaoAsInteger(aXml) < 320) return false;
    const QByteArray p = TIdentificadorMensagem::RootNameSpace(aXml).toUtf8();
    pugi::xml_node no = aXml.Raiz();
    for (const char *passo : {"operadoraParaPrestador", "situacaoProtocolo", "situacaoDoProtocolo", "lote", "mensagemErro"}) {
        no = no.child((p + passo).constData());
        if (!no) return false;
    }
    return true;
}

} // namespace

std::unique_ptr<IPreviewStrategy> TSituacaoProtocoloPreviewFactory::NewSituacaoProtocoloPreview(const TDocumentoTISS &aXml)
{
    switch (TIdentificadorMensagem::TipoSituacaoProtocolo(aXml)) {
    case TTipoProtocoloRecebimento::tprMedico: return std::make_unique<TSituacaoProtocoloMedicoPreview>();
    case TTipoProtocoloRecebimento::tprOdonto: return std::make_unique<TSituacaoProtocoloOdontoPreview>();
    case TTipoProtocoloRecebimento::tprErro: return std::make_unique<TSituacaoProtocoloErroPreview>();
    default: break;
    }
    if (ErroDoLote(aXml)) return std::make_unique<TSituacaoProtocoloErroPreview>();
    return nullptr;
}
