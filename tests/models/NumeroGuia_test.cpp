/*
 * Draws guide numbers from the numbered series and checks them against the counters kept in
 * SYS_CONFIG, where each series has its own CHAVE and the last number drawn is stored as text in
 * VALOR. A draw reads the counter, steps past numbers already stored in GUIA, saves the new value
 * and returns the prefix with the number padded to eight digits. The tests cover a missing or
 * malformed counter, a draw inside a caller's transaction, and two processes drawing at once. In
 * that last test the parent starts NumeroGuiaEstacao.DISABLED_Sorteia as a child and reads the
 * numbers from its printed lines.
 */
#include "registries/RegistryFixture.h"

#include "models/umdlNumeroGuia.h"
#include "support/EstacoesTeste.h"

#include <QSet>
#include <functional>
#include <iostream>

namespace {

class NumeroGuiaTest : public RegistryTest {
protected:
    QVariant valor(const QString &chave)
    {
        return scalar(QStringLiteral("SELECT VALOR FROM SYS_CONFIG WHERE CHAVE = ?"), {chave});
    }
    void setValor(const QString &chave, const QString &v)
    {
        // MATCHING (CHAVE) makes this work whether or not the counter row exists yet, so a test
        // can set a value before the first draw.
        exec(QStringLiteral("UPDATE OR INSERT INTO SYS_CONFIG (CHAVE, VALOR) VALUES (?, ?) MATCHING (CHAVE)"), {chave, v});
    }
    void guiaComNumero(const QString &numero)
    {
        // Static, so the keys keep rising over calls in one process: the first guide gets 5001,
        // the next 5002, and none collide.
        static int id = 5000;
        exec(QStringLiteral("INSERT INTO GUIA (ID_GUIA, TIPO_GUIA, NRO_GUIA_PRESTADOR) VALUES (?, 'CS', ?)"), {++id, numero});
    }
};

// Shared by the child, which draws this many, and the parent, which expects twice as many from two
// children. Both have to use the same value.
const int kNumerosPorProcesso = 40;

} // namespace

TEST_F(NumeroGuiaTest, EverySeriesHasItsKeyAndPrefix)
{
    struct Caso {
        std::function<std::unique_ptr<TmdlNumeroGuia>()> cria;
        const char *chave;
        const char *primeiro;
    } casos[] = {
        {[] { return std::make_unique<TmdlNumeroGuiaConsulta>(); }, "GUIA_CONSULTA", "CS00000001"},
        {[] { return std::make_unique<TmdlNumeroGuiaSPSADT>(); }, "GUIA_SPSADT", "SP00000001"},
        {[] { return std::make_unique<TmdlNumeroGuiaSPSADT_A>(); }, "GUIA_SPSADT_A", "A00000001"},
        {[] { return std::make_unique<TmdlNumeroGuiaHonorario>(); }, "GUIA_HONORARIO", "HI00000001"},
        {[] { return std::make_unique<TmdlNumeroGuiaOdontologica>(); }, "GUIA_ODONTOLOGICA", "OD00000001"},
        {[] { return std::make_unique<TmdlNumeroGuiaSolicitacaoOdonto>(); }, "GUIA_SOLICITACAO_ODONTO", "SO00000001"},
        {[] { return std::make_unique<TmdlNumeroGuiaSolicitacaoInternacao>(); }, "GUIA_SOLICITACAO_INTERNACAO", "SI00000001"},
        {[] { return std::make_unique<TmdlNumeroGuiaSolicitacaoProrrogacao>(); }, "GUIA_SOLICITACAO_PRORROGACAO", "SPR00000001"},
        {[] { return std::make_unique<TmdlNumeroGuiaResumoInternacao>(); }, "GUIA_RESUMO_INTERNACAO", "RI00000001"},
    };
    for (const Caso &c : casos) {
        const QString chave = QString::fromLatin1(c.chave);
        // Checked inside the loop, after the earlier series have drawn: a series that reused an
        // earlier one's key would find a counter here and stop the test.
        ASSERT_FALSE(valor(chave).isValid()) << c.chave << ": a new database has no counter yet";
        EXPECT_EQ(c.cria()->getNumeroGuia(), QString::fromLatin1(c.primeiro)) << c.chave;
        EXPECT_EQ(valor(chave).toString(), QStringLiteral("1")) << c.chave;
    }
    // Each series advanced once: SP and A did not share a counter.
    EXPECT_EQ(TmdlNumeroGuiaSPSADT().getNumeroGuia(), QStringLiteral("SP00000002"));
    EXPECT_EQ(TmdlNumeroGuiaSPSADT_A().getNumeroGuia(), QStringLiteral("A00000002"));
}

