/*
 * Turns the message element of a provider's request into its model. Each Decode asks Inicio for
 * the element under prestadorParaOperadora, then hands a reader from a factory to LerCom, which
 * runs it on the decoder's FModel; ReadNode copies plain fields and passes the provider, and
 * sometimes the beneficiary, to sub-readers. Inicio must come first, since it checks the model and
 * document and empties the model. A missing message element ends quietly with an empty model,
 * while a missing child looked up with FilhoObrigatorio raises EElementoAusente.
 */
#include "tiss/readers/uSolicitacoesPrestadorXMLReader.h"

#include "tiss/readers/uCortesVersaoLeitura.h"
#include "tiss/readers/uDocumentoTISS.h"

void TVerificaElegibilidadeXMLReader320::ReadNode()
{
    TVerificaElegibilidade &m = *FModel;
    const TFilhosXML n(FXmlNode);
    // Given a null node the sub-reader still clears Prestador, as the last argument is true, and
    // then reads nothing.
    FPrestadorXMLReader->Read(&m.Prestador, n["dadosPrestador"], true);
    // The beneficiary's elements are the message element's own children.
    FBeneficiarioXMLReader->Read(&m.Beneficiario, FXmlNode, true);
    // Only the 4.x schemas carry them.
    m.AusenciaCodigoValidacao = LerInteiro(n["ausenciaCodValidacao"]);
    m.CodigoValidacao = LerTexto(n["codValidacao"]);
}

void TSolicitacaoStatusAutorizacaoXMLReader320::ReadNode()
{
    TSolicitacaoStatusAutorizacao &m = *FModel;
    const TFilhosXML n(FXmlNode);
    // Looked up before anything is stored, so a request without it raises while the model is still
    // as Setup left it.
    const pugi::xml_node id = FilhoObrigatorio(n, "identificacaoSolicitacao");
    m.Operadora.RegistroANS = LerInteiro(Filho(id, "registroANS"));
    m.NumeroGuiaPrestador = LerTexto(Filho(id, "numeroGuiaPrestador"));
    FBeneficiarioXMLReader->Read(&m.Beneficiario, n["dadosBeneficiario"], true);
    FPrestadorXMLReader->Read(&m.Prestador, n["dadosContratado"], true);
}

void TSolicitacaoStatusProtocoloXMLReader320::ReadNode()
{
    FPrestadorXMLReader->Read(&FModel->Prestador, Filho(FXmlNode, "dadosPrestador"), true);
    FModel->Protocolo = LerTexto(Filho(FXmlNode, "numeroProtocolo"));
}

void TSolicitacaoStatusRecursoGlosaXMLReader320::ReadNode()
{
    FPrestadorXMLReader->Read(&FModel->Prestador, Filho(FXmlNode, "dadosPrestador"), true);
    FModel->NumeroProtocolo = LerTexto(Filho(FXmlNode, "numeroProtocolo"));
}

void TComunicacaoInternacaoXMLReader::ReadNode()
{
    TComunicacaoInternacao &m = *FModel;
    const TFilhosXML n(FXmlNode);
    FBeneficiarioXMLReader->Read(&m.Beneficiario, n["dadosBeneficiario"], true);
    m.DataEvento = LerData(n["dataEvento"]);
    m.TipoEvento = LerTexto(n["tipoEvento"]);
    // Raises when missing, by which time the beneficiary, dataEvento and tipoEvento are already in
    // the model; a caller that catches the exception holds a partly filled one.
    const pugi::xml_node internacao = FilhoObrigatorio(n, "dadosInternacao");
    m.MotivoEncerramento = LerInteiro(Filho(internacao, "motivoEncerramento"));
    m.TipoInternacao = LerInteiro(Filho(internacao, "tipoInternacao"));
}

void TSolicitacaoCancelaGuiaXMLReader320::ReadNode()
{
    TSolicitacaoCancelaGuia &m = *FModel;
    const TFilhosXML n(FXmlNode);
    // One type for the whole message: it stays on the model, and the TipoGuia of the items added
    // below is not set here, unlike in the 4.x reader.
    m.TipoGuia = LerTexto(n["tipoGuia"]);
    FPrestadorXMLReader->Read(&m.Prestador, n["dadosPrestador"], true);
    m.Protocolo = LerTexto(n["numeroProtocolo"]);
    m.GuiasCancelamento.Clear();
    for (pugi::xml_node c = FXmlNode.first_child(); c; c = c.next_sibling()) {
        // pugixml keeps text and comments as siblings of the elements, so children are filtered by
        // type and name; two guiasCancelamento after numeroProtocolo give two items, in document
        // order.
        if (c.type() != pugi::node_element || !TemNomeLocal(c, "guiasCancelamento")) continue;
        TGuiaCancelamento *g = m.GuiasCancelamento.Add();
        g->NumeroGuiaPrestador = LerTexto(Filho(c, "numeroGuiaPrestador"));
        g->NumeroGuiaOperadora = LerTexto(Filho(c, "numeroGuiaOperadora"));
    }
}

