// The clinic's Firebird server on 127.0.0.1 against the embedded file, in one
// run, on copies of one database: 10,000 rows of a 20-column table read
// whole through the client dataset, and a lot of 100 SP/SADT guides written
// by the lot generator (rows, stamps, message and file). The ratios
// server / embedded are printed at the end.
//
// The server is scripts/fbserver's, in a temporary folder (or the running
// one named by VELMORANTE_FBSERVER); without the server binary the server
// half is skipped.

#include "exchange/uGeraLotesGuias.h"
#include "platform/Dataset.h"

#include "BancoLoteSPSADT.h"
#include "TabelaB20.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>

namespace {

constexpr int kLinhas = 10000;
constexpr int kGuias = 100;

// A server of scripts/fbserver: the one named, or one of this run's own.
struct Servidor {
    QTemporaryDir tmp;
    QString pasta;
    QString script;
    QString erro;
    bool proprio = false;
    int porta = 0;
    QString senha;

    Servidor()
    {
        pasta = qEnvironmentVariable("VELMORANTE_FBSERVER");
        if (pasta.isEmpty()) {
            for (QDir d(QCoreApplication::applicationDirPath()); !d.isRoot(); d.cdUp())
                if (QFileInfo(d.filePath(QStringLiteral("scripts/fbserver"))).isExecutable()) {
                    script = d.filePath(QStringLiteral("scripts/fbserver"));
                    break;
                }
            if (script.isEmpty()) { erro = QStringLiteral("scripts/fbserver não encontrado"); return; }
            pasta = tmp.filePath(QStringLiteral("root"));
            if (QProcess::execute(script, {QStringLiteral("start"), pasta}) != 0) {
                erro = QStringLiteral("o servidor não pôde ser iniciado");
                return;
            }
            proprio = true;
        }
        if (QFileInfo::exists(pasta + QStringLiteral("/absent"))) {
            erro = QStringLiteral("servidor Firebird não instalado");
            return;
        }
        porta = ler(QStringLiteral("port")).toInt();
        for (const QString &l : ler(QStringLiteral("credentials")).split(u'\n'))
            if (l.startsWith(QLatin1String("PASSWORD="))) senha = l.mid(9);
        if (porta <= 0 || senha.isEmpty()) erro = QStringLiteral("o servidor não deixou porta e senha");
    }
    ~Servidor()
    {
        if (proprio) QProcess::execute(script, {QStringLiteral("stop"), pasta});
    }
    QString ler(const QString &nome) const
    {
        QFile f(pasta + u'/' + nome);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
    }
};

// One database (the lot fixture's 100 guides, in no lot, and a 20-column
// table of 10,000 rows), as the embedded file and as its copy on the server.
struct Bancos {
    BancoLoteSPSADT banco{kGuias, 6};
    Servidor servidor;
    ConnectionParams embutido;
    ConnectionParams remoto;
    QString pastaLotes;

    Bancos()
    {
        Connection &c = GetConfig().Conexao();
        c.executeImmediate(QStringLiteral("UPDATE GUIA SET ID_LOTE = 0"));
        c.executeImmediate(QStringLiteral("DELETE FROM LOTE"));
        TabelaB20::Cria(c, kLinhas);
        embutido = c.params();
        c.close();
        pastaLotes = banco.dir.filePath(QStringLiteral("TRANSMISSAO"));
        if (!servidor.erro.isEmpty()) return;
        const QString arquivo = servidor.pasta + QStringLiteral("/data/bench-servidor.fdb");
        QFile::remove(arquivo);
        if (!QFile::copy(embutido.database, arquivo)) {
            servidor.erro = QStringLiteral("a cópia do banco para o servidor falhou");
            return;
        }
        remoto = embutido;
        remoto.database = QStringLiteral("localhost/%1:%2").arg(servidor.porta).arg(arquivo);
        remoto.user = QStringLiteral("SYSDBA");
        remoto.password = servidor.senha;
    }

    // The program's one connection on the embedded file (0) or the server (1).
    bool usa(benchmark::State &state)
    {
        const bool noServidor = state.range(0) == 1;
        state.SetLabel(noServidor ? "servidor" : "embutido");
        if (noServidor && !servidor.erro.isEmpty()) {
            state.SkipWithError(servidor.erro.toUtf8().constData());
            return false;
        }
        Connection &c = GetConfig().Conexao();
        c.close();
        c.setParams(noServidor ? remoto : embutido);
        c.open();
        return true;
    }
};

Bancos &bancos()
{
    static Bancos b;
    return b;
}

void LerDezMilLinhas(benchmark::State &state)
{
    if (!bancos().usa(state)) return;
    for (auto _ : state) {
        Dataset ds(GetConfig().Conexao());
        ds.SetCommandText(QStringLiteral("SELECT * FROM B20"));
        ds.Open();
        qint64 tocados = 0;
        for (ds.First(); !ds.Eof(); ds.Next())
            for (int i = 0; i < ds.FieldCount(); ++i) tocados += ds.Fields(i).Value().isValid();
        benchmark::DoNotOptimize(tocados);
        if (ds.RecordCount() != kLinhas) state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * kLinhas);
}

void EscreverLoteDeCem(benchmark::State &state)
{
    Bancos &b = bancos();
    if (!b.usa(state)) return;
    Connection &c = GetConfig().Conexao();
    for (auto _ : state) {
        TGeraLotesGuias gerador;
        gerador.PastaLote = [&b](const TGuiaParaLote &) { return b.pastaLotes; };
        const QList<TLoteGerado> lotes = gerador.Gerar(TGeraLotesGuias::SelecionaNaoEnviadas(0, {}, 430));
        if (lotes.size() != 1 || lotes[0].Guias.size() != kGuias || !lotes[0].Erro.isEmpty()) {
            state.SkipWithError(lotes.isEmpty() ? "no lot" : lotes[0].Erro.toUtf8().constData());
            break;
        }
        state.PauseTiming();
        // The lot goes and its guides are in no lot again.
        c.executeImmediate(QStringLiteral("DELETE FROM LOTE"));
        QFile::remove(lotes[0].Arquivo);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kGuias);
}

BENCHMARK(LerDezMilLinhas)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(EscreverLoteDeCem)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Keeps the time of each run for the ratios.
class Razoes : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs)
            if (!r.error_occurred && r.run_type == Run::RT_Iteration) tempos[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Imprime() const
    {
        std::printf("\nservidor em 127.0.0.1 / arquivo embutido:\n");
        for (const char *nome : {"LerDezMilLinhas", "EscreverLoteDeCem"}) {
            const auto e = tempos.find(std::string(nome) + "/0"), s = tempos.find(std::string(nome) + "/1");
            if (e == tempos.end() || s == tempos.end() || e->second <= 0) {
                std::printf("  %-18s sem medida\n", nome);
                continue;
            }
            std::printf("  %-18s %.2f (%.1f ms / %.1f ms)\n", nome, s->second / e->second, s->second, e->second);
        }
    }
    std::map<std::string, double> tempos;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Razoes razoes;
    benchmark::RunSpecifiedBenchmarks(&razoes);
    razoes.Imprime();
    benchmark::Shutdown();
    FreeGlobals();
    return 0;
}
