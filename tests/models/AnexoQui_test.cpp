// Chemotherapy annex and its drugs on a real database.

#include "AnexoFixture.h"

#include "models/udmAnexoQui.h"
#include "models/udmItensAnexoQuimio.h"

#include <functional>

namespace {

// Tests the chemotherapy annex on one record that SetUp inserts as "Q1" and leaves unposted, so a
// test may check it, post it or cancel it. The check tests set a field and compare the returned
// message; the others store rows and reopen the models to compare what comes back. Drugs go
// through the item model that the annex model exposes. Where a limit depends on the TISS version,
// the test changes the guide by SQL and the check has to find it through CODIGO.
class AnexoQuiTest : public AnexoTest {
protected:
    void SetUp() override
    {
        // Must run first: it creates the guide whose id goes into CODIGO below.
        AnexoTest::SetUp();
        dm.OpenByPrimaryKey(-1, QStringLiteral("-1"));
        dm.DataSet().Insert();
        dm.FieldByName(QStringLiteral("CODIGO")).SetAsInteger(guia);
        dm.FieldByName(QStringLiteral("NUMERO")).SetAsString(QStringLiteral("Q1"));
    }
    // Constructed with the fixture object, that is before SetUp has run, and opened only once the
    // base SetUp is done.
    TdmAnexoQui dm;
};

} // namespace

// These cases leave the guide at the version the fixture gave it; the limits that vary by version
// have tests of their own below.
TEST_F(AnexoQuiTest, FieldChecks)
{
    using Check = QString (TdmAnexoQui::*)();
    // The cases follow a few rules. Measures, ECOG and cycle numbers accept 0 and refuse negative
    // values. For staging, purpose and chemotherapy type 0 or null means that nothing was chosen,
    // and is refused. Required texts refuse blanks.
    struct Caso {
        const char *campo;
        // A QVariant lets a case tell a null from a 0: ECOG takes both, staging takes neither.
        QVariant valor;
        Check check;
        QString esperado;
    } casos[] = {
        {"NUMERO", QStringLiteral("  "), &TdmAnexoQui::CheckNumero, QStringLiteral("Número é obrigatório")},
        {"AS_PESO", QVariant(), &TdmAnexoQui::CheckPeso, QString()},
        {"AS_PESO", QVariant::fromValue(Currency()), &TdmAnexoQui::CheckPeso, QString()},
        {"AS_PESO", QVariant::fromValue(*Currency::parse(QStringLiteral("-0.5"))), &TdmAnexoQui::CheckPeso,
         QStringLiteral("Peso inválido")},
        {"AS_ALTURA", QVariant::fromValue(*Currency::parse(QStringLiteral("-0.0001"))), &TdmAnexoQui::CheckAltura,
         QStringLiteral("Altura inválida")},
        {"AS_ALTURA", QVariant::fromValue(*Currency::parse(QStringLiteral("1.72"))), &TdmAnexoQui::CheckAltura, QString()},
        {"AS_SUPERFICIE_CORPORAL", QVariant::fromValue(*Currency::parse(QStringLiteral("-1"))),
         &TdmAnexoQui::CheckSuperficie, QStringLiteral("Superfície Corporal inválida")},
        {"DIAG_ECOG", 0, &TdmAnexoQui::CheckEcog, QString()},
        {"DIAG_ECOG", QVariant(), &TdmAnexoQui::CheckEcog, QString()},
        {"DIAG_ECOG", -1, &TdmAnexoQui::CheckEcog, QStringLiteral("Ecog Inválido")},
        {"DIAG_ECOG", 4, &TdmAnexoQui::CheckEcog, QString()},
        {"DIAG_ESTADIAMENTO", 0, &TdmAnexoQui::CheckEstadiamento, QStringLiteral("Estadiamento inválido")},
        {"DIAG_ESTADIAMENTO", QVariant(), &TdmAnexoQui::CheckEstadiamento, QStringLiteral("Estadiamento inválido")},
        {"DIAG_ESTADIAMENTO", 1, &TdmAnexoQui::CheckEstadiamento, QString()},
        {"DIAG_FINALIDADE", 0, &TdmAnexoQui::CheckFinalidade, QStringLiteral("Finalidade inválida")},
        {"DIAG_FINALIDADE", 5, &TdmAnexoQui::CheckFinalidade, QString()},
        {"DIAG_TIPO_QUIMIO", QVariant(), &TdmAnexoQui::CheckTipoQuimioterapia,
         QStringLiteral("Tipo Quimioterapia inválido")},
        {"DIAG_TIPO_QUIMIO", 1, &TdmAnexoQui::CheckTipoQuimioterapia, QString()},
        {"DIAG_PLANO_TERAPEUTICO", QStringLiteral(" "), &TdmAnexoQui::CheckPlanoTerapeutico,
         QStringLiteral("Plano Terapeutico é obrigatório")},
        {"DIAG_PLANO_TERAPEUTICO", QStringLiteral("FOLFOX"), &TdmAnexoQui::CheckPlanoTerapeutico, QString()},
        {"QUI_NUMERO_CICLOS", 0, &TdmAnexoQui::CheckCicloQuantidade, QString()},
        {"QUI_NUMERO_CICLOS", -1, &TdmAnexoQui::CheckCicloQuantidade, QStringLiteral("Número de Ciclos inválido")},
        {"QUI_CICLO_ATUAL", 0, &TdmAnexoQui::CheckCicloAtual, QString()},
        {"QUI_CICLO_ATUAL", -2, &TdmAnexoQui::CheckCicloAtual, QStringLiteral("Ciclo Atual inválido")},
        {"QUI_INTERVALO_CICLOS", 0, &TdmAnexoQui::CheckCicloIntervalo, QString()},
        {"QUI_INTERVALO_CICLOS", -7, &TdmAnexoQui::CheckCicloIntervalo,
         QStringLiteral("Intervalo entre Ciclos inválido")},
    };
    for (const Caso &c : casos) {
        dm.FieldByName(QLatin1String(c.campo)).SetValue(c.valor);
        // The inner parentheses are required, because the call would otherwise bind before the
        // member pointer is applied.
        EXPECT_EQ((dm.*c.check)(), c.esperado) << c.campo << " = " << c.valor.toString().toStdString();
    }
    // No case fills this field, so the check is seen to accept an empty one.
    EXPECT_EQ(dm.CheckHistPatologico(), QString());
}

