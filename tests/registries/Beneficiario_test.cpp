/*
 * Checks the beneficiary data module against a real database: storing and editing rows, validating
 * fields, resolving insurer codes, filtering lists and calling the card finder. Tests first create
 * insurers by plain SQL where they need them, then store beneficiaries through TdmBeneficiario,
 * because those rows refer to an insurer's key. A module is opened by one of its OpenBy methods
 * before its fields are used, and opening it again replaces the rows and the insurer that goes
 * with them. Results are read both from the module and by separate SQL, so a value held only in
 * memory would not pass.
 */
#include "RegistryFixture.h"

#include "registries/udmBeneficiario.h"
#include "registries/udmOperadora.h"

#include <QDate>

namespace {

// Supplies the rows the tests build on. The helpers return stored keys so that a test can link
// rows without assuming any key number.
class BeneficiarioTest : public RegistryTest {
protected:
    int operadora(const QString &registro, const QString &cnpj, const QString &nome)
    {
        // Key 0 is sent and RETURNING reads back the key of the stored row. The one name fills
        // both name columns, so a test cannot tell those two apart.
        SqlQuery q(GetConfig().Conexao());
        q.exec(QStringLiteral("INSERT INTO OPERADORA (ID_OPERADORA, REGISTRO_ANS, CNPJ, NOME_FANTASIA, RAZAO_SOCIAL, ATIVO) "
                              "VALUES (0, ?, ?, ?, ?, 'S') RETURNING ID_OPERADORA"),
               {registro, cnpj, nome, nome});
        return q.value(0, 0).toInt();
    }
    // A complete beneficiary stored through the module; its new key.
    int beneficiario(int idOperadora, const QString &nome, const QString &carteira, const QString &plano = QStringLiteral("Ouro"))
    {
        TdmBeneficiario b;
        // No row has key -1, so this opens an empty dataset that still has its fields, ready for
        // Insert().
        b.OpenByPrimaryKey(-1);
        b.DataSet().Insert();
        b.FieldByName(QStringLiteral("ID_BENEFICIARIO")).SetAsInteger(0);
        b.FieldByName(QStringLiteral("ID_OPERADORA")).SetAsInteger(idOperadora);
        b.FieldByName(QStringLiteral("NOME")).SetAsString(nome);
        b.FieldByName(QStringLiteral("NUMERO_CARTEIRA")).SetAsString(carteira);
        b.FieldByName(QStringLiteral("PLANO")).SetAsString(plano);
        b.FieldByName(QStringLiteral("SEXO")).SetAsString(QStringLiteral("F"));
        b.DataSet().Post();
        // The key must be read after Post(): before it the field still holds the 0 set above, and
        // the stored key replaces that.
        return b.FieldByName(QStringLiteral("ID_BENEFICIARIO")).AsInteger();
    }
    // Links a beneficiary to an insurer that may differ from the one in the beneficiary's own row.
    // The list's insurer filter goes by these links.
    void guia(int idBeneficiario, int idOperadora)
    {
        exec(QStringLiteral("INSERT INTO GUIA (ID_GUIA, ID_BENEFICIARIO, ID_OPERADORA, TIPO_GUIA) VALUES "
                            "(GEN_ID(GEN_GUIA_ID, 1), ?, ?, 'CS')"),
             {idBeneficiario, idOperadora});
    }
    // Collects names in dataset order, so comparing the result checks sorting as well as content.
    // The walk ends at Eof, and a caller that wants a row afterwards must call First() again.
    QStringList nomes(TdmBeneficiario &b)
    {
        QStringList r;
        for (b.DataSet().First(); !b.DataSet().Eof(); b.DataSet().Next())
            r << b.FieldByName(QStringLiteral("NOME")).AsString();
        return r;
    }
};

} // namespace

