// The municipality screens: entered and corrected from the finder itself.
#include "FindersFixture.h"

#include "registries/ui/uFindersCadastro.h"
#include "registries/ui/ufrmMunicipioCRUDView.h"
#include "registries/ui/ufrmMunicipioFindView.h"
#include "ui/SoftDBGrid.h"
#include "ui/uRegistroTelas.h"

#include <QHeaderView>
#include <QPushButton>

namespace {
using MunicipioTelaTest = CadastroTelaTest;

// Reads a municipality straight from the table as name and state in one text, so that one
// comparison covers both: 1100015 gives "Alta Floresta D'Oeste/RO". An unknown code gives an empty
// string, which callers use as the sign that the row does not exist.
QString Descricao(const QString &codigo)
{
    SqlQuery q(GetConfig().Conexao());
    q.exec(QStringLiteral("SELECT DESCRICAO || '/' || UF FROM TBL_MUNICIPIO WHERE CODIGO = ?"), {codigo});
    return q.rowCount() ? q.value(0, 0).toString() : QString();
}
} // namespace

TEST_F(MunicipioTelaTest, MunicipalityIsAddedFoundWithoutAccentsAndCorrectedFromTheFinder)
{
    ASSERT_TRUE(RegistroTelas::Registrado(QStringLiteral("TfrmTBL_MunicipioFindView")));
    TfrmTBL_MunicipioFindPresenter finder{QString(), QString()};
    // Armed before getCODIGO() is called at the end of the test, since the finder's screen opens
    // and closes inside that call.
    NoProximoModal([](QWidget *f) {
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Consultar Município"));
        auto *incluir = Filho<QPushButton>(f, "btnIncluir");
        ASSERT_TRUE(incluir->isVisible());
        // Modals nest here: the handler for the edit screen is armed from within the finder's own
        // handler, just before the click that opens it. The click returns when the edit screen has
        // closed, so the search below already runs on the stored row.
        NoProximoModal([](QWidget *w) {
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Cadastro de Município [Inserindo]"));
            EXPECT_EQ(QApplication::focusWidget(), w->findChild<QWidget *>(QStringLiteral("edUF")));
            EXPECT_EQ(Filho<QComboBox>(w, "edUF")->count(), 27);
            Escolhe(w, "edUF", QStringLiteral("MG"));
            Digita(w, "edCodigo", QStringLiteral("3199901"));
            Digita(w, "edDescricao", QStringLiteral("São Tomé das Águas"));
            QTest::keyClick(Foco(w), Qt::Key_F5);
        });
        incluir->click();

        auto *busca = Filho<QLineEdit>(f, "edSearchString");
        busca->setFocus();
        // Typed without accents and capitals on purpose; it still has to find "São Tomé das
        // Águas".
        QTest::keyClicks(busca, QStringLiteral("sao tome das aguas"));
        auto *grid = Filho<TSoftDBGrid>(f, "dbgLista");
        // This pointer is read again after the correction below, so the list must refresh this
        // same dataset and keep it on the edited row.
        Dataset *ds = grid->DataSet();
        ASSERT_EQ(ds->RecordCount(), 1);
        // The grid's rows are counted apart from the dataset's, since a filtered dataset alone
        // does not prove that the view has followed it.
        EXPECT_EQ(grid->verticalHeader()->count(), 1) << "the grid shows the rows found, not the whole list";
        EXPECT_EQ(ds->FieldByName(QStringLiteral("CODIGO")).AsString(), QStringLiteral("3199901"));

        NoProximoModal([](QWidget *w) {
            EXPECT_EQ(Filho<QLineEdit>(w, "edDescricao")->text(), QStringLiteral("São Tomé das Águas"));
            Digita(w, "edDescricao", QStringLiteral("São Tomé das Águas Claras"));
            QTest::keyClick(Foco(w), Qt::Key_F5);
        });
        Filho<QPushButton>(f, "btnAlterar")->click();
        EXPECT_EQ(ds->FieldByName(QStringLiteral("DESCRICAO")).AsString(), QStringLiteral("São Tomé das Águas Claras"))
            << "the list is read again on the same row";
        // Return in the search box takes the current row, which closes the finder and supplies the
        // code checked below.
        QTest::keyClick(busca, Qt::Key_Return);
    });
    EXPECT_EQ(finder.getCODIGO(), QStringLiteral("3199901"));
    EXPECT_EQ(Descricao(QStringLiteral("3199901")), QStringLiteral("São Tomé das Águas Claras/MG"));
}

TEST_F(MunicipioTelaTest, MissingStateOrNameKeepsTheScreenOpenAndAnExistingCodeIsNotStoredTwice)
{
    TfrmMunicipioCRUDPresenter p;
    // Three save attempts in one screen: the first lacks state and name, the second lacks only the
    // state, and the third passes the field checks.
    NoProximoModal([](QWidget *w) {
        Digita(w, "edCodigo", QStringLiteral("1100015"));   // already in the table
        // Typing an empty text clears the field and leaves it, which is enough for its message to
        // appear before any save is tried.
        Digita(w, "edDescricao", QString());
        EXPECT_EQ(Mensagem(w, "lblDESCRICAO"), QStringLiteral("Descrição é obrigatória"));
        QTest::keyClick(Foco(w), Qt::Key_F5);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(Mensagem(w, "lblUF"), QStringLiteral("UF é obrigatória"));
        Digita(w, "edDescricao", QStringLiteral("Repetida"));
        QTest::keyClick(Foco(w), Qt::Key_F5);
        EXPECT_TRUE(w->isVisible()) << "the state is still missing";
        Escolhe(w, "edUF", QStringLiteral("RO"));
        EXPECT_TRUE(Mensagem(w, "lblUF").isEmpty());
        // All fields are now filled, so the screen has nothing left to refuse. That the code
        // exists already comes out only when the row is stored, as the note checked below.
        QTest::keyClick(Foco(w), Qt::Key_F5);
    });
    p.InsertNew();
    EXPECT_TRUE(notes->Texts().contains(QStringLiteral("Registro já cadastrado"))) << notes->Texts().join(u'|').toStdString();
    // The row that was there first keeps its name; "Repetida" has not replaced it.
    EXPECT_EQ(Descricao(QStringLiteral("1100015")), QStringLiteral("Alta Floresta D'Oeste/RO"));
}

TEST_F(MunicipioTelaTest, F4LookupOpensOnTheEditsCodeAndWritesTheChoiceBack)
{
    QLineEdit edit;
    // Code 1100023 is Ariquemes, the row on which the finder has to open.
    edit.setText(QStringLiteral("1100023"));
    NoProximoModal([](QWidget *f) {
        Dataset *ds = Filho<TSoftDBGrid>(f, "dbgLista")->DataSet();
        EXPECT_EQ(ds->FieldByName(QStringLiteral("DESCRICAO")).AsString(), QStringLiteral("Ariquemes"));
        // The arrow key goes to the search box and yet moves the list's current row, so the user
        // can walk through the rows without leaving the search.
        QTest::keyClick(Filho<QLineEdit>(f, "edSearchString"), Qt::Key_Down);   // the next row
        QTest::keyClick(Foco(f), Qt::Key_Return);
    });
    ChamaFindMunicipio(&edit, QString());
    // Ordered by name: the row after Ariquemes.
    EXPECT_FALSE(edit.text().isEmpty());
    EXPECT_NE(edit.text(), QStringLiteral("1100023"));
    // The code written back belongs to a stored municipality, whichever one follows in the list.
    EXPECT_FALSE(Descricao(edit.text()).isEmpty());
}
