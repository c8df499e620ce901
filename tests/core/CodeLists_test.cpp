/*
 * Checks two code lists, the guide types and the procedure tables: which codes they hold, how a
 * lookup by code narrows them, and what they give a combo box. Codigos reads a list from first row
 * to last, so the tests compare content and order together. One procedure table also depends on a
 * stored setting and on a replaceable function that supplies a CNPJ, and the last test changes
 * both.
 */
#include "core/uConfig.h"
#include "core/uGlobal.h"
#include "core/udmInternalTabelaProcedimento.h"
#include "core/udmInternalTipoGuia.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

// Moves the module's own cursor to the end, so a caller that needs the current row must position
// it again.
QStringList Codigos(TdmBaseInternalDataset &dm)
{
    QStringList out;
    Dataset &d = dm.DataSet();
    for (d.First(); !d.Eof(); d.Next()) out << d.FieldByName(QStringLiteral("CODIGO")).AsString();
    return out;
}

class CodeListsTest : public ::testing::Test {
protected:
    TestEnv::ProgramFolder folder;
};

TEST_F(CodeListsTest, GuideTypesCarryTheirCode)
{
    TdmInternalTipoGuia dm;
    EXPECT_EQ(Codigos(dm), (QStringList{"CS", "SP", "HI", "OD", "RI", "SSP", "SI", "SOD", "SOP", "TPL"}));
    dm.OpenByCodigo(QStringLiteral("CS"));
    ASSERT_EQ(dm.DataSet().RecordCount(), 1);
    EXPECT_EQ(dm.FieldByName(QStringLiteral("Descricao")).AsString(), QStringLiteral("CS - \tConsulta"));
    EXPECT_EQ(dm.FieldByName(QStringLiteral("DESCRICAO")).AsString(), QStringLiteral("CS - \tConsulta"));

    struct Case { const char *codigo; int rows; };
    // The match is on the whole code and its case: "cs" finds nothing though "CS" exists, and
    // "SPR" does not fall back to "SP". The quote in "x'y" must be taken as data and simply match
    // no row.
    for (const Case &c : {Case{"", 0}, Case{"cs", 0}, Case{"SPR", 0}, Case{"A", 0}, Case{"SOD", 1}, Case{"x'y", 0}}) {
        dm.OpenByCodigo(QString::fromLatin1(c.codigo));
        EXPECT_EQ(dm.DataSet().RecordCount(), c.rows) << c.codigo;
        EXPECT_EQ(dm.DataSet().Eof(), c.rows == 0) << c.codigo;
    }
    // With the list narrowed to SOD, finding TPL shows that the description lookup searches the
    // full list and not only the visible row.
    dm.OpenByCodigo(QStringLiteral("SOD"));
    EXPECT_EQ(dm.DescricaoDoCodigo(QStringLiteral("TPL")).value_or(QString()), QStringLiteral("TPL - Template"));
    EXPECT_FALSE(dm.DescricaoDoCodigo(QStringLiteral("tpl")).has_value());
    EXPECT_EQ(dm.DataSet().RecordCount(), 1);   // the lookup left the list as it was
    EXPECT_EQ(dm.FieldByName(QStringLiteral("CODIGO")).AsString(), QStringLiteral("SOD"));
}

TEST_F(CodeListsTest, ProcedureTablesForTheCombo)
{
    TdmInternalTabelaProcedimento dm;
    const QList<TItemCombo> antes = dm.ItensCombo();
    dm.OpenByCodigo(QStringLiteral("19"));
    EXPECT_EQ(dm.DataSet().RecordCount(), 1);
    EXPECT_EQ(dm.FieldByName(QStringLiteral("DESCRICAO")).AsString(), QStringLiteral("19 - TUSS - Materiais"));
    // The combo's entries are a copy: a lookup does not shrink them.
    EXPECT_EQ(antes.size(), 7);
    dm.OpenComboBox();
    EXPECT_EQ(Codigos(dm), (QStringList{"00", "18", "19", "20", "22", "90", "98"}));
    const QList<TItemCombo> itens = dm.ItensCombo(true);
    ASSERT_EQ(itens.size(), 8);
    EXPECT_EQ(itens.at(0).second, QStringLiteral("Todos"));
    EXPECT_EQ(itens.at(1).first.toString(), QStringLiteral("00"));
    EXPECT_EQ(itens.at(1).second, QStringLiteral("00 - Tabela Própria das Operadoras"));
}

TEST_F(CodeListsTest, SpecialTableOnlyForTheConfiguredContratado)
{
    auto &cnpj = TdmInternalTabelaProcedimento::CnpjContratado();
    // cnpj is a reference to the shared function itself, so the old one has to be copied before it
    // is replaced.
    const auto original = cnpj;
    cnpj = [] { return QStringLiteral("12.345.678/0001-95"); };
    {
        TdmInternalTabelaProcedimento semAjuste;
        EXPECT_FALSE(Codigos(semAjuste).contains(QStringLiteral("06")));
    }
    // The setting holds digits only while the function returns a punctuated number; table 06 must
    // still appear, so punctuation does not count in the comparison.
    GetConfig().setSystemValue(TdmInternalTabelaProcedimento::kChaveCnpjTabelaEspecial, QStringLiteral("12345678000195"));
    {
        TdmInternalTabelaProcedimento comAjuste;
        comAjuste.OpenComboBox();
        EXPECT_EQ(Codigos(comAjuste), (QStringList{"00", "06", "18", "19", "20", "22", "90", "98"}));
    }
    cnpj = [] { return QStringLiteral("11111111000191"); };
    {
        TdmInternalTabelaProcedimento outro;
        EXPECT_FALSE(Codigos(outro).contains(QStringLiteral("06")));
    }
    cnpj = original;
}

} // namespace
