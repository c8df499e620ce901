/*
 * Reads the insurer's authorisations into one TAutorizacao, whichever kind of request they answer.
 * The admission and extension readers take their own few fields from the answer element and then
 * call LerAutorizacao on autorizacaoDosServicos, which reads the part they have in common. The
 * dental answer has a flatter layout and its own item reader, and shares just the helpers for the
 * authorisation data and the refusal reasons. Reasons are kept at two levels, in the Glosas of the
 * authorisation and in those of its items. Version cuts decide where names are read and how dental
 * reasons are laid out.
 */
#include "tiss/readers/uRespostaSolicitacaoXMLReader.h"

#include "tiss/readers/uCortesVersaoLeitura.h"

namespace {

// Writes straight into the authorisation, with no object of its own for this block. Both callers
// obtain aNo through FilhoObrigatorio, so an answer without dadosAutorizacao raises before getting
// here.
void DadosAutorizacao(pugi::xml_node aNo, TAutorizacao &a)
{
    const TFilhosXML d(aNo);
    a.NumeroGuiaPrestador = LerTexto(Filho(d, "numeroGuiaPrestador"));
    a.NumeroGuiaOperadora = LerTexto(Filho(d, "numeroGuiaOperadora"));
    a.AusenciaCodValidacao = LerInteiro(Filho(d, "ausenciaCodValidacao"));
    a.CodValidacao = LerTexto(Filho(d, "codValidacao"));
    a.DataAutorizacao = LerData(Filho(d, "dataAutorizacao"));
    a.Senha = LerTexto(Filho(d, "senha"));
    a.DataValidadeSenha = LerData(Filho(d, "dataValidadeSenha"));
}

void Motivos(pugi::xml_node aContainer, TMotivoGlosaList &aLista, int versao)
{
    // Cleared even when the container is absent, so a model that is read again does not keep the
    // reasons of the earlier reading.
    aLista.Clear();
    if (aContainer) LeitoresResposta::MotivosNegativa(aContainer, aLista, versao);
}

} // namespace

void TPrestadorAutorizadoXmlReader::ReadNode()
{
    const TFilhosXML n(FXmlNode);
    const TFilhosXML c(FilhoObrigatorio(n, "dadosContratado"));
    FModel->CodigoOperadora = LerTexto(Filho(c, "codigoPrestadorNaOperadora"));
    FModel->CPF = LerTexto(Filho(c, "cpfContratado"));
    FModel->CNPJ = LerTexto(Filho(c, "cnpjContratado"));
    FModel->Nome = LerTexto(Filho(c, "nomeContratado"));
    // Taken from the outer node: cnesContratado is a sibling of dadosContratado, unlike the
    // identification fields above.
    FModel->CNES = LerTexto(Filho(n, "cnesContratado"));
}

TItemAutorizacaoXMLReader::TItemAutorizacaoXMLReader(const TStrategyContext &aContext)
    : TAbstractItemAutorizacaoXMLReader(aContext),
      FProcedimentoXMLReader(TProcedimentoXMLReaderFactory::NewProcedimentoXMLReader(FContext))
{
}

void TItemAutorizacaoXMLReader::ReadNode()
{
    TItemAutorizacao &i = *FModel;
    const TFilhosXML n(FXmlNode);
    i.Sequencia = LerInteiro(Filho(n, "sequencialItem"));
    FProcedimentoXMLReader->Read(&i.Procedimento, Filho(n, "procedimento"), true);
    i.QuantidadeSolicitada = LerCurrency(Filho(n, "quantidadeSolicitada"));
    i.QuantidadeAutorizada = LerCurrency(Filho(n, "quantidadeAutorizada"));
    i.ValorSolicitado = LerCurrency(Filho(n, "valorSolicitado"));
    i.ValorAutorizado = LerCurrency(Filho(n, "valorAutorizado"));
    i.OpcaoFabricante = LerInteiro(Filho(n, "opcaoFabricante"));
    i.RegistroANVISA = LerTexto(Filho(n, "registroANVISA"));
    i.CodigoFabricante = LerTexto(Filho(n, "codigoRefFabricante"));
    i.AutorizacaoFuncionamento = LerTexto(Filho(n, "autorizacaoFuncionamento"));
    // These are the reasons of this item alone; those of the whole authorisation are read in
    // LerAutorizacao.
    Motivos(Filho(n, "motivosNegativa"), i.Glosas, FContext.FVersao);
}

