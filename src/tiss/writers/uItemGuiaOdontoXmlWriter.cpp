/*
 * Writes one dental procedure as XML text: sequence number where the rules have it, procedure,
 * tooth or region, face, quantities, amounts, authorization and date. The order of the calls is
 * the order of the elements.
 */
#include "tiss/writers/uItemGuiaOdontoXmlWriter.h"

void DenteRegiaoXML(TXMLString &aXML, const QString &aCodDente, const QString &aCodRegiao)
{
    // Without this return, an item with neither code would get a denteRegiao holding an empty
    // codRegiao.
    if (aCodDente.isEmpty() && aCodRegiao.isEmpty()) return;
    aXML.OpenTag(QStringLiteral("ans:denteRegiao"));
    // Only one of the two is written: tooth "11" with a region also filled in gives codDente 11
    // and drops the region.
    if (!aCodDente.isEmpty())
        aXML.TagValue(QStringLiteral("ans:codDente"), aCodDente, true);
    else
        aXML.TagValue(QStringLiteral("ans:codRegiao"), aCodRegiao, true);
    aXML.CloseTag(QStringLiteral("ans:denteRegiao"));
}

TAbstractItemGuiaOdontoXmlWriter::TAbstractItemGuiaOdontoXmlWriter(const TStrategyContext &aContext, int aVersaoRegras)
    : TAbstractXmlWriter(aContext, aVersaoRegras),
      FProcedimentoXmlWriter(TProcedimentoXmlWriterFactory::NewProcedimentoXmlWriter(aContext))
{
}

QString TAbstractItemGuiaOdontoXmlWriter::AsXML()
{
    const TItemGuiaOdonto &i = M();
    if (RegrasTISS::temSequencialItem(FVersaoRegras))
        FXML.TagInteger(QStringLiteral("ans:sequencialItem"), i.Sequencia, true);
    FXML.TagXML(QStringLiteral("ans:procSolic"), TextoDe(*FProcedimentoXmlWriter, i.Procedimento), true);
    DenteRegiaoXML(FXML, i.CodDente, i.CodRegiao);
    FXML.TagValue(QStringLiteral("ans:denteFace"), i.Face, false);
    FXML.TagInteger(QStringLiteral("ans:qtdProc"), i.QuantidadeExecutada, true);
    FXML.TagCurrency(QStringLiteral("ans:qtdUS"), i.QuantidadeUS, false);
    FXML.TagCurrency(QStringLiteral("ans:valorProc"), i.ValorProcedimento, true);
    // The flag comes from the item, since the amount alone cannot tell a franquia of zero from one
    // that was not given.
    FXML.TagCurrency(QStringLiteral("ans:valorFranquia"), i.ValorFranquia, i.FranquiaInformada);
    FXML.TagBoolean(QStringLiteral("ans:autorizado"), i.Autorizado, true);
    FXML.TagDate(QStringLiteral("ans:dataRealizacao"), i.DataExecucao, true);
    return FXML.XML;
}
