/*
 * Turns a payment statement message into a TDemonstrativoPagamento, in a medical and a dental
 * form. A decoder clears the caller's statement, looks for an error message in the response body
 * and otherwise starts the statement reader, which hands each nested part of the tree to the
 * reader of that level: payments, protocols, guides, items. Each reader fills FModel from
 * FXmlNode, and the parent passes both down through Read or a list helper. The two forms share the
 * model and the debit and credit reader but have their own tags and nesting. Totals are stored as
 * the message states them, with no summing or comparison here.
 */
#include "tiss/readers/uDemonstrativoPagamentoXMLReader.h"

namespace {

// Every child of the node (or only those of one name) as one debit or credit.
void DebitosCreditos(pugi::xml_node aNo, TDebitoCreditoList &aLista, TAbstractDebitoCreditoXMLReader &aReader,
                     const char *aSomenteNome = nullptr)
{
    // Clearing comes before the node test, so a message without the group leaves an empty list
    // instead of the entries of an earlier read.
    aLista.Clear();
    if (aNo) LerLista(aLista, aNo, aReader, aSomenteNome);
}

} // namespace

// Shared by both forms, at payment level and at statement level, so a change of tag here reaches
// four lists. The amount is stored as read: Indicador is kept beside it and is not applied as a
// sign.
void TDebitoCreditoXMLReader320::ReadNode()
{
    const TFilhosXML n(FXmlNode);
    FModel->Indicador = LerInteiro(Filho(n, "indicador"));
    FModel->Tipo = LerInteiro(Filho(n, "tipoDebitoCredito"));
    FModel->Descricao = LerTexto(Filho(n, "descricaoDbCr"));
    FModel->Valor = LerCurrency(Filho(n, "valorDbCr"));
}

void TContratadoDemonstrativoPagamentoXMLReader::ReadNode()
{
    const TFilhosXML n(FXmlNode);
    // Identification sits one level down, in dadosPrestador, while CNES is a sibling of that group
    // and so is looked up in n, not in p. CPF and CNPJ are both looked up; nothing here picks one
    // over the other.
    const TFilhosXML p(FilhoObrigatorio(n, "dadosPrestador"));
    FModel->CodigoOperadora = LerTexto(Filho(p, "codigoPrestadorNaOperadora"));
    FModel->CPF = LerTexto(Filho(p, "cpfContratado"));
    FModel->CNPJ = LerTexto(Filho(p, "cnpjContratado"));
    FModel->Nome = LerTexto(Filho(p, "nomeContratado"));
    FModel->CNES = LerTexto(Filho(n, "CNES"));
}

void TProtocoloDemonstrativoXMLReader::ReadNode()
{
    TProtocoloDemonstrativo &p = *FModel;
    const TFilhosXML n(FXmlNode);
    p.Data = LerData(Filho(n, "dataProtocolo"));
    p.Numero = LerTexto(Filho(n, "numeroProtocolo"));
    p.NumeroLotePrestador = LerTexto(Filho(n, "numeroLote"));
    p.ValorInformado = LerCurrency(Filho(n, "valorInformado"));
    p.ValorProcessado = LerCurrency(Filho(n, "valorProcessado"));
    p.ValorLiberado = LerCurrency(Filho(n, "valorLiberado"));
    p.ValorGlosa = LerCurrency(Filho(n, "valorGlosa"));
    // Must stay ahead of the layout return below: a model that is reused for a layout then ends
    // with no guides rather than with those of the previous read.
    p.Guias.Clear();
    // The medical form prints no guide: a layout's model goes without them.
    if (FContext.FSomenteLayout) return;
    // The guides are mixed with the protocol's own fields and can repeat, while Filho yields a
    // single node for a name, hence the walk over the siblings. The next sibling is fetched first
    // because c is handed to LiberaLido at the end of the body, and the walk must not depend on c
    // after that.
    for (pugi::xml_node c = FXmlNode.first_child(), proximo; c; c = proximo) {
        proximo = c.next_sibling();
        if (c.type() != pugi::node_element || !TemNomeLocal(c, "guiasDoLote")) continue;
        const TFilhosXML g(c);
        TGuiaDemonstrativo &guia = *p.Guias.Add();
        guia.NumeroGuiaPrestador = LerTexto(Filho(g, "numeroGuiaPrestador"));
        guia.NumeroGuiaOperadora = LerTexto(Filho(g, "numeroGuiaOperadora"));
        guia.Senha = LerTexto(Filho(g, "senha"));
        guia.TipoPagamento = LerInteiro(Filho(g, "tipoPagamento"));
        guia.ValorProcessado = LerCurrency(Filho(g, "valorProcessadoGuia"));
        guia.ValorLiberado = LerCurrency(Filho(g, "valorLiberadoGuia"));
        guia.ValorGlosa = LerCurrency(Filho(g, "valorGlosaGuia"));
        // Has to remain the last use of c in the body: everything wanted from this guide is
        // already in the model by now. The early continue skips this call, so nodes of other names
        // are left as they are.
        LiberaLido(FContext, c);
    }
}

