/*
 * Writes the table, code and description of a procedure, as the inner fields of an element the
 * caller opens.
 */
#include "tiss/writers/uProcedimentoXmlWriter.h"

QString TAbstractProcedimentoXmlWriter::AsXML()
{
    FXML.TagInteger(QStringLiteral("ans:codigoTabela"), M().Tabela, true, QStringLiteral("00"));
    FXML.TagValue(QStringLiteral("ans:codigoProcedimento"), M().Codigo, true);
    FXML.TagValueSafe(QStringLiteral("ans:descricaoProcedimento"), M().Descricao, true);
    return FXML.XML;
}
