// The upgrade runner on real databases: the installation's database at 1000
// brought to the current version, a second run over the result, the insurer and municipality
// corrections, failing statements and the error file.
#include "SchemaCatalogue.h"
#include "core/DMP_Atualiza.h"
#include "core/uConfig.h"
#include "core/uCriaBanco.h"
#include "core/uGlobal.h"
#include "core/uOperadorasANS.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Gives a test its own temporary folder and, through NewDatabase, an installation database inside
// it, so nothing one test writes is seen by another. A test usually prepares the data, builds a
// TDM_Atualiza on the same parameters, runs the steps and then queries the result over the
// module's own connection.
class Upgrade : public ::testing::Test {
protected:
    void SetUp() override { TestEnv::Init(); }

    // A new installation database at version 1000, with the statements given run on it.
    ConnectionParams NewDatabase(const QStringList &Before = {})
    {
        ConnectionParams p;
        p.database = QDir(dir.path()).filePath(QStringLiteral("TISS.FDB"));
        CreateInstallationDatabase(p);
        // The extra statements run over a connection of their own while the database is still at
        // 1000, so the upgrade finds their tables and rows as if they had been there before its
        // first step.
        if (Before.isEmpty()) return p;
        Connection c;
        c.setParams(p);
        c.open();
        for (const QString &sql : Before) c.executeImmediate(sql);
        return p;
    }
    // Two insurers without a register, allowed before step 1017.
    static QStringList TwoWithoutRegister()
    {
        // Both rows carry the register '000000' and differ in their CNPJ, which is enough to make
        // a unique constraint on REGISTRO_ANS impossible.
        QStringList r;
        for (const char *cnpj : {"11222333000181", "44555666000199"})
            r << QStringLiteral("INSERT INTO OPERADORA (ID_OPERADORA, REGISTRO_ANS, CNPJ, NOME_FANTASIA, ATIVO) "
                                "VALUES (0, '000000', '%1', 'SEM REGISTRO', 'S')").arg(QLatin1String(cnpj));
        return r;
    }
    // Returns the first column of the first row, or an invalid QVariant when no row came back. An
    // invalid value converts to 0 or to an empty string, so a test that expects 0 cannot tell a
    // missing row from a stored zero.
    static QVariant Scalar(Connection &c, const QString &sql, const QVariantList &values = {})
    {
        SqlQuery q(c);
        q.exec(sql, values);
        return q.rowCount() ? q.value(0, 0) : QVariant();
    }
    // Holds the database and the error files. It belongs to the fixture, so it outlives the
    // connections a test body declares and the folder is removed after they are gone.
    QTemporaryDir dir;
};
} // namespace

