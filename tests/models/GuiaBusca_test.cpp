/*
 * Checks the guide search, where conditions chained on Filtros() decide which guides the next Open
 * reads. The fixture stores four guides that differ in insurer, type and lot, and every expected
 * list of keys refers to them. The filter object belongs to the search and keeps its conditions
 * until Clear.
 */
#include "GuiaFixture.h"

#include "models/udsGuiasOperadoras.h"
#include "platform/Errors.h"

namespace {

class GuiaBuscaTest : public GuiaTest {
protected:
    // Keys come in dataset order, so comparing them checks the order too.
    QList<int> chaves()
    {
        QList<int> r;
        Dataset &d = busca.DataSet();
        for (d.First(); !d.Eof(); d.Next()) r << d.FieldByName(QStringLiteral("ID_GUIA")).AsInteger();
        return r;
    }
    void SetUp() override
    {
        GuiaTest::SetUp();
        op = operadora(QStringLiteral("000410"));
        outra = operadora(QStringLiteral("000321"));
        const int maria = beneficiario(op, QStringLiteral("111"), QStringLiteral("Maria"));
        // Lots 5 and 6 make guides 1 and 4 sent; lot 0 and a null lot both count as not sent.
        guia(1, QStringLiteral("SP"), {{QStringLiteral("ID_OPERADORA"), op}, {QStringLiteral("ID_LOTE"), 5}, {QStringLiteral("ID_BENEFICIARIO"), maria}});
        guia(2, QStringLiteral("SP"), {{QStringLiteral("ID_OPERADORA"), op}, {QStringLiteral("ID_LOTE"), 0}});
        guia(3, QStringLiteral("CS"), {{QStringLiteral("ID_OPERADORA"), op}});   // lot null
        guia(4, QStringLiteral("SP"), {{QStringLiteral("ID_OPERADORA"), outra}, {QStringLiteral("ID_LOTE"), 6}});
    }
    int op = 0, outra = 0;
    TdsGuiasOperadora busca;
};

TEST_F(GuiaBuscaTest, CondicoesPorOperadoraTipoESituacaoDoLote)
{
    const struct {
        const char *nome;
        // A function, because the conditions need op, which is known only once SetUp has run.
        std::function<void(TFiltros &)> filtra;
        QList<int> guias;
    } casos[] = {
        {"none", [](TFiltros &) {}, {1, 2, 3, 4}},
        {"empty insurer and type", [](TFiltros &f) { f.andOperadoraIgual(QString()).andTipoGuia(QString()); }, {1, 2, 3, 4}},
        {"insurer", [&](TFiltros &f) { f.andOperadoraIgual(QString::number(op)); }, {1, 2, 3}},
        {"insurer and type", [&](TFiltros &f) { f.andOperadoraIgual(QString::number(op)).andTipoGuia(QStringLiteral("SP")); }, {1, 2}},
        {"sent", [](TFiltros &f) { f.andSomenteEnviadas(true); }, {1, 4}},
        {"not only sent", [](TFiltros &f) { f.andSomenteEnviadas(false); }, {1, 2, 3, 4}},
        {"insurer, type, sent", [&](TFiltros &f) {
             f.andOperadoraIgual(QString::number(op)).andTipoGuia(QStringLiteral("SP")).andSomenteEnviadas(true);
         }, {1}},
        {"quote in a type", [](TFiltros &f) { f.andTipoGuia(QStringLiteral("S'")); }, {}},
    };
    for (const auto &c : casos) {
        // Clear comes first, or the conditions of the previous case would still apply.
        c.filtra(busca.Filtros().Clear());
        busca.Open();
        EXPECT_EQ(chaves(), c.guias) << c.nome;
    }
    // Values are bound as parameters and do not appear in the text.
    EXPECT_EQ(busca.Filtros().Clear().andOperadoraIgual(QString::number(op)).andTipoGuia(QStringLiteral("SP")).getSql(),
              QStringLiteral("GI.ID_OPERADORA = ? AND GI.TIPO_GUIA = ?"));
}

TEST_F(GuiaBuscaTest, SemCondicaoNaoHaWhereENomesVemDaJuncao)
{
    busca.Filtros().Clear();
    busca.Open();
    EXPECT_FALSE(busca.SQL().contains(QStringLiteral("WHERE")));
    // All four must appear, though SetUp names a beneficiary only for guide 1.
    ASSERT_EQ(busca.DataSet().RecordCount(), 4);
    EXPECT_EQ(busca.DataSet().FieldByName(QStringLiteral("BENEFICIARIO")).AsString(), QStringLiteral("Maria"));
    // The text is refused when the condition is added, before any Open.
    EXPECT_THROW(busca.Filtros().andOperadoraIgual(QStringLiteral("1 OR 1=1")), EVelmorante);
}

} // namespace
