// The reports window and the lots report over a fixture database, read
// back from its PDF; the spreadsheet export read back from the file; the
// preferred printer and the form state; the signed PDF checked by pdfsig.
#include "ui/guides/GuiaTelaFixture.h"

#include "platform/MachineSettings.h"
#include "reports/relatorios/ufrmRelatorios.h"
#include "reports/relatorios/ufrmVisualizaRelatorio.h"
#include "reports/relatorios/uFormStateStorage.h"
#include "reports/relatorios/uRelatorioLotes.h"
#include "reports/uqrPreview.h"
#include "reports/uqrExportFilters.h"
#include "ui/support/PlanilhaLida.h"
#include "shell/ufrmMenuProgramas.h"
#include "ui/uRegistroTelas.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <poppler-qt6.h>

namespace {

// Joins the text of the pages in page order, with a form feed between one page and the next. A PDF
// that does not load gives an empty string instead of a failure here, so a caller has to check
// that it got some text before it trusts a missing line.
QString TextoPdf(const QString &arquivo)
{
    std::unique_ptr<Poppler::Document> doc = Poppler::Document::load(arquivo);
    if (!doc) return {};
    QStringList out;
    // The null rectangle makes Poppler return the text of the whole page, not of a region of it.
    for (int i = 0; i < doc->numPages(); ++i) out << doc->page(i)->text(QRectF());
    return out.join(QStringLiteral("\f"));
}

// The lines of the PDF's text, each with its runs of blanks made one.
QStringList LinhasPdf(const QString &arquivo)
{
    QStringList r;
    // Splitting at the form feed as well as the newline keeps the last line of one page from
    // running into the first line of the next.
    for (QString l : TextoPdf(arquivo).split(QRegularExpression(QStringLiteral("[\n\f]")))) {
        // The gaps between printed columns have no fixed width, so the expected strings are
        // written with single blanks. A column printed blank leaves no trace: the line of a guide
        // without items just ends after its date.
        l = l.simplified();
        if (!l.isEmpty()) r << l;
    }
    return r;
}

// The number format of a cell's style (its s="n" attribute), read from styles.xml.
QString FormatoDoEstilo(const QString &estilos, const QString &atributos)
{
    // A cell without a style attribute has the default format, so the lookup ends here with
    // "General". The digits in the pattern keep it from taking the cell's t="s" for a style.
    const QRegularExpressionMatch s = QRegularExpression(QStringLiteral("s=\"(\\d+)\"")).match(atributos);
    if (!s.hasMatch()) return QStringLiteral("General");
    // The cell's style number counts the entries of cellXfs. In styles.xml the cellStyleXfs block
    // has xf entries of its own and comes earlier, so counting must start here or the index lands
    // on the wrong entry.
    const int xfs = int(estilos.indexOf(QStringLiteral("<cellXfs")));
    QRegularExpressionMatchIterator it = QRegularExpression(QStringLiteral("<xf [^>]*numFmtId=\"(\\d+)\"")).globalMatch(estilos.mid(xfs));
    QString id;
    // Walks the xf entries counting from 0: s="2" takes the numFmtId of the third. An index past
    // the last entry leaves the id empty, and the result is then "numFmt " with nothing after it.
    for (int i = 0; it.hasNext(); ++i) {
        const QRegularExpressionMatch m = it.next();
        if (i == s.captured(1).toInt()) id = m.captured(1);
    }
    // Formats 0 and 1 are built into the spreadsheet standard and have no numFmt entry to look up,
    // so their codes are given here.
    if (id == u"0") return QStringLiteral("General");
    if (id == u"1") return QStringLiteral("0");
    const QRegularExpressionMatch f =
        QRegularExpression(QStringLiteral("<numFmt numFmtId=\"%1\" formatCode=\"([^\"]*)\"").arg(id)).match(estilos);
    // An id without an entry comes back as text with its number, so a failed comparison shows
    // which format the cell had.
    return f.hasMatch() ? f.captured(1) : QStringLiteral("numFmt ") + id;
}

// Runs the unzip program with -p, which writes the member's bytes to standard output, and waits up
// to 30 seconds. If the program cannot start or the member is not in the archive the result is
// empty, which is why the caller asserts that the sheet has content before reading cells.
QByteArray Unzip(const QString &arquivo, const QString &membro)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), arquivo, membro});
    p.waitForFinished(30000);
    return p.readAllStandardOutput();
}

// Four lots, five guides and fifteen items whose sums the tests below carry as literals.
// Procedures: 2 + 1 + 10 = 13 items, 100.30 + 1234.56 + 1.00 = 1335.86. Expenses: 2 items, 5.55 +
// 0.30 = 5.85. Changing an item here means changing the expected subtotals, totals and spreadsheet
// cells too.
class RelatoriosTest : public GuiaTelaTest {
protected:
    void SetUp() override
    {
        GuiaTelaTest::SetUp();
        // The last item key given out. The lambda below holds it by reference and increments
        // before use, so the first item is 501 and the keys stay distinct across calls.
        int item = 500;
        auto lote = [](int id, int operadora, QDate data) {
            Exec(QStringLiteral("INSERT INTO LOTE (ID_LOTE, ID_OPERADORA, SEQUENCIA, DATA_GERACAO) VALUES (?, ?, ?, ?)"),
                 {id, operadora, id, data});
        };
        // The guide's insurer is idOperadora whatever its lot's is, so guide 1003 differs from its
        // lot 102 in this. The test that filters by insurer relies on it: lot 102 must drop out
        // although its guide names the chosen insurer.
        auto guia = [this](int id, const char *tipo, int lote, const char *nro) {
            Exec(QStringLiteral("INSERT INTO GUIA (ID_GUIA, TIPO_GUIA, ID_OPERADORA, ID_BENEFICIARIO, ID_LOTE, "
                                "NRO_GUIA_PRESTADOR, DATA_EMISSAO, ID_CONTRATADO_EXEC, ID_PROFISSIONAL_EXEC, "
                                "ID_PROFISSIONAL_SOLIC, VERSAO_TISS) VALUES (?, ?, ?, ?, ?, ?, ?, 7, 6, 5, 400)"),
                 {id, QString::fromLatin1(tipo), idOperadora, idBeneficiario, lote, QString::fromLatin1(nro),
                  QDate(2026, 11, 1)});
        };
        // The amount goes from text to Currency without passing through a double, so 0.10 is
        // stored exactly. The parsed result is dereferenced at once, so the text must be a valid
        // amount.
        auto itemGuia = [&item](int guia, int tipo, const char *valor) {
            Exec(QStringLiteral("INSERT INTO GUIA_ITEM (ID_GUIA_ITEM, ID_GUIA, TIPO_ITEM, VALOR_TOTAL) VALUES (?, ?, ?, ?)"),
                 {++item, guia, tipo, QVariant::fromValue(*Currency::parse(QString::fromLatin1(valor)))});
        };
        lote(101, idOperadora, QDate(2026, 11, 10));
        lote(102, idOperadora330, QDate(2026, 11, 20));
        lote(103, idOperadora, QDate(2026, 12, 5));
        lote(104, idOperadora, QDate(2026, 12, 6));   // no guides: not listed
        // Lot 101 mixes two guide types, and its header is expected to show this guide's type,
        // "Faturamento Consulta": guides 1001 and 1002 tie on beneficiary and date, and the lower
        // key is listed first.
        guia(1001, "CS", 101, "G-1001");
        guia(1002, "SP", 101, "G-1002");   // no items
        guia(1003, "SPR", 102, "G-1003");
        guia(1004, "CS", 103, "G-1004");
        guia(1005, "SP", 103, "G-1005");
        itemGuia(1001, 0, "100.10");
        itemGuia(1001, 0, "0.20");
        itemGuia(1001, 1, "5.55");
        // Lot 102 has a procedure and no expense. It shows the difference between a guide row,
        // where the missing expenses print blank, and the subtotal, where they print as 0 and
        // 0,00.
        itemGuia(1003, 0, "1234.56");
        // Ten tenths: a double sum would not give 1,00 exactly.
        for (int i = 0; i < 10; ++i) itemGuia(1004, 0, "0.10");
        itemGuia(1005, 1, "0.30");
    }

