// Start-up: the program's warm start, from its process started to its main
// window painted and the event loop idle, in turns with two programs built
// apart from the program's code: the anchor, a bare Qt Widgets window shown
// after the same embedded database is attached through the Firebird client
// library and one SYS_CONFIG row read (target: at most 1.5 times it; its
// peak resident memory at most 1.25 times the anchor's), and the bare window
// alone (information only). The program's side is its own main, linked as
// velmorante is, with one unit that prints its start-up marks; the time of
// each phase is printed beside. Before them, the cold first run's steps:
// the database created, upgraded, and the first start on it.

#include "core/DMP_Atualiza.h"
#include "core/uCriaBanco.h"
#include "core/uGlobal.h"
#include "platform/Connection.h"

#include "Alternado.h"
#include "PerfilCallgrind.h"
#include "inicio/RelogioInicio.h"
#include "inicio/TabelasImportadas.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

namespace {

struct Partida {
    double ms = 0;                 // to the event loop idle after the first paint
    double picoKiB = 0;            // the process's peak resident memory (VmHWM) then
    QMap<QByteArray, double> Marcas;   // ms from the start of the process
};

struct Lado {
    const char *Nome;
    QString Programa;
    QStringList Argumentos;
    QProcessEnvironment Ambiente;
    std::vector<Partida> Partidas;
};

Partida Mede(const Lado &l)
{
    QProcess p;
    p.setProcessEnvironment(l.Ambiente);
    const long long inicio = NsMonotonico();
    p.start(l.Programa, l.Argumentos);
    QByteArray saida;
    while (!saida.contains("PRONTO") && p.waitForReadyRead(60000)) saida += p.readAllStandardOutput();
    p.waitForFinished(60000);
    saida += p.readAllStandardOutput();
    if (!saida.contains("PRONTO"))
        qFatal("%s did not show its window: %s", l.Nome, p.readAllStandardError().constData());
    Partida r;
    for (const QByteArray &linha : saida.split('\n')) {
        if (linha.startsWith("PICO ")) r.picoKiB = linha.mid(5).toDouble();
        if (!linha.startsWith("MARCA ")) continue;
        const qsizetype espaco = linha.indexOf(' ', 6);
        r.Marcas.insert(linha.mid(espaco + 1), double(linha.mid(6, espaco - 6).toLongLong() - inicio) / 1e6);
    }
    r.ms = r.Marcas.value("ocioso");
    return r;
}

double PicoMedianoDe(const std::vector<Partida> &v)
{
    std::vector<double> kib;
    for (const Partida &p : v) kib.push_back(p.picoKiB);
    return Mediana(kib);
}

double MedianaDe(const std::vector<Partida> &v, const QByteArray &Marca)
{
    std::vector<double> ms;
    for (const Partida &p : v)
        if (Marca.isEmpty()) ms.push_back(p.ms);
        else if (p.Marcas.contains(Marca)) ms.push_back(p.Marcas.value(Marca));
    return Mediana(ms);
}

// Each phase as the time from the mark before it, medians of the rounds.
void ImprimeFases(const std::vector<Lado> &Lados)
{
    static const char *const fases[][2] = {
        {"bibliotecas carregadas", "libraries loaded (first constructor)"},
        {"aplicacao criada", "QApplication made"},
        {"configuracao lida", "configuration read"},
        {"banco aberto", "database attached"},
        {"gate", "gate (data version read)"},
        {"janela construida", "main window built"},
        {"primeira pintura", "first paint"},
        {"ocioso", "event loop idle"},
    };
    QList<QByteArray> ordem;
    for (const auto &fase : fases) ordem << fase[0];
    std::printf("\nPhases, ms from the mark before (medians):\n  %-38s", "");
    for (const Lado &l : Lados) std::printf(" %22s", l.Nome);
    std::printf("\n");
    for (const auto &fase : fases) {
        std::printf("  %-38s", fase[1]);
        for (const Lado &l : Lados) {
            const QByteArray marca = fase[0];
            if (l.Partidas.empty() || !l.Partidas.front().Marcas.contains(marca)) {
                std::printf(" %22s", "-");
                continue;
            }
            // The mark before that this side prints.
            double antes = 0;
            for (qsizetype i = ordem.indexOf(marca) - 1; i >= 0; --i)
                if (l.Partidas.front().Marcas.contains(ordem[i])) {
                    antes = MedianaDe(l.Partidas, ordem[i]);
                    break;
                }
            std::printf(" %16.2f ms   ", MedianaDe(l.Partidas, marca) - antes);
        }
        std::printf("\n");
    }
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir pasta;
    const bool raizPropria = !qEnvironmentVariableIsSet("FIREBIRD");
    Connection::prepareEmbeddedEngine(pasta.path());
    ConnectionParams p;
    p.database = QDir(pasta.path()).filePath(QStringLiteral("TISS.FDB"));
    const QString programa = QStringLiteral(BENCH_INICIO_PROGRAMA);
    {
        QFile ini(QDir(pasta.path()).filePath(QFileInfo(programa).completeBaseName() + QStringLiteral(".ini")));
        ini.open(QIODevice::WriteOnly);
        ini.write("DATABASENAME=" + QFile::encodeName(p.database) + "\r\n");
        // As the program's own files are: one others can read makes it warn at start.
        ini.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("VELMORANTE_HOME"), pasta.path());
    if (!ambiente.contains(QStringLiteral("QT_QPA_PLATFORM")))
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The program finds its engine's root as it does at every start; the anchor is told.
    QProcessEnvironment doPrograma = ambiente;
    if (raizPropria) doPrograma.remove(QStringLiteral("FIREBIRD"));
    ambiente.insert(QStringLiteral("FIREBIRD"), qEnvironmentVariable("FIREBIRD"));
    std::vector<Lado> lados = {
        {"velmorante", programa, {}, doPrograma, {}},
        {"anchor: Qt + database", QStringLiteral(BENCH_INICIO_ANCORA), {p.database}, ambiente, {}},
        {"Qt window alone", QStringLiteral(BENCH_INICIO_JANELA), {}, ambiente, {}},
    };

    std::printf("Cold first run, step by step:\n");
    QElapsedTimer t;
    t.start();
    CreateInstallationDatabase(p);
    std::printf("  database created          %8.1f ms\n", t.nsecsElapsed() / 1e6);
    t.restart();
    {
        TDM_Atualiza upgrade(p);
        upgrade.Atualizar(upgrade.LerVersao());
    }
    {
        Connection c;
        c.setParams(p);
        c.open();
        MarcaTabelasTUSSImportadas(c);
    }
    std::printf("  database upgraded         %8.1f ms\n", t.nsecsElapsed() / 1e6);
    for (const Lado &l : lados) std::printf("  first start: %-22s %8.1f ms\n", l.Nome, Mede(l).ms);

    // scripts/ordem-inicio: one more start of the program's own, under callgrind, for the
    // functions it runs; no rounds.
    if (qEnvironmentVariableIsSet("BENCH_INICIO_CALLGRIND")) {
        const Lado perfil = {"velmorante under callgrind", QStringLiteral("valgrind"),
                             ArgumentosCallgrind(qEnvironmentVariable("BENCH_INICIO_CALLGRIND"), programa), doPrograma,
                             {}};
        std::printf("  %s %8.1f ms\n", perfil.Nome, Mede(perfil).ms);
        FreeGlobals();
        return 0;
    }

    // The three sides in turns, the order rotating each round.
    int rodadas = 15;
    if (qEnvironmentVariableIsSet("BENCH_RODADAS")) rodadas = qEnvironmentVariableIntValue("BENCH_RODADAS");
    for (int r = 0; r < rodadas; ++r)
        for (size_t k = 0; k < lados.size(); ++k) {
            Lado &l = lados[(k + size_t(r)) % lados.size()];
            l.Partidas.push_back(Mede(l));
        }
    std::printf("\nWarm start to the main window painted and idle, in turns, medians of %d rounds:\n", rodadas);
    const double programaMs = MedianaDe(lados[0].Partidas, {});
    ImprimeAlternado("warm start", lados[1].Nome, {programaMs, MedianaDe(lados[1].Partidas, {})}, 1.5);
    ImprimeAlternado("warm start", lados[2].Nome, {programaMs, MedianaDe(lados[2].Partidas, {})}, 0);
    std::printf("\nPeak resident memory (VmHWM) at the main window idle, medians of the same rounds:\n");
    const double picoPrograma = PicoMedianoDe(lados[0].Partidas);
    for (size_t k = 1; k < lados.size(); ++k) {
        const double pico = PicoMedianoDe(lados[k].Partidas), razao = pico > 0 ? picoPrograma / pico : 0;
        std::printf("%-34s %9.1f MiB  anchor (%s) %9.1f MiB  ratio %5.2f", "peak memory", picoPrograma / 1024.0,
                    lados[k].Nome, pico / 1024.0, razao);
        // The target is against the anchor that attaches the database, as the program does.
        if (k == 1) std::printf("  target <= 1.25  %s\n", Atendido(razao <= 1.25));
        else std::printf("  (informativo)\n");
    }
    std::fflush(stdout);
    ImprimeFases(lados);
    FreeGlobals();
    return CodigoDeSaida();
}
