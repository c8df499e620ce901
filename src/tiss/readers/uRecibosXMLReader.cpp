/*
 * Fills the models of three insurer answers from their XML. A decoder is given the message and a
 * model it does not own; Decode checks and clears that model, finds the answer's body and hands it
 * to a reader built by a factory. ReadNode then copies child elements into FModel and passes
 * nested parts, such as the beneficiary or an annex, to readers created in its constructor. An
 * error sent in place of the result is picked up by the reader for eligibility and notice
 * receipts, but by the decoder for annexes. Some absent parts are skipped, so their fields keep
 * what Clear left.
 */
#include "tiss/readers/uRecibosXMLReader.h"

#include "tiss/readers/uCortesVersaoLeitura.h"
#include "tiss/readers/uErrosLeitura.h"

// The nested reader is built from FContext, which is valid here because the base class is
// initialised before the members.
TRespostaElegibilidadeXMLReader320::TRespostaElegibilidadeXMLReader320(const TStrategyContext &aContext)
    : TAbstractRespostaElegibilidadeXMLReader(aContext),
      FBeneficiarioXMLReader(TBeneficiarioXMLReaderFactory::NewBeneficiarioXMLReader(FContext))
{
}

void TRespostaElegibilidadeXMLReader320::ReadNode()
{
    TRespostaElegibilidade &r = *FModel;
    const TFilhosXML n(FXmlNode);
    if (const TFilhosXML recibo{Filho(n, "reciboElegibilidade")}) {
        r.RegistroANS = LerInteiro(Filho(recibo, "registroANS"));
        // The beneficiary fields lie directly in reciboElegibilidade, so the reader gets the
        // receipt node itself and not a child of it.
        FBeneficiarioXMLReader->Read(&r.Beneficiario, recibo.No(), true);
        // Must follow the Read above: the assignment is unconditional, so nomeSocialBeneficiario
        // of the receipt decides the final value.
        r.Beneficiario.NomeSocial = LerTexto(Filho(recibo, "nomeSocialBeneficiario"));
        r.AusenciaCodigoValidacao = LerInteiro(Filho(recibo, "ausenciaCodValidacao"));
        r.CodigoValidacao = LerTexto(Filho(recibo, "codValidacao"));
        r.Resposta = LerBoolean(Filho(recibo, "respostaSolicitacao"));
        if (const pugi::xml_node m = Filho(recibo, "motivosNegativa"))
            LeitoresResposta::MotivosNegativa(m, r.MotivosNegacao, FContext.FVersao);
        return;
    }
    TMotivoGlosa erro;
    // Called for its exception alone, the result being dropped: with no receipt and no
    // mensagemErro it raises before an empty reason can be added to the list.
    if (!LeitoresResposta::MensagemErro(n.No(), erro)) FilhoObrigatorio(n, "mensagemErro");
    r.MotivosNegacao.Add()->Assign(erro);
}

TReciboComunicacaoXMLReader::TReciboComunicacaoXMLReader(const TStrategyContext &aContext)
    : TAbstractReciboComunicacaoXMLReader(aContext),
      FBeneficiarioXMLReader(TBeneficiarioXMLReaderFactory::NewBeneficiarioXMLReader(FContext))
{
}

