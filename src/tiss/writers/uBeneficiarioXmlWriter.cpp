/*
 * Writes the beneficiary of a guide as sibling tags. Two separate rules decide what varies by
 * version: one the name with the CNS, the other the identification type. The factory applies them
 * to the context's version to pick a class, and AsXML applies them again to FVersaoRegras.
 */
#include "tiss/writers/uBeneficiarioXmlWriter.h"

#include "tiss/writers/uExigenciasXmlWriter.h"

QString TAbstractBeneficiarioXmlWriter::AsXML()
{
    const TBeneficiario &b = M();
    FXML.TagValue(QStringLiteral("ans:numeroCarteira"), b.NumeroCarteira, true);
    FXML.TagValue(QStringLiteral("ans:atendimentoRN"), b.AtendimentoRN, true);
    if (!RegrasTISS::beneficiarioSemNome(FVersaoRegras)) {
        FXML.TagValueSafe(QStringLiteral("ans:nomeBeneficiario"), b.Nome, true);
        FXML.TagValue(QStringLiteral("ans:numeroCNS"), b.NumeroCNS, false);
    }
    // The schema's codes have two digits ("01"), and the identifier is base64Binary in every version.
    if (RegrasTISS::beneficiarioComTipoIdent(FVersaoRegras)) {
        // The check gets the version of the message, FContext.FVersao, not the rules version that
        // chose this branch.
        Exigencias::TipoIdentificador(b.TipoIdentificador, FContext.FVersao);
        FXML.TagInteger(QStringLiteral("ans:tipoIdent"), b.TipoIdentificador, false, QStringLiteral("00"));
    }
    FXML.TagBase64Binario(QStringLiteral("ans:identificadorBeneficiario"), b.Identificador, false);
    return FXML.XML;
}

std::unique_ptr<TAbstractBeneficiarioXmlWriter> TBeneficiarioXmlWriterFactory::NewBeneficiarioXmlWriter(
    const TStrategyContext &aContext)
{
    // This test comes first so that a version meeting both rules gets the 400 writer, not the 340
    // one.
    if (RegrasTISS::beneficiarioSemNome(aContext.FVersao)) return std::make_unique<TBeneficiarioXmlWriter400>(aContext);
    if (RegrasTISS::beneficiarioComTipoIdent(aContext.FVersao)) return std::make_unique<TBeneficiarioXmlWriter340>(aContext);
    return std::make_unique<TBeneficiarioXmlWriter320>(aContext);
}
