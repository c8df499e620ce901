/*
 * Builds a throwaway database for a benchmark and points the running program at it. The
 * constructor creates and upgrades the file in a temporary directory, writes a small ini naming
 * it, has the global configuration read that ini and open its connection, then fills the tables
 * through that connection. Later code, SemLotes included, reaches the data through GetConfig() and
 * not through the object. The environment variables and the configuration it changes belong to the
 * whole process.
 */
#pragma once
// A fresh database (the program's own creation and upgrade) holding lot 1 of
// Guias SP/SADT guides, each with ItensPorGuia items: the first half
// procedures with a team of two, the rest expenses. Shared by the benchmarks.

#include "core/DMP_Atualiza.h"
#include "core/uConfig.h"
#include "core/uCriaBanco.h"
#include "core/uGlobal.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

struct BancoLoteSPSADT {
    // QTemporaryDir deletes the directory when destroyed, so the object must outlive all use of
    // the database.
    QTemporaryDir dir;

    BancoLoteSPSADT(int Guias, int ItensPorGuia)
    {
        Connection::prepareEmbeddedEngine(dir.path());
        ConnectionParams p;
        p.database = dir.filePath(QStringLiteral("TISS.FDB"));
        CreateInstallationDatabase(p);
        {
            // The block destroys the upgrader before the program's own connection is opened below.
            TDM_Atualiza upgrade(p);
            upgrade.Atualizar(upgrade.LerVersao());
        }
        qputenv("VELMORANTE_HOME", QFile::encodeName(dir.path()));
        // The generator checks every lot against its schema before storing it.
        if (!qEnvironmentVariableIsSet("VELMORANTE_SCHEMA_DIR")) qputenv("VELMORANTE_SCHEMA_DIR", VELMORANTE_BENCH_SCHEMAS);
        QFile ini(dir.filePath(QStringLiteral("velmorante.ini")));
        ini.open(QIODevice::WriteOnly);
        ini.write("DATABASENAME=TISS.FDB\r\n");
        // QFile buffers what is written; closing flushes the line before ReadConfigFile opens the
        // file by name.
        ini.close();
        TConfig &cfg = GetConfig();
        cfg.ReadConfigFile(ini.fileName());
        cfg.ConfigurarConexao();
        cfg.Conexao().open();
        preencher(cfg.Conexao(), Guias, ItensPorGuia);
    }

    // Every guide back in no lot, and no lot left.
    static void SemLotes()
    {
        // Both statements share one transaction, so no other connection sees a guide pointing at a
        // deleted lot. A guide outside any lot carries 0 here, not null.
        Connection &c = GetConfig().Conexao();
        Transaction tr(c);
        SqlQuery q(c);
        q.exec(QStringLiteral("DELETE FROM LOTE"));
        q.exec(QStringLiteral("UPDATE GUIA SET ID_LOTE = 0"));
        tr.commit();
    }

    // Expects an open connection and tables without these rows: the keys are fixed, so a second
    // call would insert the same ones again.
    static void preencher(Connection &c, int Guias, int ItensPorGuia)
    {
        SqlQuery q(c);
        auto exec = [&](const QString &sql, const QVariantList &v = {}) { q.exec(sql, v); };
        // BancoClinica counts this insurer as its number 0 and inserts only from number 1 on, so
        // the key 900001 must match there.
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
        // Runs on across guides while s restarts: with 4 items per guide, guide 2 gets item keys 5
        // to 8 and sequences 1 to 4.
        int item = 1;
        for (int g = 1; g <= Guias; ++g) {
            exec(QStringLiteral("INSERT INTO GUIA (ID_GUIA, TIPO_GUIA, VERSAO_TISS, ID_OPERADORA, ID_BENEFICIARIO, "
                                "ID_CONTRATADO_EXEC, ID_CONTRATADO_SOLIC, ID_PROFISSIONAL_SOLIC, ID_LOTE, NRO_GUIA_PRESTADOR, "
                                "ATENDIMENTORN, ACIDENTE, DATAINI_ATENDIMENTO, CARATER_ATENDIMENTO, TIPO_ATENDIMENTO, "
                                "REGIME_ATENDIMENTO) VALUES (?, 'SP', 430, 900001, 1, 7, 1, 2, 1, ?, 'N', '9', ?, 'N', 8, 1)"),
                 {g, QStringLiteral("SP-%1").arg(g), QDate(2026, 11, 20)});
            for (int s = 1; s <= ItensPorGuia; ++s, ++item) {
                // Integer division leaves the odd item to the expenses: of 5 items, 1 and 2 are
                // procedures and 3 to 5 expenses; a single item is an expense.
                const bool despesa = s > ItensPorGuia / 2;
                exec(QStringLiteral("INSERT INTO GUIA_ITEM (ID_GUIA_ITEM, ID_GUIA, SEQUENCIA, TIPO_ITEM, TIPO_DESPESA, "
                                    "PROCEDIMENTO_TABELA, PROCEDIMENTO_CODIGO, DATA, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, "
                                    "REDUCAO_ACRESCIMO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 2, 10.5, 21, 1)"),
                     {item, g, s, despesa ? 1 : 0, despesa ? 3 : 0, despesa ? QStringLiteral("19") : QStringLiteral("22"),
                      despesa ? QStringLiteral("70000001") : QStringLiteral("40301630"), QDate(2026, 11, 20)});
                // The team is professionals 2 and 3, so 4 items per guide give 4 team rows.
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
