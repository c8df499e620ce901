// The lots report over 10,000 lots of the several guide types (a third of
// them with two guides, guides with procedures, expenses, both or none),
// on the road the report window takes: the filter's statement opened into
// the dataset, the rows grouped and every page laid out, ready for the
// preview. In turns against the client library fetching the guides of the
// lots joined with their items grouped by guide (AncoraFirebird.h; target
// 1.6x); the fetch of the report's own statement is printed beside.

#include "reports/relatorios/uRelatorioLotes.h"
#include "platform/Dataset.h"

#include "Alternado.h"
#include "AncoraFirebird.h"
#include "BancoLoteSPSADT.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace {

// With 10,000 lots, 3,333 of them holding two guides, the fill below gives 13,333 guides and
// 26,666 items.
constexpr int kLotes = 10000;

// Each code here has its own WHEN in both CASE expressions of kJuncaoAgrupada, so the rows
// inserted don't reach the ELSE branches. The length is repeated as the literal 9 where a guide
// picks its type; the two must change together.
const char *const kTipos[] = {"A", "SP", "SPR", "SI", "RI", "SO", "OD", "HI", "CS"};

// The fixture's insurer, beneficiary, providers and contratado, and the lots.
struct Banco {
    // Built before the constructor's body runs, which then takes the connection from GetConfig()
    // and refers to providers it doesn't insert itself.
    BancoLoteSPSADT base{0, 0};
    // Guides inserted so far. It drives the ids and the spread of types, dates and items, and ends
    // as the row count that ComparaEmTurnos demands of both statements.
    int guias = 0;

