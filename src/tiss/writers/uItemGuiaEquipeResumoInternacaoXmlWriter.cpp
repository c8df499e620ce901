/*
 * Writes one procedure of a hospital-stay summary with its team, and picks among three version
 * classes. The common procedure fields come first, then the consumption centre where the rules
 * have it, then the team.
 */
#include "tiss/writers/uItemGuiaEquipeResumoInternacaoXmlWriter.h"

#include "tiss/writers/uItemGuiaEquipeXmlWriter.h"

TAbstractItemGuiaEquipeResumoInternacaoXmlWriter::TAbstractItemGuiaEquipeResumoInternacaoXmlWriter(
    const TStrategyContext &aContext, int aVersaoRegras)
    : TAbstractXmlWriter(aContext, aVersaoRegras),
      FMembroEquipeXmlWriter(TMembroEquipeXmlWriterFactory::NewMembroEquipeXmlWriter(aContext)),
      FProcedimentoXmlWriter(TProcedimentoXmlWriterFactory::NewProcedimentoXmlWriter(aContext))
{
}

QString TAbstractItemGuiaEquipeResumoInternacaoXmlWriter::AsXML()
{
    const TItemGuiaEquipe &i = M();
    ProcedimentoExecutadoXML(FXML, i, *FProcedimentoXmlWriter, FVersaoRegras);
    // Sits between the shared fields and the team, so it cannot be moved into the loop or after it
    // without changing the element order.
    if (RegrasTISS::procedimentoInternacaoComCentroConsumo(FVersaoRegras))
        FXML.TagInteger(QStringLiteral("ans:centroConsumo"), i.CentroConsumo, false);
    // Each member gets two levels, ans:identEquipe around ans:identificacaoEquipe, where the
    // individual fee guide uses a single ans:profissionais.
    for (const TMembroEquipe *m : i.Equipe) {
        FXML.OpenTag(QStringLiteral("ans:identEquipe"));
        FXML.TagXML(QStringLiteral("ans:identificacaoEquipe"), TextoDe(*FMembroEquipeXmlWriter, *m), true);
        FXML.CloseTag(QStringLiteral("ans:identEquipe"));
    }
    return FXML.XML;
}

std::unique_ptr<TAbstractItemGuiaEquipeResumoInternacaoXmlWriter>
TItemGuiaEquipeResumoInternacaoXmlWriterFactory::NewItemGuiaEquipeResumoInternacaoXmlWriter(const TStrategyContext &aContext)
{
    // Tested before the sequence rule, so that a version meeting both gets the 430 class and keeps
    // its consumption centre.
    if (RegrasTISS::procedimentoInternacaoComCentroConsumo(aContext.FVersao))
        return std::make_unique<TItemGuiaEquipeResumoInternacaoXmlWriter430>(aContext);
    if (RegrasTISS::temSequencialItem(aContext.FVersao))
        return std::make_unique<TItemGuiaEquipeResumoInternacaoXmlWriter340>(aContext);
    return std::make_unique<TItemGuiaEquipeResumoInternacaoXmlWriter>(aContext);
}
