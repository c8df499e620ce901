/*
 * Turns the dataset rows of one request guide into the finished message text. PreencherXML takes
 * the parties and version from the guide row, has the concrete type build the content through
 * MontarSolicitacao, and hands the filled encoder to MensagemNumeradaValida for numbering and
 * checking. One template serves the four request types, which differ in model, reader and writer,
 * and the factory picks among them by code. The broker must be set before the first GetXML, since
 * parties and content are both read through it.
 */
#include "exchange/WriterSolicitacaoZvq.h"

#include "core/uConfig.h"
#include "core/uGlobal.h"
#include "exchange/uSolicitacaoDatasetReader.h"
#include "platform/Errors.h"
#include "tiss/writers/uLoteGuiasEncoder.h"
#include "tiss/writers/uSolicitacaoXmlWriter.h"

#include <type_traits>

TbaseEnvioSolicitacao &TWriterSolicitacao::Broker() const
{
    // Without a broker there is no guide to read, so PreencherXML stops here before it opens its
    // transaction.
    if (!FDatasetBroker) throw EVelmorante(QStringLiteral("O arquivo de guias está vazio"));
    return *FDatasetBroker;
}

void TWriterSolicitacao::PreencherXML()
{
    // Emptied first, so a failure further down leaves no earlier text for GetXML to return and its
    // next call tries again.
    FXMLString.clear();
    // Must precede the encoder and MontarSolicitacao: both use FContext, and this call replaces
    // the constructor's version 321 with the row's.
    LerPartesDaGuia(Broker().GetGuias());
    Transaction leitura(GetConfig().Conexao());
    TSolicitacaoProcedimentosEncoder encoder(FContext);
    encoder.Origem = &Origem;
    encoder.Destino = &Destino;
    encoder.GuiasTISS = MontarSolicitacao();
    // The phrase passed here ends up in refusals: lot 57 gives "Não foi possível gerar o lote 57",
    // a lot number of 0 "Não foi possível gerar a solicitação".
    FXMLString = MensagemNumeradaValida(encoder, IncrementaSequencial,
                                        Destino.NumeroLote > 0 ? QStringLiteral("o lote %1").arg(Destino.NumeroLote)
                                                               : QStringLiteral("a solicitação"));
    leitura.commit();
}

namespace {

TDatasetsAnexosSolicitacao anexos(TbaseEnvioSolicitacao &b)
{
    // Filled by position, each annex followed by its items, so the order must match the fields of
    // TDatasetsAnexosSolicitacao.
    return {b.GetAnexoQuimioterapia(), b.GetItensAnexoQuimioterapia(), b.GetAnexoRadioterapia(),
            b.GetItensAnexoRadioterapia(), b.GetAnexoOPME(), b.GetItensAnexoOPME()};
}

// One request type: its model, its reader and its writer factory.
template <typename TModelo, typename TLeitor, auto NovoWriter, void (TLeitor::*Apontar)(TModelo *)>
class TWriterSolicitacaoDe : public TWriterSolicitacao {
protected:
    QString MontarSolicitacao() override
    {
        TModelo modelo;
        {
            // The reader fills modelo through the pointer and is gone before the writer reads it.
            TLeitor leitor;
            (leitor.*Apontar)(&modelo);
            Ler(leitor);
        }
        return NovoWriter(FContext, &modelo)->AsXML();
    }

private:
    void Ler(TLeitor &leitor)
    {
        // The branch not taken is never instantiated, so each reader needs only the Read signature
        // its own branch calls.
        if constexpr (std::is_same_v<TLeitor, TSolicitacaoOdontoDatasetReader320>)
            leitor.Read(Broker().GetGuias(), Broker().GetItensGuia(), Broker().GetAnexoOdontologia(),
                        &Broker().GetSituacaoClinica());
        else
            leitor.Read(Broker().GetGuias(), Broker().GetItensGuia(), anexos(Broker()));
    }
};

std::unique_ptr<TAbstractSolicitacaoSPSADTXMLWriter> novoSPSADT(const TStrategyContext &c, const TSolicitacaoSPSADT *m)
{
    return TSolicitacaoSPSADTXMLWriterFactory::NewSolicitacaoSPSADTXMLWriter(c, m);
}
std::unique_ptr<TAbstractSolicitacaoInternacaoXmlWriter> novoInternacao(const TStrategyContext &c,
                                                                        const TSolicitacaoInternacao *m)
{
    return TSolicitacaoInternacaoXmlWriterFactory::NewSolicitacaoInternacaoXmlWriter(c, m);
}
std::unique_ptr<TAbstractSolicitacaoProrrogacaoXMLWriter> novoProrrogacao(const TStrategyContext &c,
                                                                          const TSolicitacaoProrrogacao *m)
{
    return TSolicitacaoProrrogacaoXMLWriterFactory::NewSolicitacaoProrrogacaoXMLWriter(c, m);
}
std::unique_ptr<TAbstractSolicitacaoOdontoXmlWriter> novoOdonto(const TStrategyContext &c, const TSolicitacaoOdonto *m)
{
    return TSolicitacaoOdontoXmlWriterFactory::NewSolicitacaoOdontoXmlWriter(c, m);
}

using TWriterSolicitacaoSPSADT = TWriterSolicitacaoDe<TSolicitacaoSPSADT, TSolicitacaoSPSADTDatasetReader320, novoSPSADT,
                                                      &TSolicitacaoSPSADTDatasetReader320::setSolicitacaoSPSADT>;
using TWriterSolicitacaoInternacao =
    TWriterSolicitacaoDe<TSolicitacaoInternacao, TSolicitacaoInternacaoDatasetReader320, novoInternacao,
                         &TSolicitacaoInternacaoDatasetReader320::setSolicitacaoInternacao>;
using TWriterSolicitacaoProrrogacao =
    TWriterSolicitacaoDe<TSolicitacaoProrrogacao, TSolicitacaoProrrogacaoDatasetReader320, novoProrrogacao,
                         &TSolicitacaoProrrogacaoDatasetReader320::setSolicitacaoProrrogacao>;
using TWriterSolicitacaoOdonto = TWriterSolicitacaoDe<TSolicitacaoOdonto, TSolicitacaoOdontoDatasetReader320, novoOdonto,
                                                      &TSolicitacaoOdontoDatasetReader320::setSolicitacaoOdonto>;

} // namespace

std::unique_ptr<TWriterSolicitacao> TWriterSolicitacaoFactory::NewSolicitacao(const QString &TipoGuia)
{
    // Codes compare exactly, case included, so "so" raises. The writer returned still has no
    // broker.
    if (TipoGuia == u"A") return std::make_unique<TWriterSolicitacaoSPSADT>();
    if (TipoGuia == u"SI") return std::make_unique<TWriterSolicitacaoInternacao>();
    if (TipoGuia == u"SPR") return std::make_unique<TWriterSolicitacaoProrrogacao>();
    if (TipoGuia == u"SO") return std::make_unique<TWriterSolicitacaoOdonto>();
    throw EVelmorante(QStringLiteral("A exportação deste tipo de guia ainda não foi implementada"));
}