// Fills the model in one of two shapes. A lot sets NumeroLote and Protocolo on the model and
// leaves GuiasCancelamento empty; otherwise each tipoCancelamentoGuia becomes an item with its own
// TipoGuia and Protocolo. The model's own TipoGuia is not written here.
void TSolicitacaoCancelaGuiaXMLReader400::ReadNode()
{
    TSolicitacaoCancelaGuia &m = *FModel;
    FPrestadorXMLReader->Read(&m.Prestador, Filho(FXmlNode, "dadosPrestador"), true);
    const pugi::xml_node tipo = FilhoObrigatorio(FXmlNode, "tipoCancelamento");
    m.GuiasCancelamento.Clear();
    if (const pugi::xml_node lote = Filho(tipo, "tipoCancelamentoLote")) {
        m.NumeroLote = LerTexto(Filho(lote, "numeroLote"));
        m.Protocolo = LerTexto(Filho(lote, "numeroProtocolo"));
        return;
    }
    for (pugi::xml_node c = tipo.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element || !TemNomeLocal(c, "tipoCancelamentoGuia")) continue;
        TGuiaCancelamento *g = m.GuiasCancelamento.Add();
        const TFilhosXML f(c);
        g->TipoGuia = LerTexto(f["tipoGuia"]);
        g->NumeroGuiaPrestador = LerTexto(f["numeroGuiaPrestador"]);
        g->NumeroGuiaOperadora = LerTexto(f["numeroGuiaOperadora"]);
        g->Protocolo = LerTexto(f["numeroProtocolo"]);
    }
}

void TSolicitacaoDemonstrativoPagamentoXMLReader::ReadNode()
{
    TSolicitacaoDemonstrativoRetorno &m = *FModel;
    const TFilhosXML n(FXmlNode);
    FPrestadorXMLReader->Read(&m.Prestador, n["dadosPrestador"], true);
    m.DataSolicitacao = LerData(n["dataSolicitacao"]);
    m.Tipo = LerInteiro(n["tipoDemonstrativo"]);
    const pugi::xml_node periodo = FilhoObrigatorio(n, "periodo");
    m.DataPagamento = LerData(Filho(periodo, "dataPagamento"));
    m.Competencia = LerTexto(Filho(periodo, "competencia"));
}

void TSolicitacaoDemonstrativoAnaliseXMLReader::ReadNode()
{
    TSolicitacaoDemonstrativoRetorno &m = *FModel;
    const TFilhosXML n(FXmlNode);
    FPrestadorXMLReader->Read(&m.Prestador, n["dadosPrestador"], true);
    m.DataSolicitacao = LerData(n["dataSolicitacao"]);
    // Emptied before the mandatory group is looked up, so neither a repeated read nor one that
    // raises keeps old protocols.
    m.Protocolos.clear();
    const pugi::xml_node protocolos = FilhoObrigatorio(n, "protocolos");
    for (pugi::xml_node c = protocolos.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && TemNomeLocal(c, "numeroProtocolo")) m.Protocolos << LerTexto(c);
    m.Tipo = 2;
}

std::unique_ptr<TAbstractComunicacaoInternacaoXMLReader>
TComunicacaoInternacaoXMLReaderFactory::NewComunicacaoInternacaoXMLReader(const TStrategyContext &c)
{
    if (CortesLeitura::comunicacaoInternacao400(c.FVersao)) return std::make_unique<TComunicacaoInternacaoXMLReader400>(c);
    return std::make_unique<TComunicacaoInternacaoXMLReader>(c);
}

// The two readers expect different layouts, so the version in the context has to match the
// message. A 3.x element given to the 400 reader raises for lack of tipoCancelamento, while guides
// inside tipoCancelamento are passed over by the 320 reader and its list stays empty.
std::unique_ptr<TAbstractSolicitacaoCancelaGuiaXMLReader>
TSolicitacaoCancelaGuiaXMLReaderFactory::NewSolicitacaoCancelaGuiaXMLReader(const TStrategyContext &c)
{
    if (CortesLeitura::cancelamentoPorTipo(c.FVersao)) return std::make_unique<TSolicitacaoCancelaGuiaXMLReader400>(c);
    return std::make_unique<TSolicitacaoCancelaGuiaXMLReader320>(c);
}

// The order is fixed: model check, clearing, document check, then prestadorParaOperadora. A
// failure after the clearing thus leaves an empty model and not the data of an earlier Decode.
// aNomeModelo serves only the error text: a null model in TVerificaElegibilidadeDecoder gives
// "System Error: FVerificaElegibilidade not assigned". The result is a null node when aElemento is
// absent.
template <typename TModel>
pugi::xml_node TSolicitacaoPrestadorDecoder<TModel>::Inicio(const char *aNomeModelo, const char *aElemento)
{
    if (!FModel) throw EVelmorante(QStringLiteral("System Error: %1 not assigned").arg(QLatin1String(aNomeModelo)));
    FModel->Clear();
    if (!FXmlDocument) throw EVelmorante(QStringLiteral("System Error: FXmlDocument not assigned"));
    return Filho(FilhoObrigatorio(FXmlDocument->Raiz(), "prestadorParaOperadora"), aElemento);
}

