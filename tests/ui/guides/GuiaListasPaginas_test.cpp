// The guide lists read their rows a page at a time: the first rows show
// before the rest is read, scrolling reads on to the last, and the search
// and the sort done by the engine give the rows and the order that the
// same rules give over every row in memory.
#include "ui/guides/GuiaTelaFixture.h"

#include "models/udmGUIA.h"
#include "screens/guides/ufrmGuiaListViewBase.h"
#include "ui/uRegistroTelas.h"

#include <QComboBox>
#include <QHeaderView>
#include <QScrollBar>

namespace {

// Most checks compare two windows of the same list over the same rows, one paged and one read
// whole, so the expected rows come from the program's own rules in memory and not from tables
// written by hand. Abre makes either window and Ordem reads its keys.
class GuiaListasPaginasTest : public GuiaTelaTest {
protected:
    // The consulta list, paged as the program opens it or read whole as before.
    static std::unique_ptr<TfrmGuiaListViewBase> Abre(bool paginas)
    {
        std::unique_ptr<QWidget> w = RegistroTelas::Cria(QStringLiteral("TfrmGuiaConsultaListView"));
        std::unique_ptr<TfrmGuiaListViewBase> r(qobject_cast<TfrmGuiaListViewBase *>(w.release()));
        if (!r) {
            ADD_FAILURE() << "no consulta list";
            return nullptr;
        }
        // A packet size of 0 turns paging off. It is set before the window shows and before the
        // filter below lists again, so those reads already run without a page limit.
        if (!paginas) r->Model().DataSet().SetPacketRecords(0);
        r->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(r.get()));
        r->cbEnviadas->setCurrentIndex(2);   // "Todas"
        QCoreApplication::processEvents();
        return r;
    }
    // The keys of the rows in the list's order, every row read.
    static QList<int> Ordem(TfrmGuiaListViewBase &l)
    {
        Dataset &ds = l.Model().DataSet();
        // RecordCount counts the rows read so far, so without this a paged list would give its
        // first page and the comparison with the whole list would fail.
        ds.FetchAll();
        QList<int> r;
        const int id = ds.FieldByName(QStringLiteral("ID_GUIA")).Index();
        for (int i = 0; i < ds.RecordCount(); ++i) r << ds.RowValue(i, id).toInt();
        return r;
    }
    int Beneficiario(const QString &nome, const QString &carteira)
    {
        // RDB$DATABASE holds a single row, so the select advances the generator once and gives one
        // new key.
        const int id = Scalar(QStringLiteral("SELECT GEN_ID(GEN_BENEFICIARIO_ID, 1) FROM RDB$DATABASE")).toInt();
        Exec(QStringLiteral("INSERT INTO BENEFICIARIO (ID_BENEFICIARIO, ID_OPERADORA, NUMERO_CARTEIRA, NOME) VALUES (?, ?, ?, ?)"),
             {id, idOperadora, carteira, nome});
        return id;
    }
    void Guia(int id, int beneficiario, const QDate &emissao, const QVariant &valor, int lote = 0)
    {
        Exec(QStringLiteral("INSERT INTO GUIA (ID_GUIA, TIPO_GUIA, ID_OPERADORA, ID_BENEFICIARIO, ID_LOTE, NRO_GUIA_PRESTADOR, "
                            "DATA_EMISSAO, ID_CONTRATADO_EXEC, ID_PROFISSIONAL_EXEC, ID_PROFISSIONAL_SOLIC, VERSAO_TISS) "
                            "VALUES (?, 'CS', ?, ?, ?, ?, ?, 7, 5, 5, 400)"),
             {id, idOperadora, beneficiario, lote, QStringLiteral("N%1").arg(id), emissao});
        // An invalid QVariant leaves the guide without any item, which puts guides with no value
        // among the rows. The cast keeps four decimals, so 0.0049 and 0.005 stay different values
        // in the table.
        if (valor.isValid())
            Exec(QStringLiteral("INSERT INTO GUIA_ITEM (ID_GUIA_ITEM, ID_GUIA, SEQUENCIA, TIPO_ITEM, VALOR_TOTAL) "
                                "VALUES (GEN_ID(GEN_GUIA_ITEM_ID, 1), ?, 1, 0, CAST(? AS NUMERIC(18,4)))"),
                 {id, valor});
    }
};