TEST_F(Upgrade, FromTheInstallationDatabaseEveryStepRunsCleanAndStamps)
{
    ConnectionParams p = NewDatabase();
    TDM_Atualiza dm(p);
    EXPECT_EQ(dm.LerVersao(), 1000);
    QStringList status;
    // The callback collects the progress lines, whose number and layout are checked below.
    EXPECT_TRUE(dm.Atualizar(dm.LerVersao(), [&](const QString &l) { status << l; }));
    EXPECT_TRUE(dm.Erros().isEmpty()) << dm.Erros().join(u'\n').toStdString();
    EXPECT_EQ(dm.LerVersao(), TDM_Atualiza::kVersaoAtual);
    // Four lines a step: version, start, end, blank.
    ASSERT_EQ(status.size(), (TDM_Atualiza::kVersaoAtual - 1000) * 4);
    // The lines of step v start at (v - 1001) * 4: step 1001 at 0, step 1006 at 20.
    EXPECT_EQ(status[0], QStringLiteral("Versão....: 1001"));
    EXPECT_TRUE(status[1].startsWith(QStringLiteral("  Início..: ")));
    EXPECT_TRUE(status[2].endsWith(QStringLiteral(" (Ok!)")));
    EXPECT_EQ(status[5 * 4], QStringLiteral("Versão....: 1006"));

    Connection &c = dm.DataBase();
    // The insurers are compared with the program's own list, so the expected number follows that
    // list when it changes.
    EXPECT_EQ(Scalar(c, QStringLiteral("SELECT COUNT(*) FROM OPERADORA")).toInt(), OperadorasANSCount());
    EXPECT_EQ(Scalar(c, QStringLiteral("SELECT COUNT(*) FROM TUSS_ATENDIMENTO")).toInt(), 21);
    EXPECT_EQ(Scalar(c, QStringLiteral("SELECT TERMO FROM TUSS_ATENDIMENTO WHERE CODIGO = 5")).toString(), QStringLiteral("Exame"));
    // A null date and a missing row both come back invalid here; the check of the term just above
    // proves that the row exists.
    EXPECT_FALSE(Scalar(c, QStringLiteral("SELECT DATAFIM_VIGENCIA FROM TUSS_ATENDIMENTO WHERE CODIGO = 5")).isValid());
    EXPECT_EQ(Scalar(c, QStringLiteral("SELECT COUNT(*) FROM TUSS_ATENDIMENTO WHERE CODIGO = 12")).toInt(), 0);
    // The trailing space belongs to the stored term, and the comparison is exact; trimming either
    // side would break it. The document type below has one too.
    EXPECT_EQ(Scalar(c, QStringLiteral("SELECT TERMO FROM TUSS_REGIME_ATENDIMENTO WHERE CODIGO = 2")).toString(),
              QStringLiteral("Domiciliar "));
    EXPECT_EQ(Scalar(c, QStringLiteral("SELECT TERMO FROM TUSS_TIPO_DOCUMENTO WHERE CODIGO = 16")).toString(),
              QStringLiteral("Autorização prévia "));
    // Latin-1 letters and doubled apostrophes arrive as they were written.
    EXPECT_EQ(Scalar(c, QStringLiteral("SELECT RAZAO_SOCIAL FROM OPERADORA WHERE REGISTRO_ANS = '416193'")).toString(),
              QStringLiteral("TOP DOCTOR'S ODONTOLOGIA LTDA"));
    EXPECT_EQ(Scalar(c, QStringLiteral("SELECT DESCRICAO FROM TBL_MUNICIPIO WHERE CODIGO = '1100015'")).toString(),
              QStringLiteral("Alta Floresta D'Oeste"));
}

