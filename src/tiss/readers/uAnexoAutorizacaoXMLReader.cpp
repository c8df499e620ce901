/*
 * Fills the annex models from the XML of an authorisation. Each ReadNode takes the simple fields
 * from the children of FXmlNode and hands the nested parts (beneficiary, professional, procedures,
 * items) to readers that its constructor obtained from their factories with the same context. The
 * helpers in the unnamed namespace hold what several annexes share: the authorisation data, the
 * beneficiary's identity, the oncological diagnosis and the denial reasons. The version matters in
 * the choice of radiotherapy reader and is passed along when denial reasons are read.
 */
#include "tiss/readers/uAnexoAutorizacaoXMLReader.h"

#include "tiss/readers/uCortesVersaoLeitura.h"

namespace {

// dadosAutorizacao, required in every authorised annex.
void DadosAutorizacao(const TFilhosXML &n, TAnexoBase &a)
{
    // The numbers, dates and password are looked up inside this element, not in the annex node, so
    // d and not n is searched below.
    const TFilhosXML d(FilhoObrigatorio(n, "dadosAutorizacao"));
    a.NumeroGuiaPrestador = LerTexto(Filho(d, "numeroGuiaPrestador"));
    a.NumeroGuiaOperadora = LerTexto(Filho(d, "numeroGuiaOperadora"));
    a.DataAutorizacao = LerData(Filho(d, "dataAutorizacao"));
    a.Senha = LerTexto(Filho(d, "senha"));
    a.DataValidadeSenha = LerData(Filho(d, "dataValidadeSenha"));
}

// The card, name and national card number stand in the annex itself.
void BeneficiarioDoAnexo(const TFilhosXML &n, TBeneficiario &b)
{
    // These fields and those TBeneficiarioAnexoXMLReader320 fills (weight, height, body surface,
    // age, sex) are different parts of the same beneficiary. The callers run this after that
    // reader, so nothing done to the object by its Read can undo the identity set here.
    b.NumeroCarteira = LerTexto(Filho(n, "numeroCarteira"));
    b.Nome = LerTexto(Filho(n, "nomeBeneficiario"));
    b.NumeroCNS = LerTexto(Filho(n, "numeroCNS"));
    b.NomeSocial = LerTexto(Filho(n, "nomeSocialBeneficiario"));
}

// Shared by chemotherapy and radiotherapy, whose diagnosis elements differ in name (diagQuimio,
// diagRadio) but are read for the same children. The caller finds the element and passes it in.
void DiagnosticoOncologico(pugi::xml_node g, TAnexo &a)
{
    const TFilhosXML n(g);
    a.DataDiagnostico = LerData(Filho(n, "dataDiagnostico"));
    // The codes are appended below, so the list is emptied first; otherwise a model read twice
    // would hold the codes of both readings.
    a.Diagnostico.clear();
    // diagnosticoCID may repeat, so the siblings are walked instead of asking Filho for one child.
    // Two such elements give two entries in document order; text and comment nodes between them
    // are skipped.
    for (pugi::xml_node c = g.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && TemNomeLocal(c, "diagnosticoCID")) a.Diagnostico << LerTexto(c);
    a.Estadiamento = LerInteiro(Filho(n, "estadiamento"));
    a.Finalidade = LerInteiro(Filho(n, "finalidade"));
    a.ECOG = LerInteiro(Filho(n, "ecog"));
    a.Historico = LerTexto(Filho(n, "diagnosticoHispatologico"));
    a.Informacoes = LerTexto(Filho(n, "infoRelevantes"));
}

void Motivos(const TFilhosXML &n, TAnexoBase &a, int versao)
{
    // Cleared before the lookup, so an annex without motivosNegativa ends with no denial reasons
    // instead of keeping those of an earlier reading.
    a.Glosas.Clear();
    if (const pugi::xml_node m = Filho(n, "motivosNegativa")) LeitoresResposta::MotivosNegativa(m, a.Glosas, versao);
}

} // namespace

