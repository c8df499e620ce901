// The SP/SADT guide: its field checks, the principal CID, its lookups and
// items, and its list (which shows the requesting contratado).

#include "TiposFixture.h"

#include "models/udmGuiaSPSADT.h"

#include <QDate>

// Gives each test an insurer, a beneficiary and three providers with separate roles: executing
// professional, requesting professional and requesting contratado. The contratado alone is given a
// code at the insurer, which lets the tests compare a provider that has such a code with one that
// has none.
class GuiaSPSADTTest : public TiposTest {
protected:
    void SetUp() override
    {
        TiposTest::SetUp();
        op = operadora(QStringLiteral("000410"));
        ben = beneficiario(op, QStringLiteral("111"), QStringLiteral("Maria"));
        // The third argument comes back later as this provider's CODIGO_OPERADORA, because no code
        // is registered for it at the insurer.
        exec_ = prestador(10, QStringLiteral("Dra. Ana"), QStringLiteral("52998224725"));
        solic = prestador(11, QStringLiteral("Dr. Beto"));
        contratado = prestador(12, QStringLiteral("Hospital Central"));
        // Links two existing rows, so it must follow the creation of both the insurer and the
        // contratado.
        codigoNaOperadora(contratado, op, QStringLiteral("HC-1"));
    }

    // Fills a new guide without posting it. The request date and the start date are left out
    // deliberately, as a later test expects both to be stored as null.
    void completa(TdmGuiaSPSADT &dm)
    {
        dm.OpenByPrimaryKey(-1);
        dm.DataSet().Append();
        auto f = [&](const char *c) -> TField & { return dm.FieldByName(QLatin1String(c)); };
        f("ID_OPERADORA").SetAsInteger(op);
        f("ID_BENEFICIARIO").SetAsInteger(ben);
        f("ID_PROFISSIONAL_EXEC").SetAsInteger(exec_);
        f("ID_PROFISSIONAL_SOLIC").SetAsInteger(solic);
        f("ID_CONTRATADO_SOLIC").SetAsInteger(contratado);
        f("CID_1").SetAsString(QStringLiteral("A000"));
        f("ACIDENTE").SetAsString(QStringLiteral("9"));
        f("SENHA_AUTORIZACAO").SetAsString(QStringLiteral("S123"));
        f("DATA_AUTORIZACAO").SetAsDate(QDate(2026, 3, 1));
        f("TIPO_ATENDIMENTO").SetAsInteger(5);
        f("CARATER_ATENDIMENTO").SetAsString(QStringLiteral("1"));
        f("REGIME_ATENDIMENTO").SetAsInteger(1);
    }

    using M = TdmGuiaSPSADT;
    // Unlike the list for the authorisation request, this one includes the executing professional
    // and the care regime, and has no check of the request date.
    const std::vector<QString (M::*)()> checks{
        &M::CheckTIPO_GUIA, &M::CheckID_PROFISSIONAL_EXEC, &M::CheckID_PROFISSIONAL_SOLIC, &M::CheckID_CONTRATADO_SOLIC,
        &M::CheckCID1ByCodigo, &M::CheckACIDENTE, &M::CheckDATA_AUTORIZACAO, &M::CheckTIPO_ATENDIMENTO,
        &M::CheckCARATER_ATENDIMENTO, &M::CheckREGIME_ATENDIMENTO, &M::CheckTIPO_DOENCA, &M::CheckTEMPO_EVOLUCAO_VALOR,
        &M::CheckTEMPO_EVOLUCAO_UNIDADE, &M::CheckDATAINI_ATENDIMENTO, &M::CheckSENHA_AUTORIZACAO, &M::CheckTOTAL_GERAL,
        &M::CheckTIPO_SAIDA, &M::CheckCOBERTURA_ESPECIAL, &M::CheckSAUDE_OCUPACIONAL};

    // The underscore in exec_ keeps it apart from exec, the helper that runs SQL; a member with
    // that same name would hide the function inside the tests.
    int op = 0, ben = 0, exec_ = 0, solic = 0, contratado = 0;
};