TEST_F(AnexoQuiTest, SavedAnnexKeepsDatesTheUserDidNotGiveNull)
{
    // 0 is a real ECOG value, so it has to be stored as 0 and not be taken for an empty field.
    dm.FieldByName(QStringLiteral("DIAG_ECOG")).SetAsInteger(0);
    dm.FieldByName(QStringLiteral("HIS_DATA_CIRURGIA")).SetAsDate(QDate(2025, 3, 4));
    // 48 characters repeated 100 times give 4,800, with an accented letter in each copy and a
    // blank at the very end, so a cut, a wrong character set or a trim would all show.
    const QString historico = QStringLiteral("Carcinoma ductal invasivo, grau histológico II. ").repeated(100);
    dm.FieldByName(QStringLiteral("DIAG_HISPATOLOGICO")).SetAsString(historico);
    dm.DataSet().Post();
    // Reopened by key so that the text compared comes from the database and not from the record
    // just edited.
    dm.OpenByPrimaryKey(guia, QStringLiteral("Q1"));
    EXPECT_EQ(dm.FieldByName(QStringLiteral("DIAG_HISPATOLOGICO")).AsString(), historico);
    // Reads the row without the model, so a null column cannot be hidden by a default of the
    // dataset.
    SqlQuery q(GetConfig().Conexao());
    q.exec(QStringLiteral("SELECT DIAG_DATA, HIS_DATA_CIRURGIA, HIS_DATA_IRRADIACAO, ID_LOTE, DIAG_ECOG, "
                          "QUI_NUMERO_CICLOS FROM GUIA_ANEXO_QUI WHERE CODIGO = ? AND NUMERO = 'Q1'"),
           {guia});
    ASSERT_EQ(q.rowCount(), 1);
    EXPECT_TRUE(q.value(0, 0).isNull());
    EXPECT_EQ(q.value(0, 1).toDate(), QDate(2025, 3, 4));
    EXPECT_TRUE(q.value(0, 2).isNull());
    EXPECT_EQ(q.value(0, 3), QVariant(0));   // in no batch
    EXPECT_EQ(q.value(0, 4), QVariant(0));
    // The test did not fill this one either, and it is stored as 0, as the batch is; the two dates
    // left out stay null.
    EXPECT_EQ(q.value(0, 5), QVariant(0));
}

