/*
 * Exercises the base class of the table modules and the TSQLTemp query object against a real
 * database, then two text helpers for validation messages and invalid characters. TdmTeste stands
 * for a typical module: it sets its SQL, opens it with text values, and lets edits on its dataset
 * be written when they are posted. The fixture creates two small tables and replaces the
 * notification sink, so a test can tell whether an error was shown in a box or raised. What
 * reached the database is read back through scalar, which uses a query of its own.
 */
#include "core/uConfig.h"
#include "core/uGlobal.h"
#include "core/uMensagemValidacao.h"
#include "core/uSQLTemp.h"
#include "core/udmBaseDataAccess.h"
#include "platform/Notify.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

// Stands in for the message boxes: it answers Ok at once and keeps text and icon. An empty texts
// list therefore means that nothing was shown to the user.
class RecordingSink : public INotifySink {
public:
    NotifyButton message(const NotifyRequest &r) override
    {
        texts << r.text;
        icons << r.icon;
        return NotifyButton::Ok;
    }
    void status(const QString &) override {}
    QStringList texts;
    QList<NotifyIcon> icons;
};

// A table module as the registries write them.
class TdmTeste : public TdmBaseDataAccess {
public:
    TdmTeste()
    {
        DataModuleCreate();
        // The query joins two tables, so the one that receives the writes has to be named.
        SetTable(QStringLiteral("TESTE_DA"));
        BindBeforePost();
        // This column comes from GRUPO_DA and does not exist in TESTE_DA, so it must stay out of
        // the statements that write a row.
        SetExcludedFields({QStringLiteral("DESCRICAO_GRUPO")});
    }
    // An Id that no row has, such as -1, gives an open but empty set, which is how the tests get a
    // dataset ready for Append.
    void OpenByPrimaryKey(int Id)
    {
        // The left join keeps a row whose ID_GRUPO is null or unknown; its DESCRICAO_GRUPO is then
        // null.
        GetSQL() = QStringList{QStringLiteral("SELECT"), QStringLiteral("  T.*, G.DESCRICAO AS DESCRICAO_GRUPO"),
                               QStringLiteral("FROM"), QStringLiteral("  TESTE_DA T"),
                               QStringLiteral("  LEFT JOIN GRUPO_DA G ON G.ID_GRUPO = T.ID_GRUPO"),
                               QStringLiteral("WHERE"), QStringLiteral("  T.ID = :ID")};
        Open({QString::number(Id)});
    }
    void OpenAll()
    {
        // COPIA is an alias and no column of TESTE_DA, so a post through this query also shows
        // that such a field does no harm while it is unchanged.
        GetSQL() = QStringList{QStringLiteral("SELECT T.*, T.NOME AS COPIA FROM TESTE_DA T ORDER BY T.ID")};
        Open();
    }
};

class DataAccessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Connection &c = GetConfig().Conexao();
        c.executeImmediate(QStringLiteral(
            "CREATE TABLE TESTE_DA (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40), QTD INTEGER, "
            "VALOR NUMERIC(18,4), DATA DATE, HORA TIME, ID_GRUPO INTEGER)"));
        c.executeImmediate(QStringLiteral("CREATE TABLE GRUPO_DA (ID_GRUPO INTEGER NOT NULL PRIMARY KEY, DESCRICAO VARCHAR(20))"));
        SqlQuery q(c);
        q.exec(QStringLiteral("INSERT INTO GRUPO_DA VALUES (1, 'Grupo um')"));
        q.exec(QStringLiteral("INSERT INTO TESTE_DA (ID, NOME, QTD, ID_GRUPO) VALUES (1, 'Primeiro', 5, 1)"));
        q.exec(QStringLiteral("INSERT INTO TESTE_DA (ID, NOME, QTD, ID_GRUPO) VALUES (2, 'Segundo', 6, 1)"));
        // Installed last, so the recorded texts come from the test body and not from the setup.
        previous = Notify::install(sink);
    }
    void TearDown() override { Notify::install(previous); }

    // Gives the first column of the first row. No row and a stored NULL both come back as a null
    // QVariant, so a test for NULL needs another check that the row exists.
    QVariant scalar(const QString &sql, const QVariantList &values = {})
    {
        SqlQuery q(GetConfig().Conexao());
        q.exec(sql, values);
        return q.rowCount() ? q.value(0, 0) : QVariant();
    }

    // Being a member, it is constructed before SetUp runs, so the program folder stands before
    // GetConfig is asked for a connection there.
    TestEnv::ProgramFolder folder;
    std::shared_ptr<RecordingSink> sink = std::make_shared<RecordingSink>();
    std::shared_ptr<INotifySink> previous;
};