TEST_F(Upgrade, InsurerRegisterAndMunicipalityCorrections)
{
    ConnectionParams p = NewDatabase();
    {
        Connection c;
        c.setParams(p);
        c.open();
        SqlQuery q(c);
        // This row stands for an insurer the user already had under a register that the upgrade
        // also knows. Its CNPJ and names are expected to be replaced, while its id, site and
        // inactive state must survive.
        q.exec(QStringLiteral("INSERT INTO OPERADORA (ID_OPERADORA, REGISTRO_ANS, CNPJ, NOME_FANTASIA, RAZAO_SOCIAL, SITE, ATIVO) "
                              "VALUES (0, '000515', '11111111111111', 'MINHA ALLIANZ', 'OUTRA RAZAO', 'http://x', 'N')"));
        // Spoils the state of two municipalities so that the checks at the end can show the
        // upgrade putting them right.
        q.exec(QStringLiteral("UPDATE TBL_MUNICIPIO SET UF = 'XX' WHERE CODIGO IN ('5300108', '2314102')"));
    }
    TDM_Atualiza dm(p);
    Connection &c = dm.DataBase();
    // The row was inserted with ID 0, so the id is read back before any step runs and compared
    // after the upgrade.
    const int id515 = Scalar(c, QStringLiteral("SELECT ID_OPERADORA FROM OPERADORA WHERE REGISTRO_ANS = '000515'")).toInt();
    // The steps up to 1011 are run one at a time to stop at a state where the insurer's names are
    // still uncorrected. Without this look in between, the later check could not show that a
    // following step changed them.
    for (int v = 1001; v <= 1011; ++v) ASSERT_TRUE(dm.ExecutarVersao(v));
    EXPECT_EQ(Scalar(c, QStringLiteral("SELECT NOME_FANTASIA || '|' || RAZAO_SOCIAL FROM OPERADORA WHERE REGISTRO_ANS = '420093'")).toString(),
              QStringLiteral("ASSOCIACAO DOS SERVIDORES DA EMDAGRO ASSEM|ASSOCIACAO DOS SERVIDORES DA EMDAGRO ASSEM"));
    // Continues from the stop above, so the first step run here is 1012.
    ASSERT_TRUE(dm.Atualizar(1011)) << dm.Erros().join(u'\n').toStdString();

    EXPECT_EQ(Scalar(c, QStringLiteral("SELECT NOME_FANTASIA || '|' || RAZAO_SOCIAL FROM OPERADORA WHERE REGISTRO_ANS = '420093'")).toString(),
              QStringLiteral("ASSEM|ASSOCIACAO DOS SERVIDORES DA EMDAGRO - ASSEM"));
    SqlQuery q(c);
    q.exec(QStringLiteral("SELECT ID_OPERADORA, CNPJ, NOME_FANTASIA, RAZAO_SOCIAL, SITE, ATIVO FROM OPERADORA WHERE REGISTRO_ANS = '000515'"));
    // A single row means that the insurer was updated in place and not inserted a second time.
    ASSERT_EQ(q.rowCount(), 1);
    EXPECT_EQ(q.value(0, 0).toInt(), id515);
    EXPECT_EQ(q.value(0, 1).toString(), QStringLiteral("04439627000102"));
    EXPECT_EQ(q.value(0, 2).toString(), QStringLiteral("ALLIANZ SAÚDE S/A"));
    EXPECT_EQ(q.value(0, 3).toString(), QStringLiteral("ALLIANZ SAÚDE S/A"));
    EXPECT_EQ(q.value(0, 4).toString(), QStringLiteral("http://x"));
    EXPECT_EQ(q.value(0, 5).toString(), QStringLiteral("N"));
    EXPECT_EQ(Scalar(c, QStringLiteral("SELECT RAZAO_SOCIAL FROM OPERADORA WHERE REGISTRO_ANS = '423858'")).toString(),
              QStringLiteral("AMPLITUDE PLANOS DE SAUDE LTDA "));
    EXPECT_EQ(Scalar(c, QStringLiteral("SELECT UF FROM TBL_MUNICIPIO WHERE CODIGO = '5300108'")).toString(), QStringLiteral("DF"));
    EXPECT_EQ(Scalar(c, QStringLiteral("SELECT UF FROM TBL_MUNICIPIO WHERE CODIGO = '2314102'")).toString(), QStringLiteral("CE"));

    // No unique key is left on the register.
    q.exec(QStringLiteral("INSERT INTO OPERADORA (ID_OPERADORA, REGISTRO_ANS, CNPJ) VALUES (0, '000000', '11222333000181')"));
    // Uses the register of the row before it with another CNPJ; a unique constraint still in force
    // would refuse it and the count would stay at 1.
    q.exec(QStringLiteral("INSERT INTO OPERADORA (ID_OPERADORA, REGISTRO_ANS, CNPJ) VALUES (0, '000000', '11444777000161')"));
    EXPECT_EQ(Scalar(c, QStringLiteral("SELECT COUNT(*) FROM OPERADORA WHERE REGISTRO_ANS = '000000'")).toInt(), 2);
}

