/*
 * Writes the four authorisation requests: SP/SADT, hospital stay, extension of a stay and dental.
 * The first three share the template helpers for procedures and clinical annexes, and the first
 * two also the one for the authorisation stage. Each AsXML() emits its elements in a fixed order,
 * taking nested parts as text from part writers. Two versions are at work: FVersaoRegras, set by
 * the class the factory chose, governs the body, while the context's version governs the part
 * writers and the beneficiary written here.
 */
#include "tiss/writers/uSolicitacaoXmlWriter.h"

#include "tiss/writers/uConversoesTISS.h"
#include "tiss/writers/uExigenciasXmlWriter.h"

// Writes one aElemento per item, with no list element around them, so an empty list leaves no
// trace. The caller supplies the name because an extension calls them procedimentosAdicionais. The
// template bodies are in this .cpp, where the request classes that use them are defined.
template <typename TModel>
void TAbstractSolicitacaoXmlWriter<TModel>::ProcedimentosSolicitados(const QString &aElemento,
                                                                    const TItemSolicitacaoList &aItens)
{
    for (const TItemSolicitacao *i : aItens) {
        // FXML belongs to a base class that depends on TModel, so it is not found without
        // "this->".
        this->FXML.OpenTag(aElemento);
        this->FXML.TagXML(QStringLiteral("ans:procedimento"), TextoDe(*FProcedimentoXmlWriter, i->Procedimento), true);
        this->FXML.TagQuantidade(QStringLiteral("ans:quantidadeSolicitada"), i->Quantidade, true);
        this->FXML.CloseTag(aElemento);
    }
}

// Writes the validation code data and the authorisation stage as one unit: under rules without the
// stage neither is written, and the values passed are ignored.
template <typename TModel>
void TAbstractSolicitacaoXmlWriter<TModel>::EtapaAutorizacao(int Ausencia, const QString &Codigo, int Etapa)
{
    if (!RegrasTISS::solicitacaoComEtapaAutorizacao(this->FVersaoRegras)) return;
    this->CodValidacao(Ausencia, Codigo);
    this->FXML.TagInteger(QStringLiteral("ans:tipoEtapaAutorizacao"), Etapa, true);
}

// Writes the clinical annexes under the element name of the calling request. Chemotherapy,
// radiotherapy and OPME are tested one by one but keep this order, so a request with the first and
// the last gets those two, in that order.
template <typename TModel>
void TAbstractSolicitacaoXmlWriter<TModel>::AnexosClinicos(const QString &aElemento, const TAnexosClinicos &aAnexos)
{
    // Without any annex the wrapper is left out too, rather than written empty.
    if (!aAnexos.AlgumPresente()) return;
    TXMLString &x = this->FXML;
    x.OpenTag(aElemento);
    if (aAnexos.AnexoQuimioterapia.Presente())
        x.TagXML(QStringLiteral("ans:solicitacaoQuimioterapia"),
                 TextoDe(*FAnexoQuimioterapiaXMLWriter, aAnexos.AnexoQuimioterapia), true);
    if (aAnexos.AnexoRadioterapia.Presente())
        x.TagXML(QStringLiteral("ans:solicitacaoRadioterapia"), TextoDe(*FAnexoRadioterapiaXMLWriter, aAnexos.AnexoRadioterapia),
                 true);
    if (aAnexos.AnexoOrteseProteseMedicamento.Presente())
        x.TagXML(QStringLiteral("ans:solicitacaoOPME"), TextoDe(*FAnexoOPMEXMLWriter, aAnexos.AnexoOrteseProteseMedicamento),
                 true);
    x.CloseTag(aElemento);
}

