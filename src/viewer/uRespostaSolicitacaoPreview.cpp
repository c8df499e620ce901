/*
 * Turns an authorisation answer into a preview: the factories ask TIdentificadorMensagem which
 * answer element the message carries and make the matching class, which decodes it into a
 * TAutorizacao, completes it and binds it to the layouts. The classes differ in layout, decoder
 * and annex flag, so a macro writes their constructors and Decodifica, while correction and
 * binding stand once in the shared base. The inherited setXml has to fill the model before
 * BindModel hands its address to the layouts.
 */
#include "viewer/uRespostaSolicitacaoPreview.h"

#include "reports/layouts/uqrAnexosClinicos.h"
#include "reports/layouts/uqrRespostaSolicitacao.h"
#include "reports/uCorrecaoImpressaoTISS.h"
#include "tiss/readers/uIdentificadorMensagem.h"
#include "viewer/uLoteGuiasPreview.h"

TCustomRespostaSolicitacaoPreview::TCustomRespostaSolicitacaoPreview(std::unique_ptr<TqrTemplate> Layout, bool Anexos)
{
    // Has to be the first AddReport: Vincula takes the answer's layout from index 0 and looks for
    // annexes from 1 on.
    AddReport(std::move(Layout));
    if (!Anexos) return;
    AddReport(std::make_unique<TqrAnexoQuimioterapia>());
    AddReport(std::make_unique<TqrAnexoRadioterapia>());
}

void TCustomRespostaSolicitacaoPreview::Corrige(TAutorizacao &Modelo)
{
    // A correction that throws must not cost the user the preview: the failure is announced and
    // BindModel goes on to bind the model as it stands.
    try {
        TCorrigeImpressaoService::CorrigeGuia(Modelo);
    } catch (const std::exception &e) {
        AvisaCorrecaoFalhou(MensagemDe(e));
    }
}

void TCustomRespostaSolicitacaoPreview::Vincula(const TAutorizacao &Modelo)
{
    // Cast to the common template base and not to a concrete layout, because the derived previews
    // bring different layout classes.
    if (auto *resposta = dynamic_cast<layout::TqrLayoutResposta<TAutorizacao> *>(Reports().Items(0)))
        resposta->setModel(&Modelo);
    // Without annexes the list has one layout and the loop does not run; with them it visits 1 and
    // 2, and the layout's type picks the part of the model to bind.
    for (int i = 1; i < Reports().Count(); ++i) {
        if (auto *quimio = dynamic_cast<TqrAnexoQuimioterapia *>(Reports().Items(i))) quimio->setModel(&Modelo.AnexoQuimioterapia);
        if (auto *radio = dynamic_cast<TqrAnexoRadioterapia *>(Reports().Items(i))) radio->setModel(&Modelo.AnexoRadioterapia);
    }
}

// The header has a macro of the same name that declares the class and is undefined there, so a new
// preview needs a line in both files.
#define VELMORANTE_PREVIEW_AUTORIZACAO(Classe, Layout, Decoder, Anexos)                                             \
    Classe::Classe() : TCustomRespostaSolicitacaoPreview(std::make_unique<Layout>(), Anexos) {}                     \
    void Classe::Decodifica(const TDocumentoTISS &Mensagem, TAutorizacao &Modelo) { Decoder(Mensagem, &Modelo).Decode(); }

// The medical answers pass true and get three layouts; the dental and the error ones pass false
// and get one.
VELMORANTE_PREVIEW_AUTORIZACAO(TRespostaSolicitacaoServicoPreview, TqrRespostaSolicitacaoServico,
                               TRespostaSolicitacaoServicoDecoder, true)
VELMORANTE_PREVIEW_AUTORIZACAO(TRespostaSolicitacaoInternacaoPreview, TqrRespostaSolicitacaoInternacao,
                               TRespostaSolicitacaoInternacaoDecoder, true)
VELMORANTE_PREVIEW_AUTORIZACAO(TRespostaSolicitacaoProrrogacaoPreview, TqrRespostaSolicitacaoProrrogacao,
                               TRespostaSolicitacaoProrrogacaoDecoder, true)
