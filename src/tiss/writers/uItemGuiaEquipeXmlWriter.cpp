#include "tiss/writers/uItemGuiaEquipeXmlWriter.h"

#include "tiss/writers/uConversoesTISS.h"

TAbstractItemGuiaEquipeXmlWriter::TAbstractItemGuiaEquipeXmlWriter(const TStrategyContext &aContext, int aVersaoRegras)
    : TAbstractXmlWriter(aContext, aVersaoRegras),
      FMembroEquipeXmlWriter(TMembroEquipeXmlWriterFactory::NewMembroEquipeXmlWriter(aContext)),
      FProcedimentoXmlWriter(TProcedimentoXmlWriterFactory::NewProcedimentoXmlWriter(aContext))
{
}

QString TAbstractItemGuiaEquipeXmlWriter::AsXML()
{
    const TItemGuiaEquipe &i = M();
    if (RegrasTISS::temSequencialItem(FVersaoRegras))
        FXML.TagInteger(QStringLiteral("ans:sequencialItem"), i.Sequencia, true);
    FXML.TagDate(QStringLiteral("ans:dataExecucao"), i.DataExecucao, true);
    FXML.TagTime(QStringLiteral("ans:horaInicial"), i.HoraIni, false);
    FXML.TagTime(QStringLiteral("ans:horaFinal"), i.HoraFim, false);
    FXML.TagXML(QStringLiteral("ans:procedimento"), TextoDe(*FProcedimentoXmlWriter, i.Procedimento), true);
    // Procedures are counted in whole units.
    FXML.TagInteger(QStringLiteral("ans:quantidadeExecutada"), qint64(i.QuantidadeExecutada.raw() / 10000), true);
    FXML.TagValue(QStringLiteral("ans:viaAcesso"), ViaAcessoParaCodigo(i.ViaAcesso), false);
    FXML.TagValue(QStringLiteral("ans:tecnicaUtilizada"), TecnicaUtilizadaParaCodigo(i.TecnicaUtilizada), false);
    FXML.TagCurrency(QStringLiteral("ans:reducaoAcrescimo"), i.ReducaoAcrescimo, true);
    FXML.TagCurrency(QStringLiteral("ans:valorUnitario"), i.ValorUnitario, true);
    FXML.TagCurrency(QStringLiteral("ans:valorTotal"), i.ValorTotal, true);
    for (const TMembroEquipe *m : i.Equipe)
        FXML.TagXML(QStringLiteral("ans:equipeSadt"), TextoDe(*FMembroEquipeXmlWriter, *m), false);
    return FXML.XML;
}

std::unique_ptr<TAbstractItemGuiaEquipeXmlWriter> TItemGuiaEquipeXmlWriterFactory::NewItemGuiaEquipeXmlWriter(
    const TStrategyContext &aContext)
{
    if (RegrasTISS::temSequencialItem(aContext.FVersao)) return std::make_unique<TItemGuiaEquipeXmlWriter340>(aContext);
    return std::make_unique<TItemGuiaEquipeXmlWriter>(aContext);
}
