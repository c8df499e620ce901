#include "tiss/writers/uGuiaOdontoXmlWriter.h"

#include "tiss/writers/uConversoesTISS.h"

TAbstractGuiaOdontoXmlWriter::TAbstractGuiaOdontoXmlWriter(const TStrategyContext &aContext, int aVersaoRegras)
    : TAbstractXmlWriter(aContext, aVersaoRegras),
      FBeneficiarioXmlWriter(TBeneficiarioXmlWriterFactory::NewBeneficiarioXmlWriter(aContext)),
      FProcedimentosExecutadosOdontoXmlWriter(
          TProcedimentosExecutadosOdontoXmlWriterFactory::NewProcedimentosExecutadosOdontoXmlWriter(aContext)),
      FSituacaoInicialGuiaXmlWriter(TSituacaoInicialGuiaXmlWriterFactory::NewSituacaoInicialGuiaXmlWriter(aContext))
{
}

QString TAbstractGuiaOdontoXmlWriter::AsXML()
{
    const TGuiaOdonto &g = M();
    const TBeneficiarioOdonto &b = g.BeneficiarioOdonto;
    const bool semTitular = RegrasTISS::odontoSemTitular(FVersaoRegras);

    FXML.TagInteger(QStringLiteral("ans:registroANS"), g.RegistroANS, true, QStringLiteral("000000"));
    FXML.TagValue(QStringLiteral("ans:numeroGuiaPrestador"), g.NumeroGuiaPrestador, true);
    FXML.TagValue(QStringLiteral("ans:numeroGuiaPrincipal"), g.NumeroGuiaPrincipal, false);
    FXML.TagDate(QStringLiteral("ans:dataAutorizacao"), g.DataAutorizacao, false);
    FXML.TagValue(QStringLiteral("ans:senhaAutorizacao"), g.Senha, false);
    // Optional in the schema, which takes no empty date.
    FXML.TagDate(QStringLiteral("ans:validadeSenha"), g.DataValidadeSenha, false);
    FXML.TagValue(QStringLiteral("ans:numeroGuiaOperadora"), g.NumeroGuiaOperadora, false);
    CodValidacao(g.AusenciaCodValidacao, g.CodValidacao);
    FXML.TagXML(QStringLiteral("ans:dadosBeneficiario"), TextoDe(*FBeneficiarioXmlWriter, b), true);
    FXML.TagValueSafe(QStringLiteral("ans:planoBeneficiario"), b.Plano, true);
    FXML.TagValueSafe(QStringLiteral("ans:nomeEmpresa"), b.Empresa, false);
    if (!semTitular) {
        FXML.TagValue(QStringLiteral("ans:numeroTelefone"), b.Telefone, false);
        FXML.TagValueSafe(QStringLiteral("ans:nomeTitular"), b.Titular, false);
    }

    const TPrestadorServico &ps = g.ProfissionalSolicitante;
    const TPrestadorServico &ce = g.Executante;
    const TPrestadorServico &pe = g.ProfissionalExecutante;
    FXML.OpenTag(QStringLiteral("ans:dadosProfissionaisResponsaveis"));
    FXML.TagValueSafe(QStringLiteral("ans:nomeProfSolic"), ps.Nome, false);
    FXML.TagValue(QStringLiteral("ans:croSolic"), ps.NumeroConselho, false);
    FXML.TagValue(QStringLiteral("ans:ufSolic"), UFParaCodigoIBGE(ps.UFConselho), false);
    FXML.TagValue(QStringLiteral("ans:cbosSolic"), ps.CBOS, false);
    FXML.TagValue(QStringLiteral("ans:codigoProfExec"), ce.CodigoOperadora, true);
    if (!semTitular) FXML.TagValueSafe(QStringLiteral("ans:nomeProfExec"), ce.Nome, true);
    FXML.TagValue(QStringLiteral("ans:croExec"), ce.NumeroConselho, true);
    FXML.TagValue(QStringLiteral("ans:ufExec"), UFParaCodigoIBGE(ce.UFConselho), true);
    FXML.TagValue(QStringLiteral("ans:cnesExec"), ce.CNES, true);
    FXML.TagValueSafe(QStringLiteral("ans:nomeProfExec2"), pe.Nome, false);
    FXML.TagValue(QStringLiteral("ans:croExec2"), pe.NumeroConselho, false);
    FXML.TagValue(QStringLiteral("ans:ufExec2"), UFParaCodigoIBGE(pe.UFConselho), false);
    FXML.TagValue(QStringLiteral("ans:cbosExec2"), pe.CBOS, true);
    FXML.CloseTag(QStringLiteral("ans:dadosProfissionaisResponsaveis"));

    FXML.Append(TextoDe(*FProcedimentosExecutadosOdontoXmlWriter, g.Procedimentos));
    FXML.TagDate(QStringLiteral("ans:dataTerminoTrat"), g.DataTerminoTratamento, false);
    FXML.TagValue(QStringLiteral("ans:tipoAtendimento"), g.TipoAtendimento, true);
    FXML.TagValue(QStringLiteral("ans:tipoFaturamento"), g.TipoFaturamento, true);
    FXML.TagCurrency(QStringLiteral("ans:qtdTotalUS"), g.Procedimentos.TotalUS(), false);
    FXML.TagCurrency(QStringLiteral("ans:valorTotalProc"), g.Procedimentos.TotalProcedimentos(), true);
    FXML.TagCurrency(QStringLiteral("ans:valorTotalFranquia"), g.Procedimentos.TotalFranquia(), false);
    FXML.TagValueSafe(QStringLiteral("ans:observacao"), g.Observacao, false);
    if (!g.SituacaoInicial.NumeroGuiaAnexo.isEmpty())
        FXML.TagXML(QStringLiteral("ans:odontoInicial"), TextoDe(*FSituacaoInicialGuiaXmlWriter, g.SituacaoInicial), true);
    return FXML.XML;
}
