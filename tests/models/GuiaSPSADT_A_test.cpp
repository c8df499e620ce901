// The SP/SADT authorisation request: its field checks (each date and the
// password required on their own, a positive total), its annexes and list.

#include "TiposFixture.h"

#include "models/udmGuiaSPSADT_A.h"

#include <QDate>

// Gives each test one insurer, one beneficiary and two providers, whose ids the members keep. The
// two providers have different names, so a test can tell the requesting professional from the
// requesting contratado.
class GuiaSPSADT_ATest : public TiposTest {
protected:
    void SetUp() override
    {
        // This override replaces the base set-up, which GoogleTest will not run separately, so it
        // has to be called here before any row is created.
        TiposTest::SetUp();
        op = operadora(QStringLiteral("000410"));
        // The beneficiary is created under the insurer, so the insurer's id must exist first.
        ben = beneficiario(op, QStringLiteral("111"), QStringLiteral("Maria"));
        solic = prestador(11, QStringLiteral("Dr. Beto"));
        contratado = prestador(12, QStringLiteral("Hospital Central"));
    }

    // Leaves dm on a new request that is filled in but not posted, so the caller can still change
    // fields, run checks or post it.
    void completa(TdmGuiaSPSADT_A &dm)
    {
        dm.OpenByPrimaryKey(-1);
        dm.DataSet().Append();
        // The explicit reference return type matters: a plain auto lambda would return a copy of
        // the field instead of the dataset's own.
        auto f = [&](const char *c) -> TField & { return dm.FieldByName(QLatin1String(c)); };
        f("ID_OPERADORA").SetAsInteger(op);
        f("ID_BENEFICIARIO").SetAsInteger(ben);
        f("ID_PROFISSIONAL_SOLIC").SetAsInteger(solic);
        f("ID_CONTRATADO_SOLIC").SetAsInteger(contratado);
        f("CID_1").SetAsString(QStringLiteral("C50"));
        f("ACIDENTE").SetAsString(QStringLiteral("9"));
        f("DATA_SOLICITACAO").SetAsDate(QDate(2026, 3, 1));
        f("DATA_AUTORIZACAO").SetAsDate(QDate(2026, 3, 2));
        f("SENHA_AUTORIZACAO").SetAsString(QStringLiteral("S1"));
        // The request has no items here, so a total is set by hand; a zero one would be refused by
        // CheckTOTAL_GERAL.
        f("TOTAL_GERAL").SetAsCurrency(moeda("10.5"));
        f("TIPO_ATENDIMENTO").SetAsInteger(5);
        f("CARATER_ATENDIMENTO").SetAsString(QStringLiteral("1"));
    }

    using M = TdmGuiaSPSADT_A;
    // Checks handed to verificaCasos together with the table of cases. The list also holds checks
    // for fields the cases never change, such as CheckTIPO_DOENCA.
    const std::vector<QString (M::*)()> checks{
        &M::CheckTIPO_GUIA, &M::CheckID_PROFISSIONAL_SOLIC, &M::CheckID_CONTRATADO_SOLIC, &M::CheckCID1ByCodigo,
        &M::CheckACIDENTE, &M::CheckDATA_SOLICITACAO, &M::CheckDATA_AUTORIZACAO, &M::CheckSENHA_AUTORIZACAO,
        &M::CheckTOTAL_GERAL, &M::CheckTIPO_ATENDIMENTO, &M::CheckCARATER_ATENDIMENTO, &M::CheckTIPO_DOENCA,
        &M::CheckTEMPO_EVOLUCAO_VALOR, &M::CheckTEMPO_EVOLUCAO_UNIDADE, &M::CheckTIPO_SAIDA, &M::CheckCOBERTURA_ESPECIAL};

    int op = 0, ben = 0, solic = 0, contratado = 0;
};

