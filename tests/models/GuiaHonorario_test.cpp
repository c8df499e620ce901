// The honorário individual guide: its field checks, lookups and list (which
// shows the hospital and keeps the database's order).

#include "TiposFixture.h"

#include "models/udmGUIA_ITEM.h"
#include "models/udmGuiaHonorario.h"

#include <QDate>

// Prepares one insurer, one beneficiary and two providers, a professional and a hospital, whose
// keys the tests use for the guide's references.
class GuiaHonorarioTest : public TiposTest {
protected:
    void SetUp() override
    {
        TiposTest::SetUp();
        // The insurer comes first because the beneficiary and the hospital's code both refer to
        // its key.
        op = operadora(QStringLiteral("000410"));
        ben = beneficiario(op, QStringLiteral("111"), QStringLiteral("Maria"));
        prof = prestador(10, QStringLiteral("Dra. Ana"));
        hospital = prestador(12, QStringLiteral("Hospital Central"));
        // The professional gets no code with the insurer, which lets the field checks show that a
        // place of service does not need one.
        codigoNaOperadora(hospital, op, QStringLiteral("HC-1"));
    }

    // Leaves a filled but unposted guide in dm, so a test can alter a field or post it. TIPO_GUIA
    // and DATA_EMISSAO are not set here; what the record holds for them comes from the module.
    void completa(TdmGuiaHonorario &dm)
    {
        dm.OpenByPrimaryKey(-1);
        dm.DataSet().Append();
        // The explicit return type matters: without it the lambda would return the TField by
        // value, not the field of the record.
        auto f = [&](const char *c) -> TField & { return dm.FieldByName(QLatin1String(c)); };
        f("ID_OPERADORA").SetAsInteger(op);
        f("ID_BENEFICIARIO").SetAsInteger(ben);
        f("ID_PROFISSIONAL_EXEC").SetAsInteger(prof);
        f("ID_LOCAL_ATEND").SetAsInteger(hospital);
        f("NRO_GUIA_ORIGEM").SetAsString(QStringLiteral("SI00000001"));
        f("DATAINI_ATENDIMENTO").SetAsDate(QDate(2026, 2, 1));
        f("DATAFIM_ATENDIMENTO").SetAsDate(QDate(2026, 2, 5));
        f("POSICAO_PROFISSIONAL").SetAsString(QStringLiteral("00"));
        f("ACOMODACAO").SetAsString(QStringLiteral("1"));
    }

    using M = TdmGuiaHonorario;
    // Pointers to member functions, so that verificaCasos can run them on the module it is given.
    const std::vector<QString (M::*)()> checks{
        &M::CheckTIPO_GUIA,          &M::CheckID_PROFISSIONAL_EXEC, &M::CheckID_LOCAL_ATEND,
        &M::CheckNRO_GUIA_ORIGEM,    &M::CheckDATAINI_ATENDIMENTO,  &M::CheckDATAFIM_ATENDIMENTO,
        &M::CheckDATA_EMISSAO,       &M::CheckPOSICAO_PROFISSIONAL, &M::CheckACOMODACAO,
        &M::CheckTOTAL_GERAL};

    int op = 0, ben = 0, prof = 0, hospital = 0;
};

TEST_F(GuiaHonorarioTest, ChecagensDosCampos)
{
    // Created and then deleted to get a nonzero key without a row: the check must look the
    // provider up, not just compare with 0.
    const int apagado = prestador(13, QStringLiteral("Clínica Fechada"));
    exec(QStringLiteral("DELETE FROM PRESTADOR_EXECUTANTE WHERE ID_PRESTADOR_EXECUTANTE = ?"), {apagado});
    TdmGuiaHonorario dm;
    completa(dm);
    const QString local = QStringLiteral("Hospital/Local Solicitado inválido");
    // A case is a field, a value and the expected message, where an empty message means accepted.
    // Three spaces pass as the origin number while an empty text does not, so the value is not
    // trimmed. Dates such as 1899-01-01 and 1899-12-30, the zero date of Delphi, count as missing
    // just like null.
    verificaCasos(dm, checks,
                  {
                      {"TIPO_GUIA", QStringLiteral("CS"), QStringLiteral("Esta guia deveria ser de Honorário Individual")},
                      {"ID_PROFISSIONAL_EXEC", 0, QStringLiteral("PRESTADOR EXECUTANTE inválido")},
                      {"ID_LOCAL_ATEND", 0, local},
                      {"ID_LOCAL_ATEND", apagado, local},
                      // Any existing provider is a place of service, with or without a code there.
                      {"ID_LOCAL_ATEND", prof, QString()},
                      {"NRO_GUIA_ORIGEM", QString(), QStringLiteral("%WTWARNING%Número Guia Solic. Internação é obrigatório")},
                      {"NRO_GUIA_ORIGEM", QStringLiteral("   "), QString()},
                      {"DATAINI_ATENDIMENTO", QVariant(), QStringLiteral("%WTWARNING%Data Início Faturamento é obrigatório")},
                      {"DATAINI_ATENDIMENTO", QDate(1899, 1, 1), QStringLiteral("%WTWARNING%Data Início Faturamento é obrigatório")},
                      {"DATAFIM_ATENDIMENTO", QVariant(), QStringLiteral("%WTWARNING%Data Fim Faturamento é obrigatório")},
                      // The period is not compared with itself nor with the emission.
                      {"DATAFIM_ATENDIMENTO", QDate(2026, 1, 1), QString()},
                      {"DATA_EMISSAO", QVariant(), QStringLiteral("%WTWARNING%Data de Emissão é obrigatório")},
                      {"DATA_EMISSAO", QDate(1899, 12, 30), QStringLiteral("%WTWARNING%Data de Emissão é obrigatório")},
                      {"POSICAO_PROFISSIONAL", QString(), QString()},
                      {"ACOMODACAO", QString(), QString()},
                  });
    EXPECT_EQ(dm.CheckModel(), QString());
    // The hospital's own check refuses 0, as the cases above show, yet CheckModel still accepts
    // the record.
    dm.FieldByName(QStringLiteral("ID_LOCAL_ATEND")).SetAsInteger(0);
    EXPECT_EQ(dm.CheckModel(), QString());
}

