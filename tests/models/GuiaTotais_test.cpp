/*
 * Runs CalculaProcedimentos against guides stored with known totals and compares the ten total
 * fields afterwards. The first test feeds items of several tables and expense codes to guides of
 * five types. The second covers the states in which the totals must stay as they were, and shows
 * that new totals reach the database only through a later Post. In both, items must be stored
 * before the guide is opened, and the dataset must be in edit state for anything to change.
 */
#include "GuiaFixture.h"

namespace {

// Amounts are text that moeda turns into currency, so decimals such as 1.10 never pass through
// floating point.
struct ItemTotal {
    const char *tabela;
    int despesa;
    const char *valor;
    const char *us = "0";
    const char *franquia = "0";
};

// A field left out of a case's designated initialiser keeps "0". As stored totals start at 99,
// that demands a reset to zero, not just an untouched field.
struct Totais {
    const char *servicos = "0", *taxas = "0", *diarias = "0", *gases = "0", *opme = "0", *materiais = "0",
               *medicamentos = "0", *franquia = "0", *us = "0", *geral = "0";
};

struct CasoTotais {
    const char *nome;
    const char *tipo;
    std::vector<ItemTotal> itens;
    Totais esperado;
};

class GuiaTotaisTest : public GuiaTest {
protected:
    // Every total of the stored guide starts at 99 so that a total left alone shows.
    void guiaComTotais(int id, const QString &tipo)
    {
        QMap<QString, QVariant> totais;
        for (const char *c : {"TOTAL_SERVICOS", "TOTAL_TAXAS", "TOTAL_DIARIAS", "TOTAL_GASES", "TOTAL_OPME", "TOTAL_MATERIAIS",
                              "TOTAL_MEDICAMENTOS", "TOTAL_FRANQUIA", "QUANTIDADE_TOTAL_US", "TOTAL_GERAL"})
            totais[QLatin1String(c)] = QVariant::fromValue(moeda("99"));
        guia(id, tipo, totais);
    }
    // Reads the fields of the open dataset, not the stored row, so totals not yet posted can be
    // checked. The name of the case and the column go into the message because one test runs many
    // cases.
    void confere(const TdmGUIA &dm, const Totais &t, const char *nome)
    {
        const std::pair<const char *, const char *> campos[] = {
            {"TOTAL_SERVICOS", t.servicos}, {"TOTAL_TAXAS", t.taxas}, {"TOTAL_DIARIAS", t.diarias},
            {"TOTAL_GASES", t.gases}, {"TOTAL_OPME", t.opme}, {"TOTAL_MATERIAIS", t.materiais},
            {"TOTAL_MEDICAMENTOS", t.medicamentos}, {"TOTAL_FRANQUIA", t.franquia},
            {"QUANTIDADE_TOTAL_US", t.us}, {"TOTAL_GERAL", t.geral}};
        for (const auto &[campo, valor] : campos)
            EXPECT_EQ(dm.FieldByName(QLatin1String(campo)).AsCurrency().toPlain(), moeda(valor).toPlain())
                << nome << ": " << campo;
    }
};

TEST_F(GuiaTotaisTest, TotaisPorTipoDeGuiaTabelaEDespesa)
{
    // In the RI case the items add up to 39.60 but the general total is 31.90, the sum of the five
    // expected parts (8.8 + 3.3 + 6.6 + 5.5 + 7.7), so 7.70 must stay out of it. The two OD items
    // give 10 + 20 = 30 in services, 2.5 + 1 = 3.5 in US and 1.25 + 0.75 = 2 in franquia, while
    // the general total stays 99.
    const CasoTotais casos[] = {
        {"SP procedure and daily rate", "SP", {{"22", 0, "100.00"}, {"18", 5, "30.00"}},
         {.servicos = "100", .diarias = "30", .geral = "130"}},
        {"SP table 18 without expense code", "SP", {{"18", 0, "10.00"}, {"18", 0, "15.00"}}, {.geral = "25"}},
        {"SP table 19 OPME, not material", "SP", {{"19", 8, "40.00"}}, {.opme = "40", .geral = "40"}},
        {"RI expense codes", "RI",
         {{"19", 0, "1.10"}, {"20", 0, "2.20"}, {"20", 7, "3.30"}, {"19", 3, "4.40"}, {"20", 2, "5.50"},
          {"18", 1, "6.60"}, {"18", 9, "7.70"}, {"00", 0, "8.80"}},
         {.servicos = "8.8", .taxas = "3.3", .gases = "6.6", .materiais = "5.5", .medicamentos = "7.7", .geral = "31.9"}},
        {"HI carries its total alone", "HI", {{"22", 0, "50.00"}, {"22", 0, "70.00"}}, {.geral = "120"}},
        {"OD keeps its general total", "OD", {{"22", 0, "10.00", "2.5", "1.25"}, {"22", 0, "20.00", "1", "0.75"}},
         {.servicos = "30", .franquia = "2", .us = "3.5", .geral = "99"}},
        {"CS items add to nothing", "CS", {{"22", 0, "10.00"}}, {.geral = "99"}},
    };
    // Each case gets its own guide, 101 onwards, so items of one case cannot add to another.
    int id = 100;
    for (const CasoTotais &c : casos) {
        guiaComTotais(++id, QLatin1String(c.tipo));
        int seq = 0;
        for (const ItemTotal &i : c.itens)
            item(id, ++seq, QLatin1String(i.tabela), i.despesa, QLatin1String(i.valor),
                 {{QStringLiteral("QUANTIDADE_US"), QVariant::fromValue(moeda(i.us))},
                  {QStringLiteral("FRANQUIA_COPARTICIPACAO"), QVariant::fromValue(moeda(i.franquia))}});
        TdmGUIA dm;
        dm.OpenByPrimaryKey(id);
        // Without Edit the calculation leaves every total as it is, as the next test shows.
        dm.DataSet().Edit();
        dm.CalculaProcedimentos();
        confere(dm, c.esperado, c.nome);
        dm.DataSet().Cancel();
    }
}

TEST_F(GuiaTotaisTest, SemItensOuForaDeEdicaoNadaMuda)
{
    const Totais intactos{.servicos = "99", .taxas = "99", .diarias = "99", .gases = "99", .opme = "99",
                          .materiais = "99", .medicamentos = "99", .franquia = "99", .us = "99", .geral = "99"};
    // With no items the totals stay at 99; an empty guide is not summed to zero.
    guiaComTotais(1, QStringLiteral("SP"));
    TdmGUIA dm;
    dm.OpenByPrimaryKey(1);
    dm.DataSet().Edit();
    dm.CalculaProcedimentos();
    confere(dm, intactos, "no items");
    dm.DataSet().Cancel();

    item(1, 1, QStringLiteral("22"), 0, QStringLiteral("10"));
    dm.OpenByPrimaryKey(1);
    dm.CalculaProcedimentos();   // browse state
    confere(dm, intactos, "browse");
    EXPECT_EQ(dm.DataSet().State(), DatasetState::dsBrowse);
    // Nor while a new guide is typed, even one that names a guide with items.
    dm.DataSet().Append();
    // Guide 1 has an item of 10 by now, so a calculation that looked only at the key would turn
    // these totals into 10.
    dm.FieldByName(QStringLiteral("ID_GUIA")).SetAsInteger(1);
    dm.FieldByName(QStringLiteral("TIPO_GUIA")).SetAsString(QStringLiteral("SP"));
    dm.FieldByName(QStringLiteral("TOTAL_SERVICOS")).SetAsCurrency(moeda("99"));
    dm.FieldByName(QStringLiteral("TOTAL_GERAL")).SetAsCurrency(moeda("99"));
    dm.CalculaProcedimentos();
    EXPECT_EQ(dm.FieldByName(QStringLiteral("TOTAL_SERVICOS")).AsCurrency(), moeda("99"));
    EXPECT_EQ(dm.FieldByName(QStringLiteral("TOTAL_GERAL")).AsCurrency(), moeda("99"));
    dm.DataSet().Cancel();
    dm.OpenByPrimaryKey(1);
    // It never posts: the stored totals stay until the screen saves.
    dm.DataSet().Edit();
    dm.CalculaProcedimentos();
    EXPECT_EQ(scalar(QStringLiteral("SELECT TOTAL_GERAL FROM GUIA WHERE ID_GUIA = 1")).value<Currency>(), moeda("99"));
    // Only this Post writes the 10 of the single item over the stored 99.
    dm.DataSet().Post();
    EXPECT_EQ(scalar(QStringLiteral("SELECT TOTAL_GERAL FROM GUIA WHERE ID_GUIA = 1")).value<Currency>(), moeda("10"));
}

} // namespace
