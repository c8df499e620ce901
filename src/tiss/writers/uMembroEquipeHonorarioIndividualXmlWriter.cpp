#include "tiss/writers/uMembroEquipeHonorarioIndividualXmlWriter.h"

#include "tiss/writers/uConversoesTISS.h"

QString TAbstractMembroEquipeHonorarioIndividualXmlWriter::AsXML()
{
    const TMembroEquipe &m = M();
    const TPrestadorServico &p = m.Profissional;
    FXML.TagValue(QStringLiteral("ans:grauParticipacao"), m.GrauParticipacao, false);
    FXML.OpenTag(QStringLiteral("ans:codProfissional"));
    if (!p.CodigoOperadora.trimmed().isEmpty())
        FXML.TagValue(QStringLiteral("ans:codigoPrestadorNaOperadora"), p.CodigoOperadora, true);
    else
        FXML.TagValue(QStringLiteral("ans:cpfContratado"), p.CPF, true);
    FXML.CloseTag(QStringLiteral("ans:codProfissional"));
    FXML.TagValueSafe(QStringLiteral("ans:nomeProfissional"), p.Nome, true);
    FXML.TagValue(QStringLiteral("ans:conselhoProfissional"),
                  SiglaConselhoParaCodigo(p.SiglaConselho, RegrasTISS::conselhoDoisDigitos(FVersaoRegras)), true);
    FXML.TagValue(QStringLiteral("ans:numeroConselhoProfissional"), p.NumeroConselho, true);
    FXML.TagValue(QStringLiteral("ans:UF"), UFParaCodigoIBGE(p.UFConselho), true);
    FXML.TagValue(QStringLiteral("ans:CBO"), p.CBOS, true);
    return FXML.XML;
}

std::unique_ptr<TAbstractMembroEquipeHonorarioIndividualXmlWriter>
TMembroEquipeHonorarioIndividualXmlWriterFactory::NewMembroEquipeHonorarioIndividualXmlWriter(const TStrategyContext &aContext)
{
    if (RegrasTISS::conselhoDoisDigitos(aContext.FVersao))
        return std::make_unique<TMembroEquipeHonorarioIndividualXmlWriter331>(aContext);
    return std::make_unique<TMembroEquipeHonorarioIndividualXmlWriter>(aContext);
}
