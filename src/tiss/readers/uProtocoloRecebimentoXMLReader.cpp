/*
 * Reads two answers of the insurer, the receipt of a lot and the status of a protocol, into the
 * same protocol models, one medical and one dental. A decoder clears the model, takes the message
 * body and stops if the body holds an error; otherwise it runs the protocol reader, which works
 * down through the guide list, each guide and its items to the denial reasons. The protocol
 * readers and the decoders are templates over the model, while guides and items have separate
 * medical and dental readers.
 */
#include "tiss/readers/uProtocoloRecebimentoXMLReader.h"

#include "tiss/writers/uConversoesTISS.h"

// Appends one reason for each motivoGlosa child and skips everything else, such as the denied
// amount that lies beside them in glosasProcedimento. It does not clear the list itself, so that
// has to happen before it runs.
void TGlosasProcedimentosExecutadosXmlReader::ReadNode()
{
    for (pugi::xml_node c = FXmlNode.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && TemNomeLocal(c, "motivoGlosa"))
            LeitoresResposta::MotivoGlosa(c, *FModel->Add());
}

// The nested readers are built once here, with the context of this reader, and serve every item
// read through it.
TItemGuiaProtocoloRecebimentoMedicoXMLReader321::TItemGuiaProtocoloRecebimentoMedicoXMLReader321(
    const TStrategyContext &aContext)
    : TAbstractItemGuiaProtocoloRecebimentoMedicoXmlReader(aContext),
      FProcedimentoXMLReader(TProcedimentoXMLReaderFactory::NewProcedimentoXMLReader(FContext)),
      FMotivoGlosaListXmlReader(TGlosasProcedimentosExecutadosXmlReaderFactory::NewGlosasProcedimentosExecutadosXmlReader(FContext))
{
}

void TItemGuiaProtocoloRecebimentoMedicoXMLReader321::ReadNode()
{
    TItemDespesa &i = *FModel;
    const TFilhosXML n(FXmlNode);
    i.Sequencia = LerInteiro(Filho(n, "sequencialItem"));
    i.DataExecucao = LerData(Filho(n, "dataExecucao"));
    i.HoraIni = LerHora(Filho(n, "horaInicial"));
    i.HoraFim = LerHora(Filho(n, "horaFinal"));
    FProcedimentoXMLReader->Read(&i.Procedimento, Filho(n, "procedimento"), true);
    i.UnidadeMedida = LerTexto(Filho(n, "unidadeMedida"));
    i.QuantidadeExecutada = LerCurrency(Filho(n, "quantidadeExecutada"));
    // viaAcesso and tecnicaUtilizada arrive as code texts; the conversion functions, which live
    // with the writers, turn them into the values the model holds.
    i.ViaAcesso = CodigoParaViaAcesso(LerTexto(Filho(n, "viaAcesso")));
    i.TecnicaUtilizada = CodigoParaTecnicaUtilizada(LerTexto(Filho(n, "tecnicaUtilizada")));
    i.ValorUnitario = LerCurrency(Filho(n, "valorUnitario"));
    i.ValorTotal = LerCurrency(Filho(n, "valorTotal"));
    i.CodigoDespesa = LerTexto(Filho(n, "codigoDespesa"));
    i.CentroConsumo = LerInteiro(Filho(n, "centroConsumo"));
    i.ReducaoAcrescimo = LerCurrency(Filho(n, "fatorReducaoAcrescimo"));
    // The denied amount and its reasons share glosasProcedimento, so the same node serves both
    // reads. For an item without a denial, g is null and is passed on as such.
    const pugi::xml_node g = Filho(n, "glosasProcedimento");
    i.ValorGlosa = LerCurrency(Filho(g, "valorGlosaProcedimento"));
    FMotivoGlosaListXmlReader->Read(&i.Glosas, g, true);
}

TProcedimentosProtocoloRecebimentoMedico321::TProcedimentosProtocoloRecebimentoMedico321(const TStrategyContext &aContext)
    : TAbstractProcedimentosProtocoloRecebimentoMedico(aContext),
      FItemGuiaProtocoloRecebimentoMedicoXmlReader(
          TItemGuiaProtocoloRecebimentoMedicoXmlReaderFactory::NewItemGuiaProtocoloRecebimentoMedicoXmlReader(FContext))
{
}

