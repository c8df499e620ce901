/*
 * Exercises Dataset on a scratch Firebird database: opening queries into typed fields, moving,
 * sorting, filtering, editing, and writing changes back. Rows travel from a command text into
 * memory, are changed between Edit, Insert or Append and Post, and then reach the table at
 * ApplyUpdates, or at once when SetApplyOnPost is on. The fixture creates two small tables for
 * each test and checks stored data through its own queries. Further tests cover display formats
 * and edit masks, which need no database, master-detail links, in-memory tables, and the reuse of
 * prepared cursor statements.
 */
#include "platform/Dataset.h"
#include "support/BancoVazio.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class DatasetTest : public BancoVazioTest {
protected:
    void SetUp() override
    {
        BancoVazioTest::SetUp();
        // A fatal assertion leaves only the function it occurs in, so a failure in the base SetUp
        // has to be caught here before the connection is used.
        if (HasFatalFailure()) return;
        conn.executeImmediate(QStringLiteral(
            "CREATE TABLE DS_ITEM (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40), QTD INTEGER, "
            "VALOR NUMERIC(18,4), PRECO NUMERIC(15,2), DATA DATE, ID_GRUPO INTEGER)"));
        conn.executeImmediate(QStringLiteral("CREATE TABLE DS_GRUPO (ID_GRUPO INTEGER NOT NULL PRIMARY KEY, DESCRICAO VARCHAR(20))"));
        SqlQuery q(conn);
        q.exec(QStringLiteral("INSERT INTO DS_GRUPO VALUES (1, 'Um')"));
        q.exec(QStringLiteral("INSERT INTO DS_GRUPO VALUES (2, 'Dois')"));
        // Mixed case on purpose for the sort and search tests. The rows become 1 carla, 10,
        // 0.0000, group 1; 2 Bruno, 20, 1.2345, group 2; 3 ana, 30, 2.4690, group 1; 4 Davi, 40,
        // 3.7035, group 2. PRECO and DATA stay null.
        const char *names[] = {"carla", "Bruno", "ana", "Davi"};
        for (int i = 0; i < 4; ++i)
            q.exec(QStringLiteral("INSERT INTO DS_ITEM (ID, NOME, QTD, VALOR, ID_GRUPO) VALUES (?, ?, ?, ?, ?)"),
                   {i + 1, QString::fromLatin1(names[i]), (i + 1) * 10, QVariant::fromValue(Currency::fromRaw(i * 12345)),
                    i % 2 + 1});
    }

    // Reads the database directly, past any dataset under test. No row gives an invalid QVariant,
    // which toInt turns into 0.
    QVariant scalar(const QString &sql, const QVariantList &values = {})
    {
        SqlQuery q(conn);
        q.exec(sql, values);
        return q.rowCount() ? q.value(0, 0) : QVariant();
    }

};

