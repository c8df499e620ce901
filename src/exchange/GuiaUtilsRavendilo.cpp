/*
 * Writes the message of one guide by its type code. AsXML on the serializer chooses a request or
 * billing strategy, and each strategy passes its own broker and writer types to escreveGuia, which
 * does the shared work. The strategies keep no data of their own: they read the guide and the
 * numbering choice from the serializer and leave both parties in it.
 */
#include "exchange/GuiaUtilsRavendilo.h"

#include "exchange/WriterGuiasZvq.h"
#include "exchange/WriterSolicitacaoZvq.h"
#include "exchange/uDatasetGuiasRavendilo.h"
#include "exchange/uGeraLotesGuias.h"
#include "platform/Errors.h"

namespace {

QString tipoGuia(const Dataset &guia) { return guia.FieldByName(QStringLiteral("TIPO_GUIA")).AsString().trimmed(); }

bool ehFaturamento(const QString &tipo)
{
    return tipo == u"CS" || tipo == u"SP" || tipo == u"RI" || tipo == u"HI" || tipo == u"OD";
}

// Writes one message with the broker of the guide on the serializer's row, and hands its parties back.
template <typename TBroker, typename TWriter>
QString escreveGuia(TRavendiloGuiaTISSSerializer &serializer, std::unique_ptr<TWriter> writer, const QString &tipo)
{
    auto broker = std::make_shared<TBroker>(tipo);
    // The broker loads the guide again by its id, so the serializer's row needs only ID_GUIA and
    // TIPO_GUIA here.
    broker->Open(serializer.Guia().FieldByName(QStringLiteral("ID_GUIA")).AsInteger());
    writer->setDataBroker(broker);
    // Set before GetXML, so that the choice holds while the message is written.
    writer->IncrementaSequencial = serializer.IncrementaSequencial();
    const QString xml = writer->GetXML();
    // Copied out before the writer is destroyed at the end of this function.
    serializer.Origem().Assign(writer->Origem);
    serializer.Destino().Assign(writer->Destino);
    return xml;
}

} // namespace

QString TGuiaTISSFaturamento::AsXML()
{
    const QString tipo = tipoGuia(FSerializer.Guia());
    return escreveGuia<TDSEnvioFaturamentoGuia>(FSerializer, TWriterGuiasFactory::NewLoteGuias(tipo), tipo);
}

QString TGuiaTISSSolicitacao::AsXML()
{
    const QString tipo = tipoGuia(FSerializer.Guia());
    return escreveGuia<TDSEnvioSolicitacaoGuia>(FSerializer, TWriterSolicitacaoFactory::NewSolicitacao(tipo), tipo);
}

TRavendiloGuiaTISSSerializer::TRavendiloGuiaTISSSerializer(Dataset &Guia, Dataset *ItemGuia)
    : TGuiaTISSSerializer(Guia, ItemGuia)
{
}

TRavendiloGuiaTISSSerializer::~TRavendiloGuiaTISSSerializer() = default;

QString TRavendiloGuiaTISSSerializer::AsXML()
{
    // Drops the strategy of an earlier call first, so a refused type leaves none behind.
    FXMLStrategy.reset();
    const QString tipo = tipoGuia(Guia());
    // Requests are tested first, so a code accepted by both tests is written as a request.
    if (TGeraLotesGuias::EhSolicitacao(tipo))
        FXMLStrategy = std::make_unique<TGuiaTISSSolicitacao>(*this);
    else if (ehFaturamento(tipo))
        FXMLStrategy = std::make_unique<TGuiaTISSFaturamento>(*this);
    else
        throw EVelmorante(QStringLiteral("Tipo de guia sem mensagem TISS: \"%1\"").arg(tipo));
    return FXMLStrategy->AsXML();
}

qint64 TRavendiloGuiaTISSSerializer::SequencialTransmissao() const
{
    // With numbering off it returns 0 without asking for the next number.
    return FIncrementaSequencial ? ProximoSequencialTransmissao() : 0;
}