TEST_F(BeneficiarioTest, NewRowTakesKeyFromGeneratorAndFollowsItsInsurer)
{
    const int op = operadora(QStringLiteral("981234"), QStringLiteral("11222333000181"), QStringLiteral("Vida"));
    const int id = beneficiario(op, QStringLiteral("Ana"), QStringLiteral("C1"));
    EXPECT_GT(id, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT NOME FROM BENEFICIARIO WHERE ID_BENEFICIARIO = ?"), {id}).toString(),
              QStringLiteral("Ana"));

    TdmBeneficiario b;
    b.OpenByPrimaryKey(id);
    ASSERT_EQ(b.DataSet().RecordCount(), 1);
    // The register comes from the insurer's row, although only ID_OPERADORA was stored with the
    // beneficiary.
    EXPECT_EQ(b.FieldByName(QStringLiteral("OPE_CODIGO")).AsString(), QStringLiteral("981234"));
    ASSERT_FALSE(b.DatasetOperadora().IsEmpty());
    EXPECT_EQ(b.Operadora().FieldByName(QStringLiteral("NOME_FANTASIA")).AsString(), QStringLiteral("Vida"));

    // An edit found by card and insurer is written back by its key only.
    const int outro = beneficiario(op, QStringLiteral("Bia"), QStringLiteral("C2"));
    b.OpenByNumero_Carteira_OPERADORA(QStringLiteral("C1"), op);
    ASSERT_EQ(b.DataSet().RecordCount(), 1);
    b.DataSet().Edit();
    b.FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("Ana Maria"));
    b.DataSet().Post();
    EXPECT_EQ(scalar(QStringLiteral("SELECT NOME FROM BENEFICIARIO WHERE ID_BENEFICIARIO = ?"), {id}).toString(),
              QStringLiteral("Ana Maria"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT NOME FROM BENEFICIARIO WHERE ID_BENEFICIARIO = ?"), {outro}).toString(),
              QStringLiteral("Bia"));
    EXPECT_TRUE(sink->texts.isEmpty()) << sink->texts.join(u'|').toStdString();

    // Opening on no row must also empty the insurer dataset, or Vida would remain from the
    // previous open.
    b.OpenByPrimaryKey(-1);
    EXPECT_TRUE(b.DataSet().IsEmpty());
    EXPECT_TRUE(b.DatasetOperadora().IsEmpty());
}

// The limit is counted in days and is inclusive on both sides: 3600 days ahead or back passes and
// 3601 fails. A cleared date passes too, so the field is optional.
TEST_F(BeneficiarioTest, ValidityDateWithinTenYears)
{
    TdmBeneficiario b;
    b.OpenByPrimaryKey(-1);
    b.DataSet().Insert();
    const QString erro = QStringLiteral("Data de validade inválida, período maximo de 10 anos");
    const QDate hoje = QDate::currentDate();
    struct Caso {
        int dias;
        bool valido;
    } casos[] = {{3600, true}, {3601, false}, {-3600, true}, {-3601, false}, {0, true}};
    for (const Caso &c : casos) {
        b.FieldByName(QStringLiteral("VALIDADE_CARTEIRA")).SetAsDate(hoje.addDays(c.dias));
        EXPECT_EQ(b.CheckVALIDADE_CARTEIRA(), c.valido ? QString() : erro) << c.dias;
    }
    b.FieldByName(QStringLiteral("VALIDADE_CARTEIRA")).Clear();
    EXPECT_EQ(b.CheckVALIDADE_CARTEIRA(), QString());
}

// A code is tried as a register, with leading zeros optional, or as a full CNPJ. The check has a
// side effect: it writes the insurer's key to ID_OPERADORA, or 0 when nothing matches. An empty
// code stays invalid even though one insurer here has the register 000000.
TEST_F(BeneficiarioTest, InsurerCodeResolvesToItsId)
{
    const int porRegistro = operadora(QStringLiteral("009871"), QStringLiteral("98693118000160"), QStringLiteral("Reg"));
    const int porCnpj = operadora(QStringLiteral("000000"), QStringLiteral("12345678000195"), QStringLiteral("Cnpj"));
    TdmBeneficiario b;
    b.OpenByPrimaryKey(-1);
    b.DataSet().Insert();
    struct Caso {
        const char *codigo;
        int id;   // 0: invalid
    } casos[] = {{"9871", porRegistro}, {"009871", porRegistro}, {"12345678000195", porCnpj},
                 {"ABC", 0},            {"", 0},                 {"99999999000191", 0}};
    for (const Caso &c : casos) {
        // Puts in a value that no case expects, so a key left by the previous case cannot pass for
        // this one's result.
        b.FieldByName(QStringLiteral("ID_OPERADORA")).SetAsInteger(-5);
        b.FieldByName(QStringLiteral("OPE_CODIGO")).SetAsString(QString::fromLatin1(c.codigo));
        EXPECT_EQ(b.CheckOperadoraByCodigo(), c.id ? QString() : QStringLiteral("OPERADORA inválida")) << c.codigo;
        EXPECT_EQ(b.FieldByName(QStringLiteral("ID_OPERADORA")).AsInteger(), c.id) << c.codigo;
    }
}

