/*
 * Drives the find dialog, the list form, their grid and the edit-key binder with synthetic mouse
 * and key events, and reads most results back from the dataset rather than from the widgets. A
 * form test attaches the dataset from OpenList() to the form's dsLista and adds columns before
 * using the form. Searches and title clicks act on that same dataset, so its record count, record
 * number, index and row order show their effect at once. Tests that check focus first show the
 * form with ShowActive(). The key binder needs no dataset and is tested outside the fixture.
 */
#include "FrameworkFixture.h"

#include "ui/SearchUtils.h"
#include "ui/uDataSource.h"
#include "ui/ufrmTemplateFindView.h"
#include "ui/ufrmTemplateLista.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>

namespace {
class TfrmTesteLista : public TfrmTemplateLista {
public:
    using TfrmTemplateLista::TfrmTemplateLista;
    void UpdateButtons() override
    {
        // The dataset can be null here, and the order of the conditions matters: IsEmpty() is
        // asked only of a dataset that exists and is open. Including stays possible on an empty
        // list, while altering and excluding need a row; the double-click test depends on that
        // difference.
        Dataset *ds = dsLista->DataSet();
        btnIncluir->setEnabled(true);
        btnAlterar->setEnabled(ds && ds->Active() && !ds->IsEmpty());
        btnExcluir->setEnabled(btnAlterar->isEnabled());
    }
};

// Lists one field over the rows in their present order, so a search shortens the result and a sort
// reorders it. Rows are addressed by number, without First() or Next(). When no row is left the
// result is an empty list, which is what the "1980" case compares with.
QStringList column(Dataset &ds, const QString &field)
{
    QStringList r;
    const int i = ds.FieldByName(field).Index();
    for (int row = 0; row < ds.RecordCount(); ++row) r << ds.RowDisplayText(row, i);
    return r;
}

// Clicks 5 pixels inside the left edge of the column and halfway down the header. The position
// comes from the header, so it follows column widths and horizontal scrolling. The event goes to
// the viewport because a QHeaderView is a scroll area and takes its mouse input there.
void clickTitle(TSoftDBGrid *grid, int col)
{
    QHeaderView *h = grid->horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(col) + 5, h->height() / 2));
}
} // namespace

TEST_F(FrameworkTest, FindAndListSearchesIgnoreAccentsAndCase)
{
    struct Case {
        const char *search;
        QStringList rows;   // names the find screen and the list keep
    };
    const Case cases[] = {
        {"joao", {QStringLiteral("João Souza")}},
        {"JOÃO", {QStringLiteral("João Souza")}},
        {"jose", {QStringLiteral("JOSÉ PEREIRA")}},
        {"josé", {QStringLiteral("JOSÉ PEREIRA")}},
        {"pereira", {QStringLiteral("JOSÉ PEREIRA")}},   // a middle word
        {"b02", {QStringLiteral("João Souza")}},   // any shown column
        {"1980", {}},                   // a column the grid does not show
        {"   ", {QStringLiteral("Maria Silva"), QStringLiteral("João Souza"), QStringLiteral("JOSÉ PEREIRA"),
                 QStringLiteral("Ana Lima")}},   // blanks switch the filter off
        {" si", {QStringLiteral("Maria Silva")}},   // the blank counts
    };
    // Both forms are attached to this one dataset and share the case table, so each must keep the
    // same names for the same search text.
    Dataset &rows = OpenList();
    TfrmTemplateFindView find;
    find.dsLista->SetDataSet(&rows);
    find.AddColumn(QStringLiteral("Código"), QStringLiteral("CODIGO"));
    find.AddColumn(QStringLiteral("Nome"), QStringLiteral("NOME"));
    TfrmTesteLista lista;
    lista.dsLista->SetDataSet(&rows);
    lista.AddColumn(QStringLiteral("Código"), QStringLiteral("CODIGO"));
    lista.AddColumn(QStringLiteral("Nome"), QStringLiteral("NOME"));
    ShowActive(find);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.search);
        // Setting the text is enough to run the search: the rows are compared on the next line,
        // with no key pressed and no event loop turn in between.
        find.edSearchString->setText(QString::fromUtf8(c.search));
        EXPECT_EQ(column(rows, QStringLiteral("NOME")), c.rows);
    }
    // The last case leaves " si" in the find screen. The list's first search, "joao", expects João
    // Souza, so the earlier filter must no longer narrow the rows by then.
    find.hide();
    ShowActive(lista);
    lista.ToggleSearchPanel();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.search);
        // Only the all-blank case is skipped for the list. " si" trims to "si", which is not
        // empty, so it still runs, with its leading blank.
        if (QString::fromUtf8(c.search).trimmed().isEmpty()) continue;
        lista.edSearchString->setText(QString::fromUtf8(c.search));
        EXPECT_EQ(column(rows, QStringLiteral("NOME")), c.rows);
    }
}