// The nested readers are built from FContext, the base class member, which is ready here because a
// base is constructed before the members of the derived class. They are made once and serve each
// node this reader is given.
TAnexoQuimioterapiaAutorizacaoXMLReader::TAnexoQuimioterapiaAutorizacaoXMLReader(const TStrategyContext &aContext)
    : TAbstractAnexoQuimioterapiaAutorizacaoXMLReader(aContext),
      FBeneficiarioAnexoXMLReader(TBeneficiarioAnexoXMLReaderFactory::NewBeneficiarioAnexoXMLReader(FContext)),
      FProfissionalSolicitanteXMLReader(
          TProfissionalSolicitanteAnexoXMLReaderFactory::NewProfissionalSolicitanteAnexoXMLReader(FContext)),
      FDrogasSolicitadasXMLReader(TDrogasSolicitadasXMLReaderFactory::NewDrogasSolicitadasXMLReader(FContext))
{
}

void TAnexoQuimioterapiaAutorizacaoXMLReader::ReadNode()
{
    TAnexoQuimioterapia &a = *FModel;
    const TFilhosXML n(FXmlNode);
    DadosAutorizacao(n, a);
    a.StatusSolicitacao = LerInteiro(Filho(n, "statusSolicitacao"));
    // The beneficiary comes from two places: the clinical measures from
    // dadosComplementaresBeneficiario, then the identity from the annex itself.
    FBeneficiarioAnexoXMLReader->Read(&a.Beneficiario, Filho(n, "dadosComplementaresBeneficiario"), true);
    BeneficiarioDoAnexo(n, a.Beneficiario);
    FProfissionalSolicitanteXMLReader->Read(&a.Prestador, Filho(n, "medicoSolicitante"), true);
    // Two levels are opened here: o is the outer element, which also holds the tumour staging and
    // the treatment plan read below, while diagQuimio inside it holds the diagnosis proper.
    const TFilhosXML o(FilhoObrigatorio(n, "diagnosticoOncologicoQuimioterapia"));
    DiagnosticoOncologico(FilhoObrigatorio(o, "diagQuimio"), a);
    a.Tumor = LerInteiro(Filho(o, "tumor"));
    a.Nodulo = LerInteiro(Filho(o, "nodulo"));
    a.Metastase = LerInteiro(Filho(o, "metastase"));
    a.TipoQuimio = LerInteiro(Filho(o, "tipoQuimioterapia"));
    a.PlanoTerapeutico = LerTexto(Filho(o, "planoTerapeutico"));
    FDrogasSolicitadasXMLReader->Read(&a.DrogasSolicitadas, Filho(n, "drogasSolicitadas"), true);
    // Previous treatments are optional: without the element this block is skipped and leaves its
    // four fields as they were. The braces are required, since a condition cannot declare a
    // variable initialised with parentheses.
    if (const TFilhosXML t{Filho(n, "tratamentosAnteriores")}) {
        a.Cirurgia = LerTexto(Filho(t, "cirurgia"));
        // XML names are case-sensitive: this element is looked up with a small c in datacirurgia,
        // unlike the field name and unlike dataIrradiacao below.
        a.DataCirurgia = LerData(Filho(t, "datacirurgia"));
        a.AreaIrradiada = LerTexto(Filho(t, "areaIrradiada"));
        a.DataIrradiacao = LerData(Filho(t, "dataIrradiacao"));
    }
    a.NumeroCiclos = LerInteiro(Filho(n, "numeroCiclos"));
    a.CicloAtual = LerInteiro(Filho(n, "cicloAtual"));
    a.DiasCicloAtual = LerInteiro(Filho(n, "diasCicloAtual"));
    a.IntervaloCiclos = LerInteiro(Filho(n, "intervaloCiclos"));
    Motivos(n, a, FContext.FVersao);
}

TAnexoRadioterapiaAutorizacaoXMLReader320::TAnexoRadioterapiaAutorizacaoXMLReader320(const TStrategyContext &aContext)
    : TAbstractAnexoRadioterapiaAutorizacaoXMLReader(aContext),
      FBeneficiarioAnexoXMLReader(TBeneficiarioAnexoXMLReaderFactory::NewBeneficiarioAnexoXMLReader(FContext)),
      FProfissionalSolicitanteXMLReader(
          TProfissionalSolicitanteAnexoXMLReaderFactory::NewProfissionalSolicitanteAnexoXMLReader(FContext)),
      FProcedimentosComplementaresXMLReader(
          TProcedimentosComplementaresXMLReaderFactory::NewProcedimentosComplementaresXMLReader(FContext))
{
}