namespace {

// The beneficiary of an extension or a dental request, whose elements
// are not the common ct_beneficiarioDados (the dental one also states whether
// the patient is a newborn); it follows the message's own version.
void beneficiarioProprio(TXMLString &x, const TBeneficiario &b, int versao, bool odonto)
{
    // The name depends on the version, the newborn mark on the kind of request, and the CNS on
    // both. A dental request with names gets card, name, newborn mark and CNS; an extension
    // without names gets the card and goes straight on to the identifiers.
    const bool comNome = !RegrasTISS::beneficiarioSemNome(versao);
    x.TagValue(QStringLiteral("ans:numeroCarteira"), b.NumeroCarteira, true);
    if (comNome) x.TagValueSafe(QStringLiteral("ans:nomeBeneficiario"), b.Nome, true);
    if (odonto) x.TagValue(QStringLiteral("ans:atendimentoRN"), b.AtendimentoRN, true);
    if (comNome && odonto) x.TagValue(QStringLiteral("ans:numeroCNS"), b.NumeroCNS, false);
    if (RegrasTISS::beneficiarioComTipoIdent(versao)) {
        // This check runs in the middle of the writing: if it raises an exception, FXML already
        // holds the opened request and the tags before this one.
        Exigencias::TipoIdentificador(b.TipoIdentificador, versao);
        x.TagInteger(QStringLiteral("ans:tipoIdent"), b.TipoIdentificador, false, QStringLiteral("00"));
    }
    x.TagBase64Binario(QStringLiteral("ans:identificadorBeneficiario"), b.Identificador, false);
}

} // namespace

// The executing party's writer serves only the form before the 400 rules; the newer form is
// written tag by tag in AsXML().
TAbstractSolicitacaoSPSADTXMLWriter::TAbstractSolicitacaoSPSADTXMLWriter(const TStrategyContext &aContext,
                                                                         int aVersaoRegras)
    : TAbstractSolicitacaoXmlWriter(aContext, aVersaoRegras),
      FContratadoExecutanteXMLWriter(TContratadoExecutanteXmlWriterFactory::NewContratadoExecutanteXmlWriter(aContext))
{
}

QString TAbstractSolicitacaoSPSADTXMLWriter::AsXML()
{
    const TSolicitacaoSPSADT &s = M();
    // This one rule decides three things below: the separate name of the requesting party, the
    // special coverage and the short form of the executing party.
    const bool v400 = RegrasTISS::solicitacaoComNomeContratadoSolicitante(FVersaoRegras);
    FXML.OpenTag(QStringLiteral("ans:solicitacaoSP-SADT"));
    FXML.OpenTag(QStringLiteral("ans:cabecalhoSolicitacao"));
    FXML.TagInteger(QStringLiteral("ans:registroANS"), s.RegistroANS, true, QStringLiteral("000000"));
    FXML.TagValue(QStringLiteral("ans:numeroGuiaPrestador"), s.NumeroGuiaPrestador, true);
    FXML.CloseTag(QStringLiteral("ans:cabecalhoSolicitacao"));
    FXML.TagValue(QStringLiteral("ans:numeroGuiaPrincipal"), s.GuiaPrincipal, false);
    // Writes nothing in the 320 variant, where the stage rule does not hold, so the beneficiary
    // follows the main guide number directly.
    EtapaAutorizacao(s.AusenciaCodValidacao, s.CodValidacao, s.TipoEtapaAutorizacao);
    FXML.TagXML(QStringLiteral("ans:dadosBeneficiario"), TextoDe(*FBeneficiarioXmlWriter, s.Beneficiario), true);
    FXML.OpenTag(QStringLiteral("ans:dadosSolicitante"));
    FXML.TagXML(QStringLiteral("ans:contratadoSolicitante"),
                TextoDe(*FContratadoSolicitanteXmlWriter, s.ContratadoSolicitante), true);
    // The name stands beside contratadoSolicitante and not inside it, so it has to be written
    // between that element and the professional.
    if (v400) FXML.TagValueSafe(QStringLiteral("ans:nomeContratadoSolicitante"), s.ContratadoSolicitante.Nome, true);
    FXML.TagXML(QStringLiteral("ans:profissionalSolicitante"),
                TextoDe(*FProfissionalSolicitanteXmlWriter, s.ProfissionalSolicitante), true);
    FXML.CloseTag(QStringLiteral("ans:dadosSolicitante"));
    FXML.TagValue(QStringLiteral("ans:caraterAtendimento"), CaraterAtendimentoParaCodigo(s.CaraterAtendimento), true);
    FXML.TagDate(QStringLiteral("ans:dataSolicitacao"), s.DataSolicitacao, true);
    FXML.TagValueSafe(QStringLiteral("ans:indicacaoClinica"), s.IndicacaoClinica, false);
    if (v400) FXML.TagInteger(QStringLiteral("ans:coberturaEspecial"), s.CoberturaEspecial, false, QStringLiteral("00"));
    // Each procedure repeats the procedimentosSolicitados element itself.
    ProcedimentosSolicitados(QStringLiteral("ans:procedimentosSolicitados"), s.Procedimentos);
    // The executing party is optional here, its code, name and CNES are not:
    // without them the request goes without it rather than with an empty one.
    const TPrestadorServico &e = s.Executante;
    // Blank texts count as missing. With code "123", a CNES and no name, the party is written
    // under the 400 rules and left out under the older ones, where the name is required as well.
    const bool executanteCompleto = !e.CodigoOperadora.trimmed().isEmpty() && !e.CNES.trimmed().isEmpty() &&
                                    (v400 || !e.Nome.trimmed().isEmpty());
    if (executanteCompleto && v400) {
        // The short form has only code and CNES, which is why the name was not asked for above.
        FXML.OpenTag(QStringLiteral("ans:dadosExecutante"));
        FXML.TagValue(QStringLiteral("ans:codigonaOperadora"), e.CodigoOperadora, true);
        FXML.TagValue(QStringLiteral("ans:CNES"), e.CNES, true);
        FXML.CloseTag(QStringLiteral("ans:dadosExecutante"));
    } else if (executanteCompleto) {
        FXML.TagXML(QStringLiteral("ans:dadosExecutante"), TextoDe(*FContratadoExecutanteXMLWriter, e), true);
    }
    AnexosClinicos(QStringLiteral("ans:anexoClinico"), s);
    FXML.TagValueSafe(QStringLiteral("ans:observacao"), s.Observacao, false);
    FXML.CloseTag(QStringLiteral("ans:solicitacaoSP-SADT"));
    return FXML.XML;
}