// The protocol reader is built once and reused for the whole list, so 500 protocols still take one
// reader. FContext belongs to the base class, which is initialised before the members, so the
// factory can already use it here.
TProtocoloDemonstrativoListXmlReader::TProtocoloDemonstrativoListXmlReader(const TStrategyContext &aContext)
    : TAbstractProtocoloDemonstrativoListXmlReader(aContext),
      FProtocoloDemonstrativoXmlReader(TProtocoloDemonstrativoXMLReaderFactory::NewProtocoloDemonstrativoXMLReader(FContext))
{
}

// No name filter is given, so whatever elements the node holds are taken as protocols. That fits
// dadosResumo, which is a pure wrapper; the dental list below works on a mixed node and has to
// filter.
void TProtocoloDemonstrativoListXmlReader::ReadNode() { LerListaLiberando(*FModel, FXmlNode, *FProtocoloDemonstrativoXmlReader); }

TPagamentoXMLReader::TPagamentoXMLReader(const TStrategyContext &aContext)
    : TAbstractPagamentoXMLReader(aContext),
      FDebitoCreditoXmlReader(TDebitoCreditoXMLReaderFactory::NewDebitoCreditoXMLReader(FContext)),
      FProtocoloDemonstrativoListXmlReader(
          TProtocoloDemonstrativoListXmlReaderFactory::NewProtocoloDemonstrativoListXmlReader(FContext))
{
}

// Gross totals, debits and credits, and net totals come from three separate groups of the payment.
// They are copied independently: a payment that states 100.00 released over protocols adding up to
// 90.00 keeps both figures.
void TPagamentoXMLReader::ReadNode()
{
    TPagamento &p = *FModel;
    const TFilhosXML n(FXmlNode);
    const TFilhosXML d(FilhoObrigatorio(n, "dadosPagamento"));
    p.Data = LerData(Filho(d, "dataPagamento"));
    p.Forma = LerInteiro(Filho(d, "formaPagamento"));
    p.Banco = LerTexto(Filho(d, "banco"));
    p.Agencia = LerTexto(Filho(d, "agencia"));
    p.Conta = LerTexto(Filho(d, "nrContaCheque"));
    // The wrapper node itself is passed, not its parent, because the list reader treats the
    // children of what it receives as protocols.
    FProtocoloDemonstrativoListXmlReader->Read(&p.Protocolos, Filho(n, "dadosResumo"), true);
    const TFilhosXML b(FilhoObrigatorio(n, "totaisBrutosPorData"));
    p.TotalInformado = LerCurrency(Filho(b, "totalInformadoPorData"));
    p.TotalProcessado = LerCurrency(Filho(b, "totalProcessadoPorData"));
    p.TotalLiberado = LerCurrency(Filho(b, "totaLiberadoPorData"));
    p.TotalGlosa = LerCurrency(Filho(b, "totalGlosaPorData"));
    // Here the tag is a wrapper whose children are the entries, so no name is passed. At statement
    // level the entries lie directly among the totals and the call differs.
    DebitosCreditos(Filho(n, "debitosCreditosPorData"), p.DebitosCreditos, *FDebitoCreditoXmlReader);
    const TFilhosXML l(FilhoObrigatorio(n, "totaisLiquidosPorData"));
    p.TotalDebitos = LerCurrency(Filho(l, "totalDebitosPorData"));
    p.TotalCreditos = LerCurrency(Filho(l, "totalCreditosPorData"));
    // At payment level the net amount has its own field, TotalLiquido, and TotalLiberado above is
    // the gross released amount. The statement model names these differently.
    p.TotalLiquido = LerCurrency(Filho(l, "liquidoPorData"));
}

