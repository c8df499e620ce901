/*
 * Turns an insurer's demonstrativosRetorno answer into a list of account analysis statements. The
 * decoder empties the list, stops if the body holds an error message, and otherwise runs the list
 * reader over the body. From there each level fills its own fields and hands its nested elements
 * to the reader it owns: statement, protocol, guide, item. Amounts are taken as the XML states
 * them at each level; nothing is summed or checked against the level below.
 */
#include "tiss/readers/uDemonstrativoAnaliseContaXMLReader.h"

// Spans two levels: the identification comes from dadosContratado, while CNES is its sibling, read
// from the outer node.
void TContratadoDemonstrativoAnaliseXMLReader::ReadNode()
{
    const TFilhosXML n(FXmlNode);
    const TFilhosXML c(FilhoObrigatorio(n, "dadosContratado"));
    FModel->CodigoOperadora = LerTexto(Filho(c, "codigoPrestadorNaOperadora"));
    FModel->CPF = LerTexto(Filho(c, "cpfContratado"));
    FModel->CNPJ = LerTexto(Filho(c, "cnpjContratado"));
    FModel->Nome = LerTexto(Filho(c, "nomeContratado"));
    FModel->CNES = LerTexto(Filho(n, "CNES"));
}

// The procedure reader is built once from the inherited FContext and reused for each item this
// reader is given.
TItemGuiaDemonstrativoXMLReader::TItemGuiaDemonstrativoXMLReader(const TStrategyContext &aContext)
    : TAbstractItemGuiaDemonstrativoXMLReader(aContext),
      FProcedimentoXMLReader(TProcedimentoXMLReaderFactory::NewProcedimentoXMLReader(FContext))
{
}

void TItemGuiaDemonstrativoXMLReader::ReadNode()
{
    TItemGuiaDemonstrativo &i = *FModel;
    const TFilhosXML n(FXmlNode);
    i.Sequencia = LerInteiro(Filho(n, "sequencialItem"));
    i.DataExecucao = LerData(Filho(n, "dataRealizacao"));
    FProcedimentoXMLReader->Read(&i.Procedimento, Filho(n, "procedimento"), true);
    i.GrauParticipacao = LerInteiro(Filho(n, "grauParticipacao"));
    i.ValorInformado = LerCurrency(Filho(n, "valorInformado"));
    // The model's QuantidadePaga is filled from qtdExecutada, the quantity element this method
    // reads.
    i.QuantidadePaga = LerCurrency(Filho(n, "qtdExecutada"));
    i.ValorProcessado = LerCurrency(Filho(n, "valorProcessado"));
    i.ValorLiberado = LerCurrency(Filho(n, "valorLiberado"));
    // relacaoGlosa may repeat, so the children are walked. An item with two of them gets two
    // entries, each with its own code and amount. Entries are appended without clearing, so Glosas
    // has to be empty on entry.
    for (pugi::xml_node c = FXmlNode.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element || !TemNomeLocal(c, "relacaoGlosa")) continue;
        const TFilhosXML g(c);
        TMotivoGlosa &m = *i.Glosas.Add();
        // The reason code comes from tipoGlosa here; only the code and the amount are stored.
        m.Codigo = LerTexto(Filho(g, "tipoGlosa"));
        m.Valor = LerCurrency(Filho(g, "valorGlosa"));
    }
    i.CentroConsumo = LerInteiro(Filho(n, "centroConsumo"));
}

TGuiaDemonstrativoXMLReader::TGuiaDemonstrativoXMLReader(const TStrategyContext &aContext)
    : TAbstractGuiaDemonstrativoXMLReader(aContext),
      FItemGuiaDemonstrativoXmlReader(TItemGuiaDemonstrativoXMLReaderFactory::NewItemGuiaDemonstrativoXMLReader(FContext))
{
}

