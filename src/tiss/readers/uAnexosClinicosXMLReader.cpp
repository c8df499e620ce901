/*
 * Fills the chemotherapy, radiotherapy and OPME annex models from their XML elements. Each annex
 * ReadNode first calls LerBase for the header, denial reasons, beneficiary and professional, and
 * then reads its own fields; the two oncology annexes also call LerComplementares and
 * LerDiagnostico. LerBase has to come before LerComplementares, because both write to the same
 * beneficiary and the second adds to what the first stored. Version differences are virtual yes/no
 * methods on the readers, and the factories pick the class from the context's version.
 */
#include "tiss/readers/uAnexosClinicosXMLReader.h"

#include "tiss/readers/uCortesVersaoLeitura.h"

// The abstract base is initialised first, so FContext is ready when the two nested readers are
// built from it.
TItemAnexoOrteseProteseMedicamentoXMLReader::TItemAnexoOrteseProteseMedicamentoXMLReader(const TStrategyContext &aContext)
    : TAbstractItemAnexoOrteseProteseMedicamentoXMLReader(aContext),
      FProcedimentoXMLReader(TProcedimentoXMLReaderFactory::NewProcedimentoXMLReader(FContext)),
      FMotivosNegativaXmlReader(TMotivoGlosaListXmlReaderFactory::NewMotivoGlosaListXmlReader(FContext))
{
}

void TItemAnexoOrteseProteseMedicamentoXMLReader::ReadNode()
{
    TItemAnexoOrteseProteseMedicamento &i = *FModel;
    const TFilhosXML n(FXmlNode);
    // The item's code and description live in a nested element, so they go through the shared
    // procedure reader; the remaining fields are direct children.
    FProcedimentoXMLReader->Read(&i.Procedimento, n["identificacaoOPME"], true);
    i.OpcaoFabricante = LerInteiro(n["opcaoFabricante"]);
    i.QuantidadeSolicitada = LerCurrency(n["quantidadeSolicitada"]);
    i.ValorSolicitado = LerCurrency(n["valorSolicitado"]);
    i.RegistroANVISA = LerTexto(n["registroANVISA"]);
    i.CodigoFabricante = LerTexto(n["codigoRefFabricante"]);
    i.AutorizacaoFuncionamento = LerTexto(n["autorizacaoFuncionamento"]);
}

// The name of the professional's element is a parameter because it differs: the oncology annexes
// pass medicoSolicitante and the OPME annex passes profissionalSolicitante.
template <typename TModel>
void TAnexoBaseXMLReader<TModel>::LerBase(const TFilhosXML &n, const char *aProfissional)
{
    // FModel belongs to a base that depends on TModel, so it needs this-> to be found. Binding it
    // to TAnexoBase means that each TModel must derive from that type.
    TAnexoBase &a = *this->FModel;
    const TFilhosXML h(FilhoObrigatorio(n, "cabecalhoAnexo"));
    a.RegistroANS = LerInteiro(h["registroANS"]);
    a.NumeroGuiaAnexo = LerTexto(h["numeroGuiaAnexo"]);
    a.NumeroGuiaReferenciada = LerTexto(h["numeroGuiaReferenciada"]);
    a.NumeroGuiaOperadora = LerTexto(h["numeroGuiaOperadora"]);
    a.DataSolicitacao = LerData(h["dataSolicitacao"]);
    a.Senha = LerTexto(h["senha"]);
    a.DataAutorizacao = LerData(h["dataAutorizacao"]);
    // Only the insurer's copy of an annex has these.
    a.NumeroGuiaPrestador = LerTexto(h["numeroGuiaPrestador"]);
    a.DataValidadeSenha = LerData(h["dataValidadeSenha"]);
    FMotivosNegativaXmlReader->Read(&a.Glosas, n["motivosNegativa"], true);
    // Read with ClearModel true, so this has to stay ahead of LerComplementares; in the reverse
    // order the complementary data would be lost.
    FBeneficiarioXMLReader->Read(&a.Beneficiario, n["dadosBeneficiario"], true);
    FProfissionalSolicitanteXMLReader->Read(&a.Prestador, n[aProfissional], true);
}