TPagamentoListXmlReader::TPagamentoListXmlReader(const TStrategyContext &aContext)
    : TAbstractPagamentoListXmlReader(aContext),
      FPagamentoXmlReader(TPagamentoXMLReaderFactory::NewPagamentoXMLReader(FContext))
{
}

void TPagamentoListXmlReader::ReadNode() { LerListaLiberando(*FModel, FXmlNode, *FPagamentoXmlReader); }

TDemonstrativoPagamentoXMLReader::TDemonstrativoPagamentoXMLReader(const TStrategyContext &aContext)
    : TAbstractDemonstrativoPagamentoXMLReader(aContext),
      FContratadoExecutanteXMLReader(
          TContratadoDemonstrativoPagamentoXMLReaderFactory::NewContratadoDemonstrativoPagamentoXMLReader(FContext)),
      FDebitoCreditoXmlReader(TDebitoCreditoXMLReaderFactory::NewDebitoCreditoXMLReader(FContext)),
      FPagamentoListXmlReader(TPagamentoListXmlReaderFactory::NewPagamentoListXmlReader(FContext))
{
}

// Header, provider, payments and totals are read in turn from one statement node. This form fills
// DataEmissao and leaves the processing period and the franchise totals unset, since those are
// read in the dental form alone.
void TDemonstrativoPagamentoXMLReader::ReadNode()
{
    TDemonstrativoPagamento &d = *FModel;
    const TFilhosXML n(FXmlNode);
    const TFilhosXML c(FilhoObrigatorio(n, "cabecalhoDemonstrativo"));
    d.Origem.RegistroANS = LerInteiro(Filho(c, "registroANS"));
    d.Numero = LerTexto(Filho(c, "numeroDemonstrativo"));
    d.Origem.Nome = LerTexto(Filho(c, "nomeOperadora"));
    d.Origem.CNPJ = LerTexto(Filho(c, "numeroCNPJ"));
    d.DataEmissao = LerData(Filho(c, "dataEmissao"));
    FContratadoExecutanteXMLReader->Read(&d.Contratado, Filho(n, "dadosContratado"), true);
    FPagamentoListXmlReader->Read(&d.Pagamentos, Filho(n, "pagamentos"), true);
    const TFilhosXML t(FilhoObrigatorio(n, "totaisDemonstrativo"));
    const TFilhosXML b(FilhoObrigatorio(t, "totaisBrutosDemonstrativo"));
    d.TotalInformadoBruto = LerCurrency(Filho(b, "valorInformadoBruto"));
    d.TotalProcessadoBruto = LerCurrency(Filho(b, "valorProcessadoBruto"));
    d.TotalLiberadoBruto = LerCurrency(Filho(b, "valorLiberadoBruto"));
    d.TotalGlosaBruto = LerCurrency(Filho(b, "valorGlosaBruto"));
    // The entries are direct children of totaisDemonstrativo, next to the gross and net groups, so
    // the name filter is essential. With one gross group, two debitosCreditosDemonstrativo and one
    // net group, the list gets 2 entries; without the filter it would take all 4 children as
    // debits or credits.
    DebitosCreditos(t.No(), d.DebitosCreditos, *FDebitoCreditoXmlReader, "debitosCreditosDemonstrativo");
    const TFilhosXML l(FilhoObrigatorio(t, "totaisLiquidosDemonstrativo"));
    d.TotalDebitos = LerCurrency(Filho(l, "totalDebitosDemonstrativo"));
    d.TotalCreditos = LerCurrency(Filho(l, "totalCreditosdemonstrativo"));
    // In the statement model TotalLiberado carries the figure of the net group, while the gross
    // one went to TotalLiberadoBruto above.
    d.TotalLiberado = LerCurrency(Filho(l, "valorLiberadoDemonstrativo"));
    d.Observacao = LerTexto(Filho(n, "observacao"));
}