// Runs the table of single-field cases first, then the two rules that depend on a second field:
// authorisation date with password, and care regime with version.
TEST_F(GuiaSPSADTTest, ChecagensDosCampos)
{
    TdmGuiaSPSADT dm;
    completa(dm);
    // The date is required only when there is a password. completa sets S123, so both a null date
    // and 1899-12-30 give this message.
    const QString semData = QStringLiteral("Data de Autorização é obrigatório se informada a Senha");
    // Provider id 4711 matches no provider created here and is refused just like 0, so the check
    // looks the id up instead of only testing for zero. For the CID an unknown code is refused
    // while an empty one is accepted.
    verificaCasos(dm, checks,
                  {
                      {"TIPO_GUIA", QStringLiteral("A"), QStringLiteral("Esta guia deveria ser de SP/SADT")},
                      {"ID_PROFISSIONAL_EXEC", 0, QStringLiteral("PRESTADOR EXECUTANTE inválido")},
                      {"ID_PROFISSIONAL_EXEC", 4711, QStringLiteral("PRESTADOR EXECUTANTE inválido")},
                      {"ID_PROFISSIONAL_SOLIC", 0, QStringLiteral("PRESTADOR SOLICITANTE inválido")},
                      {"ID_CONTRATADO_SOLIC", 0, QStringLiteral("CONTRATADO SOLICITANTE inválido")},
                      {"ID_CONTRATADO_SOLIC", 4711, QStringLiteral("CONTRATADO SOLICITANTE inválido")},
                      {"CID_1", QStringLiteral("Z999X"), QStringLiteral("CID Principal inválido")},
                      {"CID_1", QString(), QString()},
                      {"ACIDENTE", QStringLiteral("  "), QStringLiteral("%WTWARNING%Indicação Acidente é obrigatório")},
                      {"DATA_AUTORIZACAO", QVariant(), semData},
                      {"DATA_AUTORIZACAO", QDate(1899, 12, 30), semData},
                      {"TIPO_ATENDIMENTO", 0, QStringLiteral("%WTWARNING%Tipo de Atendimento é obrigatório")},
                      {"CARATER_ATENDIMENTO", QString(), QStringLiteral("%WTWARNING%Caráter do Atendimento é obrigatório")},
                      {"REGIME_ATENDIMENTO", 0, QStringLiteral("%WTWARNING%REGIME ATENDIMENTO é obrigatório")},
                      {"TIPO_DOENCA", QString(), QString()},
                      {"DATAINI_ATENDIMENTO", QVariant(), QString()},
                      {"TIPO_SAIDA", 0, QString()},
                  });

    // The password alone asks for the date: blanks are no password.
    dm.FieldByName(QStringLiteral("DATA_AUTORIZACAO")).Clear();
    dm.FieldByName(QStringLiteral("SENHA_AUTORIZACAO")).SetAsString(QStringLiteral("   "));
    EXPECT_EQ(dm.CheckDATA_AUTORIZACAO(), QString());
    dm.FieldByName(QStringLiteral("SENHA_AUTORIZACAO")).SetAsString(QString());
    EXPECT_EQ(dm.CheckDATA_AUTORIZACAO(), QString());
    // The care regime is asked from version 4.00.00 on.
    dm.FieldByName(QStringLiteral("REGIME_ATENDIMENTO")).SetAsInteger(0);
    // Regime 0 was refused in the table above. With 350 in VERSAO_TISS the same 0 passes, so the
    // check takes the version from the record itself.
    dm.FieldByName(QStringLiteral("VERSAO_TISS")).SetAsInteger(350);
    EXPECT_EQ(dm.CheckREGIME_ATENDIMENTO(), QString());
}

