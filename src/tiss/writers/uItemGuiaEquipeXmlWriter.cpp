/*
 * Turns one executed procedure and its team into XML text. AsXML lets ProcedimentoExecutadoXML
 * write the procedure fields into FXML, then appends the team members after them. The nested texts
 * come from two writers built in the constructor, and the order of the calls is the order of the
 * elements.
 */
#include "tiss/writers/uItemGuiaEquipeXmlWriter.h"

#include "tiss/writers/uConversoesTISS.h"

// Both nested writers are chosen from aContext, not from aVersaoRegras, so the context has to
// carry the version this writer is built for.
TAbstractItemGuiaEquipeXmlWriter::TAbstractItemGuiaEquipeXmlWriter(const TStrategyContext &aContext, int aVersaoRegras)
    : TAbstractXmlWriter(aContext, aVersaoRegras),
      FMembroEquipeXmlWriter(TMembroEquipeXmlWriterFactory::NewMembroEquipeXmlWriter(aContext)),
      FProcedimentoXmlWriter(TProcedimentoXmlWriterFactory::NewProcedimentoXmlWriter(aContext))
{
}

// Target and procedure writer come from the caller, so item writers of other classes can use it;
// it opens no enclosing element itself.
void ProcedimentoExecutadoXML(TXMLString &aXML, const TItemGuiaEquipe &i, TAbstractProcedimentoXmlWriter &aProcedimento,
                              int aVersaoRegras)
{
    if (RegrasTISS::temSequencialItem(aVersaoRegras))
        aXML.TagInteger(QStringLiteral("ans:sequencialItem"), i.Sequencia, true);
    aXML.TagDate(QStringLiteral("ans:dataExecucao"), i.DataExecucao, true);
    aXML.TagTime(QStringLiteral("ans:horaInicial"), i.HoraIni, false);
    aXML.TagTime(QStringLiteral("ans:horaFinal"), i.HoraFim, false);
    // The nested writer returns only the inner fields; the ans:procedimento element around them is
    // added here.
    aXML.TagXML(QStringLiteral("ans:procedimento"), TextoDe(aProcedimento, i.Procedimento), true);
    // Procedures are counted in whole units; a stored fraction goes out as it
    // is, and the check before numbering refuses it.
    aXML.TagQuantidade(QStringLiteral("ans:quantidadeExecutada"), i.QuantidadeExecutada, true);
    aXML.TagValue(QStringLiteral("ans:viaAcesso"), ViaAcessoParaCodigo(i.ViaAcesso), false);
    aXML.TagValue(QStringLiteral("ans:tecnicaUtilizada"), TecnicaUtilizadaParaCodigo(i.TecnicaUtilizada), false);
    aXML.TagCurrency(QStringLiteral("ans:reducaoAcrescimo"), i.ReducaoAcrescimo, true);
    aXML.TagCurrency(QStringLiteral("ans:valorUnitario"), i.ValorUnitario, true);
    aXML.TagCurrency(QStringLiteral("ans:valorTotal"), i.ValorTotal, true);
}

QString TAbstractItemGuiaEquipeXmlWriter::AsXML()
{
    const TItemGuiaEquipe &i = M();
    ProcedimentoExecutadoXML(FXML, i, *FProcedimentoXmlWriter, FVersaoRegras);
    // One member writer serves the whole team, in list order; an empty team adds no
    // ans:equipeSadt.
    for (const TMembroEquipe *m : i.Equipe)
        FXML.TagXML(QStringLiteral("ans:equipeSadt"), TextoDe(*FMembroEquipeXmlWriter, *m), false);
    return FXML.XML;
}

std::unique_ptr<TAbstractItemGuiaEquipeXmlWriter> TItemGuiaEquipeXmlWriterFactory::NewItemGuiaEquipeXmlWriter(
    const TStrategyContext &aContext)
{
    // The same test decides sequencialItem in ProcedimentoExecutadoXML, so the class chosen here
    // and the fields written change together.
    if (RegrasTISS::temSequencialItem(aContext.FVersao)) return std::make_unique<TItemGuiaEquipeXmlWriter340>(aContext);
    return std::make_unique<TItemGuiaEquipeXmlWriter>(aContext);
}
