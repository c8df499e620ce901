// The update client's bounds against an HTTPS server on 127.0.0.1 (test CA,
// Ed25519 key): each answer is read up to the limit of its kind, a declared
// length past it is refused before reading, a text request ends within its
// deadline whatever the server sends, a package only when no byte comes,
// and closing (the cancel flag) stops any request. The peak resident memory
// of each road is printed.
#include "core/UpdateChecker.h"
#include "core/uClienteAtualizacao.h"
#include "platform/Errors.h"
#include "platform/MachineSettings.h"
#include "support/MemoriaResidente.h"
#include "support/ServidorAtualizacaoTeste.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <iostream>

using TestEnv::HttpAnswer;
using TestEnv::PicoMemoria;
using TestEnv::ServidorAtualizacao;

namespace {
const QByteArray kVersao = "/programas/info/PROGRAMA_TESTE_1_8_0_78.info";
QString programa() { return ServidorAtualizacao::ProgramaTeste(QStringLiteral("1.8.0.78")); }

HttpAnswer gerada(qint64 tamanho, bool declarada)
{
    HttpAnswer a;
    a.generatedSize = tamanho;
    a.declareLength = declarada;
    return a;
}

// The failure's text of a request (empty when it succeeded).
template <typename F> QString falhaDe(F &&f)
{
    try {
        f();
    } catch (const EVelmorante &e) {
        return e.message();
    }
    return {};
}
} // namespace

TEST(LimitesAtualizacao, TextAnswersAreReadUpTo64KiB)
{
    ServidorAtualizacao servidor;
    EXPECT_EQ(TClienteAtualizacao::kLimiteTexto, 64 * 1024);
    struct Caso {
        const char *nome;
        HttpAnswer resposta;
        const char *versao;
    };
    HttpAnswer noLimite;
    noLimite.body = "1.8.0.80" + QByteArray(64 * 1024 - 8, ' ');
    const Caso casos[] = {
        {"exactly 64 KiB", noLimite, "1.8.0.80"},
        {"50 MB declared", gerada(50'000'000, true), "0.0.0.0"},
        {"50 MB without a length", gerada(50'000'000, false), "0.0.0.0"},
    };
    for (const Caso &c : casos) {
        servidor.respostas.insert(kVersao, c.resposta);
        const PicoMemoria pico;
        QElapsedTimer t;
        t.start();
        TUpdateChecker checker(programa());
        EXPECT_EQ(checker.VersaoSite(), QString::fromLatin1(c.versao)) << c.nome;
        pico.Relata(QStringLiteral("version text, %1").arg(QString::fromLatin1(c.nome)));
        if (TestEnv::PicoMemoria::Limitavel()) {
            EXPECT_LT(pico.AcimaDoInicioMiB(), 24.0) << c.nome;
        }
        EXPECT_LT(t.elapsed(), 4000) << c.nome;
    }

    // The login answer and a ".sig" have the same limit.
    QTemporaryDir dir;
    servidor.respostas.insert("/login", gerada(50'000'000, false));
    TClienteAtualizacao cliente;
    EXPECT_TRUE(falhaDe([&] { cliente.Post(QStringLiteral("/login"), "acao=verifica", "application/x-www-form-urlencoded"); }).contains(QStringLiteral("64 KiB")));
    const QByteArray pacote = ServidorAtualizacao::Zip({{QStringLiteral("p"), "x"}});
    servidor.publicaAssinado("/p.zip", pacote);
    HttpAnswer sig;
    sig.body = servidor.assina(pacote).toBase64() + QByteArray(64 * 1024, '\n');
    servidor.respostas.insert("/p.zip.sig", sig);
    const QString arquivo = dir.filePath(QStringLiteral("p.zip"));
    EXPECT_TRUE(falhaDe([&] { PacoteAtualizacao::BaixaVerificado(cliente, QStringLiteral("/p.zip"), arquivo); }).contains(QStringLiteral("64 KiB")));
    EXPECT_FALSE(QFile::exists(arquivo));
}