    // What a test needs of an opened window. The unique_ptr owns it; the other two point into the
    // same widget tree, so they are valid only while this struct lives and the test must keep it
    // in a local variable. Either may be null, so tests assert the ones they use before going on.
    struct Aberto {
        std::unique_ptr<QWidget> janela;
        TZVQMNU_RELATORIOS *menu = nullptr;
        TZVQREL_LOTES *lotes = nullptr;
    };
    // Creates the window through the screen registry by its class name, shows it and finds the
    // lots screen among its children.
    static Aberto AbreMenu()
    {
        Aberto a;
        a.janela = RegistroTelas::Cria(QStringLiteral("TZVQMNU_RELATORIOS"));
        a.menu = qobject_cast<TZVQMNU_RELATORIOS *>(a.janela.get());
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // recorded and the struct goes back with null pointers; the caller's own ASSERT then ends
        // the test.
        if (!a.menu) {
            ADD_FAILURE() << "TZVQMNU_RELATORIOS is not registered";
            return a;
        }
        a.menu->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(a.menu));
        a.lotes = a.menu->findChild<TZVQREL_LOTES *>();
        return a;
    }
    // Previews with the filter and saves the viewer's PDF; the viewer closes.
    QString Visualiza(TZVQREL_LOTES &r, const QString &nome, bool *executou = nullptr)
    {
        const QString arquivo = TestEnv::OutputDir() + QStringLiteral("/relatorios/") + nome + QStringLiteral(".pdf");
        QDir().mkpath(QFileInfo(arquivo).path());
        // A PDF left by an earlier run would otherwise be read as this run's result if the save
        // failed.
        QFile::remove(arquivo);
        // The hook is set before Executa, which hands it the viewer. The captures are copies
        // because the picture is taken later, from the timer, when the viewer's event loop runs.
        // Using the viewer as the timer's context drops the call if the viewer is gone by then.
        r.AoAbrirVisualizador = [arquivo, nome](TGENSIS_VISUALIZA_RELATORIO &v) {
            // The status bar names the report by its caption.
            auto *status = v.findChild<QLabel *>(QStringLiteral("Panel2"));
            EXPECT_TRUE(status && status->text() == QStringLiteral("Lotes")) << (status ? status->text().toStdString() : "none");
            // Salva takes the filter's position counted from 1, as the spreadsheet test does with
            // indexOf + 1. The last of n entries, the signed PDF, is n, so n - 1 is the plain PDF.
            // The order is checked by SaveDialogEntriesEndWithPdfAndSignedPdf.
            v.Salva(arquivo, int(TGENSIS_VISUALIZA_RELATORIO::Filtros().size()) - 1);
            QTimer::singleShot(0, &v, [&v, nome] {
                // The page is drawn sharp once the zoom settles; one still
                // settling is pictured as it stands.
                (void)QTest::qWaitFor([&v] { return v.QRPreview->ZoomDesenhado() == v.QRPreview->Zoom(); }, 3000);
                FotoTela::Fotografa(&v, QStringLiteral("relatorio_") + nome);
                v.accept();
            });
        };
        // The accept() in the timer is what lets this call return. The path is returned even when
        // the report did not run, so the caller learns of a failure from executou or from the PDF
        // having no text.
        const bool ok = r.Executa(QStringLiteral("BTNVIZUALIZAR"));
        if (executou) *executou = ok;
        return arquivo;
    }
};

TEST_F(RelatoriosTest, MenuOpensTheLotsReportUnderItsCategory)
{
    Aberto a = AbreMenu();
    ASSERT_TRUE(a.menu && a.lotes);
    EXPECT_EQ(a.menu->windowTitle(), QStringLiteral(" Relatórios Disponíveis"));
    ASSERT_EQ(a.menu->trvMenu->topLevelItemCount(), 1);
    QTreeWidgetItem *categoria = a.menu->trvMenu->topLevelItem(0);
    EXPECT_EQ(categoria->text(0), QStringLiteral("Lotes"));
    ASSERT_EQ(categoria->childCount(), 1);
    EXPECT_EQ(categoria->child(0)->text(0), QStringLiteral("Lotes"));
    // The report is already the current item although nothing was clicked, and its screen is
    // already visible inside the menu's own panel, not as a separate window.
    EXPECT_EQ(a.menu->trvMenu->currentItem(), categoria->child(0));
    EXPECT_TRUE(a.lotes->isVisible());
    EXPECT_EQ(a.lotes->parentWidget(), a.menu->pnlPaint);
    EXPECT_EQ(a.lotes->rgOrdemBotoes->checkedId(), 0);
    // The insurer combo: the "all" row first, then only insurers with lots.
    ASSERT_EQ(a.lotes->cbOperadoras->count(), 3);
    EXPECT_EQ(a.lotes->cbOperadoras->itemText(0), QStringLiteral("0 - TODAS"));
    EXPECT_TRUE(a.lotes->Memo1->toPlainText().startsWith(QStringLiteral("Relatório de Lotes Gerados.")));
    FotoTela::Fotografa(a.menu, QStringLiteral("relatorios_menu"));
}

