// The message core in one run: a lot of 100 SP/SADT guides (about 1 MB)
// written and hashed against pugixml's parse of the same file, and the
// cached XSD check side by side with libxml2's own compile-once streaming
// validation of the same bytes and with an `xmllint --noout --schema`
// process on the same file; then the time and peak memory of the menu's
// check (read, hash, XSD) of a 50 MB message, of a 50 MB message with tens
// of thousands of schema errors (the error window's road) and of each
// hostile file, each in a child process.
// Targets: write+hash at most 3x the parse; the cached check and the check
// of the text in memory within 1.2x of libxml2's own streaming validation;
// a 50 MB check within 3x its size; the xmllint process is information only. The
// ratios are taken from each side run in turns with its anchor in one
// process (Alternado.h); the table of Google Benchmark before them shows
// the parts.

#include "exchange/WriterGuiasZvq.h"
#include "exchange/uDM_ValidacaoXML_TISS.h"
#include "exchange/uDatasetGuiasRavendilo.h"
#include "exchange/uGuiaSPSADTListDatasetReader.h"
#include "platform/Errors.h"
#include "platform/Notify.h"
#include "tiss/writers/uGuiaSPSADTListXmlWriter.h"
#include "tiss/writers/uLoteGuiasEncoder.h"
#include "tiss/xml/uHashTISS.h"
#include "tiss/xml/uLeitorXMLTISS.h"
#include "tiss/xml/uValidadorXSD.h"

#include "AmostraSADT.h"
#include "Alternado.h"
#include "BancoLoteSPSADT.h"
#include "Silencio.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <libxml/parser.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlschemas.h>

#include <cstdio>
#include <regex>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kGuias = 100;
constexpr int kItensPorGuia = 10;

BancoLoteSPSADT &banco()
{
    static BancoLoteSPSADT b(kGuias, kItensPorGuia);
    return b;
}

// The lot's guides read once from the database into the model, with the
// parties and version the lot writer found: what is timed is only the
// writing of the model and of the envelope, and the hash.
struct Modelo {
    TGuiaSPSADTList lista;
    TOrigemDestino origem, destino;
    TStrategyContext contexto;

    Modelo()
    {
        banco();
        auto broker = std::make_shared<TDSEnvioFaturamentoLote>(QStringLiteral("SP"));
        broker->Open(QStringLiteral("1"));
        auto writer = TWriterGuiasFactory::NewLoteGuias(QStringLiteral("SP"));
        writer->setDataBroker(broker);
        writer->IncrementaSequencial = false;
        writer->GetXML();
        origem = writer->Origem;
        destino = writer->Destino;
        contexto = writer->Context();
        // The writer left the broker at the end of the lot.
        broker = std::make_shared<TDSEnvioFaturamentoLote>(QStringLiteral("SP"));
        broker->Open(QStringLiteral("1"));
        Transaction leitura(GetConfig().Conexao());
        TGuiaSPSADTListDatasetReader320 leitor(&lista);
        leitor.Read(broker->GetGuias(), broker->GetItensGuia(), broker->GetEquipeMedica());
        leitura.commit();
    }
};

Modelo &modelo()
{
    static Modelo m;
    return m;
}

QString EscreverGuias()
{
    Modelo &m = modelo();
    return TGuiaSPSADTListXmlWriterFactory::NewGuiaSPSADTListXmlWriter(m.contexto, &m.lista)->AsXML();
}

QString Envelope(const QString &guias)
{
    Modelo &m = modelo();
    TLoteGuiasEncoder encoder(m.contexto);
    encoder.Origem = &m.origem;
    encoder.Destino = &m.destino;
    encoder.NumeroLote = 1;
    encoder.GuiasTISS = guias;
    return encoder.GetMensagem();
}

QString EscreverLote() { return Envelope(EscreverGuias()); }

// The written lot, saved once as a file for the parse and for xmllint.
struct Lote {
    QTemporaryDir dir;
    QString texto;
    QByteArray bytes;
    QString arquivo;
    QString schema;

    Lote()
    {
        banco();
        texto = EscreverLote();
        bytes = texto.toLatin1();
        arquivo = dir.filePath(QStringLiteral("lote.xml"));
        QFile f(arquivo);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        f.close();
        schema = ArquivoSchemaTISS(PastaSchemasTISS(), TBaseValidacaoXMLTISS::VersaoDoXml(texto));
        if (schema.isEmpty()) qFatal("schema do lote ausente em %s", qPrintable(PastaSchemasTISS()));
    }
};

