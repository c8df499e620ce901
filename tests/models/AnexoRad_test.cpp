// Radiotherapy annex and its items on a real database.

#include "AnexoFixture.h"

#include "models/udmAnexoRad.h"
#include "models/udmItensAnexoRadio.h"

// One inserted row of an annex module serves the whole table of cases: each case writes a value
// and calls its check through a member pointer. Values stay in the row between cases, so the order
// counts. NUMERO ends as "R1", which the query after the post looks for, while DIAG_ECOG ends at
// the refused -1 and is still saved, since posting does not run that check.
TEST_F(AnexoTest, RadiotherapyFieldChecks)
{
    TdmAnexoRad dm;
    // A key that matches no annex opens the module empty, ready for Insert.
    dm.OpenByPrimaryKey(-1, QStringLiteral("-1"));
    dm.DataSet().Insert();
    using Check = QString (TdmAnexoRad::*)();
    struct Caso {
        const char *campo;
        QVariant valor;
        Check check;
        QString esperado;
    } casos[] = {
        {"NUMERO", QStringLiteral(""), &TdmAnexoRad::CheckNumero, QStringLiteral("Número é obrigatório")},
        {"NUMERO", QStringLiteral("R1"), &TdmAnexoRad::CheckNumero, QString()},
        {"DIAG_ECOG", 0, &TdmAnexoRad::CheckEcog, QString()},
        {"DIAG_ECOG", -1, &TdmAnexoRad::CheckEcog, QStringLiteral("Ecog Inválido")},
        {"DIAG_ESTADIAMENTO", 0, &TdmAnexoRad::CheckEstadiamento, QStringLiteral("Estadiamento inválido")},
        {"DIAG_ESTADIAMENTO", 4, &TdmAnexoRad::CheckEstadiamento, QString()},
        {"DIAG_FINALIDADE", QVariant(), &TdmAnexoRad::CheckFinalidade, QStringLiteral("Finalidade inválida")},
        {"DIAG_FINALIDADE", 1, &TdmAnexoRad::CheckFinalidade, QString()},
        {"RAD_DATA_INICIO", QVariant(), &TdmAnexoRad::CheckRAD_DATA_INICIO,
         QStringLiteral("Data Prevista para início da Administração é obrigatório")},
        {"RAD_DATA_INICIO", QDate(2025, 2, 3), &TdmAnexoRad::CheckRAD_DATA_INICIO, QString()},
    };
    for (const Caso &c : casos) {
        // An empty QVariant stands for a field with nothing typed, which is how the missing
        // purpose and start date are tried.
        dm.FieldByName(QLatin1String(c.campo)).SetValue(c.valor);
        EXPECT_EQ((dm.*c.check)(), c.esperado) << c.campo << " = " << c.valor.toString().toStdString();
    }

    // Saved without a start date, the date stays null and the annex is in no batch.
    dm.FieldByName(QStringLiteral("CODIGO")).SetAsInteger(guia);
    // The last case left 3 February 2025 in the field, so it has to be emptied before the post for
    // the null date to be tested.
    dm.FieldByName(QStringLiteral("RAD_DATA_INICIO")).Clear();
    dm.DataSet().Post();
    SqlQuery q(GetConfig().Conexao());
    q.exec(QStringLiteral("SELECT RAD_DATA_INICIO, ID_LOTE FROM GUIA_ANEXO_RAD WHERE CODIGO = ? AND NUMERO = 'R1'"), {guia});
    // Stops the test here if the row was not written, since the next lines read row 0.
    ASSERT_EQ(q.rowCount(), 1);
    EXPECT_TRUE(q.value(0, 0).isNull());
    // The test never sets ID_LOTE, so the 0 comes from saving the row.
    EXPECT_EQ(q.value(0, 1), QVariant(0));
}

TEST_F(AnexoTest, RadiotherapyItemsListWithTheirProcedure)
{
    novoProcedimento(QStringLiteral("22"), QStringLiteral("41001010"), QStringLiteral("Planejamento"));
    novoAnexo(QStringLiteral("GUIA_ANEXO_RAD"), QStringLiteral("CODIGO"), guia, QStringLiteral("R1"));
    // Both items go in by plain SQL, so the one whose code 99999999 has no procedure reaches the
    // table without passing through the module.
    for (const auto &[sequencia, codigo] : {std::pair{1, "41001010"}, std::pair{2, "99999999"}})
        exec(QStringLiteral("INSERT INTO GUIA_I_ANEXO_RAD (CODIGO, NUMERO, SEQUENCIA, CB_TABELA, CB_CODIGO) "
                            "VALUES (?, 'R1', ?, 22, ?)"),
             {guia, sequencia, QLatin1String(codigo)});
    TdmAnexoRad dm;
    dm.OpenByPrimaryKey(guia, QStringLiteral("R1"));
    Dataset &itens = dm.DatasetItensRadio();
    // An item without a matching procedure must still be listed, hence two records and not one.
    ASSERT_EQ(itens.RecordCount(), 2);
    ASSERT_TRUE(itens.Locate(QStringLiteral("SEQUENCIA"), 1));
    EXPECT_EQ(itens.FieldByName(QStringLiteral("CB_DESCRICAO")).AsString(), QStringLiteral("Planejamento"));
    // Locate also moves the current row, and the checks below depend on it staying on item 2.
    ASSERT_TRUE(itens.Locate(QStringLiteral("SEQUENCIA"), 2));
    EXPECT_EQ(itens.FieldByName(QStringLiteral("CB_DESCRICAO")).AsString(), QString());
    // The item check judges the current row, here code 99999999; on item 1 the procedure would be
    // found.
    EXPECT_EQ(dm.ItensModel().CheckProcedimento(), QStringLiteral("Procedimento inválido"));
    // The annex's own full check asks that items exist but does not pass on the invalid procedure
    // of one of them.
    EXPECT_EQ(dm.CheckModel(), QString());
}