// Shared by the two receipt layouts, which differ in the name of the beneficiary element; ReadNode
// of the class in use passes that name. Elements that just one layout has are looked up in both.
void TReciboComunicacaoXMLReader::LerRecibo(const char *aBeneficiario)
{
    TReciboComunicacao &r = *FModel;
    const TFilhosXML n(FXmlNode);
    // An error beside the receipt ends the reading, so the elements required below are not
    // demanded of a refused message.
    if (LeitoresResposta::MensagemErro(n.No(), r.MensagemErro)) return;
    const TFilhosXML recibo(FilhoObrigatorio(n, "reciboComunicacao"));
    r.Status = LerBoolean(Filho(recibo, "statusComunicacao"));
    const TFilhosXML b(FilhoObrigatorio(recibo, aBeneficiario));
    FBeneficiarioXMLReader->Read(&r.Beneficiario, Filho(b, "dadosBeneficiario"), true);
    // The two names are assigned only when their elements exist. Without the checks, a message
    // lacking them would overwrite what the beneficiary reader has just stored.
    if (const pugi::xml_node nome = Filho(b, "nomeBeneficiario")) r.Beneficiario.Nome = LerTexto(nome);
    if (const pugi::xml_node social = Filho(b, "nomeSocialBeneficiario")) r.Beneficiario.NomeSocial = LerTexto(social);
    r.DataEvento = LerData(Filho(b, "dataEvento"));
    r.TipoEvento = LerTexto(Filho(b, "tipoEvento"));
    // When this raises, the status, beneficiary and event fields have already been written, so the
    // model is partly filled.
    const TFilhosXML internacao(FilhoObrigatorio(b, "dadosInternacao"));
    r.MotivoEncerramento = LerInteiro(Filho(internacao, "motivoEncerramento"));
    r.TipoInternacao = LerInteiro(Filho(internacao, "tipoInternacao"));
    // A receipt can carry an error of its own next to its data. The result is ignored because
    // nothing is left to skip: the model then holds both the receipt fields and the error.
    LeitoresResposta::MensagemErro(recibo.No(), r.MensagemErro);
}

std::unique_ptr<TAbstractReciboComunicacaoXMLReader>
TReciboComunicacaoXMLReaderFactory::NewReciboComunicacaoXMLReader(const TStrategyContext &c)
{
    // The choice of class settles just the element name given to LerRecibo: past this cut it is
    // beneficiarioComunicacaoRet, before it beneficiarioComunicacao.
    if (CortesLeitura::reciboComunicacaoRet(c.FVersao)) return std::make_unique<TReciboComunicacaoXMLReader400>(c);
    return std::make_unique<TReciboComunicacaoXMLReader>(c);
}

// The four annex readers are created up front, although a single ReadNode uses one of them at
// most.
TProtocoloRecebimentoAnexoXMLReader321::TProtocoloRecebimentoAnexoXMLReader321(const TStrategyContext &aContext)
    : TAbstractProtocoloRecebimentoAnexoXMLReader(aContext),
      FContratadoExecutanteXMLReader(TContratadoExecutanteXMLReaderFactory::NewContratadoExecutanteXMLReader(FContext)),
      FAnexoOdontoXmlReader(TAnexoOdontoXMLReaderFactory::NewAnexoOdontoXMLReader(FContext)),
      FAnexoOPMEXmlReader(TAnexoOPMEAutorizacaoXMLReaderFactory::NewAnexoOPMEAutorizacaoXMLReader(FContext)),
      FAnexoQuimioterapiaXmlReader(
          TAnexoQuimioterapiaAutorizacaoXMLReaderFactory::NewAnexoQuimioterapiaAutorizacaoXMLReader(FContext)),
      FAnexoRadioterapiaXmlReader(
          TAnexoRadioterapiaAutorizacaoXMLReaderFactory::NewAnexoRadioterapiaAutorizacaoXMLReader(FContext))
{
}

