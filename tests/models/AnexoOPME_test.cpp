// OPME annex and its items on a real database.

#include "AnexoFixture.h"

#include "models/udmAnexoOPME.h"
#include "models/udmItensAnexoOPME.h"
#include "registries/udmProcedimento.h"

namespace {

// Saves OPME annexes and items through the models and reads them back, partly with plain SQL, so
// that stored rows and reopened datasets are both compared. The annex model exposes an item model,
// and its item check and item list depend on rows saved under the same guide and number. The check
// tests instead keep inserted records unposted and set one field at a time. Limits that depend on
// the version are moved by changing VERSAO_TISS of the guide by SQL.
class AnexoOPMETest : public AnexoTest {
protected:
    void gravaItem(TdmItensAnexoOPME &itens, const QString &numero, int tabela, const QString &codigo)
    {
        // Sequence -1 matches no item here, so the insert starts from an empty set even when the
        // annex already has items.
        itens.OpenByPrimaryKey(guia, numero, -1);
        itens.DataSet().Insert();
        itens.FieldByName(QStringLiteral("ID_GUIA")).SetAsInteger(guia);
        itens.FieldByName(QStringLiteral("NUMERO")).SetAsString(numero);
        // The next number is worked out from the items already stored, so an item must be posted
        // before the number of the next one is asked for: the first call gives 1, the second 2.
        itens.FieldByName(QStringLiteral("SEQUENCIA")).SetAsInteger(itens.NewSequenciaItem(guia, numero));
        itens.FieldByName(QStringLiteral("CB_TABELA")).SetAsInteger(tabela);
        itens.FieldByName(QStringLiteral("CB_CODIGO")).SetAsString(codigo);
        itens.FieldByName(QStringLiteral("OPCAO_FABRICANTE")).SetAsInteger(1);
        itens.FieldByName(QStringLiteral("QUANTIDADE")).SetAsCurrency(Currency::fromUnits(2));
        // Four decimals are kept by the post and read back unchanged below. CheckValor would
        // refuse them for this guide's version, so the post by itself does not apply that check.
        itens.FieldByName(QStringLiteral("VALOR")).SetAsCurrency(*Currency::parse(QStringLiteral("1234.5678")));
        itens.DataSet().Post();
    }
};

} // namespace

TEST_F(AnexoOPMETest, AnnexSavedWithItemsNumberedFromOne)
{
    novoProcedimento(QStringLiteral("19"), QStringLiteral("70000010"), QStringLiteral("Placa de titânio"));
    TdmAnexoOPME dm;
    dm.OpenByPrimaryKey(-1, QStringLiteral("-1"));
    // A key that matches nothing still gives an open dataset, the state in which Insert can start.
    EXPECT_TRUE(dm.DataSet().IsEmpty());
    dm.DataSet().Insert();
    dm.FieldByName(QStringLiteral("ID_GUIA")).SetAsInteger(guia);
    dm.FieldByName(QStringLiteral("NUMERO")).SetAsString(QStringLiteral("123"));
    dm.FieldByName(QStringLiteral("JUSTIFICATIVA")).SetAsString(QStringLiteral("Fratura exposta"));
    // The messages are joined, so the result is empty only when both checks pass.
    EXPECT_EQ(dm.CheckNumero() + dm.CheckJustificativaTecnica(), QString());
    // The item check goes by guide and number given as arguments, and can be asked before the
    // annex is posted.
    EXPECT_EQ(dm.CheckItensAnexo(guia, QStringLiteral("123")),
              QStringLiteral("É necessário cadastrar pelo menos um item de anexo"));
    dm.DataSet().Post();

    // In no batch: 0 is stored, never null.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ID_LOTE FROM GUIA_ANEXO_OPME WHERE ID_GUIA = ? AND NUMERO = '123'"), {guia}),
              QVariant(0));

    // The same procedure is saved twice on purpose: the items differ by their sequence, so a
    // repeated code is no duplicate.
    gravaItem(dm.ItensModel(), QStringLiteral("123"), 19, QStringLiteral("70000010"));
    gravaItem(dm.ItensModel(), QStringLiteral("123"), 19, QStringLiteral("70000010"));
    EXPECT_EQ(dm.CheckItensAnexo(guia, QStringLiteral("123")), QString());

    dm.OpenByPrimaryKey(guia, QStringLiteral("123"));
    ASSERT_EQ(dm.DataSet().RecordCount(), 1);
    EXPECT_EQ(dm.FieldByName(QStringLiteral("JUSTIFICATIVA")).AsString(), QStringLiteral("Fratura exposta"));
    // Opening the annex by its key has also loaded its items; they are not opened separately here.
    Dataset &itens = dm.DatasetItensOPME();
    ASSERT_EQ(itens.RecordCount(), 2);
    // The sequences are read by position below, so the order is set explicitly first.
    itens.SetIndexFieldNames(QStringLiteral("SEQUENCIA"));
    itens.First();
    EXPECT_EQ(itens.FieldByName(QStringLiteral("SEQUENCIA")).AsInteger(), 1);
    // gravaItem wrote only table and code; the description comes from the procedure inserted at
    // the start of the test.
    EXPECT_EQ(itens.FieldByName(QStringLiteral("CB_DESCRICAO")).AsString(), QStringLiteral("Placa de titânio"));
    EXPECT_EQ(itens.FieldByName(QStringLiteral("VALOR")).AsCurrency(), *Currency::parse(QStringLiteral("1234.5678")));
    itens.Next();
    EXPECT_EQ(itens.FieldByName(QStringLiteral("SEQUENCIA")).AsInteger(), 2);

    // Editing one item writes only that item.
    dm.ItensModel().DataSet().SetIndexFieldNames(QStringLiteral("SEQUENCIA"));
    // With the order set, First is item 1, the one expected to change.
    dm.ItensModel().DataSet().First();
    dm.ItensModel().DataSet().Edit();
    dm.ItensModel().FieldByName(QStringLiteral("REGISTRO_ANVISA")).SetAsString(QStringLiteral("80000000001"));
    dm.ItensModel().DataSet().Post();
    // COALESCE would show a null as "-". Nothing follows the comma, so the second item holds an
    // empty text there: the insert stored the column it was not given as empty, not null, and the
    // edit of item 1 left it alone.
    EXPECT_EQ(scalar(QStringLiteral("SELECT LIST(COALESCE(REGISTRO_ANVISA, '-'), ',') FROM (SELECT REGISTRO_ANVISA FROM "
                                    "GUIA_I_ANEXO_OPME WHERE ID_GUIA = ? ORDER BY SEQUENCIA)"),
                     {guia})
                  .toString(),
              QStringLiteral("80000000001,"));
}