void TGuiaDemonstrativoXMLReader::ReadNode()
{
    TGuiaDemonstrativo &g = *FModel;
    const TFilhosXML n(FXmlNode);
    g.NumeroGuiaPrestador = LerTexto(Filho(n, "numeroGuiaPrestador"));
    g.NumeroGuiaOperadora = LerTexto(Filho(n, "numeroGuiaOperadora"));
    g.Senha = LerTexto(Filho(n, "senha"));
    // Edita() is called only when the element exists, so a guide with neither name nor card number
    // leaves Beneficiario untouched.
    if (const pugi::xml_node no = Filho(n, "nomeBeneficiario")) g.Beneficiario.Edita().Nome = LerTexto(no);
    if (const pugi::xml_node no = Filho(n, "numeroCarteira")) g.Beneficiario.Edita().NumeroCarteira = LerTexto(no);
    g.DataInicioFaturamento = LerData(Filho(n, "dataInicioFat"));
    g.HoraInicioFaturamento = LerHora(Filho(n, "horaInicioFat"));
    g.DataFimFaturamento = LerData(Filho(n, "dataFimFat"));
    g.HoraFimFaturamento = LerHora(Filho(n, "horaFimFat"));
    g.SituacaoGuia = LerInteiro(Filho(n, "situacaoGuia"));
    g.ValorInformado = LerCurrency(Filho(n, "valorInformadoGuia"));
    g.ValorProcessado = LerCurrency(Filho(n, "valorProcessadoGuia"));
    g.ValorLiberado = LerCurrency(Filho(n, "valorLiberadoGuia"));
    g.ValorGlosa = LerCurrency(Filho(n, "valorGlosaGuia"));
    g.Observacao = LerTexto(Filho(n, "observacao"));
    // Guide-level reasons are direct children that may repeat, next to the item-level ones inside
    // detalhesGuia. They go through the shared MotivoGlosa helper and are appended, so Glosas must
    // start empty.
    for (pugi::xml_node c = FXmlNode.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && TemNomeLocal(c, "motivoGlosaGuia"))
            LeitoresResposta::MotivoGlosa(c, *g.Glosas.Add());
    // The items have no wrapper element: detalhesGuia lies directly among the guide's other
    // children, so the name is passed to pick them out.
    LerLista(g.ItensGuia, FXmlNode, *FItemGuiaDemonstrativoXmlReader, "detalhesGuia");
}

TProtocoloDemonstrativoAnaliseXMLReader::TProtocoloDemonstrativoAnaliseXMLReader(const TStrategyContext &aContext)
    : TAbstractProtocoloDemonstrativoAnaliseXMLReader(aContext),
      FGuiaDemonstrativoXmlReader(TGuiaDemonstrativoXMLReaderFactory::NewGuiaDemonstrativoXMLReader(FContext))
{
}

void TProtocoloDemonstrativoAnaliseXMLReader::ReadNode()
{
    TProtocoloDemonstrativo &p = *FModel;
    const TFilhosXML n(FXmlNode);
    p.NumeroLotePrestador = LerTexto(Filho(n, "numeroLotePrestador"));
    p.Numero = LerTexto(Filho(n, "numeroProtocolo"));
    p.Data = LerData(Filho(n, "dataProtocolo"));
    // A protocol holds a single Glosa, not a list, so one lookup is enough; without the element it
    // is left as it was.
    if (const pugi::xml_node g = Filho(n, "GlosaProtocolo")) LeitoresResposta::MotivoGlosa(g, p.Glosa);
    // 3.02.00 spells it situacaoProtrocolo.
    pugi::xml_node situacao = Filho(n, "situacaoProtocolo");
    // Tried only when the usual spelling is missing, so if both are present situacaoProtocolo
    // wins.
    if (!situacao) situacao = Filho(n, "situacaoProtrocolo");
    p.Situacao = LerInteiro(situacao);
    // Guides are mixed with the protocol's own fields, hence the name filter.
    LerLista(p.Guias, FXmlNode, *FGuiaDemonstrativoXmlReader, "relacaoGuias");
    p.ValorInformado = LerCurrency(Filho(n, "valorInformadoProtocolo"));
    p.ValorProcessado = LerCurrency(Filho(n, "valorProcessadoProtocolo"));
    p.ValorLiberado = LerCurrency(Filho(n, "valorLiberadoProtocolo"));
    p.ValorGlosa = LerCurrency(Filho(n, "valorGlosaProtocolo"));
}

TProtocoloDemonstrativoAnaliseListXmlReader::TProtocoloDemonstrativoAnaliseListXmlReader(const TStrategyContext &aContext)
    : TAbstractProtocoloDemonstrativoAnaliseListXmlReader(aContext),
      FProtocoloDemonstrativoXmlReader(
          TProtocoloDemonstrativoAnaliseXMLReaderFactory::NewProtocoloDemonstrativoAnaliseXMLReader(FContext))
{
}