template <typename TModel>
void TAnexoBaseXMLReader<TModel>::LerComplementares(const TFilhosXML &n)
{
    FBeneficiarioAnexoXMLReader->Read(&this->FModel->Beneficiario, n["dadosComplementaresBeneficiario"], false);
}

// Static, and given the diagnosis element itself, because the two callers find it under different
// names: diagQuimio and diagRadio.
template <typename TModel>
void TAnexoBaseXMLReader<TModel>::LerDiagnostico(pugi::xml_node aDiag, TAnexo &a)
{
    const TFilhosXML d(aDiag);
    a.DataDiagnostico = LerData(d["dataDiagnostico"]);
    // Codes are appended below, so the list is emptied first; otherwise a second read into the
    // same model would keep the old codes.
    a.Diagnostico.clear();
    // diagnosticoCID may repeat, so the children are walked instead of looked up once by name. Two
    // such elements give two entries, in document order; text and comment nodes are skipped.
    for (pugi::xml_node c = aDiag.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && TemNomeLocal(c, "diagnosticoCID")) a.Diagnostico << LerTexto(c);
    a.Estadiamento = LerInteiro(d["estadiamento"]);
    a.Finalidade = LerInteiro(d["finalidade"]);
    a.ECOG = LerInteiro(d["ecog"]);
    a.Historico = LerTexto(d["diagnosticoHispatologico"]);
    a.Informacoes = LerTexto(d["infoRelevantes"]);
}

void TAnexoQuimioterapiaXMLReader320::ReadNode()
{
    TAnexoQuimioterapia &a = *FModel;
    const TFilhosXML n(FXmlNode);
    LerBase(n, "medicoSolicitante");
    LerComplementares(n);
    const TFilhosXML d(FilhoObrigatorio(n, "diagnosticoOncologicoQuimioterapia"));
    // The shared diagnosis sits one level further down, while the TNM fields, the type and the
    // therapeutic plan are its siblings, read from d.
    LerDiagnostico(FilhoObrigatorio(d, "diagQuimio"), a);
    // Below 331 these three fields are not assigned at all, so they keep whatever the model held
    // before.
    if (ComTNM()) {
        a.Tumor = LerInteiro(d["tumor"]);
        a.Nodulo = LerInteiro(d["nodulo"]);
        a.Metastase = LerInteiro(d["metastase"]);
    }
    a.TipoQuimio = LerInteiro(d["tipoQuimioterapia"]);
    a.PlanoTerapeutico = LerTexto(d["planoTerapeutico"]);
    FDrogasSolicitadasXMLReader->Read(&a.DrogasSolicitadas, n["drogasSolicitadas"], true);
    // An absent block leaves the four earlier-treatment fields unassigned.
    if (const pugi::xml_node t = n["tratamentosAnteriores"]) {
        const TFilhosXML tr(t);
        a.Cirurgia = LerTexto(tr["cirurgia"]);
        // This element name is all lower case, unlike dataIrradiacao below; keep each spelling as
        // it is.
        a.DataCirurgia = LerData(tr["datacirurgia"]);
        a.AreaIrradiada = LerTexto(tr["areaIrradiada"]);
        a.DataIrradiacao = LerData(tr["dataIrradiacao"]);
    }
    a.NumeroCiclos = LerInteiro(n["numeroCiclos"]);
    a.CicloAtual = LerInteiro(n["cicloAtual"]);
    // Tied to the same switch as TNM, since both arrive at the same version, though this element
    // is a direct child of the annex.
    if (ComTNM()) a.DiasCicloAtual = LerInteiro(n["diasCicloAtual"]);
    a.IntervaloCiclos = LerInteiro(n["intervaloCiclos"]);
    a.Observacao = LerTexto(n["observacao"]);
}

