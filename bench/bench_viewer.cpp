// The viewer's road for a 1,000-guide SP/SADT lot (the guides of a real
// 80-guide lot repeated): parse, decode, lay out every guide and render the
// first page, against pugixml's bare parse of the same bytes; and the PDF
// export of the whole lot, per page. Then the road as the program runs it
// for "velmorante lote.xml": the file read, checked to be TISS, decoded,
// completed from the database, its first page laid out (the window lays
// out the rest once it is on screen or as it is paged) and painted in the viewer
// window (offscreen; the guide selection answered "all"), in turns with
// pugixml's parse of the file (target: at most five times it). Last, the
// peak resident memory of that road above the program's started state
// (its configuration read and database open, no main window), for the lot
// (the database a busy clinic's, BancoClinica.h), against pugixml's own
// parse of the same file measured the same way (target: at most twice it);
// each side in fresh processes, in turns. A small file's peak (the annex
// lot's) is weighed by bench_viewer_solicitacoes, whole processes against a
// plain Qt window: against a 0.4 MB parse it measures only the window. The
// layouts are those registered for SP/SADT, or a small example layout when
// none is. The sample folder is
// VELMORANTE_SHARED_DIR/samples.

#include "reports/uqrLayoutsLote.h"
#include "reports/uqrRenderer.h"
#include "tiss/readers/uDocumentoTISS.h"
#include "tiss/readers/uEnvioLoteGuiasDecoder.h"
#include "ui/viewer/ExemploLayoutLote.h"


#include "shell/uStartup.h"

#include "Alternado.h"
#include "AmostraSADT.h"
#include "BancoClinica.h"
#include "MemoriaPico.h"
#include "UsuarioViewer.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <optional>
#include <pugixml.hpp>

namespace {

constexpr int kGuias = 1000;

const QByteArray &Lote()
{
    static const QByteArray lote = LoteSADTRepetido(kGuias);
    return lote;
}

std::vector<std::unique_ptr<TqrTemplate>> Layouts()
{
    auto layouts = TRegistroLayoutsLote::Cria(TTipoGuia::tgSPSADT);
    if (layouts.empty()) {
        layouts.push_back(std::make_unique<TqrExemploLote<TGuiaSPSADTList>>());
        layouts.back()->Build();
    }
    return layouts;
}

// Everything the viewer does before the first page shows.
struct Preparado {
    qint64 nsDecodifica = 0, nsPagina = 0, nsPrimeira = 0;
    // Kept open, as the viewer keeps it for its inspector and XML view.
    std::optional<TDocumentoTISS> doc;
    TGuiaSPSADTList guias;
    std::vector<std::unique_ptr<TqrTemplate>> layouts;
    std::vector<TqrPreparedReport> paginas;
    QImage primeira;
};

void Prepara(const QByteArray &bytes, Preparado &p)
{
    QElapsedTimer t;
    t.start();
    p.doc.emplace(bytes);
    TEnvioLoteGuiasSPSADTDecoder decoder;
    decoder.setXmlDocument(*p.doc);
    decoder.SetGuias(&p.guias);
    decoder.Decode();
    p.nsDecodifica = t.nsecsElapsed();
    t.restart();
    p.layouts = Layouts();
    const TIntegerArray todas(size_t(p.guias.Count()), 1);
    std::vector<TqrTemplate *> layouts;
    for (auto &layout : p.layouts) {
        if (auto *l = dynamic_cast<IqrLayoutLote<TGuiaSPSADTList> *>(layout.get())) {
            l->setIntervalo(todas);
            l->setModel(&p.guias);
        }
        layouts.push_back(layout.get());
    }
    // As the viewer makes the pages of its tabs.
    p.paginas = TqrTemplate::PrepareAll(layouts);
    p.nsPagina = t.nsecsElapsed();
    t.restart();
    p.primeira = TqrRenderer::PageImage(p.paginas.front().Pages.front());
    p.nsPrimeira = t.nsecsElapsed();
}

double SegundosDoParse(const QByteArray &bytes)
{
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < 5; ++i) {
        pugi::xml_document doc;
        doc.load_buffer(bytes.constData(), size_t(bytes.size()));
    }
    return t.nsecsElapsed() / 5e9;
}

