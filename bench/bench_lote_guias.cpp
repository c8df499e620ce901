// Writing a lot of 100 SP/SADT guides from the database (queries of the
// lot tree, dataset readers, element writers, encoder and hash) against
// the raw read of the same rows with plain prepared statements, in one run.
// The target is a lot written in at most three times the raw read.

#include "exchange/WriterGuiasZvq.h"
#include "exchange/uDatasetGuiasRavendilo.h"
#include "exchange/uDatasetsRavendilo.h"

#include "core/DMP_Atualiza.h"
#include "core/uConfig.h"
#include "core/uCriaBanco.h"
#include "core/uGlobal.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kGuias = 100;

struct Banco {
    QTemporaryDir dir;

    Banco()
    {
        Connection::prepareEmbeddedEngine(dir.path());
        ConnectionParams p;
        p.database = dir.filePath(QStringLiteral("TISS.FDB"));
        CreateInstallationDatabase(p);
        {
            TDM_Atualiza upgrade(p);
            upgrade.Atualizar(upgrade.LerVersao());
        }
        qputenv("VELMORANTE_HOME", QFile::encodeName(dir.path()));
        QFile ini(dir.filePath(QStringLiteral("velmorante.ini")));
        ini.open(QIODevice::WriteOnly);
        ini.write("DATABASENAME=TISS.FDB\r\n");
        ini.close();
        TConfig &cfg = GetConfig();
        cfg.ReadConfigFile(ini.fileName());
        cfg.ConfigurarConexao();
        cfg.Conexao().open();
        preencher(cfg.Conexao());
    }

    static void preencher(Connection &c)
    {
        SqlQuery q(c);
        auto exec = [&](const QString &sql, const QVariantList &v = {}) { q.exec(sql, v); };
        exec(QStringLiteral("INSERT INTO OPERADORA (ID_OPERADORA, REGISTRO_ANS, CNPJ, NOME_FANTASIA, RAZAO_SOCIAL, ATIVO) "
                            "VALUES (900001, '005711', '99999999005711', 'Op', 'Op', 'S')"));
        exec(QStringLiteral("INSERT INTO CONTRATADO (ID_CONTRATADO, NOME, CNPJ, NUMERO_CNES) VALUES (7, 'Clínica', "
                            "'11222333000181', '1234567')"));
        exec(QStringLiteral("INSERT INTO BENEFICIARIO (ID_BENEFICIARIO, ID_OPERADORA, NUMERO_CARTEIRA, NOME) VALUES "
                            "(1, 900001, '0012345678', 'Maria José')"));
        for (int p = 1; p <= 3; ++p)
            exec(QStringLiteral("INSERT INTO PRESTADOR_EXECUTANTE (ID_PRESTADOR_EXECUTANTE, NOME, CONSELHO, NUMERO_CONSELHO, "
                                "UF_CONSELHO, CBOS, CPF) VALUES (?, ?, '6', '1234', 'SP', '225125', '12345678909')"),
                 {p, QStringLiteral("Profissional %1").arg(p)});
        exec(QStringLiteral("INSERT INTO PROCEDIMENTO (TABELA, CODIGO, DESCRICAO) VALUES ('22', '40301630', 'Hemograma')"));
        exec(QStringLiteral("INSERT INTO PROCEDIMENTO (TABELA, CODIGO, DESCRICAO) VALUES ('19', '70000001', 'Seringa')"));
        exec(QStringLiteral("INSERT INTO LOTE (ID_LOTE, ID_OPERADORA, VERSAO_TISS) VALUES (1, 900001, 430)"));
        Transaction tr(c);
        int item = 1;
        for (int g = 1; g <= kGuias; ++g) {
            exec(QStringLiteral("INSERT INTO GUIA (ID_GUIA, TIPO_GUIA, VERSAO_TISS, ID_OPERADORA, ID_BENEFICIARIO, "
                                "ID_CONTRATADO_EXEC, ID_CONTRATADO_SOLIC, ID_PROFISSIONAL_SOLIC, ID_LOTE, NRO_GUIA_PRESTADOR, "
                                "ATENDIMENTORN, ACIDENTE, DATAINI_ATENDIMENTO, CARATER_ATENDIMENTO, TIPO_ATENDIMENTO, "
                                "REGIME_ATENDIMENTO) VALUES (?, 'SP', 430, 900001, 1, 7, 1, 2, 1, ?, 'N', '9', ?, 'N', 8, 1)"),
                 {g, QStringLiteral("SP-%1").arg(g), QDate(2026, 11, 20)});
            for (int s = 1; s <= 6; ++s, ++item) {
                const bool despesa = s > 3;
                exec(QStringLiteral("INSERT INTO GUIA_ITEM (ID_GUIA_ITEM, ID_GUIA, SEQUENCIA, TIPO_ITEM, TIPO_DESPESA, "
                                    "PROCEDIMENTO_TABELA, PROCEDIMENTO_CODIGO, DATA, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, "
                                    "REDUCAO_ACRESCIMO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 2, 10.5, 21, 1)"),
                     {item, g, s, despesa ? 1 : 0, despesa ? 3 : 0, despesa ? QStringLiteral("19") : QStringLiteral("22"),
                      despesa ? QStringLiteral("70000001") : QStringLiteral("40301630"), QDate(2026, 11, 20)});
                if (!despesa)
                    for (int p = 1; p <= 2; ++p)
                        exec(QStringLiteral("INSERT INTO GUIA_ITEM_EQUIPE (ID_GUIA_ITEM, ID_PROFISSIONAL, POSICAO) "
                                            "VALUES (?, ?, '00')"),
                             {item, p + 1});
            }
        }
        tr.commit();
    }
};