TEST_F(FrameworkTest, FindGridPaintsTheMatchAndTypingInTheGridGoesToTheSearch)
{
    Dataset &rows = OpenList();
    TfrmTemplateFindView find;
    find.dsLista->SetDataSet(&rows);
    find.AddColumn(QStringLiteral("Nome"), QStringLiteral("NOME"));
    ShowActive(find);
    EXPECT_EQ(QApplication::focusWidget(), find.edSearchString);
    find.edSearchString->setText(QStringLiteral("jose"));
    int len = 0;
    // The match is cut from the stored text: "JOSÉ" in red bold.
    EXPECT_EQ(find.dbgLista->MatchPosition(QStringLiteral("JOSÉ PEREIRA"), &len), 0);
    EXPECT_EQ(len, 4);
    // Emptying the search brings the other rows back, so the Down key below has a second record to
    // go to.
    find.edSearchString->clear();

    // One key does two things: it hands the focus to the grid and moves to the second record.
    QTest::keyClick(find.edSearchString, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), find.dbgLista);
    EXPECT_EQ(rows.RecNo(), 2);
    QTest::keyClick(find.dbgLista, Qt::Key_F2);        // no character: only the focus moves
    EXPECT_EQ(QApplication::focusWidget(), find.edSearchString);
    EXPECT_TRUE(find.edSearchString->text().isEmpty());
    QTest::keyClick(find.edSearchString, Qt::Key_Down);
    // A character typed in the grid is put into the search line, and the cursor must end up behind
    // it. Typing "na" next then gives "ana"; with the cursor still at 0 it would give "naa".
    QTest::keyClick(find.dbgLista, Qt::Key_A);
    EXPECT_EQ(find.edSearchString->text(), QStringLiteral("a"));
    EXPECT_EQ(find.edSearchString->cursorPosition(), 1);
    QTest::keyClicks(find.edSearchString, QStringLiteral("na"));
    // "ana" leaves Ana Lima as the only row, so Down has nowhere further to go and Return accepts
    // the dialog on her record.
    QTest::keyClick(find.edSearchString, Qt::Key_Down);
    QTest::keyClick(find.dbgLista, Qt::Key_Return);
    EXPECT_EQ(find.result(), QDialog::Accepted);
    EXPECT_EQ(rows.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("Ana Lima"));
}