std::unique_ptr<TAbstractAnexoQuimioterapiaXMLReader>
TAnexoQuimioterapiaXMLReaderFactory::NewAnexoQuimioterapiaXMLReader(const TStrategyContext &c)
{
    // With FVersao 331 or 400 the cut holds and the 331 reader is made; with 321 it fails and the
    // 320 reader is made.
    if (CortesLeitura::anexoQuimioComTNM(c.FVersao)) return std::make_unique<TAnexoQuimioterapiaXMLReader331>(c);
    return std::make_unique<TAnexoQuimioterapiaXMLReader320>(c);
}

void TAnexoRadioterapiaXMLReader320::ReadNode()
{
    TAnexoRadioterapia &a = *FModel;
    const TFilhosXML n(FXmlNode);
    LerBase(n, "medicoSolicitante");
    LerComplementares(n);
    const pugi::xml_node d = FilhoObrigatorio(n, "diagnosticoOncologicoRadio");
    LerDiagnostico(FilhoObrigatorio(d, "diagRadio"), a);
    a.DiagnosticoImagem = LerInteiro(Filho(d, "diagnosticoImagem"));
    if (const pugi::xml_node t = n["tratamentosAnteriores"]) {
        const TFilhosXML tr(t);
        a.Cirurgia = LerTexto(tr["cirurgia"]);
        a.DataCirurgia = LerData(tr["datacirurgia"]);
        a.Quimioterapia = LerTexto(tr["quimioterapia"]);
        a.DataQuimioterapia = LerData(tr["dataQuimioterapia"]);
    }
    // In the 331 variant the list is neither read nor cleared here.
    if (ComProcedimentosComplementares())
        FProcedimentosComplementaresXMLReader->Read(&a.ProcedimentosComplementares, n["procedimentosComplementares"], true);
    a.NumeroCampos = LerInteiro(n["numeroCampos"]);
    a.DoseCampo = LerInteiro(n["doseCampo"]);
    a.DoseTotal = LerInteiro(n["doseTotal"]);
    a.Duracao = LerInteiro(n["nrDias"]);
    a.DataInicioPrevisto = LerData(n["dtPrevistaInicio"]);
    a.Observacao = LerTexto(n["observacao"]);
}

std::unique_ptr<TAbstractAnexoRadioterapiaXMLReader>
TAnexoRadioterapiaXMLReaderFactory::NewAnexoRadioterapiaXMLReader(const TStrategyContext &c)
{
    // The cut works in the opposite sense to the chemotherapy one: from 331 on an element is
    // dropped, so 331 selects the reader that skips it and 321 the one that reads it.
    if (CortesLeitura::radioSemProcedimentosComplementares(c.FVersao)) return std::make_unique<TAnexoRadioterapiaXMLReader331>(c);
    return std::make_unique<TAnexoRadioterapiaXMLReader320>(c);
}

// Does not call LerComplementares or LerDiagnostico, which serve the oncology annexes.
void TAnexoOrteseProteseMedicamentoXMLReader::ReadNode()
{
    TAnexoOrteseProteseMedicamento &a = *FModel;
    const TFilhosXML n(FXmlNode);
    LerBase(n, "profissionalSolicitante");
    a.Justificativa = LerTexto(n["justificativaTecnica"]);
    a.Especificacao = LerTexto(n["especificacaoMaterial"]);
    FOPMEXMLReader->Read(&a.OrteseProteseMedicamentoSolicitadas, n["opmeSolicitadas"], true);
    // The standard spells this one with a capital O.
    a.Observacao = LerTexto(n["Observacao"]);
}

// The template's member functions are defined in this file, so other units can link to them only
// through these instantiations. A fourth annex model needs its own line here.
template class TAnexoBaseXMLReader<TAnexoQuimioterapia>;
template class TAnexoBaseXMLReader<TAnexoRadioterapia>;
template class TAnexoBaseXMLReader<TAnexoOrteseProteseMedicamento>;