TEST_F(RelatoriosTest, ProgramMenuOpensTheReportsWindowModally)
{
    TfrmMenuProgramas painel(nullptr);
    QString aberta;
    // The handler has to be in place before ExecutaAlvo, because a modal window holds that call
    // until it is closed. The class name stays empty if no window opened, so the comparison below
    // fails in that case too.
    NoProximoModal([&aberta](QWidget *w) {
        aberta = QString::fromLatin1(w->metaObject()->className());
        w->close();
    });
    painel.ExecutaAlvo(QStringLiteral("TZVQMNU_RELATORIOS"));
    EXPECT_EQ(aberta, QStringLiteral("TZVQMNU_RELATORIOS"));
    EXPECT_TRUE(notes->Texts().isEmpty()) << notes->Texts().join(u'|').toStdString();
}

TEST_F(RelatoriosTest, LotsReportPrintsGroupsSubtotalsAndExactTotals)
{
    Aberto a = AbreMenu();
    ASSERT_TRUE(a.lotes);
    bool ok = false;
    const QString pdf = Visualiza(*a.lotes, QStringLiteral("lotes"), &ok);
    ASSERT_TRUE(ok) << notes->Texts().join(u'|').toStdString();
    const QStringList linhas = LinhasPdf(pdf);
    ASSERT_FALSE(linhas.isEmpty()) << pdf.toStdString();
    const QString tudo = linhas.join(u'\n');
    EXPECT_TRUE(linhas.contains(QStringLiteral("Relatório de Lotes:"))) << tudo.toStdString();
    EXPECT_TRUE(tudo.contains(QStringLiteral("NRO GUIA BENEFICIÁRIO DATA EMISSÃO QTD PROC. TOTAL PROC. QTD DESP. TOTAL DESP.")))
        << tudo.toStdString();
    // Lots in order, each header once; the lot without guides is absent.
    QStringList cabecalhos;
    // Collects the header lines in print order, so the comparison below catches a missing lot, a
    // repeated header and a wrong order at once. Lot 104, which has no guides, must not appear.
    for (const QString &l : linhas)
        if (l.startsWith(QStringLiteral("LOTE:"))) cabecalhos << l;
    EXPECT_EQ(cabecalhos, (QStringList{QStringLiteral("LOTE: 101 - Faturamento Consulta"),
                                       QStringLiteral("LOTE: 102 - Solicitação Prorrogação"),
                                       QStringLiteral("LOTE: 103 - Faturamento Consulta")}))
        << tudo.toStdString();
    EXPECT_TRUE(linhas.contains(QStringLiteral("DT/OP: 10/11/2026 123456 - Saúde Boa"))) << tudo.toStdString();
    // A guide without items prints blank counts and totals.
    EXPECT_TRUE(linhas.contains(QStringLiteral("G-1002 0001 - Maria da Silva 01/11/2026"))) << tudo.toStdString();
    // Guide 1001 has two procedures, 100.10 + 0.20 = 100,30, and one expense of 5,55.
    EXPECT_TRUE(linhas.contains(QStringLiteral("G-1001 0001 - Maria da Silva 01/11/2026 2 100,30 1 5,55"))) << tudo.toStdString();
    // Guide 1002 adds nothing to lot 101, so its subtotal equals the row of guide 1001. In lot 103
    // the ten procedures come from guide 1004 and the one expense from guide 1005, so the subtotal
    // joins two guides.
    const QStringList subtotais{QStringLiteral("SUBTOTAL: 2 100,30 1 5,55"), QStringLiteral("SUBTOTAL: 1 1.234,56 0 0,00"),
                                QStringLiteral("SUBTOTAL: 10 1,00 1 0,30")};
    for (const QString &s : subtotais) EXPECT_TRUE(linhas.contains(s)) << s.toStdString() << "\n" << tudo.toStdString();
    EXPECT_TRUE(linhas.contains(QStringLiteral("TOTAL: 13 1.335,86 2 5,85"))) << tudo.toStdString();
    // The filter matches part of a line, so "SUBTOTAL:" counts as well: three subtotals and one
    // grand total make 4. A total repeated on another page would raise the number.
    EXPECT_EQ(linhas.filter(QStringLiteral("TOTAL:")).size(), 4);
    // The footer names the program, not a TISS version.
    EXPECT_TRUE(tudo.contains(QStringLiteral("VELMORANTE - Ravendilo de Guias TISS"))) << tudo.toStdString();
    EXPECT_FALSE(tudo.contains(QStringLiteral("3.02.00")));
    EXPECT_TRUE(tudo.contains(QStringLiteral("Emitido em:")));
    EXPECT_TRUE(tudo.contains(QStringLiteral("Página: 1")));
}

TEST_F(RelatoriosTest, OrderByGuideTypeKeepsEachLotTogether)
{
    // Two lots of the same type and insurer: ordered by type the lots stay
    // contiguous, so each header and subtotal prints once.
    Exec(QStringLiteral("UPDATE LOTE SET ID_OPERADORA = ? WHERE ID_LOTE = 102"), {idOperadora});
    // With guides 1001 and 1004 already of type CS, the five guides now share type, insurer,
    // beneficiary and date. Only the lot is left to keep their rows apart.
    Exec(QStringLiteral("UPDATE GUIA SET TIPO_GUIA = 'CS' WHERE ID_GUIA IN (1002, 1003, 1005)"));
    Aberto a = AbreMenu();
    ASSERT_TRUE(a.lotes);
    // Button 2 is the order by guide type. The button group's ids are the order numbers, with 0
    // checked when the screen opens.
    a.lotes->rgOrdemBotoes->button(2)->setChecked(true);
    bool ok = false;
    const QStringList linhas = LinhasPdf(Visualiza(*a.lotes, QStringLiteral("lotes_tipo"), &ok));
    ASSERT_TRUE(ok);
    EXPECT_EQ(linhas.filter(QRegularExpression(QStringLiteral("^LOTE:"))),
              (QStringList{QStringLiteral("LOTE: 101 - Faturamento Consulta"), QStringLiteral("LOTE: 102 - Faturamento Consulta"),
                           QStringLiteral("LOTE: 103 - Faturamento Consulta")}));
    EXPECT_EQ(linhas.filter(QRegularExpression(QStringLiteral("^SUBTOTAL:"))).size(), 3);
}

