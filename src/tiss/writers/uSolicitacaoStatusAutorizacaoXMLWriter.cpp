/*
 * Builds the request that asks for the status of an authorisation: register and guide number, then
 * beneficiary, then provider. The last two come as ready text from part writers and are embedded
 * under this body's own element names. The checks come first, so FXML is cleared only once they
 * have passed.
 */
#include "tiss/writers/uSolicitacaoStatusAutorizacaoXMLWriter.h"

#include "tiss/writers/uExigenciasXmlWriter.h"

TAbstractSolicitacaoStatusAutorizacaoXMLWriter::TAbstractSolicitacaoStatusAutorizacaoXMLWriter(
    const TStrategyContext &aContext, int aVersaoRegras)
    : TAbstractXmlWriter(aContext, aVersaoRegras),
      FBeneficiarioXmlWriter(TBeneficiarioXmlWriterFactory::NewBeneficiarioXmlWriter(aContext)),
      FContratadoSolicitanteXmlWriter(TContratadoSolicitanteXmlWriterFactory::NewContratadoSolicitanteXmlWriter(aContext))
{
}

QString TAbstractSolicitacaoStatusAutorizacaoXMLWriter::AsXML()
{
    const TSolicitacaoStatusAutorizacao &m = M();
    Exigencias::Texto(m.NumeroGuiaPrestador, QStringLiteral("o número da guia do prestador"));
    // These two checks take the message's version from the context, the same context the part
    // writers were built from, so check and text follow the same version.
    Exigencias::Beneficiario(m.Beneficiario, FContext.FVersao, true);
    Exigencias::Contratado(m.Prestador, FContext.FVersao);

    FXML.Clear();
    FXML.OpenTag(QStringLiteral("ans:identificacaoSolicitacao"));
    FXML.TagInteger(QStringLiteral("ans:registroANS"), m.Operadora.RegistroANS, true, QStringLiteral("000000"));
    FXML.TagValue(QStringLiteral("ans:numeroGuiaPrestador"), m.NumeroGuiaPrestador, true);
    FXML.CloseTag(QStringLiteral("ans:identificacaoSolicitacao"));
    FXML.TagXML(QStringLiteral("ans:dadosBeneficiario"), TextoDe(*FBeneficiarioXmlWriter, m.Beneficiario), true);
    FXML.TagXML(QStringLiteral("ans:dadosContratado"), TextoDe(*FContratadoSolicitanteXmlWriter, m.Prestador), true);
    return FXML.XML;
}

std::unique_ptr<TAbstractSolicitacaoStatusAutorizacaoXMLWriter>
TSolicitacaoStatusAutorizacaoXMLWriterFactory::NewSolicitacaoStatusAutorizacaoXMLWriter(const TStrategyContext &aContext)
{
    // Both classes run the same AsXML(), which has no version test of its own; the choice only
    // sets the rule number handed to the base class.
    if (RegrasTISS::contratadoSemNome(aContext.FVersao))
        return std::make_unique<TSolicitacaoStatusAutorizacaoXMLWriter400>(aContext);
    return std::make_unique<TSolicitacaoStatusAutorizacaoXMLWriter320>(aContext);
}