Lote &lote()
{
    static Lote l;
    return l;
}

void EscreverEHash(benchmark::State &state)
{
    lote();
    for (auto _ : state) {
        const QString xml = EscreverLote();
        benchmark::DoNotOptimize(xml.size());
    }
    state.counters["bytes"] = double(lote().bytes.size());
    state.counters["guias"] = kGuias;
}

// The two halves of the writing, to show where its time goes.
void SoGuias(benchmark::State &state)
{
    lote();
    for (auto _ : state) benchmark::DoNotOptimize(EscreverGuias().size());
}

void SoEnvelopeEHash(benchmark::State &state)
{
    lote();
    const QString guias = EscreverGuias();
    for (auto _ : state) benchmark::DoNotOptimize(Envelope(guias).size());
}

void ParseDoLote()
{
    const QByteArray &b = lote().bytes;
    pugi::xml_document doc;
    benchmark::DoNotOptimize(doc.load_buffer(b.constData(), size_t(b.size())));
}

void ParsePugixml(benchmark::State &state)
{
    for (auto _ : state) ParseDoLote();
    state.SetBytesProcessed(state.iterations() * lote().bytes.size());
}

// The program's check of the file's bytes, its schema compiled once and kept.
void ValidarComCache(benchmark::State &state)
{
    const Lote &l = lote();
    const TTextoXML texto = TTextoXML::DeArquivo(l.bytes);
    ValidarTextoContraSchema(texto, l.schema); // compiles the schema
    for (auto _ : state) {
        const QList<TErroXML> erros = ValidarTextoContraSchema(texto, l.schema);
        if (!erros.isEmpty()) state.SkipWithError(erros.first().Mensagem.toStdString().c_str());
    }
    state.SetBytesProcessed(state.iterations() * l.bytes.size());
}

// The same check of a message written in memory (a text), as the lot roads do.
void ValidarTextoComCache(benchmark::State &state)
{
    const Lote &l = lote();
    ValidarXMLContraSchema(l.texto, l.schema);
    for (auto _ : state) {
        const QList<TErroXML> erros = ValidarXMLContraSchema(l.texto, l.schema);
        if (!erros.isEmpty()) state.SkipWithError(erros.first().Mensagem.toStdString().c_str());
    }
}

// libxml2 by itself: the schema compiled once, each iteration one streaming
// (SAX) validation of the same bytes, as a program written for it would do.
struct SchemaLibxml2 {
    xmlSchemaPtr schema = nullptr;
    SchemaLibxml2()
    {
        xmlInitParser();
        xmlSchemaParserCtxtPtr pc = xmlSchemaNewParserCtxt(QFile::encodeName(lote().schema).constData());
        schema = pc ? xmlSchemaParse(pc) : nullptr;
        if (pc) xmlSchemaFreeParserCtxt(pc);
        if (!schema) qFatal("schema não compilou");
    }
    ~SchemaLibxml2() { xmlSchemaFree(schema); }
    // One streaming validation of the lot's bytes; false when refused.
    bool Valida() const
    {
        const Lote &l = lote();
        xmlSchemaValidCtxtPtr vc = xmlSchemaNewValidCtxt(schema);
        xmlParserInputBufferPtr entrada =
            xmlParserInputBufferCreateMem(l.bytes.constData(), int(l.bytes.size()), XML_CHAR_ENCODING_NONE);
        const int r = xmlSchemaValidateStream(vc, entrada, XML_CHAR_ENCODING_NONE, nullptr, nullptr);
        xmlSchemaFreeValidCtxt(vc);
        return r == 0;
    }
};

void Libxml2Streaming(benchmark::State &state)
{
    const SchemaLibxml2 s;
    for (auto _ : state)
        if (!s.Valida()) state.SkipWithError("libxml2 rejeitou o lote");
    state.SetBytesProcessed(state.iterations() * lote().bytes.size());
}

void ProcessoXmllint(benchmark::State &state)
{
    const Lote &l = lote();
    for (auto _ : state) {
        QProcess p;
        p.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--schema"), l.schema, l.arquivo});
        if (!p.waitForFinished(60000) || p.exitCode() != 0) state.SkipWithError("xmllint falhou ou rejeitou o lote");
    }
}