TEST_F(DataAccessTest, DuplicateKeyIsShownAndTheRowReturns)
{
    TdmTeste dm;
    dm.OpenByPrimaryKey(-1);
    Dataset &ds = dm.DataSet();
    ds.Append();
    // Row 1 was inserted by SetUp, so this insert breaks the primary key.
    ds.FieldByName(QStringLiteral("ID")).SetAsInteger(1);
    ds.FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("Repetido"));
    // By default a refused write is reported through the sink and Post returns normally; the
    // raising variant is tested separately below.
    EXPECT_NO_THROW(ds.Post());
    ASSERT_EQ(sink->texts, QStringList{QStringLiteral("Registro já cadastrado")});
    EXPECT_EQ(sink->icons.value(0), NotifyIcon::Error);
    EXPECT_TRUE(ds.IsEmpty());   // the refused insert is gone
    EXPECT_EQ(ds.ChangeCount(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT NOME FROM TESTE_DA WHERE ID = 1")).toString(), QStringLiteral("Primeiro"));

    // A refused change of an existing row: its values return.
    dm.OpenByPrimaryKey(2);
    ds.Edit();
    // Moves row 2 onto the key of row 1, so this time an update is refused and not an insert.
    ds.FieldByName(QStringLiteral("ID")).SetAsInteger(1);
    ds.FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("Trocado"));
    ds.Post();
    EXPECT_EQ(sink->texts.size(), 2);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("ID")).AsInteger(), 2);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("Segundo"));

    // Other refusals show their own text: a text past its column is refused
    // before it reaches the server, naming the field.
    ds.Edit();
    // One character more than NOME VARCHAR(40) can hold.
    ds.FieldByName(QStringLiteral("NOME")).SetAsString(QString(41, u'x'));
    ds.Post();
    ASSERT_EQ(sink->texts.size(), 3);
    EXPECT_NE(sink->texts.last(), QStringLiteral("Registro já cadastrado"));
    EXPECT_TRUE(sink->texts.last().contains(QLatin1String("NOME")) && sink->texts.last().contains(QLatin1String("40")))
        << sink->texts.last().toStdString();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("Segundo"));
}

TEST_F(DataAccessTest, RaisingModulesKeepTheChangePending)
{
    TdmTeste dm;
    // Turns the box into an exception. The refused row also stays in the change log: ChangeCount
    // is 1 here, against 0 in the test above, so the caller decides what becomes of it.
    dm.SetRaiseApplyErrors(true);
    dm.OpenByPrimaryKey(-1);
    Dataset &ds = dm.DataSet();
    ds.Append();
    ds.FieldByName(QStringLiteral("ID")).SetAsInteger(2);
    try {
        ds.Post();
        FAIL() << "no error";
    } catch (const EDatabaseError &e) {
        // Compared in lower case, so the capitals of the server's message do not matter.
        EXPECT_TRUE(e.message().toLower().contains(QLatin1String("violation of primary")));
    }
    EXPECT_TRUE(sink->texts.isEmpty());
    EXPECT_EQ(ds.ChangeCount(), 1);
}

