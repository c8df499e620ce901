/*
 * Turns the three annex models (chemotherapy, radiotherapy, and orthosis, prosthesis and medicine)
 * into TISS XML text. Each AsXML takes its model from M(), appends to the FXML buffer and returns
 * that buffer's text, so the order of the calls is the order of the elements. The template methods
 * write the blocks the annexes share. Version rules from RegrasTISS decide which blocks and fields
 * appear, and the chemotherapy and radiotherapy factories ask the same rules to choose a concrete
 * class. No AsXML opens an enclosing element or declares the "ans" prefix, so the caller must
 * embed the text where both exist.
 */
#include "tiss/writers/uAnexoXmlWriter.h"

// Written first by all three AsXML methods; taking TAnexoBase lets one body serve every annex. The
// flag after each value marks the element as required (true) or optional (false), so changing one
// changes what an unset field produces. As the template bodies live in this source file, a use
// from another one would need an explicit instantiation here.
template <typename TModel>
void TAbstractAnexoXmlWriter<TModel>::CabecalhoAnexo(const TAnexoBase &a)
{
    // Inside the template, FXML needs "this->" so that its lookup waits for instantiation, when a
    // base that depends on TModel is known. The reference keeps the calls short and still writes
    // to the one shared buffer.
    TXMLString &x = this->FXML;
    x.OpenTag(QStringLiteral("ans:cabecalhoAnexo"));
    x.TagInteger(QStringLiteral("ans:registroANS"), a.RegistroANS, true, QStringLiteral("000000"));
    x.TagValue(QStringLiteral("ans:numeroGuiaAnexo"), a.NumeroGuiaAnexo, true);
    x.TagValue(QStringLiteral("ans:numeroGuiaReferenciada"), a.NumeroGuiaReferenciada, true);
    x.TagValue(QStringLiteral("ans:numeroGuiaOperadora"), a.NumeroGuiaOperadora, false);
    x.TagDate(QStringLiteral("ans:dataSolicitacao"), a.DataSolicitacao, true);
    x.TagValue(QStringLiteral("ans:senha"), a.Senha, false);
    // Optional in every annex: an unset date leaves it out rather than writing an empty element.
    x.TagDate(QStringLiteral("ans:dataAutorizacao"), a.DataAutorizacao, false);
    x.CloseTag(QStringLiteral("ans:cabecalhoAnexo"));
}

// The beneficiary's own writer produces the inner elements, and TagXML nests them as ready markup;
// a text tag that escapes would turn their angle brackets into character data.
// FBeneficiarioXmlWriter is dereferenced without a test, so it must be set before AsXML runs.
template <typename TModel>
void TAbstractAnexoXmlWriter<TModel>::DadosBeneficiario(const TAnexoBase &a)
{
    this->FXML.TagXML(QStringLiteral("ans:dadosBeneficiario"), TextoDe(*FBeneficiarioXmlWriter, a.Beneficiario), true);
}

// The children are the same in every annex and only the wrapper differs: "ans:medicoSolicitante"
// for chemotherapy and radiotherapy, "ans:profissionalSolicitante" for the orthosis annex. The
// same aElemento opens and closes the block, which keeps the tags balanced.
template <typename TModel>
void TAbstractAnexoXmlWriter<TModel>::Solicitante(const QString &aElemento, const TPrestadorServico &p)
{
    TXMLString &x = this->FXML;
    x.OpenTag(aElemento);
    // A name is free text and may hold a character such as "&", which has to be escaped to keep
    // the XML well formed; hence the Safe variant.
    x.TagValueSafe(QStringLiteral("ans:nomeProfissional"), p.Nome, true);
    x.TagValue(QStringLiteral("ans:telefoneProfissional"), p.Telefone, true);
    x.TagValue(QStringLiteral("ans:emailProfissional"), p.Email, false);
    x.CloseTag(aElemento);
}

// Shared by the chemotherapy and radiotherapy annexes. It opens no element itself: the caller must
// already have opened "ans:diagQuimio" or "ans:diagRadio", and closes it afterwards.
template <typename TModel>
void TAbstractAnexoXmlWriter<TModel>::Diagnostico(const TAnexo &a)
{
    TXMLString &x = this->FXML;
    x.TagDate(QStringLiteral("ans:dataDiagnostico"), a.DataDiagnostico, false);
    // One sibling element for each code, in list order, with the blanks around it removed; an
    // empty list writes nothing.
    for (const QString &cid : a.Diagnostico) x.TagValue(QStringLiteral("ans:diagnosticoCID"), cid.trimmed(), false);
    x.TagInteger(QStringLiteral("ans:estadiamento"), a.Estadiamento, true);
    x.TagInteger(QStringLiteral("ans:finalidade"), a.Finalidade, true);
    x.TagInteger(QStringLiteral("ans:ecog"), a.ECOG, true);
    x.TagValueSafe(QStringLiteral("ans:diagnosticoHispatologico"), a.Historico, false);
    x.TagValueSafe(QStringLiteral("ans:infoRelevantes"), a.Informacoes, false);
}