void TProtocoloRecebimentoAnexoXMLReader321::ReadNode()
{
    TProtocoloRecebimentoAnexo &p = *FModel;
    const TFilhosXML n(FXmlNode);
    p.NumeroProtocolo = LerTexto(Filho(n, "nrProtocoloRecebimento"));
    p.DataEnvioLote = LerData(Filho(n, "dataEnvioAnexo"));
    p.NumeroLote = LerTexto(Filho(n, "numeroLote"));
    p.RegistroANS = LerInteiro(Filho(n, "registroANS"));
    FContratadoExecutanteXMLReader->Read(&p.Prestador, Filho(n, "dadosPrestador"), true);
    p.QtdeAnexos = LerInteiro(Filho(n, "qtAnexosClinicos"));
    const TFilhosXML a(FilhoObrigatorio(n, "anexosClinicos"));
    // The kinds exclude one another: if anexoOPME and anexoQuimio were both present, AnexoOPME
    // would be filled and AnexoQuimio left as it was. The final else also runs when no kind is
    // present, and it alone fills a list instead of a single annex.
    if (const pugi::xml_node opme = Filho(a, "anexoOPME")) FAnexoOPMEXmlReader->Read(&p.AnexoOPME, opme, true);
    else if (const pugi::xml_node quimio = Filho(a, "anexoQuimio"))
        FAnexoQuimioterapiaXmlReader->Read(&p.AnexoQuimio, quimio, true);
    else if (const pugi::xml_node radio = Filho(a, "anexoRadio"))
        FAnexoRadioterapiaXmlReader->Read(&p.AnexoRadio, radio, true);
    else
        LerLista(p.AnexoSituacaoInicial, a.No(), *FAnexoOdontoXmlReader, "anexoSituacaoInicial");
    p.Observacao = LerTexto(Filho(n, "observacao"));
}

// Keeps the bare pointer, so the model must outlive the decoder's use of it. A null model is
// accepted here and reported by Decode.
TRespostaElegibilidadeDecoder::TRespostaElegibilidadeDecoder(const TDocumentoTISS &Mensagem,
                                                             TRespostaElegibilidade *RespostaElegibilidade)
    : FRespostaElegibilidade(RespostaElegibilidade)
{
    setXmlDocument(Mensagem);
}

void TRespostaElegibilidadeDecoder::Decode()
{
    ExigirModelo(FRespostaElegibilidade, "FRespostaElegibilidade");
    FRespostaElegibilidade->Clear();
    // Corpo runs after Clear, so a message without the container raises with the model already
    // emptied. Clearing also keeps a second Decode from adding its reasons to those of the first.
    Ler(&TRespostaElegibilidadeXMLReaderFactory::NewRespostaElegibilidadeXMLReader, FRespostaElegibilidade,
        Corpo("respostaElegibilidade"));
}

TReciboComunicacaoDecoder::TReciboComunicacaoDecoder(const TDocumentoTISS &Mensagem, TReciboComunicacao *ReciboComunicacao)
    : FReciboComunicacao(ReciboComunicacao)
{
    setXmlDocument(Mensagem);
}

void TReciboComunicacaoDecoder::Decode()
{
    ExigirModelo(FReciboComunicacao, "FReciboComunicacao");
    FReciboComunicacao->Clear();
    Ler(&TReciboComunicacaoXMLReaderFactory::NewReciboComunicacaoXMLReader, FReciboComunicacao,
        Corpo("reciboComunicacao"));
}

TProtocoloRecebimentoAnexoDecoder::TProtocoloRecebimentoAnexoDecoder(const TDocumentoTISS &Mensagem,
                                                                     TProtocoloRecebimentoAnexo *ProtocoloRecebimentoAnexo)
    : FProtocoloRecebimentoAnexo(ProtocoloRecebimentoAnexo)
{
    setXmlDocument(Mensagem);
}

void TProtocoloRecebimentoAnexoDecoder::Decode()
{
    ExigirModelo(FProtocoloRecebimentoAnexo, "FProtocoloRecebimentoAnexo");
    FProtocoloRecebimentoAnexo->Clear();
    const pugi::xml_node corpo = Corpo("recebimentoAnexo");
    // The error is looked for here because it sits beside protocoloRecebimentoAnexo, while the
    // reader below is given that inner node and would not see it.
    if (LeitoresResposta::MensagemErro(corpo, FProtocoloRecebimentoAnexo->Glosa)) return;
    Ler(&TProtocoloRecebimentoAnexoXMLReaderFactory::NewProtocoloRecebimentoAnexoXMLReader, FProtocoloRecebimentoAnexo,
        Filho(corpo, "protocoloRecebimentoAnexo"));
}
