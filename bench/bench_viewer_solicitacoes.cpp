// The request viewer's road, as the program opens a file ("velmorante
// pedido.xml", TfrmSelectViewFilesTiss::ShowFile): the file read, checked,
// decoded, its forms built, the first form's first page laid out and
// painted in the viewer window (offscreen). Samples written by
// the project's writers and checked against the 4.03.00 XSD: SP/SADT
// SOLICITACAO_PROCEDIMENTOS requests of 1,000, 20,000 and 50,000 requested
// items (with their three annex forms) and an ENVIO_ANEXO lot of 100
// initial dental situations. Each in turns with its anchor:
// - file to first page at 20,000 and 50,000 items: pugixml's own parse of
//   the file (target: at most twice it);
// - the 1,000-item request and the annex lot, whole processes from spawn:
//   the program's own main started as "velmorante <file>" on that database
//   (bench_viewer_programa) to its first page painted, against a process of
//   Qt Widgets and the client library alone (bench_viewer_ancora) that
//   attaches the same database, reads one SYS_CONFIG row and shows one A4
//   page image at 96 dpi of as many framed text boxes in the report fonts,
//   in a document-mode tab widget, in a window of the viewer's size (target:
//   at most 1.25 times its time, and 1.25 times its peak resident memory);
// - the whole report (file to the last page shown, "Última Página" pressed
//   once the first showed) at 20,000 and 50,000 items: the parse (target:
//   at most five times it).
// BENCH_PERFIL=1 prints the split of the 1,000-item road in memory.

#include "reports/layouts/uqrAnexosClinicos.h"
#include "reports/layouts/uqrSolicitacoesProcedimento.h"
#include "reports/uqrRenderer.h"
#include "tiss/readers/uDocumentoTISS.h"
#include "tiss/readers/uSolicitacaoProcedimentoXMLReader.h"
#include "viewer/ufrmPreview.h"

#include "Alternado.h"
#include "AmostraSolicitacoes.h"
#include "BancoClinica.h"
#include "BancoLoteSPSADT.h"
#include "UsuarioViewer.h"
#include "PerfilCallgrind.h"
#include "inicio/RelogioInicio.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

