/*
 * Writes one individual fee guide as XML: header, beneficiary, place of service, executing party,
 * billing period, procedures and totals. AsXML writes these blocks directly, except for the
 * procedures, whose text comes from a child writer. The rule version picked by the factory
 * controls two things, whether certain names are written and whether the character of the
 * attendance is included.
 */
#include "tiss/writers/uGuiaHonorarioIndividualXmlWriter.h"

#include "tiss/writers/uConversoesTISS.h"

TAbstractGuiaHonorarioIndividualXmlWriter::TAbstractGuiaHonorarioIndividualXmlWriter(const TStrategyContext &aContext,
                                                                                     int aVersaoRegras)
    : TAbstractXmlWriter(aContext, aVersaoRegras),
      FProfissionalSolicitanteXmlWriter(
          TProfissionalSolicitanteResumoInternacaoXmlWriterFactory::NewProfissionalSolicitanteResumoInternacaoXmlWriter(aContext)),
      FProcedimentosRealizadosXmlWriter(
          TProcedimentosRealizadosHonorarioIndividualXmlWriterFactory::NewProcedimentosRealizadosHonorarioIndividualXmlWriter(
              aContext))
{
}

QString TAbstractGuiaHonorarioIndividualXmlWriter::AsXML()
{
    const TGuiaHonorarioIndividual &g = M();
    // Governs the names of the beneficiary and of the executing party only; the name of the place
    // of service is written whatever the version.
    const bool semNomes = RegrasTISS::honorarioSemNomes(FVersaoRegras);
    // The professional is not part of this guide's text.
    FProfissionalSolicitanteXmlWriter->SetPrestadorServico(&g.Executante);

    FXML.OpenTag(QStringLiteral("ans:cabecalhoGuia"));
    FXML.TagInteger(QStringLiteral("ans:registroANS"), g.RegistroANS, true, QStringLiteral("000000"));
    FXML.TagValue(QStringLiteral("ans:numeroGuiaPrestador"), g.NumeroGuiaPrestador, true);
    FXML.CloseTag(QStringLiteral("ans:cabecalhoGuia"));
    FXML.TagValue(QStringLiteral("ans:guiaSolicInternacao"), g.GuiaSolicInternacao, true);
    FXML.TagValue(QStringLiteral("ans:senha"), g.Senha, false);
    FXML.TagValue(QStringLiteral("ans:numeroGuiaOperadora"), g.NumeroGuiaOperadora, false);

    FXML.OpenTag(QStringLiteral("ans:beneficiario"));
    FXML.TagValue(QStringLiteral("ans:numeroCarteira"), g.Beneficiario.NumeroCarteira, true);
    if (!semNomes) FXML.TagValueSafe(QStringLiteral("ans:nomeBeneficiario"), g.Beneficiario.Nome, true);
    FXML.TagValue(QStringLiteral("ans:atendimentoRN"), g.Beneficiario.AtendimentoRN, true);
    FXML.CloseTag(QStringLiteral("ans:beneficiario"));

    const TPrestadorServico &local = g.LocalContratado;
    FXML.OpenTag(QStringLiteral("ans:localContratado"));
    FXML.OpenTag(QStringLiteral("ans:codigoContratado"));
    // The place is identified by one value: its code at the insurer when there is one, otherwise
    // its CNPJ.
    if (!local.CodigoOperadora.isEmpty())
        FXML.TagValue(QStringLiteral("ans:codigoNaOperadora"), local.CodigoOperadora, true);
    else
        FXML.TagValue(QStringLiteral("ans:cnpjLocalExecutante"), local.CNPJ, false);
    FXML.CloseTag(QStringLiteral("ans:codigoContratado"));
    FXML.TagValueSafe(QStringLiteral("ans:nomeContratado"), local.Nome, true);
    // XML names are case-sensitive, so this lower-case tag is not interchangeable with the
    // ans:CNES of the consulta guide.
    FXML.TagValue(QStringLiteral("ans:cnes"), local.CNES, true);
    FXML.CloseTag(QStringLiteral("ans:localContratado"));

    const TPrestadorServico &ce = g.ContratadoExecutante;
    FXML.OpenTag(QStringLiteral("ans:dadosContratadoExecutante"));
    // Spelled with a small "n", and therefore a different element name from the codigoNaOperadora
    // written for the place above.
    FXML.TagValue(QStringLiteral("ans:codigonaOperadora"), ce.CodigoOperadora, true);
    if (!semNomes) FXML.TagValueSafe(QStringLiteral("ans:nomeContratadoExecutante"), ce.Nome, true);
    FXML.TagValue(QStringLiteral("ans:cnesContratadoExecutante"), ce.CNES, true);
    FXML.CloseTag(QStringLiteral("ans:dadosContratadoExecutante"));

    FXML.OpenTag(QStringLiteral("ans:dadosInternacao"));
    FXML.TagDate(QStringLiteral("ans:dataInicioFaturamento"), g.DataIniFaturamento, true);
    FXML.TagDate(QStringLiteral("ans:dataFimFaturamento"), g.DataFimFaturamento, true);
    // Part of dadosInternacao, so it has to be written before that element is closed. The model's
    // value is converted to its code on the way.
    if (RegrasTISS::honorarioComCaraterAtendimento(FVersaoRegras))
        FXML.TagValue(QStringLiteral("ans:caraterAtendimento"), CaraterAtendimentoParaCodigo(g.CaraterAtendimento), true);
    FXML.CloseTag(QStringLiteral("ans:dadosInternacao"));

    // The child writer returns only the inner text; the enclosing element is added here.
    FXML.TagXML(QStringLiteral("ans:procedimentosRealizados"),
                TextoDe(*FProcedimentosRealizadosXmlWriter, g.ProcedimentosRealizados), true);
    FXML.TagValueSafe(QStringLiteral("ans:observacao"), g.Observacao, false);
    FXML.TagCurrency(QStringLiteral("ans:valorTotalHonorarios"), g.ValorTotalHonorarios(), true);
    FXML.TagDate(QStringLiteral("ans:dataEmissaoGuia"), g.DataEmissaoGuia, true);
    return FXML.XML;
}

std::unique_ptr<TAbstractGuiaHonorarioIndividualXmlWriter> TGuiaHonorarioIndividualXmlWriterFactory::NewGuiaHonorarioIndividualXmlWriter(
    const TStrategyContext &aContext)
{
    // This rule is tested before honorarioSemNomes because a version can meet both. With the order
    // reversed, such a version would get the writer of rule version 400, and AsXML consults the
    // rule version, not the context, to decide on caraterAtendimento.
    if (RegrasTISS::honorarioComCaraterAtendimento(aContext.FVersao))
        return std::make_unique<TGuiaHonorarioIndividualXmlWriter430>(aContext);
    if (RegrasTISS::honorarioSemNomes(aContext.FVersao)) return std::make_unique<TGuiaHonorarioIndividualXmlWriter400>(aContext);
    return std::make_unique<TGuiaHonorarioIndividualXmlWriter>(aContext);
}