TEST_F(DataAccessTest, EmptySetInsertAndNullPrevention)
{
    TdmTeste dm;
    dm.OpenByPrimaryKey(-1);
    Dataset &ds = dm.DataSet();
    EXPECT_TRUE(ds.Active());
    EXPECT_EQ(ds.RecordCount(), 0);
    ds.Append();
    // After insert, before post: numbers 0, texts empty, dates null.
    EXPECT_FALSE(ds.FieldByName(QStringLiteral("QTD")).IsNull());
    EXPECT_EQ(ds.FieldByName(QStringLiteral("QTD")).AsInteger(), 0);
    EXPECT_FALSE(ds.FieldByName(QStringLiteral("NOME")).IsNull());
    EXPECT_TRUE(ds.FieldByName(QStringLiteral("DATA")).IsNull());
    ds.FieldByName(QStringLiteral("ID")).SetAsInteger(3);
    // Undoes the 0 that the insert put there. The 0 found in the table further down must therefore
    // come from the null prevention at post time, not from the insert defaults.
    ds.FieldByName(QStringLiteral("QTD")).Clear();
    // The empty mask stores null; a typed date is taken.
    ds.FieldByName(QStringLiteral("DATA")).SetText(QStringLiteral("  /  /    "));
    EXPECT_TRUE(ds.FieldByName(QStringLiteral("DATA")).IsNull());
    ds.FieldByName(QStringLiteral("HORA")).SetText(QStringLiteral("  :  :  "));
    EXPECT_TRUE(ds.FieldByName(QStringLiteral("HORA")).IsNull());
    ds.FieldByName(QStringLiteral("HORA")).SetText(QStringLiteral("10:30:00"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("HORA")).AsTime(), QTime(10, 30));
    // An impossible date is refused at entry and leaves the field null, as the stored DATA shows
    // after the post.
    EXPECT_THROW(ds.FieldByName(QStringLiteral("DATA")).SetText(QStringLiteral("99/99/2026")), EVelmorante);
    ds.Post();
    EXPECT_TRUE(sink->texts.isEmpty()) << sink->texts.join(u'|').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT QTD FROM TESTE_DA WHERE ID = 3")).toInt(), 0);   // null prevented
    EXPECT_FALSE(scalar(QStringLiteral("SELECT QTD FROM TESTE_DA WHERE ID = 3")).isNull());
    EXPECT_TRUE(scalar(QStringLiteral("SELECT DATA FROM TESTE_DA WHERE ID = 3")).isNull());
    // Also proves that row 3 exists, without which the null DATA above would say nothing.
    EXPECT_EQ(scalar(QStringLiteral("SELECT HORA FROM TESTE_DA WHERE ID = 3")).toTime(), QTime(10, 30));

    // Formats by kind.
    EXPECT_EQ(ds.FieldByName(QStringLiteral("QTD")).DisplayFormat(), QStringLiteral("###,###,##0"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("VALOR")).DisplayFormat(), QStringLiteral("###,###,###,##0.00"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("DATA")).EditMask(), QStringLiteral("!99/99/9999;1;_"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("HORA")).DisplayFormat(), QStringLiteral("HH:MM"));
}

TEST_F(DataAccessTest, ExcludedJoinColumnIsNeverWritten)
{
    TdmTeste dm;
    dm.OpenByPrimaryKey(1);
    Dataset &ds = dm.DataSet();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("DESCRICAO_GRUPO")).AsString(), QStringLiteral("Grupo um"));
    // With no flags set the field takes no part in the SET list, the WHERE clause or the key.
    EXPECT_EQ(ds.FieldByName(QStringLiteral("DESCRICAO_GRUPO")).ProviderFlags(), 0);
    // ID is the name of the query's parameter, and that is what marks the field as key.
    EXPECT_TRUE(ds.FieldByName(QStringLiteral("ID")).ProviderFlags() & pfInKey);
    ds.Edit();
    // The dataset accepts the new value, but the write leaves it out without a message; only NOME
    // reaches the database.
    ds.FieldByName(QStringLiteral("DESCRICAO_GRUPO")).SetAsString(QStringLiteral("Outro"));
    ds.FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("Mudado"));
    ds.Post();
    EXPECT_TRUE(sink->texts.isEmpty()) << sink->texts.join(u'|').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT NOME FROM TESTE_DA WHERE ID = 1")).toString(), QStringLiteral("Mudado"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT DESCRICAO FROM GRUPO_DA WHERE ID_GRUPO = 1")).toString(), QStringLiteral("Grupo um"));
}

