// The consulta guide: its single item kept in step with the guide in one
// transaction, its checks in order, its lookups and its list.

#include "TiposFixture.h"

#include "models/udmGuiaConsulta.h"

#include <QDate>

namespace {

// One GUIA_ITEM row as the database holds it, filled by itens(). The -1 defaults of tipo and
// despesa differ from the 0 the tests expect, so a column that was never read cannot pass for a
// real 0.
struct Item {
    int id = 0;
    int sequencia = 0;
    int tipo = -1;
    QString tabela, codigo, via, tecnica;
    QDate data;
    Currency quantidade, unitario, total, reducao;
    int despesa = -1;
};

} // namespace

// Gives the tests one insurer, one beneficiary, one professional and two procedures. Helpers used
// here but not declared, such as guia(), item(), gerador() and scalar(), come from the base
// fixture.
class GuiaConsultaTest : public TiposTest {
protected:
    void SetUp() override
    {
        // The base setup runs first, because the lines below already use its helpers.
        TiposTest::SetUp();
        op = operadora(QStringLiteral("000410"));
        // The beneficiary is created for an insurer, so op must have its value by now.
        ben = beneficiario(op, QStringLiteral("111"), QStringLiteral("Maria"));
        // No code at the insurer is registered for this professional; the lookup test relies on
        // that and expects the number given here instead.
        prof = prestador(10, QStringLiteral("Dra. Ana"), QStringLiteral("52998224725"));
        // Two valid procedures in table 22 let a test move a guide from one to the other and still
        // pass the procedure check.
        procedimento(QStringLiteral("22"), QStringLiteral("10101012"), QStringLiteral("Consulta em consultório"));
        procedimento(QStringLiteral("22"), QStringLiteral("10101039"), QStringLiteral("Consulta em pronto socorro"));
    }

    // A new consulta with every field its checks ask for.
    void completa(TdmGuiaConsulta &dm)
    {
        // Key -1 opens the module without any guide, so the appended row is the only one in the
        // dataset.
        dm.OpenByPrimaryKey(-1);
        dm.DataSet().Append();
        // Returns the live field by reference, so each setter below writes straight into the
        // pending row.
        auto f = [&](const char *c) -> TField & { return dm.FieldByName(QLatin1String(c)); };
        f("ID_OPERADORA").SetAsInteger(op);
        f("ID_BENEFICIARIO").SetAsInteger(ben);
        f("ID_PROFISSIONAL_EXEC").SetAsInteger(prof);
        f("ACIDENTE").SetAsString(QStringLiteral("9"));
        f("TIPO_CONSULTA").SetAsInteger(1);
        // The two dates are a day apart on purpose: the item's date shows which of them it was
        // copied from.
        f("DATAINI_ATENDIMENTO").SetAsDate(QDate(2026, 3, 9));
        f("DATA_EMISSAO").SetAsDate(QDate(2026, 3, 10));
        f("PROCEDIMENTO_TABELA").SetAsString(QStringLiteral("22"));
        f("PROCEDIMENTO_CODIGO").SetAsString(QStringLiteral("10101012"));
        f("PROCEDIMENTO_VALOR").SetAsCurrency(moeda("150.50"));
        // The full check asks for this field on a new guide, so without it the CheckModel()
        // baseline would not be empty.
        f("REGIME_ATENDIMENTO").SetAsInteger(1);
    }

