/*
 * Decodes eight authorisation answers through one routine. Each Decode supplies a container, an
 * answer element, a reader function and a field name, and DecodificarEm does the rest on the
 * single model pointer held by the base. The two containers share element names and readers, so a
 * status answer is read exactly like the answer to a request.
 */
#include "tiss/readers/uRespostaSolicitacaoDecoder.h"

namespace {

// These wrappers give the factories the one signature DecodificarEm accepts: a function pointer
// does not convert on its return type, whereas a returned unique_ptr to a derived reader does.
std::unique_ptr<TAbstractXMLReader<TAutorizacao>> Servico(const TStrategyContext &c)
{
    return TRespostaSolicitacaoServicoXmlReaderFactory::NewRespostaSolicitacaoServicoXmlReader(c);
}
std::unique_ptr<TAbstractXMLReader<TAutorizacao>> Internacao(const TStrategyContext &c)
{
    return TRespostaSolicitacaoInternacaoXmlReaderFactory::NewRespostaSolicitacaoInternacaoXmlReader(c);
}
std::unique_ptr<TAbstractXMLReader<TAutorizacao>> Prorrogacao(const TStrategyContext &c)
{
    return TRespostaSolicitacaoProrrogacaoXmlReaderFactory::NewRespostaSolicitacaoProrrogacaoXmlReader(c);
}
std::unique_ptr<TAbstractXMLReader<TAutorizacao>> Odonto(const TStrategyContext &c)
{
    return TRespostaSolicitacaoServicoOdontoXmlReaderFactory::NewRespostaSolicitacaoServicoOdontoXmlReader(c);
}

constexpr char kResposta[] = "autorizacaoServicos";
constexpr char kSituacao[] = "situacaoAutorizacao";

} // namespace

TRespostaSolicitacaoBaseDecoder::TRespostaSolicitacaoBaseDecoder(const TDocumentoTISS &Mensagem,
                                                                 TAutorizacao *RespostaSolicitacao)
    : FRespostaSolicitacao(RespostaSolicitacao)
{
    setXmlDocument(Mensagem);
}

void TRespostaSolicitacaoBaseDecoder::DecodificarEm(
    const char *aContainer, const char *aElemento,
    std::unique_ptr<TAbstractXMLReader<TAutorizacao>> (*aNovo)(const TStrategyContext &), const char *aCampo)
{
    // aCampo serves the error text only. A null model in TSituacaoAutorizacaoServicoDecoder gives
    // "System Error: FRespostaSolicitacaoServico not assigned", the same text as in
    // TRespostaSolicitacaoServicoDecoder.
    ExigirModelo(FRespostaSolicitacao, aCampo);
    FRespostaSolicitacao->Clear();
    const pugi::xml_node corpo = Corpo(aContainer);
    // The error lies beside the answer element, so it is tested before that element is looked for.
    if (LeitoresResposta::MensagemErro(corpo, FRespostaSolicitacao->MensagemErro)) return;
    Ler(aNovo, FRespostaSolicitacao, Filho(corpo, aElemento));
}

void TRespostaSolicitacaoServicoDecoder::Decode()
{
    DecodificarEm(kResposta, "autorizacaoServico", Servico, "FRespostaSolicitacaoServico");
}
void TRespostaSolicitacaoInternacaoDecoder::Decode()
{
    DecodificarEm(kResposta, "autorizacaoInternacao", Internacao, "FRespostaSolicitacaoInternacao");
}
void TRespostaSolicitacaoProrrogacaoDecoder::Decode()
{
    DecodificarEm(kResposta, "autorizacaoProrrogacao", Prorrogacao, "FRespostaSolicitacaoProrrogacao");
}
void TRespostaSolicitacaoServicoOdontoDecoder::Decode()
{
    DecodificarEm(kResposta, "autorizacaoServicoOdonto", Odonto, "FRespostaSolicitacaoServicoOdonto");
}
void TSituacaoAutorizacaoServicoDecoder::Decode()
{
    DecodificarEm(kSituacao, "autorizacaoServico", Servico, "FRespostaSolicitacaoServico");
}
void TSituacaoAutorizacaoInternacaoDecoder::Decode()
{
    DecodificarEm(kSituacao, "autorizacaoInternacao", Internacao, "FRespostaSolicitacaoInternacao");
}
void TSituacaoAutorizacaoProrrogacaoDecoder::Decode()
{
    DecodificarEm(kSituacao, "autorizacaoProrrogacao", Prorrogacao, "FRespostaSolicitacaoProrrogacao");
}
void TSituacaoAutorizacaoServicoOdontoDecoder::Decode()
{
    DecodificarEm(kSituacao, "autorizacaoServicoOdonto", Odonto, "FRespostaSolicitacaoServicoOdonto");
}