// The checks read the current record, so an inserted and unposted one is enough for both models.
TEST_F(AnexoOPMETest, FieldChecks)
{
    TdmAnexoOPME anexo;
    anexo.OpenByPrimaryKey(-1, QStringLiteral("-1"));
    anexo.DataSet().Insert();
    TdmItensAnexoOPME item;
    item.OpenByPrimaryKey(-1, QStringLiteral("-1"), -1);
    item.DataSet().Insert();

    // The check is kept as a function without arguments, so cases of the annex and of the item fit
    // in one table. The value is a QVariant so that a case can also put a null in the field.
    struct Caso {
        TdmBaseDataAccess *dm;
        const char *campo;
        QVariant valor;
        std::function<QString()> check;
        QString esperado;
    } casos[] = {
        {&anexo, "NUMERO", QStringLiteral("   "), [&] { return anexo.CheckNumero(); }, QStringLiteral("Número é obrigatório")},
        {&anexo, "NUMERO", QStringLiteral("12"), [&] { return anexo.CheckNumero(); }, QString()},
        {&anexo, "JUSTIFICATIVA", QStringLiteral(" \t"), [&] { return anexo.CheckJustificativaTecnica(); },
         QStringLiteral("Justificativa Técnica é obrigatório")},
        {&anexo, "JUSTIFICATIVA", QStringLiteral("x"), [&] { return anexo.CheckJustificativaTecnica(); }, QString()},
        {&item, "OPCAO_FABRICANTE", QVariant(), [&] { return item.CheckOpcaoFabricante(); },
         QStringLiteral("Opção Fabricante é obrigatório")},
        {&item, "OPCAO_FABRICANTE", 0, [&] { return item.CheckOpcaoFabricante(); },
         QStringLiteral("Opção Fabricante é obrigatório")},
        {&item, "OPCAO_FABRICANTE", 3, [&] { return item.CheckOpcaoFabricante(); }, QString()},
        {&item, "SEQUENCIA", 0, [&] { return item.CheckSEQUENCIA(); }, QStringLiteral("Sequencia é obrigatório")},
        {&item, "SEQUENCIA", 1, [&] { return item.CheckSEQUENCIA(); }, QString()},
        {&item, "QUANTIDADE", QVariant(), [&] { return item.CheckQuantidade(); }, QString()},
    };
    // The cases share the two records, and each sets its field anew before the check. A text of
    // blanks counts as missing, as do 0 and null for the manufacturer option, while a null
    // quantity passes.
    for (const Caso &c : casos) {
        c.dm->FieldByName(QLatin1String(c.campo)).SetValue(c.valor);
        EXPECT_EQ(c.check(), c.esperado) << c.campo << " = " << c.valor.toString().toStdString();
    }

    // The quantity is the message's quantidadeSolicitada, a whole number of three digits, in the guide's version.
    exec(QStringLiteral("UPDATE GUIA SET VERSAO_TISS = 320 WHERE ID_GUIA = ?"), {guia});
    // The check finds the version through the guide named in the record, so the item must point to
    // the guide before any limit can apply.
    item.FieldByName(QStringLiteral("ID_GUIA")).SetAsInteger(guia);
    // 999 and 1000 sit on both sides of the three-digit limit. The refusal of a negative quantity
    // names no version, and 0 is accepted.
    const struct {
        const char *quantidade, *esperado;
    } quantidades[] = {
        {"2.5", "Quantidade deve ser um número inteiro na versão 3.02.00 da TISS"},
        {"0.3333", "Quantidade deve ser um número inteiro na versão 3.02.00 da TISS"},
        {"1000", "Quantidade acima do máximo de 999 na versão 3.02.00 da TISS"},
        {"-1", "Quantidade não pode ser negativo"},
        {"999", ""},
        {"0", ""},
    };
    for (const auto &q : quantidades) {
        item.FieldByName(QStringLiteral("QUANTIDADE")).SetAsCurrency(*Currency::parse(QLatin1String(q.quantidade)));
        EXPECT_EQ(item.CheckQuantidade(), QString::fromUtf8(q.esperado)) << q.quantidade;
    }

    // The value is the message's valorSolicitado: ten digits up to 3.02.01 and
    // from 4.02.00 on, eight between, two of them decimals.
    const struct {
        // The version is a plain number whose last two digits are the second and third parts: 322
        // is shown as 3.02.02 and 410 as 4.01.00.
        int versao;
        const char *valor, *esperado;
    } valores[] = {
        {322, "1000000", "Valor acima do máximo de 999.999,99 na versão 3.02.02 da TISS"},
        {410, "1000000", "Valor acima do máximo de 999.999,99 na versão 4.01.00 da TISS"},
        {320, "1000000", ""},
        {420, "99999999.99", ""},
        {430, "100000000", "Valor acima do máximo de 99.999.999,99 na versão 4.03.00 da TISS"},
        {350, "999999.99", ""},
        {350, "10.005", "Valor tem mais de 2 casas decimais na versão 3.05.00 da TISS"},
        {321, "0.0001", "Valor tem mais de 2 casas decimais na versão 3.02.01 da TISS"},
        {430, "-10", "Valor não pode ser negativo"},
        {430, "0", ""},
    };
    // Two of the digits are decimals, so eight digits end at 999.999,99 and ten at 99.999.999,99.
    // That is why 1000000 is refused for 322 and accepted for 320.
    for (const auto &v : valores) {
        // The guide changes under the same open item, so the check has to read the version again
        // on each call; one kept from the first call would fail these cases.
        exec(QStringLiteral("UPDATE GUIA SET VERSAO_TISS = ? WHERE ID_GUIA = ?"), {v.versao, guia});
        item.FieldByName(QStringLiteral("VALOR")).SetAsCurrency(*Currency::parse(QLatin1String(v.valor)));
        EXPECT_EQ(item.CheckValor(), QString::fromUtf8(v.esperado)) << v.valor << " " << v.versao;
    }
    // An empty value is accepted, unlike an empty manufacturer option.
    item.FieldByName(QStringLiteral("VALOR")).Clear();
    EXPECT_EQ(item.CheckValor(), QString());
}