TItemAutorizacaoListXmlReader::TItemAutorizacaoListXmlReader(const TStrategyContext &aContext)
    : TAbstractItemAutorizacaoListXmlReader(aContext),
      FItemAutorizacaoXmlReader(TItemAutorizacaoXMLReaderFactory::NewItemAutorizacaoXMLReader(FContext))
{
}

// No element name is passed, because the node given to this reader is servicosAutorizados, the
// items' own container. The dental list has no such container and must name its items.
void TItemAutorizacaoListXmlReader::ReadNode() { LerLista(*FModel, FXmlNode, *FItemAutorizacaoXmlReader); }

TAbstractRespostaSolicitacaoXmlReader::TAbstractRespostaSolicitacaoXmlReader(const TStrategyContext &aContext)
    : TAbstractXMLReader<TAutorizacao>(aContext),
      FBeneficiarioXMLReader(TBeneficiarioXMLReaderFactory::NewBeneficiarioXMLReader(FContext)),
      FContratadoExecutanteXMLReader(TPrestadorAutorizadoXmlReaderFactory::NewPrestadorAutorizadoXmlReader(FContext)),
      FItemAutorizacaoListXmlReader(TItemAutorizacaoListXmlReaderFactory::NewItemAutorizacaoListXmlReader(FContext)),
      FAnexoQuimioterapiaXMLReader(
          TAnexoQuimioterapiaAutorizacaoXMLReaderFactory::NewAnexoQuimioterapiaAutorizacaoXMLReader(FContext)),
      FAnexoRadioterapiaXMLReader(
          TAnexoRadioterapiaAutorizacaoXMLReaderFactory::NewAnexoRadioterapiaAutorizacaoXMLReader(FContext))
{
}

// Works on FModel, so it must be called from a ReadNode. aServicos is the node that directly holds
// dadosAutorizacao, and fields lying outside it are the caller's to read.
void TAbstractRespostaSolicitacaoXmlReader::LerAutorizacao(pugi::xml_node aServicos)
{
    TAutorizacao &a = *FModel;
    const TFilhosXML s(aServicos);
    const int versao = FContext.FVersao;
    DadosAutorizacao(FilhoObrigatorio(s, "dadosAutorizacao"), a);
    a.TipoEtapaAutorizacao = LerInteiro(Filho(s, "tipoEtapaAutorizacao"));
    FBeneficiarioXMLReader->Read(&a.Beneficiario, Filho(s, "dadosBeneficiario"), true);
    // From this cut on the names stand beside dadosBeneficiario and replace what the beneficiary
    // reader stored, which is why this follows its Read. Before the cut that reader's values are
    // left alone.
    if (CortesLeitura::nomeBeneficiarioNaResposta(versao)) {
        a.Beneficiario.Nome = LerTexto(Filho(s, "nomeBeneficiario"));
        a.Beneficiario.NomeSocial = LerTexto(Filho(s, "nomeSocialBeneficiario"));
    }
    a.CoberturaEspecial = LerInteiro(Filho(s, "coberturaEspecial"));
    FContratadoExecutanteXMLReader->Read(&a.Contratado, Filho(s, "prestadorAutorizado"), true);
    a.StatusSolicitacao = LerInteiro(Filho(s, "statusSolicitacao"));
    Motivos(Filho(s, "motivosNegativa"), a.Glosas, versao);
    FItemAutorizacaoListXmlReader->Read(&a.ProcedimentosAutorizados, Filho(s, "servicosAutorizados"), true);
    FAnexoQuimioterapiaXMLReader->Read(&a.AnexoQuimioterapia, Filho(s, "autorizacaoQuimio"), true);
    FAnexoRadioterapiaXMLReader->Read(&a.AnexoRadioterapia, Filho(s, "autorizacaoRadio"), true);
    a.Observacao = LerTexto(Filho(s, "observacao"));
}

