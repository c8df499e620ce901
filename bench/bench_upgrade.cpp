// The whole upgrade from the installation database (1000) to the newest
// version: about 2,250 insurer statements among the steps' definitions.
// After it, in turns on fresh copies of the installation database, the
// program's upgrade against the same statements run straight through the
// client library (isc_dsql_execute_immediate) as the script runner commits
// them: each definition alone, a step's data statements and its stamp in
// the step's transaction (target 1.2x).
#include "core/DMP_Atualiza.h"
#include "core/uCriaBanco.h"
#include "platform/Connection.h"
#include "platform/SqlScript.h"

#include "Alternado.h"
#include "AncoraFirebird.h"

#include <ibase.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
QTemporaryDir &Folder()
{
    static QTemporaryDir dir;
    return dir;
}

QString Installation()
{
    const QString installation = QDir(Folder().path()).filePath(QStringLiteral("installation-1000.fdb"));
    if (!QFile::exists(installation)) {
        ConnectionParams p;
        p.database = installation;
        CreateInstallationDatabase(p);
    }
    return installation;
}

// A fresh copy of the installation database.
QString Copy(int run)
{
    const QString path = QDir(Folder().path()).filePath(QStringLiteral("run-%1.fdb").arg(run));
    QFile::remove(path);
    QFile::copy(Installation(), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

void BM_UpgradeFrom1000(benchmark::State &state)
{
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ConnectionParams p;
        p.database = Copy(run++);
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

// The statements of every step as the runner cuts them, told apart as it
// tells them (cut once, before the clock).
struct Comando {
    QByteArray sql;
    bool definicao;
};

// The first two words after the leading comments, upper-cased.
QString Cabeca(QString s)
{
    for (;;) {
        s = s.trimmed();
        if (s.startsWith(QStringLiteral("--"))) s = s.indexOf(u'\n') < 0 ? QString() : s.mid(s.indexOf(u'\n') + 1);
        else if (s.startsWith(QStringLiteral("/*"))) s = s.indexOf(QStringLiteral("*/")) < 0 ? QString() : s.mid(s.indexOf(QStringLiteral("*/")) + 2);
        else break;
    }
    static const QRegularExpression espacos(QStringLiteral("\\s+"));
    return s.split(espacos, Qt::SkipEmptyParts).mid(0, 2).join(u' ').toUpper();
}

std::vector<std::vector<Comando>> Passos()
{
    std::vector<std::vector<Comando>> passos;
    for (int v = 1001; v <= TDM_Atualiza::kVersaoAtual; ++v) {
        auto &passo = passos.emplace_back();
        for (const QString &st : SqlScript::split(TDM_Atualiza::ScriptVersao(v).join(u'\n'), QStringLiteral("^"))) {
            const QString head = Cabeca(st);
            // The step's COMMITs join its transaction; client directives run nowhere.
            if (head.startsWith(u"COMMIT") || head.startsWith(u"SET SQL") || head.startsWith(u"SET NAMES")
                || head.startsWith(u"CONNECT ") || head.startsWith(u"SET AUTODDL"))
                continue;
            passo.push_back({st.toLatin1(), SqlScript::isDefinition(st)});
        }
    }
    return passos;
}

// The client library alone: the attachment, each step's statements in order
// and the detach.
void UpgradeCru(const std::vector<std::vector<Comando>> &passos, const QString &database)
{
    ISC_STATUS_ARRAY st;
    isc_db_handle db = 0;
    const char dpb[] = {isc_dpb_version1, isc_dpb_user_name, 6, 'S', 'Y', 'S', 'D', 'B', 'A',
                        isc_dpb_lc_ctype, 9, 'I', 'S', 'O', '8', '8', '5', '9', '_', '1'};
    const QByteArray path = database.toUtf8();
    if (isc_attach_database(st, 0, path.constData(), &db, short(sizeof dpb), dpb)) AncoraFirebird::Falha(st, "attach");
    auto inicia = [&](isc_tr_handle &tr) {
        if (isc_start_transaction(st, &tr, 1, &db, short(sizeof AncoraFirebird::kTpb), AncoraFirebird::kTpb))
            AncoraFirebird::Falha(st, "start");
    };
    for (const auto &passo : passos) {
        isc_tr_handle dados = 0;
        inicia(dados);
        for (const Comando &c : passo) {
            isc_tr_handle proprio = 0;
            if (c.definicao) inicia(proprio);
            if (isc_dsql_execute_immediate(st, &db, c.definicao ? &proprio : &dados, 0, c.sql.constData(), 3, nullptr))
                AncoraFirebird::Falha(st, c.sql.left(80).constData());
            if (c.definicao && isc_commit_transaction(st, &proprio)) AncoraFirebird::Falha(st, "commit");
        }
        if (isc_commit_transaction(st, &dados)) AncoraFirebird::Falha(st, "commit");
    }
    isc_detach_database(st, &db);
}

void ComparaEmTurnos()
{
    if (qEnvironmentVariableIsSet("BENCH_SEM_TURNOS")) return;
    const auto passos = Passos();
    size_t comandos = 0;
    for (const auto &p : passos) comandos += p.size();
    int run = 100;
    QString atual = Copy(run);
    std::printf("\nIn turns, medians of the rounds (%zu statements in %zu steps):\n", comandos, passos.size());
    ComparaAlternado(
        "upgrade 1000 to newest", "isc_dsql_execute_immediate",
        [&] {
            ConnectionParams p;
            p.database = atual;
            TDM_Atualiza dm(p);
            if (!dm.Atualizar(dm.LerVersao())) std::abort();
        },
        [&] { UpgradeCru(passos, atual); }, 5, 1.2,
        [&] {
            QFile::remove(atual);
            atual = Copy(++run);
        });
    QFile::remove(atual);
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QDir().mkpath(Folder().path() + QStringLiteral("/firebird-root"));
    Connection::prepareEmbeddedEngine(Folder().path() + QStringLiteral("/firebird-root"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    ComparaEmTurnos();
    benchmark::Shutdown();
    return CodigoDeSaida();
}