// Flatter than the medical provider: code and name are direct children, and just the two document
// numbers are nested, in cpfCNPJContratado. CNES is not read in this form.
void TContratadoDemonstrativoOdontoXmlReader::ReadNode()
{
    const TFilhosXML n(FXmlNode);
    FModel->CodigoOperadora = LerTexto(Filho(n, "codigoPrestador"));
    FModel->Nome = LerTexto(Filho(n, "nomePrestador"));
    const TFilhosXML c(FilhoObrigatorio(n, "cpfCNPJContratado"));
    FModel->CPF = LerTexto(Filho(c, "cpfContratado"));
    FModel->CNPJ = LerTexto(Filho(c, "cnpjPrestador"));
}

TItemGuiaDemonstrativoOdontoXmlReader::TItemGuiaDemonstrativoOdontoXmlReader(const TStrategyContext &aContext)
    : TAbstractItemGuiaDemonstrativoOdontoXmlReader(aContext),
      FProcedimentoXMLReader(TProcedimentoXMLReaderFactory::NewProcedimentoXMLReader(FContext))
{
}

void TItemGuiaDemonstrativoOdontoXmlReader::ReadNode()
{
    TItemGuiaDemonstrativo &i = *FModel;
    const TFilhosXML n(FXmlNode);
    i.Sequencia = LerInteiro(Filho(n, "sequencialItem"));
    FProcedimentoXMLReader->Read(&i.Procedimento, Filho(n, "procedimento"), true);
    // Tooth and region are assigned only if the group is present; otherwise both keep the value
    // the item came with.
    if (const TFilhosXML dr{Filho(n, "denteRegiao")}) {
        i.CodDente = LerTexto(Filho(dr, "codDente"));
        i.CodRegiao = LerTexto(Filho(dr, "codRegiao"));
    }
    i.Face = LerTexto(Filho(n, "denteFace"));
    i.DataExecucao = LerData(Filho(n, "dataRealizacao"));
    // The quantity goes through the same reader as the amounts, not through LerInteiro, so it is
    // held as a currency type value rather than a plain integer.
    i.QuantidadePaga = LerCurrency(Filho(n, "qtdProc"));
    i.ValorInformado = LerCurrency(Filho(n, "valorInformado"));
    i.ValorProcessado = LerCurrency(Filho(n, "valorProcessado"));
    i.ValorGlosa = LerCurrency(Filho(n, "valorGlosaEstorno"));
    i.ValorFranquia = LerCurrency(Filho(n, "valorFranquia"));
    i.ValorLiberado = LerCurrency(Filho(n, "valorLiberado"));
    // The code is the text of the element itself and the tag may repeat, so the siblings are
    // walked and three codigosGlosa give three entries in document order. Entries are appended
    // without clearing Glosas first, so the list is expected to be empty on arrival.
    for (pugi::xml_node c = FXmlNode.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && TemNomeLocal(c, "codigosGlosa")) i.Glosas.Add()->Codigo = LerTexto(c);
}

TGuiaDemonstrativoOdontoXmlReader::TGuiaDemonstrativoOdontoXmlReader(const TStrategyContext &aContext)
    : TAbstractGuiaDemonstrativoOdontoXmlReader(aContext),
      FItemGuiaDemonstrativoXmlReader(
          TItemGuiaDemonstrativoOdontoXmlReaderFactory::NewItemGuiaDemonstrativoOdontoXmlReader(FContext))
{
}

