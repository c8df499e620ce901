/*
 * Writes the executing party as tags with no element around them, in one of two layouts chosen by
 * version. The newer one has just the shared identification, without name or CNES.
 */
#include "tiss/writers/uContratadoExecutanteXmlWriter.h"

#include "tiss/writers/uContratadoSolicitanteXmlWriter.h"

QString TAbstractContratadoExecutanteXmlWriter::AsXML()
{
    const TPrestadorServico &p = M();
    if (RegrasTISS::contratadoSemNome(FVersaoRegras)) {
        IdentificacaoContratadoXML(FXML, p);
    } else {
        // This layout takes the code at the insurer alone, without falling back to CPF or CNPJ,
        // and under a tag name of its own.
        FXML.TagValue(QStringLiteral("ans:codigonaOperadora"), p.CodigoOperadora, true);
        FXML.TagValueSafe(QStringLiteral("ans:nomeContratado"), p.Nome, true);
        FXML.TagValue(QStringLiteral("ans:CNES"), p.CNES, true);
    }
    return FXML.XML;
}

std::unique_ptr<TAbstractContratadoExecutanteXmlWriter>
TContratadoExecutanteXmlWriterFactory::NewContratadoExecutanteXmlWriter(const TStrategyContext &aContext)
{
    if (RegrasTISS::contratadoSemNome(aContext.FVersao))
        return std::make_unique<TContratadoExecutanteXmlWriter400>(aContext);
    return std::make_unique<TContratadoExecutanteXmlWriter320>(aContext);
}