namespace {

using amostra_solicitacoes::GravaValida;

// The split of the road in memory, for finding where the time goes.
void Perfil(const QByteArray &pedido)
{
    QElapsedTimer t;
    for (int k = 0; k < 5; ++k) {
        t.start();
        TDocumentoTISS doc(pedido);
        const double p = t.nsecsElapsed() / 1e6;
        t.restart();
        TSolicitacaoSPSADT s;
        TSolicitacaoSPSADTDecoder d;
        d.setXmlDocument(doc);
        d.SetSolicitacao(&s);
        d.Decode();
        const double dec = t.nsecsElapsed() / 1e6;
        t.restart();
        TqrSolicitacaoSPSADT l1;
        TqrAnexoOrteseProteseMedicamento l2;
        TqrAnexoQuimioterapia l3;
        TqrAnexoRadioterapia l4;
        QString cada;
        for (TqrTemplate *l : std::initializer_list<TqrTemplate *>{&l1, &l2, &l3, &l4}) {
            QElapsedTimer u;
            u.start();
            l->Build();
            cada += QStringLiteral(" %1").arg(u.nsecsElapsed() / 1e6, 0, 'f', 2);
        }
        std::printf("build of each form:%s\n", qPrintable(cada));
        const double b = t.nsecsElapsed() / 1e6;
        t.restart();
        l1.setModel(&s);
        l2.setModel(&s.AnexoOrteseProteseMedicamento);
        l3.setModel(&s.AnexoQuimioterapia);
        l4.setModel(&s.AnexoRadioterapia);
        std::vector<std::unique_ptr<TqrPaginacao>> abas;
        for (TqrTemplate *l : std::initializer_list<TqrTemplate *>{&l1, &l2, &l3, &l4})
            abas.push_back(std::make_unique<TqrPaginacao>(*l));
        const double ini = t.nsecsElapsed() / 1e6;
        t.restart();
        abas.front()->Garante(1);
        const double um = t.nsecsElapsed() / 1e6;
        t.restart();
        abas.front()->Garante(TfrmPreview::kPaginasDeUmaVez);
        const double resto = t.nsecsElapsed() / 1e6;
        t.restart();
        TqrRenderer::PageImage(abas.front()->Report().Pages.front());
        const double im = t.nsecsElapsed() / 1e6;
        std::printf("parse %.2f decode %.2f build %.2f start %.2f first page %.2f its other %d pages %.2f image %.2f\n",
                    p, dec, b, ini, um, abas.front()->Paginas() - 1, resto, im);
    }
}

// One process from its spawn to its first page painted: the milliseconds,
// its peak resident memory then, and what the program's page held.
struct Processo {
    double ms = 0;
    double picoKiB = 0;
    int caixas = 0;
    QSize janela, pagina;
};

Processo Roda(const QString &Programa, const QStringList &Argumentos, const QProcessEnvironment &Ambiente)
{
    QProcess p;
    p.setProcessEnvironment(Ambiente);
    const long long inicio = NsMonotonico();
    p.start(Programa, Argumentos);
    QByteArray saida;
    while (!saida.contains("PRONTO") && p.waitForReadyRead(60000)) saida += p.readAllStandardOutput();
    p.waitForFinished(60000);
    saida += p.readAllStandardOutput();
    if (!saida.contains("PRONTO")) qFatal("%s showed no page: %s", qPrintable(Programa), p.readAllStandardError().constData());
    Processo r;
    for (const QByteArray &linha : saida.split('\n')) {
        const QList<QByteArray> c = linha.split(' ');
        if (linha.startsWith("MARCA ") && linha.endsWith(" primeira pagina")) r.ms = double(c.at(1).toLongLong() - inicio) / 1e6;
        else if (c.first() == "PICO" && c.size() > 1) r.picoKiB = c.at(1).toDouble();
        else if (c.first() == "CAIXAS" && c.size() > 1) r.caixas = c.at(1).toInt();
        else if (c.first() == "JANELA" && c.size() > 2) r.janela = QSize(c.at(1).toInt(), c.at(2).toInt());
        else if (c.first() == "PAGINA" && c.size() > 2) r.pagina = QSize(c.at(1).toInt(), c.at(2).toInt());
    }
    return r;
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--grava") == 0) {
        // The samples, for a profiler run of bench_viewer --pico viewer.
        const QString pasta = QString::fromLocal8Bit(argv[2]);
        for (int itens : {1000, 20000, 50000})
            GravaValida(pasta, QByteArray("pedido_" + QByteArray::number(itens)).constData(), amostra_solicitacoes::Pedido(itens));
        GravaValida(pasta, "lote_100_anexos", amostra_solicitacoes::LoteSituacoes(100));
        return 0;
    }
    // The viewer runs on a busy clinic's program database.
    const bool raizPropria = !qEnvironmentVariableIsSet("FIREBIRD");
    static BancoLoteSPSADT banco(0, 0);
    static BancoClinica::Clinica clinica(100000);
    if (qEnvironmentVariableIsSet("BENCH_PERFIL")) Perfil(amostra_solicitacoes::Pedido(1000));
    QTemporaryDir pasta;
    struct Amostra {
        const char *Nome;
        QString Arquivo;
    };
    const Amostra pedido1000{"request of 1,000 items", GravaValida(pasta.path(), "pedido_1000", amostra_solicitacoes::Pedido(1000))};
    const Amostra lote{"lot of 100 annexes", GravaValida(pasta.path(), "lote_100_anexos", amostra_solicitacoes::LoteSituacoes(100))};
    const Amostra grandes[] = {
        {"request of 20,000 items", GravaValida(pasta.path(), "pedido_20000", amostra_solicitacoes::Pedido(20000))},
        {"request of 50,000 items", GravaValida(pasta.path(), "pedido_50000", amostra_solicitacoes::Pedido(50000))},
    };
    std::printf("samples valid against the 4.03.00 XSD\n");
    bool todos = true;
    auto nota = [&](const ResultadoAlternado &r, double alvo) { todos = todos && r.Razao() <= alvo; };

    std::printf("\nFile to first page on screen, in turns with pugixml's parse of the file:\n");
    for (const Amostra &a : grandes) {
        UsuarioViewer primeira;
        AbreNoViewer(a.Arquivo, primeira);
        const QByteArray nome = QByteArray(a.Nome) + ", first page";
        nota(ComparaAlternadoMedido(nome.constData(), "pugixml load_file", [&] { return MsNoViewer(a.Arquivo); },
                                    [&] { return MsDoParseDoArquivo(a.Arquivo); }, 9, 2.0),
             2.0);
        std::printf("%-34s (%.0f KiB, %d pages laid out when the first showed)\n", "",
                    QFileInfo(a.Arquivo).size() / 1024.0, primeira.Paginas);
    }

