/*
 * Builds the request for a payment statement. The period is given either by payment date or by
 * month of competence, never both, and an empty payment date is what selects the competence. The
 * checks run before the buffer is cleared, and a single writer serves every version.
 */
#include "tiss/writers/uSolicitacaoDemonstrativoRetornoXmlWriter.h"

#include "tiss/writers/uExigenciasXmlWriter.h"


TAbstractSolicitacaoDemonstrativoRetornoXmlWriter::TAbstractSolicitacaoDemonstrativoRetornoXmlWriter(
    const TStrategyContext &aContext, int aVersaoRegras)
    : TAbstractXmlWriter(aContext, aVersaoRegras),
      FContratadoSolicitanteXmlWriter(TContratadoSolicitanteXmlWriterFactory::NewContratadoSolicitanteXmlWriter(aContext))
{
}

QString TAbstractSolicitacaoDemonstrativoRetornoXmlWriter::AsXML()
{
    const TSolicitacaoDemonstrativoRetorno &m = M();
    // The payment date has priority: when it is filled in, the competence is neither checked nor
    // written, even if the model has one.
    const bool porCompetencia = XMLDataVazia(m.DataPagamento);
    Exigencias::Contratado(m.Prestador, FContext.FVersao);
    Exigencias::Data(m.DataSolicitacao, QStringLiteral("a data da solicitação"));
    // The payment statements of the list (dm_tipoDemonstrativoPagamento).
    Exigencias::Codigo(m.Tipo, {1, 3}, QStringLiteral("o tipo de demonstrativo"));
    // Reached only without a payment date, hence a message that names both fields: filling in
    // either one answers it.
    if (porCompetencia) Exigencias::Competencia(m.Competencia, QStringLiteral("a competência ou a data de pagamento"));

    FXML.Clear();
    FXML.OpenTag(QStringLiteral("ans:demonstrativoPagamento"));
    FXML.TagXML(QStringLiteral("ans:dadosPrestador"), TextoDe(*FContratadoSolicitanteXmlWriter, m.Prestador), true);
    FXML.TagDate(QStringLiteral("ans:dataSolicitacao"), m.DataSolicitacao, true);
    FXML.TagInteger(QStringLiteral("ans:tipoDemonstrativo"), m.Tipo, true);
    FXML.OpenTag(QStringLiteral("ans:periodo"));
    // Same condition as in the check above, so the element written is the one that was examined.
    if (porCompetencia)
        FXML.TagValue(QStringLiteral("ans:competencia"), m.Competencia, true);
    else
        FXML.TagDate(QStringLiteral("ans:dataPagamento"), m.DataPagamento, true);
    FXML.CloseTag(QStringLiteral("ans:periodo"));
    FXML.CloseTag(QStringLiteral("ans:demonstrativoPagamento"));
    return FXML.XML;
}

std::unique_ptr<TAbstractSolicitacaoDemonstrativoRetornoXmlWriter>
TSolicitacaoDemonstrativoRetornoXmlWriterFactory::NewSolicitacaoDemonstrativoRetornoXmlWriter(const TStrategyContext &aContext)
{
    return std::make_unique<TSolicitacaoDemonstrativoPagamentoXmlWriter320>(aContext);
}