BENCHMARK(ParsePugixml)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(EscreverEHash)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(SoGuias)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(SoEnvelopeEHash)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(ValidarComCache)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(Libxml2Streaming)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(ValidarTextoComCache)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(ProcessoXmllint)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5)->ReportAggregatesOnly(true);

struct Medida {
    double segundos = 0;
    long picoKb = 0;
    QString resultado;
};

// The menu's check of a file in a child process: its time, the child's peak
// resident memory and the outcome (the message shown, or "válido").
Medida MedirEmFilho(const QString &arquivo)
{
    int canal[2];
    if (pipe(canal) != 0) qFatal("pipe");
    QElapsedTimer t;
    t.start();
    const pid_t pid = fork();
    if (pid == 0) {
        close(canal[0]);
        QString r;
        if (!arquivo.isEmpty()) {
            auto sink = std::make_shared<Silencio>();
            Notify::install(sink);
            TDM_ValidacaoXML_TISS::SetViewFactory({});
            try {
                TDM_ValidacaoXML_TISS dm;
                r = dm.ValidarArquivoXML(arquivo) ? QStringLiteral("válido") : sink->ultima;
            } catch (const EVelmorante &e) {
                r = e.message();
            }
        }
        r.replace(QFileInfo(arquivo).absolutePath() + u'/', QString());
        const QByteArray b = r.left(110).simplified().toUtf8();
        [[maybe_unused]] const auto n = write(canal[1], b.constData(), size_t(b.size()));
        _exit(0);
    }
    close(canal[1]);
    QByteArray saida;
    char buf[256];
    for (ssize_t n; (n = read(canal[0], buf, sizeof buf)) > 0;) saida.append(buf, n);
    close(canal[0]);
    int status = 0;
    rusage uso{};
    wait4(pid, &status, 0, &uso);
    return {double(t.nsecsElapsed()) / 1e9, uso.ru_maxrss, QString::fromUtf8(saida)};
}

QByteArray Amostra(const QString &nome)
{
    QFile f(PastaAmostras() + u'/' + nome);
    if (!f.open(QIODevice::ReadOnly)) qFatal("amostra ausente: %s", qPrintable(f.fileName()));
    return f.readAll();
}

// The lot with the expenses of each guide repeated to about 50 MB (a lot
// holds at most 100 guides, a guide any number of expenses), wrapped and
// hashed by the lot encoder: a valid message, so the check goes through
// the hash and the XSD.
// With ComErros, every expense carries a code the schema refuses: the same
// size with tens of thousands of errors, for the error window's road.
QByteArray Mensagem50MB(bool ComErros = false)
{
    QString guias = EscreverGuias();
    const qsizetype ini = guias.indexOf(QStringLiteral("<ans:despesa>"));
    const qsizetype fim = guias.indexOf(QStringLiteral("</ans:outrasDespesas>"), ini);
    if (ini < 0 || fim < 0) qFatal("lote sem despesas");
    const QString despesas = guias.mid(ini, fim - ini);
    QString repetidas = despesas;
    if (ComErros) repetidas.replace(QStringLiteral("<ans:codigoDespesa>"), QStringLiteral("<ans:codigoDespesa>9"));
    const qsizetype vezes = 50 * 1024 * 1024 / (kGuias * despesas.size()) + 1;
    guias.replace(despesas, repetidas.repeated(vezes));
    return Envelope(guias).toLatin1();
}