TEST_F(AnexoOPMETest, ProcedureOfAnItemMustBeInTheCatalogue)
{
    novoProcedimento(QStringLiteral("19"), QStringLiteral("70000010"), QStringLiteral("Placa"));
    // The catalogue holds the table as the text "00" while the item field is set to the number 0,
    // so the check has to match the two forms.
    novoProcedimento(QStringLiteral("00"), QStringLiteral("12345678"), QStringLiteral("Própria"));
    TdmItensAnexoOPME item;
    item.OpenByPrimaryKey(-1, QStringLiteral("-1"), -1);
    item.DataSet().Insert();
    struct Caso {
        QVariant tabela;
        const char *codigo;
        bool valido;
    } casos[] = {{19, "70000010", true}, {20, "70000010", false}, {19, "7000001", false},
                 {0, "12345678", true},  // the insurer's own table "00"
                 {QVariant(), "", false}};
    // Table and code must match together and in full: 70000010 exists under table 19 but not under
    // 20, and 7000001, one digit short, finds nothing. An item with neither is refused too, not
    // skipped as unfilled.
    for (const Caso &c : casos) {
        item.FieldByName(QStringLiteral("CB_TABELA")).SetValue(c.tabela);
        item.FieldByName(QStringLiteral("CB_CODIGO")).SetAsString(QLatin1String(c.codigo));
        EXPECT_EQ(item.CheckProcedimento(), c.valido ? QString() : QStringLiteral("Procedimento inválido"))
            << c.tabela.toString().toStdString() << " " << c.codigo;
        // The description beside the field follows the check.
        EXPECT_EQ(item.DatasetProcedimento().IsEmpty(), !c.valido) << c.codigo;
    }
}