// Posts a complete guide and reads the columns back by the id from NewId. Dates that were given
// keep their value, and those nobody gave stay null.
TEST_F(GuiaSPSADTTest, GuiaCompletaGravaSemDatasQueNinguemDeu)
{
    TdmGuiaSPSADT dm;
    completa(dm);
    dm.DataSet().Post();
    const int id = dm.NewId();
    EXPECT_EQ(dm.DataSet().ChangeCount(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ID_CONTRATADO_SOLIC FROM GUIA WHERE ID_GUIA = ?"), {id}).toInt(), contratado);
    EXPECT_EQ(scalar(QStringLiteral("SELECT DATA_AUTORIZACAO FROM GUIA WHERE ID_GUIA = ?"), {id}).toDate(), QDate(2026, 3, 1));
    EXPECT_TRUE(scalar(QStringLiteral("SELECT DATAINI_ATENDIMENTO FROM GUIA WHERE ID_GUIA = ?"), {id}).isNull());
    EXPECT_TRUE(scalar(QStringLiteral("SELECT DATA_SOLICITACAO FROM GUIA WHERE ID_GUIA = ?"), {id}).isNull());
    // The SP/SADT guide keeps no single item of its own.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA_ITEM WHERE ID_GUIA = ?"), {id}).toInt(), 0);
}

// CheckModel returns an empty string even with five required fields cleared, while CheckACIDENTE
// on the same record still complains. Code that needs these fields filled in must therefore call
// the single checks.
TEST_F(GuiaSPSADTTest, ChecagemCompletaVaziaMesmoNumaGuiaSemNada)
{
    TdmGuiaSPSADT dm;
    dm.OpenByPrimaryKey(-1);
    dm.DataSet().Append();
    // Cleared one by one so that no default value set by Append can be the reason for the empty
    // result.
    for (const char *c : {"ID_PROFISSIONAL_EXEC", "ACIDENTE", "TIPO_ATENDIMENTO", "CARATER_ATENDIMENTO", "REGIME_ATENDIMENTO"})
        dm.FieldByName(QLatin1String(c)).Clear();
    EXPECT_EQ(dm.CheckModel(), QString());
    EXPECT_FALSE(dm.CheckACIDENTE().isEmpty());
}

// Covers the four outcomes: a000 is found and becomes A000, C50 is found and stays as typed, Z999X
// is unknown and is kept along with a message, and an empty code passes.
TEST_F(GuiaSPSADTTest, CidPrincipalTomaOCodigoGuardadoOuFicaComOTextoDigitado)
{
    TdmGuiaSPSADT dm;
    completa(dm);
    const struct {
        const char *digitado;
        const char *depois;
        const char *mensagem;
    } casos[] = {{"a000", "A000", ""}, {"C50", "C50", ""}, {"Z999X", "Z999X", "CID Principal inválido"}, {"", "", ""}};
    for (const auto &c : casos) {
        // Each pass overwrites the code left by the one before, so nothing has to be restored
        // between rows.
        dm.FieldByName(QStringLiteral("CID_1")).SetAsString(QLatin1String(c.digitado));
        EXPECT_EQ(dm.CheckCID1ByCodigo(), QString::fromUtf8(c.mensagem)) << c.digitado;
        EXPECT_EQ(dm.FieldByName(QStringLiteral("CID_1")).AsString(), QLatin1String(c.depois)) << c.digitado;
    }
}

// Opening a guide must load its providers, CID, items and code lookups together, and only for that
// guide. The test then changes the contratado during an edit, cancels it and finally opens an
// empty set.
TEST_F(GuiaSPSADTTest, AbrirPosicionaProfissionaisContratadoItensEListas)
{
    guia(20, QStringLiteral("SP"),
         {{QStringLiteral("ID_OPERADORA"), op}, {QStringLiteral("ID_BENEFICIARIO"), ben},
          {QStringLiteral("ID_PROFISSIONAL_EXEC"), exec_}, {QStringLiteral("ID_PROFISSIONAL_SOLIC"), solic},
          {QStringLiteral("ID_CONTRATADO_SOLIC"), contratado}, {QStringLiteral("CID_1"), QStringLiteral("A000")},
          {QStringLiteral("TIPO_ATENDIMENTO"), 14}, {QStringLiteral("CARATER_ATENDIMENTO"), QStringLiteral("2")}});
    item(20, 1);
    item(20, 2);
    // Gives the second item another type, so the two rows split: one shows up in
    // DatasetProcedimentos and one in DatasetDespesas, with none left for DatasetOPMs.
    exec(QStringLiteral("UPDATE GUIA_ITEM SET TIPO_ITEM = 1 WHERE ID_GUIA = 20 AND SEQUENCIA = 2"));
    item(21, 1);   // another guide's

    TdmGuiaSPSADT dm;
    dm.OpenByPrimaryKey(20);
    EXPECT_EQ(dm.DatasetPrestadorExecutante().FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("Dra. Ana"));
    EXPECT_EQ(dm.DatasetPrestadorSolicitante().FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("Dr. Beto"));
    EXPECT_EQ(dm.DatasetContratadoSolicitante().FieldByName(QStringLiteral("CODIGO_OPERADORA")).AsString(), QStringLiteral("HC-1"));
    EXPECT_EQ(dm.DatasetCID1().RecordCount(), 1);
    EXPECT_EQ(dm.DatasetProcedimentos().RecordCount(), 1);
    EXPECT_EQ(dm.DatasetDespesas().RecordCount(), 1);
    EXPECT_TRUE(dm.DatasetOPMs().IsEmpty());
    // Code 14 is in the service-type list twice: the first one is shown.
    ASSERT_FALSE(dm.DatasetInternalTipoAtendimento().IsEmpty());
    EXPECT_EQ(dm.DatasetInternalTipoAtendimento().FieldByName(QStringLiteral("Codigo")).AsInteger(), 14);
    // The description tells the two entries with code 14 apart, since the code alone would match
    // either of them.
    EXPECT_FALSE(dm.DatasetInternalTipoAtendimento().FieldByName(QStringLiteral("Descricao")).AsString().contains(QStringLiteral("Ocupacional")));
    EXPECT_EQ(dm.DatasetInternalCaraterAtendimento().FieldByName(QStringLiteral("Codigo")).AsString(), QStringLiteral("2"));

    // The requesting contratado's check brings its code at the guide's insurer.
    dm.DataSet().Edit();
    // Moves to a provider that has no code at this insurer, which makes the lookup's result
    // visibly different from HC-1.
    dm.FieldByName(QStringLiteral("ID_CONTRATADO_SOLIC")).SetAsInteger(exec_);
    EXPECT_EQ(dm.CheckID_CONTRATADO_SOLIC(), QString());
    // Calling the check was enough to move the lookup to the new provider. With no insurer code
    // registered, CODIGO_OPERADORA falls back to the value given when the provider was created.
    EXPECT_EQ(dm.DatasetContratadoSolicitante().FieldByName(QStringLiteral("CODIGO_OPERADORA")).AsString(), QStringLiteral("52998224725"));
    // Drops the trial change before the model is opened on another key, so guide 20 keeps its
    // contratado.
    dm.DataSet().Cancel();

    dm.OpenByPrimaryKey(-1);
    for (Dataset *d : {&dm.DatasetPrestadorExecutante(), &dm.DatasetPrestadorSolicitante(), &dm.DatasetContratadoSolicitante(),
                       &dm.DatasetCID1(), &dm.DatasetProcedimentos(), &dm.DatasetDespesas(), &dm.DatasetOPMs()})
        EXPECT_TRUE(d->IsEmpty());
}

// Guides 2 and 3 have no beneficiary and must still be listed when no patient name is given. Guide
// 4 belongs to the same insurer but is of type A, so it never appears.
TEST_F(GuiaSPSADTTest, ListaMostraOContratadoSolicitanteEGuiasSemBeneficiario)
{
    guia(1, QStringLiteral("SP"), {{QStringLiteral("ID_OPERADORA"), op}, {QStringLiteral("ID_BENEFICIARIO"), ben},
                                   {QStringLiteral("ID_CONTRATADO_SOLIC"), contratado}, {QStringLiteral("ID_PROFISSIONAL_EXEC"), exec_},
                                   {QStringLiteral("DATA_EMISSAO"), QDate(2026, 1, 1)}});
    guia(2, QStringLiteral("SP"), {{QStringLiteral("ID_OPERADORA"), op}, {QStringLiteral("ID_LOTE"), 8},
                                   {QStringLiteral("DATA_EMISSAO"), QDate(2026, 2, 1)}});
    guia(3, QStringLiteral("SP"), {{QStringLiteral("ID_OPERADORA"), op}, {QStringLiteral("DATA_EMISSAO"), QDate(2026, 2, 1)}});
    guia(4, QStringLiteral("A"), {{QStringLiteral("ID_OPERADORA"), op}});

    TdmGuiaSPSADT dm;
    const struct {
        const char *paciente;
        // Only guide 2 has an ID_LOTE, here 8, so flEmLote gives 2 alone and flSemLote gives the
        // other two.
        TFiltroLote lote;
        // Ids in list order: latest emission date first, then the higher id. Guides 3 and 2 share
        // 2026-02-01 and come before guide 1 of 2026-01-01.
        QList<int> guias;
    } casos[] = {{"", TFiltroLote::flTodos, {3, 2, 1}}, {"", TFiltroLote::flEmLote, {2}}, {"", TFiltroLote::flSemLote, {3, 1}},
                 {"Maria", TFiltroLote::flTodos, {1}}};
    for (const auto &c : casos) {
        dm.OpenMainListView(QLatin1String(c.paciente), QStringLiteral("0"), c.lote);
        // The patient and the filter, cast to int for printing, identify the failing row in the
        // output.
        EXPECT_EQ(chaves(dm), c.guias) << c.paciente << " " << int(c.lote);
    }
    // An empty insurer works like "0" and filters nothing, so guide 1 is still found.
    dm.OpenMainListView(QString(), QString(), TFiltroLote::flTodos);
    ASSERT_TRUE(vaiPara(dm, 1));
    // Guide 1 also has an executing professional, Dra. Ana, so this name proves that the column is
    // taken from the contratado.
    EXPECT_EQ(dm.FieldByName(QStringLiteral("PRESTADOR_NOME")).AsString(), QStringLiteral("Hospital Central"));
}
