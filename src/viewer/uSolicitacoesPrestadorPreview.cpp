/*
 * Implements the provider's message previews as one class template: setXml decodes the message
 * into the model, then BindModel corrects it and binds the single form. What differs by message is
 * left to overload resolution, which picks a Corrige by the model's type. The bodies are
 * instantiated at the end of the file, so the header needs no more than forward declarations of
 * the decoders.
 */
#include "viewer/uSolicitacoesPrestadorPreview.h"

#include "reports/uCorrecaoImpressaoTISS.h"
#include "tiss/readers/uSolicitacoesPrestadorXMLReader.h"
#include "viewer/uLoteGuiasPreview.h"

namespace {

// The completion each message asks for; none for the others.
void Corrige(TVerificaElegibilidade &) {}
void Corrige(TSolicitacaoStatusRecursoGlosa &) {}
void Corrige(TSolicitacaoCancelaGuia &) {}
void Corrige(TSolicitacaoDemonstrativoRetorno &) {}
void Corrige(TSolicitacaoStatusAutorizacao &m) { CorrigeOuAvisa(m); }

// A database that cannot answer leaves the message as it came, and says so.
template <typename TModel>
void CorrigeMensagemOuAvisa(TModel &m)
{
    try {
        TCorrigeImpressaoService::CorrigeMensagem(m);
    } catch (const std::exception &e) {
        AvisaCorrecaoFalhou(MensagemDe(e));
    }
}
void Corrige(TStatusProtocolo &m) { CorrigeMensagemOuAvisa(m); }
void Corrige(TComunicacaoInternacao &m) { CorrigeMensagemOuAvisa(m); }

} // namespace

template <typename TModel, typename TLayout, typename TDecoder>
void TSolicitacaoPrestadorPreview<TModel, TLayout, TDecoder>::setXml(const TDocumentoTISS &aXml,
                                                                     const TDocumentoTISS &xmlResponse)
{
    TBasePreview::setXml(aXml, xmlResponse);
    // The model is reused between calls; emptied first, it shows the second message alone after a
    // second setXml.
    FModel->Clear();
    TDecoder decoder(aXml, FModel.get());
    decoder.Decode();
}

template <typename TModel, typename TLayout, typename TDecoder>
void TSolicitacaoPrestadorPreview<TModel, TLayout, TDecoder>::BindModel()
{
    // Found by ordinary lookup, so the Corrige overloads have to stand above this template. A new
    // model type needs one there, even if empty.
    Corrige(*FModel);
    static_cast<TLayout *>(FReports.Items(0))->setModel(FModel.get());
}

// Users of the header see declarations without bodies: a new message needs its instantiation here
// or its preview does not link.
template class TSolicitacaoPrestadorPreview<TVerificaElegibilidade, TqrVerificaElegibilidade, TVerificaElegibilidadeDecoder>;
template class TSolicitacaoPrestadorPreview<TSolicitacaoStatusAutorizacao, TqrSolicitacaoStatusAutorizacao,
                                            TSolicitacaoStatusAutorizacaoDecoder>;
template class TSolicitacaoPrestadorPreview<TStatusProtocolo, TqrSolicitacaoStatusProtocolo, TSolicitacaoStatusProtocoloDecoder>;
template class TSolicitacaoPrestadorPreview<TSolicitacaoStatusRecursoGlosa, TqrSolicitacaoStatusRecursoGlosa,
                                            TSolicitacaoStatusRecursoGlosaDecoder>;
template class TSolicitacaoPrestadorPreview<TComunicacaoInternacao, TqrComunicacaoInternacao, TComunicacaoInternacaoDecoder>;
template class TSolicitacaoPrestadorPreview<TSolicitacaoCancelaGuia, TqrSolicitacaoCancelaGuia, TSolicitacaoCancelaGuiaDecoder>;
template class TSolicitacaoPrestadorPreview<TSolicitacaoDemonstrativoRetorno, TqrSolicitacaoDemonstrativoRetorno,
                                            TSolicitacaoDemonstrativoRetornoDecoder>;