// Registers stored short get their zeros, empty ones become "000000"; one
// that is no number is left and named in the error file. The lots whose
// message was stored leave their mark, and later stored messages raise it.
TEST_F(Upgrade, RegistersPaddedToSixDigitsAndTheMarkOfTheStoredLots)
{
    ConnectionParams p = NewDatabase();
    {
        Connection c;
        c.setParams(p);
        c.open();
        SqlQuery q(c);
        // One row per case: too short, a lone zero, empty, null, not a number, and already six
        // digits. The expected results are in the matching table further down, so a new case needs
        // a line in both.
        const std::pair<int, QVariant> operadoras[] = {{9001, QStringLiteral("5711")}, {9002, QStringLiteral("0")},
                                                       {9003, QStringLiteral("")},     {9004, QVariant()},
                                                       {9005, QStringLiteral("12A")},  {9006, QStringLiteral("005712")}};
        for (const auto &[id, registro] : operadoras)
            q.exec(QStringLiteral("INSERT INTO OPERADORA (ID_OPERADORA, REGISTRO_ANS, CNPJ, NOME_FANTASIA, RAZAO_SOCIAL, ATIVO) "
                                  "VALUES (?, ?, ?, ?, ?, 'S')"),
                   {id, registro, QStringLiteral("1122233300%1").arg(id), QStringLiteral("OP %1").arg(id), QStringLiteral("OP")});
        // Lots 5 and 3 have a stored message and lot 9 has none. The higher number goes in first,
        // so a mark taken from the last row inserted would give 3 instead of 5.
        q.exec(QStringLiteral("INSERT INTO LOTE (ID_LOTE, ID_OPERADORA, XML) VALUES (5, 9001, 'x')"));
        q.exec(QStringLiteral("INSERT INTO LOTE (ID_LOTE, ID_OPERADORA, XML) VALUES (3, 9001, 'y')"));
        q.exec(QStringLiteral("INSERT INTO LOTE (ID_LOTE, ID_OPERADORA) VALUES (9, 9001)"));
    }
    TDM_Atualiza dm(p);
    // The register that is no number makes the upgrade report failure, yet the version still
    // reaches the last one.
    EXPECT_FALSE(dm.Atualizar(1000));
    EXPECT_EQ(dm.LerVersao(), TDM_Atualiza::kVersaoAtual);
    const QString erros = dm.Erros().join(u'\n');
    // Four lines are one error record, so the five other registers caused no entry.
    EXPECT_EQ(dm.Erros().size(), 4) << erros.toStdString();
    EXPECT_EQ(dm.Erros().value(0), QStringLiteral("VERSAO: 1023"));
    EXPECT_TRUE(erros.contains(QStringLiteral("Registro ANS que não é de seis dígitos; corrija no Cadastro de Operadoras: "
                                              "ID 9005 (OP 9005): \"12A\"")))
        << erros.toStdString();

    Connection &c = dm.DataBase();
    const std::pair<int, const char *> depois[] = {{9001, "005711"}, {9002, "000000"}, {9003, "000000"},
                                                   {9004, "000000"}, {9005, "12A"},    {9006, "005712"}};
    // "5711" becomes "005711", the zero, empty and null registers all become "000000", and "12A"
    // and "005712" stay as they were.
    for (const auto &[id, registro] : depois)
        EXPECT_EQ(Scalar(c, QStringLiteral("SELECT REGISTRO_ANS FROM OPERADORA WHERE ID_OPERADORA = ?"), {id}).toString(),
                  QLatin1String(registro))
            << id;
    // Lot 9 has the highest id but no message yet, so the mark stands at 5.
    EXPECT_EQ(Scalar(c, QStringLiteral("SELECT MAX(ID_LOTE) FROM LOTE_GRAVADO")).toInt(), 5);
    // Storing a message in lot 9 raises the mark to 9. All lots are then deleted before the mark
    // is read, which shows that it does not depend on the rows still being in LOTE.
    c.executeImmediate(QStringLiteral("UPDATE LOTE SET XML = 'z' WHERE ID_LOTE = 9"));
    c.executeImmediate(QStringLiteral("DELETE FROM LOTE"));
    EXPECT_EQ(Scalar(c, QStringLiteral("SELECT MAX(ID_LOTE) FROM LOTE_GRAVADO")).toInt(), 9);
}