// CheckModel joins every message with no separator, so one comparison fixes both the texts and
// their order. The order is that of the checks, not that in which the fields were filled: the
// name's message comes first although the name was never set.
TEST_F(BeneficiarioTest, ChecksRunInTheirFixedOrder)
{
    TdmBeneficiario b;
    b.OpenByPrimaryKey(-1);
    b.DataSet().Insert();
    b.FieldByName(QStringLiteral("ID_OPERADORA")).SetAsInteger(0);
    b.FieldByName(QStringLiteral("PLANO")).SetAsString(QStringLiteral("A&B"));
    b.FieldByName(QStringLiteral("VALIDADE_CARTEIRA")).SetAsDate(QDate::currentDate().addDays(4000));
    b.FieldByName(QStringLiteral("NOME_EMPRESA")).SetAsString(QStringLiteral("\"E\""));
    // The message lists the forbidden characters in the check's own order, so "<T>" is reported
    // with ">" before "<".
    b.FieldByName(QStringLiteral("NOME_TITULAR")).SetAsString(QStringLiteral("<T>"));
    EXPECT_EQ(b.CheckModel().toStdString(), std::string("Nome é obrigatório"
                                             "Caractere(s) inválido(s) ( & )"
                                             "O Número da Carteirinha é obrigatório"
                                             "Data de validade inválida, período maximo de 10 anos"
                                             "Caractere(s) inválido(s) ( \" )"
                                             "Caractere(s) inválido(s) ( >  < )"
                                             "Sexo é obrigatório"
                                             "OPERADORA inválida"));

    b.FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("O'Neil"));
    EXPECT_EQ(b.CheckNOME(), QStringLiteral("Caractere(s) inválido(s) ( ' )"));

    const int op = operadora(QStringLiteral("982222"), QStringLiteral("11222333000181"), QStringLiteral("Op"));
    b.FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("Ana"));
    b.FieldByName(QStringLiteral("PLANO")).SetAsString(QStringLiteral("Ouro"));
    // Spaces around a card number are accepted, while the all-space value further down counts as
    // missing.
    b.FieldByName(QStringLiteral("NUMERO_CARTEIRA")).SetAsString(QStringLiteral("  9  "));
    b.FieldByName(QStringLiteral("VALIDADE_CARTEIRA")).Clear();
    // Company and holder names may be empty; they are checked only for forbidden characters.
    b.FieldByName(QStringLiteral("NOME_EMPRESA")).SetAsString(QString());
    b.FieldByName(QStringLiteral("NOME_TITULAR")).SetAsString(QString());
    b.FieldByName(QStringLiteral("SEXO")).SetAsString(QStringLiteral("M"));
    b.FieldByName(QStringLiteral("ID_OPERADORA")).SetAsInteger(op);
    EXPECT_EQ(b.CheckModel(), QString());
    b.FieldByName(QStringLiteral("NUMERO_CARTEIRA")).SetAsString(QStringLiteral("   "));
    EXPECT_EQ(b.CheckModel(), QStringLiteral("O Número da Carteirinha é obrigatório"));
}

// Digit fields store digits alone, and the mask belongs to display. SetAsString rejects a value
// with other characters by throwing, whereas SetText, the path of typed input, removes the mask's
// own characters first.
TEST_F(BeneficiarioTest, DigitFieldsAndTelephoneText)
{
    TdmBeneficiario b;
    b.OpenByPrimaryKey(-1);
    b.DataSet().Insert();
    TField &tel = b.FieldByName(QStringLiteral("TELEFONE"));
    EXPECT_THROW(tel.SetAsString(QStringLiteral("(11)9")), EVelmorante);
    EXPECT_THROW(b.FieldByName(QStringLiteral("NUMERO_CNS")).SetAsString(QStringLiteral("12a")), EVelmorante);
    b.FieldByName(QStringLiteral("NUMERO_CNS")).SetAsString(QStringLiteral("123456789012345"));
    tel.SetAsString(QStringLiteral("11987654321"));
    EXPECT_EQ(tel.DisplayText(), QStringLiteral("(11)98765-4321"));
    EXPECT_EQ(tel.Text(), QStringLiteral("11987654321"));
    tel.SetAsString(QStringLiteral("33334444"));
    // Short numbers are filled with zeros on the left up to eleven digits: 33334444 becomes
    // 00033334444, shown as 00, 03333 and 4444. An empty value therefore shows as all zeros while
    // nothing is stored.
    EXPECT_EQ(tel.DisplayText(), QStringLiteral("(00)03333-4444"));
    tel.SetAsString(QString());
    EXPECT_EQ(tel.DisplayText(), QStringLiteral("(00)00000-0000"));
    // What the masked edit gives: its literal characters are not stored.
    tel.SetText(QStringLiteral("(11)98765-4321"));
    EXPECT_EQ(tel.AsString(), QStringLiteral("11987654321"));
}

