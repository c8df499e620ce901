/*
 * Writes the executing party of an SP/SADT guide as two siblings: ans:contratadoExecutante,
 * holding the identification and in older versions the name, then ans:CNES. The identification
 * comes from IdentificacaoContratadoXML, shared with the requesting party's writer.
 */
#include "tiss/writers/uContratadoExecutanteSPXmlWriter.h"

#include "tiss/writers/uContratadoSolicitanteXmlWriter.h"

QString TAbstractContratadoExecutanteSPXmlWriter::AsXML()
{
    FXML.OpenTag(QStringLiteral("ans:contratadoExecutante"));
    IdentificacaoContratadoXML(FXML, M());
    if (!RegrasTISS::contratadoSemNome(FVersaoRegras))
        FXML.TagValueSafe(QStringLiteral("ans:nomeContratado"), M().Nome, true);
    FXML.CloseTag(QStringLiteral("ans:contratadoExecutante"));
    FXML.TagValue(QStringLiteral("ans:CNES"), M().CNES, true);
    return FXML.XML;
}

std::unique_ptr<TAbstractContratadoExecutanteSPXmlWriter>
TContratadoExecutanteSPXmlWriterFactory::NewContratadoExecutanteSPXmlWriter(const TStrategyContext &aContext)
{
    // A change to the rule used here has to be made in AsXML too, or the class chosen and the tags
    // it writes would disagree.
    if (RegrasTISS::contratadoSemNome(aContext.FVersao))
        return std::make_unique<TContratadoExecutanteSPXmlWriter400>(aContext);
    return std::make_unique<TContratadoExecutanteSPXmlWriter320>(aContext);
}