TEST(DatasetFormats, DisplayFormatsAndMasks)
{
    // The pattern uses a comma for thousands and a dot for decimals, but the output is Brazilian:
    // 1234.5 gives "1.234,50". Without decimals the same value rounds to "1.235". MM means minutes
    // after HH and month after DD, as the last case shows in one format.
    struct Case { QVariant value; const char *format; const char *text; };
    const Case cases[] = {
        {QVariant::fromValue(Currency::fromRaw(12345000)), "###,###,###,##0.00", "1.234,50"},
        {QVariant::fromValue(Currency::fromRaw(-12345678)), "###,###,###,##0.00", "-1.234,57"},
        {QVariant::fromValue(Currency::fromRaw(12345000)), "###,###,###,##0", "1.235"},
        {1234567, "###,###,##0", "1.234.567"},
        {-5, "###,###,##0", "-5"},
        {0, "###,###,##0", "0"},
        {1234.5, "###,###,###,##0.00", "1.234,50"},
        {QDate(2026, 12, 13), "dd/mm/yyyy", "13/12/2026"},
        {QTime(9, 7, 5), "hh:nn", "09:07"},
        {QTime(9, 7, 5), "HH:MM", "09:07"},
        {QDateTime(QDate(2026, 1, 2), QTime(3, 4)), "DD/MM/YYYY HH:MM", "02/01/2026 03:04"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatDisplayValue(c.value, TFieldType::ftUnknown, QString::fromLatin1(c.format)),
                  QString::fromLatin1(c.text)) << c.format;
    // Each 9 becomes Qt's optional digit 0. The leading "!" and the ";1" part have no place in a
    // Qt input mask and are dropped, while the blank character "_" is kept.
    EXPECT_EQ(EditMaskToInputMask(QStringLiteral("!99/99/9999;1;_")), QStringLiteral("00/00/0000;_"));
    // A mask with nothing typed still holds its separators and blanks, so text made of only those
    // counts as empty, with or without a mask given. A single digit is enough to make it filled.
    EXPECT_TRUE(IsEmptyMaskText(QStringLiteral("  /  /    "), QStringLiteral("!99/99/9999;1;_")));
    EXPECT_TRUE(IsEmptyMaskText(QStringLiteral("//"), QString()));
    EXPECT_FALSE(IsEmptyMaskText(QStringLiteral("1 /  /    "), QString()));
}

// What an edit under a mask stores: masks ending ";0" keep no literals.
TEST(DatasetFormats, MaskedTextValue)
{
    // The part after the first semicolon decides: 0 stores the typed characters alone, 1 keeps the
    // separators too. Unfilled blanks go as well, so the half-typed "0131_-___" stores "0131". An
    // empty mask changes nothing.
    const struct {
        const char *texto, *mascara, *valor;
    } casos[] = {
        {"123.456.789-09", "!000\\.000\\.000\\-00;0;_", "12345678909"},
        {"11.222.333/0001-81", "!00\\.000\\.000\\/0000\\-00;0;_", "11222333000181"},
        {"01310-100", "!00000\\-000;0;_", "01310100"},
        {"(11)98765-4321", "\\(00\\)00000-0000;0;_", "11987654321"},
        {"0131_-___", "!00000\\-000;0;_", "0131"},
        {"12/05/2026", "!99/99/9999;1;_", "12/05/2026"},  // literals kept
        {"12345", "", "12345"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(EditMaskValue(QString::fromUtf8(c.texto), QString::fromUtf8(c.mascara)), QString::fromUtf8(c.valor))
            << c.texto;
}

TEST_F(DatasetTest, FieldsAreFoundByNameWhateverTheCase)
{
    Dataset ds(conn);
    // The quoted alias keeps its mixed case in the database, so the lookup has to ignore case on
    // the column's side too.
    ds.SetCommandText(QStringLiteral("SELECT I.ID, I.NOME, I.VALOR AS \"Valor_1\" FROM DS_ITEM I ORDER BY I.ID"));
    ds.Open();
    TField *nome = ds.FindField(QStringLiteral("NOME"));
    ASSERT_NE(nome, nullptr);
    TField *valor = ds.FindField(QStringLiteral("Valor_1"));
    ASSERT_NE(valor, nullptr);
    EXPECT_NE(nome, valor);
    // Fields are compared by address, so each spelling must reach the very same object. A prefix,
    // a longer name, an accented letter or an empty name must find nothing, and FindField then
    // returns null instead of raising.
    const struct { const char *nome; TField *campo; } casos[] = {
        {"nome", nome}, {"NoMe", nome}, {"VALOR_1", valor}, {"valor_1", valor}, {"ID", ds.FindField(QStringLiteral("id"))},
        {"NOMEX", nullptr}, {"NOM", nullptr}, {"", nullptr}, {"NOMÉ", nullptr},
    };
    for (const auto &c : casos) EXPECT_EQ(ds.FindField(QString::fromUtf8(c.nome)), c.campo) << c.nome;
    EXPECT_NE(ds.FindField(QStringLiteral("ID")), nullptr);
    EXPECT_EQ(ds.FindField(QString(70, u'N')), nullptr);
}

TEST_F(DatasetTest, OpensTypedFieldsAndNavigates)
{
    Dataset ds(conn);
    ds.SetCommandText(QStringLiteral("SELECT I.*, G.DESCRICAO FROM DS_ITEM I JOIN DS_GRUPO G ON G.ID_GRUPO = I.ID_GRUPO ORDER BY I.ID"));
    ds.Open();
    ASSERT_EQ(ds.RecordCount(), 4);
    EXPECT_EQ(ds.State(), DatasetState::dsBrowse);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("nome")).AsString(), QStringLiteral("carla"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("VALOR")).DataType(), TFieldType::ftFMTBcd);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("VALOR")).Scale(), 4);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("NOME")).Size(), 40);
    EXPECT_TRUE(ds.FieldByName(QStringLiteral("DATA")).IsNull());
    // Unlike FindField, FieldByName raises when the name is unknown.
    EXPECT_THROW(ds.FieldByName(QStringLiteral("NAO_EXISTE")), EVelmorante);
    // Joined columns are not written back by default; the table's own are.
    EXPECT_EQ(ds.FieldByName(QStringLiteral("DESCRICAO")).ProviderFlags(), 0);
    EXPECT_TRUE(ds.FieldByName(QStringLiteral("NOME")).ProviderFlags() & pfInUpdate);

    int scrolls = 0;
    // Set after Open, so only the moves below are counted. The loop makes five calls, one First
    // and four Next, but there are four scrolls.
    ds.AfterScroll = [&](Dataset &) { ++scrolls; };
    QStringList seen;
    for (ds.First(); !ds.Eof(); ds.Next()) seen << ds.FieldByName(QStringLiteral("NOME")).AsString();
    EXPECT_EQ(seen, (QStringList{"carla", "Bruno", "ana", "Davi"}));
    EXPECT_EQ(scrolls, 4);
    // The Next that ran into the end set Eof but left the cursor on row 4, so Prior goes to row 3
    // and clears Eof.
    EXPECT_EQ(ds.RecNo(), 4);
    ds.Prior();
    EXPECT_EQ(ds.RecNo(), 3);
    EXPECT_FALSE(ds.Eof());
    // A field cannot change outside edit or insert.
    EXPECT_THROW(ds.FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("x")), EVelmorante);
}