    Banco()
    {
        Connection &c = GetConfig().Conexao();
        // Cleared first, so that the lots read are the ones inserted below and the rows can be
        // checked against guias.
        c.executeImmediate(QStringLiteral("DELETE FROM LOTE"));
        // One transaction covers all the inserts, with a single commit after the last lot.
        Transaction tr(c);
        SqlQuery op(c), ben(c), lote(c), guia(c), item(c);
        op.prepare(QStringLiteral("INSERT INTO OPERADORA (ID_OPERADORA, REGISTRO_ANS, CNPJ, NOME_FANTASIA, RAZAO_SOCIAL, "
                                  "ATIVO) VALUES (?, ?, ?, ?, ?, 'S')"));
        // Ids 910001 to 910004, the range that 910001 + n % 4 yields for the beneficiaries and the
        // lots below.
        for (int o = 1; o <= 4; ++o) {
            op.bindValue(0, 910000 + o);
            op.bindValue(1, QStringLiteral("%1").arg(400000 + o));
            op.bindValue(2, QStringLiteral("%1").arg(99999999000000LL + o));
            op.bindValue(3, QStringLiteral("Operadora %1").arg(o));
            op.bindValue(4, QStringLiteral("Operadora %1 S/A").arg(o));
            op.exec();
        }
        ben.prepare(QStringLiteral("INSERT INTO BENEFICIARIO (ID_BENEFICIARIO, ID_OPERADORA, NUMERO_CARTEIRA, NOME) "
                                   "VALUES (?, ?, ?, ?)"));
        // Ids 101 to 600. The card number is padded with zeros to 12 digits: 7 becomes
        // 000000000007.
        for (int b = 1; b <= 500; ++b) {
            ben.bindValue(0, 100 + b);
            ben.bindValue(1, 910001 + b % 4);
            ben.bindValue(2, QStringLiteral("%1").arg(b, 12, 10, QChar(u'0')));
            ben.bindValue(3, QStringLiteral("Beneficiário de nome bem comprido número %1").arg(b));
            ben.exec();
        }
        lote.prepare(QStringLiteral("INSERT INTO LOTE (ID_LOTE, ID_OPERADORA, SEQUENCIA, DATA_GERACAO, VERSAO_TISS) "
                                    "VALUES (?, ?, ?, ?, 430)"));
        // The fixed ids 7, 1, 2, 3 and 1 for contratado, professionals and place are the same in
        // every guide. The anchor reaches those names by LEFT JOIN, so an absent one would blank a
        // name without losing the row.
        guia.prepare(QStringLiteral("INSERT INTO GUIA (ID_GUIA, TIPO_GUIA, VERSAO_TISS, ID_OPERADORA, ID_BENEFICIARIO, "
                                    "ID_LOTE, NRO_GUIA_PRESTADOR, DATA_EMISSAO, ID_CONTRATADO_EXEC, ID_CONTRATADO_SOLIC, "
                                    "ID_PROFISSIONAL_EXEC, ID_PROFISSIONAL_SOLIC, ID_LOCAL_ATEND) "
                                    "VALUES (?, ?, 430, ?, ?, ?, ?, ?, 7, 1, 2, 3, 1)"));
        item.prepare(QStringLiteral("INSERT INTO GUIA_ITEM (ID_GUIA_ITEM, ID_GUIA, TIPO_ITEM, SEQUENCIA, VALOR_TOTAL) "
                                    "VALUES (?, ?, ?, ?, ?)"));
        int idItem = 0;
        for (int l = 1; l <= kLotes; ++l) {
            const int operadora = 910001 + l % 4;
            lote.bindValue(0, 100 + l);
            lote.bindValue(1, operadora);
            lote.bindValue(2, l);
            // Integer division puts twenty lots on a day: lots 20 to 39 fall on the second day,
            // lot 10,000 alone on the last, 500 days after the first.
            lote.bindValue(3, QDate(2025, 1, 1).addDays(l / 20));
            lote.exec();
            for (int g = 0; g < (l % 3 == 0 ? 2 : 1); ++g) {
                // The counter rises before it is used, so the first guide has id 1001 and, with 1
                // % 9, type SP; type A first comes with the ninth guide.
                const int id = 1000 + ++guias;
                guia.bindValue(0, id);
                guia.bindValue(1, QString::fromLatin1(kTipos[guias % 9]));
                guia.bindValue(2, operadora);
                // Stays within the 500 beneficiaries inserted: guide 499 takes 600 and guide 500
                // goes back to 101. The anchor joins BENEFICIARIO with an inner join, so an id
                // outside the range would cost it a row.
                guia.bindValue(3, 101 + guias % 500);
                guia.bindValue(4, 100 + l);
                guia.bindValue(5, QStringLiteral("G-%1").arg(id));
                guia.bindValue(6, QDate(2024, 12, 1).addDays(guias % 400));
                guia.exec();
                // 0 to 4 items: procedures, then expenses.
                const int itens = guias % 5;
                for (int s = 0; s < itens; ++s) {
                    item.bindValue(0, ++idItem);
                    item.bindValue(1, id);
                    // The types alternate from 0, so a guide with three items has two procedures
                    // and one expense, and a guide with one item has just a procedure.
                    item.bindValue(2, s % 2);
                    item.bindValue(3, s + 1);
                    // The raw amount varies with the item and stays above zero: item 1 gives 1334,
                    // and item 9973, where the remainder is 0, gives 100.
                    item.bindValue(4, QVariant::fromValue(Currency::fromRaw(qint64(idItem % 9973) * 1234 + 100)));
                    item.exec();
                }
            }
        }
        tr.commit();
        // The statistics of the new rows' indexes, as a database in use has them.
        SqlQuery indices(c);
        // Firebird doesn't refresh index selectivity as rows are inserted, and its optimizer
        // chooses plans by it. TRIM drops the blanks that pad the system column before the name
        // goes between double quotes.
        indices.exec(QStringLiteral("SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE RDB$RELATION_NAME IN "
                                    "('LOTE', 'GUIA', 'GUIA_ITEM', 'BENEFICIARIO', 'OPERADORA')"));
        for (const auto &row : indices.rows())
            c.executeImmediate(QStringLiteral("SET STATISTICS INDEX \"%1\"").arg(row[0].toString()));
    }
};

Banco &banco()
{
    // Filled on the first call and shared afterwards, so callers call it once before they time
    // anything.
    static Banco b;
    return b;
}

