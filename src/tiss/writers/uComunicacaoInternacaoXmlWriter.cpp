/*
 * Checks an admission or discharge notice and then writes it, with the beneficiary's text supplied
 * by a nested writer. The checks come before the first tag, so a notice they refuse raises
 * ECampoMensagem with nothing of it written. The nested writer is built once, in the constructor,
 * and used again on each AsXML call.
 */
#include "tiss/writers/uComunicacaoInternacaoXmlWriter.h"

#include "tiss/writers/uExigenciasXmlWriter.h"

namespace {

// The discharge reasons of the TISS list (dm_motivoSaida), the same in every version written.
const QList<int> kMotivosEncerramento = {11, 12, 14, 15, 16, 18, 19, 21, 22, 23, 24, 25, 26, 27,
                                         28, 31, 32, 41, 42, 43, 51, 61, 62, 63, 64, 65, 66, 67};

} // namespace

// The beneficiary writer is chosen by the context's version, not by aVersaoRegras: the notice has
// one class for all versions, yet its beneficiary still varies with the version.
TAbstractComunicacaoInternacaoXmlWriter::TAbstractComunicacaoInternacaoXmlWriter(const TStrategyContext &aContext,
                                                                                 int aVersaoRegras)
    : TAbstractXmlWriter(aContext, aVersaoRegras),
      FBeneficiarioXmlWriter(TBeneficiarioXmlWriterFactory::NewBeneficiarioXmlWriter(aContext))
{
}

QString TAbstractComunicacaoInternacaoXmlWriter::AsXML()
{
    const TComunicacaoInternacao &m = M();
    Exigencias::Beneficiario(m.Beneficiario, FContext.FVersao, true);
    Exigencias::Data(m.DataEvento, QStringLiteral("a data do evento"));
    Exigencias::Codigo(m.TipoEvento, {QStringLiteral("I"), QStringLiteral("A")}, QStringLiteral("o tipo do evento"));
    // A discharge names its reason: without one it would be written as an admission.
    if (m.MotivoEncerramento != 0 || m.TipoEvento == u"A")
        Exigencias::Codigo(m.MotivoEncerramento, kMotivosEncerramento, QStringLiteral("o motivo de encerramento"));
    else
        Exigencias::Codigo(m.TipoInternacao, {1, 2, 3, 4, 5}, QStringLiteral("o tipo de internação"));

    FXML.Clear();
    FXML.TagXML(QStringLiteral("ans:dadosBeneficiario"), TextoDe(*FBeneficiarioXmlWriter, m.Beneficiario), true);
    FXML.TagDate(QStringLiteral("ans:dataEvento"), m.DataEvento, true);
    FXML.TagValue(QStringLiteral("ans:tipoEvento"), m.TipoEvento, true);
    FXML.OpenTag(QStringLiteral("ans:dadosInternacao"));
    // The reason, not the event type, picks the element. The checks above ensure that a discharge
    // has one: "A" with 0 is refused, "A" with 12 gives ans:motivoEncerramento, and "I" with 0 and
    // type 2 gives ans:tipoInternacao.
    if (m.MotivoEncerramento != 0)
        FXML.TagInteger(QStringLiteral("ans:motivoEncerramento"), m.MotivoEncerramento, true);
    else
        FXML.TagInteger(QStringLiteral("ans:tipoInternacao"), m.TipoInternacao, true);
    FXML.CloseTag(QStringLiteral("ans:dadosInternacao"));
    return FXML.XML;
}

std::unique_ptr<TAbstractComunicacaoInternacaoXmlWriter>
TComunicacaoInternacaoXmlWriterFactory::NewComunicacaoInternacaoXmlWriter(const TStrategyContext &aContext)
{
    return std::make_unique<TComunicacaoInternacaoXmlWriter320>(aContext);
}