void TProcedimentosProtocoloRecebimentoMedico321::ReadNode()
{
    LerLista(*FModel, FXmlNode, *FItemGuiaProtocoloRecebimentoMedicoXmlReader);
}

TItemGuiaProtocoloRecebimentoOdontoXmlReader::TItemGuiaProtocoloRecebimentoOdontoXmlReader(const TStrategyContext &aContext)
    : TItemGuiaOdontoXMLReader(aContext),
      FMotivoGlosaListXmlReader(TGlosasProcedimentosExecutadosXmlReaderFactory::NewGlosasProcedimentosExecutadosXmlReader(FContext))
{
}

// The base reader has to run first: it fills the dental fields, and the lines after it then set
// the sequence, the denied amount and the reasons from the protocol's own elements. In the other
// order the base could overwrite them.
void TItemGuiaProtocoloRecebimentoOdontoXmlReader::ReadNode()
{
    TItemGuiaOdontoXMLReader::ReadNode();
    TItemGuiaOdonto &i = *FModel;
    const TFilhosXML n(FXmlNode);
    i.Sequencia = LerInteiro(Filho(n, "sequencialItem"));
    // The test lets an item without procedimento keep whatever the base reader put in
    // Procedimento.
    if (const pugi::xml_node p = Filho(n, "procedimento")) FProcedimentoXMLReader->Read(&i.Procedimento, p, true);
    const pugi::xml_node g = Filho(n, "glosasProcedimento");
    i.ValorGlosa = LerCurrency(Filho(g, "valorGlosaProcedimento"));
    FMotivoGlosaListXmlReader->Read(&i.Glosas, g, true);
}

// The protocol item reader is named directly, so that each item gets its sequence and denial
// fields as well as the dental ones.
TProcedimentosRealizadosOdontoXMLReader::TProcedimentosRealizadosOdontoXMLReader(const TStrategyContext &aContext)
    : TAbstractProcedimentosRealizadosOdontoXMLReader(aContext),
      FItemGuiaOdontoXMLReader(std::make_unique<TItemGuiaProtocoloRecebimentoOdontoXmlReader>(FContext))
{
}

void TProcedimentosRealizadosOdontoXMLReader::ReadNode() { LerLista(*FModel, FXmlNode, *FItemGuiaOdontoXMLReader); }

namespace {

// What the medical and dental guides of a protocol share.
template <typename TGuiaProtocolo>
void ValoresDaGuia(const TFilhosXML &n, TGuiaProtocolo &g, TAbstractGlosasProcedimentosExecutadosXmlReader &glosas)
{
    g.NumeroGuiaPrestador = LerTexto(Filho(n, "numeroGuiaPrestador"));
    g.NumeroGuiaOperadora = LerTexto(Filho(n, "numeroGuiaOperadora"));
    g.AusenciaCodValidacao = LerInteiro(Filho(n, "ausenciaCodValidacao"));
    g.CodValidacao = LerTexto(Filho(n, "codValidacao"));
    g.DataRealizacao = LerData(Filho(n, "dataRealizacao"));
    // The declaration is also the test: without vlInformadoGuia the three amounts keep their
    // values. They are copied as written, not worked out from one another: 100.00 processed, 20.00
    // denied and 80.00 released become ValorSolicitado 100.00, ValorGlosa 20.00 and ValorPago
    // 80.00.
    if (const TFilhosXML v{Filho(n, "vlInformadoGuia")}) {
        g.ValorSolicitado = LerCurrency(Filho(v, "valorProcessado"));
        g.ValorGlosa = LerCurrency(Filho(v, "valorGlosa"));
        g.ValorPago = LerCurrency(Filho(v, "valorLiberado"));
    }
    // glosaGuia holds its motivoGlosa elements directly, so it is itself the container the list
    // reader expects. At protocol level they lie one step deeper, in motivosGlosa.
    glosas.Read(&g.Glosas, Filho(n, "glosaGuia"), true);
}

} // namespace