VELMORANTE_PREVIEW_AUTORIZACAO(TRespostaSolicitacaoOdontoPreview, TqrRespostaSolicitacaoOdonto,
                               TRespostaSolicitacaoServicoOdontoDecoder, false)
VELMORANTE_PREVIEW_AUTORIZACAO(TSituacaoAutorizacaoServicoPreview, TqrSituacaoAutorizacaoServico,
                               TSituacaoAutorizacaoServicoDecoder, true)
VELMORANTE_PREVIEW_AUTORIZACAO(TSituacaoAutorizacaoInternacaoPreview, TqrSituacaoAutorizacaoInternacao,
                               TSituacaoAutorizacaoInternacaoDecoder, true)
VELMORANTE_PREVIEW_AUTORIZACAO(TSituacaoAutorizacaoProrrogacaoPreview, TqrSituacaoAutorizacaoProrrogacao,
                               TSituacaoAutorizacaoProrrogacaoDecoder, true)
VELMORANTE_PREVIEW_AUTORIZACAO(TSituacaoAutorizacaoOdontoPreview, TqrSituacaoAutorizacaoOdonto,
                               TSituacaoAutorizacaoServicoOdontoDecoder, false)
// Every decoder reads the error in place of its answer element.
VELMORANTE_PREVIEW_AUTORIZACAO(TRespostaSolicitacaoErroPreview, TqrRespostaSolicitacaoServico,
                               TRespostaSolicitacaoServicoDecoder, false)
VELMORANTE_PREVIEW_AUTORIZACAO(TSituacaoAutorizacaoErroPreview, TqrSituacaoAutorizacaoServico,
                               TSituacaoAutorizacaoServicoDecoder, false)

#undef VELMORANTE_PREVIEW_AUTORIZACAO

std::unique_ptr<IPreviewStrategy> TRespostaSolicitacaoPreviewFactory::NewRespostaSolicitacaoPreview(const TDocumentoTISS &aXml)
{
    // There is no default label, so a compiler that warns about unhandled enumerators can point at
    // a kind added later.
    switch (TIdentificadorMensagem::TipoRespostaSolicitacao(aXml)) {
    case TTipoRespostaSolicitacao::trsInternacao: return std::make_unique<TRespostaSolicitacaoInternacaoPreview>();
    case TTipoRespostaSolicitacao::trsServico: return std::make_unique<TRespostaSolicitacaoServicoPreview>();
    case TTipoRespostaSolicitacao::trsProrrogacao: return std::make_unique<TRespostaSolicitacaoProrrogacaoPreview>();
    case TTipoRespostaSolicitacao::trsServicoOdonto: return std::make_unique<TRespostaSolicitacaoOdontoPreview>();
    case TTipoRespostaSolicitacao::trsErro: return std::make_unique<TRespostaSolicitacaoErroPreview>();
    case TTipoRespostaSolicitacao::trsNull: break;
    }
    return nullptr;
}

std::unique_ptr<IPreviewStrategy> TSituacaoAutorizacaoPreviewFactory::NewSituacaoAutorizacaoPreview(const TDocumentoTISS &aXml)
{
    // tsaErro has a preview of its own, so a null result stands for tsaNull and not for an error
    // reported by the insurer.
    switch (TIdentificadorMensagem::TipoSituacaoAutorizacao(aXml)) {
    case TTipoSituacaoAutorizacao::tsaInternacao: return std::make_unique<TSituacaoAutorizacaoInternacaoPreview>();
    case TTipoSituacaoAutorizacao::tsaServico: return std::make_unique<TSituacaoAutorizacaoServicoPreview>();
    case TTipoSituacaoAutorizacao::tsaProrrogacao: return std::make_unique<TSituacaoAutorizacaoProrrogacaoPreview>();
    case TTipoSituacaoAutorizacao::tsaServicoOdonto: return std::make_unique<TSituacaoAutorizacaoOdontoPreview>();
    case TTipoSituacaoAutorizacao::tsaErro: return std::make_unique<TSituacaoAutorizacaoErroPreview>();
    case TTipoSituacaoAutorizacao::tsaNull: break;
    }
    return nullptr;
}