TEST_F(AnexoQuiTest, EmptyNumberOpensTheAnnexWithTheLatestDiagnosisDate)
{
    // Drops the record SetUp began, so the test starts from the rows inserted by SQL alone.
    dm.DataSet().Cancel();
    // The annexes differ in number and date only; they share the first diagnosis code and have no
    // second one.
    auto anexo = [&](const char *numero, const QVariant &data) {
        exec(QStringLiteral("INSERT INTO GUIA_ANEXO_QUI (CODIGO, NUMERO, DIAG_DATA, DIAG_CID1) VALUES (?, ?, ?, 'A000')"),
             {guia, QLatin1String(numero), data});
    };
    anexo("antigo", QDate(2024, 1, 10));
    // The expected choice. It is neither the first nor the last inserted, and the one without a
    // number has a later date, so only the full rule leads to it.
    anexo("recente", QDate(2025, 6, 1));
    anexo("sem data", QVariant());
    anexo("", QDate(2026, 1, 1));   // no number: never chosen
    // Stored under the number of the expected annex, so the drug count at the end also shows which
    // annex the details were opened for.
    novoItem(QStringLiteral("GUIA_I_ANEXO_QUI"), QStringLiteral("CODIGO"), guia, QStringLiteral("recente"), 1);

    dm.OpenByPrimaryKey(guia, QString());
    ASSERT_EQ(dm.DataSet().RecordCount(), 1);
    EXPECT_EQ(dm.FieldByName(QStringLiteral("NUMERO")).AsString(), QStringLiteral("recente"));
    // The details follow: the diagnosis lookup and the drugs.
    EXPECT_EQ(dm.DatasetCID1().RecordCount(), 1);
    // No second code was stored, so its lookup has to be empty; leftover rows of an earlier lookup
    // would fail here.
    EXPECT_TRUE(dm.DatasetCID2().IsEmpty());
    EXPECT_EQ(dm.DatasetItensQuimio().RecordCount(), 1);
}

