/*
 * Builds the XML of one hospital-stay summary guide. AsXML appends the groups one after another to
 * FXML: header, authorisation, beneficiary, executant, stay, discharge, procedures, totals,
 * expenses and remarks. Simple fields are written directly from the model, while nested structures
 * are first turned into text by a sub-writer through TextoDe and then embedded with TagXML. The
 * sub-writers are made once in the constructor and used again on later calls.
 */
#include "tiss/writers/uGuiaResumoInternacaoXmlWriter.h"

#include "tiss/writers/uConversoesTISS.h"

// Each factory receives the context and not aVersaoRegras, so a sub-writer can follow the message
// version even though the guide itself has only a 320 class.
TAbstractGuiaResumoInternacaoXmlWriter::TAbstractGuiaResumoInternacaoXmlWriter(const TStrategyContext &aContext,
                                                                               int aVersaoRegras)
    : TAbstractXmlWriter(aContext, aVersaoRegras),
      FBeneficiarioXmlWriter(TBeneficiarioXmlWriterFactory::NewBeneficiarioXmlWriter(aContext)),
      FContratadoSolicitanteXmlWriter(TContratadoSolicitanteXmlWriterFactory::NewContratadoSolicitanteXmlWriter(aContext)),
      FProcedimentosExecutadosXmlWriter(
          TProcedimentosExecutadosResumoInternacaoXmlWriterFactory::NewProcedimentosExecutadosResumoInternacaoXmlWriter(aContext)),
      FOutrasDespesasXmlWriter(TOutrasDespesasXmlWriterFactory::NewOutrasDespesasXmlWriter(aContext))
{
}