TEST_F(DatasetTest, SortFilterAndLocate)
{
    Dataset ds(conn);
    ds.SetCommandText(QStringLiteral("SELECT * FROM DS_ITEM"));
    ds.Open();
    // Sorting happens in memory, and views learn of the new row order through this signal. One or
    // more signals are accepted.
    QSignalSpy resets(&ds, &Dataset::dataReset);
    ds.SetIndexFieldNames(QStringLiteral("NOME"));
    EXPECT_GE(resets.count(), 1);
    QStringList seen;
    for (ds.First(); !ds.Eof(); ds.Next()) seen << ds.FieldByName(QStringLiteral("NOME")).AsString();
    // The sort ignores case: by character code "Bruno" and "Davi" would come before "ana".
    EXPECT_EQ(seen, (QStringList{"ana", "Bruno", "carla", "Davi"}));
    // Fields are separated by semicolons and DESC applies to its own field. Group 1 gives QTD 30
    // then 10, so ids 3 and 1; group 2 gives 40 then 20, so ids 4 and 2.
    ds.SetIndexFieldNames(QStringLiteral("ID_GRUPO;QTD DESC"));
    seen.clear();
    for (ds.First(); !ds.Eof(); ds.Next()) seen << ds.FieldByName(QStringLiteral("ID")).AsString();
    EXPECT_EQ(seen, (QStringList{"3", "1", "4", "2"}));

    // Unlike the sort, a filter's = respects case, so 'ANA' finds nothing. VALOR > 1.2345 leaves
    // out the row equal to it and keeps 2.4690 and 3.7035. A doubled quote stands for one quote
    // inside a string.
    struct Case { const char *filter; int count; };
    const Case cases[] = {
        {"NOME = 'ana'", 1}, {"NOME = 'ANA'", 0}, {"QTD >= 20 AND QTD < 40", 2}, {"ID_GRUPO = 1 OR ID = 2", 3},
        {"NOT (ID_GRUPO = 1)", 2}, {"DATA IS NULL", 4}, {"VALOR > 1.2345", 2}, {"NOME LIKE '%a%'", 3},
        {"NOME = 'it''s'", 0},
    };
    for (const Case &c : cases) {
        ds.SetFilter(QString::fromLatin1(c.filter));
        ds.SetFiltered(true);
        EXPECT_EQ(ds.RecordCount(), c.count) << c.filter;
        ds.SetFiltered(false);
    }
    EXPECT_EQ(ds.RecordCount(), 4);
    // The text is parsed when it is set, so a malformed filter raises here even though filtering
    // is off.
    EXPECT_THROW(ds.SetFilter(QStringLiteral("NOME = ")), EVelmorante);

    EXPECT_TRUE(ds.Locate(QStringLiteral("NOME"), QStringLiteral("DAVI"), Dataset::loCaseInsensitive));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("ID")).AsInteger(), 4);
    // Without the option the search respects case and fails, and a failed Locate leaves the cursor
    // where it was, still on id 4.
    EXPECT_FALSE(ds.Locate(QStringLiteral("NOME"), QStringLiteral("DAVI")));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("ID")).AsInteger(), 4);
    // Several key fields take a list of values in the same order. The string "2" matches the
    // integer column, so values are compared after conversion.
    EXPECT_TRUE(ds.Locate(QStringLiteral("ID_GRUPO;QTD"), {QStringLiteral("2"), 20}));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("Bruno"));
    EXPECT_TRUE(ds.Locate(QStringLiteral("NOME"), QStringLiteral("Br"), Dataset::loPartialKey));
}