std::unique_ptr<TAbstractRespostaSolicitacaoServicoXmlReader>
TRespostaSolicitacaoServicoXmlReaderFactory::NewRespostaSolicitacaoServicoXmlReader(const TStrategyContext &c)
{
    // The same cut is tested again in LerAutorizacao to read the names, so the class chosen here
    // and the name handling there change at the same version.
    if (CortesLeitura::nomeBeneficiarioNaResposta(c.FVersao))
        return std::make_unique<TRespostaSolicitacaoServicoXmlReader400>(c);
    return std::make_unique<TRespostaSolicitacaoServicoXmlReader>(c);
}

void TRespostaSolicitacaoInternacaoXmlReader::ReadNode()
{
    TAutorizacao &a = *FModel;
    const TFilhosXML n(FXmlNode);
    // These three fields lie outside autorizacaoDosServicos, so LerAutorizacao would not find
    // them.
    a.DataProvavelInternacao = LerData(Filho(n, "dataProvavelAdmissao"));
    a.DiariasAutorizadas = LerInteiro(Filho(n, "qtdDiariasAutorizadas"));
    a.AcomodacaoAutorizada = LerTexto(Filho(n, "tipoAcomodacaoAutorizada"));
    LerAutorizacao(FilhoObrigatorio(n, "autorizacaoDosServicos"));
}

void TRespostaSolicitacaoProrrogacaoXmlReader::ReadNode()
{
    TAutorizacao &a = *FModel;
    const TFilhosXML n(FXmlNode);
    // DiariasAutorizadas and AcomodacaoAutorizada are the same model fields the admission reader
    // fills, but the elements are named differently: diariasAutorizadas here,
    // qtdDiariasAutorizadas there.
    a.DiariasAutorizadas = LerInteiro(Filho(n, "diariasAutorizadas"));
    a.AcomodacaoAutorizada = LerTexto(Filho(n, "acomodacaoAutorizada"));
    a.Justificativa = LerTexto(Filho(n, "justificativaOperadora"));
    // Raises if the block is missing, by which time the three fields above have already been set.
    LerAutorizacao(FilhoObrigatorio(n, "autorizacaoDosServicos"));
}

TItemAutorizacaoOdontoXmlReader::TItemAutorizacaoOdontoXmlReader(const TStrategyContext &aContext)
    : TAbstractItemAutorizacaoOdontoXmlReader(aContext),
      FProcedimentoXMLReader(TProcedimentoXMLReaderFactory::NewProcedimentoXMLReader(FContext))
{
}

