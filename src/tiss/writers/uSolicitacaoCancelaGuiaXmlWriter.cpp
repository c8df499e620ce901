/*
 * Builds the body of a cancellation request, checking the data first and writing afterwards. The
 * rule cancelamentoPorTipo selects the layout: without it the guide type comes first and the
 * guides stand directly in the body; with it a tipoCancelamento element holds either the guides or
 * one lot. Provider and guide texts come from part writers owned by this one.
 */
#include "tiss/writers/uSolicitacaoCancelaGuiaXmlWriter.h"

#include "tiss/writers/uExigenciasXmlWriter.h"

TAbstractSolicitacaoCancelaGuiaXmlWriter::TAbstractSolicitacaoCancelaGuiaXmlWriter(const TStrategyContext &aContext,
                                                                                   int aVersaoRegras)
    : TAbstractXmlWriter(aContext, aVersaoRegras),
      FContratadoSolicitanteXmlWriter(TContratadoSolicitanteXmlWriterFactory::NewContratadoSolicitanteXmlWriter(aContext)),
      FGuiaCancelamentoListXmlWriter(TGuiaCancelamentoListXmlWriterFactory::NewGuiaCancelamentoListXmlWriter(aContext))
{
}

QString TAbstractSolicitacaoCancelaGuiaXmlWriter::AsXML()
{
    const TSolicitacaoCancelaGuia &m = M();
    const bool porTipo = RegrasTISS::cancelamentoPorTipo(FVersaoRegras);
    // A lot counts only under the newer rules and when its number is not blank. It then wins over
    // the guides: with lot "15" and two guides filled in, only the lot is written.
    const bool lote = porTipo && !m.NumeroLote.trimmed().isEmpty();
    Exigencias::Contratado(m.Prestador, FContext.FVersao);
    // The type is trimmed here and again when written, so " 2 " passes and goes out as "2".
    if (!porTipo)
        Exigencias::Codigo(m.TipoGuia.trimmed(), {QStringLiteral("1"), QStringLiteral("2")}, QStringLiteral("o tipo de guia"));
    // A lot needs no guides; in the other cases an empty list is refused before anything is
    // written.
    if (!lote && m.GuiasCancelamento.Count() == 0) throw ECampoMensagem(QStringLiteral("falta uma guia a cancelar"));
    // The guides are checked (and written) by their own writer.
    const QString guias = lote ? QString() : TextoDe(*FGuiaCancelamentoListXmlWriter, static_cast<const TGuiaCancelamentoList &>(m.GuiasCancelamento));

    // Clearing comes after the checks and the guides' text, so an exception raised there leaves
    // the previous content of FXML untouched.
    FXML.Clear();
    if (!porTipo) {
        FXML.TagValue(QStringLiteral("ans:tipoGuia"), m.TipoGuia.trimmed(), true);
        FXML.TagXML(QStringLiteral("ans:dadosPrestador"), TextoDe(*FContratadoSolicitanteXmlWriter, m.Prestador), true);
        FXML.TagValue(QStringLiteral("ans:numeroProtocolo"), m.Protocolo, false);
        FXML.Append(guias);
        return FXML.XML;
    }
    FXML.TagXML(QStringLiteral("ans:dadosPrestador"), TextoDe(*FContratadoSolicitanteXmlWriter, m.Prestador), true);
    FXML.OpenTag(QStringLiteral("ans:tipoCancelamento"));
    if (!lote) {
        FXML.Append(guias);
    } else {
        FXML.OpenTag(QStringLiteral("ans:tipoCancelamentoLote"));
        FXML.TagValue(QStringLiteral("ans:numeroLote"), m.NumeroLote, true);
        FXML.TagValue(QStringLiteral("ans:numeroProtocolo"), m.Protocolo, false);
        FXML.CloseTag(QStringLiteral("ans:tipoCancelamentoLote"));
    }
    FXML.CloseTag(QStringLiteral("ans:tipoCancelamento"));
    return FXML.XML;
}

std::unique_ptr<TAbstractSolicitacaoCancelaGuiaXmlWriter>
TSolicitacaoCancelaGuiaXmlWriterFactory::NewSolicitacaoCancelaGuiaXmlWriter(const TStrategyContext &aContext)
{
    if (RegrasTISS::cancelamentoPorTipo(aContext.FVersao)) return std::make_unique<TSolicitacaoCancelaGuiaXmlWriter400>(aContext);
    return std::make_unique<TSolicitacaoCancelaGuiaXmlWriter>(aContext);
}
