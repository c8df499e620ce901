/*
 * Shows a procedure request: the factory picks the preview by the kind of request, setXml decodes
 * the message into the preview's model, and BindModel corrects that model and hands it to the
 * forms. The helpers in the unnamed namespace hold what the medical kinds share and agree on fixed
 * positions in the report list, the request's form at 0 and the annexes at 1 to 3. The dental
 * request has a pair of forms instead. The admission preview also decodes the insurer's answer,
 * into a second model given to the same form.
 */
#include "viewer/uSolicitacaoProcedimentoPreview.h"

#include "platform/Errors.h"
#include "tiss/readers/uDocumentoTISS.h"
#include "reports/layouts/uqrAnexoSituacaoInicial.h"
#include "reports/layouts/uqrAnexosClinicos.h"
#include "reports/layouts/uqrSolicitacaoOdonto.h"
#include "reports/layouts/uqrSolicitacoesProcedimento.h"
#include "tiss/readers/uIdentificadorMensagem.h"
#include "tiss/readers/uRespostaSolicitacaoDecoder.h"
#include "tiss/readers/uSolicitacaoProcedimentoXMLReader.h"
#include "viewer/uLoteGuiasPreview.h"

namespace {

// The request's own form, then the three annex forms.
template <typename TLayout>
void AddLayoutsComAnexos(TBasePreview &p)
{
    // This order is a contract with BindAnexos and the BindModel methods, which static_cast each
    // position to its form: a form moved here has to move there too.
    p.AddReport(std::make_unique<TLayout>());
    p.AddReport(std::make_unique<TqrAnexoOrteseProteseMedicamento>());
    p.AddReport(std::make_unique<TqrAnexoQuimioterapia>());
    p.AddReport(std::make_unique<TqrAnexoRadioterapia>());
}

// The caller names the decoder and the model's type follows from the argument; the decoder lives
// for this call and works on Model through its address.
template <typename TDecoder, typename TModel>
void Decodifica(const TDocumentoTISS &aXml, TModel &Model)
{
    TDecoder decoder;
    // The viewer keeps the document while the request is shown.
    decoder.SetItensNoDocumento(true);
    decoder.setXmlDocument(aXml);
    decoder.SetSolicitacao(&Model);
    decoder.Decode();
}

void BindAnexos(TqrTemplateList &r, const TAnexosClinicos &a)
{
    // The three medical requests all convert to TAnexosClinicos, so one function binds the annexes
    // of each.
    static_cast<TqrAnexoOrteseProteseMedicamento *>(r.Items(1))->setModel(&a.AnexoOrteseProteseMedicamento);
    static_cast<TqrAnexoQuimioterapia *>(r.Items(2))->setModel(&a.AnexoQuimioterapia);
    static_cast<TqrAnexoRadioterapia *>(r.Items(3))->setModel(&a.AnexoRadioterapia);
}

} // namespace

TSolicitacaoSPSADTPreview::TSolicitacaoSPSADTPreview() : FSolicitacaoSPSADT(std::make_unique<TSolicitacaoSPSADT>())
{
    AddLayoutsComAnexos<TqrSolicitacaoSPSADT>(*this);
}

void TSolicitacaoSPSADTPreview::setXml(const TDocumentoTISS &aXml, const TDocumentoTISS &xmlResponse)
{
    TBasePreview::setXml(aXml, xmlResponse);
    Decodifica<TSolicitacaoSPSADTDecoder>(aXml, *FSolicitacaoSPSADT);
}

void TSolicitacaoSPSADTPreview::BindModel()
{
    // Corrected before it is bound, so that the forms receive the completed request.
    CorrigeOuAvisa(*FSolicitacaoSPSADT);
    static_cast<TqrSolicitacaoSPSADT *>(FReports.Items(0))->setModel(FSolicitacaoSPSADT.get());
    BindAnexos(FReports, *FSolicitacaoSPSADT);
}

TSolicitacaoInternacaoPreview::TSolicitacaoInternacaoPreview()
    : FSolicitacaoInternacao(std::make_unique<TSolicitacaoInternacao>()),
      FRespostaSolicitacao(std::make_unique<TAutorizacao>())
{
    // The answer model made above exists, empty, from the start, because BindModel passes it to
    // the form whether or not an answer came.
    AddLayoutsComAnexos<TqrSolicitacaoInternacao>(*this);
}

