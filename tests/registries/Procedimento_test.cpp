/*
 * Drives TdmProcedimento against a real database to pin down its record checks, its storage by
 * TABELA plus CODIGO, its search within one table and its static finder hook. Tests seed rows with
 * procedimento(), open them through one of the module's Open methods and compare the result with
 * codigos(). What was written is read back with scalar(), so the stored rows are checked and not
 * the dataset's own copy. The finder test needs no rows: it works on a dataset held in memory.
 */
#include "RegistryFixture.h"

#include "core/udmInternalTabelaProcedimento.h"
#include "registries/udmProcedimento.h"

namespace {

class ProcedimentoTest : public RegistryTest {
protected:
    // Inserts by plain SQL, so seeded rows do not pass through the module's checks or its Post.
    void procedimento(const QString &tabela, const QString &codigo, const QString &descricao)
    {
        exec(QStringLiteral("INSERT INTO PROCEDIMENTO (TABELA, CODIGO, DESCRICAO) VALUES (?, ?, ?)"),
             {tabela, codigo, descricao});
    }
    // Keeps the dataset's order, so comparisons also test the sorting. The walk ends at Eof, so a
    // caller that goes on to edit must call First() again.
    QStringList codigos(TdmProcedimento &p)
    {
        QStringList r;
        for (p.DataSet().First(); !p.DataSet().Eof(); p.DataSet().Next())
            r << p.FieldByName(QStringLiteral("CODIGO")).AsString();
        return r;
    }
    TdmProcedimento dm;
};

} // namespace

TEST_F(ProcedimentoTest, ChecksAndTheirOrder)
{
    // An empty key matches no row but still leaves the dataset open, ready for Insert to start a
    // blank record.
    dm.OpenByPrimaryKey(QString(), QString());
    ASSERT_TRUE(dm.DataSet().IsEmpty());
    dm.DataSet().Insert();
    const QString tamanho = QStringLiteral("Código inválido, o tamanho do código deve ter entre 8 e 10 caracteres");
    // A blank record fails all three checks. Their messages are joined without a separator, in the
    // order table, code, description.
    EXPECT_EQ(dm.CheckRecord(), QStringLiteral("Tabela de Procedimento inválida") + tamanho
                                    + QStringLiteral("Descrição é obrigatória"));

    // Outer blanks do not count towards the length: " 1234567 " has nine characters but only seven
    // without them and is refused, while "  12345678" still has eight and passes.
    struct Caso {
        const char *codigo;
        bool valido;
    } casos[] = {{"1234567", false}, {"12345678", true}, {"123456789", true}, {"1234567890", true},
                 {" 1234567 ", false}, {"  12345678", true}, {"", false}};
    for (const Caso &c : casos) {
        dm.FieldByName(QStringLiteral("CODIGO")).SetAsString(QString::fromLatin1(c.codigo));
        EXPECT_EQ(dm.CheckCodigo(), c.valido ? QString() : tamanho) << c.codigo;
    }
    // Eleven characters do not fit the column: the check still refuses them.
    dm.DataSet().Cancel();
    dm.OpenAll();
    dm.DataSet().Append();
    // A field that silently cut this text to ten characters would hold 1234567890, which the check
    // accepts, so the refusal depends on the full length getting through.
    dm.FieldByName(QStringLiteral("CODIGO")).SetAsString(QStringLiteral("12345678901"));
    EXPECT_EQ(dm.CheckCodigo(), tamanho);
    dm.DataSet().Cancel();

    dm.OpenByPrimaryKey(QString(), QString());
    dm.DataSet().Insert();
    for (const char *t : {"18", "19", "20", "22", "90", "98", "00"}) {
        dm.FieldByName(QStringLiteral("TABELA")).SetAsString(QString::fromLatin1(t));
        EXPECT_EQ(dm.CheckTabela(), QString()) << t;
    }
    // Codes are compared whole: "1" is refused although 18 and 19 begin with it.
    for (const char *t : {"", "21", "1", "06"}) {
        dm.FieldByName(QStringLiteral("TABELA")).SetAsString(QString::fromLatin1(t));
        EXPECT_EQ(dm.CheckTabela(), QStringLiteral("Tabela de Procedimento inválida")) << t;
    }
    // A description of blanks alone counts as missing.
    dm.FieldByName(QStringLiteral("DESCRICAO")).SetAsString(QStringLiteral("   "));
    EXPECT_EQ(dm.CheckDescricao(), QStringLiteral("Descrição é obrigatória"));
}