TEST_F(DatasetTest, KeyFromParametersAndImmediateWrites)
{
    Dataset ds(conn);
    ds.SetCommandText(QStringLiteral("SELECT * FROM DS_ITEM WHERE ID = :ID"));
    ds.SetApplyOnPost(true);
    // Parameter names ignore case too. Key -1 matches no row, which is how an empty dataset is
    // opened for a new record.
    ds.ParamByName(QStringLiteral("id")).Value = -1;
    ds.Open();
    EXPECT_TRUE(ds.IsEmpty());
    // ID is marked as the key as soon as the query opens, because the WHERE clause compares it
    // with the parameter of the same name.
    EXPECT_EQ(ds.FieldByName(QStringLiteral("ID")).ProviderFlags(), pfInUpdate | pfInWhere | pfInKey);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("NOME")).ProviderFlags(), pfInUpdate | pfInWhere);

    QSignalSpy states(&ds, &Dataset::stateChanged);
    QSignalSpy changes(&ds, &Dataset::fieldChanged);
    int newRecords = 0;
    // Runs during Append. The key it fills in doesn't count as a user's change, so Modified is
    // still false just below.
    ds.OnNewRecord = [&](Dataset &d) { ++newRecords; d.FieldByName(QStringLiteral("ID")).SetAsInteger(10); };
    ds.Append();
    EXPECT_EQ(ds.State(), DatasetState::dsInsert);
    EXPECT_FALSE(ds.Modified());
    ds.FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("novo"));
    // SetText reads what a user would type, here in Brazilian form, while SetAsString on the line
    // above takes the plain value.
    ds.FieldByName(QStringLiteral("PRECO")).SetText(QStringLiteral("1.234,56"));
    ds.FieldByName(QStringLiteral("DATA")).SetText(QStringLiteral("13/12/2026"));
    // There is no 31 February. The refused text leaves the earlier date in the field, and that
    // date is the one found in the table after Post.
    EXPECT_THROW(ds.FieldByName(QStringLiteral("DATA")).SetText(QStringLiteral("31/02/2026")), EVelmorante);
    ds.Post();
    EXPECT_EQ(newRecords, 1);
    EXPECT_GE(states.count(), 2);
    EXPECT_TRUE(changes.contains(QVariantList{QStringLiteral("NOME")}));
    // With SetApplyOnPost on, Post has already written the row, so nothing is pending. Edit and
    // Delete below reach the table the same way, with no ApplyUpdates.
    EXPECT_EQ(ds.ChangeCount(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT NOME FROM DS_ITEM WHERE ID = 10")).toString(), QStringLiteral("novo"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT PRECO FROM DS_ITEM WHERE ID = 10")).value<Currency>(), Currency::fromRaw(12345600));
    EXPECT_EQ(scalar(QStringLiteral("SELECT DATA FROM DS_ITEM WHERE ID = 10")).toDate(), QDate(2026, 12, 13));

    ds.Edit();
    ds.FieldByName(QStringLiteral("QTD")).SetAsInteger(7);
    ds.Post();
    EXPECT_EQ(scalar(QStringLiteral("SELECT QTD FROM DS_ITEM WHERE ID = 10")).toInt(), 7);

    ds.Delete();
    EXPECT_TRUE(ds.IsEmpty());
    EXPECT_FALSE(scalar(QStringLiteral("SELECT COUNT(*) FROM DS_ITEM WHERE ID = 10")).toInt());
}