TEST_F(RelatoriosTest, TitleJoinsOnlyThePartsPresent)
{
    // The text of blanks and slashes is what an empty date mask holds, and it counts as no date.
    // With no part present the title still ends in a blank after the colon; the PDF tests look for
    // it without the blank because LinhasPdf trims each line.
    struct Caso {
        const char *ini, *fim;
        bool operadora;
        const char *titulo;
    } casos[] = {
        {"  /  /    ", "  /  /    ", false, "Relatório de Lotes: "},
        {"01/11/2026", "  /  /    ", false, "Relatório de Lotes: data de geração maior ou igual a 01/11/2026"},
        {"  /  /    ", "30/11/2026", false, "Relatório de Lotes: data de geração menor ou igual a 30/11/2026"},
        {"01/11/2026", "30/11/2026", true,
         "Relatório de Lotes: data de geração maior ou igual a 01/11/2026, data de geração menor ou igual a 30/11/2026, "
         "Operadora: 123456 - Saúde Boa"},
        {"  /  /    ", "  /  /    ", true, "Relatório de Lotes: Operadora: 123456 - Saúde Boa"},
    };
    for (const Caso &c : casos) {
        TFiltroLotes f;
        f.DataGeracaoIni = QString::fromLatin1(c.ini);
        f.DataGeracaoFim = QString::fromLatin1(c.fim);
        f.IdOperadora = c.operadora ? idOperadora : 0;
        // The insurer's name is filled in for the cases without an insurer too. It must stay out
        // of their titles, which shows that the id above zero decides and not the text.
        f.Operadora = QStringLiteral("123456 - Saúde Boa");
        EXPECT_EQ(RelatorioLotes::Titulo(f), QString::fromUtf8(c.titulo)) << c.ini << " " << c.fim;
    }
    // Through the screen: an end date and the insurer filter the rows too.
    Aberto a = AbreMenu();
    ASSERT_TRUE(a.lotes);
    // Only the digits are set; the field's mask supplies the slashes, and the title shows the date
    // as 30/11/2026.
    a.lotes->edDtGeracaoFim->setText(QStringLiteral("30112026"));
    // Finds the row by the insurer's key kept as its data, so the test does not depend on the
    // order of the combo.
    a.lotes->cbOperadoras->setCurrentIndex(a.lotes->cbOperadoras->findData(idOperadora));
    bool ok = false;
    const QStringList linhas = LinhasPdf(Visualiza(*a.lotes, QStringLiteral("lotes_fim"), &ok));
    ASSERT_TRUE(ok);
    EXPECT_TRUE(linhas.contains(QStringLiteral("Relatório de Lotes: data de geração menor ou igual a 30/11/2026, "
                                               "Operadora: 123456 - Saúde Boa")))
        << linhas.join(u'\n').toStdString();
    // Lot 102 is within the date but belongs to the other insurer, and lot 103 was generated on
    // 05/12, after the end date. Lot 101 alone passes both conditions.
    EXPECT_EQ(linhas.filter(QRegularExpression(QStringLiteral("^LOTE:"))), QStringList{QStringLiteral("LOTE: 101 - Faturamento Consulta")});
}

TEST_F(RelatoriosTest, BadDateIsShownAtItsFieldAndNothingRuns)
{
    Aberto a = AbreMenu();
    ASSERT_TRUE(a.lotes);
    // The digits fill the mask completely, yet February has no day 31, so the value has to be
    // checked as a date and not just as a full field.
    a.lotes->edDtGeracaoIni->setText(QStringLiteral("31022026"));
    bool abriu = false;
    // The hook should not be called in this test. If a viewer did open, it would be closed by the
    // timer, so the test would fail on the flag instead of waiting in a modal window.
    a.lotes->AoAbrirVisualizador = [&abriu](TGENSIS_VISUALIZA_RELATORIO &v) {
        abriu = true;
        QTimer::singleShot(0, &v, &QDialog::accept);
    };
    EXPECT_FALSE(a.lotes->Executa(QStringLiteral("BTNVIZUALIZAR")));
    EXPECT_FALSE(abriu);
    EXPECT_EQ(a.lotes->lblErroData->text(), QStringLiteral("\"31/02/2026\" não é uma data válida"));
    EXPECT_TRUE(a.lotes->edDtGeracaoIni->hasFocus());
    FotoTela::Fotografa(a.menu, QStringLiteral("relatorios_data_invalida"));
    // No row: the message, and no viewer.
    a.lotes->edDtGeracaoIni->setText(QStringLiteral("01012030"));
    // Clears earlier messages so the list compared below holds just what the second attempt gave.
    // The date 01/01/2030 is valid but later than the four lots, so the query runs and finds no
    // row.
    notes->Clear();
    EXPECT_FALSE(a.lotes->Executa(QStringLiteral("BTNVIZUALIZAR")));
    EXPECT_FALSE(abriu);
    EXPECT_EQ(notes->Texts(), QStringList{QStringLiteral("Nenhum registro encontrado")});
}