Banco &banco()
{
    static Banco b;
    return b;
}

void EscreverLote(benchmark::State &state)
{
    banco();
    qint64 tamanho = 0;
    for (auto _ : state) {
        auto writer = TWriterGuiasFactory::NewLoteGuias(QStringLiteral("SP"));
        auto broker = std::make_shared<TDSEnvioFaturamentoLote>(QStringLiteral("SP"));
        broker->Open(QStringLiteral("1"));
        writer->setDataBroker(broker);
        writer->IncrementaSequencial = false;
        tamanho = writer->GetXML().size();
        benchmark::DoNotOptimize(tamanho);
    }
    state.counters["guias"] = kGuias;
    state.counters["bytes"] = double(tamanho);
    state.SetItemsProcessed(state.iterations() * kGuias);
}

void LerLinhasCruas(benchmark::State &state)
{
    banco();
    Connection &c = GetConfig().Conexao();
    const QString guias = SQLGuiaBase() + QStringLiteral("G.ID_LOTE = ? ORDER BY G.ID_GUIA");
    const QString itens = QStringLiteral("SELECT ") + SQLItensGuia() +
                          QStringLiteral(" FROM GUIA_ITEM GI LEFT OUTER JOIN PROCEDIMENTO PC ON (PC.TABELA = "
                                         "GI.PROCEDIMENTO_TABELA AND PC.CODIGO = GI.PROCEDIMENTO_CODIGO) "
                                         "WHERE GI.ID_GUIA = ? ORDER BY GI.SEQUENCIA, GI.ID_GUIA_ITEM");
    TDatasetEquipeMedicaRavendilo equipeSql;
    const QString equipe = equipeSql.SQL().replace(QStringLiteral(":ID_GUIA_ITEM"), QStringLiteral("?"));
    for (auto _ : state) {
        // One transaction for the whole read: the baseline pays no commit per statement.
        Transaction tr(c);
        SqlQuery g(c), i(c), e(c);
        g.exec(guias, {1});
        qint64 linhas = 0;
        for (int r = 0; r < g.rowCount(); ++r) {
            i.exec(itens, {g.value(r, g.columnIndex(QStringLiteral("ID_GUIA")))});
            for (int k = 0; k < i.rowCount(); ++k) {
                e.exec(equipe, {i.value(k, i.columnIndex(QStringLiteral("ID_GUIA_ITEM")))});
                linhas += e.rowCount();
            }
            linhas += i.rowCount();
        }
        benchmark::DoNotOptimize(linhas);
        tr.commit();
    }
    state.SetItemsProcessed(state.iterations() * kGuias);
}

BENCHMARK(LerLinhasCruas)->Unit(benchmark::kMillisecond);
BENCHMARK(EscreverLote)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    FreeGlobals();
    return 0;
}