    // Reads the stored items with a query of its own instead of through the model, so the tests
    // compare what reached the table. The rows come in key order, which makes element 0 the oldest
    // key; a guide without items gives an empty list.
    QList<Item> itens(int idGuia)
    {
        SqlQuery q(GetConfig().Conexao());
        // The loop below reads the columns by position, 0 to 12, so a column added or moved here
        // must be moved there too.
        q.exec(QStringLiteral("SELECT ID_GUIA_ITEM, SEQUENCIA, TIPO_ITEM, PROCEDIMENTO_TABELA, PROCEDIMENTO_CODIGO, VIA_ACESSO, "
                              "TECNICA_UTILIZADA, DATA, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, REDUCAO_ACRESCIMO, TIPO_DESPESA "
                              "FROM GUIA_ITEM WHERE ID_GUIA = ? ORDER BY ID_GUIA_ITEM"),
               {idGuia});
        QList<Item> lidos;
        for (int r = 0; r < q.rowCount(); ++r) {
            Item i;
            i.id = q.value(r, 0).toInt();
            i.sequencia = q.value(r, 1).toInt();
            i.tipo = q.value(r, 2).toInt();
            i.tabela = q.value(r, 3).toString();
            i.codigo = q.value(r, 4).toString();
            i.via = q.value(r, 5).toString();
            i.tecnica = q.value(r, 6).toString();
            i.data = q.value(r, 7).toDate();
            // A variant that cannot be converted gives a default Currency, so a NULL amount does
            // not stop the read.
            i.quantidade = q.value(r, 8).value<Currency>();
            i.unitario = q.value(r, 9).value<Currency>();
            i.total = q.value(r, 10).value<Currency>();
            i.reducao = q.value(r, 11).value<Currency>();
            i.despesa = q.value(r, 12).toInt();
            lidos << i;
        }
        return lidos;
    }

    // Keys of the rows made in SetUp(), for completa() and for the tests that build guides
    // directly.
    int op = 0, ben = 0, prof = 0;
};