TEST_F(ProcedimentoTest, StoredByBothKeyColumns)
{
    // The two rows share TABELA and differ only in CODIGO, so an update that looked for the table
    // alone would overwrite both.
    procedimento(QStringLiteral("22"), QStringLiteral("10101012"), QStringLiteral("Consulta"));
    procedimento(QStringLiteral("22"), QStringLiteral("10101020"), QStringLiteral("Visita"));

    // Editing one row of a table list leaves the other rows of the table alone.
    dm.OpenByTabelaProcedimento(QStringLiteral("22"));
    ASSERT_EQ(codigos(dm), (QStringList{QStringLiteral("10101012"), QStringLiteral("10101020")}));
    // codigos() left the cursor past the last row; First() makes 10101012 the row being edited.
    dm.DataSet().First();
    dm.DataSet().Edit();
    dm.FieldByName(QStringLiteral("DESCRICAO")).SetAsString(QStringLiteral("Consulta em consultório"));
    dm.DataSet().Post();
    EXPECT_EQ(scalar(QStringLiteral("SELECT DESCRICAO FROM PROCEDIMENTO WHERE CODIGO = '10101020'")).toString(),
              QStringLiteral("Visita"));

    dm.OpenByPrimaryKey(QStringLiteral("22"), QStringLiteral("10101012"));
    ASSERT_EQ(dm.DataSet().RecordCount(), 1);
    EXPECT_EQ(dm.FieldByName(QStringLiteral("DESCRICAO")).AsString(), QStringLiteral("Consulta em consultório"));
    // The lookup dataset follows the open record and holds just the entry for its table.
    EXPECT_EQ(dm.DatasetTabelaProcedimento().DataSet().RecordCount(), 1);
    EXPECT_EQ(dm.DatasetTabelaProcedimento().FieldByName(QStringLiteral("Codigo")).AsString(), QStringLiteral("22"));

    // A changed code moves the row: the old key finds it.
    dm.DataSet().Edit();
    dm.FieldByName(QStringLiteral("CODIGO")).SetAsString(QStringLiteral("10101039"));
    dm.DataSet().Post();
    // Still two rows: an insert in place of an update would have made three.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PROCEDIMENTO WHERE TABELA = '22'")).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT DESCRICAO FROM PROCEDIMENTO WHERE CODIGO = '10101039'")).toString(),
              QStringLiteral("Consulta em consultório"));
    dm.OpenByPrimaryKey(QStringLiteral("22"), QStringLiteral("10101012"));
    EXPECT_TRUE(dm.DataSet().IsEmpty());

    // The same key again is refused with the base module's message.
    dm.OpenByPrimaryKey(QString(), QString());
    EXPECT_EQ(dm.DatasetTabelaProcedimento().DataSet().RecordCount(), 0);
    dm.DataSet().Insert();
    dm.FieldByName(QStringLiteral("TABELA")).SetAsString(QStringLiteral("22"));
    // The lookup already shows table 22 while the new record is unposted, so it follows the
    // field's value and not the stored row.
    EXPECT_EQ(dm.DatasetTabelaProcedimento().FieldByName(QStringLiteral("Codigo")).AsString(), QStringLiteral("22"));
    dm.FieldByName(QStringLiteral("CODIGO")).SetAsString(QStringLiteral("10101020"));
    dm.FieldByName(QStringLiteral("DESCRICAO")).SetAsString(QStringLiteral("Outra"));
    // The refusal does not leave Post as an exception; it reaches the recording sink as one
    // message, and the stored row keeps its description.
    dm.DataSet().Post();
    EXPECT_EQ(sink->texts, QStringList{QStringLiteral("Registro já cadastrado")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT DESCRICAO FROM PROCEDIMENTO WHERE CODIGO = '10101020'")).toString(),
              QStringLiteral("Visita"));
}