// Elements come out in the order of these statements, so moving a line moves the element in the
// message. The Boolean passed to the Tag calls tells whether the element is required; with false
// an empty value leaves no element.
QString TAbstractGuiaResumoInternacaoXmlWriter::AsXML()
{
    const TGuiaResumoInternacao &g = M();

    FXML.OpenTag(QStringLiteral("ans:cabecalhoGuia"));
    // The mask restores leading zeros that an integer cannot hold: 1234 is written as 001234.
    FXML.TagInteger(QStringLiteral("ans:registroANS"), g.RegistroANS, true, QStringLiteral("000000"));
    FXML.TagValue(QStringLiteral("ans:numeroGuiaPrestador"), g.NumeroGuiaPrestador, true);
    FXML.CloseTag(QStringLiteral("ans:cabecalhoGuia"));
    FXML.TagValue(QStringLiteral("ans:numeroGuiaSolicitacaoInternacao"), g.NumeroGuiaSolicitacao, true);

    FXML.OpenTag(QStringLiteral("ans:dadosAutorizacao"));
    FXML.TagValue(QStringLiteral("ans:numeroGuiaOperadora"), g.NumeroGuiaOperadora, false);
    FXML.TagDate(QStringLiteral("ans:dataAutorizacao"), g.DataAutorizacao, true);
    FXML.TagValue(QStringLiteral("ans:senha"), g.Senha, true);
    // An empty date is no date: the schema takes none rather than an empty one.
    FXML.TagDate(QStringLiteral("ans:dataValidadeSenha"), g.DataValidadeSenha, false);
    // Called while ans:dadosAutorizacao is still open, so that the validation code belongs to that
    // group.
    CodValidacao(g.AusenciaCodValidacao, g.CodValidacao);
    FXML.CloseTag(QStringLiteral("ans:dadosAutorizacao"));

    FXML.TagXML(QStringLiteral("ans:dadosBeneficiario"), TextoDe(*FBeneficiarioXmlWriter, g.Beneficiario), true);

    FXML.OpenTag(QStringLiteral("ans:dadosExecutante"));
    // The executant goes through the contractor writer that also serves requesters; only the
    // enclosing tag differs. CNES is not left to that writer but added here, as a sibling of
    // ans:contratadoExecutante.
    FXML.TagXML(QStringLiteral("ans:contratadoExecutante"), TextoDe(*FContratadoSolicitanteXmlWriter, g.Executante), true);
    FXML.TagValue(QStringLiteral("ans:CNES"), g.Executante.CNES, true);
    FXML.CloseTag(QStringLiteral("ans:dadosExecutante"));

    FXML.OpenTag(QStringLiteral("ans:dadosInternacao"));
    // The model's value is not the one in the message, so it is converted to its code first.
    FXML.TagValue(QStringLiteral("ans:caraterAtendimento"), CaraterAtendimentoParaCodigo(g.CaraterAtendimento), true);
    FXML.TagValue(QStringLiteral("ans:tipoFaturamento"), g.TipoFaturamento, true);
    FXML.TagDate(QStringLiteral("ans:dataInicioFaturamento"), g.DataIniFaturamento, true);
    FXML.TagTime(QStringLiteral("ans:horaInicioFaturamento"), g.HoraIniFaturamento, true);
    FXML.TagDate(QStringLiteral("ans:dataFinalFaturamento"), g.DataFimFaturamento, true);
    FXML.TagTime(QStringLiteral("ans:horaFinalFaturamento"), g.HoraFimFaturamento, true);
    FXML.TagValue(QStringLiteral("ans:tipoInternacao"), g.TipoInternacao, true);
    FXML.TagValue(QStringLiteral("ans:regimeInternacao"), g.RegimeInternacao, true);
    // Each declaration gets its own ans:declaracoes element, and an empty list writes none. The
    // entries are dereferenced without a test, so the list must hold no null pointers.
    for (const TDeclaracaoInternacao *d : g.Declaracoes) {
        FXML.OpenTag(QStringLiteral("ans:declaracoes"));
        FXML.TagValue(QStringLiteral("ans:declaracaoNascido"), d->DeclaracaoNascido, false);
        FXML.TagValue(QStringLiteral("ans:diagnosticoObito"), d->DiagnosticoObito, false);
        FXML.TagValue(QStringLiteral("ans:declaracaoObito"), d->DeclaracaoObito, false);
        FXML.TagValue(QStringLiteral("ans:indicadorDORN"), d->IndicacaoDORN, false);
        FXML.CloseTag(QStringLiteral("ans:declaracoes"));
    }
    FXML.CloseTag(QStringLiteral("ans:dadosInternacao"));

    FXML.OpenTag(QStringLiteral("ans:dadosSaidaInternacao"));
    // The element repeats for each diagnosis: two codes give two ans:diagnostico elements side by
    // side, with no element around them.
    for (const QString &cid : g.Diagnostico) FXML.TagValue(QStringLiteral("ans:diagnostico"), cid, false);
    FXML.TagValue(QStringLiteral("ans:indicadorAcidente"), g.IndicadorAcidente, true);
    FXML.TagValue(QStringLiteral("ans:motivoEncerramento"), g.MotivoEncerramento, true);
    FXML.CloseTag(QStringLiteral("ans:dadosSaidaInternacao"));

    // The count is tested here because the element is passed as required; without the test a guide
    // with no procedures would still ask for ans:procedimentosExecutados.
    if (g.Procedimentos.Count() > 0)
        FXML.TagXML(QStringLiteral("ans:procedimentosExecutados"),
                    TextoDe(*FProcedimentosExecutadosXmlWriter, g.Procedimentos), true);

    // The totals a read message carried are written as they were.
    const TValoresGuia v = ValoresDaGuia(g.Totais, g.Procedimentos, g.Despesas);
    // All eight amounts are required in this guide, so a group with nothing in it is still
    // written. The SP/SADT guide differs: there only the grand total is always required.
    FXML.OpenTag(QStringLiteral("ans:valorTotal"));
    FXML.TagCurrency(QStringLiteral("ans:valorProcedimentos"), v.Procedimentos, true);
    FXML.TagCurrency(QStringLiteral("ans:valorDiarias"), v.Diarias, true);
    FXML.TagCurrency(QStringLiteral("ans:valorTaxasAlugueis"), v.TaxasAlugueis, true);
    FXML.TagCurrency(QStringLiteral("ans:valorMateriais"), v.Materiais, true);
    FXML.TagCurrency(QStringLiteral("ans:valorMedicamentos"), v.Medicamentos, true);
    FXML.TagCurrency(QStringLiteral("ans:valorOPME"), v.OPME, true);
    FXML.TagCurrency(QStringLiteral("ans:valorGasesMedicinais"), v.GasesMedicinais, true);
    FXML.TagCurrency(QStringLiteral("ans:valorTotalGeral"), v.Geral, true);
    FXML.CloseTag(QStringLiteral("ans:valorTotal"));

    // Expenses are optional and need no count test, as the false flag already drops an empty text.
    // They follow the totals here, whereas the SP/SADT guide puts them before.
    FXML.TagXML(QStringLiteral("ans:outrasDespesas"), TextoDe(*FOutrasDespesasXmlWriter, g.Despesas), false);
    FXML.TagValueSafe(QStringLiteral("ans:observacao"), g.Observacao, false);
    return FXML.XML;
}
