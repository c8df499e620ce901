// A counter that cannot be written: the series raises, and the guide that
// asked for the number is still saved, with an empty number and its warning.

#include "GuiaFixture.h"

#include "models/umdlNumeroGuia.h"
#include "platform/Errors.h"

namespace {

class TdmGuiaNumerada : public TdmGUIA {
public:
    void OnNewRecord(Dataset &DataSet) override
    {
        TdmGUIA::OnNewRecord(DataSet);
        DataSet.FieldByName(QStringLiteral("TIPO_GUIA")).SetAsString(QStringLiteral("CS"));
    }
    QString NewNumeroGuia() override { return NumeroDaSerie<TmdlNumeroGuiaConsulta>(); }

protected:
    QString TipoGuiaLista() const override { return QStringLiteral("CS"); }
};

class NumeroGuiaFalhaTest : public GuiaTest {
protected:
    void SetUp() override
    {
        GuiaTest::SetUp();
        Connection &c = GetConfig().Conexao();
        c.executeImmediate(QStringLiteral("CREATE EXCEPTION E_CONTADOR_BLOQUEADO 'contador bloqueado'"));
        c.executeImmediate(QStringLiteral(
            "CREATE TRIGGER SYS_CONFIG_BLOQUEIO FOR SYS_CONFIG BEFORE INSERT OR UPDATE AS "
            "BEGIN IF (NEW.CHAVE = 'GUIA_CONSULTA') THEN EXCEPTION E_CONTADOR_BLOQUEADO; END"));
    }
};

} // namespace

TEST_F(NumeroGuiaFalhaTest, SeriesRaisesAndTheGuideIsSavedWithoutNumber)
{
    EXPECT_THROW(TmdlNumeroGuiaConsulta().getNumeroGuia(), EDatabaseError);
    EXPECT_FALSE(GetConfig().Conexao().inTransaction());
    // Another series is not affected.
    EXPECT_EQ(TmdlNumeroGuiaSPSADT().getNumeroGuia(), QStringLiteral("SP00000001"));

    gerador("GEN_GUIA_ID", 80);
    TdmGuiaNumerada dm;
    dm.OpenByPrimaryKey(-1);
    dm.DataSet().Append();
    dm.FieldByName(QStringLiteral("NRO_GUIA_PRESTADOR")).SetAsString(QString());
    dm.DataSet().Post();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA WHERE ID_GUIA = 81")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT TRIM(COALESCE(NRO_GUIA_PRESTADOR, '')) FROM GUIA WHERE ID_GUIA = 81")).toString(),
              QString());
    EXPECT_EQ(dm.CheckNRO_GUIA_PRESTADOR(), QStringLiteral("%WTWARNING%Número Guia Prestador é obrigatório"));
    EXPECT_FALSE(scalar(QStringLiteral("SELECT VALOR FROM SYS_CONFIG WHERE CHAVE = 'GUIA_CONSULTA'")).isValid());
}

// A number once drawn is spent: the guide that took it deleted, or its insert
// refused by the database and the guide cancelled, the next guide gets the
// next number, never that one again.
TEST_F(GuiaTest, DrawnGuideNumbersStaySpent)
{
    Connection &c = GetConfig().Conexao();
    c.executeImmediate(QStringLiteral("CREATE EXCEPTION E_GUIA_RECUSADA 'guia recusada'"));
    c.executeImmediate(QStringLiteral(
        "CREATE TRIGGER GUIA_RECUSA FOR GUIA BEFORE INSERT AS BEGIN IF (NEW.ID_GUIA = 82) THEN EXCEPTION E_GUIA_RECUSADA; END"));
    gerador("GEN_GUIA_ID", 80);
    auto numero = [&](int id) {
        return scalar(QStringLiteral("SELECT NRO_GUIA_PRESTADOR FROM GUIA WHERE ID_GUIA = ?"), {id}).toString();
    };
    auto nova = [](TdmGuiaNumerada &dm) {
        dm.OpenByPrimaryKey(-1);
        dm.DataSet().Append();
        dm.FieldByName(QStringLiteral("NRO_GUIA_PRESTADOR")).SetAsString(QString());
        dm.DataSet().Post();
    };
    {
        TdmGuiaNumerada dm;
        nova(dm);
    }
    EXPECT_EQ(numero(81), QStringLiteral("CS00000001"));
    exec(QStringLiteral("DELETE FROM GUIA WHERE ID_GUIA = 81"));
    {
        TdmGuiaNumerada dm;
        try {
            nova(dm);
        } catch (const EVelmorante &) {
            // The database's refusal, as the screen would show it.
        }
        if (dm.DataSet().State() != DatasetState::dsBrowse) dm.DataSet().Cancel();
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA WHERE ID_GUIA = 82")).toInt(), 0);
    {
        TdmGuiaNumerada dm;
        nova(dm);
    }
    EXPECT_EQ(numero(83), QStringLiteral("CS00000003"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT VALOR FROM SYS_CONFIG WHERE CHAVE = 'GUIA_CONSULTA'")).toString(), QStringLiteral("3"));
}
