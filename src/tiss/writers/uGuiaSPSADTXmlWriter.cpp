/*
 * Builds the XML of one SP/SADT guide and chooses the writer class for a message version. AsXML
 * appends the groups in order to FXML, taking plain fields from the model and nested structures
 * from sub-writers as ready text. One rule, guiaComRegimeAtendimento, separates the two layouts:
 * the factory uses it to pick the class and AsXML uses it to add the newer elements.
 */
#include "tiss/writers/uGuiaSPSADTXmlWriter.h"

#include "tiss/writers/uConversoesTISS.h"

// The sub-writers are given the context, so each factory decides on its own which class suits the
// version.
TAbstractGuiaSPSADTXmlWriter::TAbstractGuiaSPSADTXmlWriter(const TStrategyContext &aContext, int aVersaoRegras)
    : TAbstractXmlWriter(aContext, aVersaoRegras),
      FBeneficiarioXmlWriter(TBeneficiarioXmlWriterFactory::NewBeneficiarioXmlWriter(aContext)),
      FContratadoSolicitanteXmlWriter(TContratadoSolicitanteXmlWriterFactory::NewContratadoSolicitanteXmlWriter(aContext)),
      FProfissionalSolicitanteXmlWriter(
          TProfissionalSolicitanteXmlWriterFactory::NewProfissionalSolicitanteXmlWriter(aContext)),
      FContratadoExecutanteXmlWriter(TContratadoExecutanteSPXmlWriterFactory::NewContratadoExecutanteSPXmlWriter(aContext)),
      FProcedimentosExecutadosXmlWriter(
          TProcedimentosExecutadosXmlWriterFactory::NewProcedimentosExecutadosXmlWriter(aContext)),
      FOutrasDespesasXmlWriter(TOutrasDespesasXmlWriterFactory::NewOutrasDespesasXmlWriter(aContext))
{
}

