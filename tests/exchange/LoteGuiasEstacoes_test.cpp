// Two workstations writing lots from one database at the same time: each
// message carries a sequence number of its own, drawn from the one generator.
#include "LoteGuiasFixture.h"
#include "support/EstacoesTeste.h"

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
    const auto saidas = TestEnv::RodaEstacoes(2, QStringLiteral("LoteGuiasEstacao.DISABLED_EscreveLotes"), folder.databasePath());
    for (const auto &s : saidas) {
        ASSERT_TRUE(s.terminou);
        EXPECT_EQ(s.exitCode, 0) << s.saida.toStdString() << s.erros.toStdString();
    }
    const QStringList numeros = TestEnv::LinhasCom(saidas, QStringLiteral("SEQUENCIAL "));
    ASSERT_EQ(numeros.size(), 2 * kLotesPorEstacao);
    const QSet<QString> distintos(numeros.begin(), numeros.end());
    EXPECT_EQ(distintos.size(), numeros.size()) << numeros.join(u' ').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT GEN_ID(GEN_LOTE_SEQUENCIA_TRANSMISSAO, 0) FROM RDB$DATABASE")).toInt(),
              2 * kLotesPorEstacao);
}

// One workstation of the test above, run by it as a separate process.
TEST(LoteGuiasEstacao, DISABLED_EscreveLotes)
{
    if (!TestEnv::ConectaEstacao()) GTEST_SKIP();
    static const QRegularExpression sequencial(QStringLiteral("<ans:sequencialTransacao>(\\d+)<"));
    for (int i = 0; i < kLotesPorEstacao; ++i) {
        auto writer = TWriterGuiasFactory::NewLoteGuias(QStringLiteral("SP"));
        auto broker = std::make_shared<TDSEnvioFaturamentoLote>(QStringLiteral("SP"));
        broker->Open(QStringLiteral("1"));
        writer->setDataBroker(broker);
        const QString xml = writer->GetXML();
        SalvarMensagemDoTeste(xml, QStringLiteral("%1-%2").arg(TestEnv::NumeroEstacao()).arg(i));
        std::cout << "SEQUENCIAL " << sequencial.match(xml).captured(1).toStdString() << std::endl;
    }
    TestEnv::DesconectaEstacao();
}
