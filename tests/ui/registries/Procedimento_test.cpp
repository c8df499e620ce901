// The procedure screens: finder with the database search of the large
// tables, list and edit screen on a fresh database.
#include "FindersFixture.h"

#include "registries/ui/ufrmProcedimentoCRUDView.h"
#include "registries/ui/ufrmProcedimentoFindView.h"
#include "registries/ui/ufrmProcedimentoListView.h"
#include "registries/udmProcedimento.h"
#include "ui/SoftDBGrid.h"
#include "ui/uRegistroTelas.h"

#include <QPushButton>

namespace {
using ProcedimentoTelaTest = CadastroTelaTest;

// Drives the procedure finder, the list and the edit screen by keys and clicks, against rows that
// each test inserts for itself. A modal window holds up the call that opens it, so the checks to
// run inside are queued with NoProximoModal beforehand and end with the key or reject that closes
// the window. Results are then read from the grid, from the returned code or straight from
// PROCEDIMENTO. Table 19 is searched in the database and table 22 only filtered in memory;
// comparing the grid's dataset pointer with the one first loaded tells the two apart.
void InsereProcedimento(const QString &tabela, const QString &codigo, const QString &descricao)
{
    SqlQuery q(GetConfig().Conexao());
    q.exec(QStringLiteral("INSERT INTO PROCEDIMENTO (TABELA, CODIGO, DESCRICAO) VALUES (?, ?, ?)"), {tabela, codigo, descricao});
}

// Takes the dataset from the grid on each call, because a search may have put another one there.
// Rows are read by index, not with First/Next: the check of the current record that follows the
// first call needs the cursor left where the finder put it.
QStringList Codigos(TSoftDBGrid *grid)
{
    QStringList r;
    Dataset *ds = grid->DataSet();
    const int i = ds->FieldByName(QStringLiteral("CODIGO")).Index();
    for (int row = 0; row < ds->RecordCount(); ++row) r << ds->RowValue(row, i).toString();
    return r;
}
} // namespace

TEST_F(ProcedimentoTelaTest, LargeTableSearchReadsTheDatabaseAndTakesPercentLiterally)
{
    // Within table 19 only 70000011 has a percent sign. The row of table 22 has one too, so it
    // would show up if the search were not limited to the chosen table.
    InsereProcedimento(QStringLiteral("19"), QStringLiteral("70000011"), QStringLiteral("Luva 100% latex"));
    InsereProcedimento(QStringLiteral("19"), QStringLiteral("70000029"), QStringLiteral("Luva latex"));
    InsereProcedimento(QStringLiteral("19"), QStringLiteral("70000037"), QStringLiteral("Fio 50"));
    InsereProcedimento(QStringLiteral("22"), QStringLiteral("10101012"), QStringLiteral("Consulta 100%"));

    // The third argument is the code to start on. It is the second row of the three, so finding it
    // current proves that the finder moved there and did not just stay on the first row.
    TfrmProcedimentoFindPresenter finder(QStringLiteral("19"), QString(), QStringLiteral("70000029"));
    Dataset *carregado = &finder.Model().DataSet();
    NoProximoModal([carregado](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Consultar Procedimento"));
        auto *grid = Filho<TSoftDBGrid>(w, "dbgLista");
        EXPECT_EQ(Codigos(grid), (QStringList{QStringLiteral("70000011"), QStringLiteral("70000029"), QStringLiteral("70000037")}));
        EXPECT_EQ(grid->DataSet()->FieldByName(QStringLiteral("CODIGO")).AsString(), QStringLiteral("70000029"));
        auto *busca = Filho<QLineEdit>(w, "edSearchString");
        // As a LIKE wildcard this would bring all three rows; taken literally it leaves one.
        Tecla(busca, QStringLiteral("%"));
        // Rows read again from the database: only a literal "%" matches.
        EXPECT_NE(grid->DataSet(), carregado);
        EXPECT_EQ(Codigos(grid), QStringList{QStringLiteral("70000011")});
        busca->clear();
        Tecla(busca, QStringLiteral("1"));   // numeric: in the table code, so every row of the table
        EXPECT_EQ(Codigos(grid), (QStringList{QStringLiteral("70000011"), QStringLiteral("70000029"), QStringLiteral("70000037")}));
        // Typed after the "1" already there, so the search text is now "11". Neither the table
        // code 19 nor the other two codes contain it, which leaves 70000011.
        Tecla(busca, QStringLiteral("1"));
        EXPECT_EQ(Codigos(grid), QStringList{QStringLiteral("70000011")});
        // Emptied: the whole table again.
        busca->clear();
        EXPECT_EQ(grid->DataSet(), carregado);
        EXPECT_EQ(Codigos(grid), (QStringList{QStringLiteral("70000011"), QStringLiteral("70000029"), QStringLiteral("70000037")}));
        // Narrows the list to 70000011 before Return accepts it, so the code returned below
        // differs from the 70000029 the finder was opened with.
        Tecla(busca, QStringLiteral("11"));
        QTest::keyClick(busca, Qt::Key_Return);
    });
    TCodigoProcedimento escolhido;
    finder.getCodigoProcedimento(escolhido);
    EXPECT_EQ(escolhido.Tabela, QStringLiteral("19"));
    EXPECT_EQ(escolhido.Codigo, QStringLiteral("70000011"));

    // Other tables only filter the rows already loaded.
    TfrmProcedimentoFindPresenter outro(QStringLiteral("22"), QString(), QString());
    // Held to show that the grid keeps this same dataset after a search, unlike the table 19
    // finder above.
    Dataset *proprio = &outro.Model().DataSet();
    NoProximoModal([proprio](QWidget *w) {
        Tecla(Filho<QLineEdit>(w, "edSearchString"), QStringLiteral("%"));
        EXPECT_EQ(Filho<TSoftDBGrid>(w, "dbgLista")->DataSet(), proprio);
        static_cast<QDialog *>(w)->reject();
    });
    // escolhido still holds 19 and 70000011 from the first finder. The empty values below
    // therefore prove that a rejected finder clears its output, and does not merely leave it
    // alone.
    outro.getCodigoProcedimento(escolhido);
    EXPECT_TRUE(escolhido.Tabela.isEmpty());
    EXPECT_TRUE(escolhido.Codigo.isEmpty());
}