// The annex of SetUp is not posted in this test: the drugs are stored and listed by guide and
// number alone.
TEST_F(AnexoQuiTest, DrugChecksAndList)
{
    novoProcedimento(QStringLiteral("20"), QStringLiteral("90000001"), QStringLiteral("Cisplatina"));
    TdmItensAnexoQuimio &drogas = dm.ItensModel();
    drogas.OpenByPrimaryKey(guia, QStringLiteral("Q1"), -1);
    drogas.DataSet().Insert();
    drogas.FieldByName(QStringLiteral("CODIGO")).SetAsInteger(guia);
    drogas.FieldByName(QStringLiteral("NUMERO")).SetAsString(QStringLiteral("Q1"));
    // No drug is stored yet under "Q1", so this gives 1, the sequence looked up after the save.
    drogas.FieldByName(QStringLiteral("SEQUENCIA")).SetAsInteger(drogas.NewSequenciaItem(guia, QStringLiteral("Q1")));
    drogas.FieldByName(QStringLiteral("CB_TABELA")).SetAsInteger(20);
    drogas.FieldByName(QStringLiteral("CB_CODIGO")).SetAsString(QStringLiteral("90000001"));
    // Route and date are still empty here, and each check names its own field.
    EXPECT_EQ(drogas.CheckViaAdministracao(), QStringLiteral("Via Administração é obrigatório"));
    EXPECT_EQ(drogas.CheckDataProvavel(), QStringLiteral("Data Provável é obrigatório"));
    // The zero date of old data is no date either.
    drogas.FieldByName(QStringLiteral("DATA")).SetAsDate(QDate(1899, 12, 30));
    // 1899-12-30, the day Delphi dates count from, is a valid QDate, so a test for null alone
    // would let it through.
    EXPECT_EQ(drogas.CheckDataProvavel(), QStringLiteral("Data Provável é obrigatório"));
    drogas.FieldByName(QStringLiteral("DATA")).SetAsDate(QDate(2025, 7, 1));
    drogas.FieldByName(QStringLiteral("VIA_ADMINISTRACAO")).SetAsInteger(5);
    // The unit is text: its leading zero has to survive the save and is compared again further
    // down.
    drogas.FieldByName(QStringLiteral("UNIDADE")).SetAsString(QStringLiteral("023"));
    // The whole record passes only now, with procedure, route and date filled; it would have been
    // refused a few lines earlier.
    EXPECT_EQ(drogas.CheckModel(), QString());
    drogas.DataSet().Post();

    // Routes: one of the list, one at its end, one it does not hold.
    exec(QStringLiteral("INSERT INTO GUIA_I_ANEXO_QUI (CODIGO, NUMERO, SEQUENCIA, VIA_ADMINISTRACAO) VALUES (?, 'Q1', 2, 35)"),
         {guia});
    // Rows 2 and 3 are written by SQL because they stand for data the model did not create: they
    // have no procedure, and route 99 is in no list.
    exec(QStringLiteral("INSERT INTO GUIA_I_ANEXO_QUI (CODIGO, NUMERO, SEQUENCIA, VIA_ADMINISTRACAO) VALUES (?, 'Q1', 3, 99)"),
         {guia});

    drogas.OpenByAnexo(guia, QStringLiteral("Q1"));
    // The three rows are listed, whether or not they have a procedure or a known route.
    ASSERT_EQ(drogas.DataSet().RecordCount(), 3);
    Dataset &lista = drogas.DataSet();
    ASSERT_TRUE(lista.Locate(QStringLiteral("SEQUENCIA"), 1));
    EXPECT_EQ(drogas.FieldByName(QStringLiteral("CB_DESCRICAO")).AsString(), QStringLiteral("Cisplatina"));
    EXPECT_EQ(drogas.FieldByName(QStringLiteral("UNIDADE")).AsString(), QStringLiteral("023"));
    // The text shown is the code, a dash and the name, built for the list from the stored number
    // 5.
    EXPECT_EQ(drogas.FieldByName(QStringLiteral("DESC_VIA_ADMINISTRACAO")).AsString(),
              QStringLiteral("5 - Gastrostomia/jejunostomia"));
    ASSERT_TRUE(lista.Locate(QStringLiteral("SEQUENCIA"), 2));
    EXPECT_EQ(drogas.FieldByName(QStringLiteral("DESC_VIA_ADMINISTRACAO")).AsString(), QStringLiteral("35 - Outras"));
    // A drug without a procedure stays in the list with an empty description.
    EXPECT_EQ(drogas.FieldByName(QStringLiteral("CB_DESCRICAO")).AsString(), QString());
    ASSERT_TRUE(lista.Locate(QStringLiteral("SEQUENCIA"), 3));
    // An unknown route gives an empty text, not an error and not the bare number.
    EXPECT_EQ(drogas.FieldByName(QStringLiteral("DESC_VIA_ADMINISTRACAO")).AsString(), QString());

    // The display columns are never written back.
    ASSERT_TRUE(lista.Locate(QStringLiteral("SEQUENCIA"), 1));
    // The row being edited carries the two description columns as well, so this post would fail or
    // write too much if they were treated as stored ones.
    lista.Edit();
    drogas.FieldByName(QStringLiteral("FREQUENCIA")).SetAsInteger(3);
    lista.Post();
    EXPECT_EQ(scalar(QStringLiteral("SELECT FREQUENCIA FROM GUIA_I_ANEXO_QUI WHERE CODIGO = ? AND SEQUENCIA = 1"), {guia}),
              QVariant(3));
    // The second drug keeps its null, so the post reached one row only.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT FREQUENCIA FROM GUIA_I_ANEXO_QUI WHERE CODIGO = ? AND SEQUENCIA = 2"), {guia})
                    .isNull());
    EXPECT_TRUE(sink->texts.isEmpty()) << sink->texts.join(u'|').toStdString();
    // The item check counts stored drugs, so it passes although the annex itself is still
    // unposted.
    EXPECT_EQ(dm.CheckItensAnexo(guia, QStringLiteral("Q1")), QString());
}