void MedirArquivos()
{
    QTemporaryDir dir;
    const QByteArray boa = Amostra(QStringLiteral("lote-exemplo-4.03.00.xml"));
    QByteArray funda = "<?xml version=\"1.0\"?><mensagemTISS xmlns=\"http://www.ans.gov.br/padroes/tiss/schemas\">";
    for (int i = 0; i < 200000; ++i) funda += "<a>";
    QByteArray alterada = boa;
    alterada.replace("123456", "123457");
    QByteArray utf8Invalido = boa;
    utf8Invalido.replace("encoding=\"ISO-8859-1\"", "encoding=\"UTF-8\"");
    utf8Invalido.replace("</cabecalho>", "\xE9\xFF</cabecalho>");
    const std::pair<const char *, QByteArray> casos[] = {
        {"50mb.xml", Mensagem50MB()},
        {"50mb-erros.xml", Mensagem50MB(true)},
        {"funda.xml", funda},
        {"doctype.xml", "<?xml version=\"1.0\"?><!DOCTYPE m [<!ENTITY e \"x\">]><m>&e;</m>"},
        {"risos.xml", "<!DOCTYPE l [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]><l>&b;</l>"},
        {"bytes.xml", utf8Invalido},
        {"nao-tiss.xml", "<html><body>x</body></html>"},
        {"quebrado.xml", "<mensagemTISS><a></mensagemTISS>"},
        {"alterada.xml", alterada},
        {"texto.txt", boa},
    };
    const Medida base = MedirEmFilho({});
    std::printf("\nVerificação do menu (leitura, hash, XSD), cada caso num processo filho; memória acima do processo vazio (%ld KB):\n",
                base.picoKb);
    std::printf("%-14s %10s %9s %11s %12s  %s\n", "arquivo", "MB", "segundos", "pico MB", "pico/arquivo", "resultado");
    for (const auto &[nome, bytes] : casos) {
        const QString caminho = dir.filePath(QString::fromLatin1(nome));
        QFile f(caminho);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        f.close();
        const Medida m = MedirEmFilho(caminho);
        const double pico = double(m.picoKb - base.picoKb) / 1024.0;
        // The hostile files' targets are bench_limites_xml's, against pugixml's own peak.
        const bool grande = QByteArray(nome).startsWith("50mb");
        std::printf("%-14s %10.3f %9.3f %11.1f %12.2f %s %s\n", nome, double(bytes.size()) / 1e6, m.segundos, pico,
                    pico * 1024.0 * 1024.0 / double(bytes.size()), grande ? "" : " (informativo)",
                    m.resultado.toUtf8().constData());
        if (grande) {
            const double x = pico * 1024.0 * 1024.0 / double(bytes.size());
            std::printf("%-14s peak %.2f x file  target <= 3.00  %s\n", nome, x, Atendido(x <= 3.0));
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The official schemas beside the project, as the tests find them.
    if (!qEnvironmentVariableIsSet("VELMORANTE_SCHEMA_DIR")) {
        qputenv("VELMORANTE_SCHEMA_DIR", QFile::encodeName(PastaCompartilhada() + QStringLiteral("/tiss-schemas")));
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // The targets, each side in turns with its anchor.
    const Lote &l = lote();
    std::printf("\nIn turns, lot of %d guides (%lld bytes):\n", kGuias, static_cast<long long>(l.bytes.size()));
    ComparaAlternado("lot written and hashed", "pugixml parse of the lot", [] { benchmark::DoNotOptimize(EscreverLote().size()); },
                     &ParseDoLote, 15, 3.0);
    const TTextoXML texto = TTextoXML::DeArquivo(l.bytes);
    ValidarTextoContraSchema(texto, l.schema);   // compiles the schema once, as the program keeps it
    const SchemaLibxml2 libxml2;
    auto comCache = [&] {
        if (!ValidarTextoContraSchema(texto, l.schema).isEmpty()) qFatal("the check refused the lot");
    };
    auto streaming = [&] {
        if (!libxml2.Valida()) qFatal("libxml2 refused the lot");
    };
    ComparaAlternado("XSD check, schema kept", "libxml2 streaming validation", comCache, streaming, 15, 1.2);
    ComparaAlternado("XSD check of the text in memory", "libxml2 streaming validation", [&] {
        if (!ValidarXMLContraSchema(l.texto, l.schema).isEmpty()) qFatal("the check refused the lot");
    }, streaming, 15, 1.2);
    // A process of its own that compiles the schema each time, against the
    // program's check with the schema kept: no target is stated for it.
    ComparaAlternado("xmllint --schema process", "XSD check, schema kept", [&] {
        QProcess p;
        p.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--schema"), l.schema, l.arquivo});
        p.waitForFinished(60000);
    }, comCache, 5, 0);
    // The file measures take long: a filter that leaves them out skips them.
    const std::string filtro = benchmark::GetBenchmarkFilter();
    if (filtro.empty() || filtro == "all" || std::regex_search("MedirArquivos", std::regex(filtro))) MedirArquivos();
    benchmark::Shutdown();
    FreeGlobals();
    return CodigoDeSaida();
}