// A dataset keeps its insert prepared from row to row: it follows a
// reconnect and a changed table, writes what OnWriteColumn gives, and never
// holds its table from being dropped.
TEST_F(DatasetTest, InsertKeptPreparedAcrossReconnectAndSchemaChange)
{
    conn.executeImmediate(QStringLiteral("CREATE TABLE DS_TMP (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20))"));
    Dataset ds(conn);
    ds.SetCommandText(QStringLiteral("SELECT * FROM DS_TMP WHERE ID = :ID"));
    ds.SetParamValue(0, -1);
    ds.SetApplyOnPost(true);
    // Changes only what goes to the database: NOME is stored in capitals, while other columns pass
    // through as they are.
    ds.OnWriteColumn = [](const TField &f, const QVariant &v) {
        return f.FieldName() == QStringLiteral("NOME") ? QVariant(v.toString().toUpper()) : v;
    };
    ds.Open();
    auto add = [&](int id, const char *nome) {
        ds.Append();
        ds.FieldByName(QStringLiteral("ID")).SetAsInteger(id);
        ds.FieldByName(QStringLiteral("NOME")).SetAsString(QString::fromUtf8(nome));
        ds.Post();
    };
    add(1, "um");
    // Closing the connection ends the statement prepared for the first row, so the second insert
    // has to prepare it anew.
    conn.close();
    conn.open();
    add(2, "dois");
    // The table gains a column while the dataset is open with the old ones. The next insert must
    // still work with the fields it knows.
    conn.executeImmediate(QStringLiteral("ALTER TABLE DS_TMP ADD OBS VARCHAR(10)"));
    add(3, "três");
    EXPECT_EQ(ds.ChangeCount(), 0);
    SqlQuery q(conn);
    q.exec(QStringLiteral("SELECT ID, NOME FROM DS_TMP ORDER BY ID"));
    ASSERT_EQ(q.rowCount(), 3);
    EXPECT_EQ(q.value(1, 1).toString(), QStringLiteral("DOIS"));
    EXPECT_EQ(q.value(2, 1).toString(), QString::fromUtf8("TRÊS"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("NOME")).AsString(), QString::fromUtf8("três"));   // the read form stays

    // Every text is different, so a hundred other statements pass through the connection before
    // the table is dropped.
    for (int i = 0; i < 100; ++i) SqlQuery(conn).exec(QStringLiteral("SELECT %1 FROM RDB$DATABASE").arg(i));
    // The dataset is still open here. Firebird refuses to drop a table that is in use, so a
    // statement still held on DS_TMP would make this raise.
    EXPECT_NO_THROW(conn.executeImmediate(QStringLiteral("DROP TABLE DS_TMP")));
}