// Writes the hospital stay request. The body itself has no version test: the only difference by
// rule lies in EtapaAutorizacao(), and the rest of the variation comes from the part writers.
QString TAbstractSolicitacaoInternacaoXmlWriter::AsXML()
{
    const TSolicitacaoInternacao &s = M();
    FXML.OpenTag(QStringLiteral("ans:solicitacaoInternacao"));
    FXML.TagInteger(QStringLiteral("ans:registroANS"), s.RegistroANS, true, QStringLiteral("000000"));
    FXML.TagValue(QStringLiteral("ans:numeroGuiaPrestador"), s.NumeroGuiaPrestador, true);
    EtapaAutorizacao(s.AusenciaCodValidacao, s.CodValidacao, s.TipoEtapaAutorizacao);
    FXML.TagXML(QStringLiteral("ans:dadosBeneficiario"), TextoDe(*FBeneficiarioXmlWriter, s.Beneficiario), true);
    FXML.OpenTag(QStringLiteral("ans:identificacaoSolicitante"));
    FXML.TagXML(QStringLiteral("ans:dadosDoContratado"), TextoDe(*FContratadoSolicitanteXmlWriter, s.ContratadoSolicitante),
                true);
    FXML.TagXML(QStringLiteral("ans:dadosProfissionalContratado"),
                TextoDe(*FProfissionalSolicitanteXmlWriter, s.ProfissionalSolicitante), true);
    FXML.CloseTag(QStringLiteral("ans:identificacaoSolicitante"));
    FXML.OpenTag(QStringLiteral("ans:dadosHospitalSolicitado"));
    // The suggested hospital is written directly from the model, with code and name in every
    // version, unlike the parties that go through part writers.
    FXML.TagValue(QStringLiteral("ans:codigoIndicadonaOperadora"), s.HospitalSolicitado.CodigoOperadora, true);
    FXML.TagValueSafe(QStringLiteral("ans:nomeContratadoIndicado"), s.HospitalSolicitado.Nome, true);
    FXML.TagDate(QStringLiteral("ans:dataSugeridaInternacao"), s.DataProvavelInternacao, true);
    FXML.CloseTag(QStringLiteral("ans:dadosHospitalSolicitado"));
    FXML.OpenTag(QStringLiteral("ans:dadosInternacao"));
    FXML.TagValue(QStringLiteral("ans:caraterAtendimento"), CaraterAtendimentoParaCodigo(s.CaraterAtendimento), true);
    FXML.TagValue(QStringLiteral("ans:tipoInternacao"), s.TipoInternacao, true);
    FXML.TagValue(QStringLiteral("ans:regimeInternacao"), s.RegimeInternacao, true);
    FXML.TagInteger(QStringLiteral("ans:qtDiariasSolicitadas"), s.QtdeDiariasSolicitadas, true);
    FXML.TagBooleanSN(QStringLiteral("ans:indicadorOPME"), s.IndicadorOPME);
    FXML.TagBooleanSN(QStringLiteral("ans:indicadorQuimio"), s.IndicadorQuimio);
    FXML.TagValueSafe(QStringLiteral("ans:indicacaoClinica"), s.IndicacaoClinica, true);
    FXML.CloseTag(QStringLiteral("ans:dadosInternacao"));
    FXML.OpenTag(QStringLiteral("ans:hipotesesDiagnosticas"));
    // Each diagnosis is trimmed and becomes its own diagnosticoCID. The group is opened even for
    // an empty list, since the accident indicator also belongs in it.
    for (const QString &cid : s.Diagnostico) FXML.TagValue(QStringLiteral("ans:diagnosticoCID"), cid.trimmed(), false);
    FXML.TagValue(QStringLiteral("ans:indicadorAcidente"), s.IndicadorAcidente, true);
    FXML.CloseTag(QStringLiteral("ans:hipotesesDiagnosticas"));
    ProcedimentosSolicitados(QStringLiteral("ans:procedimentosSolicitados"), s.Procedimentos);
    FXML.TagDate(QStringLiteral("ans:dataSolicitacao"), s.DataSolicitacao, true);
    FXML.TagValueSafe(QStringLiteral("ans:observacao"), s.Observacao, false);
    // The annexes come last here, after the remark; in the SP/SADT request they precede it. The
    // order of each body is its own and should not be evened out.
    AnexosClinicos(QStringLiteral("ans:anexoClinico"), s);
    FXML.CloseTag(QStringLiteral("ans:solicitacaoInternacao"));
    return FXML.XML;
}