void ParseBruto(benchmark::State &state)
{
    const QByteArray &lote = Lote();
    for (auto _ : state) {
        pugi::xml_document doc;
        benchmark::DoNotOptimize(doc.load_buffer(lote.constData(), size_t(lote.size())));
    }
    state.counters["MB"] = double(lote.size()) / 1e6;
}

void DecodificaPaginaEMostraPrimeira(benchmark::State &state)
{
    const QByteArray &lote = Lote();
    const double parse = SegundosDoParse(lote);
    int paginas = 0;
    QElapsedTimer t;
    qint64 total = 0, decodifica = 0, pagina = 0, primeira = 0;
    for (auto _ : state) {
        t.start();
        Preparado p;
        Prepara(lote, p);
        total += t.nsecsElapsed();
        decodifica += p.nsDecodifica;
        pagina += p.nsPagina;
        primeira += p.nsPrimeira;
        paginas = 0;
        for (const auto &r : p.paginas) paginas += r.PageCount();
        benchmark::DoNotOptimize(p.primeira);
    }
    state.counters["guias"] = kGuias;
    state.counters["paginas"] = paginas;
    // Target: 3 or less.
    state.counters["x_parse"] = total / 1e9 / double(state.iterations()) / parse;
    const double n = double(state.iterations()) * 1e6;
    state.counters["ms_decodifica"] = decodifica / n;
    state.counters["ms_paginas"] = pagina / n;
    state.counters["ms_primeira"] = primeira / n;
    state.counters["ms_parse"] = parse * 1e3;
}

void ExportaPdf(benchmark::State &state)
{
    Preparado p;
    Prepara(Lote(), p);
    int paginas = 0;
    for (const auto &r : p.paginas) paginas += r.PageCount();
    QElapsedTimer t;
    qint64 total = 0;
    for (auto _ : state) {
        t.start();
        for (const auto &r : p.paginas) {
            QByteArray pdf;
            QBuffer buffer(&pdf);
            buffer.open(QIODevice::WriteOnly);
            TqrRenderer::WritePdf(r, buffer);
            benchmark::DoNotOptimize(pdf.size());
        }
        total += t.nsecsElapsed();
    }
    state.counters["paginas"] = paginas;
    state.counters["ms_por_pagina"] = total / 1e6 / double(state.iterations()) / paginas;
}

struct Caminho {
    double ms = 0;
    int paginas = 0;
};

Caminho CaminhoDoPrograma(const QString &Arquivo)
{
    UsuarioViewer usuario;
    AbreNoViewer(Arquivo, usuario);
    return Caminho{usuario.MsPrimeiraPagina, usuario.Paginas};
}

// A child started as the program starts for a file (its configuration read,
// its database open, no main window), measuring one side: the viewer's road
// for the file, or pugixml's own parse of it. Answers the peak above that
// state and the whole process's peak, in bytes.
std::pair<double, double> PicoNumFilho(const QString &Lado, const QString &Arquivo)
{
    QProcess filho;
    filho.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--pico"), Lado, Arquivo});
    filho.waitForFinished(600000);
    const QStringList campos = QString::fromLatin1(filho.readAllStandardOutput()).trimmed().split(u' ');
    if (campos.size() != 3 || campos[0] != u"PICO") qFatal("the child measured nothing: %s", filho.readAllStandardError().constData());
    return {campos[1].toDouble(), campos[2].toDouble()};
}

int PicoNoFilho(const QString &Lado, const QString &Arquivo)
{
    Startup::OpenDatabase();
    const double acima = PicoDe([&] {
        if (Lado == u"viewer") {
            CaminhoDoPrograma(Arquivo);
        } else {
            pugi::xml_document doc;
            if (!doc.load_file(QFile::encodeName(Arquivo).constData(), kOpcoesLeituraTISS)) qFatal("parse failed");
        }
    });
    std::printf("PICO %.0f %.0f\n", acima, double(KbDoStatus("VmHWM:")) * 1024.0);
    FreeGlobals();
    return 0;
}

