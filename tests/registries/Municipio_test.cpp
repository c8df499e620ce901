/*
 * Checks the municipality registration, its finder and the browser of the listed reference tables,
 * with a short look at the CID-10 lookup. Rows are typed into a module and posted, or put in by
 * SQL, and then read back by a new query, so what is compared comes from the database. Errors of
 * Post are read from sink, while a table name that is not listed throws.
 */
#include "RegistryFixture.h"

#include "core/uUtilTexto.h"
#include "registries/uTabelasANS.h"
#include "registries/udmMunicipio.h"
#include "registries/udmTBL_Cid10.h"
#include "registries/udmTBL_Municipio.h"

namespace {
class MunicipioTest : public RegistryTest {};
} // namespace

TEST_F(MunicipioTest, SavedFoundWithoutAccentsAndEdited)
{
    TdmMunicipio dm;
    dm.OpenByPrimaryKey(QString());
    EXPECT_TRUE(dm.DataSet().IsEmpty());
    dm.DataSet().Insert();
    // The three messages are joined without a separator, in the order UF, code, description.
    EXPECT_EQ(dm.CheckRecord(), QStringLiteral("UF é obrigatóriaCódigo é obrigatórioDescrição é obrigatória"));
    dm.FieldByName(QStringLiteral("CODIGO")).SetAsString(QStringLiteral("9999991"));
    dm.FieldByName(QStringLiteral("DESCRICAO")).SetAsString(QStringLiteral("São João do Teste"));
    dm.FieldByName(QStringLiteral("UF")).SetAsString(QStringLiteral("PI"));
    EXPECT_EQ(dm.CheckRecord(), QString());
    dm.DataSet().Post();

    // The finder compares without accents and case.
    TdmTBL_Municipio busca;
    busca.OpenAll();
    const QString procurado = RemoveAcentos(QStringLiteral("sao joao do teste")).toUpper();
    // Takes effect once SetFiltered is on. Both sides go through RemoveAcentos and toUpper, so
    // "São João do Teste" and "sao joao do teste" both become "SAO JOAO DO TESTE".
    busca.DataSet().OnFilterRecord = [&](Dataset &d) {
        return RemoveAcentos(d.FieldByName(QStringLiteral("DESCRICAO")).AsString()).toUpper().contains(procurado);
    };
    busca.DataSet().SetFiltered(true);
    ASSERT_EQ(busca.DataSet().RecordCount(), 1);
    const QString codigo = busca.FieldByName(QStringLiteral("CODIGO")).AsString();
    EXPECT_EQ(codigo, QStringLiteral("9999991"));

    dm.OpenByPrimaryKey(codigo);
    dm.DataSet().Edit();
    dm.FieldByName(QStringLiteral("DESCRICAO")).SetAsString(QStringLiteral("São João do Teste Corrigido"));
    dm.DataSet().Post();
    // The filter is still on in busca. The corrected name contains the text searched for, so the
    // row passes it; a name without that text could be hidden here.
    busca.OpenByPrimaryKey(codigo);
    EXPECT_EQ(busca.FieldByName(QStringLiteral("DESCRICAO")).AsString(), QStringLiteral("São João do Teste Corrigido"));
    busca.OpenByPrimaryKey(QString());
    EXPECT_TRUE(busca.DataSet().IsEmpty());

    // A second row with the same code is refused.
    dm.OpenByPrimaryKey(QString());
    dm.DataSet().Insert();
    dm.FieldByName(QStringLiteral("CODIGO")).SetAsString(codigo);
    dm.FieldByName(QStringLiteral("DESCRICAO")).SetAsString(QStringLiteral("Outro"));
    dm.FieldByName(QStringLiteral("UF")).SetAsString(QStringLiteral("PI"));
    dm.DataSet().Post();
    // Post does not throw: the refusal arrives as a text. Comparing with a list of one also shows
    // that the earlier posts left nothing.
    EXPECT_EQ(sink->texts, QStringList{QStringLiteral("Registro já cadastrado")});
}