// The guides of the lots joined with their items grouped once by guide:
// the report's columns straight from its sources.
const QString kJuncaoAgrupada = QStringLiteral(
    "SELECT LT.ID_LOTE, OP.REGISTRO_ANS, B.NOME, G.DATA_EMISSAO,"
    " CAST(COALESCE(B.NUMERO_CARTEIRA, '') || ' - ' || COALESCE(SUBSTRING(B.NOME FROM 1 FOR 25), '') AS VARCHAR(60)),"
    " G.ID_GUIA, LT.DATA_GERACAO,"
    " CAST(COALESCE(OP.REGISTRO_ANS, '') || ' - ' || COALESCE(OP.NOME_FANTASIA, '') AS VARCHAR(120)),"
    " CAST(CASE G.TIPO_GUIA WHEN 'A' THEN 'Solicitação SP/SADT' WHEN 'SP' THEN 'Faturamento SP/SADT'"
    "  WHEN 'SPR' THEN 'Solicitação Prorrogação' WHEN 'SI' THEN 'Solicitação Internação'"
    "  WHEN 'RI' THEN 'Faturamento Resumo de Internação' WHEN 'SO' THEN 'Solicitação Odontologia'"
    "  WHEN 'OD' THEN 'Faturamento Odontológica' WHEN 'HI' THEN 'Faturamento Honorário Individual'"
    "  WHEN 'CS' THEN 'Faturamento Consulta' ELSE G.TIPO_GUIA END AS VARCHAR(40)),"
    " G.NRO_GUIA_PRESTADOR,"
    " CAST(CASE WHEN G.TIPO_GUIA IN ('A', 'SP', 'SI') THEN '(CS) ' || COALESCE(CS.NOME, '')"
    "  WHEN G.TIPO_GUIA IN ('SPR', 'SO') THEN '(PS) ' || COALESCE(PS.NOME, '')"
    "  WHEN G.TIPO_GUIA IN ('RI', 'OD', 'CS') THEN '(PE) ' || COALESCE(PE.NOME, '')"
    "  WHEN G.TIPO_GUIA = 'HI' THEN '(LA) ' || COALESCE(LA.NOME, '')"
    "  ELSE '(CE) ' || COALESCE(CE.NOME, '') END AS VARCHAR(120)),"
    " COALESCE(I.QD, 0), I.TD, COALESCE(I.QP, 0), I.TP"
    " FROM LOTE LT JOIN OPERADORA OP ON OP.ID_OPERADORA = LT.ID_OPERADORA"
    " JOIN GUIA G ON G.ID_LOTE = LT.ID_LOTE"
    " LEFT JOIN (SELECT GI.ID_GUIA, COUNT(CASE WHEN GI.TIPO_ITEM = 1 THEN 1 END) QD,"
    "  SUM(CASE WHEN GI.TIPO_ITEM = 1 THEN GI.VALOR_TOTAL END) TD, COUNT(CASE WHEN GI.TIPO_ITEM = 0 THEN 1 END) QP,"
    "  SUM(CASE WHEN GI.TIPO_ITEM = 0 THEN GI.VALOR_TOTAL END) TP"
    "  FROM LOTE L2 JOIN GUIA G2 ON G2.ID_LOTE = L2.ID_LOTE JOIN GUIA_ITEM GI ON GI.ID_GUIA = G2.ID_GUIA"
    "  WHERE L2.ID_LOTE > 0 AND GI.TIPO_ITEM IN (0, 1) GROUP BY GI.ID_GUIA) I ON I.ID_GUIA = G.ID_GUIA"
    " JOIN BENEFICIARIO B ON B.ID_BENEFICIARIO = G.ID_BENEFICIARIO"
    " LEFT JOIN PRESTADOR_EXECUTANTE PE ON PE.ID_PRESTADOR_EXECUTANTE = G.ID_PROFISSIONAL_EXEC"
    " LEFT JOIN PRESTADOR_EXECUTANTE PS ON PS.ID_PRESTADOR_EXECUTANTE = G.ID_PROFISSIONAL_SOLIC"
    " LEFT JOIN CONTRATADO CE ON CE.ID_CONTRATADO = G.ID_CONTRATADO_EXEC"
    " LEFT JOIN PRESTADOR_EXECUTANTE CS ON CS.ID_PRESTADOR_EXECUTANTE = G.ID_CONTRATADO_SOLIC"
    " LEFT JOIN PRESTADOR_EXECUTANTE LA ON LA.ID_PRESTADOR_EXECUTANTE = G.ID_LOCAL_ATEND"
    " WHERE LT.ID_LOTE > 0 ORDER BY 1, 2, 3, 4, 6");