    std::printf("\nWhole processes from spawn to the first page painted, in turns: \"velmorante <file>\" against\n"
                "a Qt Widgets process that attaches the database, reads one SYS_CONFIG row and shows one A4 page\n"
                "of as many framed text boxes in a document-mode tab widget, in a window of the viewer's size:\n");
    {
        // The program's own start: its .ini beside it, private as it wants it, on the same database.
        const QString programa = QStringLiteral(BENCH_VIEWER_PROGRAMA);
        QFile ini(banco.dir.filePath(QFileInfo(programa).completeBaseName() + QStringLiteral(".ini")));
        if (!ini.open(QIODevice::WriteOnly) || ini.write("DATABASENAME=TISS.FDB\r\n") < 0) qFatal("no .ini");
        ini.close();
        ini.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        // The program finds its engine's root as it does at every start; the anchor is told.
        QProcessEnvironment doPrograma = ambiente;
        if (raizPropria) doPrograma.remove(QStringLiteral("FIREBIRD"));
        const QString base = banco.dir.filePath(QStringLiteral("TISS.FDB"));
        int rodadas = 11;
        if (qEnvironmentVariableIsSet("BENCH_RODADAS")) rodadas = qEnvironmentVariableIntValue("BENCH_RODADAS");
        // scripts/ordem-inicio: the program on each file once under callgrind, for the functions
        // its road runs; nothing timed.
        if (qEnvironmentVariableIsSet("BENCH_VIEWER_CALLGRIND")) {
            int n = 0;
            for (const Amostra *a : {&pedido1000, &lote})
                Roda(QStringLiteral("valgrind"),
                     ArgumentosCallgrind(QStringLiteral("%1.%2").arg(qEnvironmentVariable("BENCH_VIEWER_CALLGRIND")).arg(++n),
                                         programa)
                         << a->Arquivo,
                     doPrograma);
            FreeGlobals();
            return 0;
        }
        for (const Amostra *a : {&pedido1000, &lote}) {
            const Processo primeira = Roda(programa, {a->Arquivo}, doPrograma);
            const QStringList argsAncora = {base, QString::number(primeira.caixas), QString::number(primeira.janela.width()),
                                            QString::number(primeira.janela.height()),
                                            primeira.pagina.width() > primeira.pagina.height() ? QStringLiteral("1")
                                                                                               : QStringLiteral("0")};
            std::vector<double> ms[2], pico[2];
            for (int r = 0; r < rodadas; ++r)
                for (int k = 0; k < 2; ++k) {
                    const int lado = (k + r) % 2;
                    const Processo p = lado == 0 ? Roda(programa, {a->Arquivo}, doPrograma)
                                                 : Roda(QStringLiteral(BENCH_VIEWER_ANCORA), argsAncora, ambiente);
                    ms[lado].push_back(p.ms);
                    pico[lado].push_back(p.picoKiB);
                }
            const QByteArray nome = QByteArray(a->Nome) + ", first page";
            const QByteArray ancora = "Qt + database, A4 page of " + QByteArray::number(primeira.caixas) + " boxes";
            const ResultadoAlternado t{Mediana(ms[0]), Mediana(ms[1])};
            ImprimeAlternado(nome.constData(), ancora.constData(), t, 1.25);
            todos = todos && t.Razao() <= 1.25;
            const double pp = Mediana(pico[0]) / 1024.0, pa = Mediana(pico[1]) / 1024.0, razao = pa > 0 ? pp / pa : 0;
            std::printf("%-34s %9.1f MiB  anchor %9.1f MiB  ratio %5.2f  target <= 1.25  %s\n", "  its peak memory (VmHWM)", pp,
                        pa, razao, Atendido(razao <= 1.25));
            todos = todos && razao <= 1.25;
            std::printf("%-34s (medians of %d rounds; viewer window %dx%d)\n", "", rodadas, primeira.janela.width(),
                        primeira.janela.height());
            std::fflush(stdout);
        }
    }

    std::printf("\nThe whole report (file to the last page on screen), in turns with the parse:\n");
    for (const Amostra &a : grandes) {
        UsuarioViewer todas(true);
        AbreNoViewer(a.Arquivo, todas);
        const QByteArray nome = QByteArray(a.Nome) + ", whole report";
        nota(ComparaAlternadoMedido(nome.constData(), "pugixml load_file", [&] { return MsNoViewer(a.Arquivo, true); },
                                    [&] { return MsDoParseDoArquivo(a.Arquivo); }, 5, 5.0),
             5.0);
        std::printf("%-34s (%d pages)\n", "", todas.PaginasNoFim);
    }
    FreeGlobals();
    return todos ? 0 : 1;
}
