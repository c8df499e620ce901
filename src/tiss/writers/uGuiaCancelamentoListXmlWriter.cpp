/*
 * Turns the list of guides to cancel into the XML fragment of the request. AsXML goes over the
 * list twice, first to check each guide and then to write it, so a bad guide raises before the
 * text is touched. The factory picks the rule version from the context, and that decides which of
 * the two element layouts is written.
 */
#include "tiss/writers/uGuiaCancelamentoListXmlWriter.h"

#include "tiss/writers/uExigenciasXmlWriter.h"

namespace {

QStringList codigosAte(int maximo)
{
    // codigosAte(3) gives "1", "2", "3"; a maximum of 0 gives an empty list, against which no type
    // is valid.
    QStringList codigos;
    for (int c = 1; c <= maximo; ++c) codigos << QString::number(c);
    return codigos;
}

} // namespace

QString TAbstractGuiaCancelamentoListXmlWriter::AsXML()
{
    // The layout follows the writer's rule version, while the next two rules follow the context's
    // own version.
    const bool porTipo = RegrasTISS::cancelamentoPorTipo(FVersaoRegras);
    const bool soNumero = RegrasTISS::cancelamentoGuiaSoNumero(FContext.FVersao);
    const QStringList tipos = codigosAte(RegrasTISS::cancelamentoTipoGuiaMaximo(FContext.FVersao));
    int n = 0;
    for (const TGuiaCancelamento *g : M()) {
        ++n;
        // The number is checked before the type because the type's message identifies the guide by
        // it.
        Exigencias::Texto(g->NumeroGuiaPrestador, QStringLiteral("o número da guia do prestador da %1ª guia a cancelar").arg(n));
        if (porTipo && !soNumero)
            Exigencias::Codigo(g->TipoGuia.trimmed(), tipos,
                               QStringLiteral("o tipo da guia %1 a cancelar").arg(g->NumeroGuiaPrestador.trimmed()));
    }

    FXML.Clear();
    for (const TGuiaCancelamento *g : M()) {
        if (!porTipo) {
            FXML.OpenTag(QStringLiteral("ans:guiasCancelamento"));
            FXML.TagValue(QStringLiteral("ans:numeroGuiaPrestador"), g->NumeroGuiaPrestador, true);
            FXML.TagValue(QStringLiteral("ans:numeroGuiaOperadora"), g->NumeroGuiaOperadora, false);
            FXML.CloseTag(QStringLiteral("ans:guiasCancelamento"));
            continue;
        }
        FXML.OpenTag(QStringLiteral("ans:tipoCancelamentoGuia"));
        if (soNumero) {
            FXML.TagValue(QStringLiteral("ans:numeroGuiaPrestador"), g->NumeroGuiaPrestador, true);
        } else {
            // Trimmed just as in the check above, so the code written is the code that was
            // accepted.
            FXML.TagValue(QStringLiteral("ans:tipoGuia"), g->TipoGuia.trimmed(), true);
            FXML.TagValue(QStringLiteral("ans:numeroGuiaPrestador"), g->NumeroGuiaPrestador, true);
            FXML.TagValue(QStringLiteral("ans:numeroGuiaOperadora"), g->NumeroGuiaOperadora, false);
            FXML.TagValue(QStringLiteral("ans:numeroProtocolo"), g->Protocolo, false);
        }
        FXML.CloseTag(QStringLiteral("ans:tipoCancelamentoGuia"));
    }
    return FXML.XML;
}

std::unique_ptr<TAbstractGuiaCancelamentoListXmlWriter>
TGuiaCancelamentoListXmlWriterFactory::NewGuiaCancelamentoListXmlWriter(const TStrategyContext &aContext)
{
    if (RegrasTISS::cancelamentoPorTipo(aContext.FVersao)) return std::make_unique<TGuiaCancelamentoListXmlWriter400>(aContext);
    return std::make_unique<TGuiaCancelamentoListXmlWriter>(aContext);
}