TEST_F(FrameworkTest, FindOpensOnItsStartValue)
{
    struct Case { const char *value; int recNo; };
    // IDs and record numbers agree in this list, so start value 3 must open on record 3. A value
    // that no row has, such as 99, must open on record 1.
    const Case cases[] = {{"3", 3}, {"0", 1}, {"-1", 1}, {"99", 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        Dataset &rows = OpenList();
        // Leaves the dataset on the second record, so that ending on record 1 for "99" shows that
        // opening moved it.
        rows.Next();
        TfrmTemplateFindView find;
        find.dsLista->SetDataSet(&rows);
        find.AddColumn(QStringLiteral("Nome"), QStringLiteral("NOME"));
        find.SetStartField(QStringLiteral("ID"));
        find.SetStartValue(QString::fromUtf8(c.value));
        // These two values begin on the first record instead, so the check is that opening the
        // dialog leaves them there. The start field and value are set before the form shows,
        // because the record is checked right after that.
        if (QByteArray(c.value) == "0" || QByteArray(c.value) == "-1") rows.First();
        ShowActive(find);
        EXPECT_EQ(rows.RecNo(), c.recNo);
        find.hide();
    }
}

TEST_F(FrameworkTest, TitleClickSortsAndReversesAndReopenKeepsTheRow)
{
    Dataset &rows = OpenList();
    TfrmTesteLista lista;
    lista.dsLista->SetDataSet(&rows);
    lista.AddColumn(QStringLiteral("Código"), QStringLiteral("CODIGO"));
    lista.AddColumn(QStringLiteral("Nome"), QStringLiteral("NOME"));
    lista.AddColumn(QStringLiteral("Obs"), QStringLiteral("OBS"));
    ShowActive(lista);
    TSoftDBGrid *grid = lista.dbgLista;

    // The first click on a title sorts ascending and the next one on the same title reverses it.
    // The title turns bold and the header's sort arrow moves along with the order.
    clickTitle(grid, 1);
    EXPECT_EQ(column(rows, QStringLiteral("NOME")),
              (QStringList{QStringLiteral("Ana Lima"), QStringLiteral("João Souza"), QStringLiteral("JOSÉ PEREIRA"),
                           QStringLiteral("Maria Silva")}));   // Portuguese collation: accents and case only break ties
    EXPECT_TRUE(grid->Columns()[1].TitleBold);
    EXPECT_TRUE(grid->horizontalHeader()->isSortIndicatorShown());
    EXPECT_EQ(grid->horizontalHeader()->sortIndicatorSection(), 1);
    EXPECT_EQ(grid->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
    clickTitle(grid, 1);
    EXPECT_EQ(column(rows, QStringLiteral("NOME")).first(), QStringLiteral("Maria Silva"));
    EXPECT_EQ(grid->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    // Another column, then back: the earlier column keeps its direction.
    clickTitle(grid, 0);
    EXPECT_EQ(column(rows, QStringLiteral("CODIGO")).first(), QStringLiteral("A01"));
    EXPECT_FALSE(grid->Columns()[1].TitleBold);
    clickTitle(grid, 1);
    EXPECT_EQ(column(rows, QStringLiteral("NOME")).first(), QStringLiteral("Maria Silva"));
    // A text blob column is not sorted; the bold title stays where it was.
    rows.Close();
    rows.SetCommandText(QStringLiteral("SELECT T.*, CAST(T.NOME AS BLOB SUB_TYPE TEXT) AS OBS_LONGA "
                                       "FROM TESTE_CADASTRO T ORDER BY ID"));
    rows.Open();
    clickTitle(grid, 1);   // descending again after the reopen built anew
    lista.AddColumn(QStringLiteral("Longa"), QStringLiteral("OBS_LONGA"));
    // Column 3 is the blob column, after Código, Nome and Obs. The index is remembered before the
    // click so that the check can prove the click left the order alone.
    const QString order = rows.IndexFieldNames();
    clickTitle(grid, 3);
    EXPECT_EQ(rows.IndexFieldNames(), order);
    EXPECT_TRUE(grid->Columns()[1].TitleBold);
    EXPECT_FALSE(grid->Columns()[3].TitleBold);

    // Sorted descending by name, on João; a new row arrives meanwhile.
    while (rows.IndexFieldNames() != QStringLiteral("NOME DESC")) clickTitle(grid, 1);
    // The row to be kept is chosen by its ID, since its position may change once the list is
    // sorted again.
    ASSERT_TRUE(rows.Locate(QStringLiteral("ID"), 2));
    Insert({5, QStringLiteral("E05"), QStringLiteral("Bruno Reis"), QVariant(), 1, QStringLiteral("S")});
    // The reopened list must take in the new row and still stand on ID 2.
    lista.ReabrirLista();
    EXPECT_EQ(rows.RecordCount(), 5);
    EXPECT_EQ(rows.FieldByName(QStringLiteral("ID")).AsInteger(), 2);
    EXPECT_EQ(rows.IndexFieldNames(), QStringLiteral("NOME"));   // rebuilt ascending
    // Record numbers start at 1 and grid rows at 0. In ascending order the names are Ana, Bruno,
    // João, JOSÉ, Maria, so João is record 3 and grid row 2.
    EXPECT_EQ(grid->CurrentRow(), rows.RecNo() - 1);
    EXPECT_TRUE(grid->Columns()[1].TitleBold);
}

TEST_F(FrameworkTest, ListSearchLineCtrlFAndDoubleClick)
{
    Dataset &rows = OpenList();
    TfrmTesteLista lista;
    lista.dsLista->SetDataSet(&rows);
    lista.AddColumn(QStringLiteral("Nome"), QStringLiteral("NOME"));
    ShowActive(lista);
    EXPECT_FALSE(lista.pnlSearch->isVisible());
    EXPECT_EQ(lista.dbgLista->toolTip(), QStringLiteral("[Ctrl + F] - Localizar"));
    lista.dbgLista->setFocus();
    QTest::keyClick(lista.dbgLista, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(lista.pnlSearch->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), lista.edSearchString);
    QTest::keyClicks(lista.edSearchString, QStringLiteral("maria"));
    EXPECT_EQ(rows.RecordCount(), 1);
    // The same shortcut, now pressed in the search line, closes the panel. It must also clear the
    // text, or the list would stay cut to one row with no visible reason.
    QTest::keyClick(lista.edSearchString, Qt::Key_F, Qt::ControlModifier);
    EXPECT_FALSE(lista.pnlSearch->isVisible());
    EXPECT_TRUE(lista.edSearchString->text().isEmpty());
    EXPECT_EQ(rows.RecordCount(), 4);   // the whole list is back

    int incluir = 0, alterar = 0;
    QObject::connect(lista.btnIncluir, &QPushButton::clicked, [&] { ++incluir; });
    QObject::connect(lista.btnAlterar, &QPushButton::clicked, [&] { ++alterar; });
    // The grid's signal is emitted directly in place of a real double click. With a row present it
    // has to press btnAlterar.
    emit lista.dbgLista->CellDblClick();
    EXPECT_EQ(alterar, 1);
    rows.Close();
    // No row has a negative ID, so the dataset is open but empty, the case where altering is not
    // possible.
    rows.SetCommandText(QStringLiteral("SELECT * FROM TESTE_CADASTRO WHERE ID < 0"));
    rows.Open();
    // Refreshes the buttons for the empty list: btnAlterar goes disabled and btnIncluir stays
    // enabled, so the next double click has to start an include.
    lista.UpdateButtons();
    emit lista.dbgLista->CellDblClick();
    EXPECT_EQ(incluir, 1);

    // Escape in the grid closes the list with the result Accepted, not the Rejected a QDialog
    // gives by default.
    QTest::keyClick(lista.dbgLista, Qt::Key_Escape);
    EXPECT_FALSE(lista.isVisible());
    EXPECT_EQ(lista.result(), QDialog::Accepted);
}

TEST_F(FrameworkTest, GridRowColoursAndSelectAll)
{
    Dataset &rows = OpenList();
    TfrmTesteLista lista;
    lista.dsLista->SetDataSet(&rows);
    lista.AddColumn(QStringLiteral("Nome"), QStringLiteral("NOME"));
    TSoftDBGrid *grid = lista.dbgLista;
    // Neighbouring rows have different fixed colours while alternation is on; switched off, a row
    // falls back to the palette's base colour. The form is never shown, as neither colours nor
    // selection need it.
    EXPECT_EQ(grid->RowColor(1), QColor(0xF2, 0xF0, 0xF0));
    EXPECT_EQ(grid->RowColor(2), QColor(0xE0, 0xE9, 0xE3));
    grid->setAlternateColor(false);
    EXPECT_EQ(grid->RowColor(1), grid->palette().color(QPalette::Base));
    grid->setMultiSelect(true);
    grid->SelectAllDBGrid();
    EXPECT_EQ(grid->SelectedRows(), (QList<int>{0, 1, 2, 3}));
    // Selecting all may leave the dataset past the end or on its last record; both are accepted.
    EXPECT_TRUE(rows.Eof() || rows.RecNo() == rows.RecordCount());
    grid->DeselectAllDBGrid();
    EXPECT_TRUE(grid->SelectedRows().isEmpty());
}

TEST(SearchUtils, KeysCallTheFindProcedure)
{
    QWidget window;
    QList<QLineEdit *> edits;
    for (int i = 0; i < 10; ++i) edits << new QLineEdit(&window);
    TSearchUtils search;
    QStringList calls;
    // Ten edits are offered for nine slots, and the tenth is turned down without an error. Each
    // callback keeps its own copy of i, so an entry such as "3:" tells which edit called and with
    // which text.
    for (int i = 0; i < 10; ++i)
        search.SetDBEditKey(edits[i], 0, [&calls, i](QObject *, const QString &d) {
            calls << QString::number(i) + QLatin1Char(':') + d;
        });
    EXPECT_TRUE(search.IsBound(edits[8]));
    EXPECT_FALSE(search.IsBound(edits[9]));   // nine slots only
    // An edit bound already is left as it is.
    search.SetEditKey(edits[0], 2, [&calls](QObject *, const QString &) { calls << QStringLiteral("other"); });

    QTest::keyClick(edits[0], Qt::Key_5);
    QTest::sendKeyEvent(QTest::KeyAction::Click, edits[0], Qt::Key_Ccedilla, QStringLiteral("ç"), Qt::NoModifier);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(edits[0]->text(), QStringLiteral("5ç"));   // digits and other keys type as usual
    // A plain letter is taken away from the edit and handed to the callback as "k", so the text
    // stays "5ç". F4 calls it with an empty string, and the edit without a slot adds nothing,
    // which leaves two calls.
    QTest::keyClick(edits[0], Qt::Key_K);
    QTest::keyClick(edits[3], Qt::Key_F4);
    QTest::keyClick(edits[9], Qt::Key_F4);
    EXPECT_EQ(calls, (QStringList{QStringLiteral("0:k"), QStringLiteral("3:")}));
    EXPECT_EQ(edits[0]->text(), QStringLiteral("5ç"));

    search.Unbind(edits[3]);
    QTest::keyClick(edits[3], Qt::Key_F4);
    EXPECT_EQ(calls.size(), 2);
    EXPECT_EQ(LetrasDePesquisa(QStringLiteral("ab1")), QStringLiteral("ab"));
    // The final "o" is not returned either, so the function does not simply pick the plain letters
    // out of a text.
    EXPECT_EQ(LetrasDePesquisa(QStringLiteral("ção")), QString());
}

TEST_F(FrameworkTest, TitleClickSortsAccentedNamesAsPortugueseDoes)
{
    // The rows are inserted before OpenList() so that the opened list already holds them.
    Insert({5, QStringLiteral("E05"), QStringLiteral("Conceição Alves"), QVariant(), 1, QStringLiteral("S")});
    Insert({6, QStringLiteral("F06"), QStringLiteral("Bruno Reis"), QVariant(), 1, QStringLiteral("S")});
    Insert({7, QStringLiteral("G07"), QStringLiteral("Álvaro Dias"), QVariant(), 1, QStringLiteral("S")});
    Insert({8, QStringLiteral("H08"), QStringLiteral("Érica Melo"), QVariant(), 1, QStringLiteral("S")});
    Dataset &rows = OpenList();
    TfrmTesteLista lista;
    lista.dsLista->SetDataSet(&rows);
    lista.AddColumn(QStringLiteral("Nome"), QStringLiteral("NOME"));
    ShowActive(lista);
    // Sorting by character code would put Álvaro and Érica after Maria, and JOSÉ before João. Here
    // Á counts as A, so Álvaro comes before Ana because l precedes n.
    clickTitle(lista.dbgLista, 0);
    EXPECT_EQ(column(rows, QStringLiteral("NOME")),
              (QStringList{QStringLiteral("Álvaro Dias"), QStringLiteral("Ana Lima"), QStringLiteral("Bruno Reis"),
                           QStringLiteral("Conceição Alves"), QStringLiteral("Érica Melo"), QStringLiteral("João Souza"),
                           QStringLiteral("JOSÉ PEREIRA"), QStringLiteral("Maria Silva")}));
}

TEST_F(FrameworkTest, ExportOfSelectedGuidesRunsTheExport)
{
    // The recorder exists before the export runs, so the message can be read from it afterwards.
    // Exactly one message is expected even though two guides were asked for.
    NotifyRecorder boxes;
    TfrmTesteLista lista;
    lista.ExportarGuias({1, 2});   // no such guides: nothing to export
    ASSERT_EQ(boxes.Messages().size(), 1u);
    EXPECT_EQ(boxes.Messages()[0].request.text, QStringLiteral("Nenhum arquivo foi exportado"));
}