TGuiaProtocoloRecebimentoMedicoXMLReader321::TGuiaProtocoloRecebimentoMedicoXMLReader321(const TStrategyContext &aContext)
    : TAbstractGuiaProtocoloRecebimentoMedicoXMLReader(aContext),
      FBeneficiarioXMLReader(TBeneficiarioXMLReaderFactory::NewBeneficiarioXMLReader(FContext)),
      FMotivoGlosaListXmlReader(TGlosasProcedimentosExecutadosXmlReaderFactory::NewGlosasProcedimentosExecutadosXmlReader(FContext)),
      FProcedimentosXmlReader(TProcedimentosProtocoloRecebimentoMedicoFactory::NewProcedimentosProtocoloRecebimentoMedico(FContext))
{
}

void TGuiaProtocoloRecebimentoMedicoXMLReader321::ReadNode()
{
    TGuiaProtocoloRecebimentoMedico &g = *FModel;
    const TFilhosXML n(FXmlNode);
    FBeneficiarioXMLReader->Read(&g.Beneficiario, Filho(n, "dadosBeneficiario"), true);
    // The guide type is deduced from g, so the medical and dental models must both keep the field
    // names ValoresDaGuia uses; renaming one in a single model breaks the build.
    ValoresDaGuia(n, g, *FMotivoGlosaListXmlReader);
    FProcedimentosXmlReader->Read(&g.Procedimentos, Filho(n, "procedimentosRealizados"), true);
}

TGuiaProtocoloRecebimentoOdontoXMLReader321::TGuiaProtocoloRecebimentoOdontoXMLReader321(const TStrategyContext &aContext)
    : TAbstractGuiaProtocoloRecebimentoOdontoXMLReader(aContext),
      FBeneficiarioXMLReader(TBeneficiarioXMLReaderFactory::NewBeneficiarioXMLReader(FContext)),
      FMotivoGlosaListXmlReader(TGlosasProcedimentosExecutadosXmlReaderFactory::NewGlosasProcedimentosExecutadosXmlReader(FContext)),
      FProcedimentosXmlReader(TProcedimentosRealizadosOdontoXMLReaderFactory::NewProcedimentosRealizadosOdontoXMLReader(FContext))
{
}

void TGuiaProtocoloRecebimentoOdontoXMLReader321::ReadNode()
{
    TGuiaProtocoloRecebimentoOdonto &g = *FModel;
    const TFilhosXML n(FXmlNode);
    // The dental guide carries the beneficiary's data among its own children, so the guide node
    // itself is passed, where the medical guide passes dadosBeneficiario.
    FBeneficiarioXMLReader->Read(&g.Beneficiario, n.No(), true);
    ValoresDaGuia(n, g, *FMotivoGlosaListXmlReader);
    FProcedimentosXmlReader->Read(&g.Procedimentos, Filho(n, "procedimentosRealizados"), true);
}

// Reads the receipt of a lot. The register, provider and lot fields lie on the protocol node; the
// number, total, denials and guides lie under detalheProtocolo, which is required. If that is
// missing, the exception comes after the first fields are filled, so the model is left partly
// read. FModel and FXmlNode need this-> because the base class depends on the template arguments.
template <typename TProtocolo, typename TListReader, std::unique_ptr<TListReader> (*NovaLista)(const TStrategyContext &)>
void TProtocoloRecebimentoXMLReaderDe<TProtocolo, TListReader, NovaLista>::ReadNode()
{
    TProtocolo &p = *this->FModel;
    const TFilhosXML n(this->FXmlNode);
    p.RegistroANS = LerInteiro(Filho(n, "registroANS"));
    FContratadoExecutanteXMLReader->Read(&p.Prestador, Filho(n, "dadosPrestador"), true);
    p.NumeroLote = LerTexto(Filho(n, "numeroLote"));
    p.DataEnvioLote = LerData(Filho(n, "dataEnvioLote"));
    const TFilhosXML d(FilhoObrigatorio(n, "detalheProtocolo"));
    p.Numero = LerTexto(Filho(d, "numeroProtocolo"));
    p.ValorTotalSolicitado = LerCurrency(Filho(d, "valorTotalProtocolo"));
    const pugi::xml_node glosa = Filho(d, "glosaProtocolo");
    p.ValorTotalGlosa = LerCurrency(Filho(glosa, "vlGlosaProtocolo"));
    FMotivoGlosaListXmlReader->Read(&p.Glosas, Filho(glosa, "motivosGlosa"), true);
    FGuiasXmlReader->Read(&p.Guias, Filho(d, "dadosGuiasProtocolo"), true);
}