// Writes the request to extend a stay. It refers to the guide of the original stay and asks for
// more days, another accommodation or further procedures; it has no authorisation stage.
QString TAbstractSolicitacaoProrrogacaoXMLWriter::AsXML()
{
    const TSolicitacaoProrrogacao &s = M();
    FXML.OpenTag(QStringLiteral("ans:solicitacaoProrrogacao"));
    // The register is taken from Origem here, while the other three requests have it on the
    // request itself.
    FXML.TagInteger(QStringLiteral("ans:registroANS"), s.Origem.RegistroANS, true, QStringLiteral("000000"));
    FXML.TagValue(QStringLiteral("ans:numeroGuiaPrestador"), s.NumeroGuiaPrestador, true);
    FXML.TagValue(QStringLiteral("ans:nrGuiaReferenciada"), s.NumeroGuiaPrincipal, true);
    // The tag is opened by hand because beneficiarioProprio() writes straight into FXML instead of
    // returning a text to embed.
    FXML.OpenTag(QStringLiteral("ans:dadosBeneficiario"));
    beneficiarioProprio(FXML, s.Beneficiario, FContext.FVersao, false);
    FXML.CloseTag(QStringLiteral("ans:dadosBeneficiario"));
    FXML.TagXML(QStringLiteral("ans:dadosContratadoSolicitante"),
                TextoDe(*FContratadoSolicitanteXmlWriter, s.ContratadoSolicitante), true);
    // Tested on the rule version, so only the 400 variant names the requesting party apart from
    // its own block.
    if (RegrasTISS::solicitacaoComNomeContratadoSolicitante(FVersaoRegras))
        FXML.TagValueSafe(QStringLiteral("ans:nomeContratadoSolicitante"), s.ContratadoSolicitante.Nome, true);
    FXML.TagXML(QStringLiteral("ans:dadosProfissionalSolicitante"),
                TextoDe(*FProfissionalSolicitanteXmlWriter, s.ProfissionalSolicitante), true);
    FXML.OpenTag(QStringLiteral("ans:dadosInternacao"));
    FXML.TagInteger(QStringLiteral("ans:qtDiariasAdicionais"), s.QtdeDiarias, false);
    FXML.TagInteger(QStringLiteral("ans:tipoAcomodacaoSolicitada"), s.TipoAcomodacao, false, QStringLiteral("00"));
    FXML.TagValueSafe(QStringLiteral("ans:indicacaoClinica"), s.IndicacaoClinica, true);
    FXML.CloseTag(QStringLiteral("ans:dadosInternacao"));
    ProcedimentosSolicitados(QStringLiteral("ans:procedimentosAdicionais"), s.Procedimentos);
    // Same helper as the other requests, under the element name that belongs to extensions; remark
    // and date follow it.
    AnexosClinicos(QStringLiteral("ans:anexoClinicoProrrogacao"), s);
    FXML.TagValueSafe(QStringLiteral("ans:observacao"), s.Observacao, false);
    FXML.TagDate(QStringLiteral("ans:dataSolicitacao"), s.DataSolicitacao, true);
    FXML.CloseTag(QStringLiteral("ans:solicitacaoProrrogacao"));
    return FXML.XML;
}

