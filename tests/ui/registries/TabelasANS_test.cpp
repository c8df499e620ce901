// The "Tabelas ANS" window: the reference tables, their rows and search.
#include "FindersFixture.h"

#include "platform/Dataset.h"
#include "registries/ui/ufrmTabelasANSListView.h"
#include "ui/SoftDBGrid.h"
#include "ui/uRegistroTelas.h"

#include <QHeaderView>
#include <QPushButton>

namespace {
using TabelasANSTest = CadastroTelaTest;

// Works the window that shows one reference table at a time, chosen in a combo box whose item data
// holds the database table name. Choosing an entry loads its rows into the grid's dataset, and
// typing in the search box narrows them. The tests fetch that dataset once and go on using it
// across table changes, searches and edits, so they rely on the window refilling the same object.
// Expected search results are worked out in C++ from the full table, apart from the window's own
// query. The second test adds a municipality and deletes it again.
int Entrada(const TfrmTabelasListView &t, const char *nome)
{
    return t.cbTabelas->findData(QString::fromLatin1(nome));
}
} // namespace

TEST_F(TabelasANSTest, ListsTheReferenceTablesAndShowsTheRowsOfTheChosenOne)
{
    auto tela = RegistroTelas::Cria(QStringLiteral("TfrmTabelasListView"));
    auto *t = qobject_cast<TfrmTabelasListView *>(tela.get());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Tabelas ANS"));
    QStringList nomes;
    for (int i = 0; i < t->cbTabelas->count(); ++i) {
        nomes << t->cbTabelas->itemData(i).toString();
        EXPECT_FALSE(t->cbTabelas->itemText(i).isEmpty()) << "no blank entries";
    }
    // Compares the whole list, so an extra table or another order fails too.
    EXPECT_EQ(nomes, (QStringList{"TBL_CID10", "TBL_MUNICIPIO"}));
    t->show();
    QApplication::processEvents();
    Dataset *ds = t->dbgLista->DataSet();

    t->cbTabelas->setCurrentIndex(Entrada(*t, "TBL_MUNICIPIO"));
    ASSERT_TRUE(ds->Active());
    EXPECT_EQ(ds->RecordCount(), 5571);
    // The header count comes from the grid's side, so this shows that the view has followed the
    // dataset and not only that the rows were loaded.
    EXPECT_EQ(t->dbgLista->verticalHeader()->count(), 5571);
    // The panel with the edit buttons shows for the municipalities and is hidden for TBL_CID10
    // below, which can only be read here.
    EXPECT_TRUE(t->pnlActions->isVisibleTo(t));
    ASSERT_TRUE(ds->Locate(QStringLiteral("CODIGO"), QStringLiteral("1100015")));
    // The description shown carries the state after the name; the second test likewise types "Nova
    // Vila" with AC and reads "Nova Vila - AC".
    EXPECT_EQ(ds->FieldByName(QStringLiteral("DESCRICAO")).AsString(), QStringLiteral("Alta Floresta D'Oeste - RO"));

    t->cbTabelas->setCurrentIndex(Entrada(*t, "TBL_CID10"));
    EXPECT_FALSE(t->pnlActions->isVisibleTo(t));
    EXPECT_EQ(ds->RecordCount(), 14233);
    // Each case pairs a search text with a predicate that restates the rule: the code from its
    // start, the description anywhere and in either case. The texts also try spaces around the
    // word, an accented letter, a quote that must not break the SQL, and a percent sign that must
    // not act as a wildcard.
    struct Caso {
        const char *texto;
        std::function<bool(const QString &codigo, const QString &descricao)> aceita;
    } casos[] = {
        {"A0", [](const QString &c, const QString &d) { return c.startsWith("A0") || d.toUpper().contains("A0"); }},
        {" cólera ", [](const QString &, const QString &d) { return d.toUpper().contains(QStringLiteral("CÓLERA")); }},
        {"o'", [](const QString &, const QString &d) { return d.toUpper().contains("O'"); }},
        {"100%", [](const QString &c, const QString &d) { return c.startsWith("100%") || d.contains("100%"); }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        t->edSearchString->setText(QString::fromUtf8(c.texto));
        int esperado = 0;
        SqlQuery q(GetConfig().Conexao());
        q.exec(QStringLiteral("SELECT CODIGO, DESCRICAO FROM TBL_CID10"));
        // A bool adds 0 or 1, so this counts the rows the predicate accepts over the whole table.
        for (int i = 0; i < q.rowCount(); ++i) esperado += c.aceita(q.value(i, 0).toString(), q.value(i, 1).toString());
        EXPECT_EQ(ds->RecordCount(), esperado);
        EXPECT_EQ(t->dbgLista->verticalHeader()->count(), esperado) << "the grid shows what the search found";
        // The right number of rows could still be the wrong rows, so each one found is checked as
        // well.
        for (ds->First(); !ds->Eof(); ds->Next())
            ASSERT_TRUE(c.aceita(ds->FieldByName(QStringLiteral("CODIGO")).AsString(),
                                 ds->FieldByName(QStringLiteral("DESCRICAO")).AsString()));
    }
    // If the search and the predicates both found nothing, the loop above would pass without
    // proving much. This makes sure that at least "A0" has matches.
    EXPECT_GT([&] {
        t->edSearchString->setText(QStringLiteral("A0"));
        return ds->RecordCount();
    }(), 0);
    // Another table starts without a search.
    t->cbTabelas->setCurrentIndex(Entrada(*t, "TBL_MUNICIPIO"));
    EXPECT_TRUE(t->edSearchString->text().isEmpty());
    EXPECT_EQ(ds->RecordCount(), 5571);
}

TEST_F(TabelasANSTest, MunicipalitiesAreMaintainedFromTheWindow)
{
    TfrmTabelasListView t;
    t.show();
    QApplication::processEvents();
    t.cbTabelas->setCurrentIndex(Entrada(t, "TBL_MUNICIPIO"));
    NoProximoModal([](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Cadastro de Município [Inserindo]"));
        // The state is picked from a list while code and name are typed; F5 then saves and closes.
        Escolhe(w, "edUF", QStringLiteral("AC"));
        Digita(w, "edCodigo", QStringLiteral("1299901"));
        Digita(w, "edDescricao", QStringLiteral("Nova Vila"));
        QTest::keyClick(Foco(w), Qt::Key_F5);
    });
    t.btnIncluir->click();
    Dataset *ds = t.dbgLista->DataSet();
    EXPECT_EQ(ds->RecordCount(), 5572) << "read again";
    // Besides checking the row, this makes it the current record, the one that the delete button
    // below acts on.
    ASSERT_TRUE(ds->Locate(QStringLiteral("CODIGO"), QStringLiteral("1299901")));
    EXPECT_EQ(ds->FieldByName(QStringLiteral("DESCRICAO")).AsString(), QStringLiteral("Nova Vila - AC"));

    // The delete button opens a window too, and F8 in it confirms the deletion.
    NoProximoModal([](QWidget *w) { QTest::keyClick(Foco(w), Qt::Key_F8); });
    t.btnExcluir->click();
    // An invalid value means that the query found no row.
    EXPECT_FALSE(Scalar(QStringLiteral("SELECT 1 FROM TBL_MUNICIPIO WHERE CODIGO = '1299901'")).isValid());
    EXPECT_EQ(ds->RecordCount(), 5571);
}