void TProtocoloDemonstrativoAnaliseListXmlReader::ReadNode()
{
    // No element name is passed, unlike the calls for guides and items, because dadosConta is a
    // pure wrapper around the protocols.
    LerLista(*FModel, FXmlNode, *FProtocoloDemonstrativoXmlReader);
}

TDemonstrativoAnaliseContaListXMLReader320::TDemonstrativoAnaliseContaListXMLReader320(const TStrategyContext &aContext)
    : TAbstractDemonstrativoAnaliseContaListXMLReader(aContext),
      FContratadoExecutanteXMLReader(
          TContratadoDemonstrativoAnaliseXMLReaderFactory::NewContratadoDemonstrativoAnaliseXMLReader(FContext)),
      FProtocoloDemonstrativoListXMLReader(
          TProtocoloDemonstrativoAnaliseListXmlReaderFactory::NewProtocoloDemonstrativoAnaliseListXmlReader(FContext))
{
}

// FXmlNode is the whole answer body, not one statement, so this method does the looping itself and
// skips children with any other name.
void TDemonstrativoAnaliseContaListXMLReader320::ReadNode()
{
    for (pugi::xml_node s = FXmlNode.first_child(); s; s = s.next_sibling()) {
        if (s.type() != pugi::node_element || !TemNomeLocal(s, "demonstrativoAnaliseConta")) continue;
        // Add() puts a new entry in the list and d refers to it, so the fields below are written
        // straight into the list.
        TDemonstrativoAnaliseConta &d = *FModel->Add();
        const TFilhosXML n(s);
        const TFilhosXML c(FilhoObrigatorio(n, "cabecalhoDemonstrativo"));
        // The insurer's identity is spread over the header and gathered in Origem, while the
        // statement's number and issue date go on the statement itself.
        d.Origem.RegistroANS = LerInteiro(Filho(c, "registroANS"));
        d.Numero = LerTexto(Filho(c, "numeroDemonstrativo"));
        d.Origem.Nome = LerTexto(Filho(c, "nomeOperadora"));
        d.Origem.CNPJ = LerTexto(Filho(c, "numeroCNPJ"));
        d.DataEmissao = LerData(Filho(c, "dataEmissao"));
        // The same two nested readers serve each statement in turn; ClearModel is true and the
        // target belongs to the new entry, so nothing carries over from the previous one.
        FContratadoExecutanteXMLReader->Read(&d.Contratado, Filho(n, "dadosPrestador"), true);
        FProtocoloDemonstrativoListXMLReader->Read(&d.Protocolos, Filho(n, "dadosConta"), true);
        d.ValorInformado = LerCurrency(Filho(n, "valorInformadoGeral"));
        d.ValorProcessado = LerCurrency(Filho(n, "valorProcessadoGeral"));
        d.ValorLiberado = LerCurrency(Filho(n, "valorLiberadoGeral"));
        d.ValorGlosa = LerCurrency(Filho(n, "valorGlosaGeral"));
        d.Observacao = LerTexto(Filho(n, "observacao"));
    }
}

// Keeps pointers to the list and the document without owning either, so both must outlive the
// decoder. Binding the document here means the context is set before Decode can run.
TDemonstrativoAnaliseContaDecoder::TDemonstrativoAnaliseContaDecoder(
    const TDocumentoTISS &Mensagem, TDemonsTrativoAnaliseContaList *DemonstrativoAnaliseContaList)
    : FDemonstrativoAnaliseContaList(DemonstrativoAnaliseContaList)
{
    setXmlDocument(Mensagem);
}

void TDemonstrativoAnaliseContaDecoder::Decode()
{
    // Comes first because the next line dereferences the pointer.
    ExigirModelo(FDemonstrativoAnaliseContaList, "FDemonstrativoAnaliseConta");
    // Decoding again replaces the earlier statements instead of adding to them. It also precedes
    // the error test, so an error answer does not leave old statements behind.
    FDemonstrativoAnaliseContaList->Clear();
    const pugi::xml_node corpo = Corpo("demonstrativosRetorno");
    // An answer with an error message ends here: its text is in the list's MensagemErro and no
    // statement is read.
    if (LeitoresResposta::MensagemErro(corpo, FDemonstrativoAnaliseContaList->MensagemErro)) return;
    // The factory is passed as a function pointer, so the reader class is still chosen by the
    // factory and not named here.
    Ler(&TDemonstrativoAnaliseContaListXMLReaderFactory::NewDemonstrativoAnaliseContaListXMLReader,
        FDemonstrativoAnaliseContaList, corpo);
}