// The situation's writer comes from the annex factory, so it is the form with register and card
// number. It is created even if the request turns out to have no situation.
TAbstractSolicitacaoOdontoXmlWriter::TAbstractSolicitacaoOdontoXmlWriter(const TStrategyContext &aContext,
                                                                         int aVersaoRegras)
    : TAbstractSolicitacaoXmlWriter(aContext, aVersaoRegras),
      FSituacaoInicialXmlWriter(TSituacaoInicialAnexoXmlWriterFactory::NewSituacaoInicialAnexoXmlWriter(aContext))
{
}

// Writes the dental request. Beneficiary, plan holder and professionals are written straight into
// the shared buffer by helper functions, so the order of the calls is the order of the elements.
QString TAbstractSolicitacaoOdontoXmlWriter::AsXML()
{
    const TSolicitacaoOdonto &s = M();
    const TBeneficiarioOdonto &b = s.BeneficiarioOdonto;
    // Handed to both the plan and the professionals helpers, so that the two follow the same rule.
    const bool semTitular = RegrasTISS::odontoSemTitular(FVersaoRegras);
    FXML.OpenTag(QStringLiteral("ans:solicitacaoOdontologia"));
    FXML.TagInteger(QStringLiteral("ans:registroANS"), s.RegistroANS, true, QStringLiteral("000000"));
    FXML.TagValue(QStringLiteral("ans:numeroGuiaPrestador"), s.NumeroGuiaPrestador, true);
    FXML.TagValue(QStringLiteral("ans:numeroGuiaPrincipal"), s.NumeroGuiaPrincipal, false);
    // Called directly and not through EtapaAutorizacao(): the validation data is not tied to the
    // stage rule here, and no stage is written.
    CodValidacao(s.AusenciaCodValidacao, s.CodValidacao);
    // Unlike in the extension, no dadosBeneficiario element surrounds these tags; they stand
    // directly in the request. The true adds the newborn mark and, in versions with names, the
    // CNS.
    beneficiarioProprio(FXML, b, FContext.FVersao, true);
    PlanoTitularOdontoXML(FXML, b, semTitular);
    ProfissionaisResponsaveisOdontoXML(FXML, s.ProfissionalSolicitante, s.Executante, s.ProfissionalExecutante, semTitular);

    // One element per item in list order; tooth or region, face, amounts and date belong to the
    // item and not to the request as a whole.
    for (const TItemSolicitacaoOdonto *i : s.Procedimentos) {
        FXML.OpenTag(QStringLiteral("ans:procedimentosSolicitados"));
        FXML.TagXML(QStringLiteral("ans:procSolic"), TextoDe(*FProcedimentoXmlWriter, i->Procedimento), true);
        DenteRegiaoXML(FXML, i->CodDente, i->CodRegiao);
        FXML.TagValue(QStringLiteral("ans:denteFace"), i->Face, false);
        FXML.TagQuantidade(QStringLiteral("ans:qtdProc"), i->Quantidade, true);
        FXML.TagCurrency(QStringLiteral("ans:qtdUS"), i->QuantidadeUS, false);
        FXML.TagCurrency(QStringLiteral("ans:valorProc"), i->ValorProcedimento, true);
        FXML.TagCurrency(QStringLiteral("ans:valorFranquia"), i->ValorFranquia, false);
        FXML.TagBooleanSN(QStringLiteral("ans:aut"), i->Autorizado);
        FXML.TagDate(QStringLiteral("ans:dataRealizacao"), i->DataExecucao, false);
        FXML.CloseTag(QStringLiteral("ans:procedimentosSolicitados"));
    }
    FXML.TagDate(QStringLiteral("ans:dataTerminoTrat"), s.DataTerminoTratamento, false);
    FXML.TagValue(QStringLiteral("ans:tipoAtendimento"), s.TipoAtendimento, false);
    // The last argument is not fixed for this total and the franchise total: it is true only if
    // the model holds a stored value. The total of the procedures always passes true.
    FXML.TagCurrency(QStringLiteral("ans:qtdTotalUS"), s.TotalUS(), s.TotalUSArmazenado.has_value());
    FXML.TagCurrency(QStringLiteral("ans:valorTotalProc"), s.TotalProcedimentos(), true);
    FXML.TagCurrency(QStringLiteral("ans:valorTotalFranquia"), s.TotalFranquia(), s.TotalFranquiaArmazenado.has_value());
    FXML.TagValueSafe(QStringLiteral("ans:observacao"), s.Observacao, false);
    // A register of 0 means that the request has no initial situation. A situation with teeth
    // filled in but register 0 is therefore not written.
    if (s.SituacaoInicial.RegistroANS != 0)
        FXML.TagXML(QStringLiteral("ans:odontoInicial"), TextoDe(*FSituacaoInicialXmlWriter, s.SituacaoInicial), true);
    FXML.CloseTag(QStringLiteral("ans:solicitacaoOdontologia"));
    return FXML.XML;
}