TEST_F(BeneficiarioTest, ByInsurerCodeUsesOneRuleForCnpjAndRegister)
{
    // The first six digits of A's CNPJ are B's register: they must not mix.
    const int a = operadora(QStringLiteral("000000"), QStringLiteral("98345600000195"), QStringLiteral("A"));
    const int b = operadora(QStringLiteral("983456"), QStringLiteral("11222333000181"), QStringLiteral("B"));
    // C shares A's empty register: a code that is the register of both
    // lists both insurers' beneficiaries in one name order.
    const int c = operadora(QStringLiteral("000000"), QStringLiteral("55666777000100"), QStringLiteral("C"));
    // Stored out of name order and mixed between insurers, so a correct list can come only from
    // the query's sorting and filtering.
    beneficiario(b, QStringLiteral("Zeca"), QStringLiteral("3"));
    beneficiario(a, QStringLiteral("Da A"), QStringLiteral("1"));
    beneficiario(b, QStringLiteral("Da B"), QStringLiteral("2"));
    beneficiario(c, QStringLiteral("Bia da C"), QStringLiteral("4"));
    beneficiario(a, QStringLiteral("Carla da A"), QStringLiteral("5"));
    beneficiario(b, QStringLiteral("Ana"), QStringLiteral("6"));
    beneficiario(b, QStringLiteral("Da B"), QStringLiteral("7"));
    TdmBeneficiario dm;
    // The insurer model gives the first row's insurer, read when asked for.
    struct Caso {
        const char *codigo, *busca;
        QStringList esperado;
        // Code "0" stands for register 000000, shared by A and C. With no search the first row is
        // Bia da C, so the insurer is C; searching "da a" drops her, Carla da A comes first and
        // the insurer becomes A.
        int operadora;   // 0: none
    } casos[] = {{"98345600000195", "", {QStringLiteral("Carla da A"), QStringLiteral("Da A")}, a},
                 {"983456", "", {QStringLiteral("Ana"), QStringLiteral("Da B"), QStringLiteral("Da B"), QStringLiteral("Zeca")}, b},
                 {"983456", "DA", {QStringLiteral("Da B"), QStringLiteral("Da B")}, b},
                 {"0", "", {QStringLiteral("Bia da C"), QStringLiteral("Carla da A"), QStringLiteral("Da A")}, c},
                 {"0", "da a", {QStringLiteral("Carla da A"), QStringLiteral("Da A")}, a},
                 {"ABC", "", {}, 0},
                 {"", "", {}, 0}};
    for (const Caso &k : casos) {
        // One module serves all the cases, so each open must discard the previous rows and
        // insurer. The last two cases expect nothing after cases that found rows.
        dm.OpenByCODIGO_OPERADORA(QString::fromLatin1(k.codigo), QString::fromLatin1(k.busca));
        EXPECT_EQ(nomes(dm), k.esperado) << k.codigo << " " << k.busca;
        // The walk in nomes() has already passed the last row. For code "0" that row belongs to A
        // but C is expected, so the insurer must not depend on where the cursor stands.
        Dataset &op = dm.DatasetOperadora();
        if (k.operadora == 0) EXPECT_TRUE(op.IsEmpty()) << k.codigo;
        else EXPECT_EQ(op.IsEmpty() ? 0 : op.FieldByName(QStringLiteral("ID_OPERADORA")).AsInteger(), k.operadora) << k.codigo << " " << k.busca;
    }
    // Opened for the finder, then given a typed insurer code: the model shows
    // the typed one, not the one the finder's open left to be read.
    dm.OpenByCODIGO_OPERADORA(QStringLiteral("983456"));
    dm.DataSet().Edit();
    dm.FieldByName(QStringLiteral("OPE_CODIGO")).SetAsString(QStringLiteral("98345600000195"));
    // Here the check does more than validate: it moves the insurer model from B to A, without the
    // row being posted.
    EXPECT_EQ(dm.CheckOperadoraByCodigo(), QString());
    EXPECT_EQ(dm.Operadora().FieldByName(QStringLiteral("ID_OPERADORA")).AsInteger(), a);
    // Drops the unposted insurer code before the module is opened again.
    dm.DataSet().Cancel();
    // A name shared within the insurer keeps the key's order.
    dm.OpenByCODIGO_OPERADORA(QStringLiteral("983456"));
    // The two rows named Da B were stored as cards 2 and 7, so the first has the lower key. Names
    // alone could not show a swap, hence the comparison of keys.
    QList<int> ids;
    for (dm.DataSet().First(); !dm.DataSet().Eof(); dm.DataSet().Next())
        if (dm.DataSet().FieldByName(QStringLiteral("NOME")).AsString() == u"Da B")
            ids << dm.DataSet().FieldByName(QStringLiteral("ID_BENEFICIARIO")).AsInteger();
    ASSERT_EQ(ids.size(), 2);
    EXPECT_LT(ids[0], ids[1]);
}