// Does the whole reading for both radiotherapy readers, which differ only in the flag they pass. A
// change made here reaches both version ranges; something that belongs to one of them has to
// depend on the flag or go into that reader's ReadNode.
void TAnexoRadioterapiaAutorizacaoXMLReader320::LerRadio(bool aComplementares)
{
    TAnexoRadioterapia &a = *FModel;
    const TFilhosXML n(FXmlNode);
    DadosAutorizacao(n, a);
    FBeneficiarioAnexoXMLReader->Read(&a.Beneficiario, Filho(n, "dadosComplementaresBeneficiario"), true);
    BeneficiarioDoAnexo(n, a.Beneficiario);
    a.StatusSolicitacao = LerInteiro(Filho(n, "statusSolicitacao"));
    FProfissionalSolicitanteXMLReader->Read(&a.Prestador, Filho(n, "medicoSolicitante"), true);
    // As in chemotherapy, the diagnosis lies one level further down, in diagRadio, while
    // diagnosticoImagem is taken from the outer element.
    const TFilhosXML o(FilhoObrigatorio(n, "diagnosticoOncologicoRadio"));
    DiagnosticoOncologico(FilhoObrigatorio(o, "diagRadio"), a);
    a.DiagnosticoImagem = LerInteiro(Filho(o, "diagnosticoImagem"));
    if (const TFilhosXML t{Filho(n, "tratamentosAnteriores")}) {
        a.Cirurgia = LerTexto(Filho(t, "cirurgia"));
        a.DataCirurgia = LerData(Filho(t, "datacirurgia"));
        // Here the previous treatment is chemotherapy; the chemotherapy annex reads the irradiated
        // area and its date in this place.
        a.Quimioterapia = LerTexto(Filho(t, "quimioterapia"));
        a.DataQuimioterapia = LerData(Filho(t, "dataQuimioterapia"));
    }
    // With the flag false, this method leaves ProcedimentosComplementares untouched.
    if (aComplementares)
        FProcedimentosComplementaresXMLReader->Read(&a.ProcedimentosComplementares, Filho(n, "procedimentosComplementares"),
                                                    true);
    a.NumeroCampos = LerInteiro(Filho(n, "numeroCampos"));
    a.DoseCampo = LerInteiro(Filho(n, "doseCampo"));
    a.DoseTotal = LerInteiro(Filho(n, "doseTotal"));
    a.Duracao = LerInteiro(Filho(n, "nrDias"));
    a.DataInicioPrevisto = LerData(Filho(n, "dtPrevistaInicio"));
    Motivos(n, a, FContext.FVersao);
}

std::unique_ptr<TAbstractAnexoRadioterapiaAutorizacaoXMLReader>
TAnexoRadioterapiaAutorizacaoXMLReaderFactory::NewAnexoRadioterapiaAutorizacaoXMLReader(const TStrategyContext &c)
{
    // The version limit itself is kept in CortesLeitura, so moving it needs no change here. Both
    // classes are returned through the abstract type, and callers need not know which one they
    // hold.
    if (CortesLeitura::radioSemProcedimentosComplementares(c.FVersao))
        return std::make_unique<TAnexoRadioterapiaAutorizacaoXMLReader331>(c);
    return std::make_unique<TAnexoRadioterapiaAutorizacaoXMLReader320>(c);
}

TItemAnexoOrteseProteseMedicamentoAutorizadoXMLReader::TItemAnexoOrteseProteseMedicamentoAutorizadoXMLReader(
    const TStrategyContext &aContext)
    : TAbstractItemAnexoOrteseProteseMedicamentoAutorizadoXMLReader(aContext),
      FProcedimentoXMLReader(TProcedimentoXMLReaderFactory::NewProcedimentoXMLReader(FContext))
{
}