namespace {
// Owns the reader for one read and destroys it, with its sub-readers, when done. The reader is
// built even when aNo is null, as the argument is evaluated before the test.
template <typename TReader, typename TModel>
void LerCom(std::unique_ptr<TReader> aReader, TModel *aModel, pugi::xml_node aNo)
{
    if (aNo) aReader->Read(aModel, aNo, true);
}
} // namespace

void TVerificaElegibilidadeDecoder::Decode()
{
    const pugi::xml_node n = Inicio("FVerificaElegibilidade", "verificaElegibilidade");
    LerCom(TVerificaElegibilidadeXMLReaderFactory::NewVerificaElegibilidadeXMLReader(FStrategyContext), FModel, n);
}

void TSolicitacaoStatusAutorizacaoDecoder::Decode()
{
    const pugi::xml_node n = Inicio("FSolicitacaoStatusAutorizacao", "solicitaStatusAutorizacao");
    LerCom(TSolicitacaoStatusAutorizacaoXMLReaderFactory::NewSolicitacaoStatusAutorizacaoXMLReader(FStrategyContext), FModel, n);
}

void TSolicitacaoStatusProtocoloDecoder::Decode()
{
    const pugi::xml_node n = Inicio("FSolicitacaoStatusProtocolo", "solicitacaoStatusProtocolo");
    LerCom(TSolicitacaoStatusProtocoloXMLReaderFactory::NewSolicitacaoStatusProtocoloXMLReader(FStrategyContext), FModel, n);
}

void TSolicitacaoStatusRecursoGlosaDecoder::Decode()
{
    const pugi::xml_node n = Inicio("FSolicitacaoStatusRecursoGlosa", "solicitacaoStatusRecursoGlosa");
    LerCom(TSolicitacaoStatusRecursoGlosaXMLReaderFactory::NewSolicitacaoStatusRecursoGlosaXMLReader(FStrategyContext), FModel,
           n);
}

void TComunicacaoInternacaoDecoder::Decode()
{
    const pugi::xml_node n = Inicio("FComunicacaoInternacao", "comunicacaoInternacao");
    LerCom(TComunicacaoInternacaoXMLReaderFactory::NewComunicacaoInternacaoXMLReader(FStrategyContext), FModel, n);
}

void TSolicitacaoCancelaGuiaDecoder::Decode()
{
    const pugi::xml_node n = Inicio("FSolicitacaoCancelaGuia", "cancelaGuia");
    LerCom(TSolicitacaoCancelaGuiaXMLReaderFactory::NewSolicitacaoCancelaGuiaXMLReader(FStrategyContext), FModel, n);
}

void TSolicitacaoDemonstrativoRetornoDecoder::Decode()
{
    const pugi::xml_node n = Inicio("FSolicitacaoDemonstrativoRetorno", "solicitacaoDemonstrativoRetorno");
    if (!n) return;
    // One of the two is there (a choice of the schema); payment wins when a file holds both.
    if (const pugi::xml_node pagamento = Filho(n, "demonstrativoPagamento")) {
        LerCom(TSolicitacaoDemonstrativoPagamentoXMLReaderFactory::NewSolicitacaoDemonstrativoPagamentoXMLReader(FStrategyContext),
               FModel, pagamento);
        return;
    }
    // With neither element present Filho gives a null node, LerCom skips the read and the model
    // stays empty.
    LerCom(TSolicitacaoDemonstrativoAnaliseXMLReaderFactory::NewSolicitacaoDemonstrativoAnaliseXMLReader(FStrategyContext),
           FModel, Filho(n, "demonstrativoAnalise"));
}

// Inicio is defined in this file and not in the header, so these lines emit it for each model in
// use. A decoder for a new model whose Decode is compiled elsewhere fails to link until its line
// is added here.
template class TSolicitacaoPrestadorDecoder<TVerificaElegibilidade>;
template class TSolicitacaoPrestadorDecoder<TSolicitacaoStatusAutorizacao>;
template class TSolicitacaoPrestadorDecoder<TStatusProtocolo>;
template class TSolicitacaoPrestadorDecoder<TSolicitacaoStatusRecursoGlosa>;
template class TSolicitacaoPrestadorDecoder<TComunicacaoInternacao>;
template class TSolicitacaoPrestadorDecoder<TSolicitacaoCancelaGuia>;
template class TSolicitacaoPrestadorDecoder<TSolicitacaoDemonstrativoRetorno>;