TEST_F(Upgrade, SecondRunRecordsOnlyDefinitionFailuresAndKeepsTheData)
{
    ConnectionParams p = NewDatabase();
    TDM_Atualiza first(p);
    ASSERT_TRUE(first.Atualizar(1000));
    Connection &c = first.DataBase();
    SqlQuery q(c);
    // These rows, one in GUIA and one in RECURSO_GLOSA, are the user data that the second run must
    // leave alone.
    q.exec(QStringLiteral("INSERT INTO GUIA (ID_GUIA, TIPO_GUIA, ID_GUIA_REFERENCIADA, COD_VALIDACAO) VALUES (1, 'CS', 0, 'ABC')"));
    q.exec(QStringLiteral("INSERT INTO RECURSO_GLOSA (ID_RECURSO_GLOSA) VALUES (0)"));
    // Sets the stamp back while the schema stays complete, so the second run repeats the steps
    // from 1001 over objects that already exist.
    q.exec(QStringLiteral("UPDATE SYS_CONFIG SET VALOR = '1000' WHERE CHAVE = 'DB_VERSION'"));
    Connection probe;
    probe.setParams(p);
    probe.open();
    // The catalogue and the insurer count are taken after the first run and before the second, as
    // the state to which the second must bring nothing new.
    const QStringList before = SchemaCatalogue::Read(probe);
    const int insurers = Scalar(probe, QStringLiteral("SELECT COUNT(*) FROM OPERADORA")).toInt();
    probe.close();

    TDM_Atualiza again(p);
    EXPECT_FALSE(again.Atualizar(again.LerVersao()));
    EXPECT_EQ(again.LerVersao(), TDM_Atualiza::kVersaoAtual);
    const QStringList &e = again.Erros();
    ASSERT_EQ(e.size() % 4, 0);
    QStringList failedSql;
    // Walks the error list one record at a time: version, SQL, error, blank. The size check above
    // guarantees that i + 1 stays inside the list.
    for (int i = 0; i < e.size(); i += 4) {
        // Drops everything up to the first closing parenthesis, which ends the prefix before the
        // statement; parentheses inside the statement itself are kept.
        const QString sql = e[i + 1].section(u')', 1).trimmed();
        failedSql << sql;
        const QString head = sql.section(u' ', 0, 0).toUpper();
        // Repeated definitions may fail because their object exists. A failing INSERT, UPDATE or
        // DELETE would mean that a data step cannot be run twice, and is not accepted.
        EXPECT_TRUE(head == u"CREATE" || head == u"ALTER") << sql.toStdString();
    }
    // Step 1020 drops the constraint that 1017 could add again, so it passes; "CREATE OR ALTER" replaces.
    EXPECT_FALSE(failedSql.join(u'\n').contains(QStringLiteral("LOTE_AD")));
    // Proves that the second run really tried the definitions again; without it, a run that
    // skipped the steps would come closer to passing.
    EXPECT_TRUE(failedSql.contains(QStringLiteral("ALTER TABLE OPERADORA ADD GUIA_VERSAO_TISS INTEGER")));

    Connection &d = again.DataBase();
    // The failed definitions must leave no trace, so the listing has to be identical line by line.
    EXPECT_EQ(SchemaCatalogue::Read(d), before);
    EXPECT_EQ(Scalar(d, QStringLiteral("SELECT COD_VALIDACAO FROM GUIA WHERE ID_GUIA = 1")).toString(), QStringLiteral("ABC"));
    EXPECT_EQ(Scalar(d, QStringLiteral("SELECT COUNT(*) FROM RECURSO_GLOSA")).toInt(), 1);
    // An unchanged count shows that the insurer steps did not insert their list again.
    EXPECT_EQ(Scalar(d, QStringLiteral("SELECT COUNT(*) FROM OPERADORA")).toInt(), insurers);
    EXPECT_EQ(Scalar(d, QStringLiteral("SELECT COUNT(*) FROM TUSS_ATENDIMENTO")).toInt(), 21);
}