// The dose is the message's qtDoses (five digits up to 3.02.02, seven from
// 3.03.01, two of them decimals), the frequency its frequencia of two digits,
// in the guide's version: what they cannot carry is refused at the field.
TEST_F(AnexoQuiTest, DoseAndFrequencyHeldToTheirElements)
{
    TdmItensAnexoQuimio &drogas = dm.ItensModel();
    drogas.OpenByPrimaryKey(guia, QStringLiteral("Q1"), -1);
    drogas.DataSet().Insert();
    // The record stays unposted; CODIGO is what leads the check to the guide and so to its
    // version.
    drogas.FieldByName(QStringLiteral("CODIGO")).SetAsInteger(guia);
    // Values are kept as text because the two columns have different types. With two decimals,
    // five digits end at 999,99 and seven at 99.999,99, so 1000 is refused for 322 and accepted
    // for 331.
    const struct {
        int versao;
        const char *coluna, *valor, *esperado;
    } casos[] = {
        {322, "QUANTIDADE", "1000", "Dosagem acima do máximo de 999,99 na versão 3.02.02 da TISS"},
        {331, "QUANTIDADE", "1000", ""},
        {430, "QUANTIDADE", "99999.99", ""},
        {430, "QUANTIDADE", "100000", "Dosagem acima do máximo de 99.999,99 na versão 4.03.00 da TISS"},
        {320, "QUANTIDADE", "2.555", "Dosagem tem mais de 2 casas decimais na versão 3.02.00 da TISS"},
        {410, "QUANTIDADE", "0.3333", "Dosagem tem mais de 2 casas decimais na versão 4.01.00 da TISS"},
        {410, "QUANTIDADE", "-2.5", "Dosagem não pode ser negativo"},
        {410, "QUANTIDADE", "2.5", ""},
        {350, "FREQUENCIA", "100", "Frequência acima do máximo de 99 na versão 3.05.00 da TISS"},
        {350, "FREQUENCIA", "-1", "Frequência não pode ser negativo"},
        {350, "FREQUENCIA", "99", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.coluna) + " " + c.valor + " " + std::to_string(c.versao));
        // Done before each case on the same open record, so the checks must look the version up
        // each time.
        exec(QStringLiteral("UPDATE GUIA SET VERSAO_TISS = ? WHERE ID_GUIA = ?"), {c.versao, guia});
        TField &f = drogas.FieldByName(QLatin1String(c.coluna));
        // Chooses both the way the value is set and the check that is called; a new column in the
        // table would need a branch of its own.
        const bool frequencia = QLatin1String(c.coluna) == u"FREQUENCIA";
        if (frequencia)
            f.SetAsInteger(QByteArray(c.valor).toInt());
        else
            f.SetAsCurrency(*Currency::parse(QLatin1String(c.valor)));
        const QString recusa = frequencia ? drogas.CheckFrequencia() : drogas.CheckQuantidade();
        EXPECT_EQ(recusa, QString::fromUtf8(c.esperado));
        if (*c.esperado) {
            // The check of the whole record has to report the refusal too. The test looks for it
            // inside the text, because route and date are empty in this record and may add
            // messages of their own.
            EXPECT_TRUE(drogas.CheckModel().contains(QString::fromUtf8(c.esperado)));
        }
        // Empties the column so that the next case's check of the whole record meets no value left
        // from this one.
        f.Clear();
    }
}

