#include "tiss/writers/uItemGuiaOdontoXmlWriter.h"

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
    // A tooth wins over a region; neither writes no denteRegiao.
    if (!i.CodDente.isEmpty() || !i.CodRegiao.isEmpty()) {
        FXML.OpenTag(QStringLiteral("ans:denteRegiao"));
        if (!i.CodDente.isEmpty())
            FXML.TagValue(QStringLiteral("ans:codDente"), i.CodDente, true);
        else
            FXML.TagValue(QStringLiteral("ans:codRegiao"), i.CodRegiao, true);
        FXML.CloseTag(QStringLiteral("ans:denteRegiao"));
    }
    FXML.TagValue(QStringLiteral("ans:denteFace"), i.Face, false);
    FXML.TagInteger(QStringLiteral("ans:qtdProc"), i.QuantidadeExecutada, true);
    FXML.TagCurrency(QStringLiteral("ans:qtdUS"), i.QuantidadeUS, false);
    FXML.TagCurrency(QStringLiteral("ans:valorProc"), i.ValorProcedimento, true);
    FXML.TagCurrency(QStringLiteral("ans:valorFranquia"), i.ValorFranquia, false);
    FXML.TagBoolean(QStringLiteral("ans:autorizado"), i.Autorizado, true);
    FXML.TagDate(QStringLiteral("ans:dataRealizacao"), i.DataExecucao, true);
    return FXML.XML;
}
