// Reading a SOLICITACAO_PROCEDIMENTOS request of 20,000 requested items and
// an ENVIO_ANEXO lot of 100 initial dental situations, both written by the
// project's writers, against pugixml's bare parse of the same bytes, in one
// run: parse, identification and decoding. Targets: each at most twice its
// bare parse, and a peak memory above the present one of at most three
// times the file (the parsed document included).

#include "tiss/readers/uDocumentoTISS.h"
#include "tiss/readers/uIdentificadorMensagem.h"
#include "tiss/readers/uLoteAnexosDecoder.h"
#include "tiss/readers/uSolicitacaoProcedimentoXMLReader.h"
#include "tiss/writers/uLoteAnexosEncoder.h"
#include "tiss/writers/uLoteGuiasEncoder.h"
#include "tiss/writers/uSituacaoInicialGuiaXmlWriter.h"
#include "tiss/writers/uSolicitacaoXmlWriter.h"
#include "tiss/xml/uTextoLatin1.h"

#include <QCoreApplication>
#include <QFile>
#include "MemoriaPico.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

namespace {

constexpr int kItens = 20000;
constexpr int kSituacoes = 100;

TStrategyContext contexto()
{
    TStrategyContext c;
    c.FVersao = 430;
    return c;
}

QByteArray mensagem(TMensagemTISSEncoder &e)
{
    static TOrigemDestino origem, destino;
    origem.CodigoNaOperadora = QStringLiteral("4068");
    destino.RegistroANS = 309222;
    e.Sequencia = 1;
    e.Origem = &origem;
    e.Destino = &destino;
    return XMLParaLatin1(e.GetMensagem());
}

TBeneficiario beneficiario()
{
    TBeneficiario b;
    b.NumeroCarteira = QStringLiteral("00123456789");
    b.Nome = QStringLiteral("Maria da Conceição");
    b.AtendimentoRN = QStringLiteral("N");
    return b;
}

const QByteArray &Pedido()
{
    static const QByteArray xml = [] {
        TSolicitacaoSPSADT s;
        s.RegistroANS = 309222;
        s.NumeroGuiaPrestador = QStringLiteral("G1");
        s.Beneficiario = beneficiario();
        s.ContratadoSolicitante.CodigoOperadora = QStringLiteral("4068");
        s.ContratadoSolicitante.Nome = QStringLiteral("Clínica");
        s.ProfissionalSolicitante.Nome = QStringLiteral("Dra. Ana");
        s.ProfissionalSolicitante.SiglaConselho = QStringLiteral("CRM");
        s.ProfissionalSolicitante.NumeroConselho = QStringLiteral("1234");
        s.ProfissionalSolicitante.UFConselho = QStringLiteral("SP");
        s.ProfissionalSolicitante.CBOS = QStringLiteral("225125");
        s.CaraterAtendimento = QStringLiteral("1");
        s.DataSolicitacao = QDate(2026, 11, 1);
        s.Executante.CodigoOperadora = QStringLiteral("88");
        s.Executante.CNES = QStringLiteral("1234567");
        for (int i = 0; i < kItens; ++i) {
            TItemSolicitacao *item = s.Procedimentos.Add();
            item->Procedimento.Tabela = 22;
            item->Procedimento.Codigo = QStringLiteral("4030%1").arg(1000 + i % 9000);
            item->Procedimento.Descricao = QStringLiteral("Procedimento de exame %1").arg(i);
            item->Quantidade = Currency::fromUnits(1 + i % 5);
        }
        TSolicitacaoProcedimentosEncoder e(contexto());
        e.GuiasTISS = TSolicitacaoSPSADTXMLWriterFactory::NewSolicitacaoSPSADTXMLWriter(contexto(), &s)->AsXML();
        return mensagem(e);
    }();
    return xml;
}

const QByteArray &LoteSituacoes()
{
    static const QByteArray xml = [] {
        auto writer = TSituacaoInicialAnexoXmlWriterFactory::NewSituacaoInicialAnexoXmlWriter(contexto());
        QString anexos;
        for (int k = 0; k < kSituacoes; ++k) {
            TSituacaoInicial s;
            s.RegistroANS = 309222;
            s.NumeroGuiaAnexo = QStringLiteral("SI%1").arg(k);
            s.NumeroGuiaReferenciada = QStringLiteral("OD%1").arg(k);
            s.Beneficiario = beneficiario();
            for (int d = 11; d <= 48; ++d) {
                if (d % 10 == 0 || d % 10 == 9) continue;
                TSituacaoClinica *c = s.SituacaoClinica.Add();
                c->ElementoDentario = QString::number(d);
                c->CondicaoClinica = QStringLiteral("H");
            }
            s.observacao = QStringLiteral("Sem alterações");
            anexos += QStringLiteral("<ans:anexoSituacaoInicial>") + TextoDe(*writer, s) + QStringLiteral("</ans:anexoSituacaoInicial>");
        }
        TLoteAnexosEncoder e(contexto());
        e.NumeroLote = 1;
        e.AnexosTISS = anexos;
        return mensagem(e);
    }();
    return xml;
}

void ParseBruto(benchmark::State &state, const QByteArray &(*arquivo)())
{
    const QByteArray &xml = arquivo();
    for (auto _ : state) {
        pugi::xml_document doc;
        benchmark::DoNotOptimize(doc.load_buffer(xml.constData(), size_t(xml.size())));
    }
    state.counters["KB"] = double(xml.size()) / 1024.0;
    state.counters["pico_x_arquivo"] =
        PicoDoParseXArquivo(xml);
    state.SetBytesProcessed(state.iterations() * xml.size());
}

int LerPedido(const QByteArray &xml)
{
    TDocumentoTISS doc(xml);
    if (TIdentificadorMensagem::TipoSolicitacao(doc) != TTipoSolicitacao::tsSPSADT) qFatal("pedido não reconhecido");
    TSolicitacaoSPSADT s;
    TSolicitacaoSPSADTDecoder d;
    d.setXmlDocument(doc);
    d.SetSolicitacao(&s);
    d.Decode();
    return s.Procedimentos.Count();
}

int LerSituacoes(const QByteArray &xml)
{
    TDocumentoTISS doc(xml);
    if (TIdentificadorMensagem::TipoAnexo(doc) != TTipoAnexo::taOdonto) qFatal("lote não reconhecido");
    TSituacaoInicialList lista;
    TLoteAnexoOdontoDecoder d(doc, &lista);
    d.Decode();
    return lista.Count();
}

void IdentificarEDecodificar(benchmark::State &state, const QByteArray &(*arquivo)(), int (*ler)(const QByteArray &), int esperado)
{
    const QByteArray &xml = arquivo();
    int lidos = 0;
    for (auto _ : state) benchmark::DoNotOptimize(lidos = ler(xml));
    if (lidos != esperado) state.SkipWithError("wrong count");
    state.counters["lidos"] = lidos;
    state.counters["pico_x_arquivo"] = PicoDe([&] { ler(xml); }) / double(xml.size());
    state.SetBytesProcessed(state.iterations() * xml.size());
}

} // namespace

BENCHMARK_CAPTURE(ParseBruto, pedido_20000_itens, &Pedido)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(IdentificarEDecodificar, pedido_20000_itens, &Pedido, &LerPedido, kItens)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ParseBruto, lote_100_situacoes, &LoteSituacoes)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(IdentificarEDecodificar, lote_100_situacoes, &LoteSituacoes, &LerSituacoes, kSituacoes)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
