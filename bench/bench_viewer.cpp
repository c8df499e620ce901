// The viewer's road for a 1,000-guide SP/SADT lot (the guides of a real
// 80-guide lot repeated): parse, decode, lay out every guide and render the
// first page, against pugixml's bare parse of the same bytes; and the PDF
// export of the whole lot, per page. Then the road as the program runs it
// for "velmorante lote.xml": the file read, checked to be TISS, decoded,
// completed from the database, its first pages laid out (the window lays
// out the rest as it is paged) and the first one painted in the viewer
// window (offscreen; the guide selection answered "all"), in turns
// with pugixml's parse of the file (target: at most five times it) and with
// the peak memory above the start (target: at most four times the file).
// The layouts are those registered for SP/SADT, or a small example layout
// when none is. The sample folder is VELMORANTE_SHARED_DIR/samples.

#include "reports/uqrLayoutsLote.h"
#include "reports/uqrRenderer.h"
#include "tiss/readers/uDocumentoTISS.h"
#include "tiss/readers/uEnvioLoteGuiasDecoder.h"
#include "ui/viewer/ExemploLayoutLote.h"

#include "shell/ufrmSelectViewFilesTiss.h"
#include "reports/uqrPreview.h"
#include "viewer/ufrmPreview.h"
#include "viewer/ufrmSelecaoGuias.h"

#include "Alternado.h"
#include "AmostraSADT.h"
#include "BancoLoteSPSADT.h"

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

// A line of /proc/self/status in bytes ("VmRSS", "VmHWM").
qint64 Memoria(const char *Campo)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray &linha : f.readAll().split('\n'))
        if (linha.startsWith(Campo)) return linha.mid(qstrlen(Campo) + 1).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}

// The peak from here on (the kernel starts it again at the current size).
void ZeraPico()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

// Answers the guide selection with "all" and closes the viewer once a page
// has been painted in it, noting when.
class Usuario : public QObject {
public:
    QElapsedTimer Relogio;
    double MsPrimeiraPagina = -1;
    int Paginas = 0;

    Usuario()
    {
        FTimer.setInterval(1);
        connect(&FTimer, &QTimer::timeout, this, [] {
            if (auto *d = qobject_cast<TfrmSelecaoGuias *>(QApplication::activeModalWidget())) d->accept();
        });
        FTimer.start();
        qApp->installEventFilter(this);
    }
    ~Usuario() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::Paint || MsPrimeiraPagina >= 0 || o->objectName() != u"qrPagina") return false;
        auto *w = qobject_cast<QWidget *>(o);
        auto *janela = w ? qobject_cast<TfrmPreview *>(w->window()) : nullptr;
        if (!janela) return false;
        MsPrimeiraPagina = double(Relogio.nsecsElapsed()) / 1e6;
        if (const TqrPreparedReport *r = janela->RelatorioAtivo()) Paginas = r->PageCount();
        QTimer::singleShot(0, janela, &QDialog::reject);
        return false;
    }

private:
    QTimer FTimer;
};

struct Caminho {
    double ms = 0;
    qint64 pico = 0;
    int paginas = 0;
};

Caminho CaminhoDoPrograma(const QString &Arquivo)
{
    ZeraPico();
    const qint64 inicio = Memoria("VmRSS:");
    Usuario usuario;
    usuario.Relogio.start();
    {
        TfrmSelectViewFilesTiss door;
        door.ShowFile(Arquivo, nullptr);
    }
    if (usuario.MsPrimeiraPagina < 0) qFatal("the viewer showed no page");
    return Caminho{usuario.MsPrimeiraPagina, Memoria("VmHWM:") - inicio, usuario.Paginas};
}

void ComparaCaminhoDoPrograma()
{
    static BancoLoteSPSADT banco(0, 0);   // the correction's queries run on a program database
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("lote.xml"));
    {
        QFile f(arquivo);
        f.open(QIODevice::WriteOnly);
        f.write(Lote());
    }
    std::vector<Caminho> caminhos;
    std::printf("\nThe program's road, file to first page on screen, in turns with the parse:\n");
    const ResultadoAlternado r = ComparaAlternado(
        "velmorante lote.xml, first page", "pugixml parse of the file",
        [&] { caminhos.push_back(CaminhoDoPrograma(arquivo)); },
        [&] {
            QFile f(arquivo);
            f.open(QIODevice::ReadOnly);
            const QByteArray bytes = f.readAll();
            pugi::xml_document doc;
            benchmark::DoNotOptimize(doc.load_buffer(bytes.constData(), size_t(bytes.size())));
        },
        5, 5.0);
    // The peak of a fresh process that opens the file once: in this one the
    // heap left by the runs before hides part of it.
    QProcess filho;
    filho.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--caminho-unico"), arquivo});
    filho.waitForFinished(600000);
    const double pico = QString::fromLatin1(filho.readAllStandardOutput()).section(u' ', 1, 1).toDouble();
    const double arquivoBytes = double(Lote().size());
    std::printf("%-34s %9.1f MiB  file %.1f MiB   ratio %5.2f  target <= 4.00  %s   (pages laid out in the first tab: %d)\n",
                "peak memory above the start (fresh)", pico / 1048576.0, arquivoBytes / 1048576.0, pico / arquivoBytes,
                pico / arquivoBytes <= 4.0 ? "met" : "NOT MET", caminhos.empty() ? 0 : caminhos.back().paginas);
    (void)r;
}

} // namespace

BENCHMARK(ParseBruto)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodificaPaginaEMostraPrimeira)->Unit(benchmark::kMillisecond);
BENCHMARK(ExportaPdf)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--caminho-unico") == 0) {
        // One road in this process: its peak above the start, for the parent.
        static BancoLoteSPSADT banco(0, 0);
        const Caminho c = CaminhoDoPrograma(QString::fromLocal8Bit(argv[2]));
        std::printf("PICO %lld\n", static_cast<long long>(c.pico));
        FreeGlobals();
        return 0;
    }
    if (argc == 3 && qstrcmp(argv[1], "--grava-lote") == 0) {
        // The lot measured here, for a profiler run with --caminho-unico.
        QFile f(QString::fromLocal8Bit(argv[2]));
        return f.open(QIODevice::WriteOnly) && f.write(Lote()) == Lote().size() ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    ComparaCaminhoDoPrograma();
    benchmark::Shutdown();
    FreeGlobals();
    return 0;
}