void TGuiaDemonstrativoOdontoXmlReader::ReadNode()
{
    TGuiaDemonstrativo &g = *FModel;
    const TFilhosXML n(FXmlNode);
    g.NumeroGuiaPrestador = LerTexto(Filho(n, "numeroGuiaPrestador"));
    g.NumeroGuiaOperadora = LerTexto(Filho(n, "numeroGuiaOperadora"));
    g.Recurso = LerBoolean(Filho(n, "recurso"));
    // Edita is called only when the tag exists, so a guide that names neither executor nor
    // beneficiary leaves both members untouched. Card number and name are tested separately and
    // land in the same Beneficiario, so either can come alone.
    if (const pugi::xml_node no = Filho(n, "nomeExecutante")) g.Executante.Edita().Nome = LerTexto(no);
    if (const pugi::xml_node no = Filho(n, "carteiraBeneficiario")) g.Beneficiario.Edita().NumeroCarteira = LerTexto(no);
    if (const pugi::xml_node no = Filho(n, "nomeBeneficiario")) g.Beneficiario.Edita().Nome = LerTexto(no);
    // Inside a guide dadosPagamento is a paid item and may repeat; inside a payment the same tag
    // holds the bank data. The filter keeps the guide's numbers, names and totals from being read
    // as items.
    LerLista(g.ItensGuia, FXmlNode, *FItemGuiaDemonstrativoXmlReader, "dadosPagamento");
    g.Observacao = LerTexto(Filho(n, "observacaoGuia"));
    g.ValorInformado = LerCurrency(Filho(n, "valorTotalInformadoGuia"));
    g.ValorProcessado = LerCurrency(Filho(n, "valorTotalProcessadoGuia"));
    g.ValorGlosa = LerCurrency(Filho(n, "valorTotalGlosaGuia"));
    g.ValorFranquia = LerCurrency(Filho(n, "valorTotalFranquiaGuia"));
    g.ValorLiberado = LerCurrency(Filho(n, "valorTotalLiberadoGuia"));
}

TProtocoloDemonstrativoOdontoXmlReader::TProtocoloDemonstrativoOdontoXmlReader(const TStrategyContext &aContext)
    : TAbstractProtocoloDemonstrativoOdontoXmlReader(aContext),
      FGuiaDemonstrativoXmlReader(TGuiaDemonstrativoOdontoXmlReaderFactory::NewGuiaDemonstrativoOdontoXmlReader(FContext))
{
}

void TProtocoloDemonstrativoOdontoXmlReader::ReadNode()
{
    TProtocoloDemonstrativo &p = *FModel;
    const TFilhosXML n(FXmlNode);
    p.NumeroLotePrestador = LerTexto(Filho(n, "numeroLote"));
    p.Numero = LerTexto(Filho(n, "numeroProtocolo"));
    // The guides share their parent with the lot number, the protocol number and
    // totaisPorProtocolo, so they are selected by name. The totals are looked up after this list,
    // which makes the filter matter twice: they must neither become a guide nor be consumed with
    // them.
    LerListaLiberando(p.Guias, FXmlNode, *FGuiaDemonstrativoXmlReader, "dadosPagamentoGuia");
    const TFilhosXML t(FilhoObrigatorio(n, "totaisPorProtocolo"));
    p.ValorInformado = LerCurrency(Filho(t, "valorTotalInformadoPorProtocolo"));
    p.ValorProcessado = LerCurrency(Filho(t, "valorTotalProcessadoPorProtocolo"));
    p.ValorGlosa = LerCurrency(Filho(t, "valorTotalGlosaPorProtocolo"));
    p.ValorFranquia = LerCurrency(Filho(t, "valorTotalFranquiaPorProtocolo"));
    p.ValorLiberado = LerCurrency(Filho(t, "valorTotalLiberadoPorProtocolo"));
}

TProtocoloDemonstrativoOdontoListXmlReader::TProtocoloDemonstrativoOdontoListXmlReader(const TStrategyContext &aContext)
    : TAbstractProtocoloDemonstrativoOdontoListXmlReader(aContext),
      FProtocoloDemonstrativoXmlReader(
          TProtocoloDemonstrativoOdontoXmlReaderFactory::NewProtocoloDemonstrativoOdontoXmlReader(FContext))
{
}

void TProtocoloDemonstrativoOdontoListXmlReader::ReadNode()
{
    // The node received is the whole payment date, which also holds the bank data and the totals,
    // so the name decides what counts as a protocol.
    LerListaLiberando(*FModel, FXmlNode, *FProtocoloDemonstrativoXmlReader, "protocolos");
}

TPagamentoOdontoXmlReader::TPagamentoOdontoXmlReader(const TStrategyContext &aContext)
    : TAbstractPagamentoOdontoXmlReader(aContext),
      FDebitoCreditoXmlReader(TDebitoCreditoXMLReaderFactory::NewDebitoCreditoXMLReader(FContext)),
      FProtocoloDemonstrativoListXmlReader(
          TProtocoloDemonstrativoOdontoListXmlReaderFactory::NewProtocoloDemonstrativoOdontoListXmlReader(FContext))
{
}