TEST_F(RelatoriosTest, SpreadsheetKeepsNamesTypesAndNulls)
{
    Aberto a = AbreMenu();
    ASSERT_TRUE(a.lotes);
    const QString arquivo = TestEnv::OutputDir() + QStringLiteral("/relatorios/lotes.xlsx");
    QDir().mkpath(QFileInfo(arquivo).path());
    QFile::remove(arquivo);
    ASSERT_TRUE(a.lotes->Executa(QStringLiteral("BTNEXPORTARXLS"), arquivo)) << notes->Texts().join(u'|').toStdString();
    const QString folha = QString::fromUtf8(Unzip(arquivo, QStringLiteral("xl/worksheets/sheet1.xml")));
    const QString textos = QString::fromUtf8(Unzip(arquivo, QStringLiteral("xl/sharedStrings.xml")));
    const QString estilos = QString::fromUtf8(Unzip(arquivo, QStringLiteral("xl/styles.xml")));
    ASSERT_FALSE(folha.isEmpty());
    // Row 1: the field names, in field order.
    for (const char *campo : {"ID_LOTE", "REGISTRO_ANS", "DATA_EMISSAO", "TOTAL_PROCEDIMENTOS"})
        EXPECT_TRUE(textos.contains(QStringLiteral("<t>%1</t>").arg(QString::fromLatin1(campo)))) << campo;
    // Cells of the first data row: the lot a number, the date a number with a
    // date style, the procedure total a number; lot 101's guide G-1002 has
    // no procedure total: its cell says "<Vazio>".
    auto celula = [&folha](const QString &ref) {
        // The first group takes the cell's attributes and the third its value, which is empty for
        // a cell that has none. The reference is matched with its closing quote, so A2 does not
        // also find A20.
        const QRegularExpression re(QStringLiteral("<c r=\"%1\"([^>]*)>(<v>([^<]*)</v>)?").arg(ref));
        const QRegularExpressionMatch m = re.match(folha);
        return m.hasMatch() ? std::pair{m.captured(1), m.captured(3)} : std::pair{QStringLiteral("absent"), QString()};
    };
    EXPECT_EQ(celula(QStringLiteral("A2")).second, QStringLiteral("101"));
    // The mark t="s" would make the value an index into the shared strings instead of the number
    // itself.
    EXPECT_FALSE(celula(QStringLiteral("A2")).first.contains(QStringLiteral("t=\"s\"")));
    // Spreadsheet dates are day counts from 30/12/1899, so 01/11/2026 is stored as 46327. What
    // makes it show as a date is the style, checked next.
    EXPECT_EQ(celula(QStringLiteral("D2")).second.toDouble(), double(QDate(2026, 11, 1).toJulianDay() - QDate(1899, 12, 30).toJulianDay()));
    EXPECT_TRUE(celula(QStringLiteral("D2")).first.contains(QStringLiteral("s=\""))) << celula(QStringLiteral("D2")).first.toStdString();
    EXPECT_TRUE(estilos.contains(QStringLiteral("formatCode=\"dd/mm/yyyy\"")));
    EXPECT_EQ(celula(QStringLiteral("O2")).second.toDouble(), 100.30);
    // Row 3 is guide 1002. Its missing total is a text cell, not a 0 and not an empty cell; the
    // text itself is looked up in the shared strings below, where the angle brackets are escaped
    // as XML.
    EXPECT_TRUE(celula(QStringLiteral("O3")).first.contains(QStringLiteral("t=\"s\""))) << celula(QStringLiteral("O3")).first.toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("<t>&lt;Vazio&gt;</t>")));
    // Amounts and integers are number cells holding the exact value, shown as
    // the report's text gives them: integers plain, amounts with two to four
    // decimals. Row 2 is guide G-1001: 100,30 of procedures, 5,55 of expenses.
    const struct {
        const char *celula;
        const char *valor;
        const char *formato;
    } numeros[] = {
        {"A2", "101", "0"},        // ID_LOTE
        {"F2", "1001", "0"},       // ID_GUIA
        {"L2", "1", "0"},          // QTD_DESPESAS
        {"M2", "5.55", "0.00##"},  // TOTAL_DESPESAS
        {"N2", "2", "0"},          // QTD_PROCEDIMENTOS
        {"O2", "100.3", "0.00##"}, // TOTAL_PROCEDIMENTOS
    };
    for (const auto &n : numeros) {
        SCOPED_TRACE(n.celula);
        const auto [atributos, valor] = celula(QString::fromLatin1(n.celula));
        EXPECT_FALSE(atributos.contains(QStringLiteral(" t=\""))) << atributos.toStdString();   // not a text cell
        // The stored text is compared, not a rounded number: 100.30 is kept as 100.3, and the
        // format 0.00## brings back the second decimal on display.
        EXPECT_EQ(valor, QString::fromLatin1(n.valor));
        EXPECT_EQ(FormatoDoEstilo(estilos, atributos).toStdString(), n.formato);
    }
    EXPECT_TRUE(folha.contains(QStringLiteral("<col ")));   // widths set

    // A file that cannot be written: the message names the path.
    notes->Clear();
    // Only the "relatorios" folder was created above. The two folders below it do not exist, so
    // the file cannot be opened for writing.
    const QString ruim = TestEnv::OutputDir() + QStringLiteral("/relatorios/nao-existe/sub/lotes.xlsx");
    EXPECT_FALSE(a.lotes->Executa(QStringLiteral("BTNEXPORTARXLS"), ruim));
    ASSERT_EQ(notes->Texts().size(), 1);
    EXPECT_TRUE(notes->Texts().constFirst().contains(ruim)) << notes->Texts().constFirst().toStdString();
}

// The report viewer's "Planilha Excel": the chosen name with ".xlsx" in place
// of ".pdf", each value under its own header, subtotals and totals included,
// amounts and counts as number cells shown as the report prints them.
TEST_F(RelatoriosTest, ViewerSpreadsheetPutsEachNumberUnderItsHeader)
{
    Aberto a = AbreMenu();
    ASSERT_TRUE(a.lotes);
    const QString pasta = TestEnv::OutputDir() + QStringLiteral("/relatorios/planilha-visualizador");
    // The folder is emptied first because its listing is compared below: it must hold exactly one
    // file, which shows that the .xlsx took the place of the .pdf name and was not written beside
    // it.
    QDir(pasta).removeRecursively();
    QDir().mkpath(pasta);
    const QStringList filtros = TGENSIS_VISUALIZA_RELATORIO::Filtros();
    // A missing entry gives -1 + 1 = 0, which the assertion below rejects, so a renamed filter
    // stops the test instead of saving in another format.
    const int planilha = int(filtros.indexOf(QStringLiteral("Planilha Excel (*.xlsx)"))) + 1;
    ASSERT_GT(planilha, 0) << filtros.join(u'|').toStdString();
    a.lotes->AoAbrirVisualizador = [&](TGENSIS_VISUALIZA_RELATORIO &v) {
        v.Salva(pasta + QStringLiteral("/lotes-relatorio.pdf"), planilha);
        QTimer::singleShot(0, &v, &QDialog::accept);
    };
    ASSERT_TRUE(a.lotes->Executa(QStringLiteral("BTNVIZUALIZAR"))) << notes->Texts().join(u'|').toStdString();
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files), QStringList{QStringLiteral("lotes-relatorio.xlsx")});
    EXPECT_TRUE(notes->Texts().isEmpty()) << notes->Texts().join(u'|').toStdString();

    const std::map<QString, CelulaLida> celulas = PlanilhaLida::Le(pasta + QStringLiteral("/lotes-relatorio.xlsx"));
    ASSERT_FALSE(celulas.empty());
    // The column of each text, and the first row it is in.
    std::map<QString, QString> colunaDe;
    std::map<QString, int> linhaDe;
    // The map goes through the references as text, so A10 comes before A2. The first row of a
    // label therefore has to be found by comparing row numbers, not by taking the first cell met.
    for (const auto &[ref, c] : celulas) {
        // Number cells are left out so that a count or an amount cannot be taken for a label.
        if (c.Numero) continue;
        if (!colunaDe.count(c.Valor)) colunaDe[c.Valor] = PlanilhaLida::Coluna(ref);
        const int l = PlanilhaLida::Linha(ref);
        if (!linhaDe.count(c.Valor) || l < linhaDe[c.Valor]) linhaDe[c.Valor] = l;
    }
    for (const char *h : {"NRO GUIA", "BENEFICIÁRIO", "QTD PROC.", "TOTAL PROC.", "QTD DESP.", "TOTAL DESP."})
        ASSERT_TRUE(colunaDe.count(QString::fromUtf8(h))) << h;
    // Reads the cell where the header's column crosses the given row. A cell that is not in the
    // sheet comes back as the text "(nada)" and not as a number, so a value placed one column off
    // fails both checks.
    const auto sob = [&](const char *cabecalho, int linha) {
        const auto it = celulas.find(colunaDe[QString::fromUtf8(cabecalho)] + QString::number(linha));
        return it == celulas.end() ? CelulaLida{false, QStringLiteral("(nada)"), QString()} : it->second;
    };
    EXPECT_EQ(colunaDe[QStringLiteral("G-1001")], colunaDe[QStringLiteral("NRO GUIA")]);
    EXPECT_EQ(colunaDe[QStringLiteral("SUBTOTAL:")], colunaDe[QString::fromUtf8("BENEFICIÁRIO")]);
    EXPECT_EQ(colunaDe[QStringLiteral("TOTAL:")], colunaDe[QString::fromUtf8("BENEFICIÁRIO")]);
    // The "SUBTOTAL:" row is the first in the sheet, that of lot 101. A null pointer stands for a
    // value printed blank, as the expenses of guide 1003 are, and then the cell must be absent.
    struct Caso {
        const char *linha;
        const char *qtdProc, *totalProc, *qtdDesp, *totalDesp;
    } casos[] = {
        {"G-1001", "2", "100.3", "1", "5.55"},
        {"G-1003", "1", "1234.56", nullptr, nullptr},
        {"SUBTOTAL:", "2", "100.3", "1", "5.55"},
        {"TOTAL:", "13", "1335.86", "2", "5.85"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.linha);
        ASSERT_TRUE(linhaDe.count(QString::fromLatin1(c.linha)));
        const int l = linhaDe[QString::fromLatin1(c.linha)];
        const struct { const char *cabecalho, *valor, *formato; } colunas[] = {
            {"QTD PROC.", c.qtdProc, "0"}, {"TOTAL PROC.", c.totalProc, "#,##0.00"},
            {"QTD DESP.", c.qtdDesp, "0"}, {"TOTAL DESP.", c.totalDesp, "#,##0.00"},
        };
        for (const auto &col : colunas) {
            const CelulaLida cel = sob(col.cabecalho, l);
            if (!col.valor) {
                EXPECT_EQ(cel.Valor, QStringLiteral("(nada)")) << col.cabecalho;   // printed blank
                continue;
            }
            EXPECT_TRUE(cel.Numero) << col.cabecalho << ": " << cel.Valor.toStdString();
            EXPECT_EQ(cel.Valor, QString::fromLatin1(col.valor)) << col.cabecalho;
            EXPECT_EQ(cel.Formato, QString::fromLatin1(col.formato)) << col.cabecalho;
        }
    }
    // A code stays text, with its zeros.
    EXPECT_EQ(TqrExportFilters::NumeroImpresso(QStringLiteral("0001")).has_value(), false);
    // A dot in the name does not make what follows an extension to replace: ".v2" stays and
    // ".xlsx" is added. The next case shows that an extension already there is recognised in
    // capitals and kept as written.
    EXPECT_EQ(TqrExportFilters::NomeComExtensao(QStringLiteral("/x/lotes.v2"), QStringLiteral("xlsx")), QStringLiteral("/x/lotes.v2.xlsx"));
    EXPECT_EQ(TqrExportFilters::NomeComExtensao(QStringLiteral("/x/lotes.XLSX"), QStringLiteral("xlsx")), QStringLiteral("/x/lotes.XLSX"));
}