// Saves the same guide three times through one module: insert, edit, and edit after the item was
// removed by other means. The item therefore has to be looked for at each save, not remembered
// from the first one.
TEST_F(GuiaConsultaTest, ItemAcompanhaAGuiaNaInclusaoNaAlteracaoEDepoisDeApagado)
{
    TdmGuiaConsulta dm;
    completa(dm);
    // completa() never sets the type, so the model itself must have filled it in on the new row.
    EXPECT_EQ(dm.FieldByName(QStringLiteral("TIPO_GUIA")).AsString(), QStringLiteral("CS"));
    dm.DataSet().Post();
    const int id = dm.NewId();
    // The queries that follow depend on this key, so the test stops here if none was given.
    ASSERT_GT(id, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT TIPO_GUIA FROM GUIA WHERE ID_GUIA = ?"), {id}).toString(), QStringLiteral("CS"));

    QList<Item> lidos = itens(id);
    ASSERT_EQ(lidos.size(), 1);
    // A copy, not a reference, because lidos is overwritten after each later save and the first
    // key is still needed for comparison.
    const Item primeiro = lidos[0];
    EXPECT_GT(primeiro.id, 0);
    EXPECT_EQ(primeiro.sequencia, 1);
    EXPECT_EQ(primeiro.tipo, 0);
    EXPECT_EQ(primeiro.tabela, QStringLiteral("22"));
    EXPECT_EQ(primeiro.codigo, QStringLiteral("10101012"));
    EXPECT_EQ(primeiro.via, QStringLiteral("U"));
    EXPECT_EQ(primeiro.tecnica, QStringLiteral("C"));
    // The item's date is the emission date, not the date of the consultation.
    EXPECT_EQ(primeiro.data, QDate(2026, 3, 10));
    EXPECT_EQ(primeiro.quantidade, Currency::fromUnits(1));
    // The guide's value goes to the total alone: 150.50 is not repeated as the unit price, even
    // with a quantity of 1.
    EXPECT_EQ(primeiro.unitario, Currency());
    EXPECT_EQ(primeiro.reducao, Currency());
    EXPECT_EQ(primeiro.total, moeda("150.50"));
    EXPECT_EQ(primeiro.despesa, 0);

    // Edited: the same item follows; what the guide does not carry stays.
    exec(QStringLiteral("UPDATE GUIA_ITEM SET VALOR_UNITARIO = 7, QUANTIDADE = 2 WHERE ID_GUIA_ITEM = ?"), {primeiro.id});
    // The module is still on the guide it has just stored, so this save is an update and not a
    // second insert.
    dm.DataSet().Edit();
    dm.FieldByName(QStringLiteral("PROCEDIMENTO_CODIGO")).SetAsString(QStringLiteral("10101039"));
    dm.FieldByName(QStringLiteral("PROCEDIMENTO_VALOR")).SetAsCurrency(moeda("80.25"));
    dm.FieldByName(QStringLiteral("DATA_EMISSAO")).SetAsDate(QDate(2026, 3, 11));
    dm.DataSet().Post();
    lidos = itens(id);
    ASSERT_EQ(lidos.size(), 1);
    // The same key proves the row was updated in place and not deleted and created again.
    EXPECT_EQ(lidos[0].id, primeiro.id);
    EXPECT_EQ(lidos[0].codigo, QStringLiteral("10101039"));
    EXPECT_EQ(lidos[0].total, moeda("80.25"));
    EXPECT_EQ(lidos[0].data, QDate(2026, 3, 11));
    // The 7 and the 2 written directly to the table survive, while the total is the guide's 80.25
    // and not 2 × 7 = 14. An update that wrote all the item's columns would lose them.
    EXPECT_EQ(lidos[0].unitario, Currency::fromUnits(7));
    EXPECT_EQ(lidos[0].quantidade, Currency::fromUnits(2));

    // Its item deleted elsewhere: the next save gives the guide a new one.
    exec(QStringLiteral("DELETE FROM GUIA_ITEM WHERE ID_GUIA = ?"), {id});
    dm.DataSet().Edit();
    dm.FieldByName(QStringLiteral("PROCEDIMENTO_VALOR")).SetAsCurrency(moeda("90"));
    dm.DataSet().Post();
    lidos = itens(id);
    ASSERT_EQ(lidos.size(), 1);
    // The old row is gone, so the save had to insert one, and that row gets a key of its own.
    EXPECT_NE(lidos[0].id, primeiro.id);
    EXPECT_EQ(lidos[0].sequencia, 1);
    // The code was not touched in this edit; the new item takes it from the guide's current value,
    // set in the edit before.
    EXPECT_EQ(lidos[0].codigo, QStringLiteral("10101039"));
    EXPECT_EQ(lidos[0].total, moeda("90"));
    // The unit price is back to zero, because the 7 belonged to the deleted row and a new item
    // starts from the insert defaults.
    EXPECT_EQ(lidos[0].unitario, Currency());
}

// A guide may hold more than one item although the model keeps only one in step. The value must
// land on the first and leave the others alone.
TEST_F(GuiaConsultaTest, SoOPrimeiroItemAcompanhaAGuia)
{
    guia(40, QStringLiteral("CS"), {{QStringLiteral("ID_OPERADORA"), op}, {QStringLiteral("DATA_EMISSAO"), QDate(2026, 1, 5)}});
    // The last argument becomes the item's total, so 10 and 20 tell the two rows apart after the
    // save.
    const int primeiro = item(40, 1, QStringLiteral("22"), 0, QStringLiteral("10"));
    const int segundo = item(40, 2, QStringLiteral("22"), 0, QStringLiteral("20"));
    TdmGuiaConsulta dm;
    dm.OpenByPrimaryKey(40);
    dm.DataSet().Edit();
    dm.FieldByName(QStringLiteral("PROCEDIMENTO_TABELA")).SetAsString(QStringLiteral("22"));
    dm.FieldByName(QStringLiteral("PROCEDIMENTO_CODIGO")).SetAsString(QStringLiteral("10101039"));
    dm.FieldByName(QStringLiteral("PROCEDIMENTO_VALOR")).SetAsCurrency(moeda("33"));
    dm.DataSet().Post();
    const QList<Item> lidos = itens(40);
    ASSERT_EQ(lidos.size(), 2);
    EXPECT_EQ(lidos[0].id, primeiro);
    // The guide's 33 replaces the 10 here, while the second item below keeps its 20.
    EXPECT_EQ(lidos[0].total, moeda("33"));
    EXPECT_EQ(lidos[1].id, segundo);
    EXPECT_EQ(lidos[1].total, moeda("20"));
}

// Each half makes one of the two inserts fail by steering a generator to a key already in use,
// then looks for traces of the other insert.
TEST_F(GuiaConsultaTest, GuiaEItemGravadosNaMesmaTransacao)
{
    // A refused guide leaves no item behind.
    guia(57, QStringLiteral("CS"));
    // The next key drawn is 56 + 1 = 57, which the guide above already holds, so the insert of the
    // new guide must be refused.
    gerador("GEN_GUIA_ID", 56);
    {
        TdmGuiaConsulta dm;
        completa(dm);
        try {
            dm.DataSet().Post();
            FAIL() << "the duplicate key was accepted";
        } catch (const EDatabaseError &e) {
            // The text is checked as well as the type, so that some other database error does not
            // pass for the duplicate key.
            EXPECT_TRUE(e.message().contains(QStringLiteral("PRIMARY or UNIQUE KEY"), Qt::CaseInsensitive))
                << e.message().toStdString();
        }
        // The refused row is still a pending change in the dataset, so it can be corrected and
        // saved again.
        EXPECT_EQ(dm.DataSet().ChangeCount(), 1);
        // Guide 57 was created without items, so any item found here would come from the refused
        // save.
        EXPECT_TRUE(itens(57).isEmpty());
    }

    // A refused item leaves no guide behind, and the guide stays pending.
    const int ocupado = item(999, 1);
    // One below the occupied key, so the next item key drawn collides with it. The guide's own
    // insert meets no such obstacle.
    gerador("GEN_GUIA_ITEM_ID", ocupado - 1);
    TdmGuiaConsulta dm;
    completa(dm);
    EXPECT_THROW(dm.DataSet().Post(), EDatabaseError);
    // The key drawn for the refused guide is still available after the failure, which lets the
    // next query look for exactly that row.
    const int id = dm.NewId();
    // The guide's insert had gone through before the item failed. A count of 1 would mean that the
    // two are not saved in the same transaction.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA WHERE ID_GUIA = ?"), {id}).toInt(), 0);
    EXPECT_EQ(dm.DataSet().ChangeCount(), 1);
    // The failure is reported by the exception alone; no message may have been shown on the way.
    EXPECT_TRUE(sink->texts.isEmpty()) << sink->texts.join(u'|').toStdString();
}

// A date left out has to reach the database as NULL and not as a zero date, in the guide and in
// the item that copies it.
TEST_F(GuiaConsultaTest, DatasNaoInformadasFicamNulas)
{
    TdmGuiaConsulta dm;
    completa(dm);
    dm.FieldByName(QStringLiteral("DATAINI_ATENDIMENTO")).Clear();
    dm.FieldByName(QStringLiteral("DATA_EMISSAO")).Clear();
    dm.DataSet().Post();
    const int id = dm.NewId();
    EXPECT_TRUE(scalar(QStringLiteral("SELECT DATAINI_ATENDIMENTO FROM GUIA WHERE ID_GUIA = ?"), {id}).isNull());
    // completa() does not fill the authorization date, so this covers a date never touched, next
    // to the two that were cleared.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT DATA_AUTORIZACAO FROM GUIA WHERE ID_GUIA = ?"), {id}).isNull());
    // The item takes its date from DATA_EMISSAO, so clearing that field must carry over to the
    // item.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT DATA FROM GUIA_ITEM WHERE ID_GUIA = ?"), {id}).isNull());
}

// Starts from a guide that passes, spoils one field per case and compares the whole result of
// CheckModel().
TEST_F(GuiaConsultaTest, ChecagemCompletaNaOrdemDosCampos)
{
    TdmGuiaConsulta dm;
    completa(dm);
    // The baseline must be empty, otherwise a message found below could come from another field.
    EXPECT_EQ(dm.CheckModel(), QString());

    // In the cases below the prefix marks a required field left empty; an invalid value or a wrong
    // guide type is reported without it.
    const QString acidente = QStringLiteral("%WTWARNING%Acidente é obrigatório");
    const QString tipoConsulta = QStringLiteral("%WTWARNING%Tipo Consulta é obrigatório");
    // A blank counts as empty just like NULL, and so does the date 1899-12-30. Table 18 fails
    // although code 10101012 exists, because table and code are looked up as a pair. The last
    // three rows show fields whose 0 is accepted.
    const struct {
        const char *campo;
        QVariant valor;
        QString mensagem;
    } casos[] = {
        {"TIPO_GUIA", QStringLiteral("SP"), QStringLiteral("Esta guia deveria ser de consulta")},
        {"ID_PROFISSIONAL_EXEC", 0, QStringLiteral("PRESTADOR inválido")},
        {"ID_PROFISSIONAL_EXEC", 4711, QStringLiteral("PRESTADOR inválido")},
        {"ACIDENTE", QStringLiteral(" "), acidente},
        {"ACIDENTE", QVariant(), acidente},
        {"DATAINI_ATENDIMENTO", QVariant(), QStringLiteral("%WTWARNING%Data do Atendimento é obrigatório")},
        {"DATAINI_ATENDIMENTO", QDate(1899, 12, 30), QStringLiteral("%WTWARNING%Data do Atendimento é obrigatório")},
        {"PROCEDIMENTO_CODIGO", QStringLiteral("99999999"), QStringLiteral("Procedimento inválido")},
        {"PROCEDIMENTO_TABELA", QStringLiteral("18"), QStringLiteral("Procedimento inválido")},
        {"TIPO_CONSULTA", 0, tipoConsulta},
        {"TIPO_CONSULTA", QVariant(), tipoConsulta},
        {"REGIME_ATENDIMENTO", 0, QStringLiteral("%WTWARNING%REGIME ATENDIMENTO é obrigatório")},
        {"COBERTURA_ESPECIAL", 0, QString()},
        {"SAUDE_OCUPACIONAL", 0, QString()},
        {"PROCEDIMENTO_VALOR", 0, QString()},
    };
    for (const auto &c : casos) {
        TField &f = dm.FieldByName(QLatin1String(c.campo));
        // The old value is put back after each case, so the errors do not add up and each message
        // has a single cause.
        const QVariant antes = f.Value();
        f.SetValue(c.valor);
        EXPECT_EQ(dm.CheckModel(), c.mensagem) << c.campo << " " << c.valor.toString().toStdString();
        f.SetValue(antes);
    }

    // Two missing fields: both messages in the check order, no separator.
    dm.FieldByName(QStringLiteral("ACIDENTE")).SetAsString(QString());
    dm.FieldByName(QStringLiteral("TIPO_CONSULTA")).SetAsInteger(0);
    // Each message brings its own prefix, so plain concatenation still shows where the second one
    // begins.
    EXPECT_EQ(dm.CheckModel(), acidente + tipoConsulta);
}

// The field is required from 400 on; 399 and 400 test both sides of that limit.
TEST_F(GuiaConsultaTest, RegimeDeAtendimentoSoAPartirDaVersao400)
{
    TdmGuiaConsulta dm;
    completa(dm);
    dm.FieldByName(QStringLiteral("REGIME_ATENDIMENTO")).SetAsInteger(0);
    const struct {
        int versao;
        const char *mensagem;
    } casos[] = {{350, ""}, {399, ""}, {400, "%WTWARNING%REGIME ATENDIMENTO é obrigatório"}, {430, "%WTWARNING%REGIME ATENDIMENTO é obrigatório"}};
    for (const auto &c : casos) {
        dm.FieldByName(QStringLiteral("VERSAO_TISS")).SetAsInteger(c.versao);
        // Calls the single check and not CheckModel(), so the outcome depends only on the version
        // and this field.
        EXPECT_EQ(dm.CheckREGIME_ATENDIMENTO(), QString::fromUtf8(c.mensagem)) << c.versao;
    }
}

// The professional must exist, but needs no code at the insurer: the lookup shows the code if
// there is one and otherwise the number from the professional's own record.
TEST_F(GuiaConsultaTest, ProfissionalExistenteComOuSemCodigoNaOperadora)
{
    const int comCodigo = prestador(11, QStringLiteral("Dr. Beto"));
    codigoNaOperadora(comCodigo, op, QStringLiteral("PB-77"));
    // Created and then deleted, so this key was once valid and now has no row.
    const int apagado = prestador(12, QStringLiteral("Dr. Caio"));
    exec(QStringLiteral("DELETE FROM PRESTADOR_EXECUTANTE WHERE ID_PRESTADOR_EXECUTANTE = ?"), {apagado});

    TdmGuiaConsulta dm;
    completa(dm);
    const struct {
        int id;
        const char *mensagem;
        const char *codigo;   // the code the lookup shows
    } casos[] = {{prof, "", "52998224725"}, {comCodigo, "", "PB-77"}, {0, "PRESTADOR inválido", nullptr},
                 {apagado, "PRESTADOR inválido", nullptr}};
    for (const auto &c : casos) {
        dm.FieldByName(QStringLiteral("ID_PROFISSIONAL_EXEC")).SetAsInteger(c.id);
        // The check runs before the lookup is read, so the lookup has to match the field at the
        // latest after the check.
        EXPECT_EQ(dm.CheckID_PROFISSIONAL_EXEC(), QString::fromUtf8(c.mensagem)) << c.id;
        if (c.codigo) {
            ASSERT_EQ(dm.DatasetPrestadorExecutante().RecordCount(), 1) << c.id;
            EXPECT_EQ(dm.DatasetPrestadorExecutante().FieldByName(QStringLiteral("CODIGO_OPERADORA")).AsString(),
                      QLatin1String(c.codigo));
        } else {
            // The case before 0 left one professional in the lookup; it must be emptied now, not
            // keep showing that row.
            EXPECT_TRUE(dm.DatasetPrestadorExecutante().IsEmpty()) << c.id;
        }
    }
}

// Opening a guide fills the lookups from its fields, and opening none has to empty them again.
TEST_F(GuiaConsultaTest, AbrirPosicionaAsConsultasOuNenhumaSemGuia)
{
    guia(41, QStringLiteral("CS"),
         {{QStringLiteral("ID_OPERADORA"), op}, {QStringLiteral("ID_PROFISSIONAL_EXEC"), prof},
          {QStringLiteral("PROCEDIMENTO_TABELA"), QStringLiteral("22")}, {QStringLiteral("PROCEDIMENTO_CODIGO"), QStringLiteral("10101012")},
          {QStringLiteral("CID_1"), QStringLiteral("A000")}, {QStringLiteral("CID_2"), QStringLiteral("C50")},
          {QStringLiteral("ACIDENTE"), QStringLiteral("1")}, {QStringLiteral("TIPO_CONSULTA"), 2}});
    TdmGuiaConsulta dm;
    dm.OpenByPrimaryKey(41);
    EXPECT_EQ(dm.DatasetPrestadorExecutante().FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("Dra. Ana"));
    EXPECT_EQ(dm.DatasetProcedimento().FieldByName(QStringLiteral("DESCRICAO")).AsString(), QStringLiteral("Consulta em consultório"));
    EXPECT_EQ(dm.DatasetCID1().RecordCount(), 1);
    EXPECT_EQ(dm.DatasetCID2().RecordCount(), 1);
    // CID_3 was not given to the guide, so its lookup stays empty while the other two find their
    // row.
    EXPECT_TRUE(dm.DatasetCID3().IsEmpty());
    ASSERT_EQ(dm.DatasetInternalIndicacaoAcidente().RecordCount(), 1);
    EXPECT_EQ(dm.DatasetInternalIndicacaoAcidente().FieldByName(QStringLiteral("Codigo")).AsString(), QStringLiteral("1"));
    ASSERT_EQ(dm.DatasetInternalTipoConsulta().RecordCount(), 1);
    EXPECT_EQ(dm.DatasetInternalTipoConsulta().FieldByName(QStringLiteral("Codigo")).AsInteger(), 2);

    // The same module is opened again without a guide, so rows left over from guide 41 would show
    // up here.
    dm.OpenByPrimaryKey(-1);
    EXPECT_TRUE(dm.DatasetPrestadorExecutante().IsEmpty());
    EXPECT_TRUE(dm.DatasetProcedimento().IsEmpty());
    EXPECT_TRUE(dm.DatasetCID1().IsEmpty());
    EXPECT_TRUE(dm.DatasetCID2().IsEmpty());
    // The TUSS tables on code 0 (a row some of them hold).
    for (Dataset *tuss : {&dm.DataSetCoberturaEspecial(), &dm.DataSetRegimeAtendimento(), &dm.DataSetSaudeOcupacional()})
        for (tuss->First(); !tuss->Eof(); tuss->Next()) EXPECT_EQ(tuss->FieldByName(QStringLiteral("CODIGO")).AsInteger(), 0);
}

// Guides 1 to 4 are spread over two insurers, with and without batch, beneficiary and
// professional. Each case lists the exact keys expected, in order.
TEST_F(GuiaConsultaTest, ListaDasConsultasComFiltrosEGuiasSemBeneficiarioOuProfissional)
{
    const int outra = operadora(QStringLiteral("000321"));
    const int jose = beneficiario(outra, QStringLiteral("222"), QStringLiteral("José"));
    guia(1, QStringLiteral("CS"),
         {{QStringLiteral("ID_OPERADORA"), op}, {QStringLiteral("ID_BENEFICIARIO"), ben}, {QStringLiteral("ID_PROFISSIONAL_EXEC"), prof},
          {QStringLiteral("ID_LOTE"), 3}, {QStringLiteral("DATA_EMISSAO"), QDate(2026, 2, 1)},
          {QStringLiteral("PROCEDIMENTO_TABELA"), QStringLiteral("22")}, {QStringLiteral("PROCEDIMENTO_CODIGO"), QStringLiteral("10101012")}});
    // In a batch, without beneficiary nor professional: never leaves the list.
    guia(2, QStringLiteral("CS"), {{QStringLiteral("ID_OPERADORA"), op}, {QStringLiteral("ID_LOTE"), 3},
                                   {QStringLiteral("DATA_EMISSAO"), QDate(2026, 3, 1)}});
    guia(3, QStringLiteral("CS"), {{QStringLiteral("ID_OPERADORA"), outra}, {QStringLiteral("ID_BENEFICIARIO"), jose},
                                   {QStringLiteral("DATA_EMISSAO"), QDate(2026, 1, 1)}});
    guia(4, QStringLiteral("CS"), {{QStringLiteral("ID_OPERADORA"), outra}, {QStringLiteral("DATA_EMISSAO"), QDate(2026, 1, 1)}});
    // Insurer and beneficiary would match the filters, so only its type keeps this guide out of
    // the list.
    guia(5, QStringLiteral("SP"), {{QStringLiteral("ID_OPERADORA"), op}, {QStringLiteral("ID_BENEFICIARIO"), ben}});

    // Without filters the dates give 2 (March), 1 (February), then 4 before 3, both of January
    // 1st, by the higher key. An insurer of "0" or an empty one does not filter. A name filter
    // drops guides 2 and 4, which have no beneficiary. The quote in the last case is plain text to
    // search for, so nobody matches.
    const struct {
        const char *paciente;
        QString operadora;
        TFiltroLote lote;
        QList<int> guias;   // newest emission first, then highest key
    } casos[] = {
        {"", QStringLiteral("0"), TFiltroLote::flTodos, {2, 1, 4, 3}},
        {"", QString::number(op), TFiltroLote::flTodos, {2, 1}},
        {"", QString::number(outra), TFiltroLote::flSemLote, {4, 3}},
        {"", QString(), TFiltroLote::flEmLote, {2, 1}},
        {"Mar", QString(), TFiltroLote::flTodos, {1}},
        {"J", QStringLiteral("0"), TFiltroLote::flTodos, {3}},
        {"Maria' OR '1'='1", QString(), TFiltroLote::flTodos, {}},
    };
    // One module serves all cases, so each opening must replace the filters of the one before.
    TdmGuiaConsulta dm;
    for (const auto &c : casos) {
        dm.OpenMainListView(QString::fromUtf8(c.paciente), c.operadora, c.lote);
        EXPECT_EQ(chaves(dm), c.guias) << c.paciente << " " << c.operadora.toStdString() << " " << int(c.lote);
    }

    dm.OpenMainListView(QString(), QString(), TFiltroLote::flTodos);
    // The fields below are read from the current row, so the test stops if guide 1 cannot be
    // reached.
    ASSERT_TRUE(vaiPara(dm, 1));
    EXPECT_EQ(dm.FieldByName(QStringLiteral("PRESTADOR_NOME")).AsString(), QStringLiteral("Dra. Ana"));
    EXPECT_EQ(dm.FieldByName(QStringLiteral("PROCEDIMENTO_DESCRICAO")).AsString(), QStringLiteral("Consulta em consultório"));
    EXPECT_EQ(dm.FieldByName(QStringLiteral("PROCEDIMENTO_CODIGO")).AsString(), QStringLiteral("10101012"));
    ASSERT_TRUE(vaiPara(dm, 2));
    // The missing professional and beneficiary come out as NULL names on a row that is still
    // listed.
    EXPECT_TRUE(dm.FieldByName(QStringLiteral("PRESTADOR_NOME")).IsNull());
    EXPECT_TRUE(dm.FieldByName(QStringLiteral("BENEFICIARIO_NOME")).IsNull());
}