// Each case names a field, the value to put in it and the message expected, where an empty QString
// means that the value is accepted. After the cases the same record is posted and read back.
TEST_F(GuiaSPSADT_ATest, ChecagensDosCampos)
{
    TdmGuiaSPSADT_A dm;
    completa(dm);
    // Shared by the three values that count as no date: null, 1899-12-30 and the day before it.
    // The day after, 1899-12-31, is accepted, so the limit lies right there.
    const QString solicitacao = QStringLiteral("Data da Solicitação é obrigatório");
    const QString autorizacao = QStringLiteral("%WTWARNING%Data de Autorização é obrigatório");
    // Blanks are judged field by field: three of them pass as SENHA_AUTORIZACAO, while one fails
    // as CARATER_ATENDIMENTO. For the total, 0 and -1 are refused and 0.0001 is already enough.
    verificaCasos(dm, checks,
                  {
                      {"TIPO_GUIA", QStringLiteral("SP"), QStringLiteral("Esta guia deveria ser de SP/SADT - Autorização")},
                      {"ID_PROFISSIONAL_SOLIC", 0, QStringLiteral("PRESTADOR SOLICITANTE inválido")},
                      {"ID_CONTRATADO_SOLIC", 0, QStringLiteral("CONTRATADO SOLICITANTE inválido")},
                      {"CID_1", QStringLiteral("XX"), QStringLiteral("CID Principal inválido")},
                      {"ACIDENTE", QString(), QStringLiteral("%WTWARNING%Indicação Acidente é obrigatório")},
                      // An error without a tag: shown in red and the save refused.
                      {"DATA_SOLICITACAO", QVariant(), solicitacao},
                      {"DATA_SOLICITACAO", QDate(1899, 12, 30), solicitacao},
                      {"DATA_SOLICITACAO", QDate(1899, 12, 29), solicitacao},
                      {"DATA_SOLICITACAO", QDate(1899, 12, 31), QString()},
                      {"DATA_AUTORIZACAO", QVariant(), autorizacao},
                      {"SENHA_AUTORIZACAO", QString(), QStringLiteral("%WTWARNING%Senha Autorização é obrigatório")},
                      {"SENHA_AUTORIZACAO", QStringLiteral("   "), QString()},
                      {"TOTAL_GERAL", QVariant::fromValue(moeda("0")), QStringLiteral("Valor zerado")},
                      {"TOTAL_GERAL", QVariant::fromValue(moeda("-1")), QStringLiteral("Valor zerado")},
                      {"TOTAL_GERAL", QVariant::fromValue(moeda("0.0001")), QString()},
                      {"TIPO_ATENDIMENTO", QVariant(), QStringLiteral("%WTWARNING%Tipo de Atendimento é obrigatório")},
                      {"CARATER_ATENDIMENTO", QStringLiteral(" "), QStringLiteral("%WTWARNING%Caráter do Atendimento é obrigatório")},
                      // No executing professional nor care regime on a request.
                      {"ID_PROFISSIONAL_EXEC", 0, QString()},
                      {"REGIME_ATENDIMENTO", 0, QString()},
                  });
    // An empty result here does not mean that each single check passes: the next test gets the
    // same result on a request whose total is refused.
    EXPECT_EQ(dm.CheckModel(), QString());

    dm.DataSet().Post();
    const int id = dm.NewId();
    // Nothing is left pending after Post, so the queries below read what was really stored.
    EXPECT_EQ(dm.DataSet().ChangeCount(), 0);
    // This is the date set by completa, not one of the 1899 dates, so the cases must have left the
    // original value in the field.
    EXPECT_EQ(scalar(QStringLiteral("SELECT DATA_SOLICITACAO FROM GUIA WHERE ID_GUIA = ?"), {id}).toDate(), QDate(2026, 3, 1));
    // The start date was never given and stays null instead of receiving a filler date.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT DATAINI_ATENDIMENTO FROM GUIA WHERE ID_GUIA = ?"), {id}).isNull());
}

// A fresh request gets type A and has no total. CheckTOTAL_GERAL refuses it but CheckModel stays
// silent, so a caller that needs the total refused must call that check itself.
TEST_F(GuiaSPSADT_ATest, PedidoNovoSemItensTemValorZerado)
{
    TdmGuiaSPSADT_A dm;
    dm.OpenByPrimaryKey(-1);
    dm.DataSet().Append();
    EXPECT_EQ(dm.FieldByName(QStringLiteral("TIPO_GUIA")).AsString(), QStringLiteral("A"));
    EXPECT_EQ(dm.CheckTOTAL_GERAL(), QStringLiteral("Valor zerado"));
    EXPECT_EQ(dm.CheckModel(), QString());
}

