/*
 * Checks configuration rows written through the module: what is posted must come back from the
 * table and from the configuration object, and CheckModel must name a blank key or value. Opening
 * by a key that no row has gives an empty dataset, which can then take an appended row.
 */
#include "registries/RegistryFixture.h"

#include "models/udmSYS_CONFIG.h"

namespace {
class ConfigModuleTest : public RegistryTest {
protected:
    TdmSYS_CONFIG dm;
};
} // namespace

TEST_F(ConfigModuleTest, StoredAndReadBack)
{
    dm.OpenByPrimaryKey(QStringLiteral("TESTE_CHAVE"));
    EXPECT_TRUE(dm.DataSet().IsEmpty());
    dm.DataSet().Append();
    dm.FieldByName(QStringLiteral("CHAVE")).SetAsString(QStringLiteral("TESTE_CHAVE"));
    dm.FieldByName(QStringLiteral("VALOR")).SetAsString(QStringLiteral("valor 1"));
    dm.DataSet().Post();
    // The configuration object reads the same row.
    EXPECT_EQ(GetConfig().getSystemValue(QStringLiteral("TESTE_CHAVE")), QStringLiteral("valor 1"));

    // Reopened so that the edit starts from the stored row.
    dm.OpenByPrimaryKey(QStringLiteral("TESTE_CHAVE"));
    ASSERT_EQ(dm.DataSet().RecordCount(), 1);
    dm.DataSet().Edit();
    dm.FieldByName(QStringLiteral("VALOR")).SetAsString(QStringLiteral("valor 2"));
    dm.DataSet().Post();
    EXPECT_EQ(scalar(QStringLiteral("SELECT VALOR FROM SYS_CONFIG WHERE CHAVE = 'TESTE_CHAVE'")).toString(),
              QStringLiteral("valor 2"));
    // The key is exact: another letter case is another row.
    dm.OpenByPrimaryKey(QStringLiteral("teste_chave"));
    EXPECT_TRUE(dm.DataSet().IsEmpty());
}

TEST_F(ConfigModuleTest, BlankKeyOrValueFailTheirChecks)
{
    // No row has this key. The appended row only carries the values to be checked.
    dm.OpenByPrimaryKey(QStringLiteral("$nenhuma$"));
    dm.DataSet().Append();
    struct Caso {
        // mensagem is the full result: two failures stand joined without a separator.
        const char *chave, *valor, *mensagem;
    } casos[] = {
        {"GUIA_CONSULTA", "1", ""},
        {"  ", "1", "CHAVE é obrigatória"},
        {"GUIA_CONSULTA", " \t", "VALOR é obrigatório"},
        {"", "", "CHAVE é obrigatóriaVALOR é obrigatório"},
    };
    for (const Caso &c : casos) {
        dm.FieldByName(QStringLiteral("CHAVE")).SetAsString(QString::fromUtf8(c.chave));
        dm.FieldByName(QStringLiteral("VALOR")).SetAsString(QString::fromUtf8(c.valor));
        EXPECT_EQ(dm.CheckModel(), QString::fromUtf8(c.mensagem)) << c.chave << "/" << c.valor;
    }
    // Drops the row, so nothing is stored.
    dm.DataSet().Cancel();
}
