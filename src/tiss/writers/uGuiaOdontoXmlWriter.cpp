/*
 * Writes one dental guide as XML. AsXML fills a single text in element order, partly by itself,
 * partly through two free functions that write into the same text, and partly with the text of
 * child writers for the beneficiary, the procedures and the initial situation. One version rule,
 * odontoSemTitular, is read once and passed to both functions so that they leave out their
 * elements together.
 */
#include "tiss/writers/uGuiaOdontoXmlWriter.h"

#include "tiss/writers/uConversoesTISS.h"

void PlanoTitularOdontoXML(TXMLString &aXML, const TBeneficiarioOdonto &aBeneficiario, bool aSemTitular)
{
    // These elements have no enclosing tag of their own, so they land wherever the caller's text
    // stands at the moment of the call.
    aXML.TagValueSafe(QStringLiteral("ans:planoBeneficiario"), aBeneficiario.Plano, true);
    aXML.TagValueSafe(QStringLiteral("ans:nomeEmpresa"), aBeneficiario.Empresa, false);
    // Leaves out the telephone together with the holder's name.
    if (aSemTitular) return;
    aXML.TagValue(QStringLiteral("ans:numeroTelefone"), aBeneficiario.Telefone, false);
    aXML.TagValueSafe(QStringLiteral("ans:nomeTitular"), aBeneficiario.Titular, false);
}

void ProfissionaisResponsaveisOdontoXML(TXMLString &aXML, const TPrestadorServico &aSolicitante,
                                        const TPrestadorServico &aExecutante, const TPrestadorServico &aExecutante2,
                                        bool aSemTitular)
{
    aXML.OpenTag(QStringLiteral("ans:dadosProfissionaisResponsaveis"));
    aXML.TagValueSafe(QStringLiteral("ans:nomeProfSolic"), aSolicitante.Nome, false);
    aXML.TagValue(QStringLiteral("ans:croSolic"), aSolicitante.NumeroConselho, false);
    // The state of the professional council is written as its IBGE code, not as the letters the
    // model holds.
    aXML.TagValue(QStringLiteral("ans:ufSolic"), UFParaCodigoIBGE(aSolicitante.UFConselho), false);
    aXML.TagValue(QStringLiteral("ans:cbosSolic"), aSolicitante.CBOS, false);
    aXML.TagValue(QStringLiteral("ans:codigoProfExec"), aExecutante.CodigoOperadora, true);
    // The flag named for the holder also drops the first executing professional's name; the
    // requesting and the second professional keep theirs.
    if (!aSemTitular) aXML.TagValueSafe(QStringLiteral("ans:nomeProfExec"), aExecutante.Nome, true);
    aXML.TagValue(QStringLiteral("ans:croExec"), aExecutante.NumeroConselho, true);
    aXML.TagValue(QStringLiteral("ans:ufExec"), UFParaCodigoIBGE(aExecutante.UFConselho), true);
    aXML.TagValue(QStringLiteral("ans:cnesExec"), aExecutante.CNES, true);
    aXML.TagValueSafe(QStringLiteral("ans:nomeProfExec2"), aExecutante2.Nome, false);
    aXML.TagValue(QStringLiteral("ans:croExec2"), aExecutante2.NumeroConselho, false);
    aXML.TagValue(QStringLiteral("ans:ufExec2"), UFParaCodigoIBGE(aExecutante2.UFConselho), false);
    // Required by the schema in every version, unlike the rest of the second professional.
    aXML.TagValue(QStringLiteral("ans:cbosExec2"), aExecutante2.CBOS, true);
    aXML.CloseTag(QStringLiteral("ans:dadosProfissionaisResponsaveis"));
}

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
    // The general beneficiary writer handles the dental beneficiary; the plan fields follow as
    // siblings, after dadosBeneficiario is closed.
    FXML.TagXML(QStringLiteral("ans:dadosBeneficiario"), TextoDe(*FBeneficiarioXmlWriter, b), true);
    PlanoTitularOdontoXML(FXML, b, semTitular);
    // The argument order matters, since all three are of the same type: Executante fills the first
    // executing professional and ProfissionalExecutante the second.
    ProfissionaisResponsaveisOdontoXML(FXML, g.ProfissionalSolicitante, g.Executante, g.ProfissionalExecutante, semTitular);

    // Appended without an enclosing tag, unlike the beneficiary.
    FXML.Append(TextoDe(*FProcedimentosExecutadosOdontoXmlWriter, g.Procedimentos));
    FXML.TagDate(QStringLiteral("ans:dataTerminoTrat"), g.DataTerminoTratamento, false);
    FXML.TagValue(QStringLiteral("ans:tipoAtendimento"), g.TipoAtendimento, true);
    FXML.TagValue(QStringLiteral("ans:tipoFaturamento"), g.TipoFaturamento, true);
    // A total a read message stated is written as stated, 0 included.
    FXML.TagCurrency(QStringLiteral("ans:qtdTotalUS"), g.TotalUS(), g.TotalUSArmazenado.has_value());
    FXML.TagCurrency(QStringLiteral("ans:valorTotalProc"), g.TotalProcedimentos(), true);
    // Same rule as qtdTotalUS: a stored 0 makes the element required, while a total with nothing
    // stored is passed as optional. valorTotalProc, between them, is required in either case.
    FXML.TagCurrency(QStringLiteral("ans:valorTotalFranquia"), g.TotalFranquia(), g.TotalFranquiaArmazenado.has_value());
    FXML.TagValueSafe(QStringLiteral("ans:observacao"), g.Observacao, false);
    // The number of the attached guide decides whether the initial situation exists; without it
    // the whole element is left out, even if other fields of it are filled.
    if (!g.SituacaoInicial.NumeroGuiaAnexo.isEmpty())
        FXML.TagXML(QStringLiteral("ans:odontoInicial"), TextoDe(*FSituacaoInicialGuiaXmlWriter, g.SituacaoInicial), true);
    return FXML.XML;
}