TEST_F(Upgrade, FailingStatementIsRecordedTheRestRunsAndTheErrorFileNamesIt)
{
    // The table already exists under the name that step 1004 creates, which makes that statement
    // fail.
    ConnectionParams p = NewDatabase({QStringLiteral("CREATE TABLE RECURSO_GUIA (X INTEGER)")});
    TDM_Atualiza dm(p);
    QStringList status;
    EXPECT_FALSE(dm.Atualizar(1000, [&](const QString &l) { status << l; }));
    EXPECT_EQ(dm.LerVersao(), TDM_Atualiza::kVersaoAtual);
    // The third line of a step carries its result, so step 1004 is found at (1004 - 1001) * 4 + 2
    // = 14.
    EXPECT_TRUE(status[3 * 4 + 2].endsWith(QStringLiteral(" (COM ERROS)")));   // 1004
    EXPECT_TRUE(status[2 * 4 + 2].endsWith(QStringLiteral(" (Ok!)")));         // 1003
    EXPECT_TRUE(status.last().isEmpty());
    EXPECT_TRUE(status[19 * 4 + 2].endsWith(QStringLiteral(" (COM ERROS)")));  // 1020

    const QStringList &e = dm.Erros();
    // A minimum and not an exact size, because step 1020 ends with errors too and adds records of
    // its own; the checks below look at the first record.
    ASSERT_GE(e.size(), 4);
    EXPECT_EQ(e[0], QStringLiteral("VERSAO: 1004"));
    EXPECT_TRUE(e[1].startsWith(QStringLiteral("   SQL: (")));
    EXPECT_TRUE(e[1].contains(QStringLiteral("CREATE TABLE RECURSO_GUIA (")));
    EXPECT_TRUE(e[2].startsWith(QStringLiteral(" ERROR: ")));
    // The database's message may span several lines; it has to be joined into one, or the record
    // would no longer be four lines long.
    EXPECT_FALSE(e[2].contains(u'\n'));
    EXPECT_TRUE(e[2].contains(QStringLiteral("RECURSO_GUIA")));
    EXPECT_TRUE(e[3].isEmpty());

    const QString path = dm.SalvarErros(dir.path());
    EXPECT_EQ(QFileInfo(path).fileName(), QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("-ERROS-ATUALIZACAO.TXT"));
    // Opened without text mode, so the line ends are compared as the bytes on disk.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("VERSAO: 1004\r\n   SQL: ("));
    // The last entry of a record is blank, so its own line end follows directly on that of the
    // error line.
    EXPECT_TRUE(bytes.endsWith("\r\n\r\n"));
    // One line end per entry: this fails if an entry is left out or if one contains a line break.
    EXPECT_EQ(bytes.count("\r\n"), e.size());
    // Later steps still ran.
    EXPECT_EQ(Scalar(dm.DataBase(), QStringLiteral("SELECT COUNT(*) FROM OPERADORA")).toInt(), OperadorasANSCount());
}

TEST_F(Upgrade, StoredVersionDecidesWhichStepsRun)
{
    ConnectionParams p = NewDatabase();
    TDM_Atualiza dm(p);
    QStringList status;
    // Below the installation's 1000, so the two stamping steps can be seen to move the version.
    dm.DataBase().executeImmediate(QStringLiteral("UPDATE SYS_CONFIG SET VALOR = '998' WHERE CHAVE = 'DB_VERSION'"));
    // Steps 999 and 1000 hold only their stamps.
    for (int v = 999; v <= 1000; ++v) ASSERT_TRUE(dm.ExecutarVersao(v));
    EXPECT_EQ(dm.LerVersao(), 1000);
    // An empty or non-numeric version is read as 1000, as is a missing row below, so the upgrade
    // would start again from the installation's version.
    for (const char *value : {"", "abc"}) {
        dm.DataBase().executeImmediate(QStringLiteral("UPDATE SYS_CONFIG SET VALOR = '%1' WHERE CHAVE = 'DB_VERSION'").arg(QLatin1String(value)));
        EXPECT_EQ(dm.LerVersao(), 1000) << value;
    }
    dm.DataBase().executeImmediate(QStringLiteral("DELETE FROM SYS_CONFIG WHERE CHAVE = 'DB_VERSION'"));
    EXPECT_EQ(dm.LerVersao(), 1000);
    // The stamp is the first statement of the script for step 1006.
    EXPECT_TRUE(TDM_Atualiza::ScriptVersao(1006).join(u'\n').trimmed().startsWith(QStringLiteral("UPDATE SYS_CONFIG SET VALOR = 1006")));
}