TEST_F(GuiaListasPaginasTest, SixtyThousandGuidesShowAPageFirstAndScrollingReachesTheLast)
{
    // The block runs in the engine, so 60000 rows cost one call. Dates go back MOD(I * 7, 1500)
    // days: I = 1 gives 24 November 2026. As 7 and 1500 share no factor, 1500 dates come up, 40
    // guides on each, and the key must settle the ties. The first row expected is 59500 (I =
    // 58500, 0 days back) and the last 1857 (I = 857, 1499 days back).
    GetConfig().Conexao().executeImmediate(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (:I < 60000) DO BEGIN "
        "INSERT INTO GUIA (ID_GUIA, TIPO_GUIA, ID_OPERADORA, ID_BENEFICIARIO, ID_LOTE, NRO_GUIA_PRESTADOR, DATA_EMISSAO, "
        "ID_CONTRATADO_EXEC, ID_PROFISSIONAL_EXEC, ID_PROFISSIONAL_SOLIC, VERSAO_TISS) VALUES (1000 + :I, 'CS', %1, %2, "
        "0, 'N' || :I, DATEADD(-MOD(:I * 7, 1500) DAY TO DATE '2026-12-01'), 7, 5, 5, 400); I = :I + 1; END END")
                              .arg(idOperadora)
                              .arg(idBeneficiario));
    QList<int> esperada;
    {
        SqlQuery q(GetConfig().Conexao());
        q.exec(QStringLiteral("SELECT ID_GUIA FROM GUIA WHERE TIPO_GUIA = 'CS' ORDER BY DATA_EMISSAO DESC, ID_GUIA DESC"));
        for (const auto &row : q.rows()) esperada << row[0].toInt();
    }
    // This also proves that no other consulta guide was in the table, which the exact counts below
    // rely on.
    ASSERT_EQ(esperada.size(), 60000);
    auto w = Abre(true);
    ASSERT_TRUE(w);
    Dataset &ds = w->Model().DataSet();
    const int pagina = TfrmGuiaListViewBase::kLinhasPorPagina;
    EXPECT_EQ(ds.RecordCount(), pagina) << "only the first page is read to show the list";
    EXPECT_TRUE(ds.CanFetchMore());
    const int coluna = w->dbgLista->ColumnOfField(QStringLiteral("ID_GUIA"));
    // The grid shows the key with a thousands point, so the expected text gets one after its
    // second digit: 59500 becomes 59.500. This holds for a key of five digits.
    EXPECT_EQ(w->dbgLista->model()->index(0, coluna).data().toString(), QString::number(esperada.first()).insert(2, u'.'));
    QScrollBar *barra = w->dbgLista->verticalScrollBar();
    // The number of rounds is bounded, one for each page and five to spare, so a list that stops
    // reading fails the checks below and does not hang the test.
    for (int i = 0; i < 60000 / pagina + 5 && ds.CanFetchMore(); ++i) {
        // The maximum grows as rows come in, so it is asked for again in each round. The events
        // processed next let the view act on the scroll.
        barra->setValue(barra->maximum());
        QCoreApplication::processEvents();
    }
    EXPECT_FALSE(ds.CanFetchMore());
    ASSERT_EQ(ds.RecordCount(), 60000);
    ASSERT_EQ(w->dbgLista->model()->rowCount(), 60000);
    // The last page read moved the end of the list further down, so the bar has to go to its new
    // maximum before the last row can be in view.
    barra->setValue(barra->maximum());
    QCoreApplication::processEvents();
    const QModelIndex ultima = w->dbgLista->model()->index(59999, coluna);
    EXPECT_TRUE(w->dbgLista->viewport()->rect().intersects(w->dbgLista->visualRect(ultima))) << "the last row is shown";
    EXPECT_EQ(ds.RowValue(59999, ds.FieldByName(QStringLiteral("ID_GUIA")).Index()).toInt(), esperada.last());
    EXPECT_EQ(Ordem(*w), esperada) << "every row once, in the list's order";
}

