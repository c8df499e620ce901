// The whole upgrade from the installation database (1000) to 1020: about
// 2,250 insurer statements among the steps' definitions.
#include "core/DMP_Atualiza.h"
#include "core/uCriaBanco.h"
#include "platform/Connection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
QTemporaryDir &Folder()
{
    static QTemporaryDir dir;
    return dir;
}

void BM_UpgradeFrom1000(benchmark::State &state)
{
    const QString installation = QDir(Folder().path()).filePath(QStringLiteral("installation-1000.fdb"));
    if (!QFile::exists(installation)) {
        ConnectionParams p;
        p.database = installation;
        CreateInstallationDatabase(p);
    }
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ConnectionParams p;
        p.database = QDir(Folder().path()).filePath(QStringLiteral("run-%1.fdb").arg(run++));
        QFile::copy(installation, p.database);
        QFile::setPermissions(p.database, QFile::ReadOwner | QFile::WriteOwner);
        state.ResumeTiming();
        {
            TDM_Atualiza dm(p);
            if (!dm.Atualizar(dm.LerVersao())) state.SkipWithError("upgrade failed");
        }
        state.PauseTiming();
        QFile::remove(p.database);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UpgradeFrom1000)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QDir().mkpath(Folder().path() + QStringLiteral("/firebird-root"));
    Connection::prepareEmbeddedEngine(Folder().path() + QStringLiteral("/firebird-root"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