TEST_F(AnexoOPMETest, GuideListJoinsAndWritesOnlyTheEditedAnnex)
{
    novoAnexo(QStringLiteral("GUIA_ANEXO_OPME"), QStringLiteral("ID_GUIA"), guia, QStringLiteral("1"));
    // This annex gets a null batch while the first one gets 0, so that the batch list at the end
    // meets both forms.
    novoAnexo(QStringLiteral("GUIA_ANEXO_OPME"), QStringLiteral("ID_GUIA"), guia, QStringLiteral("2"), QVariant());
    const int semBeneficiario = novaGuia(QStringLiteral("A"), false);
    novoAnexo(QStringLiteral("GUIA_ANEXO_OPME"), QStringLiteral("ID_GUIA"), semBeneficiario, QStringLiteral("1"));

    TdmAnexoOPME dm;
    // The guide does have an annex; the list leaves it out because the guide has no beneficiary to
    // join.
    dm.OpenByGuia(semBeneficiario);
    EXPECT_TRUE(dm.DataSet().IsEmpty());
    dm.OpenByGuia(guia);
    ASSERT_EQ(dm.DataSet().RecordCount(), 2);
    EXPECT_EQ(dm.FieldByName(QStringLiteral("BENEFICIARIO")).AsString(), QStringLiteral("Maria da Silva"));
    EXPECT_EQ(dm.FieldByName(QStringLiteral("PRESTADOR_SOLIC")).AsString(), QStringLiteral("Dr. João"));
    EXPECT_EQ(dm.FieldByName(QStringLiteral("GUIA")).AsString(), QStringLiteral("%1").arg(guia, 9, 10, QChar(u'0')));

    // Moves to the second annex, so a write that reached other rows of the list would show up on
    // the first.
    ASSERT_TRUE(dm.DataSet().Locate(QStringLiteral("NUMERO"), QStringLiteral("2")));
    dm.DataSet().Edit();
    dm.FieldByName(QStringLiteral("OBSERVACAO")).SetAsString(QStringLiteral("só o 2"));
    // The edited row also carries names joined from other tables; the post has to write to the
    // annex table alone.
    dm.DataSet().Post();
    // COALESCE is needed because joining a null into a text makes the whole text null, and LIST
    // would then skip that annex. The "-" after "1=" shows that its note is still null.
    EXPECT_EQ(scalar(QStringLiteral("SELECT LIST(NUMERO || '=' || COALESCE(OBSERVACAO, '-'), ',') FROM (SELECT NUMERO, "
                                    "OBSERVACAO FROM GUIA_ANEXO_OPME WHERE ID_GUIA = ? ORDER BY NUMERO)"),
                     {guia})
                  .toString(),
              QStringLiteral("1=-,2=só o 2"));

    // The batch list: an annex in no batch holds 0 or null.
    dm.OpenByLote(0);
    EXPECT_EQ(dm.DataSet().RecordCount(), 2);   // the third guide has no beneficiary
    EXPECT_EQ(dm.FieldByName(QStringLiteral("TIPO_GUIA")).AsString(), QStringLiteral("SI"));
}

TEST_F(AnexoOPMETest, EmptyNumberOpensOneNumberedAnnexOfTheGuide)
{
    TdmAnexoOPME dm;
    dm.OpenByPrimaryKey(guia, QString());
    EXPECT_TRUE(dm.DataSet().IsEmpty());
    // The item detail is open even when no annex was found, so it can be read without asking
    // first.
    EXPECT_TRUE(dm.DatasetItensOPME().Active());
    novoAnexo(QStringLiteral("GUIA_ANEXO_OPME"), QStringLiteral("ID_GUIA"), guia, QString());
    // The guide now has one annex with an empty number and one numbered "5"; asking for an empty
    // number must not match the first literally.
    novoAnexo(QStringLiteral("GUIA_ANEXO_OPME"), QStringLiteral("ID_GUIA"), guia, QStringLiteral("5"));
    novoItem(QStringLiteral("GUIA_I_ANEXO_OPME"), QStringLiteral("ID_GUIA"), guia, QStringLiteral("5"), 1);
    dm.OpenByPrimaryKey(guia, QString());
    ASSERT_EQ(dm.DataSet().RecordCount(), 1);
    EXPECT_EQ(dm.FieldByName(QStringLiteral("NUMERO")).AsString(), QStringLiteral("5"));
    // The item was stored under "5", so finding it shows that the detail follows the number of the
    // annex found, not the empty one passed in.
    EXPECT_EQ(dm.DatasetItensOPME().RecordCount(), 1);
}