QString TAbstractAnexoQuimioterapiaXmlWriter::AsXML()
{
    const TAnexoQuimioterapia &a = M();
    // Asked once and reused for the tumour, node and metastasis fields, the unit of each drug and
    // the days of the current cycle, so one document cannot mix the two layouts.
    const bool tnm = RegrasTISS::quimioterapiaComTNM(FVersaoRegras);
    CabecalhoAnexo(a);
    DadosBeneficiario(a);
    FXML.OpenTag(QStringLiteral("ans:dadosComplementaresBeneficiario"));
    FXML.TagCurrency(QStringLiteral("ans:peso"), a.Beneficiario.Peso, true);
    FXML.TagCurrency(QStringLiteral("ans:altura"), a.Beneficiario.Altura, true);
    FXML.TagCurrency(QStringLiteral("ans:superficieCorporal"), a.Beneficiario.SuperficieCorporal, true);
    FXML.TagInteger(QStringLiteral("ans:idade"), a.Beneficiario.Idade, true);
    FXML.TagValue(QStringLiteral("ans:sexo"), a.Beneficiario.Sexo, true);
    FXML.CloseTag(QStringLiteral("ans:dadosComplementaresBeneficiario"));
    Solicitante(QStringLiteral("ans:medicoSolicitante"), a.Prestador);

    FXML.OpenTag(QStringLiteral("ans:diagnosticoOncologicoQuimioterapia"));
    FXML.OpenTag(QStringLiteral("ans:diagQuimio"));
    Diagnostico(a);
    FXML.CloseTag(QStringLiteral("ans:diagQuimio"));
    if (tnm) {
        FXML.TagInteger(QStringLiteral("ans:tumor"), a.Tumor, true);
        FXML.TagInteger(QStringLiteral("ans:nodulo"), a.Nodulo, true);
        FXML.TagInteger(QStringLiteral("ans:metastase"), a.Metastase, true);
    }
    FXML.TagInteger(QStringLiteral("ans:tipoQuimioterapia"), a.TipoQuimio, true);
    FXML.TagValueSafe(QStringLiteral("ans:planoTerapeutico"), a.PlanoTerapeutico, true);
    FXML.CloseTag(QStringLiteral("ans:diagnosticoOncologicoQuimioterapia"));

    FXML.OpenTag(QStringLiteral("ans:drogasSolicitadas"));
    // The entries are pointers used without a test, so the list must hold no null. An empty list
    // still leaves the opened and closed "ans:drogasSolicitadas" around nothing.
    for (const TItemAnexoQuimioterapia *d : a.DrogasSolicitadas) {
        FXML.OpenTag(QStringLiteral("ans:drogaSolicitada"));
        FXML.TagDate(QStringLiteral("ans:dataProvavel"), d->Data, true);
        FXML.TagXML(QStringLiteral("ans:identificacao"), Procedimento(d->Procedimento), true);
        FXML.TagCurrency(QStringLiteral("ans:qtDoses"), d->Quantidade, true);
        if (tnm) FXML.TagInteger(QStringLiteral("ans:unidadeMedida"), d->Unidade, true, QStringLiteral("000"));
        FXML.TagValue(QStringLiteral("ans:viaAdministracao"), d->ViaAdministracao, true);
        FXML.TagInteger(QStringLiteral("ans:frequencia"), d->Frequencia, true);
        FXML.CloseTag(QStringLiteral("ans:drogaSolicitada"));
    }
    FXML.CloseTag(QStringLiteral("ans:drogasSolicitadas"));

    // The two texts alone decide whether the group exists, which avoids an empty wrapper when
    // there was no earlier treatment. With Cirurgia empty and AreaIrradiada filled, the group is
    // opened for the irradiated area.
    if (!a.Cirurgia.isEmpty() || !a.AreaIrradiada.isEmpty()) {
        FXML.OpenTag(QStringLiteral("ans:tratamentosAnteriores"));
        FXML.TagValueSafe(QStringLiteral("ans:cirurgia"), a.Cirurgia, false);
        FXML.TagDate(QStringLiteral("ans:datacirurgia"), a.DataCirurgia, false);
        FXML.TagValueSafe(QStringLiteral("ans:areaIrradiada"), a.AreaIrradiada, false);
        FXML.TagDate(QStringLiteral("ans:dataIrradiacao"), a.DataIrradiacao, false);
        FXML.CloseTag(QStringLiteral("ans:tratamentosAnteriores"));
    }
    FXML.TagInteger(QStringLiteral("ans:numeroCiclos"), a.NumeroCiclos, true);
    FXML.TagInteger(QStringLiteral("ans:cicloAtual"), a.CicloAtual, true);
    if (tnm) FXML.TagInteger(QStringLiteral("ans:diasCicloAtual"), a.DiasCicloAtual, true);
    FXML.TagInteger(QStringLiteral("ans:intervaloCiclos"), a.IntervaloCiclos, true);
    FXML.TagValueSafe(QStringLiteral("ans:observacao"), a.Observacao, false);
    return FXML.XML;
}