TEST_F(ProcedimentoTest, SearchOfTheLargeTables)
{
    procedimento(QStringLiteral("19"), QStringLiteral("70000011"), QStringLiteral("Fio cirurgico"));
    procedimento(QStringLiteral("19"), QStringLiteral("70000029"), QStringLiteral("Luva 100% latex"));
    procedimento(QStringLiteral("19"), QStringLiteral("70000037"), QStringLiteral("Luva 100 latex"));
    procedimento(QStringLiteral("19"), QStringLiteral("70000045"), QStringLiteral("Tubo_ABc"));
    procedimento(QStringLiteral("19"), QStringLiteral("70000053"), QStringLiteral("Seringa descartável"));
    // This code contains a "1" too, but sits in table 20, so it must stay out of each search in
    // table 19.
    procedimento(QStringLiteral("20"), QStringLiteral("90000019"), QStringLiteral("Dipirona"));

    // Wildcard characters are searched as plain text: "0%" finds "Luva 100% latex" but not "Luva
    // 100 latex", and "_" finds only "Tubo_ABc".
    struct Caso {
        const char *texto;
        QStringList esperado;
    } casos[] = {
        // "1" is in the table code: every row of the table.
        {"1", {QStringLiteral("70000011"), QStringLiteral("70000029"), QStringLiteral("70000037"), QStringLiteral("70000045"),
               QStringLiteral("70000053")}},
        {"29", {QStringLiteral("70000029")}},
        {"Lu", {QStringLiteral("70000029"), QStringLiteral("70000037")}},
        {"%", {QStringLiteral("70000029")}},
        {"0%", {QStringLiteral("70000029")}},
        {"_", {QStringLiteral("70000045")}},
        // Letter case is ignored, accented letters too.
        {"AB", {QStringLiteral("70000045")}},
        {"ab", {QStringLiteral("70000045")}},
        {"lU", {QStringLiteral("70000029"), QStringLiteral("70000037")}},
        {"DESCARTÁVEL", {QStringLiteral("70000053")}},
    };
    for (const Caso &c : casos) {
        // Read as UTF-8 because Á takes two bytes there; Latin-1 would turn it into two wrong
        // characters.
        const QString texto = QString::fromUtf8(c.texto);
        dm.OpenByTabelaProcedimentoLike(QStringLiteral("19"), texto, TdmProcedimento::TextoNumerico(texto));
        EXPECT_EQ(codigos(dm), c.esperado) << c.texto;
    }
    // The minus sign is not what rules out "-1", since "-2" counts as numeric; "1a" fails because
    // of its letter.
    EXPECT_FALSE(TdmProcedimento::TextoNumerico(QStringLiteral("-1")));
    EXPECT_TRUE(TdmProcedimento::TextoNumerico(QStringLiteral("-2")));
    EXPECT_FALSE(TdmProcedimento::TextoNumerico(QStringLiteral("1a")));

    dm.OpenAll();
    // No table filter here: five rows of table 19 and one of table 20.
    EXPECT_EQ(dm.DataSet().RecordCount(), 6);
    EXPECT_EQ(dm.FieldByName(QStringLiteral("TABELA")).AsString(), QStringLiteral("19"));
    EXPECT_EQ(dm.FieldByName(QStringLiteral("DESCRICAO")).AsString(), QStringLiteral("Fio cirurgico"));
}

TEST_F(ProcedimentoTest, FinderHookReadsAndWritesTheTableField)
{
    Dataset item;
    item.AddFieldDef(QStringLiteral("CB_TABELA"), TFieldType::ftString, 2);
    item.AddFieldDef(QStringLiteral("CB_CODIGO"), TFieldType::ftString, 10);
    item.CreateDataSet();
    item.Append();
    item.FieldByName(QStringLiteral("CB_TABELA")).SetAsString(QStringLiteral("19"));
    item.FieldByName(QStringLiteral("CB_CODIGO")).SetAsString(QStringLiteral("70000011"));
    // The record is posted before the hook runs, so the caller does not have to put the dataset
    // into edit state.
    item.Post();

    QStringList pedido;
    TCodigoProcedimento resposta{QStringLiteral("20"), QStringLiteral("90000019")};
    // The lambda holds references to the locals, so a later change to resposta changes the next
    // answer.
    TdmProcedimento::SetFindProcedimento([&](const QString &t, const QString &d, const QString &s) {
        pedido = {t, d, s};
        return resposta;
    });
    TField &codigo = item.FieldByName(QStringLiteral("CB_CODIGO"));
    // Only the code field is passed; the table value is reached through the dataset that field
    // belongs to.
    TdmProcedimento::ChamaFindProcedimento(codigo, QStringLiteral("d"));
    // The finder receives the current table, the caller's text unchanged, then the current code.
    EXPECT_EQ(pedido, (QStringList{QStringLiteral("19"), QStringLiteral("d"), QStringLiteral("70000011")}));
    EXPECT_EQ(item.FieldByName(QStringLiteral("CB_TABELA")).AsString(), QStringLiteral("20"));
    EXPECT_EQ(codigo.AsString(), QStringLiteral("90000019"));

    // No choice: both fields stay as they were.
    resposta = {};
    TdmProcedimento::ChamaFindProcedimento(codigo, QString());
    EXPECT_EQ(item.FieldByName(QStringLiteral("CB_TABELA")).AsString(), QStringLiteral("20"));
    EXPECT_EQ(codigo.AsString(), QStringLiteral("90000019"));
    // The hook is static and outlives this test; left in place, it would refer to locals that no
    // longer exist.
    TdmProcedimento::SetFindProcedimento(nullptr);
}