TEST_F(DataAccessTest, QueryWithoutParametersKeepsDefaultRoles)
{
    TdmTeste dm;
    // Replaces the list from the constructor with a field that does belong to the table, so any
    // effect would show in its flags.
    dm.SetExcludedFields({QStringLiteral("NOME")});
    dm.OpenAll();
    Dataset &ds = dm.DataSet();
    ASSERT_EQ(ds.RecordCount(), 2);
    // No parameter: the excluded list has no effect; no field is the key yet.
    EXPECT_EQ(ds.FieldByName(QStringLiteral("NOME")).ProviderFlags(), pfInUpdate | pfInWhere);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("ID")).ProviderFlags(), pfInUpdate | pfInWhere);
    // OpenAll sorts by ID, so the last row is the one with ID 2.
    ds.Last();
    ds.Edit();
    ds.FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("Gravado"));
    ds.Post();
    // The row is found by the table's primary key.
    EXPECT_TRUE(sink->texts.isEmpty()) << sink->texts.join(u'|').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT NOME FROM TESTE_DA WHERE ID = 2")).toString(), QStringLiteral("Gravado"));
    // The other row is checked as well, because an update without a proper key condition would
    // have changed both.
    EXPECT_EQ(scalar(QStringLiteral("SELECT NOME FROM TESTE_DA WHERE ID = 1")).toString(), QStringLiteral("Primeiro"));
    ds.First();
    // The deletion reaches the database at once, with no further call, and leaves one of the two
    // rows.
    ds.Delete();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TESTE_DA")).toInt(), 1);
}

TEST_F(DataAccessTest, MoneySurvivesARoundTripExactly)
{
    TdmTeste dm;
    dm.OpenByPrimaryKey(1);
    Dataset &ds = dm.DataSet();
    ds.Edit();
    ds.FieldByName(QStringLiteral("VALOR")).SetAsCurrency(*Currency::parse(QStringLiteral("1234.5678")));
    ds.Post();
    // Opened again so that the value comes from the database and not from the dataset's own
    // buffer.
    dm.OpenByPrimaryKey(1);
    const QVariant v = ds.FieldByName(QStringLiteral("VALOR")).Value();
    // Must be checked first: value<Currency>() would otherwise convert or give a default, and a
    // column read as floating point could go unnoticed.
    ASSERT_EQ(v.userType(), qMetaTypeId<Currency>());
    // raw() counts ten-thousandths, so 1234.5678 is the whole number 12345678 and the comparison
    // is exact.
    EXPECT_EQ(v.value<Currency>().raw(), 12345678);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("VALOR")).AsCurrency().toPlain(4), QStringLiteral("1234.5678"));
    // Only the display is rounded to two places, .5678 becoming ,57; the stored value keeps all
    // four.
    EXPECT_EQ(ds.FieldByName(QStringLiteral("VALOR")).DisplayText(), QStringLiteral("1.234,57"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT VALOR FROM TESTE_DA WHERE ID = 1")).value<Currency>().raw(), 12345678);
}

TEST_F(DataAccessTest, QueryObjectBindsByPositionAndFormats)
{
    TSQLTemp q;
    q.SQL() << QStringLiteral("SELECT ID, NOME, QTD, VALOR, DATA FROM TESTE_DA WHERE NOME = :NOME AND ID = :ID");
    // Values follow the order of the markers in the text: "Segundo" goes to :NOME and "2" to :ID,
    // given as text although the column is an integer.
    q.Execute(QStringList{QStringLiteral("Segundo"), QStringLiteral("2")});
    ASSERT_EQ(q.DataSet().RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("QTD")).AsInteger(), 6);
    // The same text again re-binds only the values.
    q.Execute(QStringList{QStringLiteral("Primeiro"), QStringLiteral("1")});
    EXPECT_EQ(q.FieldByName(QStringLiteral("ID")).AsInteger(), 1);
    // One value for two parameters raises an error, so no marker is left unfilled in silence.
    EXPECT_THROW(q.Execute(QStringList{QStringLiteral("Primeiro")}), EVelmorante);

    SqlQuery upd(GetConfig().Conexao());
    upd.exec(QStringLiteral("UPDATE TESTE_DA SET QTD = 1234567, VALOR = 1234.5, DATA = '2026-12-13' WHERE ID = 1"));
    TSQLTemp f;
    // A plain "?" works like a named marker. The cast makes V2 a two-decimal column, so 1234.5 is
    // shown as 1.234,50.
    f.SQL() << QStringLiteral("SELECT QTD, CAST(VALOR AS NUMERIC(15,2)) AS V2, DATA FROM TESTE_DA WHERE ID = ?");
    f.Execute(QStringList{QStringLiteral("1")});
    EXPECT_EQ(f.FieldByName(QStringLiteral("V2")).DisplayText(), QStringLiteral("1.234,50"));
    EXPECT_EQ(f.FieldByName(QStringLiteral("QTD")).DisplayText(), QStringLiteral("1.234.567"));
    EXPECT_EQ(f.FieldByName(QStringLiteral("DATA")).DisplayText(), QStringLiteral("13/12/2026"));

    TSQLTemp vazio;
    vazio.SQL() << QStringLiteral("SELECT * FROM TESTE_DA WHERE ID = :ID");
    // Unlike a list that is too short, an empty one raises nothing: the query is not run and the
    // dataset stays closed.
    vazio.Execute(QStringList{});
    EXPECT_FALSE(vazio.DataSet().Active());

    TSQLTemp bloco;
    // The colons here mark a variable of the block, not parameters to bind, so it has its own call
    // without values. MAX(ID) is 2, hence QTD becomes 99 in row 2 only.
    bloco.SQL() << QStringLiteral("EXECUTE BLOCK AS DECLARE VARIABLE ID_DADO INTEGER; BEGIN "
                                  "SELECT MAX(ID) FROM TESTE_DA INTO :ID_DADO; "
                                  "UPDATE TESTE_DA SET QTD = 99 WHERE ID = :ID_DADO; END");
    bloco.ExecuteBlock();
    EXPECT_EQ(scalar(QStringLiteral("SELECT QTD FROM TESTE_DA WHERE ID = 2")).toInt(), 99);
}