// ---------------------------------------------------------------- viewer

TEST_F(RelatoriosTest, ViewerPageEditKeysAndZoomLimits)
{
    Aberto a = AbreMenu();
    ASSERT_TRUE(a.lotes);
    // Enough lots for three pages.
    for (int i = 0; i < 60; ++i) {
        Exec(QStringLiteral("INSERT INTO LOTE (ID_LOTE, ID_OPERADORA, SEQUENCIA, DATA_GERACAO) VALUES (?, ?, ?, ?)"),
             {200 + i, idOperadora, 200 + i, QDate(2026, 12, 10)});
        // One guide without items or issue date is enough: each lot still prints its own header
        // and subtotal, and sixty of them fill the pages.
        Exec(QStringLiteral("INSERT INTO GUIA (ID_GUIA, TIPO_GUIA, ID_OPERADORA, ID_BENEFICIARIO, ID_LOTE, NRO_GUIA_PRESTADOR) "
                            "VALUES (?, 'CS', ?, ?, ?, ?)"),
             {3000 + i, idOperadora, idBeneficiario, 200 + i, QStringLiteral("N%1").arg(i)});
    }
    a.lotes->AoAbrirVisualizador = [](TGENSIS_VISUALIZA_RELATORIO &v) {
        QTimer::singleShot(0, &v, [&v] {
            // The pages after the first are laid out once the window is up.
            EXPECT_TRUE(QTest::qWaitFor([&v] { return v.QRPreview->CountKnown(); }, 10000));
            // Read only after the count is known. Until then the number grows as pages are laid
            // out, and both the "1/n" text and the jump to the last page would be compared with a
            // passing value.
            const int total = v.QRPreview->PageCount();
            EXPECT_GE(total, 3);
            EXPECT_EQ(v.Panel1->text(), QStringLiteral("1/%1").arg(total));
            EXPECT_FALSE(v.PreviousPage->isEnabled());
            QTest::keyClick(&v, Qt::Key_PageDown);
            EXPECT_EQ(v.QRPreview->PageNumber(), 2);
            QTest::keyClick(&v, Qt::Key_PageDown, Qt::ControlModifier);
            EXPECT_EQ(v.QRPreview->PageNumber(), total);
            EXPECT_FALSE(v.NextPage->isEnabled());
            QTest::keyClick(&v, Qt::Key_Home);
            EXPECT_EQ(v.QRPreview->PageNumber(), 1);
            // The page edit: letters are ignored; 0, too big or empty keeps the page.
            struct Caso { const char *digitado; int pagina; } casos[] = {{"2", 2}, {"x", 2}, {"0", 2}, {"999", 2}, {"", 2}, {"3", 3}};
            // The cases run on the same viewer and build on each other: "2" moves to page 2, the
            // next four inputs must leave it there, and "3" proves that the field still works
            // after them.
            for (const Caso &c : casos) {
                v.GotoPage->setFocus();
                v.GotoPage->clear();
                QTest::keyClicks(v.GotoPage, QString::fromLatin1(c.digitado));
                QTest::keyClick(v.GotoPage, Qt::Key_Return);
                EXPECT_EQ(v.QRPreview->PageNumber(), c.pagina) << c.digitado;
            }
            v.GotoPage->setText(QStringLiteral("0"));
            v.GotoPageEnter();
            EXPECT_TRUE(v.GotoPage->text().isEmpty());
            // Zoom out stops at 10.
            v.QRPreview->setZoom(30);
            // From 30 the steps are 20 and 10; the other three clicks must change nothing. One
            // click in then gives 20, so the limit did not upset the step of 10.
            for (int i = 0; i < 5; ++i) v.ZoomOut->click();
            EXPECT_EQ(v.QRPreview->Zoom(), 10);
            v.ZoomIn->click();
            EXPECT_EQ(v.QRPreview->Zoom(), 20);
            v.Zoom100->click();
            EXPECT_EQ(v.QRPreview->Zoom(), 100);
            QTest::keyClick(&v, Qt::Key_Escape);
            // Makes sure the viewer is closed even if Escape did not do it, since Executa waits
            // for it.
            if (v.isVisible()) v.reject();
        });
    };
    // The result is true although the viewer was closed without being accepted: it tells that the
    // report was shown, not how the dialog ended.
    EXPECT_TRUE(a.lotes->Executa(QStringLiteral("BTNVIZUALIZAR")));
}