void TSolicitacaoInternacaoPreview::setXml(const TDocumentoTISS &aXml, const TDocumentoTISS &xmlResponse)
{
    TBasePreview::setXml(aXml, xmlResponse);
    Decodifica<TSolicitacaoInternacaoDecoder>(aXml, *FSolicitacaoInternacao);
    const pugi::xml_node raiz = xmlResponse.Raiz();
    // An answer document with no root, or with a root that has no children, counts as no answer
    // and is not decoded.
    if (!raiz || !raiz.first_child()) return;
    FRespostaSolicitacao->Clear();
    // Just the answer's decoding is guarded: an exception from the request's own decoder, above,
    // leaves setXml.
    try {
        TRespostaSolicitacaoInternacaoDecoder decoder(xmlResponse, FRespostaSolicitacao.get());
        decoder.Decode();
    } catch (const std::exception &e) {
        // Half an answer would print as if the insurer had said it: the
        // request prints without it, and the viewer says why.
        FRespostaSolicitacao->Clear();
        FAviso = QStringLiteral("A resposta da operadora não pôde ser lida e não é mostrada: %1").arg(MensagemDe(e));
    }
}

void TSolicitacaoInternacaoPreview::BindModel()
{
    CorrigeOuAvisa(*FSolicitacaoInternacao);
    // This form takes two models in one call, the request and the insurer's answer to it.
    static_cast<TqrSolicitacaoInternacao *>(FReports.Items(0))
        ->setModel(FSolicitacaoInternacao.get(), FRespostaSolicitacao.get());
    BindAnexos(FReports, *FSolicitacaoInternacao);
}

TSolicitacaoProrrogacaoPreview::TSolicitacaoProrrogacaoPreview()
    : FSolicitacaoProrrogacao(std::make_unique<TSolicitacaoProrrogacao>())
{
    AddLayoutsComAnexos<TqrSolicitacaoProrrogacao>(*this);
}

void TSolicitacaoProrrogacaoPreview::setXml(const TDocumentoTISS &aXml, const TDocumentoTISS &xmlResponse)
{
    TBasePreview::setXml(aXml, xmlResponse);
    Decodifica<TSolicitacaoProrrogacaoDecoder>(aXml, *FSolicitacaoProrrogacao);
}

void TSolicitacaoProrrogacaoPreview::BindModel()
{
    CorrigeOuAvisa(*FSolicitacaoProrrogacao);
    static_cast<TqrSolicitacaoProrrogacao *>(FReports.Items(0))->setModel(FSolicitacaoProrrogacao.get());
    BindAnexos(FReports, *FSolicitacaoProrrogacao);
}

TSolicitacaoOdontoPreview::TSolicitacaoOdontoPreview() : FSolicitacaoOdonto(std::make_unique<TSolicitacaoOdonto>())
{
    // Two forms and no clinical annexes: BindModel binds positions 0 and 1 itself and does not go
    // through BindAnexos.
    AddReport(std::make_unique<TqrSolicitacaoOdonto>());
    AddReport(std::make_unique<TqrAnexoSituacaoInicialSolicitacao>());
}

void TSolicitacaoOdontoPreview::setXml(const TDocumentoTISS &aXml, const TDocumentoTISS &xmlResponse)
{
    TBasePreview::setXml(aXml, xmlResponse);
    Decodifica<TSolicitacaoOdontologiaDecoder>(aXml, *FSolicitacaoOdonto);
}

void TSolicitacaoOdontoPreview::BindModel()
{
    CorrigeOuAvisa(*FSolicitacaoOdonto);
    static_cast<TqrSolicitacaoOdonto *>(FReports.Items(0))->setModel(FSolicitacaoOdonto.get());
    static_cast<TqrAnexoSituacaoInicialSolicitacao *>(FReports.Items(1))->setModel(&FSolicitacaoOdonto->SituacaoInicial);
}

std::unique_ptr<IPreviewStrategy>
TSolicitacaoProcedimentoPreviewFactory::NewSolicitacaoProcedimentoPreview(const TDocumentoTISS &aXml,
                                                                          const TDocumentoTISS &)
{
    // The answer document, left unnamed in the signature, plays no part in the choice; a preview
    // receives it through setXml.
    switch (TIdentificadorMensagem::TipoSolicitacao(aXml)) {
    case TTipoSolicitacao::tsInternacao: return std::make_unique<TSolicitacaoInternacaoPreview>();
    case TTipoSolicitacao::tsSPSADT: return std::make_unique<TSolicitacaoSPSADTPreview>();
    case TTipoSolicitacao::tsProrrogacao: return std::make_unique<TSolicitacaoProrrogacaoPreview>();
    case TTipoSolicitacao::tsOdonto: return std::make_unique<TSolicitacaoOdontoPreview>();
    case TTipoSolicitacao::tsNull: break;
    }
    return nullptr;
}