std::unique_ptr<TAbstractSolicitacaoSPSADTXMLWriter> TSolicitacaoSPSADTXMLWriterFactory::NewSolicitacaoSPSADTXMLWriter(
    const TStrategyContext &aContext)
{
    // The newest rule is tested first. A version that meets both rules must get the 400 writer;
    // with the tests swapped it would get the 340 one and lose the name and the special coverage.
    if (RegrasTISS::solicitacaoComNomeContratadoSolicitante(aContext.FVersao))
        return std::make_unique<TSolicitacaoSPSADTXMLWriter400>(aContext);
    if (RegrasTISS::solicitacaoComEtapaAutorizacao(aContext.FVersao))
        return std::make_unique<TSolicitacaoSPSADTXMLWriter340>(aContext);
    return std::make_unique<TSolicitacaoSPSADTXMLWriter>(aContext);
}

std::unique_ptr<TAbstractSolicitacaoInternacaoXmlWriter>
TSolicitacaoInternacaoXmlWriterFactory::NewSolicitacaoInternacaoXmlWriter(const TStrategyContext &aContext)
{
    // Two variants are enough, as the stage is the only rule this body depends on.
    if (RegrasTISS::solicitacaoComEtapaAutorizacao(aContext.FVersao))
        return std::make_unique<TSolicitacaoInternacaoXmlWriter340>(aContext);
    return std::make_unique<TSolicitacaoInternacaoXmlWriter>(aContext);
}

std::unique_ptr<TAbstractSolicitacaoProrrogacaoXMLWriter>
TSolicitacaoProrrogacaoXMLWriterFactory::NewSolicitacaoProrrogacaoXMLWriter(const TStrategyContext &aContext)
{
    // No 340 variant here, because an extension does not write the authorisation stage.
    if (RegrasTISS::solicitacaoComNomeContratadoSolicitante(aContext.FVersao))
        return std::make_unique<TSolicitacaoProrrogacaoXMLWriter400>(aContext);
    return std::make_unique<TSolicitacaoProrrogacaoXMLWriter320>(aContext);
}

std::unique_ptr<TAbstractSolicitacaoOdontoXmlWriter> TSolicitacaoOdontoXmlWriterFactory::NewSolicitacaoOdontoXmlWriter(
    const TStrategyContext &aContext)
{
    // Tests the same rule that AsXML() asks of its rule version, so the class chosen matches the
    // layout it writes.
    if (RegrasTISS::odontoSemTitular(aContext.FVersao)) return std::make_unique<TSolicitacaoOdontoXmlWriter400>(aContext);
    return std::make_unique<TSolicitacaoOdontoXmlWriter>(aContext);
}