void TItemAnexoOrteseProteseMedicamentoAutorizadoXMLReader::ReadNode()
{
    TItemAnexoOrteseProteseMedicamento &i = *FModel;
    const TFilhosXML n(FXmlNode);
    FProcedimentoXMLReader->Read(&i.Procedimento, Filho(n, "procedimento"), true);
    // Requested and authorised figures are kept side by side, so the model shows both what was
    // asked for and what was granted.
    i.QuantidadeSolicitada = LerCurrency(Filho(n, "quantidadeSolicitada"));
    i.ValorSolicitado = LerCurrency(Filho(n, "valorSolicitado"));
    i.QuantidadeAutorizada = LerCurrency(Filho(n, "quantidadeAutorizada"));
    i.ValorAutorizado = LerCurrency(Filho(n, "valorAutorizado"));
    i.OpcaoFabricante = LerInteiro(Filho(n, "opcaoFabricante"));
    i.RegistroANVISA = LerTexto(Filho(n, "registroANVISA"));
    i.CodigoFabricante = LerTexto(Filho(n, "codigoRefFabricante"));
    i.AutorizacaoFuncionamento = LerTexto(Filho(n, "autorizacaoFuncionamento"));
    // The same steps as Motivos, which works on a TAnexoBase, applied to the item's own list: an
    // item can carry denial reasons apart from those of its annex.
    i.Glosas.Clear();
    if (const pugi::xml_node m = Filho(n, "motivosNegativa"))
        LeitoresResposta::MotivosNegativa(m, i.Glosas, FContext.FVersao);
}

TItemAnexoOPMEAutorizacaoListXmlReader::TItemAnexoOPMEAutorizacaoListXmlReader(const TStrategyContext &aContext)
    : TAbstractItemAnexoOPMEAutorizacaoListXmlReader(aContext),
      FItemAnexoOPMEXMLReader(TItemAnexoOrteseProteseMedicamentoAutorizadoXMLReaderFactory::
                                  NewItemAnexoOrteseProteseMedicamentoAutorizadoXMLReader(FContext))
{
}

void TItemAnexoOPMEAutorizacaoListXmlReader::ReadNode()
{
    // FXmlNode is the annex node, whose other children are not items, so the element name is
    // passed to pick out the items.
    LerLista(*FModel, FXmlNode, *FItemAnexoOPMEXMLReader, "servicosAutorizadosOPME");
}

TAnexoOrteseProteseMedicamentoAutorizacaoXMLReader::TAnexoOrteseProteseMedicamentoAutorizacaoXMLReader(
    const TStrategyContext &aContext)
    : TAbstractAnexoOPMEAutorizacaoXMLReader(aContext),
      FBeneficiarioXMLReader(TBeneficiarioXMLReaderFactory::NewBeneficiarioXMLReader(FContext)),
      FProfissionalSolicitanteXMLReader(TContratadoExecutanteXMLReaderFactory::NewContratadoExecutanteXMLReader(FContext)),
      FOPMEXMLReader(TItemAnexoOPMEAutorizacaoListXmlReaderFactory::NewItemAnexoOPMEAutorizacaoListXmlReader(FContext))
{
}

void TAnexoOrteseProteseMedicamentoAutorizacaoXMLReader::ReadNode()
{
    TAnexoOrteseProteseMedicamento &a = *FModel;
    const TFilhosXML n(FXmlNode);
    DadosAutorizacao(n, a);
    // Has to come before the two name lookups below, because they replace what this reader stored.
    FBeneficiarioXMLReader->Read(&a.Beneficiario, Filho(n, "dadosBeneficiario"), true);
    // From 4.00.00 the name stands beside dadosBeneficiario, spelt so by the schemas.
    if (const pugi::xml_node nome = Filho(n, "nomebeneficiario")) a.Beneficiario.Nome = LerTexto(nome);
    // Presence decides here, not the version: without the element, the social name obtained from
    // dadosBeneficiario stays instead of being overwritten with nothing.
    if (const pugi::xml_node social = Filho(n, "nomeSocialBeneficiario")) a.Beneficiario.NomeSocial = LerTexto(social);
    a.StatusSolicitacao = LerInteiro(Filho(n, "statusSolicitacao"));
    Motivos(n, a, FContext.FVersao);
    FProfissionalSolicitanteXMLReader->Read(&a.Prestador, Filho(n, "prestadorAutorizado"), true);
    // The items stand directly among the annex's children with no element around them, so the
    // annex node itself is passed instead of a child found by Filho.
    FOPMEXMLReader->Read(&a.OrteseProteseMedicamentoSolicitadas, n.No(), true);
}