// Reads a status answer into the model the receipt reader also fills, but from other places: the
// register comes from identificacaoOperadora, the details from lote and detalheLote, and the
// totals from valorTotalLote. Status and ValorTotalPagar are set here and not by the receipt
// reader.
template <typename TProtocolo, typename TListReader, std::unique_ptr<TListReader> (*NovaLista)(const TStrategyContext &)>
void TSituacaoProtocoloXMLReaderDe<TProtocolo, TListReader, NovaLista>::ReadNode()
{
    TProtocolo &p = *this->FModel;
    const TFilhosXML n(this->FXmlNode);
    p.RegistroANS = LerInteiro(Filho(n, "identificacaoOperadora"));
    FContratadoExecutanteXMLReader->Read(&p.Prestador, Filho(n, "dadosPrestador"), true);
    const pugi::xml_node lote = FilhoObrigatorio(n, "lote");
    // The error has to be looked for before detalheLote is required, or an answer with an error in
    // its place would raise instead of being reported. The register and the provider are already
    // filled when this returns.
    if (LeitoresResposta::MensagemErro(lote, p.MensagemErro)) return;
    const TFilhosXML d(FilhoObrigatorio(lote, "detalheLote"));
    p.Status = LerInteiro(Filho(d, "statusProtocolo"));
    p.Numero = LerTexto(Filho(d, "numeroProtocolo"));
    p.NumeroLote = LerTexto(Filho(d, "numeroLote"));
    p.DataEnvioLote = LerData(Filho(d, "dataEnvioLote"));
    // The group of totals must be there, but each amount inside it is looked up as optional.
    const TFilhosXML v(FilhoObrigatorio(d, "valorTotalLote"));
    p.ValorTotalSolicitado = LerCurrency(Filho(v, "valorProcessado"));
    p.ValorTotalPagar = LerCurrency(Filho(v, "valorLiberado"));
    p.ValorTotalGlosa = LerCurrency(Filho(v, "valorGlosa"));
    FGuiasXmlReader->Read(&p.Guias, Filho(d, "guiasTISS"), true);
}

// The member functions are defined in this source, not in the header, so the combinations used
// elsewhere must be instantiated here. A new model or list reader without its own entry would
// compile in its callers and fail at link time.
template class TProtocoloRecebimentoXMLReaderDe<
    TProtocoloRecebimentoMedico, TAbstractGuiaProtocoloRecebimentoMedicoListXmlReader,
    &TGuiaProtocoloRecebimentoMedicoListXmlReaderFactory::NewGuiaProtocoloRecebimentoMedicoListXmlReader>;
template class TProtocoloRecebimentoXMLReaderDe<
    TProtocoloRecebimentoOdonto, TAbstractGuiaProtocoloRecebimentoOdontoListXmlReader,
    &TGuiaProtocoloRecebimentoOdontoListXmlReaderFactory::NewGuiaProtocoloRecebimentoOdontoListXmlReader>;
// The status readers share the protocol models with the receipt readers but take guide list
// readers of their own.
template class TSituacaoProtocoloXMLReaderDe<
    TProtocoloRecebimentoMedico, TAbstractGuiaSituacaoProtocoloMedicoListXmlReader,
    &TGuiaSituacaoProtocoloMedicoListXmlReaderFactory::NewGuiaSituacaoProtocoloMedicoListXmlReader>;