void TItemAutorizacaoOdontoXmlReader::ReadNode()
{
    TItemAutorizacao &i = *FModel;
    const TFilhosXML n(FXmlNode);
    i.Sequencia = LerInteiro(Filho(n, "sequencialItem"));
    FProcedimentoXMLReader->Read(&i.Procedimento, Filho(n, "procSolic"), true);
    // Without denteRegiao the tooth and region codes are not touched, whereas the fields read
    // outside this block are assigned on every reading.
    if (const TFilhosXML dr{Filho(n, "denteRegiao")}) {
        i.CodDente = LerTexto(Filho(dr, "codDente"));
        i.CodRegiao = LerTexto(Filho(dr, "codRegiao"));
    }
    i.Face = LerTexto(Filho(n, "denteFace"));
    // The dental item has a single quantity and a single value, and both go to the authorised
    // side; QuantidadeSolicitada and ValorSolicitado are not set here.
    i.QuantidadeAutorizada = LerCurrency(Filho(n, "qtdProc"));
    i.QuantidadeUS = LerCurrency(Filho(n, "qtdUS"));
    i.ValorAutorizado = LerCurrency(Filho(n, "valorProc"));
    i.ValorFranquia = LerCurrency(Filho(n, "valorFranquia"));
    i.Autorizado = LerBoolean(Filho(n, "aut"));
    // Up to 3.05.00 each motivosNegativa of the item is one reason; from
    // 4.00.00 the one motivosNegativa holds the codes.
    i.Glosas.Clear();
    if (const pugi::xml_node m = Filho(n, "motivosNegativa")) {
        // Motivos cannot be used for this list, since it sends every version through
        // MotivosNegativa and the older repeated layout needs MotivosRepetidos.
        if (CortesLeitura::motivosPorCodigoGlosa(FContext.FVersao))
            LeitoresResposta::MotivosNegativa(m, i.Glosas, FContext.FVersao);
        else
            LeitoresResposta::MotivosRepetidos(m, i.Glosas);
    }
}

TItemAutorizacaoOdontoListXmlReader::TItemAutorizacaoOdontoListXmlReader(const TStrategyContext &aContext)
    : TAbstractItemAutorizacaoOdontoListXmlReader(aContext),
      FItemAutorizacaoXmlReader(TItemAutorizacaoOdontoXmlReaderFactory::NewItemAutorizacaoOdontoXmlReader(FContext))
{
}

void TItemAutorizacaoOdontoListXmlReader::ReadNode()
{
    // The node is the whole dental answer, where the items stand among dadosAutorizacao,
    // prestadorAutorizado and others, so the element name is needed to pick them out.
    LerLista(*FModel, FXmlNode, *FItemAutorizacaoXmlReader, "procedimentosAutorizados");
}

// The provider is read by the general TContratadoExecutante reader, not by the
// TPrestadorAutorizado one that the other authorisations use, although the element is called
// prestadorAutorizado in both.
TRespostaSolicitacaoServicoOdontoXmlReader::TRespostaSolicitacaoServicoOdontoXmlReader(const TStrategyContext &aContext)
    : TAbstractRespostaSolicitacaoServicoOdontoXmlReader(aContext),
      FBeneficiarioXMLReader(TBeneficiarioXMLReaderFactory::NewBeneficiarioXMLReader(FContext)),
      FContratadoExecutanteXMLReader(TContratadoExecutanteXMLReaderFactory::NewContratadoExecutanteXMLReader(FContext)),
      FItemAutorizacaoListXmlReader(
          TItemAutorizacaoOdontoListXmlReaderFactory::NewItemAutorizacaoOdontoListXmlReader(FContext))
{
}

void TRespostaSolicitacaoServicoOdontoXmlReader::ReadNode()
{
    TAutorizacao &a = *FModel;
    const TFilhosXML n(FXmlNode);
    DadosAutorizacao(FilhoObrigatorio(n, "dadosAutorizacao"), a);
    // The beneficiary's fields lie directly in the answer element, so its reader gets that node.
    // The social name is assigned afterwards, at every version, and so has the last word.
    FBeneficiarioXMLReader->Read(&a.Beneficiario, n.No(), true);
    a.Beneficiario.NomeSocial = LerTexto(Filho(n, "nomeSocialBeneficiario"));
    a.StatusSolicitacao = LerInteiro(Filho(n, "statusSolicitacao"));
    FContratadoExecutanteXMLReader->Read(&a.Contratado, Filho(n, "prestadorAutorizado"), true);
    // The list reader also gets the answer element itself, and finds the repeated
    // procedimentosAutorizados in it.
    FItemAutorizacaoListXmlReader->Read(&a.ProcedimentosAutorizados, n.No(), true);
    Motivos(Filho(n, "motivosNegativa"), a.Glosas, FContext.FVersao);
}