void TPagamentoOdontoXmlReader::ReadNode()
{
    TPagamento &p = *FModel;
    const TFilhosXML n(FXmlNode);
    const TFilhosXML d(FilhoObrigatorio(n, "dadosPagamento"));
    p.Data = LerData(Filho(d, "dataPagamento"));
    p.Forma = LerInteiro(Filho(d, "formaPagamento"));
    p.Banco = LerTexto(Filho(d, "banco"));
    p.Agencia = LerTexto(Filho(d, "agencia"));
    p.Conta = LerTexto(Filho(d, "conta"));
    // Dental protocols have no wrapper such as dadosResumo, so the payment's own node is passed
    // and the list reader picks its protocolos children.
    FProtocoloDemonstrativoListXmlReader->Read(&p.Protocolos, n.No(), true);
    const TFilhosXML t(FilhoObrigatorio(n, "totaisPorData"));
    p.TotalInformado = LerCurrency(Filho(t, "valorBrutonformadoPorData"));
    p.TotalProcessado = LerCurrency(Filho(t, "valorBrutoProcessadoPorData"));
    p.TotalGlosa = LerCurrency(Filho(t, "valorBrutoGlosaPorData"));
    p.TotalFranquia = LerCurrency(Filho(t, "valorBrutoFranquiaPorData"));
    p.TotalLiberado = LerCurrency(Filho(t, "valorBrutoLiberadoPorData"));
    DebitosCreditos(Filho(n, "debCredPorDataPagamento"), p.DebitosCreditos, *FDebitoCreditoXmlReader);
    const TFilhosXML l(FilhoObrigatorio(n, "totalLiquidoPorData"));
    p.TotalDebitos = LerCurrency(Filho(l, "valorTotalDebitosPorData"));
    p.TotalCreditos = LerCurrency(Filho(l, "valorTotalCreditosPorData"));
    p.TotalLiquido = LerCurrency(Filho(l, "valorFinalAReceberPorData"));
}

TPagamentoOdontoListXmlReader::TPagamentoOdontoListXmlReader(const TStrategyContext &aContext)
    : TAbstractPagamentoOdontoListXmlReader(aContext),
      FPagamentoXmlReader(TPagamentoOdontoXmlReaderFactory::NewPagamentoOdontoXmlReader(FContext))
{
}

void TPagamentoOdontoListXmlReader::ReadNode()
{
    // The node is the complete statement, where payment dates sit beside the header, the provider
    // and the totals; only the named children become payments.
    LerListaLiberando(*FModel, FXmlNode, *FPagamentoXmlReader, "dadosPagamentoPorData");
}

TDemonstrativoPagamentoOdontoXmlReader::TDemonstrativoPagamentoOdontoXmlReader(const TStrategyContext &aContext)
    : TAbstractDemonstrativoPagamentoOdontoXmlReader(aContext),
      FContratadoExecutanteXMLReader(
          TContratadoDemonstrativoOdontoXmlReaderFactory::NewContratadoDemonstrativoOdontoXmlReader(FContext)),
      FDebitoCreditoXmlReader(TDebitoCreditoXMLReaderFactory::NewDebitoCreditoXMLReader(FContext)),
      FPagamentoListXmlReader(TPagamentoOdontoListXmlReaderFactory::NewPagamentoOdontoListXmlReader(FContext))
{
}