TEST(LimitesAtualizacao, APackagePast256MiBStopsAndNothingIsKept)
{
    ServidorAtualizacao servidor;
    EXPECT_EQ(TClienteAtualizacao::kLimitePacote, 256LL * 1024 * 1024);
    // The package is written as it comes: a quarter of a gigabyte on disk,
    // so it goes under the build's own folder, not a small shared /tmp.
    QTemporaryDir dir(TestEnv::OutputDir() + QStringLiteral("/pacote-XXXXXX"));
    ASSERT_TRUE(dir.isValid());
    const bool cabe = QStorageInfo(dir.path()).bytesAvailable() > 2 * TClienteAtualizacao::kLimitePacote;
    const QString arquivo = dir.filePath(QStringLiteral("P.ZIP"));
    struct Caso {
        const char *nome;
        HttpAnswer resposta;
        bool nadaLido;
    };
    const Caso casos[] = {
        // Refused on its headers: nothing is read.
        {"500 MB declared", gerada(500'000'000, true), true},
        {"256 MiB and a byte without a length", gerada(TClienteAtualizacao::kLimitePacote + 1, false), false},
    };
    for (const Caso &c : casos) {
        if (c.resposta.generatedSize > TClienteAtualizacao::kLimitePacote && !cabe) {
            // A machine limit, not the program's: said, and the other cases run.
            std::cout << c.nome << ": not run, no room for the package under " << dir.path().toStdString() << std::endl;
            continue;
        }
        servidor.respostas.insert("/p.zip", c.resposta);
        servidor.publica("/p.zip.sig", servidor.assina("x").toBase64());
        const PicoMemoria pico;
        QElapsedTimer t;
        t.start();
        qint64 maior = 0;
        TClienteAtualizacao cliente;
        const QString motivo = falhaDe([&] {
            PacoteAtualizacao::BaixaVerificado(cliente, QStringLiteral("/p.zip"), arquivo, [&](qint64 r, qint64) { maior = qMax(maior, r); });
        });
        pico.Relata(QStringLiteral("package, %1 (%2 ms)").arg(QString::fromLatin1(c.nome)).arg(t.elapsed()));
        EXPECT_TRUE(motivo.contains(QStringLiteral("256 MiB"))) << c.nome << ": " << motivo.toStdString();
        EXPECT_FALSE(QFile::exists(arquivo)) << c.nome;
        EXPECT_LE(maior, TClienteAtualizacao::kLimitePacote) << c.nome;
        if (TestEnv::PicoMemoria::Limitavel()) {
            EXPECT_LT(pico.AcimaDoInicioMiB(), 48.0) << c.nome;
        }
        // Shown by the bytes handed over, not by a time a busy machine may pass.
        if (c.nadaLido) EXPECT_EQ(maior, 0) << c.nome;
        EXPECT_LT(t.elapsed(), 60000) << c.nome;
        // The signature was never asked for.
        EXPECT_FALSE(servidor.caminhosPedidos().contains("/p.zip.sig")) << c.nome;
    }
    // A file past the limit already on disk is refused unread.
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(TClienteAtualizacao::kLimitePacote + 1));
    }
    const PicoMemoria pico;
    EXPECT_TRUE(falhaDe([&] { PacoteAtualizacao::VerificaAssinatura(arquivo, servidor.assina("x")); }).contains(QStringLiteral("256 MiB")));
    if (TestEnv::PicoMemoria::Limitavel()) {
        EXPECT_LT(pico.AcimaDoInicioMiB(), 8.0);
    }
}