// Follows the chemotherapy sequence with a smaller complementary block: age and sex only, without
// weight, height or body surface.
QString TAbstractAnexoRadioterapiaXmlWriter::AsXML()
{
    const TAnexoRadioterapia &a = M();
    CabecalhoAnexo(a);
    DadosBeneficiario(a);
    FXML.OpenTag(QStringLiteral("ans:dadosComplementaresBeneficiario"));
    FXML.TagInteger(QStringLiteral("ans:idade"), a.Beneficiario.Idade, true);
    FXML.TagValue(QStringLiteral("ans:sexo"), a.Beneficiario.Sexo, true);
    FXML.CloseTag(QStringLiteral("ans:dadosComplementaresBeneficiario"));
    Solicitante(QStringLiteral("ans:medicoSolicitante"), a.Prestador);

    FXML.OpenTag(QStringLiteral("ans:diagnosticoOncologicoRadio"));
    FXML.OpenTag(QStringLiteral("ans:diagRadio"));
    Diagnostico(a);
    FXML.CloseTag(QStringLiteral("ans:diagRadio"));
    // Placed after "ans:diagRadio" is closed, since it belongs to the radiotherapy block and not
    // to the diagnosis shared with chemotherapy.
    FXML.TagInteger(QStringLiteral("ans:diagnosticoImagem"), a.DiagnosticoImagem, false);
    FXML.CloseTag(QStringLiteral("ans:diagnosticoOncologicoRadio"));

    if (!a.Cirurgia.isEmpty() || !a.Quimioterapia.isEmpty()) {
        FXML.OpenTag(QStringLiteral("ans:tratamentosAnteriores"));
        // Free text like any other: escaped here too.
        FXML.TagValueSafe(QStringLiteral("ans:cirurgia"), a.Cirurgia, false);
        FXML.TagDate(QStringLiteral("ans:datacirurgia"), a.DataCirurgia, false);
        FXML.TagValueSafe(QStringLiteral("ans:quimioterapia"), a.Quimioterapia, false);
        FXML.TagDate(QStringLiteral("ans:dataQuimioterapia"), a.DataQuimioterapia, false);
        FXML.CloseTag(QStringLiteral("ans:tratamentosAnteriores"));
    }
    // Where the rule is false the whole section is skipped, even if the model holds procedures.
    // Where it is true the wrapper is written even for an empty list.
    if (RegrasTISS::radioterapiaComProcedimentosComplementares(FVersaoRegras)) {
        FXML.OpenTag(QStringLiteral("ans:procedimentosComplementares"));
        for (const TItemAnexoRadioterapia *p : a.ProcedimentosComplementares) {
            FXML.OpenTag(QStringLiteral("ans:procedimentoComplementar"));
            FXML.TagDate(QStringLiteral("ans:dataProvavel"), p->Data, true);
            FXML.TagXML(QStringLiteral("ans:identificacao"), Procedimento(p->Procedimento), true);
            FXML.TagCurrency(QStringLiteral("ans:quantidade"), p->Quantidade, true);
            FXML.CloseTag(QStringLiteral("ans:procedimentoComplementar"));
        }
        FXML.CloseTag(QStringLiteral("ans:procedimentosComplementares"));
    }
    FXML.TagInteger(QStringLiteral("ans:numeroCampos"), a.NumeroCampos, true);
    FXML.TagInteger(QStringLiteral("ans:doseCampo"), a.DoseCampo, true);
    FXML.TagInteger(QStringLiteral("ans:doseTotal"), a.DoseTotal, true);
    FXML.TagInteger(QStringLiteral("ans:nrDias"), a.Duracao, true);
    FXML.TagDate(QStringLiteral("ans:dtPrevistaInicio"), a.DataInicioPrevisto, true);
    FXML.TagValueSafe(QStringLiteral("ans:observacao"), a.Observacao, false);
    return FXML.XML;
}