void TDemonstrativoPagamentoOdontoXmlReader::ReadNode()
{
    TDemonstrativoPagamento &d = *FModel;
    const TFilhosXML n(FXmlNode);
    const TFilhosXML c(FilhoObrigatorio(n, "cabecalhoDemonstrativoOdonto"));
    d.Origem.RegistroANS = LerInteiro(Filho(c, "registroANS"));
    d.Numero = LerTexto(Filho(c, "numeroDemonstrativo"));
    d.Origem.Nome = LerTexto(Filho(c, "nomeOperadora"));
    d.Origem.CNPJ = LerTexto(Filho(c, "cnpjOper"));
    // The period is nested in the header, not in the statement, so it is looked up in c. This form
    // reads a start and an end date and no issue date.
    const TFilhosXML periodo(FilhoObrigatorio(c, "periodoProc"));
    d.PeriodoInicial = LerData(Filho(periodo, "datainicio"));
    d.PeriodoFinal = LerData(Filho(periodo, "datafim"));
    FContratadoExecutanteXMLReader->Read(&d.Contratado, Filho(n, "dadosPrestador"), true);
    // The payment dates hang directly from the statement, without the pagamentos wrapper of the
    // medical form, so the statement's own node goes down.
    FPagamentoListXmlReader->Read(&d.Pagamentos, n.No(), true);
    const TFilhosXML t(FilhoObrigatorio(n, "totaisBrutoDemonstrativo"));
    d.TotalInformadoBruto = LerCurrency(Filho(t, "valorInformadoPorDemonstrativoData"));
    d.TotalProcessadoBruto = LerCurrency(Filho(t, "valorlProcessadoPorDemonstrativo"));
    d.TotalGlosaBruto = LerCurrency(Filho(t, "valorlGlosaPorDemonstrativo"));
    d.TotalFranquiaBruto = LerCurrency(Filho(t, "valoFranquiaPorDemonstrativo"));
    d.TotalLiberadoBruto = LerCurrency(Filho(t, "valorLiberadoPorDemonstrativo"));
    DebitosCreditos(Filho(n, "debCredDemonstrativo"), d.DebitosCreditos, *FDebitoCreditoXmlReader);
    // The net figures are direct children of the statement here, so they come from n, whereas the
    // gross ones above come from their required group t.
    d.TotalDebitos = LerCurrency(Filho(n, "totalDebitosDemonstativo"));
    d.TotalCreditos = LerCurrency(Filho(n, "totalCreditosDemonstrativo"));
    d.TotalLiberado = LerCurrency(Filho(n, "valorRecebidoDemonstrativo"));
    d.Observacao = LerTexto(Filho(n, "observacao"));
}

TDemonstrativoPagamentoDecoder::TDemonstrativoPagamentoDecoder(const TDocumentoTISS &Mensagem,
                                                               TDemonstrativoPagamento *DemonstrativoPagamento)
    : FDemonstrativoPagamento(DemonstrativoPagamento)
{
    // The message is handed to the base here so that Corpo can find the response later. The model
    // pointer is merely stored, and its check waits until Decode.
    setXmlDocument(Mensagem);
}

void TDemonstrativoPagamentoDecoder::Decode()
{
    ExigirModelo(FDemonstrativoPagamento, "FDemonstrativoPagamento");
    // The order matters: the model is required before it is dereferenced, and it is cleared before
    // the error is read, because clearing later would wipe the MensagemErro just stored.
    FDemonstrativoPagamento->Clear();
    const pugi::xml_node corpo = Corpo("demonstrativosRetorno");
    // An operator may answer with an error in place of a statement. The call then returns true,
    // the message is in the model, and the rest of the statement stays as Clear left it.
    if (LeitoresResposta::MensagemErro(corpo, FDemonstrativoPagamento->MensagemErro)) return;
    Ler(&TDemonstrativoPagamentoXMLReaderFactory::NewDemonstrativoPagamentoXMLReader, FDemonstrativoPagamento,
        Filho(corpo, "demonstrativoPagamento"));
}

// Repeats the steps of the medical Decode instead of calling it, since the reader factory and the
// element under the body both differ. A change to the clearing or error order has to be made in
// both.
void TDemonstrativoPagamentoOdontoDecoder::Decode()
{
    ExigirModelo(FDemonstrativoPagamento, "FDemonstrativoPagamento");
    FDemonstrativoPagamento->Clear();
    const pugi::xml_node corpo = Corpo("demonstrativosRetorno");
    if (LeitoresResposta::MensagemErro(corpo, FDemonstrativoPagamento->MensagemErro)) return;
    Ler(&TDemonstrativoPagamentoOdontoXmlReaderFactory::NewDemonstrativoPagamentoOdontoXmlReader, FDemonstrativoPagamento,
        Filho(corpo, "demonstrativoPagamentoOdonto"));
}