// Search text is matched as plain text inside the name, with case and accents ignored on both
// sides: "jose" and "JOSÉ" both find the accented José and also JOSEFA. The two empty strings
// passed after it leave plan and insurer unfiltered.
TEST_F(BeneficiarioTest, ListSearchIgnoresCaseAndAccentsAndMatchesAnywhere)
{
    const int a = operadora(QStringLiteral("981111"), QStringLiteral("11222333000181"), QStringLiteral("A"));
    beneficiario(a, QString::fromUtf8("José Conceição Araújo"), QStringLiteral("1"));
    beneficiario(a, QString::fromUtf8("MARIA JOSEFA"), QStringLiteral("2"));
    beneficiario(a, QStringLiteral("Ana 50% Lima"), QStringLiteral("3"));
    const QString jose = QString::fromUtf8("José Conceição Araújo"), josefa = QStringLiteral("MARIA JOSEFA");
    TdmBeneficiario dm;
    const struct {
        const char *busca;
        QStringList esperado;
    } casos[] = {
        {"jose", {jose, josefa}},
        {"JOSÉ", {jose, josefa}},
        {"conceicao", {jose}},
        {"CONCEIÇÃO ara", {jose}},   // a middle word and the start of the next
        {"araujo", {jose}},
        {"josefa", {josefa}},
        {"50%", {QStringLiteral("Ana 50% Lima")}},
        {"a_", {}},                  // "_" is a letter, not a pattern
        {"xyz", {}},
    };
    for (const auto &c : casos) {
        dm.OpenByNomePlanoOperadora(QString::fromUtf8(c.busca), QString(), QString());
        EXPECT_EQ(nomes(dm), c.esperado) << c.busca;
    }
}