template class TSituacaoProtocoloXMLReaderDe<
    TProtocoloRecebimentoOdonto, TAbstractGuiaSituacaoProtocoloOdontoListXmlReader,
    &TGuiaSituacaoProtocoloOdontoListXmlReaderFactory::NewGuiaSituacaoProtocoloOdontoListXmlReader>;

// Keeps only a pointer to the caller's model, which must still exist when Decode is called.
template <typename TProtocolo>
TProtocoloRecebimentoDecoderDe<TProtocolo>::TProtocoloRecebimentoDecoderDe(const TDocumentoTISS &Mensagem,
                                                                           TProtocolo *ProtocoloRecebimento)
    : FProtocoloRecebimento(ProtocoloRecebimento)
{
    setXmlDocument(Mensagem);
}

template <typename TProtocolo>
void TProtocoloRecebimentoDecoderDe<TProtocolo>::Decode()
{
    // Must come before Clear, which would otherwise go through a null pointer.
    ExigirModelo(FProtocoloRecebimento, "FProtocoloRecebimento");
    FProtocoloRecebimento->Clear();
    const pugi::xml_node corpo = Corpo("recebimentoLote");
    // An answer that is an error fills MensagemErro alone; protocoloRecebimento is then not looked
    // for.
    if (LeitoresResposta::MensagemErro(corpo, FProtocoloRecebimento->MensagemErro)) return;
    // The branch is chosen at compile time and the other one is dropped; with a plain if, both
    // would have to compile, though each factory's reader takes only its own model type. Any model
    // that is not the medical one takes the dental branch.
    if constexpr (std::is_same_v<TProtocolo, TProtocoloRecebimentoMedico>)
        Ler(&TProtocoloRecebimentoMedicoXMLReaderFactory::NewProtocoloRecebimentoMedicoXMLReader, FProtocoloRecebimento,
            Filho(corpo, "protocoloRecebimento"));
    else
        Ler(&TProtocoloRecebimentoOdontoXMLReaderFactory::NewProtocoloRecebimentoOdontoXMLReader, FProtocoloRecebimento,
            Filho(corpo, "protocoloRecebimento"));
}

template <typename TProtocolo>
TSituacaoProtocoloDecoderDe<TProtocolo>::TSituacaoProtocoloDecoderDe(const TDocumentoTISS &Mensagem,
                                                                     TProtocolo *ProtocoloRecebimento)
    : FProtocoloRecebimento(ProtocoloRecebimento)
{
    setXmlDocument(Mensagem);
}

// Follows the order of the receipt decoder, on situacaoProtocolo and its situacaoDoProtocolo. An
// error can turn up at two levels, directly in the body, caught here, or inside lote, caught by
// the reader; both end in the same MensagemErro, so callers have one place to check.
template <typename TProtocolo>
void TSituacaoProtocoloDecoderDe<TProtocolo>::Decode()
{
    ExigirModelo(FProtocoloRecebimento, "FSituacaoProtocoloMedico");
    FProtocoloRecebimento->Clear();
    const pugi::xml_node corpo = Corpo("situacaoProtocolo");
    if (LeitoresResposta::MensagemErro(corpo, FProtocoloRecebimento->MensagemErro)) return;
    if constexpr (std::is_same_v<TProtocolo, TProtocoloRecebimentoMedico>)
        Ler(&TSituacaoProtocoloMedicoXMLReaderFactory::NewSituacaoProtocoloMedicoXMLReader, FProtocoloRecebimento,
            Filho(corpo, "situacaoDoProtocolo"));
    else
        Ler(&TSituacaoProtocoloOdontoXMLReaderFactory::NewSituacaoProtocoloOdontoXMLReader, FProtocoloRecebimento,
            Filho(corpo, "situacaoDoProtocolo"));
}

// The decoders need the same explicit instances as the readers, one for each protocol model.
template class TProtocoloRecebimentoDecoderDe<TProtocoloRecebimentoMedico>;
template class TProtocoloRecebimentoDecoderDe<TProtocoloRecebimentoOdonto>;
template class TSituacaoProtocoloDecoderDe<TProtocoloRecebimentoMedico>;
template class TSituacaoProtocoloDecoderDe<TProtocoloRecebimentoOdonto>;