TEST_F(RelatoriosTest, SaveDialogEntriesEndWithPdfAndSignedPdf)
{
    // The tests that save a PDF pick it by its distance from the end of this list, so an entry
    // added after these two would make them save in another format.
    const QStringList f = TGENSIS_VISUALIZA_RELATORIO::Filtros();
    ASSERT_GE(f.size(), 3);
    EXPECT_EQ(f.constLast(), QStringLiteral("PDF Assinado digitalmente (*.pdf)"));
    EXPECT_EQ(f[f.size() - 2], QStringLiteral("Documento PDF (*.pdf)"));
}

// ---------------------------------------------------------------- printer and form state

TEST_F(RelatoriosTest, PreferredPrinterIsRestoredByName)
{
    // Counts the rows stored for user 0 under the dialog's class. It is 1 after the first choice
    // and still 1 after the second, so a new choice updates the row and does not add another.
    auto linhas = [] {
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM SYSFRMCFG WHERE USUARIO = 0 AND "
                                     "CLASSNAME = 'TSYSMNT_SELECIONAR_IMPRESSORA_PADRAO'")).toInt();
    };
    {
        TSYSMNT_SELECIONAR_IMPRESSORA_PADRAO d(nullptr, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")},
                                               QStringLiteral("B"));
        EXPECT_EQ(d.edPrinters->currentText(), QStringLiteral("B"));   // nothing stored: the default
        d.edPrinters->setCurrentIndex(2);
        d.show();
        FotoTela::Fotografa(&d, QStringLiteral("impressora_padrao"));
        d.Button1Click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    EXPECT_EQ(linhas(), 1);
    EXPECT_EQ(ImpressoraPreferida::Nome(), QStringLiteral("C"));
    {
        // The list changed: C moved; it is found by name, not by position.
        TSYSMNT_SELECIONAR_IMPRESSORA_PADRAO d(nullptr, {QStringLiteral("X"), QStringLiteral("C"), QStringLiteral("A")},
                                               QStringLiteral("A"));
        EXPECT_EQ(d.edPrinters->currentText(), QStringLiteral("C"));
        // Position 0 is "X" in this list, so the stored choice goes from C to X. The checks at the
        // end of the test depend on it.
        d.edPrinters->setCurrentIndex(0);
        d.Button1Click();
    }
    EXPECT_EQ(linhas(), 1);   // the same row, updated
    {
        // The stored printer is gone: the default.
        TSYSMNT_SELECIONAR_IMPRESSORA_PADRAO d(nullptr, {QStringLiteral("A"), QStringLiteral("B")}, QStringLiteral("B"));
        // X is still the stored name, but this list lacks it. The dialog is not confirmed here, so
        // falling back to the default does not overwrite X, and the check after this block can
        // still find it.
        EXPECT_EQ(d.edPrinters->currentText(), QStringLiteral("B"));
    }
    // The print dialog's printer: the preferred one when the list has it.
    EXPECT_EQ(ImpressoraPreferida::Escolhe({QStringLiteral("A"), QStringLiteral("X")}, QStringLiteral("A")), QStringLiteral("X"));
    EXPECT_EQ(ImpressoraPreferida::Escolhe({QStringLiteral("A")}, QStringLiteral("A")), QStringLiteral("A"));
    // Both the position and the name are stored, yet the name is what restores the choice: C was
    // at position 2 when saved and was found at position 1 of the changed list.
    const QString config = Scalar(QStringLiteral("SELECT CONFIG FROM SYSFRMCFG WHERE USUARIO = 0")).toString();
    EXPECT_TRUE(config.contains(QStringLiteral("[DADOS]")));
    EXPECT_TRUE(config.contains(QStringLiteral("edPrinters.ItemIndex=0")));
    EXPECT_TRUE(config.contains(QStringLiteral("edPrinter.Text=X")));
}

TEST_F(RelatoriosTest, PrinterChoiceFromTheViewerAsksToPrintAgain)
{
    TqrPreparedReport vazio;
    TGENSIS_VISUALIZA_RELATORIO v(vazio, QStringLiteral("teste"));
    // The viewer is not shown in this test, so isVisible() would be false whatever the label's
    // state. isVisibleTo() asks whether the label would show along with its window.
    EXPECT_TRUE(v.lblStatus->isVisibleTo(&v));
    EXPECT_EQ(v.lblStatus->text(), QStringLiteral("Nenhum registro encontrado"));
    NoProximoModal([](QWidget *w) {
        auto *d = qobject_cast<TSYSMNT_SELECIONAR_IMPRESSORA_PADRAO *>(w);
        ASSERT_TRUE(d);
        d->Button1->click();
    });
    // Opens the printer dialog, whose handler above presses its button. That also leaves a row in
    // SYSFRMCFG, which the UPDATE below needs in order to have something to change.
    v.PrinterDefaultClick();
    EXPECT_EQ(notes->Texts(), QStringList{QStringLiteral("É necessário reimprimir o relatório")});
    // The preselection of the print dialog.
    Exec(QStringLiteral("UPDATE SYSFRMCFG SET CONFIG = ? WHERE USUARIO = 0"), {QStringLiteral("[DADOS]\r\nedPrinter.Text=Laser 2")});
    QPrinter p;
    // The stored name wins over the default when the list has it. The next call offers a list
    // without "Laser 2" and must get the default back.
    EXPECT_EQ(v.PreparaImpressora(p, {QStringLiteral("Laser 1"), QStringLiteral("Laser 2")}, QStringLiteral("Laser 1")),
              QStringLiteral("Laser 2"));
    EXPECT_EQ(v.PreparaImpressora(p, {QStringLiteral("Laser 1")}, QStringLiteral("Laser 1")), QStringLiteral("Laser 1"));
}

