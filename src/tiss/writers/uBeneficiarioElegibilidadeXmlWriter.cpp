/*
 * Writes the beneficiary fields of an eligibility check as a run of sibling tags with no element
 * around them. The factory picks the class from the context's version, and AsXML puts the same
 * rule to FVersaoRegras, so the two tests have to change together. Values are read through M(), so
 * a model has to be set before AsXML runs.
 */
#include "tiss/writers/uBeneficiarioElegibilidadeXmlWriter.h"

#include "tiss/writers/uExigenciasXmlWriter.h"

QString TAbstractBeneficiarioElegibilidadeXmlWriter::AsXML()
{
    const TBeneficiario &b = M();
    FXML.Clear();
    FXML.TagValue(QStringLiteral("ans:numeroCarteira"), b.NumeroCarteira, true);
    // The two branches exclude each other here, unlike the guide's beneficiary, where a version
    // can carry both the name and the identification type.
    if (!RegrasTISS::beneficiarioSemNome(FVersaoRegras)) {
        FXML.TagValueSafe(QStringLiteral("ans:nomeBeneficiario"), b.Nome, true);
        FXML.TagValue(QStringLiteral("ans:numeroCNS"), b.NumeroCNS, false);
    } else {
        // The schema's codes have two digits ("01").
        Exigencias::TipoIdentificador(b.TipoIdentificador, FContext.FVersao);
        FXML.TagInteger(QStringLiteral("ans:tipoIdent"), b.TipoIdentificador, false, QStringLiteral("00"));
    }
    FXML.TagBase64Binario(QStringLiteral("ans:identificadorBeneficiario"), b.Identificador, false);
    FXML.TagDate(QStringLiteral("ans:validadeCarteira"), b.ValidadeCarteira, false);
    return FXML.XML;
}

std::unique_ptr<TAbstractBeneficiarioElegibilidadeXmlWriter>
TBeneficiarioElegibilidadeXmlWriterFactory::NewBeneficiarioElegibilidadeXmlWriter(const TStrategyContext &aContext)
{
    if (RegrasTISS::beneficiarioSemNome(aContext.FVersao))
        return std::make_unique<TBeneficiarioElegibilidadeXmlWriter400>(aContext);
    return std::make_unique<TBeneficiarioElegibilidadeXmlWriter>(aContext);
}