TEST_F(ProcedimentoTelaTest, ProcedureTypedThroughTheListIsCheckedAndStored)
{
    InsereProcedimento(QStringLiteral("22"), QStringLiteral("10101012"), QStringLiteral("Consulta"));
    auto lista = RegistroTelas::Cria(QStringLiteral("TfrmProcedimentoListView"));
    ASSERT_NE(lista, nullptr);
    lista->show();
    auto *grid = Filho<TSoftDBGrid>(lista.get(), "dbgLista");
    auto *incluir = Filho<QPushButton>(lista.get(), "btnIncluir");
    EXPECT_FALSE(incluir->isEnabled());   // empty until a table is chosen
    auto *tabelas = Filho<QComboBox>(lista.get(), "cbTabelas");
    // Looked up by the table code in the item data, so the test does not depend on the position or
    // text of the entry.
    tabelas->setCurrentIndex(tabelas->findData(QStringLiteral("22")));
    EXPECT_EQ(Codigos(grid), QStringList{QStringLiteral("10101012")});
    EXPECT_TRUE(incluir->isEnabled());

    NoProximoModal([](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Cadastro de Procedimentos [Inserindo]"));
        EXPECT_EQ(QApplication::focusWidget(), w->findChild<QWidget *>(QStringLiteral("edTABELA")));
        // The table chosen in the list is handed to the new record.
        EXPECT_EQ(Filho<QLineEdit>(w, "edTABELA")->text(), QStringLiteral("22"));
        const QString tamanho = QStringLiteral("Código inválido, o tamanho do código deve ter entre 8 e 10 caracteres");
        // Lengths 7, 8 and 10 try both ends of the allowed range. The 7-character code comes again
        // last so that the field is left invalid for the first F5 below.
        struct Caso {
            const char *codigo;
            bool valido;
        } casos[] = {{"1234567", false}, {"12345678", true}, {"1234567890", true}, {"1234567", false}};
        for (const Caso &c : casos) {
            Digita(w, "edCodigo", QString::fromLatin1(c.codigo));
            EXPECT_EQ(Mensagem(w, "lblCodigo"), c.valido ? QString() : tamanho) << c.codigo;
        }
        Digita(w, "edDescricao", QStringLiteral("Visita hospitalar"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        EXPECT_TRUE(w->isVisible());   // the 7-character code keeps it open
        Digita(w, "edCodigo", QStringLiteral("10102019"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    });
    // Returns once the edit window queued above has closed, so the database and the grid can be
    // checked straight after.
    incluir->click();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT DESCRICAO FROM PROCEDIMENTO WHERE TABELA = '22' AND CODIGO = '10102019'")).toString(),
              QStringLiteral("Visita hospitalar"));
    // The new row is there without the table being chosen again: the list reloads after an insert.
    EXPECT_EQ(Codigos(grid), (QStringList{QStringLiteral("10101012"), QStringLiteral("10102019")}));
    lista->close();
}

TEST_F(ProcedimentoTelaTest, F4InTheTableEditPicksATableAndMovesOn)
{
    TfrmProcedimentoCRUDPresenter p;
    NoProximoModal([](QWidget *w) {
        auto *tabela = Filho<QLineEdit>(w, "edTABELA");
        EXPECT_EQ(tabela->text(), QString());   // an empty list gives an empty table
        // Queued from inside the edit window's own lambda, because the finder is the next modal
        // only once the edit window is open.
        NoProximoModal([](QWidget *f) {
            EXPECT_EQ(f->windowTitle(), QStringLiteral("Consultar Tabela de Procedimento"));
            auto *busca = Filho<QLineEdit>(f, "edSearchString");
            Tecla(busca, QStringLiteral("medicamentos"));
            // The lower-case text finds "20 - TUSS - Medicamentos" and nothing else, so the search
            // ignores case and Return has a single row to take.
            EXPECT_EQ(Filho<TSoftDBGrid>(f, "dbgLista")->DataSet()->RecordCount(), 1);
            QTest::keyClick(busca, Qt::Key_Return);
        });
        tabela->setFocus();
        QTest::keyClick(tabela, Qt::Key_F4);
        EXPECT_EQ(tabela->text(), QStringLiteral("20"));
        EXPECT_EQ(Filho<QLineEdit>(w, "edDescTabela")->text(), QStringLiteral("20 - TUSS - Medicamentos"));
        // Asks the window for its own focus widget, which does not depend on the window being the
        // active one.
        EXPECT_EQ(w->focusWidget(), w->findChild<QWidget *>(QStringLiteral("edCodigo")));
        static_cast<QDialog *>(w)->reject();
    });
    p.InsertNew(QString());
    // The edit window was rejected after a table had been picked, and nothing may have been
    // stored.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM PROCEDIMENTO")).toInt(), 0);
}