TEST_F(GuiaHonorarioTest, GuiaCompletaGrava)
{
    TdmGuiaHonorario dm;
    completa(dm);
    dm.DataSet().Post();
    // The key is read after Post and used to fetch the row in separate SQL, which proves the
    // values reached the database.
    const int id = dm.NewId();
    EXPECT_EQ(dm.DataSet().ChangeCount(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ID_LOCAL_ATEND FROM GUIA WHERE ID_GUIA = ?"), {id}).toInt(), hospital);
    EXPECT_EQ(scalar(QStringLiteral("SELECT DATAFIM_ATENDIMENTO FROM GUIA WHERE ID_GUIA = ?"), {id}).toDate(), QDate(2026, 2, 5));
    // completa leaves this date unset, and it must be stored as NULL rather than as a zero date.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT DATA_AUTORIZACAO FROM GUIA WHERE ID_GUIA = ?"), {id}).isNull());
}

TEST_F(GuiaHonorarioTest, AbrirPosicionaProfissionalHospitalItensEListas)
{
    // Stored in plain SQL, so whatever the lookups show below comes from opening the guide, not
    // from editing it.
    guia(50, QStringLiteral("HI"),
         {{QStringLiteral("ID_OPERADORA"), op}, {QStringLiteral("ID_PROFISSIONAL_EXEC"), prof}, {QStringLiteral("ID_LOCAL_ATEND"), hospital},
          {QStringLiteral("POSICAO_PROFISSIONAL"), QStringLiteral("01")}, {QStringLiteral("ACOMODACAO"), QStringLiteral("1")}});
    item(50, 1);
    item(50, 2);
    TdmGuiaHonorario dm;
    dm.OpenByPrimaryKey(50);
    EXPECT_EQ(dm.DatasetPrestadorExecutante().FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("Dra. Ana"));
    // For this guide the lookup follows ID_LOCAL_ATEND: HC-1 is the code SetUp gave the hospital
    // with this insurer.
    EXPECT_EQ(dm.DatasetContratadoSolicitante().FieldByName(QStringLiteral("CODIGO_OPERADORA")).AsString(), QStringLiteral("HC-1"));
    EXPECT_EQ(dm.DatasetProcedimentos().RecordCount(), 2);
    EXPECT_EQ(dm.ProcedimentosModel().ID_GUIA(), 50);
    // The fixed lists must stand on the stored code. Position 01 differs from the 00 that completa
    // uses.
    EXPECT_EQ(dm.DatasetInternalPosicaoProfissional().FieldByName(QStringLiteral("Codigo")).AsString(), QStringLiteral("01"));
    EXPECT_EQ(dm.DatasetInternalAcomodacao().FieldByName(QStringLiteral("Codigo")).AsString(), QStringLiteral("1"));

    // Opening a key that does not exist must also empty the lookups still filled from guide 50.
    dm.OpenByPrimaryKey(-1);
    for (Dataset *d : {&dm.DatasetPrestadorExecutante(), &dm.DatasetContratadoSolicitante(), &dm.DatasetProcedimentos()})
        EXPECT_TRUE(d->IsEmpty());
}

TEST_F(GuiaHonorarioTest, ListaMostraOHospitalSemOrdemDeEmissao)
{
    // Keys and emission dates in opposite orders.
    guia(1, QStringLiteral("HI"), {{QStringLiteral("ID_OPERADORA"), op}, {QStringLiteral("ID_LOCAL_ATEND"), hospital},
                                   {QStringLiteral("ID_PROFISSIONAL_EXEC"), prof}, {QStringLiteral("DATA_EMISSAO"), QDate(2026, 1, 1)}});
    // Has no hospital and must still be listed, so a missing place of service may not drop the
    // row.
    guia(2, QStringLiteral("HI"), {{QStringLiteral("ID_OPERADORA"), op}, {QStringLiteral("ID_BENEFICIARIO"), ben},
                                   {QStringLiteral("DATA_EMISSAO"), QDate(2026, 3, 1)}});
    // A guide of another type for the same insurer, which the list has to leave out.
    guia(3, QStringLiteral("SP"), {{QStringLiteral("ID_OPERADORA"), op}});
    TdmGuiaHonorario dm;
    dm.OpenMainListView(QString(), QStringLiteral("0"), TFiltroLote::flTodos);
    // Ordering by latest emission would give 2, 1, since guide 2 was issued in March and guide 1
    // in January.
    EXPECT_EQ(chaves(dm), (QList<int>{1, 2}));
    ASSERT_TRUE(vaiPara(dm, 1));
    // Guide 1 also has Dra. Ana as its professional, so this name shows that the column is taken
    // from the hospital.
    EXPECT_EQ(dm.FieldByName(QStringLiteral("PRESTADOR_NOME")).AsString(), QStringLiteral("Hospital Central"));
    // Guide 1 has no beneficiary, so the text Maria matches guide 2 alone. Neither guide was given
    // a lot, so the lot filter removes nothing.
    dm.OpenMainListView(QStringLiteral("Maria"), QString(), TFiltroLote::flSemLote);
    EXPECT_EQ(chaves(dm), (QList<int>{2}));
}