TEST_F(DatasetTest, RefusedRowRaisesOrGoesToTheHandler)
{
    Dataset ds(conn);
    ds.SetCommandText(QStringLiteral("SELECT * FROM DS_ITEM WHERE ID = :ID"));
    ds.SetParamValue(0, 1);
    ds.Open();
    ds.Edit();
    ds.FieldByName(QStringLiteral("ID")).SetAsInteger(2);   // key of another row
    // Without SetApplyOnPost, Post only records the change in memory, so the duplicate key is not
    // noticed until ApplyUpdates.
    ds.Post();
    ASSERT_EQ(ds.ChangeCount(), 1);
    try {
        ds.ApplyUpdates();
        FAIL() << "no error";
    } catch (const EDatabaseError &e) {
        EXPECT_TRUE(e.isUniqueViolation());
        EXPECT_TRUE(e.message().toLower().contains(QLatin1String("violation of primary"))) << e.message().toStdString();
    }
    // A failed apply loses nothing: the change stays pending and the row keeps the refused key, so
    // the user can correct it and try again.
    EXPECT_EQ(ds.ChangeCount(), 1);   // still pending
    EXPECT_EQ(ds.FieldByName(QStringLiteral("ID")).AsInteger(), 2);

    int calls = 0;
    // With a handler set, the refusal is passed to it and ApplyUpdates returns 1 for the refused
    // row instead of raising. raCancel drops the change and restores the row as it was read.
    ds.OnReconcileError = [&](Dataset &, const EDatabaseError &e, TUpdateKind k) {
        ++calls;
        EXPECT_EQ(k, TUpdateKind::ukModify);
        EXPECT_TRUE(e.isUniqueViolation());
        return TReconcileAction::raCancel;
    };
    EXPECT_EQ(ds.ApplyUpdates(), 1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ds.ChangeCount(), 0);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("ID")).AsInteger(), 1);   // back to its state before
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM DS_ITEM")).toInt(), 4);
}