// The only annex here with no diagnosis block and no version rule: after the shared blocks come
// the justification, the material and the requested items.
QString TAbstractAnexoOrteseProteseMedicamentoXmlWriter::AsXML()
{
    const TAnexoOrteseProteseMedicamento &a = M();
    CabecalhoAnexo(a);
    DadosBeneficiario(a);
    Solicitante(QStringLiteral("ans:profissionalSolicitante"), a.Prestador);
    FXML.TagValueSafe(QStringLiteral("ans:justificativaTecnica"), a.Justificativa, true);
    FXML.TagValueSafe(QStringLiteral("ans:especificacaoMaterial"), a.Especificacao, false);
    FXML.OpenTag(QStringLiteral("ans:opmeSolicitadas"));
    // The quantity is stored in ten-thousandths. A raw 30000 leaves no remainder and goes out as
    // the integer 3, through the "000" mask; a raw 25000 leaves 5000, so it takes the
    // TagQuantidade branch as 2.5.
    for (const TItemAnexoOrteseProteseMedicamento *i : a.OrteseProteseMedicamentoSolicitadas) {
        FXML.OpenTag(QStringLiteral("ans:opmeSolicitada"));
        FXML.TagXML(QStringLiteral("ans:identificacaoOPME"), Procedimento(i->Procedimento), true);
        FXML.TagInteger(QStringLiteral("ans:opcaoFabricante"), i->OpcaoFabricante, true);
        // A fraction goes as stored, for the schema to refuse: never rounded away.
        if (i->QuantidadeSolicitada.raw() % 10000 == 0)
            FXML.TagInteger(QStringLiteral("ans:quantidadeSolicitada"), qint64(i->QuantidadeSolicitada.raw() / 10000), true,
                            QStringLiteral("000"));
        else
            FXML.TagQuantidade(QStringLiteral("ans:quantidadeSolicitada"), i->QuantidadeSolicitada, true);
        FXML.TagCurrency(QStringLiteral("ans:valorSolicitado"), i->ValorSolicitado, false);
        FXML.TagValue(QStringLiteral("ans:registroANVISA"), i->RegistroANVISA, false);
        FXML.TagValueSafe(QStringLiteral("ans:codigoRefFabricante"), i->CodigoFabricante, false);
        FXML.TagValue(QStringLiteral("ans:autorizacaoFuncionamento"), i->AutorizacaoFuncionamento, false);
        FXML.CloseTag(QStringLiteral("ans:opmeSolicitada"));
    }
    FXML.CloseTag(QStringLiteral("ans:opmeSolicitadas"));
    // The schema spells this one with a capital O.
    FXML.TagValueSafe(QStringLiteral("ans:Observacao"), a.Observacao, false);
    return FXML.XML;
}

// The caller owns the writer through a pointer to its abstract base, so that base needs a virtual
// destructor.
std::unique_ptr<TAbstractAnexoQuimioterapiaXmlWriter> TAnexoQuimioterapiaXmlWriterFactory::NewAnexoQuimioterapiaXmlWriter(
    const TStrategyContext &aContext)
{
    if (RegrasTISS::quimioterapiaComTNM(aContext.FVersao)) return std::make_unique<TAnexoQuimioterapiaXmlWriter331>(aContext);
    return std::make_unique<TAnexoQuimioterapiaXmlWriter320>(aContext);
}

// The test is negated compared with the chemotherapy factory: there a true rule gives the 331
// class, here it gives the 320 one. AsXML asks the same rule again for the section itself, so a
// change to the rule affects both places.
std::unique_ptr<TAbstractAnexoRadioterapiaXmlWriter> TAnexoRadioterapiaXmlWriterFactory::NewAnexoRadioterapiaXmlWriter(
    const TStrategyContext &aContext)
{
    if (!RegrasTISS::radioterapiaComProcedimentosComplementares(aContext.FVersao))
        return std::make_unique<TAnexoRadioterapiaXmlWriter331>(aContext);
    return std::make_unique<TAnexoRadioterapiaXmlWriter320>(aContext);
}