// A complementary procedure's quantity is the message's quantidade, five
// digits of which two decimals, in the versions that list those procedures;
// from 3.03.01 on they are not sent and nothing is refused.
TEST_F(AnexoTest, RadiotherapyQuantityHeldToItsElement)
{
    TdmItensAnexoRadio item;
    item.OpenByPrimaryKey(guia, QStringLiteral("R1"), -1);
    item.DataSet().Insert();
    // The guide number leads the check to the guide whose VERSAO_TISS sets the limits.
    item.FieldByName(QStringLiteral("CODIGO")).SetAsInteger(guia);
    // Five digits with two decimals leave three before the comma, so 999.99 is the highest value
    // accepted and 1000 the first refused. Version 322 reads as 3.02.02 in the messages. From 331
    // on, even 1000 and -1 pass.
    const struct {
        int versao;
        const char *quantidade, *esperado;
    } casos[] = {
        {320, "1000", "Quantidade acima do máximo de 999,99 na versão 3.02.00 da TISS"},
        {322, "0.5", ""},
        {321, "0.3333", "Quantidade tem mais de 2 casas decimais na versão 3.02.01 da TISS"},
        {322, "-1", "Quantidade não pode ser negativo"},
        {322, "999.99", ""},
        {331, "1000", ""},
        {430, "-1", ""},
    };
    for (const auto &c : casos) {
        // The version changes in the database while the item stays open, so the check has to read
        // it at each call; a version kept from opening would fail the later cases.
        exec(QStringLiteral("UPDATE GUIA SET VERSAO_TISS = ? WHERE ID_GUIA = ?"), {c.versao, guia});
        // The parse result is dereferenced unchecked, so each quantity in the table must be a
        // valid number. The four decimals of 0.3333 must survive it to be refused.
        item.FieldByName(QStringLiteral("QUANTIDADE")).SetAsCurrency(*Currency::parse(QLatin1String(c.quantidade)));
        EXPECT_EQ(item.CheckQuantidade(), QString::fromUtf8(c.esperado)) << c.quantidade << " " << c.versao;
    }
}

// The number of fields and of days (three digits) and the doses (four, whole
// Gy) are held to the message's elements in the guide's version: a negative
// one or more digits is refused at the field.
TEST_F(AnexoTest, RadiotherapyFieldsDosesAndDaysHeldToTheirElements)
{
    TdmAnexoRad dm;
    dm.OpenByPrimaryKey(-1, QStringLiteral("-1"));
    dm.DataSet().Insert();
    dm.FieldByName(QStringLiteral("CODIGO")).SetAsInteger(guia);
    using Check = QString (TdmAnexoRad::*)();
    // Three digits give 999 and four give 9999, each tried at or just past its limit. The messages
    // write the thousands with a point, as in 9.999. Zero days is accepted, because only negative
    // values and excess digits are refused.
    const struct {
        int versao;
        const char *coluna;
        int valor;
        Check check;
        const char *esperado;
    } casos[] = {
        {430, "RAD_NUMERO_CAMPOS", 999, &TdmAnexoRad::CheckNumeroCampos, ""},
        {430, "RAD_NUMERO_CAMPOS", 1000, &TdmAnexoRad::CheckNumeroCampos, "Nro. Campos acima do máximo de 999 na versão 4.03.00 da TISS"},
        {320, "RAD_NUMERO_CAMPOS", -1, &TdmAnexoRad::CheckNumeroCampos, "Nro. Campos não pode ser negativo"},
        {322, "RAD_DOSECAMPO", 9999, &TdmAnexoRad::CheckDoseCampo, ""},
        {322, "RAD_DOSECAMPO", 10000, &TdmAnexoRad::CheckDoseCampo,
         "Dose por dia (em Gy) acima do máximo de 9.999 na versão 3.02.02 da TISS"},
        {350, "RAD_DOSE_TOTAL", -5000, &TdmAnexoRad::CheckDoseTotal, "Dose Total (em Gy) não pode ser negativo"},
        {350, "RAD_DOSE_TOTAL", 12000, &TdmAnexoRad::CheckDoseTotal,
         "Dose Total (em Gy) acima do máximo de 9.999 na versão 3.05.00 da TISS"},
        {410, "RAD_QTDE_DIAS", 1000, &TdmAnexoRad::CheckQtdeDias, "Nro. Dias acima do máximo de 999 na versão 4.01.00 da TISS"},
        {410, "RAD_QTDE_DIAS", 0, &TdmAnexoRad::CheckQtdeDias, ""},
    };
    for (const auto &c : casos) {
        // Names the case in the output of both expectations below, including the one on the
        // emptied field.
        SCOPED_TRACE(std::string(c.coluna) + " " + std::to_string(c.valor) + " " + std::to_string(c.versao));
        exec(QStringLiteral("UPDATE GUIA SET VERSAO_TISS = ? WHERE ID_GUIA = ?"), {c.versao, guia});
        TField &f = dm.FieldByName(QLatin1String(c.coluna));
        f.SetAsInteger(c.valor);
        EXPECT_EQ((dm.*c.check)(), QString::fromUtf8(c.esperado));
        // An emptied field passes whatever the version: these checks limit a value but do not
        // demand one.
        f.Clear();
        EXPECT_EQ((dm.*c.check)(), QString());
    }
}
