// Two workstations writing lots from one database at the same time: each
// message carries a sequence number of its own, drawn from the one generator.
#include "LoteGuiasFixture.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSet>
#include <gtest/gtest.h>
#include <iostream>

namespace {
constexpr int kLotesPorEstacao = 6;
}

TEST_F(LoteGuiasTest, DuasEstacoesNuncaUsamOMesmoSequencial)
{
    guiaSP(1, lote(1, 430), 430);
    gerador("GEN_LOTE_SEQUENCIA_TRANSMISSAO", 0);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LOTE_GUIAS_INI"), folder.iniPath());
    env.insert(QStringLiteral("VELMORANTE_HOME"), folder.path());
    QProcess estacoes[2];
    for (QProcess &p : estacoes) {
        p.setProcessEnvironment(env);
        p.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=LoteGuiasEstacao.DISABLED_EscreveLotes")});
    }
    QStringList numeros;
    for (QProcess &p : estacoes) {
        ASSERT_TRUE(p.waitForFinished(120000));
        const QString saida = QString::fromLatin1(p.readAllStandardOutput());
        EXPECT_EQ(p.exitCode(), 0) << saida.toStdString() << p.readAllStandardError().toStdString();
        for (const QString &linha : saida.split(u'\n'))
            if (linha.startsWith(QLatin1String("SEQUENCIAL "))) numeros << linha.mid(11).trimmed();
    }
    ASSERT_EQ(numeros.size(), 2 * kLotesPorEstacao);
    const QSet<QString> distintos(numeros.begin(), numeros.end());
    EXPECT_EQ(distintos.size(), numeros.size()) << numeros.join(u' ').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT GEN_ID(GEN_LOTE_SEQUENCIA_TRANSMISSAO, 0) FROM RDB$DATABASE")).toInt(),
              2 * kLotesPorEstacao);
}

// One workstation of the test above, run by it as a separate process.
TEST(LoteGuiasEstacao, DISABLED_EscreveLotes)
{
    const QString ini = qEnvironmentVariable("LOTE_GUIAS_INI");
    if (ini.isEmpty()) GTEST_SKIP();
    TConfig &cfg = GetConfig();
    cfg.ReadConfigFile(ini);
    cfg.ConfigurarConexao();
    cfg.Conexao().open();
    static const QRegularExpression sequencial(QStringLiteral("<ans:sequencialTransacao>(\\d+)<"));
    for (int i = 0; i < kLotesPorEstacao; ++i) {
        auto writer = TWriterGuiasFactory::NewLoteGuias(QStringLiteral("SP"));
        auto broker = std::make_shared<TDSEnvioFaturamentoLote>(QStringLiteral("SP"));
        broker->Open(QStringLiteral("1"));
        writer->setDataBroker(broker);
        std::cout << "SEQUENCIAL " << sequencial.match(writer->GetXML()).captured(1).toStdString() << std::endl;
    }
    cfg.Conexao().close();
}