// Each side in fresh processes, in turns; the medians.
void ComparaPicos(const char *Nome, const QString &Arquivo)
{
    std::vector<double> viewer, parse, processo;
    const int rodadas = qEnvironmentVariableIsSet("BENCH_RODADAS") ? qEnvironmentVariableIntValue("BENCH_RODADAS") : 3;
    for (int r = 0; r < rodadas; ++r) {
        auto ladoViewer = [&] {
            const auto [acima, todo] = PicoNumFilho(QStringLiteral("viewer"), Arquivo);
            viewer.push_back(acima);
            processo.push_back(todo);
        };
        auto ladoParse = [&] { parse.push_back(PicoNumFilho(QStringLiteral("parse"), Arquivo).first); };
        if (r % 2) { ladoViewer(); ladoParse(); }
        else { ladoParse(); ladoViewer(); }
    }
    const double v = Mediana(viewer), a = Mediana(parse), todo = Mediana(processo);
    const double arquivo = double(QFileInfo(Arquivo).size());
    std::printf("%-34s %9.1f MiB  anchor (pugixml parse of the file) %7.1f MiB  ratio %5.2f  target <= 2.00  %s\n", Nome,
                v / 1048576.0, a / 1048576.0, v / a, Atendido(v / a <= 2.0));
    std::printf("%-34s file %.1f MiB: viewer %.2f x file, parse %.2f x file; whole process %.1f MiB (%.2f x file)\n", "",
                arquivo / 1048576.0, v / arquivo, a / arquivo, todo / 1048576.0, todo / arquivo);
    std::fflush(stdout);
}

void ComparaCaminhoDoPrograma()
{
    // The correction's queries run on a busy clinic's program database.
    static BancoLoteSPSADT banco(0, 0);
    static BancoClinica::Clinica clinica(100000);
    // The children start as the program does, from the configuration beside it.
    QFile::copy(banco.dir.filePath(QStringLiteral("velmorante.ini")),
                banco.dir.filePath(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + QStringLiteral(".ini")));
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("lote.xml"));
    {
        QFile f(arquivo);
        f.open(QIODevice::WriteOnly);
        f.write(Lote());
    }
    std::vector<Caminho> caminhos;
    std::printf("\nThe program's road (velmorante lote.xml), file to first page on screen, in turns with the parse:\n");
    ComparaAlternadoMedido(
        "velmorante lote.xml, first page", "pugixml load_file",
        [&] {
            caminhos.push_back(CaminhoDoPrograma(arquivo));
            return caminhos.back().ms;
        },
        [&] { return MsDoParseDoArquivo(arquivo); }, 5, 5.0);
    std::printf("(pages laid out in the first tab when it showed: %d)\n", caminhos.empty() ? 0 : caminhos.back().paginas);
    std::printf("\nPeak resident memory above the program's started state (database open, no main window),\n"
                "the viewer's road against pugixml's own parse of the same file, each in fresh processes in turns:\n");
    ComparaPicos("lot of 1,000 guides, peak", arquivo);
}

} // namespace

BENCHMARK(ParseBruto)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodificaPaginaEMostraPrimeira)->Unit(benchmark::kMillisecond);
BENCHMARK(ExportaPdf)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], "--pico") == 0)
        return PicoNoFilho(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (argc == 3 && qstrcmp(argv[1], "--grava-lote") == 0) {
        // The lot measured here, for a profiler run with --pico viewer.
        QFile f(QString::fromLocal8Bit(argv[2]));
        return f.open(QIODevice::WriteOnly) && f.write(Lote()) == Lote().size() ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    ComparaCaminhoDoPrograma();
    benchmark::Shutdown();
    FreeGlobals();
    return CodigoDeSaida();
}