TEST_F(GuiaListasPaginasTest, EngineSearchSortAndReopenGiveTheRowsAndOrderOfTheRulesInMemory)
{
    const QString nomes[] = {
        QString::fromUtf8("José Conceição Araújo"), QStringLiteral("JOSE PEREIRA"), QStringLiteral("ana lima"),
        QStringLiteral("Ana Lima"), QString::fromUtf8("Álvaro Ñúñez"), QString::fromUtf8("Åse Ærø Þór Ðýÿ µß"),
        QStringLiteral("O'Brien 100% Ma_ria"), QStringLiteral("bruno"), QString::fromUtf8("Çeliñ Ôlga"),
        QString::fromUtf8("ÁNA LIMA"), QString::fromUtf8("ána lima"), QStringLiteral("Ana-Lima"), QStringLiteral("AnaLima"),
        QString::fromUtf8("maria ª"), QStringLiteral("Maria a"), QStringLiteral("ana lima 2"),
    };
    constexpr int kNomes = int(std::size(nomes));
    // Values near a rounding edge: with two decimals 0.005 becomes 0,01, 0.0049 becomes 0,00 and
    // 999.999 becomes 1.000,00. The searches below ask for those very texts. The empty QVariant
    // makes a guide with no item.
    const QVariant valores[] = {QStringLiteral("1234.5"), QStringLiteral("0.005"), QStringLiteral("1234567.895"),
                                QStringLiteral("21"), QStringLiteral("0.0049"), QVariant(), QStringLiteral("999.999"),
                                QStringLiteral("1000"), QStringLiteral("12.3456")};
    int id = 995;
    for (int i = 0; i < kNomes; ++i) {
        const int b = Beneficiario(nomes[i], QStringLiteral("C%1").arg(i * 37));
        // Keys across the thousands, dates across the years, some equal to tie.
        for (int k = 0; k < 3; ++k) {
            // The step grows with both counters, so the keys are uneven: 996, 1094 and 1289 for
            // the first name. They start below a thousand so that keys with and without a point
            // are both searched.
            id += 1 + i * 311 + k * 97;
            // The day stays within 1 to 28 and so exists in any month. Names 12 apart get the same
            // dates, since 12 * 5 is a multiple of 12 and 12 * 7 of 28: names 0 and 12 both fall
            // on 1 January 2024.
            Guia(id, b, QDate(2024 + k, 1 + (i * 5) % 12, 1 + (i * 7 + k) % 28), valores[(i + k) % 9]);
        }
    }
    Guia(1234567, idBeneficiario, QDate(2026, 12, 1), QStringLiteral("1.01"));
    auto pag = Abre(true);
    auto mem = Abre(false);
    ASSERT_TRUE(pag && mem);
    ASSERT_EQ(Ordem(*pag), Ordem(*mem));
    // Three guides for each of the 16 names and the one with the seven-digit key, 49 in all. Two
    // lists that were both empty would pass the comparison above but not this.
    ASSERT_EQ(Ordem(*mem).size(), 3 * kNomes + 1);

    const char *buscas[] = {
        "jose", "JOSÉ", "conceicao", "araújo", "ana", "ANA LIMA", "alvaro", "ñ", "n", "ÅSE", "ae", "æ", "ø", "o",
        "þ", "ð", "ý", "ÿ", "y", "µ", "ß", "ss", "ç", "c", "ô", "o'b", "'", "100%", "ma_ria", "_", "%",
        "1.234", "1.234,50", "1.234.567", "1.234.567,90", "0,01", "0,00", "1,01", "1.000,00", "12,35", "21,00",
        "1,00", ",", ".", "/2025", "01/", "/01/2024", "2026", "N1", "c3", " li", "a l", "  ", "zz", "€", "\t",
    };
    Dataset &dsPag = pag->Model().DataSet();
    for (const char *b : buscas) {
        const QString busca = QString::fromUtf8(b);
        SCOPED_TRACE(busca.toStdString());
        pag->edSearchString->setText(busca);
        mem->edSearchString->setText(busca);
        // With OnFilterRecord unset no row is filtered in memory, so the equal result below must
        // come from the query. The searches of blanks and of a tab are left out of this check, but
        // their rows are still compared.
        if (!busca.trimmed().isEmpty()) {
            EXPECT_FALSE(dsPag.OnFilterRecord) << "searched by the engine";
        }
        EXPECT_EQ(Ordem(*pag), Ordem(*mem));
    }
    pag->edSearchString->setText(QString());
    mem->edSearchString->setText(QString());

    // Each column sorted, then reversed, then reopened (sorted ascending
    // again, on the row kept by its place).
    for (int col = 0; col < pag->dbgLista->Columns().size(); ++col) {
        SCOPED_TRACE(pag->dbgLista->Columns()[col].FieldName.toStdString());
        for (int vez = 0; vez < 2; ++vez) {
            emit pag->dbgLista->TitleClick(col);
            emit mem->dbgLista->TitleClick(col);
            EXPECT_EQ(Ordem(*pag), Ordem(*mem));
        }
        // Both lists stand on row 20 before they are read again, so the check of RecNo shows
        // whether the paged one comes back to the same place as the whole one.
        pag->Model().DataSet().SetRecNo(20);
        mem->Model().DataSet().SetRecNo(20);
        pag->ReabrirLista();
        mem->ReabrirLista();
        EXPECT_EQ(pag->Model().DataSet().RecNo(), mem->Model().DataSet().RecNo());
        EXPECT_EQ(Ordem(*pag), Ordem(*mem));
    }
    // A search over a sorted list, and the export's keys of the selected rows.
    emit pag->dbgLista->TitleClick(4);
    emit mem->dbgLista->TitleClick(4);
    pag->edSearchString->setText(QStringLiteral("a"));
    mem->edSearchString->setText(QStringLiteral("a"));
    EXPECT_EQ(Ordem(*pag), Ordem(*mem));
    // The calls to Ordem just above read both lists to the end, so selecting everything covers all
    // the found rows and the keys can be compared with the whole list.
    pag->dbgLista->selectAll();
    mem->dbgLista->selectAll();
    EXPECT_EQ(pag->GuiasSelecionadas(), mem->GuiasSelecionadas());
    EXPECT_EQ(pag->GuiasSelecionadas(), Ordem(*mem));
}

} // namespace