// One byte every 3 s: a text request ends within 4 s of the connection
// (within 8 s of the request), a package only after 4 s without a byte; a
// server that takes the connection and never speaks TLS, within 4 s.
TEST(LimitesAtualizacao, EveryRequestEndsWithinItsDeadlineWhateverTheServerSends)
{
    ServidorAtualizacao servidor;
    HttpAnswer gota;
    gota.body = "1.8.0.80";
    gota.dripMs = 3000;
    servidor.respostas.insert(kVersao, gota);
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(TUpdateChecker(programa()).VersaoSite(), QStringLiteral("0.0.0.0"));
    EXPECT_LT(t.elapsed(), 8000);
    EXPECT_GE(t.elapsed(), TClienteAtualizacao::kTimeoutRespostaMs - 100);

    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("P.ZIP"));
    HttpAnswer lenta;
    lenta.body = QByteArray(2, 'p');
    lenta.dripMs = 3000;   // 9 s in all (the end is the connection's close), never 4 s without a byte
    lenta.declareLength = false;
    servidor.respostas.insert("/lenta.zip", lenta);
    HttpAnswer parada;
    parada.body = QByteArray(10, 'p');
    parada.dripMs = 5000;   // a byte every 5 s
    servidor.respostas.insert("/parada.zip", parada);
    TClienteAtualizacao cliente;
    t.restart();
    EXPECT_TRUE(falhaDe([&] { cliente.Baixar(QStringLiteral("/lenta.zip"), arquivo); }).isEmpty());
    EXPECT_EQ(ServidorAtualizacao::Conteudo(arquivo), "pp");
    EXPECT_GE(t.elapsed(), 8000);
    t.restart();
    EXPECT_TRUE(falhaDe([&] { cliente.Baixar(QStringLiteral("/parada.zip"), arquivo); }).contains(QStringLiteral("Tempo esgotado")));
    EXPECT_GE(t.elapsed(), TClienteAtualizacao::kTimeoutSemDadosMs - 100);
    // Ended by that timer, not a later one: room for a busy machine, far from the next bound.
    EXPECT_LT(t.elapsed(), TClienteAtualizacao::kTimeoutSemDadosMs + 3000);
    // The failed download put nothing in place: the file downloaded before is whole.
    EXPECT_EQ(ServidorAtualizacao::Conteudo(arquivo), "pp");
    EXPECT_EQ(QDir(QFileInfo(arquivo).absolutePath()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(arquivo).fileName()});

    QTcpServer mudo;
    ASSERT_TRUE(mudo.listen(QHostAddress::LocalHost, 0));
    TClienteAtualizacao semTls(QStringLiteral("https://127.0.0.1:%1").arg(mudo.serverPort()));
    t.restart();
    EXPECT_TRUE(falhaDe([&] { semTls.Get(QStringLiteral("/x.info")); }).contains(QStringLiteral("conectando")));
    EXPECT_LT(t.elapsed(), TClienteAtualizacao::kTimeoutConexaoMs + 3000);
}

// The cancel flag (the window closed) ends a dripping request within a second.
TEST(LimitesAtualizacao, TheCancelFlagEndsARequestWithinASecond)
{
    ServidorAtualizacao servidor;
    HttpAnswer gota;
    gota.body = QByteArray(100, 'p');
    gota.dripMs = 500;
    servidor.respostas.insert("/p.zip", gota);
    servidor.respostas.insert(kVersao, gota);
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("P.ZIP"));
    for (const bool pacote : {true, false}) {
        std::atomic_bool fechado{false};
        QElapsedTimer t;
        QTimer::singleShot(1200, [&] {
            fechado = true;
            t.start();
        });
        if (pacote) {
            TClienteAtualizacao cliente;
            cliente.SetCancelamento(&fechado);
            EXPECT_TRUE(falhaDe([&] { cliente.Baixar(QStringLiteral("/p.zip"), arquivo); }).contains(QStringLiteral("cancelado")));
            EXPECT_TRUE(cliente.Cancelado());
            EXPECT_FALSE(QFile::exists(arquivo));
        } else {
            TUpdateChecker checker(programa());
            checker.SetCancelamento(&fechado);
            EXPECT_EQ(checker.VersaoSite(), QStringLiteral("0.0.0.0"));
        }
        ASSERT_TRUE(fechado) << pacote;
        EXPECT_LT(t.elapsed(), 1000) << pacote;
    }
}