TEST(MensagemValidacao, TagsDecideTheKind)
{
    struct Case { const char *mensagem; TTipoMensagem tipo; const char *texto; };
    // A tag is found in any case and at any position, and each copy of it is cut out:
    // "%WTERROR%Inválido%WTERROR%" leaves "Inválido". Text without a tag counts as an error, and
    // only an empty message has no kind.
    const Case cases[] = {
        {"", TTipoMensagem::tmNenhuma, ""},
        {"%WTINFO%Campo opcional", TTipoMensagem::tmInformacao, "Campo opcional"},
        {"Valor %wtwarning%alto", TTipoMensagem::tmAviso, "Valor alto"},
        {"%WTERROR%Inválido%WTERROR%", TTipoMensagem::tmErro, "Inválido"},
        {"Sem marca", TTipoMensagem::tmErro, "Sem marca"},
        // The info tag wins over a later one and only it is removed.
        {"%WTWARNING%a%WTINFO%b%WtInfo%", TTipoMensagem::tmInformacao, "%WTWARNING%ab"},
    };
    for (const Case &c : cases) {
        const TMensagemValidacao m = LerMensagemValidacao(QString::fromUtf8(c.mensagem));
        EXPECT_EQ(m.Tipo, c.tipo) << c.mensagem;
        EXPECT_EQ(m.Texto, QString::fromUtf8(c.texto)) << c.mensagem;
    }
    // Information is the kind not shown in red; a warning is, although it is no error.
    EXPECT_FALSE(LerMensagemValidacao(MensagemInformacao(QStringLiteral("x"))).EmVermelho());
    EXPECT_TRUE(LerMensagemValidacao(MensagemAviso(QStringLiteral("x"))).EmVermelho());
}

TEST(CheckCaractersString, ListsTheInvalidCharactersInOrder)
{
    EXPECT_EQ(TdmBaseDataAccess::CheckCaractersString(QStringLiteral("a<b&c")),
              QStringLiteral("Caractere(s) inválido(s) ( <  & )"));
    // The characters are listed in a fixed order, not in that of the text: the input starts with
    // "&" but the list ends with it.
    EXPECT_EQ(TdmBaseDataAccess::CheckCaractersString(QStringLiteral("&\"'><")),
              QStringLiteral("Caractere(s) inválido(s) ( '  \"  >  <  & )"));
    // An empty result means that the text is valid; accents, hyphen and slash are allowed.
    EXPECT_EQ(TdmBaseDataAccess::CheckCaractersString(QStringLiteral("José da Silva - 1/2")), QString());
}

} // namespace