// The beneficiary's weight and height (five digits, two decimals), body
// surface (four, two decimals) and the cycles (two digits; the days of the
// current cycle and the interval three, the days only from 3.03.01 on) are
// held to the message's elements in the guide's version; a negative one
// keeps its field's own message.
TEST_F(AnexoQuiTest, MeasuresAndCyclesHeldToTheirElements)
{
    using Check = QString (TdmAnexoQui::*)();
    // A refusal can come from either of two rules. A negative weight or current cycle gets the
    // short message of its field, without a version; a value too long or too fine gets the message
    // that names the limit and the version.
    const struct {
        int versao;
        // Text again, turned into the type of the column inside the loop. The limits count digits
        // and not units, so a height of 170 passes just as 1.72 does in the earlier test.
        const char *coluna, *valor;
        Check check;
        const char *esperado;
    } casos[] = {
        {430, "AS_PESO", "999.99", &TdmAnexoQui::CheckPeso, ""},
        {430, "AS_PESO", "1000", &TdmAnexoQui::CheckPeso, "Peso acima do máximo de 999,99 na versão 4.03.00 da TISS"},
        {320, "AS_PESO", "70.555", &TdmAnexoQui::CheckPeso, "Peso tem mais de 2 casas decimais na versão 3.02.00 da TISS"},
        {350, "AS_PESO", "-70", &TdmAnexoQui::CheckPeso, "Peso inválido"},
        {410, "AS_ALTURA", "1.725", &TdmAnexoQui::CheckAltura, "Altura tem mais de 2 casas decimais na versão 4.01.00 da TISS"},
        {322, "AS_ALTURA", "1700", &TdmAnexoQui::CheckAltura, "Altura acima do máximo de 999,99 na versão 3.02.02 da TISS"},
        {322, "AS_ALTURA", "170", &TdmAnexoQui::CheckAltura, ""},
        {331, "AS_SUPERFICIE_CORPORAL", "99.99", &TdmAnexoQui::CheckSuperficie, ""},
        {331, "AS_SUPERFICIE_CORPORAL", "100", &TdmAnexoQui::CheckSuperficie,
         "Superfície Corporal acima do máximo de 99,99 na versão 3.03.01 da TISS"},
        {400, "AS_SUPERFICIE_CORPORAL", "1.805", &TdmAnexoQui::CheckSuperficie,
         "Superfície Corporal tem mais de 2 casas decimais na versão 4.00.00 da TISS"},
        {430, "QUI_NUMERO_CICLOS", "99", &TdmAnexoQui::CheckCicloQuantidade, ""},
        {430, "QUI_NUMERO_CICLOS", "100", &TdmAnexoQui::CheckCicloQuantidade,
         "Ciclos Previstos acima do máximo de 99 na versão 4.03.00 da TISS"},
        {340, "QUI_CICLO_ATUAL", "100", &TdmAnexoQui::CheckCicloAtual, "Ciclo Atual acima do máximo de 99 na versão 3.04.00 da TISS"},
        {340, "QUI_CICLO_ATUAL", "-1", &TdmAnexoQui::CheckCicloAtual, "Ciclo Atual inválido"},
        {331, "DIAS_CICLO_ATUAL", "1000", &TdmAnexoQui::CheckDiasCicloAtual,
         "Nº Dias Ciclo Atual acima do máximo de 999 na versão 3.03.01 da TISS"},
        {430, "DIAS_CICLO_ATUAL", "-1", &TdmAnexoQui::CheckDiasCicloAtual, "Nº Dias Ciclo Atual não pode ser negativo"},
        {430, "DIAS_CICLO_ATUAL", "999", &TdmAnexoQui::CheckDiasCicloAtual, ""},
        // Not sent before 3.03.01.
        {322, "DIAS_CICLO_ATUAL", "1000", &TdmAnexoQui::CheckDiasCicloAtual, ""},
        {401, "QUI_INTERVALO_CICLOS", "1000", &TdmAnexoQui::CheckCicloIntervalo,
         "Intervalo entre Ciclos (em dias) acima do máximo de 999 na versão 4.00.01 da TISS"},
        {401, "QUI_INTERVALO_CICLOS", "999", &TdmAnexoQui::CheckCicloIntervalo, ""},
    };
    // The record of SetUp serves for the whole table; its CODIGO already points to the guide whose
    // version is changed here.
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.coluna) + " " + c.valor + " " + std::to_string(c.versao));
        exec(QStringLiteral("UPDATE GUIA SET VERSAO_TISS = ? WHERE ID_GUIA = ?"), {c.versao, guia});
        TField &f = dm.FieldByName(QLatin1String(c.coluna));
        // The prefix alone decides how the text is read. A decimal column without it would go
        // through toInt, which returns 0 for a text such as "1.725", and the case would then test
        // 0.
        if (QLatin1String(c.coluna).startsWith(u"AS_"))
            f.SetAsCurrency(*Currency::parse(QLatin1String(c.valor)));
        else
            f.SetAsInteger(QByteArray(c.valor).toInt());
        EXPECT_EQ((dm.*c.check)(), QString::fromUtf8(c.esperado));
        f.Clear();
        // Once cleared, the same check must pass in the same version, so these fields may be left
        // empty and the refusal came from the value alone.
        EXPECT_EQ((dm.*c.check)(), QString());
    }
}
