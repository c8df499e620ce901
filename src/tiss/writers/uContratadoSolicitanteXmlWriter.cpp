/*
 * Writes the requesting party of a guide: its identification, then the name in versions that still
 * carry it. The executing party's writers also call IdentificacaoContratadoXML, so a change to it
 * reaches their output as well.
 */
#include "tiss/writers/uContratadoSolicitanteXmlWriter.h"

void IdentificacaoContratadoXML(TXMLString &aXML, const TPrestadorServico &aPrestador)
{
    // At most one tag goes out, for the first non-empty value in this order: with no code, a CPF
    // and a CNPJ both filled give only ans:cpfContratado.
    if (!aPrestador.CodigoOperadora.isEmpty())
        aXML.TagValue(QStringLiteral("ans:codigoPrestadorNaOperadora"), aPrestador.CodigoOperadora, true);
    else if (!aPrestador.CPF.isEmpty())
        aXML.TagValue(QStringLiteral("ans:cpfContratado"), aPrestador.CPF, true);
    else if (!aPrestador.CNPJ.isEmpty())
        aXML.TagValue(QStringLiteral("ans:cnpjContratado"), aPrestador.CNPJ, true);
}

QString TAbstractContratadoSolicitanteXmlWriter::AsXML()
{
    IdentificacaoContratadoXML(FXML, M());
    if (!RegrasTISS::contratadoSemNome(FVersaoRegras))
        FXML.TagValueSafe(QStringLiteral("ans:nomeContratado"), M().Nome, true);
    return FXML.XML;
}

std::unique_ptr<TAbstractContratadoSolicitanteXmlWriter>
TContratadoSolicitanteXmlWriterFactory::NewContratadoSolicitanteXmlWriter(const TStrategyContext &aContext)
{
    if (RegrasTISS::contratadoSemNome(aContext.FVersao))
        return std::make_unique<TContratadoSolicitanteXmlWriter400>(aContext);
    return std::make_unique<TContratadoSolicitanteXmlWriter320>(aContext);
}