// Two insurers without a register ("000000" twice, allowed before 1017): the
// unique constraint of 1017 is refused and 1020 finds none to drop. The
// database ends current and sound, so the upgrade succeeds and the two
// failures are written as information.
TEST_F(Upgrade, TwoInsurersWithoutRegisterEndCurrentAndTheirFailuresAreInformation)
{
    ConnectionParams p = NewDatabase(TwoWithoutRegister());
    TDM_Atualiza dm(p);
    // Succeeds although errors were recorded; SemEfeito is what tells this outcome from a run
    // without any.
    EXPECT_TRUE(dm.Atualizar(1000));
    EXPECT_EQ(dm.LerVersao(), TDM_Atualiza::kVersaoAtual);
    EXPECT_TRUE(dm.SemEfeito());
    const QStringList &e = dm.Erros();
    // Two records of four lines, so the second begins at index 4 and has its SQL at 5.
    ASSERT_EQ(e.size(), 8) << e.join(u'\n').toStdString();
    EXPECT_EQ(e[0], QStringLiteral("VERSAO: 1017"));
    EXPECT_TRUE(e[1].contains(QStringLiteral("ADD CONSTRAINT UNQ1_OPERADORA")));
    EXPECT_EQ(e[4], QStringLiteral("VERSAO: 1020"));
    EXPECT_TRUE(e[5].contains(QStringLiteral("DROP CONSTRAINT UNQ1_OPERADORA")));
    // Both insurers are still there: the refused constraint cost no data.
    EXPECT_EQ(Scalar(dm.DataBase(), QStringLiteral("SELECT COUNT(*) FROM OPERADORA WHERE REGISTRO_ANS = '000000'")).toInt(), 2);

    QFile f(dm.SalvarErros(dir.path()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file is decoded as Latin-1, which the accented letters of the heading compared below
    // depend on.
    const QString texto = QString::fromLatin1(f.readAll());
    EXPECT_TRUE(texto.startsWith(QStringLiteral("INFORMACAO: a conversão terminou na versão %1").arg(TDM_Atualiza::kVersaoAtual)));
    EXPECT_TRUE(texto.contains(QStringLiteral("\r\n\r\nVERSAO: 1017\r\n")));
    // The information heading comes on top; the records after it are written just as in an
    // ordinary error file.
    EXPECT_TRUE(texto.endsWith(e.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
}

// Any other failure beside those two is a failure of the upgrade.
TEST_F(Upgrade, AnotherFailureBesideTheRegisterConstraintIsAFailure)
{
    // Adds the clash of step 1004 to the two insurers, so the failures of the test above now come
    // with an unrelated one.
    ConnectionParams p = NewDatabase(TwoWithoutRegister() << QStringLiteral("CREATE TABLE RECURSO_GUIA (X INTEGER)"));
    TDM_Atualiza dm(p);
    EXPECT_FALSE(dm.Atualizar(1000));
    EXPECT_FALSE(dm.SemEfeito());
    EXPECT_EQ(dm.LerVersao(), TDM_Atualiza::kVersaoAtual);
    QFile f(dm.SalvarErros(dir.path()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // No information heading here: the file opens with the first record, and 1004 comes before the
    // failure at 1017.
    EXPECT_TRUE(f.readAll().startsWith("VERSAO: 1004\r\n"));
}

// A database whose version row is gone is stamped 1020 and goes through the
// upgrade to the last step, instead of being taken for current.
TEST(UpgradeGate, DatabaseWithoutVersionIsStamped1020AndUpgradedToTheLastStep)
{
    TestEnv::ProgramFolder folder;
    TConfig &cfg = GetConfig();
    // The shared connection has to let go of the database before its file is removed and a new one
    // is created at the same path.
    cfg.Conexao().close();
    ASSERT_TRUE(QFile::remove(folder.databasePath()));
    ConnectionParams p;
    p.database = folder.databasePath();
    CreateInstallationDatabase(p);
    {
        // The block ends this module's life before the shared connection opens the same database
        // again.
        TDM_Atualiza ate1020(p);
        for (int v = 1001; v <= 1020; ++v) ASSERT_TRUE(ate1020.ExecutarVersao(v));
        ASSERT_TRUE(ate1020.Erros().isEmpty());
        ate1020.DataBase().executeImmediate(QStringLiteral("DELETE FROM SYS_CONFIG WHERE CHAVE = 'DB_VERSION'"));
    }
    cfg.Conexao().open();
    // The version row deleted above is back with 1020, which is older than the current version, so
    // the program must not run yet.
    EXPECT_FALSE(cfg.PodeExecutar());
    EXPECT_EQ(cfg.getSystemValue(QStringLiteral("DB_VERSION")), QStringLiteral("1020"));

    // The upgrade's module reopens the shared connection and opens its own.
    TDM_Atualiza dm;
    EXPECT_TRUE(cfg.Conexao().isOpen());
    ASSERT_TRUE(dm.Conectado());
    EXPECT_EQ(dm.NomeBanco(), folder.databasePath());
    // LerVersao gives 1000 when the row is missing, so reading 1020 here shows that the stamp was
    // really written to the database.
    ASSERT_EQ(dm.LerVersao(), 1020);
    EXPECT_TRUE(dm.Atualizar(dm.LerVersao()));
    EXPECT_TRUE(dm.Erros().isEmpty()) << dm.Erros().join(u'\n').toStdString();
    EXPECT_EQ(dm.LerVersao(), TDM_Atualiza::kVersaoAtual);
    EXPECT_TRUE(cfg.PodeExecutar());
    // What the lot lists read is there.
    SqlQuery q(dm.DataBase());
    EXPECT_NO_THROW(q.exec(QStringLiteral("SELECT LT.ENVIO_MENSAGEM FROM LOTE LT")));

    // A stamp older than the schema runs its steps again: their definitions fail.
    cfg.setSystemValue(QStringLiteral("DB_VERSION"), QStringLiteral("1019"));
    EXPECT_FALSE(cfg.PodeExecutar());
    TDM_Atualiza again;
    EXPECT_FALSE(again.Atualizar(again.LerVersao()));
    // With 1019 stored, step 1020 is the first to run again and also the first to fail; value(0)
    // gives an empty string instead of crashing should the list be empty.
    EXPECT_EQ(again.Erros().value(0), QStringLiteral("VERSAO: 1020"));
    EXPECT_EQ(again.LerVersao(), TDM_Atualiza::kVersaoAtual);
}

TEST_F(Upgrade, FromTheInstallationAndFromTheLastStepTheSchemaIsTheNewDatabases)
{
    QTemporaryDir freshDir;
    Connection fresh;
    ConnectionParams fp;
    fp.database = TestEnv::FreshDatabase(freshDir.path());
    fresh.setParams(fp);
    fresh.open();
    // The listing of a newly created database is the reference for every upgrade path below.
    const QStringList novo = SchemaCatalogue::Read(fresh);
    fresh.close();
    // Checked by name first: an index missing from both the new database and the upgrade would
    // otherwise go unnoticed, since the two listings would still be equal. The strings must match
    // the format written by SchemaCatalogue::Read.
    for (const QString &indice : {QStringLiteral("INDEX GUIA_IDX2 ON GUIA(ID_LOTE)"),
                                  QStringLiteral("INDEX GUIA_IDX3 ON GUIA(ID_LOTE_SI)"),
                                  QStringLiteral("INDEX LOTE_IDX1 ON LOTE(DATA_GERACAO)"),
                                  QStringLiteral("INDEX GUIA_IDX7 ON GUIA(TIPO_GUIA,DATA_EMISSAO,ID_GUIA) DESC"),
                                  QStringLiteral("INDEX LOTE_IDX2 ON LOTE(DATA_GERACAO,ID_LOTE) DESC"),
                                  QStringLiteral("INDEX BENEFICIARIO_IDX2 ON BENEFICIARIO(ID_OPERADORA,NOME,ID_BENEFICIARIO)")})
        EXPECT_TRUE(novo.contains(indice)) << indice.toStdString();

    // Databases that the program before the indexes left at 1021, before
    // the guide lists' descending index at 1023, before the lot managers'
    // at 1024, and before the beneficiary finder's at 1025.
    for (const int desde : {1000, 1021, 1023, 1024, 1025}) {
        // Names the starting version in any failure message from this round.
        SCOPED_TRACE(desde);
        QTemporaryDir d;
        ConnectionParams p;
        p.database = QDir(d.path()).filePath(QStringLiteral("TISS.FDB"));
        CreateInstallationDatabase(p);
        TDM_Atualiza dm(p);
        // Brings the database to the starting version step by step; for 1000 the loop does not run
        // at all.
        for (int v = 1001; v <= desde; ++v) ASSERT_TRUE(dm.ExecutarVersao(v)) << v;
        ASSERT_EQ(dm.LerVersao(), desde);
        EXPECT_TRUE(dm.Atualizar(desde));
        EXPECT_TRUE(dm.Erros().isEmpty()) << dm.Erros().join(u'\n').toStdString();
        EXPECT_EQ(dm.LerVersao(), TDM_Atualiza::kVersaoAtual);
        // Equal listings mean the same types, keys, indexes, triggers and generators whatever the
        // starting point. The position of a column within its table is not part of the listing, so
        // it is not compared.
        EXPECT_EQ(SchemaCatalogue::Read(dm.DataBase()), novo);
    }
}