TEST_F(MunicipioTest, TablesListOnlyListedNamesAndPlainSearch)
{
    // A real table with the usual two columns, so the refusals below come from its name not being
    // listed and not from a missing table.
    exec(QStringLiteral("CREATE TABLE TBLX_FALSA (CODIGO VARCHAR(5), DESCRICAO VARCHAR(20))"));
    exec(QStringLiteral("INSERT INTO TBL_CID10 (CODIGO, DESCRICAO) VALUES ('ZZ01', 'Teste d''o''A0 100%')"));
    TTabelasANS t;
    QStringList nomes;
    for (const TTabelaANS &x : t.Tabelas()) nomes << x.Nome;
    EXPECT_TRUE(nomes.contains(QStringLiteral("TBL_MUNICIPIO")));
    EXPECT_TRUE(nomes.contains(QStringLiteral("TBL_CID10")));
    EXPECT_FALSE(nomes.contains(QStringLiteral("TBLX_FALSA")));
    EXPECT_THROW(t.AbrirTabela(QStringLiteral("TBLX_FALSA")), EVelmorante);
    EXPECT_THROW(t.AbrirTabela(QStringLiteral("TBL_CID10; DELETE FROM OPERADORA")), EVelmorante);

    t.AbrirTabela(QStringLiteral("TBL_CID10"));
    EXPECT_FALSE(t.EhMunicipio());
    // The quotes are part of the text searched for, and the lower case a0 still finds A0.
    t.Pesquisar(QStringLiteral("d'o'a0"));
    ASSERT_EQ(t.Consulta().RecordCount(), 1);
    EXPECT_EQ(t.Consulta().FieldByName(QStringLiteral("CODIGO")).AsString(), QStringLiteral("ZZ01"));
    t.Pesquisar(QStringLiteral("A0 100%"));
    EXPECT_EQ(t.Consulta().RecordCount(), 1);
    t.Pesquisar(QString());
    const int todos = t.Consulta().RecordCount();
    t.Pesquisar(QStringLiteral("zz01"));
    EXPECT_EQ(t.Consulta().RecordCount(), 1);
    EXPECT_LE(t.Consulta().RecordCount(), todos);

    exec(QStringLiteral("INSERT INTO TBL_MUNICIPIO (CODIGO, DESCRICAO, UF) VALUES ('9999992', 'Vila Teste', 'SE')"));
    t.AbrirTabela(QStringLiteral("TBL_MUNICIPIO"));
    EXPECT_TRUE(t.EhMunicipio());
    ASSERT_TRUE(t.Consulta().Locate(QStringLiteral("CODIGO"), QStringLiteral("9999992")));
    EXPECT_EQ(t.Consulta().FieldByName(QStringLiteral("DESCRICAO")).AsString(), QStringLiteral("Vila Teste - SE"));

    EXPECT_EQ(TTabelasANS::EscapaLike(QStringLiteral("a_b%c\\")), QStringLiteral("a\\_b\\%c\\\\"));
    EXPECT_EQ(TTabelasANS::AspasIdentificador(QStringLiteral("A\"B")), QStringLiteral("\"A\"\"B\""));
}

TEST_F(MunicipioTest, Cid10Lookup)
{
    exec(QStringLiteral("INSERT INTO TBL_CID10 (CODIGO, DESCRICAO) VALUES ('ZZ02', 'Teste')"));
    TdmTBL_Cid10 dm;
    dm.OpenByPrimaryKey(QStringLiteral("ZZ02"));
    ASSERT_FALSE(dm.DataSet().IsEmpty());
    EXPECT_EQ(dm.FieldByName(QStringLiteral("DESCRICAO")).AsString(), QStringLiteral("Teste"));
    dm.OpenByPrimaryKey(QStringLiteral("ZZ99"));
    EXPECT_TRUE(dm.DataSet().IsEmpty());
}
