// The code-list finders (street types, CBO-S) behind the base data module's F4 lookups.
#include "FindersFixture.h"

#include "core/udmBaseDataAccess.h"
#include "platform/Dataset.h"
#include "registries/ui/uFindersCadastro.h"
#include "ui/SoftDBGrid.h"
#include "ui/uDBControls.h"
#include "ui/uDataSource.h"
#include "ui/uRegistroTelas.h"

namespace {
using FindersTest = CadastroTelaTest;

// What the finder should show and how it is answered. It is captured by value in the handler that
// runs inside the window.
struct Escolha {
    Qt::Key tecla;          // Enter chooses, Esc leaves
    QString linhaAtual;     // the row the finder shows as current
};

// Opens a finder from an edit, checks its current row and answers it.
QString Pesquisa(void (*find)(QObject *, const QString &), const QString &texto, const QString &digitado, Escolha e,
                 QString *titulo = nullptr)
{
    QLineEdit edit;
    edit.setText(texto);
    // Registered before find is called, because find comes back only after the window has closed.
    CadastroTelaTest::NoProximoModal([e, titulo](QWidget *f) {
        if (titulo) *titulo = f->windowTitle();
        Dataset *ds = f->findChild<TSoftDBGrid *>(QStringLiteral("dbgLista"))->DataSet();
        // Checked before the key is sent, so it shows where the finder opened: on the start row,
        // or on the first match of the typed text.
        EXPECT_EQ(ds->FieldByName(QStringLiteral("DESCRICAO")).AsString(), e.linhaAtual);
        QTest::keyClick(f->findChild<QLineEdit *>(QStringLiteral("edSearchString")), e.tecla);
    });
    find(&edit, digitado);
    // The edit is the only way the choice comes back, so its text after the call is the result,
    // whether a row was chosen or not.
    return edit.text();
}
} // namespace

TEST_F(FindersTest, StreetTypeFinderShowsPlainNamesAndWritesTheChosenCode)
{
    // The lookup depends on the screen being registered by name; stopping here gives a clearer
    // failure than a window that never opens.
    ASSERT_TRUE(RegistroTelas::Registrado(QStringLiteral("TfrmTBL_Tipo_LogradouroFindView")));
    QString titulo;
    // The edit's code is the start row: "008" opens on Avenida, and Enter straight away gives the
    // same code back.
    EXPECT_EQ(Pesquisa(&ChamaFindTipoLogradouro, QStringLiteral("008"), QString(), {Qt::Key_Return, QStringLiteral("Avenida")},
                       &titulo),
              QStringLiteral("008"));
    EXPECT_EQ(titulo, QStringLiteral("Consultar Tipo de Logradouro"));
    // A typed letter searches; "Pra" finds "Praça" (accents ignored) among the first rows.
    const QString praca = Pesquisa(&ChamaFindTipoLogradouro, QString(), QStringLiteral("praca"),
                                   {Qt::Key_Return, QStringLiteral("Praça")});
    EXPECT_EQ(praca, QStringLiteral("065"));
    // Codes are text: "81" is no start row, the list opens on its first row.
    EXPECT_EQ(Pesquisa(&ChamaFindTipoLogradouro, QStringLiteral("81"), QString(), {Qt::Key_Return, QStringLiteral("Acesso")}),
              QStringLiteral("001"));
}

// Two lookups from a filled edit: Enter on the opening row keeps its code, while Esc loses the
// code even though the finder stood on its row. Here DESCRICAO holds code and name together,
// unlike the plain names of the street types.
TEST_F(FindersTest, CbosFinderLeftWithoutAChoiceEmptiesTheEdit)
{
    QString titulo;
    EXPECT_EQ(Pesquisa(&ChamaFindCBOS, QStringLiteral("225125"), QString(), {Qt::Key_Return, QStringLiteral("225125 - Médico clínico")},
                       &titulo),
              QStringLiteral("225125"));
    EXPECT_EQ(titulo, QStringLiteral("Consultar Tabela de CBOS"));
    EXPECT_EQ(Pesquisa(&ChamaFindCBOS, QStringLiteral("225121"), QString(),
                       {Qt::Key_Escape, QStringLiteral("225121 - Médico oncologista")}),
              QString());
}

TEST_F(FindersTest, LookupOfABoundEditWritesItsFieldAndLeavesABrowsedRecordAlone)
{
    // One posted record, so the dataset is browsing when the lookup starts. The locals are
    // destroyed in reverse order: the link goes before the edit and the source it joins, and the
    // dataset goes last.
    Dataset ds;
    ds.AddFieldDef(QStringLiteral("CBOS"), TFieldType::ftString, 6);
    ds.CreateDataSet();
    ds.Append();
    ds.FieldByName(QStringLiteral("CBOS")).SetAsString(QStringLiteral("225125"));
    ds.Post();
    TDataSource fonte(QStringLiteral("dsCadastro"));
    fonte.SetDataSet(&ds);
    QLineEdit edit;
    TDBFieldLink link(&edit, &fonte, QStringLiteral("CBOS"));

    auto escolheEnfermeiro = [](QWidget *f) {
        auto *busca = f->findChild<QLineEdit *>(QStringLiteral("edSearchString"));
        // Setting the text is enough to search; Enter is left for the choice. The row is checked
        // in between, so that the code expected in the field is known to be the one chosen.
        busca->setText(QStringLiteral("enfermeiro"));
        Dataset *lista = f->findChild<TSoftDBGrid *>(QStringLiteral("dbgLista"))->DataSet();
        EXPECT_EQ(lista->FieldByName(QStringLiteral("CODIGO")).AsString(), QStringLiteral("223505"));
        QTest::keyClick(busca, Qt::Key_Return);
    };
    fonte.SetAutoEdit(false);   // show mode: nothing is written
    // The handler serves one window, so it is registered again before the second lookup.
    NoProximoModal(escolheEnfermeiro);
    ChamaFindCBOS(&edit, QString());
    EXPECT_EQ(ds.FieldByName(QStringLiteral("CBOS")).AsString(), QStringLiteral("225125"));

    // Now the source may put the record into edit by itself, so the same choice reaches both the
    // field and the edit: 225125 becomes 223505.
    fonte.SetAutoEdit(true);
    NoProximoModal(escolheEnfermeiro);
    ChamaFindCBOS(&edit, QString());
    EXPECT_EQ(ds.FieldByName(QStringLiteral("CBOS")).AsString(), QStringLiteral("223505"));
    EXPECT_EQ(edit.text(), QStringLiteral("223505"));
}

TEST_F(FindersTest, EveryScreenIsCreatedByItsClassName)
{
    // The program menu opens the list screens by these names.
    for (const char *nome : {"TfrmOperadoraListView", "TfrmOperadoraCRUDView", "TfrmOperadoraFindView",
                             "TfrmOperadoraWebserviceCRUDView", "TfrmMunicipioCRUDView", "TfrmTBL_MunicipioFindView",
                             "TfrmTBL_Tipo_LogradouroFindView", "TfrmTabelaCBOSFindView", "TfrmTabelasListView"}) {
        SCOPED_TRACE(nome);
        auto tela = RegistroTelas::Cria(QString::fromLatin1(nome));
        // Stops before the pointer is used if the name is not registered.
        ASSERT_NE(tela, nullptr);
        // The meta object gives the name of the class that declares Q_OBJECT. A screen without the
        // macro, or a name registered for another class, would show a different name here.
        EXPECT_EQ(QByteArray(tela->metaObject()->className()), QByteArray(nome));
    }
}