// The report window's road: the statement of the filter opened, the rows
// grouped and every page laid out.
[[gnu::noinline]] int Relatorio()
{
    // Filter, dataset and layout are local, so each timed run pays for opening, grouping and
    // laying out, and for releasing them.
    TFiltroLotes filtro;
    filtro.DataGeracaoIni = filtro.DataGeracaoFim = QString::fromUtf16(kDataVazia);
    Dataset dados;
    RelatorioLotes::Abre(dados, filtro);
    TqrRelatorioLotes layout(dados, RelatorioLotes::Titulo(filtro));
    const TqrPreparedReport paginas = layout.Prepare();
    return paginas.PageCount();
}

void BM_RelatorioLotes(benchmark::State &state)
{
    // Called ahead of the loop to keep the filling of the database out of the measured time.
    banco();
    int paginas = 0;
    for (auto _ : state) paginas = Relatorio();
    state.counters["paginas"] = paginas;
    state.counters["guias"] = banco().guias;
}
BENCHMARK(BM_RelatorioLotes)->Unit(benchmark::kMillisecond)->Iterations(3);

void ComparaEmTurnos()
{
    // The variable counts as set even when empty. Returning here, before banco(), also spares the
    // fill when the benchmark itself was filtered out.
    if (qEnvironmentVariableIsSet("BENCH_SEM_TURNOS")) return;
    Banco &b = banco();
    Connection &c = GetConfig().Conexao();
    // Both statements are constructed outside the timed calls, so the rounds measure Le() alone.
    AncoraFirebird::Comando juncao(c, kJuncaoAgrupada);
    QVariantList parametros;
    TFiltroLotes filtro;
    // Nothing is bound from parametros, so the filter has to remain one whose statement has no
    // placeholders.
    AncoraFirebird::Comando proprio(c, RelatorioLotes::Sql(filtro, parametros));
    // Both must return one row per guide, or the times would compare different work. The check
    // also reads each statement once before the rounds begin.
    if (juncao.Le() != b.guias || proprio.Le() != b.guias) std::abort();
    std::printf("\nIn turns, medians of the rounds (%d lots, %d guides, %d pages):\n", kLotes, b.guias, Relatorio());
    ComparaAlternado("lots report, pages ready", "grouped join fetched", &Relatorio, [&] { juncao.Le(); }, 9, 1.6);
    // Beside: the report's own statement through the client library.
    std::vector<double> meu, ancora;
    QElapsedTimer t;
    for (int r = 0; r < 9; ++r) {
        for (int lado = 0; lado < 2; ++lado) {
            // True when it is the turn of the report's own statement. Round 0 runs it first, round
            // 1 runs the join first, and so on, so neither side always follows the other; each
            // ends with nine samples.
            const bool primeiro = (r + lado) % 2 == 0;
            t.start();
            primeiro ? proprio.Le() : juncao.Le();
            (primeiro ? meu : ancora).push_back(double(t.nsecsElapsed()) / 1e6);
        }
    }
    // Information only, with no target. The ratio prints as 0 when the anchor's median isn't above
    // zero, which avoids the division.
    std::printf("%-34s %9.2f ms   grouped join fetched %9.2f ms   ratio %5.2f\n", "report's own statement fetched",
                Mediana(meu), Mediana(ancora), Mediana(ancora) > 0 ? Mediana(meu) / Mediana(ancora) : 0);
}

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin when the application object is constructed, so the default must
    // be in place before that; a value already set wins.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Initialize takes out the flags it knows, so whatever remains is a mistyped option, and the
    // run ends before the slow fill.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    ComparaEmTurnos();
    benchmark::Shutdown();
    FreeGlobals();
    return CodigoDeSaida();
}
