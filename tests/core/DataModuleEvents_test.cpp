// The open and post handling of hand-laid data modules on a real database.
#include "core/uConfig.h"
#include "core/uGlobal.h"
#include "core/uDataModuleEvents.h"
#include "platform/Dataset.h"
#include "platform/Errors.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {
// Each test gets a new table with two rows whose date and time columns are null. NOME is NOT NULL,
// so an inserted row has to fill it.
class DataModuleEventsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Connection &c = GetConfig().Conexao();
        c.executeImmediate(QStringLiteral(
            "CREATE TABLE TESTE_EV (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(10) NOT NULL, "
            "DIA DATE, HORA TIME, MOMENTO TIMESTAMP)"));
        SqlQuery q(c);
        q.exec(QStringLiteral("INSERT INTO TESTE_EV (ID, NOME) VALUES (1, 'Um')"));
        q.exec(QStringLiteral("INSERT INTO TESTE_EV (ID, NOME) VALUES (2, 'Dois')"));
    }
    TestEnv::ProgramFolder folder;
};
} // namespace

TEST_F(DataModuleEventsTest, OnlyAQueryIsAcceptedAndItsParametersBecomeTheKey)
{
    // Declared before the datasets it owns: they are destroyed first and leave the parent's child
    // list, so the parent does not delete them a second time.
    QObject modulo;
    Dataset semSql(&modulo);
    semSql.setObjectName(QStringLiteral("cdsSolto"));
    try {
        TDataModuleEvents::SQLAfterOpen(semSql);
        FAIL() << "a dataset without a query was accepted";
    } catch (const EVelmorante &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("Programador: Este Dataset(cdsSolto) deve ser um TSQLQuery parametrizado"));
    }

    Dataset ds(GetConfig().Conexao(), &modulo);
    ds.setObjectName(QStringLiteral("cdsTeste"));
    ds.SetCommandText(QStringLiteral("SELECT * FROM TESTE_EV WHERE ID = :ID"));
    // Takes the module and finds the datasets through it. semSql is a child of it too, so a
    // dataset without a query must not disturb the call.
    TDataModuleEvents::FetchParams(modulo);
    ASSERT_EQ(ds.ParamCount(), 1);
    ds.ParamByName(QStringLiteral("ID")).Value = 2;
    ds.Open();
    TDataModuleEvents::SQLAfterOpen(ds);
    // ID is named by the parameter and so becomes the key. NOME may be written but takes no part
    // in finding the row, as the next check shows.
    EXPECT_EQ(ds.FieldByName(QStringLiteral("ID")).ProviderFlags(), pfInUpdate | pfInWhere | pfInKey);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("NOME")).ProviderFlags(), int(pfInUpdate));

    // A changed parameter list is read again; a value already given survives.
    ds.Close();
    ds.SetCommandText(QStringLiteral("SELECT * FROM TESTE_EV WHERE ID = :ID OR NOME = :NOME"));
    // Set while the dataset still has its old parameter list, which already knows ID; NOME is
    // added only by the FetchParams call that follows.
    ds.ParamByName(QStringLiteral("ID")).Value = 1;
    TDataModuleEvents::FetchParams(modulo);
    EXPECT_EQ(ds.ParamCount(), 2);
    EXPECT_EQ(ds.ParamByName(QStringLiteral("ID")).Value.toInt(), 1);
}

TEST_F(DataModuleEventsTest, FormatsOfTheTableModulesButTimestampsAndTimesKeepTheirOwn)
{
    Dataset ds(GetConfig().Conexao());
    ds.SetCommandText(QStringLiteral("SELECT * FROM TESTE_EV ORDER BY ID"));
    ds.Open();
    // Called by hand after Open, because nothing in this test attaches the handler to the dataset.
    TDataModuleEvents::ClientDataSetAfterOpen(ds);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("ID")).DisplayFormat(), QStringLiteral("###,###,##0"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("DIA")).DisplayFormat(), QStringLiteral("dd/mm/yyyy"));
    // The date field also gets a handler for typed text, whereas the time field below gets the
    // display format alone.
    EXPECT_TRUE(bool(ds.FieldByName(QStringLiteral("DIA")).OnSetText));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("HORA")).DisplayFormat(), QStringLiteral("HH:MM"));
    EXPECT_FALSE(bool(ds.FieldByName(QStringLiteral("HORA")).OnSetText));
    EXPECT_TRUE(ds.FieldByName(QStringLiteral("MOMENTO")).DisplayFormat().isEmpty());
}

TEST_F(DataModuleEventsTest, PostWritesAtOnceAndARefusedRowIsRaisedWithTheTableName)
{
    Dataset ds(GetConfig().Conexao());
    ds.setObjectName(QStringLiteral("cdsTESTE_EV"));
    ds.SetCommandText(QStringLiteral("SELECT * FROM TESTE_EV ORDER BY ID"));
    ds.Open();
    ds.Edit();
    ds.FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("Primeiro"));
    ds.Post();
    // This call is what sends the posted change to the database; the separate query then reads the
    // stored row and not the dataset's copy.
    TDataModuleEvents::ClientDataSetAfterPost(ds);
    SqlQuery q(GetConfig().Conexao());
    q.exec(QStringLiteral("SELECT NOME FROM TESTE_EV WHERE ID = 1"));
    EXPECT_EQ(q.value(0, 0).toString(), QStringLiteral("Primeiro"));

    // A duplicate key, kept pending by the module's reconcile handler.
    ds.OnReconcileError = [](Dataset &, const EDatabaseError &, TUpdateKind) { return TReconcileAction::raSkip; };
    ds.Append();
    // Key 2 was inserted by SetUp, so the database refuses this row.
    ds.FieldByName(QStringLiteral("ID")).SetAsInteger(2);
    ds.FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("Repetido"));
    ds.Post();
    try {
        TDataModuleEvents::ClientDataSetAfterPost(ds);
        FAIL() << "a refused row was reported as written";
    } catch (const EVelmorante &e) {
        // The name in the text is the dataset's object name, "cds" prefix included, not the
        // table's name, and the server's own error text is not part of it.
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Erros durante a gravação da tabela: cdsTESTE_EV"));
    }
}