// The statement order is the element order of the guide. Keep the blocks and the lines inside them
// in place when adding a field.
QString TAbstractGuiaSPSADTXmlWriter::AsXML()
{
    const TGuiaSPSADT &g = M();
    // Asked once of the writer's own rule version and used in three groups below, so the newer
    // elements appear together or not at all.
    const bool v400 = RegrasTISS::guiaComRegimeAtendimento(FVersaoRegras);

    FXML.OpenTag(QStringLiteral("ans:cabecalhoGuia"));
    FXML.TagInteger(QStringLiteral("ans:registroANS"), g.RegistroANS, true, QStringLiteral("000000"));
    FXML.TagValue(QStringLiteral("ans:numeroGuiaPrestador"), g.NumeroGuiaPrestador, true);
    FXML.TagValue(QStringLiteral("ans:guiaPrincipal"), g.GuiaPrincipal, false);
    FXML.CloseTag(QStringLiteral("ans:cabecalhoGuia"));

    // The whole group is optional and hangs on the date or the password. A guide with only
    // NumeroGuiaOperadora writes no ans:dadosAutorizacao, and one with only a password opens it
    // with the date still marked as required.
    if (!XMLDataVazia(g.DataAutorizacao) || !g.Senha.isEmpty()) {
        FXML.OpenTag(QStringLiteral("ans:dadosAutorizacao"));
        FXML.TagValue(QStringLiteral("ans:numeroGuiaOperadora"), g.NumeroGuiaOperadora, false);
        FXML.TagDate(QStringLiteral("ans:dataAutorizacao"), g.DataAutorizacao, true);
        FXML.TagValue(QStringLiteral("ans:senha"), g.Senha, false);
        FXML.TagDate(QStringLiteral("ans:dataValidadeSenha"), g.DataValidadeSenha, false);
        CodValidacao(g.AusenciaCodValidacao, g.CodValidacao);
        FXML.CloseTag(QStringLiteral("ans:dadosAutorizacao"));
    }

    FXML.TagXML(QStringLiteral("ans:dadosBeneficiario"), TextoDe(*FBeneficiarioXmlWriter, g.Beneficiario), true);

    FXML.OpenTag(QStringLiteral("ans:dadosSolicitante"));
    FXML.TagXML(QStringLiteral("ans:contratadoSolicitante"),
                TextoDe(*FContratadoSolicitanteXmlWriter, g.ContratadoSolicitante), true);
    // The newer layout wants the requester's name beside ans:contratadoSolicitante, not inside it,
    // so it is written here after that element is closed.
    if (v400) FXML.TagValueSafe(QStringLiteral("ans:nomeContratadoSolicitante"), g.ContratadoSolicitante.Nome, true);
    FXML.TagXML(QStringLiteral("ans:profissionalSolicitante"),
                TextoDe(*FProfissionalSolicitanteXmlWriter, g.ProfissionalSolicitante), true);
    FXML.CloseTag(QStringLiteral("ans:dadosSolicitante"));

    FXML.OpenTag(QStringLiteral("ans:dadosSolicitacao"));
    FXML.TagDate(QStringLiteral("ans:dataSolicitacao"), g.DataSolicitacao, false);
    FXML.TagValue(QStringLiteral("ans:caraterAtendimento"), CaraterAtendimentoParaCodigo(g.CaraterAtendimento), true);
    FXML.TagValueSafe(QStringLiteral("ans:indicacaoClinica"), g.IndicacaoClinica, false);
    // Optional, and formatted with two digits: 1 is written as 01.
    if (v400) FXML.TagInteger(QStringLiteral("ans:indCobEspecial"), g.CoberturaEspecial, false, QStringLiteral("00"));
    FXML.CloseTag(QStringLiteral("ans:dadosSolicitacao"));

    // The executant's writer supplies the full content of ans:dadosExecutante, so no further tags
    // are added around it here, unlike in the hospital-stay summary.
    FXML.TagXML(QStringLiteral("ans:dadosExecutante"), TextoDe(*FContratadoExecutanteXmlWriter, g.Executante), true);

    FXML.OpenTag(QStringLiteral("ans:dadosAtendimento"));
    FXML.TagValue(QStringLiteral("ans:tipoAtendimento"), g.TipoAtendimento, true);
    FXML.TagValue(QStringLiteral("ans:indicacaoAcidente"), g.IndicacaoAcidente, true);
    FXML.TagInteger(QStringLiteral("ans:tipoConsulta"), g.TipoConsulta, false);
    FXML.TagInteger(QStringLiteral("ans:motivoEncerramento"), g.MotivoEncerramento, false);
    if (v400) {
        // Of the two newer fields only the attendance regime is required; the occupational health
        // one disappears when it has no value.
        FXML.TagInteger(QStringLiteral("ans:regimeAtendimento"), g.RegimeAtendimento, true, QStringLiteral("00"));
        FXML.TagInteger(QStringLiteral("ans:saudeOcupacional"), g.SaudeOcupacional, false, QStringLiteral("00"));
    }
    FXML.CloseTag(QStringLiteral("ans:dadosAtendimento"));

    // No count test is needed as in the hospital-stay summary: the element is optional here, so a
    // guide without procedures simply leaves it out.
    FXML.TagXML(QStringLiteral("ans:procedimentosExecutados"),
                TextoDe(*FProcedimentosExecutadosXmlWriter, g.Procedimentos), false);
    FXML.TagXML(QStringLiteral("ans:outrasDespesas"), TextoDe(*FOutrasDespesasXmlWriter, g.Despesas), false);
    FXML.TagValueSafe(QStringLiteral("ans:observacao"), g.Observacao, false);

    // The totals a read message carried are written as they were.
    const TValoresGuia v = ValoresDaGuia(g.Totais, g.Procedimentos, g.Despesas);
    FXML.OpenTag(QStringLiteral("ans:valorTotal"));
    // The flag is true just when the read message carried this total. A daily-rate total read as
    // 0.00 is therefore written back as 0.00, while in a guide that had no such total a zero is
    // left out. The same holds for each amount down to the medical gases.
    FXML.TagCurrency(QStringLiteral("ans:valorProcedimentos"), v.Procedimentos, g.Totais.Procedimentos.has_value());
    FXML.TagCurrency(QStringLiteral("ans:valorDiarias"), v.Diarias, g.Totais.Diarias.has_value());
    FXML.TagCurrency(QStringLiteral("ans:valorTaxasAlugueis"), v.TaxasAlugueis, g.Totais.TaxasAlugueis.has_value());
    FXML.TagCurrency(QStringLiteral("ans:valorMateriais"), v.Materiais, g.Totais.Materiais.has_value());
    FXML.TagCurrency(QStringLiteral("ans:valorMedicamentos"), v.Medicamentos, g.Totais.Medicamentos.has_value());
    FXML.TagCurrency(QStringLiteral("ans:valorOPME"), v.OPME, g.Totais.OPME.has_value());
    FXML.TagCurrency(QStringLiteral("ans:valorGasesMedicinais"), v.GasesMedicinais, g.Totais.GasesMedicinais.has_value());
    // The grand total is required whatever the model carried, so ans:valorTotal is never left
    // without content.
    FXML.TagCurrency(QStringLiteral("ans:valorTotalGeral"), v.Geral, true);
    FXML.CloseTag(QStringLiteral("ans:valorTotal"));
    return FXML.XML;
}

std::unique_ptr<TAbstractGuiaSPSADTXmlWriter> TGuiaSPSADTXmlWriterFactory::NewGuiaSPSADTXmlWriter(
    const TStrategyContext &aContext)
{
    // This tests the version in the context, while AsXML tests the class's rule version with the
    // same rule. A new layout needs both places changed together.
    if (RegrasTISS::guiaComRegimeAtendimento(aContext.FVersao)) return std::make_unique<TGuiaSPSADTXmlWriter400>(aContext);
    return std::make_unique<TGuiaSPSADTXmlWriter>(aContext);
}