// Opening a request loads its annexes and provider lookups. The annex tables differ in their link
// to the guide: GUIA_ANEXO_QUI and GUIA_ANEXO_RAD use CODIGO, GUIA_ANEXO_OPME uses ID_GUIA.
TEST_F(GuiaSPSADT_ATest, AbrirPosicionaOsAnexosDoPedido)
{
    const auto pedido = [&](int id) {
        guia(id, QStringLiteral("A"), {{QStringLiteral("ID_OPERADORA"), op}, {QStringLiteral("ID_BENEFICIARIO"), ben},
                                      {QStringLiteral("ID_PROFISSIONAL_SOLIC"), solic}, {QStringLiteral("ID_CONTRATADO_SOLIC"), contratado}});
    };
    pedido(30);
    pedido(31);
    exec(QStringLiteral("INSERT INTO GUIA_ANEXO_QUI (CODIGO, NUMERO, ID_LOTE) VALUES (30, '1', 0)"));
    exec(QStringLiteral("INSERT INTO GUIA_ANEXO_QUI (CODIGO, NUMERO, ID_LOTE) VALUES (30, '2', 0)"));
    exec(QStringLiteral("INSERT INTO GUIA_ANEXO_RAD (CODIGO, NUMERO, ID_LOTE) VALUES (30, '1', 0)"));
    exec(QStringLiteral("INSERT INTO GUIA_ANEXO_OPME (ID_GUIA, NUMERO, ID_LOTE) VALUES (30, '1', 0)"));
    // Belongs to the other request; if the filter by guide were lost, the count for guide 30 would
    // be 3 instead of 2.
    exec(QStringLiteral("INSERT INTO GUIA_ANEXO_QUI (CODIGO, NUMERO, ID_LOTE) VALUES (31, '1', 0)"));

    TdmGuiaSPSADT_A dm;
    dm.OpenByPrimaryKey(30);
    EXPECT_EQ(dm.DatasetAnexosQuimio().RecordCount(), 2);
    EXPECT_EQ(dm.DatasetAnexosRadio().RecordCount(), 1);
    EXPECT_EQ(dm.DatasetAnexosOPME().RecordCount(), 1);
    EXPECT_EQ(dm.DatasetPrestadorSolicitante().FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("Dr. Beto"));
    EXPECT_EQ(dm.DatasetContratadoSolicitante().FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("Hospital Central"));

    pedido(32);
    // The same model is reused on purpose: rows loaded for guide 30 must not remain when the next
    // guide has no annexes.
    dm.OpenByPrimaryKey(32);
    EXPECT_TRUE(dm.DatasetAnexosQuimio().IsEmpty());
    EXPECT_TRUE(dm.DatasetAnexosRadio().IsEmpty());
    EXPECT_TRUE(dm.DatasetAnexosOPME().IsEmpty());

    dm.OpenByPrimaryKey(-1);
    // Pointers are used because an initializer list cannot hold references. No guide has key -1,
    // so every detail set has to come out empty.
    for (Dataset *d : {&dm.DatasetAnexosQuimio(), &dm.DatasetAnexosRadio(), &dm.DatasetAnexosOPME(), &dm.DatasetProcedimentos(),
                       &dm.DatasetPrestadorSolicitante(), &dm.DatasetContratadoSolicitante(), &dm.DatasetCID1()})
        EXPECT_TRUE(d->IsEmpty());
}

// Guide 3 is of type SP and must stay out of the list. Guide 1 has no beneficiary and is still
// listed when no patient name is given.
TEST_F(GuiaSPSADT_ATest, ListaDosPedidos)
{
    guia(1, QStringLiteral("A"), {{QStringLiteral("ID_OPERADORA"), op}, {QStringLiteral("ID_CONTRATADO_SOLIC"), contratado},
                                  {QStringLiteral("DATA_EMISSAO"), QDate(2026, 1, 2)}});
    guia(2, QStringLiteral("A"), {{QStringLiteral("ID_OPERADORA"), op}, {QStringLiteral("ID_BENEFICIARIO"), ben},
                                  {QStringLiteral("DATA_EMISSAO"), QDate(2026, 1, 1)}});
    guia(3, QStringLiteral("SP"), {{QStringLiteral("ID_OPERADORA"), op}});
    TdmGuiaSPSADT_A dm;
    // "0" as insurer applies no insurer filter. Guide 1 comes first because its emission date is
    // the later one.
    dm.OpenMainListView(QString(), QStringLiteral("0"), TFiltroLote::flTodos);
    EXPECT_EQ(chaves(dm), (QList<int>{1, 2}));
    ASSERT_TRUE(vaiPara(dm, 1));
    EXPECT_EQ(dm.FieldByName(QStringLiteral("PRESTADOR_NOME")).AsString(), QStringLiteral("Hospital Central"));
    // The start of a name is enough to match Maria. Guide 1 drops out because it has no
    // beneficiary to match.
    dm.OpenMainListView(QStringLiteral("Ma"), QString::number(op), TFiltroLote::flSemLote);
    EXPECT_EQ(chaves(dm), (QList<int>{2}));
}