// Rows changed before the last applied one are still found and applied.
TEST_F(DatasetTest, ChangesAboveTheLastAppliedRowAreApplied)
{
    Dataset ds(conn);
    // Every id is above 0, so the parameter lets the whole table in.
    ds.SetCommandText(QStringLiteral("SELECT * FROM DS_ITEM WHERE ID > :ID ORDER BY ID"));
    ds.SetParamValue(0, 0);
    ds.Open();
    // Applied first, on the last row, so that the later changes to rows 1 and 3 both lie above the
    // row applied last.
    ds.Append();
    ds.FieldByName(QStringLiteral("ID")).SetAsInteger(5);
    ds.Post();
    ds.ApplyUpdates();
    ASSERT_EQ(ds.ChangeCount(), 0);

    ds.First();
    ds.Edit();
    ds.FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("primeira"));
    ds.Post();
    ds.Next();
    ds.Next();
    ASSERT_EQ(ds.FieldByName(QStringLiteral("ID")).AsInteger(), 3);
    ds.Delete();
    EXPECT_EQ(ds.ChangeCount(), 2);
    ds.ApplyUpdates();
    EXPECT_EQ(ds.ChangeCount(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT NOME FROM DS_ITEM WHERE ID = 1")).toString(), QStringLiteral("primeira"));
    // One row left of ids 3 and 5, and the next line finds that it is 5, so the delete of 3 was
    // applied.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM DS_ITEM WHERE ID IN (3, 5)")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM DS_ITEM WHERE ID = 5")).toInt(), 1);
}

TEST_F(DatasetTest, KeyFromTheTableWithoutParameters)
{
    Dataset ds(conn);
    ds.SetCommandText(QStringLiteral("SELECT * FROM DS_ITEM ORDER BY ID"));
    ds.Open();
    // With no parameter to point at the key, it isn't known yet after Open. Once the update has
    // been applied the flag is set from the table's primary key.
    EXPECT_FALSE(ds.FieldByName(QStringLiteral("ID")).ProviderFlags() & pfInKey);
    ds.Last();
    ds.Edit();
    ds.FieldByName(QStringLiteral("VALOR")).SetAsCurrency(Currency::fromRaw(12345678));
    ds.Post();
    ds.ApplyUpdates();
    EXPECT_TRUE(ds.FieldByName(QStringLiteral("ID")).ProviderFlags() & pfInKey);
    EXPECT_EQ(scalar(QStringLiteral("SELECT VALOR FROM DS_ITEM WHERE ID = 4")).value<Currency>(), Currency::fromRaw(12345678));
    // The row beside it still has 2 * 12345 = 24690, so the update was limited to one row.
    EXPECT_EQ(scalar(QStringLiteral("SELECT VALOR FROM DS_ITEM WHERE ID = 3")).value<Currency>(), Currency::fromRaw(24690));
}

TEST_F(DatasetTest, DetailFollowsItsMaster)
{
    Dataset master(conn), detail(conn);
    master.SetCommandText(QStringLiteral("SELECT * FROM DS_GRUPO ORDER BY ID_GRUPO"));
    // The parameter has the name of the master's field and takes its value from there. Group 1
    // holds items 1 and 3, group 2 items 2 and 4.
    detail.SetCommandText(QStringLiteral("SELECT * FROM DS_ITEM WHERE ID_GRUPO = :ID_GRUPO ORDER BY ID"));
    detail.SetMasterSource(&master);
    master.Open();
    detail.Open();
    EXPECT_EQ(detail.RecordCount(), 2);
    EXPECT_EQ(detail.FieldByName(QStringLiteral("ID")).AsInteger(), 1);
    // Moving the master reruns the detail query with ID_GRUPO 2, with no call on the detail
    // itself.
    master.Next();
    EXPECT_EQ(detail.FieldByName(QStringLiteral("ID")).AsInteger(), 2);
    master.DisableControls();   // the link holds while the screens sleep
    master.First();
    EXPECT_EQ(detail.FieldByName(QStringLiteral("ID")).AsInteger(), 1);
    master.EnableControls();
}

TEST_F(DatasetTest, InMemoryTableCancelAndInsertPosition)
{
    // Built without a connection: the columns are declared first, and CreateDataSet then opens the
    // empty table. The last argument for Valor is its scale of 4.
    Dataset ds;
    ds.AddFieldDef(QStringLiteral("Codigo"), TFieldType::ftString, 3);
    ds.AddFieldDef(QStringLiteral("Valor"), TFieldType::ftFMTBcd, 0, false, 4);
    ds.CreateDataSet();
    for (const char *c : {"A", "C"}) {
        ds.Append();
        ds.FieldByName(QStringLiteral("CODIGO")).SetAsString(QString::fromLatin1(c));
        ds.Post();
    }
    ds.Last();
    // The cursor is on C, so the new row goes between A and C. Append would have put it at the
    // end.
    ds.Insert();   // before the current row
    ds.FieldByName(QStringLiteral("codigo")).SetAsString(QStringLiteral("B"));
    ds.FieldByName(QStringLiteral("VALOR")).SetAsString(QStringLiteral("1234.5678"));
    ds.Post();
    QStringList seen;
    for (ds.First(); !ds.Eof(); ds.Next()) seen << ds.FieldByName(QStringLiteral("CODIGO")).AsString();
    EXPECT_EQ(seen, (QStringList{"A", "B", "C"}));
    // Record numbers start at 1, so this is the inserted row B.
    ds.SetRecNo(2);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("VALOR")).AsCurrency(), Currency::fromRaw(12345678));
    ds.Edit();
    ds.FieldByName(QStringLiteral("CODIGO")).SetAsString(QStringLiteral("X"));
    // Cancel gives the row back its values from before Edit, and the cursor stays on it.
    ds.Cancel();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("CODIGO")).AsString(), QStringLiteral("B"));
    // Taken on B, then the cursor moves to A, so GotoBookmark really has to travel back.
    const int bm = ds.Bookmark();
    ds.First();
    EXPECT_TRUE(ds.GotoBookmark(bm));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("CODIGO")).AsString(), QStringLiteral("B"));
    EXPECT_EQ(ds.Lookup(QStringLiteral("CODIGO"), QStringLiteral("C"), QStringLiteral("CODIGO")).toString(), QStringLiteral("C"));
}

} // namespace

