/*
 * Checks the provider and the beneficiary first, then joins the text of two sub-writers into one
 * body, provider before beneficiary.
 */
#include "tiss/writers/uVerificaElegibilidadeXMLWriter.h"

#include "tiss/writers/uExigenciasXmlWriter.h"

TAbstractVerificaElegibilidadeXMLWriter::TAbstractVerificaElegibilidadeXMLWriter(const TStrategyContext &aContext,
                                                                                 int aVersaoRegras)
    : TAbstractXmlWriter(aContext, aVersaoRegras),
      FBeneficiarioElegibilidadeXmlWriter(
          TBeneficiarioElegibilidadeXmlWriterFactory::NewBeneficiarioElegibilidadeXmlWriter(aContext)),
      FContratadoSolicitanteXmlWriter(TContratadoSolicitanteXmlWriterFactory::NewContratadoSolicitanteXmlWriter(aContext))
{
}

QString TAbstractVerificaElegibilidadeXMLWriter::AsXML()
{
    // With no model set this is a blank one, so the checks see empty fields, not a null pointer.
    const TVerificaElegibilidade &m = M();
    Exigencias::Contratado(m.Prestador, FContext.FVersao);
    Exigencias::Beneficiario(m.Beneficiario, FContext.FVersao, false);

    // Without this, a second call for the same model would append another body to the first.
    FXML.Clear();
    FXML.TagXML(QStringLiteral("ans:dadosPrestador"), TextoDe(*FContratadoSolicitanteXmlWriter, m.Prestador), true);
    FXML.Append(TextoDe(*FBeneficiarioElegibilidadeXmlWriter, m.Beneficiario));
    return FXML.XML;
}

std::unique_ptr<TAbstractVerificaElegibilidadeXMLWriter>
TVerificaElegibilidadeXMLWriterFactory::NewVerificaElegibilidadeXMLWriter(const TStrategyContext &aContext)
{
    // The rules are those of 320 whatever the context's version, which the checks still read from
    // FContext.
    return std::make_unique<TVerificaElegibilidadeXMLWriter>(aContext);
}
