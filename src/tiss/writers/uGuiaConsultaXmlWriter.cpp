/*
 * Writes one consulta guide as XML, from its header to its closing remarks. The constructor builds
 * a child writer for each nested party, and AsXML takes their text and places it between the
 * elements it writes itself, in the order the calls stand. The rule version chosen by the factory
 * decides who writes the contracted party and whether the attendance regime fields appear.
 */
#include "tiss/writers/uGuiaConsultaXmlWriter.h"

TAbstractGuiaConsultaXmlWriter::TAbstractGuiaConsultaXmlWriter(const TStrategyContext &aContext, int aVersaoRegras)
    : TAbstractXmlWriter(aContext, aVersaoRegras),
      FBeneficiarioXmlWriter(TBeneficiarioXmlWriterFactory::NewBeneficiarioXmlWriter(aContext)),
      FContratadoSolicitanteXmlWriter(TContratadoSolicitanteXmlWriterFactory::NewContratadoSolicitanteXmlWriter(aContext)),
      FProfissionalSolicitanteXmlWriter(
          TProfissionalSolicitanteXmlWriterFactory::NewProfissionalSolicitanteXmlWriter(aContext)),
      FContratadoExecutanteXmlWriter(TContratadoExecutanteXmlWriterFactory::NewContratadoExecutanteXmlWriter(aContext))
{
}

QString TAbstractGuiaConsultaXmlWriter::AsXML()
{
    const TGuiaConsulta &g = M();
    // Taken from the writer's rule version and not from the context, so both v400 branches below
    // agree with the class the factory chose.
    const bool v400 = RegrasTISS::guiaComRegimeAtendimento(FVersaoRegras);

    FXML.OpenTag(QStringLiteral("ans:cabecalhoConsulta"));
    FXML.TagInteger(QStringLiteral("ans:registroANS"), g.RegistroANS, true, QStringLiteral("000000"));
    FXML.TagValue(QStringLiteral("ans:numeroGuiaPrestador"), g.NumeroGuiaPrestador, true);
    FXML.CloseTag(QStringLiteral("ans:cabecalhoConsulta"));
    FXML.TagValue(QStringLiteral("ans:numeroGuiaOperadora"), g.NumeroGuiaOperadora, false);
    CodValidacao(g.AusenciaCodValidacao, g.CodValidacao);
    FXML.TagXML(QStringLiteral("ans:dadosBeneficiario"), TextoDe(*FBeneficiarioXmlWriter, g.Beneficiario), true);

    FXML.OpenTag(QStringLiteral("ans:contratadoExecutante"));
    // Both writers receive the same Contratado and differ only in the text they give. Append adds
    // that text without a tag of its own, which lets CNES follow it inside the same
    // contratadoExecutante.
    FXML.Append(v400 ? TextoDe(*FContratadoExecutanteXmlWriter, g.Contratado)
                     : TextoDe(*FContratadoSolicitanteXmlWriter, g.Contratado));
    FXML.TagValue(QStringLiteral("ans:CNES"), g.Contratado.CNES, true);
    FXML.CloseTag(QStringLiteral("ans:contratadoExecutante"));
    // The executing professional goes through the requesting professional's writer; only the model
    // and the tag say which role it is.
    FXML.TagXML(QStringLiteral("ans:profissionalExecutante"), TextoDe(*FProfissionalSolicitanteXmlWriter, g.Executante),
                true);
    FXML.TagValue(QStringLiteral("ans:indicacaoAcidente"), g.IndicacaoAcidente, true);

    FXML.OpenTag(QStringLiteral("ans:dadosAtendimento"));
    if (v400) {
        FXML.TagInteger(QStringLiteral("ans:coberturaEspecial"), g.CoberturaEspecial, false, QStringLiteral("00"));
        FXML.TagInteger(QStringLiteral("ans:regimeAtendimento"), g.RegimeAtendimento, true, QStringLiteral("00"));
        FXML.TagInteger(QStringLiteral("ans:saudeOcupacional"), g.SaudeOcupacional, false, QStringLiteral("00"));
    }
    FXML.TagDate(QStringLiteral("ans:dataAtendimento"), g.DataAtendimento, true);
    FXML.TagValue(QStringLiteral("ans:tipoConsulta"), g.TipoConsulta, true);
    FXML.OpenTag(QStringLiteral("ans:procedimento"));
    FXML.TagInteger(QStringLiteral("ans:codigoTabela"), g.Procedimento.Tabela, true, QStringLiteral("00"));
    FXML.TagValue(QStringLiteral("ans:codigoProcedimento"), g.Procedimento.Codigo, true);
    // The value comes from the guide itself, not from its Procedimento.
    FXML.TagCurrency(QStringLiteral("ans:valorProcedimento"), g.ValorProcedimento, true);
    FXML.CloseTag(QStringLiteral("ans:procedimento"));
    FXML.CloseTag(QStringLiteral("ans:dadosAtendimento"));
    FXML.TagValueSafe(QStringLiteral("ans:observacao"), g.Observacao, false);
    return FXML.XML;
}

std::unique_ptr<TAbstractGuiaConsultaXmlWriter> TGuiaConsultaXmlWriterFactory::NewGuiaConsultaXmlWriter(
    const TStrategyContext &aContext)
{
    // The first rule that holds wins, so a version that meets both rules must reach the regime
    // test first; otherwise it would get a writer of rule version 331.
    if (RegrasTISS::guiaComRegimeAtendimento(aContext.FVersao)) return std::make_unique<TGuiaConsultaXmlWriter400>(aContext);
    if (RegrasTISS::consultaPosterior320(aContext.FVersao)) return std::make_unique<TGuiaConsultaXmlWriter331>(aContext);
    return std::make_unique<TGuiaConsultaXmlWriter320>(aContext);
}