TEST_F(BeneficiarioTest, ListFiltersAndPlans)
{
    const int a = operadora(QStringLiteral("981111"), QStringLiteral("11222333000181"), QStringLiteral("A"));
    const int b = operadora(QStringLiteral("982222"), QStringLiteral("12345678000195"), QStringLiteral("B"));
    const int ana = beneficiario(a, QStringLiteral("Ana"), QStringLiteral("1"), QStringLiteral("Ouro"));
    beneficiario(a, QStringLiteral("Antonio"), QStringLiteral("2"), QStringLiteral("Prata"));
    beneficiario(a, QStringLiteral("A%B"), QStringLiteral("3"), QStringLiteral("Prata"));
    const int bruno = beneficiario(b, QStringLiteral("Bruno"), QStringLiteral("4"), QStringLiteral("Ouro"));
    // Ana's guides at B list her under B (twice, once in the list).
    guia(ana, b);
    guia(ana, b);
    guia(bruno, b);

    TdmBeneficiario dm;
    struct Caso {
        const char *nome, *plano, *operadora;
        QStringList esperado;
    } casos[] = {
        {"", " TODOS", "0", {QStringLiteral("A%B"), QStringLiteral("Ana"), QStringLiteral("Antonio"), QStringLiteral("Bruno")}},
        {"An", "", "", {QStringLiteral("Ana"), QStringLiteral("Antonio")}},
        {"A%", "", "", {QStringLiteral("A%B")}},
        {"A_", "", "", {}},
        {"", "Prata", "", {QStringLiteral("A%B"), QStringLiteral("Antonio")}},
        {"", " TODOS", "", {QStringLiteral("A%B"), QStringLiteral("Ana"), QStringLiteral("Antonio"), QStringLiteral("Bruno")}},
        {"", "", "", {QStringLiteral("A%B"), QStringLiteral("Ana"), QStringLiteral("Antonio"), QStringLiteral("Bruno")}},
    };
    for (const Caso &c : casos) {
        dm.OpenByNomePlanoOperadora(QString::fromLatin1(c.nome), QString::fromLatin1(c.plano), QString::fromLatin1(c.operadora));
        EXPECT_EQ(nomes(dm), c.esperado) << c.nome << "/" << c.plano << "/" << c.operadora;
    }
    dm.OpenByNomePlanoOperadora(QString(), QString(), QString::number(b));
    // Ana belongs to A and appears through her guides at B, and only once although she has two.
    EXPECT_EQ(nomes(dm), (QStringList{QStringLiteral("Ana"), QStringLiteral("Bruno")}));
    // Needed because nomes() left the cursor at the end. The first row is Ana, whose OPERADORA
    // column still shows her own insurer, not the one filtered by.
    dm.DataSet().First();
    EXPECT_EQ(dm.FieldByName(QStringLiteral("OPERADORA")).AsString(), QStringLiteral("981111 - A"));
    dm.OpenByNomePlanoOperadora(QString(), QString(), QString::number(a));
    // Three beneficiaries belong to A, but no guide names A, so the list is empty.
    EXPECT_TRUE(dm.DataSet().IsEmpty());

    dm.OpenComboBoxPlanos(true);
    QStringList planos;
    for (dm.DataSet().First(); !dm.DataSet().Eof(); dm.DataSet().Next())
        planos << dm.FieldByName(QStringLiteral("PLANO")).AsString();
    EXPECT_EQ(planos, (QStringList{QStringLiteral(" TODOS"), QStringLiteral("Ouro"), QStringLiteral("Prata")}));
    dm.OpenComboBoxPlanos(false);
    EXPECT_EQ(dm.DataSet().RecordCount(), 2);
}

// The finder is a callback set once for the class. ChamaFindBeneficiario gets only the field to
// fill and a default text, and takes the current key and insurer code from the dataset that owns
// the field.
TEST_F(BeneficiarioTest, CardFinderWritesOnlyAChosenCard)
{
    const int op = operadora(QStringLiteral("983333"), QStringLiteral("11222333000181"), QStringLiteral("Op"));
    const int id = beneficiario(op, QStringLiteral("Ana"), QStringLiteral("C1"));
    TdmBeneficiario guia;   // any dataset with OPE_CODIGO and ID_BENEFICIARIO serves
    guia.OpenByPrimaryKey(id);
    // Records what the finder was asked, so the arguments can be checked after the call returns.
    struct Pedido {
        int start;
        QString def, operadora;
    } visto;
    QString resposta = QStringLiteral("NOVA");
    TdmBeneficiario::SetFindBeneficiario([&](int s, const QString &d, const QString &o) {
        visto = {s, d, o};
        return resposta;
    });
    TField &carteira = guia.FieldByName(QStringLiteral("NUMERO_CARTEIRA"));
    TdmBeneficiario::ChamaFindBeneficiario(carteira, QStringLiteral("a"));
    EXPECT_EQ(visto.start, id);
    EXPECT_EQ(visto.def, QStringLiteral("a"));
    EXPECT_EQ(visto.operadora, QStringLiteral("983333"));
    // The test never calls Edit(), yet the field takes the answer, so a caller need not put the
    // dataset in edit mode first.
    EXPECT_EQ(carteira.AsString(), QStringLiteral("NOVA"));
    // An empty answer means no card was chosen; the field must keep NOVA, not be blanked.
    resposta.clear();
    TdmBeneficiario::ChamaFindBeneficiario(carteira, QString());
    EXPECT_EQ(carteira.AsString(), QStringLiteral("NOVA"));
    // The callback outlives this test because it is held by the class, and it refers to local
    // variables here. It must be removed before they go out of scope.
    TdmBeneficiario::SetFindBeneficiario(nullptr);
}