TEST_F(NumeroGuiaTest, CounterValuesAndStoredNumbers)
{
    // Both guides stay for the whole table of cases. From 41 the next number is 42, which is
    // taken, as is 43, so the draw gives 44 and stores 44.
    guiaComNumero(QStringLiteral("CS00000042"));
    guiaComNumero(QStringLiteral("CS00000043"));
    struct Caso {
        const char *valor;
        const char *numero;
        const char *valorDepois;
    } casos[] = {
        {"41", "CS00000044", "44"},          // skips the numbers typed into stored guides
        {"abc", "CS00000001", "1"},          // not an integer: counts as 0
        {"", "CS00000001", "1"},
        {" 7 ", "CS00000008", "8"},
        {"99999999", "CS100000000", "100000000"},   // more digits, no wrap
        {"-3", "CS00000001", "1"},           // a negative counter would make a malformed number
    };
    for (const Caso &c : casos) {
        // Overwrites what the previous case left, so no case depends on the order of the table.
        setValor(QStringLiteral("GUIA_CONSULTA"), QString::fromLatin1(c.valor));
        TmdlNumeroGuiaConsulta serie;
        EXPECT_EQ(serie.getNumeroGuia(), QString::fromLatin1(c.numero)) << c.valor;
        EXPECT_EQ(valor(QStringLiteral("GUIA_CONSULTA")).toString(), QString::fromLatin1(c.valorDepois)) << c.valor;
    }
    // With no transaction opened by the caller, the draws must close whatever they open
    // themselves.
    EXPECT_FALSE(GetConfig().Conexao().inTransaction());
}

TEST_F(NumeroGuiaTest, JoinsTheCallersTransaction)
{
    {
        Transaction tr(GetConfig().Conexao());
        EXPECT_EQ(TmdlNumeroGuiaHonorario().getNumeroGuia(), QStringLiteral("HI00000001"));
        // Left without commit: the counter goes back with the caller's work.
    }
    // The row was first created inside the abandoned transaction, so it is gone altogether, not
    // set to 0, and the next draw gives 1 again.
    EXPECT_FALSE(valor(QStringLiteral("GUIA_HONORARIO")).isValid());
    EXPECT_EQ(TmdlNumeroGuiaHonorario().getNumeroGuia(), QStringLiteral("HI00000001"));
}

// Two workstations drawing numbers of one series at the same time: every
// number is handed out once and the counter ends at the total.
TEST_F(NumeroGuiaTest, TwoWorkstationsNeverGetTheSameNumber)
{
    // The DISABLED_ prefix keeps the child test out of a normal run; here it is started by name,
    // twice, on this test's database.
    const auto saidas = TestEnv::RodaEstacoes(2, QStringLiteral("NumeroGuiaEstacao.DISABLED_Sorteia"), folder.databasePath());
    for (const auto &s : saidas) {
        ASSERT_TRUE(s.terminou);
        EXPECT_EQ(s.exitCode, 0) << s.saida.toStdString() << s.erros.toStdString();
    }
    const QStringList numeros = TestEnv::LinhasCom(saidas, QStringLiteral("NUMERO "));
    ASSERT_EQ(numeros.size(), 2 * kNumerosPorProcesso);
    // A set drops repeats, so equal sizes mean no number came out twice.
    const QSet<QString> distintos(numeros.begin(), numeros.end());
    EXPECT_EQ(distintos.size(), numeros.size()) << numeros.join(u' ').toStdString();
    EXPECT_TRUE(distintos.contains(QStringLiteral("SP00000001")));
    // 2 * 40 = 80, padded to eight digits: SP00000080. Eighty distinct numbers, with the first and
    // the last present and the counter at 80, leave no gap.
    EXPECT_TRUE(distintos.contains(QStringLiteral("SP%1").arg(2 * kNumerosPorProcesso, 8, 10, QChar(u'0'))));
    EXPECT_EQ(valor(QStringLiteral("GUIA_SPSADT")).toInt(), 2 * kNumerosPorProcesso);
}

// One workstation of the test above: run by it as a separate process.
TEST(NumeroGuiaEstacao, DISABLED_Sorteia)
{
    if (!TestEnv::ConectaEstacao()) GTEST_SKIP();
    for (int i = 0; i < kNumerosPorProcesso; ++i) {
        TmdlNumeroGuiaSPSADT serie;
        // The parent picks out its lines by the "NUMERO " prefix, so the text here and there must
        // stay the same.
        std::cout << "NUMERO " << serie.getNumeroGuia().toStdString() << std::endl;
    }
    TestEnv::DesconectaEstacao();
}
