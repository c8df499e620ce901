#include "tiss/writers/uMembroEquipeXmlWriter.h"

#include "tiss/writers/uConversoesTISS.h"

QString TAbstractMembroEquipeXmlWriter::AsXML()
{
    const TMembroEquipe &m = M();
    const TPrestadorServico &p = m.Profissional;
    FXML.TagValue(QStringLiteral("ans:grauPart"), m.GrauParticipacao, false);
    FXML.OpenTag(QStringLiteral("ans:codProfissional"));
    if (!p.CodigoOperadora.trimmed().isEmpty())
        FXML.TagValue(QStringLiteral("ans:codigoPrestadorNaOperadora"), p.CodigoOperadora, true);
    else
        FXML.TagValue(QStringLiteral("ans:cpfContratado"), p.CPF, true);
    FXML.CloseTag(QStringLiteral("ans:codProfissional"));
    FXML.TagValueSafe(QStringLiteral("ans:nomeProf"), p.Nome, true);
    FXML.TagValue(QStringLiteral("ans:conselho"),
                  SiglaConselhoParaCodigo(p.SiglaConselho, RegrasTISS::conselhoDoisDigitos(FVersaoRegras)), true);
    FXML.TagValue(QStringLiteral("ans:numeroConselhoProfissional"), p.NumeroConselho, true);
    FXML.TagValue(QStringLiteral("ans:UF"), UFParaCodigoIBGE(p.UFConselho), true);
    FXML.TagValue(QStringLiteral("ans:CBOS"), p.CBOS, true);
    return FXML.XML;
}

std::unique_ptr<TAbstractMembroEquipeXmlWriter> TMembroEquipeXmlWriterFactory::NewMembroEquipeXmlWriter(
    const TStrategyContext &aContext)
{
    if (RegrasTISS::conselhoDoisDigitos(aContext.FVersao)) return std::make_unique<TMembroEquipeXmlWriter331>(aContext);
    return std::make_unique<TMembroEquipeXmlWriter>(aContext);
}
