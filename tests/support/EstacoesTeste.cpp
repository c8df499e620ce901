/*
 * Runs one test in several copies of the current executable at the same time and gathers what each
 * printed. The parent passes the database and a number to each child through environment
 * variables, waits for them in start order and filters their output by prefix. The same variables,
 * read back inside a child, let it connect and know which copy it is. Marker files let the
 * processes wait for one another.
 */
#include "support/EstacoesTeste.h"

#include "core/uConfig.h"
#include "core/uGlobal.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>
#include <vector>

namespace TestEnv {

namespace {
constexpr const char *kBanco = "VELMORANTE_ESTACAO_BANCO";
}

QList<SaidaEstacao> RodaEstacoes(int N, const QString &Teste, const QString &Banco,
                                 const QMap<QString, QString> &Ambiente, int EsperaMs)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kBanco), Banco);
    // The caller's values go in after the database and before each copy's number, so they can
    // replace an inherited variable but not the number.
    for (auto it = Ambiente.begin(); it != Ambiente.end(); ++it) env.insert(it.key(), it.value());
    std::vector<std::unique_ptr<QProcess>> processos;
    for (int i = 0; i < N; ++i) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment proprio = env;
        proprio.insert(QStringLiteral("VELMORANTE_ESTACAO_NUMERO"), QString::number(i));
        p->setProcessEnvironment(proprio);
        p->setProcessChannelMode(QProcess::SeparateChannels);
        // The filter alone would match a DISABLED_ test without running it, hence the extra flag.
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=") + Teste});
        processos.push_back(std::move(p));
    }
    QList<SaidaEstacao> saidas;
    // Waiting begins only after all copies have started, so they overlap. The limit applies to
    // each wait: three copies that hang can take 3 * EsperaMs.
    for (auto &p : processos) {
        SaidaEstacao s;
        s.terminou = p->waitForFinished(EsperaMs);
        if (!s.terminou) {
            p->kill();
            // The second wait lets the killed process end, so that its exit code and remaining
            // output can be read.
            p->waitForFinished();
        }
        s.exitCode = p->exitCode();
        s.saida = QString::fromLocal8Bit(p->readAllStandardOutput());
        s.erros = QString::fromLocal8Bit(p->readAllStandardError());
        saidas << s;
    }
    return saidas;
}

QStringList LinhasCom(const QList<SaidaEstacao> &Saidas, const QString &Prefixo)
{
    QStringList r;
    for (const SaidaEstacao &s : Saidas)
        for (const QString &linha : s.saida.split(u'\n'))
            if (linha.startsWith(Prefixo)) r << linha.mid(Prefixo.size()).trimmed();
    return r;
}

bool ConectaEstacao()
{
    const QString banco = qEnvironmentVariable(kBanco);
    if (banco.isEmpty()) return false;
    // A configuration file of the workstation's own, so that no two write back one file.
    static QTemporaryDir pasta;
    TConfig &cfg = GetConfig();
    cfg.ReadConfigFile(QDir(pasta.path()).filePath(QStringLiteral("estacao.ini")));
    cfg.SetEntry(QStringLiteral("DATABASENAME"), banco);
    cfg.ConfigurarConexao();
    cfg.Conexao().open();
    return true;
}

int NumeroEstacao() { return qEnvironmentVariableIntValue("VELMORANTE_ESTACAO_NUMERO"); }

bool EsperaArquivo(const QString &Arquivo, int EsperaMs)
{
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(Arquivo)) {
        // The file is looked for before the clock, so one that is already there succeeds even with
        // a limit of 0.
        if (t.elapsed() > EsperaMs) return false;
        QThread::msleep(20);
    }
    return true;
}

void CriaArquivo(const QString &Arquivo)
{
    QFile f(Arquivo);
    f.open(QIODevice::WriteOnly);
}

void DesconectaEstacao() { GetConfig().Conexao().close(); }

} // namespace TestEnv
