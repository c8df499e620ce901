/*
 * Builds the message for one lot of guides. PreencherXML runs the fixed sequence: read the
 * parties, open a transaction, have the concrete writer produce the guides, then number and
 * validate the encoded message. Each MontarGuias fills a list model from the broker's datasets
 * through a reader and renders it with the matching XML writer, and NewLoteGuias picks the class
 * from the two-letter guide type.
 */
#include "exchange/WriterGuiasZvq.h"

#include "core/uGlobal.h"
#include "core/uConfig.h"

#include "exchange/uGuiaConsultaListDatasetReader.h"
#include "exchange/uGuiaHonorarioIndividualDatasetReader.h"
#include "exchange/uGuiaOdontoDatasetReader.h"
#include "exchange/uGuiaResumoInternacaoDatasetReader.h"
#include "exchange/uGuiaSPSADTListDatasetReader.h"
#include "platform/Errors.h"
#include "tiss/writers/uGuiaConsultaListXmlWriter.h"
#include "tiss/writers/uGuiaHonorarioIndividualListXmlWriter.h"
#include "tiss/writers/uGuiaOdontoListXmlWriter.h"
#include "tiss/writers/uGuiaResumoInternacaoListXmlWriter.h"
#include "tiss/writers/uGuiaSPSADTListXmlWriter.h"
#include "tiss/writers/uLoteGuiasEncoder.h"

IDSEnvioFaturamento &TWriterGuias::Broker() const
{
    // Reached when no broker has been set, before any dataset is touched.
    if (!FDatasetBroker) throw EVelmorante(QStringLiteral("O arquivo de guias está vazio"));
    return *FDatasetBroker;
}

void TWriterGuias::PreencherXML()
{
    // An exception further down thus leaves an empty text instead of the message of an earlier
    // lot.
    FXMLString.clear();
    Dataset &guias = Broker().GetGuias();
    // Must come before the encoder is set up, which takes the parties and the lot number from
    // Origem and Destino.
    LerPartesDaGuia(guias);

    // The detail queries re-open on every move through the lot: one
    // transaction for all of them, instead of a commit per query.
    Transaction leitura(GetConfig().Conexao());
    TLoteGuiasEncoder encoder(FContext);
    encoder.Origem = &Origem;
    encoder.Destino = &Destino;
    encoder.NumeroLote = Destino.NumeroLote;
    encoder.GuiasTISS = MontarGuias();
    // Called once the guides are built, so a failure while reading them stops the work before
    // IncrementaSequencial is passed on; the commit is skipped in that case too.
    FXMLString = MensagemNumeradaValida(encoder, IncrementaSequencial, QStringLiteral("o lote %1").arg(Destino.NumeroLote));
    leitura.commit();
}

QString TWriterGuiasConsulta::MontarGuias()
{
    // Declared outside the block because the reader holds a pointer to it: the reader is destroyed
    // at the inner brace, and the filled list lives on for the XML writer. The other guide types
    // follow the same pattern.
    TGuiaConsultaList lista;
    {
        TGuiaConsultaListDatasetReader320 leitor(&lista);
        leitor.Read(Broker().GetGuias(), Broker().GetItensGuia());
    }
    return TGuiaConsultaListXmlWriterFactory::NewGuiaConsultaListXmlWriter(FContext, &lista)->AsXML();
}

QString TWriterGuiasSPSADT::MontarGuias()
{
    TGuiaSPSADTList lista;
    {
        TGuiaSPSADTListDatasetReader320 leitor(&lista);
        leitor.Read(Broker().GetGuias(), Broker().GetItensGuia(), Broker().GetEquipeMedica());
    }
    return TGuiaSPSADTListXmlWriterFactory::NewGuiaSPSADTListXmlWriter(FContext, &lista)->AsXML();
}

QString TWriterGuiasResumoInternacao::MontarGuias()
{
    TGuiaResumoInternacaoList lista;
    {
        TGuiaResumoInternacaoListDatasetReader320 leitor(&lista);
        // Besides items and medical team, this guide type also reads the declarations dataset.
        leitor.Read(Broker().GetGuias(), Broker().GetItensGuia(), Broker().GetDeclaracoes(), Broker().GetEquipeMedica());
    }
    return TGuiaResumoInternacaoListXmlWriterFactory::NewGuiaResumoInternacaoListXmlWriter(FContext, &lista)->AsXML();
}

QString TWriterGuiasHonorarioIndividual::MontarGuias()
{
    TGuiaHonorarioIndividualList lista;
    {
        TGuiaHonorarioIndividualListDatasetReader320 leitor(&lista);
        leitor.Read(Broker().GetGuias(), Broker().GetItensGuia(), Broker().GetEquipeMedica());
    }
    return TGuiaHonorarioIndividualListXmlWriterFactory::NewGuiaHonorarioIndividualListXmlWriter(FContext, &lista)->AsXML();
}

QString TWriterGuiasOdonto::MontarGuias()
{
    TGuiaOdontoList lista;
    {
        TGuiaOdontoListDatasetReader320 leitor(&lista);
        // Dental guides read the initial situation and its clinical detail in place of a medical
        // team; the clinical dataset is passed by pointer, unlike the others.
        leitor.Read(Broker().GetGuias(), Broker().GetItensGuia(), Broker().GetSituacaoInicial(), &Broker().GetSituacaoClinica());
    }
    return TGuiaOdontoListXmlWriterFactory::NewGuiaOdontoListXmlWriter(FContext, &lista)->AsXML();
}

std::unique_ptr<TWriterGuias> TWriterGuiasFactory::NewLoteGuias(const QString &TipoGuia)
{
    // Codes must match exactly, so "cs" raises the exception below just as an unknown type does.
    if (TipoGuia == u"CS") return std::make_unique<TWriterGuiasConsulta>();
    if (TipoGuia == u"SP") return std::make_unique<TWriterGuiasSPSADT>();
    if (TipoGuia == u"RI") return std::make_unique<TWriterGuiasResumoInternacao>();
    if (TipoGuia == u"HI") return std::make_unique<TWriterGuiasHonorarioIndividual>();
    if (TipoGuia == u"OD") return std::make_unique<TWriterGuiasOdonto>();
    throw EVelmorante(QStringLiteral("A exportação deste tipo de guia ainda não foi implementada"));
}