// A cursor's statement, once it ended, is taken back by the next cursor of
// the same text instead of being prepared again; two open at once each have
// their own; DDL drops them, and the reopened text sees the new columns.
TEST_F(DatasetTest, CursorStatementsAreTakenBackAndDroppedBeforeDDL)
{
    const QString sql = QStringLiteral("SELECT * FROM DS_ITEM WHERE QTD >= ? ORDER BY ID");
    // Counts the statements this connection holds on the server with exactly this text. The
    // counting query has a different text, so it doesn't count itself.
    const auto preparadas = [&] {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION "
                                     "AND MON$SQL_TEXT = ?"),
                      {sql})
            .toInt();
    };
    const auto le = [](SqlCursor &c) {
        // fetch adds to rows without clearing them, so reading one at a time still collects the
        // whole result.
        std::vector<std::vector<QVariant>> rows;
        while (!c.atEnd()) c.fetch(1, rows);
        std::vector<int> ids;
        for (const auto &r : rows) ids.push_back(r[0].toInt());
        return ids;
    };
    // The parameter alternates between 10 and 30, so a reused statement must run with its new
    // value: all four ids, then 3 and 4. Each cursor ends before the next begins, and one prepared
    // statement serves all five.
    for (int i = 0; i < 5; ++i) {
        SqlCursor c(conn, sql, {i % 2 ? 30 : 10});
        EXPECT_EQ(le(c), (i % 2 ? std::vector<int>{3, 4} : std::vector<int>{1, 2, 3, 4})) << i;
    }
    EXPECT_EQ(preparadas(), 1);
    {
        // b is opened and read to its end between two fetches of a. If they shared a statement, a
        // would lose its place; instead it goes on from id 2 to 3 and 4.
        SqlCursor a(conn, sql, {20});
        SqlCursor b(conn, sql, {40});
        std::vector<std::vector<QVariant>> rows;
        a.fetch(1, rows);
        EXPECT_EQ(le(b), std::vector<int>{4});
        a.fetch(10, rows);
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[2][0].toInt(), 4);
    }
    // Both statements stay prepared after their cursors end, ready for the next use.
    EXPECT_EQ(preparadas(), 2);
    // One left open across the DDL is dropped when it ends, not kept.
    auto aberto = std::make_unique<SqlCursor>(conn, sql, QVariantList{10});
    // The open cursor has taken one of the two statements. The idle one is dropped before the
    // change to the table, which leaves the one in use.
    conn.executeImmediate(QStringLiteral("ALTER TABLE DS_ITEM ADD OBS VARCHAR(10)"));
    EXPECT_EQ(preparadas(), 1);   // the open one alone
    aberto.reset();
    EXPECT_EQ(preparadas(), 0);
    // Prepared afresh after the change, so SELECT * now includes the added column as the last one.
    SqlCursor depois(conn, sql, {10});
    EXPECT_EQ(depois.columns().back().name, QStringLiteral("OBS"));
    EXPECT_EQ(le(depois).size(), 4u);
}