TEST_F(RelatoriosTest, FormStateIsRestoredAfterReopening)
{
    // Builds the same three controls in both dialogs. The object names must match, because a
    // stored line is tied to its control by name, as in "edSumiu.Text=x" below.
    auto monta = [](QWidget &w) {
        auto *e = new QLineEdit(&w);
        e->setObjectName(QStringLiteral("edNome"));
        auto *c = new QComboBox(&w);
        c->setObjectName(QStringLiteral("cbTipo"));
        c->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        auto *k = new QCheckBox(&w);
        k->setObjectName(QStringLiteral("ckAtivo"));
    };
    {
        QDialog w;
        monta(w);
        // The value has an equals sign of its own, the same character that divides name and value
        // in a stored line, so reading it back whole shows that the line is not cut at the second
        // one. The accents check the text's encoding as well.
        w.findChild<QLineEdit *>(QStringLiteral("edNome"))->setText(QStringLiteral("Clínica = São José"));
        w.findChild<QComboBox *>(QStringLiteral("cbTipo"))->setCurrentIndex(2);
        w.findChild<QCheckBox *>(QStringLiteral("ckAtivo"))->setChecked(true);
        FormState::SalvarEstadoFormulario(&w);
    }
    // A line of a control that no longer exists is skipped.
    const QString config = Scalar(QStringLiteral("SELECT CONFIG FROM SYSFRMCFG WHERE CLASSNAME = 'QDIALOG'")).toString();
    Exec(QStringLiteral("UPDATE SYSFRMCFG SET CONFIG = ? WHERE CLASSNAME = 'QDIALOG'"),
         {config + QStringLiteral("\r\nedSumiu.Text=x")});
    // A new dialog with untouched controls, so the values below can come only from the stored
    // state. It is a plain QDialog like the first, and the row is kept by class name, so both
    // share it.
    QDialog w;
    monta(w);
    FormState::RestaurarEstadoFormulario(&w);
    EXPECT_EQ(w.findChild<QLineEdit *>(QStringLiteral("edNome"))->text(), QStringLiteral("Clínica = São José"));
    EXPECT_EQ(w.findChild<QComboBox *>(QStringLiteral("cbTipo"))->currentIndex(), 2);
    EXPECT_TRUE(w.findChild<QCheckBox *>(QStringLiteral("ckAtivo"))->isChecked());
}

} // namespace

TEST_F(RelatoriosTest, ViewerOpensOnTheFirstPageLaysOutTheRestAndSavingWaitsForEveryPage)
{
    Aberto a = AbreMenu();
    ASSERT_TRUE(a.lotes);
    // About fifty pages of lots, one guide each.
    {
        Transaction tr(GetConfig().Conexao());
        for (int i = 0; i < 1000; ++i) {
            Exec(QStringLiteral("INSERT INTO LOTE (ID_LOTE, ID_OPERADORA, SEQUENCIA, DATA_GERACAO) VALUES (?, ?, ?, ?)"),
                 {5000 + i, idOperadora, 5000 + i, QDate(2026, 12, 12)});
            Exec(QStringLiteral("INSERT INTO GUIA (ID_GUIA, TIPO_GUIA, ID_OPERADORA, ID_BENEFICIARIO, ID_LOTE, "
                                "NRO_GUIA_PRESTADOR) VALUES (?, 'CS', ?, ?, ?, ?)"),
                 {50000 + i, idOperadora, idBeneficiario, 5000 + i, QStringLiteral("P%1").arg(i)});
        }
        tr.commit();
    }
    // The number of pages to expect, taken from a separate layout run to its end with empty dates,
    // as on the screen. Counting it here keeps the test independent of how many lots fit on a
    // page.
    int inteiro = 0;
    {
        Dataset dados;
        TFiltroLotes filtro;
        filtro.DataGeracaoIni = filtro.DataGeracaoFim = QString::fromUtf16(kDataVazia);
        RelatorioLotes::Abre(dados, filtro);
        TqrRelatorioLotes layout(dados, RelatorioLotes::Titulo(filtro));
        inteiro = layout.Prepare().PageCount();
    }
    // The check further down that the second look finds a partial count needs a report longer than
    // one batch of pages. Requiring more than two batches leaves room for that.
    ASSERT_GT(inteiro, 2 * TGENSIS_VISUALIZA_RELATORIO::kPaginasPorVez);
    const QString arquivo = TestEnv::OutputDir() + QStringLiteral("/relatorios/lotes-inteiro.pdf");
    QDir().mkpath(QFileInfo(arquivo).path());
    QFile::remove(arquivo);
    // These starting values are ones the checks at the end reject, so a hook that was not called
    // fails the test instead of passing unnoticed.
    int aoAbrir = -1, salvas = -1;
    bool conhecidaAoAbrir = true;
    QList<int> vistas;
    a.lotes->AoAbrirVisualizador = [&](TGENSIS_VISUALIZA_RELATORIO &v) {
        aoAbrir = v.QRPreview->PageCount();
        conhecidaAoAbrir = v.QRPreview->CountKnown();
        // Printing stays disabled while pages are missing; it must be enabled again once Salva has
        // completed the report.
        EXPECT_FALSE(v.Print->isEnabled());
        QTimer::singleShot(0, &v, [&] {
            // The first look comes before events are processed here, so it sees the single page
            // the viewer opened with. Each processEvents() then gives the viewer a chance to lay
            // out more pages, and the text "1/n" has to follow the growing count.
            for (int i = 0; i < 3; ++i) {
                vistas << v.QRPreview->PageCount();
                EXPECT_EQ(v.Panel1->text(), QStringLiteral("1/%1").arg(vistas.last()));
                QCoreApplication::processEvents();
            }
            // Saving before the rest is laid out: every page goes to the file.
            v.Salva(arquivo, int(TGENSIS_VISUALIZA_RELATORIO::Filtros().size()) - 1);
            salvas = v.QRPreview->PageCount();
            EXPECT_TRUE(v.QRPreview->CountKnown());
            EXPECT_TRUE(v.Print->isEnabled());
            v.accept();
        });
    };
    EXPECT_TRUE(a.lotes->Executa(QStringLiteral("BTNVIZUALIZAR")));
    EXPECT_EQ(aoAbrir, 1);
    EXPECT_FALSE(conhecidaAoAbrir);
    ASSERT_EQ(vistas.size(), 3);
    EXPECT_EQ(vistas[0], 1);
    EXPECT_GT(vistas[1], vistas[0]);
    // Fewer pages than the whole at the second look shows that the rest comes in parts and not in
    // one long step that would hold up the window.
    EXPECT_LT(vistas[1], inteiro);
    EXPECT_GE(vistas[2], vistas[1]);
    EXPECT_EQ(salvas, inteiro);
    std::unique_ptr<Poppler::Document> pdf = Poppler::Document::load(arquivo);
    ASSERT_TRUE(pdf);
    // The count is read from the file itself, so it shows that the pages still missing when Salva
    // was called were written, not just counted by the preview.
    EXPECT_EQ(pdf->numPages(), inteiro);
    // The screen's own report is complete too after the viewer has closed.
    EXPECT_EQ(a.lotes->Paginas().PageCount(), inteiro);
}
