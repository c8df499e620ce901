// The insurer screens: edit, list and finder on a fresh database.
#include "FindersFixture.h"

#include "platform/Shell.h"
#include "registries/ui/uFindersCadastro.h"
#include "registries/ui/ufrmOperadoraCRUDView.h"
#include "registries/ui/ufrmOperadoraFindView.h"
#include "registries/ui/ufrmOperadoraListView.h"
#include "registries/udmOperadora.h"
#include "ui/SoftDBGrid.h"
#include "ui/uDataSource.h"
#include "ui/uRegistroTelas.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QPushButton>
#include <QTabWidget>

namespace {
using OperadoraTelaTest = CadastroTelaTest;

// Reads a whole file as bytes, to compare the stored logo with the picked one. A file that cannot
// be opened gives an empty array, so a missing logo would not match a picture that has content.
QByteArray Conteudo(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Clicks the logo and picks the file in the file dialog that opens.
void EscolheLogo(QWidget *tela, const QString &png)
{
    // The file dialog opens inside the mouse click at the end, so its handler is armed first.
    // Callers are themselves inside the insurer screen's handler, which makes this a modal on top
    // of a modal.
    ModalHelper::OnNextModal([png](QWidget *w) {
        auto *dlg = qobject_cast<QFileDialog *>(w);
        ASSERT_NE(dlg, nullptr);
        ModalHelper::EscolheArquivo(dlg, png);
    });
    auto *img = tela->findChild<QLabel *>(QStringLiteral("imgLogomarca"));
    ASSERT_NE(img, nullptr);
    QTest::mouseClick(img, Qt::LeftButton);
}
} // namespace

TEST_F(OperadoraTelaTest, InsurerTypedInItsScreenIsStoredAndFoundAgainByTheFinder)
{
    TfrmOperadoraCRUDPresenter p;
    // Everything typed here happens while InsertNew below is running. That call returns once F5
    // has saved and closed the screen, so the query after it sees the stored row.
    NoProximoModal([](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Cadastro de Operadoras [Inserindo]"));
        EXPECT_EQ(QApplication::focusWidget(), w->findChild<QWidget *>(QStringLiteral("edREGISTRO_ANS")));
        // Insurers not stored yet have no key: their endpoints wait.
        auto *incluir = w->findChild<QWidget *>(QStringLiteral("frmOperadoraWebserviceListView"))
                            ->findChild<QPushButton *>(QStringLiteral("btnIncluir"));
        EXPECT_FALSE(incluir->isEnabled());
        EXPECT_TRUE(Filho<QCheckBox>(w, "dbchkATIVO")->isChecked());
        Digita(w, "edREGISTRO_ANS", QStringLiteral("9998017"));   // six characters at most
        EXPECT_EQ(Filho<QLineEdit>(w, "edREGISTRO_ANS")->text(), QStringLiteral("999801"));
        Digita(w, "edCNPJ", QStringLiteral("11222333000181"));
        Digita(w, "edNOME_FANTASIA", QStringLiteral("Velmorante Saúde"));
        Digita(w, "edRAZAO_SOCIAL", QStringLiteral("Velmorante Saúde Ltda"));
        Digita(w, "edSITE", QStringLiteral("https://saude.example"));
        Escolhe(w, "edGUIA_VERSAO_TISS", QStringLiteral("400"));
        QTest::keyClick(Foco(w), Qt::Key_F5);
    });
    p.InsertNew();

    SqlQuery q(GetConfig().Conexao());
    q.exec(QStringLiteral("SELECT ID_OPERADORA, CNPJ, NOME_FANTASIA, RAZAO_SOCIAL, SITE, ATIVO, GUIA_VERSAO_TISS "
                          "FROM OPERADORA WHERE REGISTRO_ANS = '999801'"));
    // The values below are read from row 0, so the test stops unless there is exactly one. The
    // notes are printed because they hold what the user was told if the save failed.
    ASSERT_EQ(q.rowCount(), 1) << notes->Texts().join(u'|').toStdString();
    const int id = q.value(0, 0).toInt();
    EXPECT_GT(id, 0);
    EXPECT_EQ(q.value(0, 1).toString(), QStringLiteral("11222333000181"));   // the mask's literals are not stored
    EXPECT_EQ(q.value(0, 2).toString(), QStringLiteral("Velmorante Saúde"));
    EXPECT_EQ(q.value(0, 3).toString(), QStringLiteral("Velmorante Saúde Ltda"));
    EXPECT_EQ(q.value(0, 4).toString(), QStringLiteral("https://saude.example"));
    // Nobody touched the check box: its initial checked state is what is stored as "S".
    EXPECT_EQ(q.value(0, 5).toString(), QStringLiteral("S"));
    EXPECT_EQ(q.value(0, 6).toInt(), 400);

    // Found again, accents and case ignored, from an edit of another screen.
    QLineEdit codigo;
    NoProximoModal([](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Consultar Operadora"));
        auto *grid = Filho<TSoftDBGrid>(w, "dbgLista");
        EXPECT_EQ(grid->DataSet()->RecordCount(), 1);
        QTest::keyClick(Filho<QLineEdit>(w, "edSearchString"), Qt::Key_Return);
    });
    // The second argument is the search text the finder starts with. It lacks accents and
    // capitals, yet it must leave only "Velmorante Saúde" in the list, whose register is then
    // written into the edit.
    ChamaFindOperadora(&codigo, QStringLiteral("velmorante saude"));
    EXPECT_EQ(codigo.text(), QStringLiteral("999801"));

    // The same search in capitals, this time through the presenter itself, which returns the
    // insurer's key and not its register.
    NoProximoModal([](QWidget *w) { QTest::keyClick(Filho<QLineEdit>(w, "edSearchString"), Qt::Key_Return); });
    TfrmOperadoraFindPresenter finder(QString(), QStringLiteral("VELMORANTE"));
    EXPECT_EQ(finder.getID_OPERADORA(), id);
}

// A register typed short is shown and stored with its leading zeros, so
// that every lookup finds the insurer again.
TEST_F(OperadoraTelaTest, RegisterTypedShortIsStoredWithSixDigits)
{
    // Clears the way for register 005711, so that the row looked up after the save can only be the
    // one typed here.
    Exec(QStringLiteral("DELETE FROM OPERADORA WHERE REGISTRO_ANS = '005711'"));
    TfrmOperadoraCRUDPresenter p;
    NoProximoModal([](QWidget *w) {
        Digita(w, "edREGISTRO_ANS", QStringLiteral("5711"));
        // Leaving the field fills it up to six digits, 5711 becoming 005711, and raises no
        // message. The user sees the value that will be stored.
        EXPECT_EQ(Filho<QLineEdit>(w, "edREGISTRO_ANS")->text(), QStringLiteral("005711"));
        EXPECT_EQ(Mensagem(w, "lblREGISTRO_ANS"), QString());
        Digita(w, "edCNPJ", QStringLiteral("11222333000181"));
        Digita(w, "edNOME_FANTASIA", QStringLiteral("Zeros à Esquerda"));
        Digita(w, "edRAZAO_SOCIAL", QStringLiteral("Zeros à Esquerda Ltda"));
        QTest::keyClick(Foco(w), Qt::Key_F5);
    });
    p.InsertNew();
    // Without a matching row the scalar is invalid and toInt() gives 0, which the next check
    // catches.
    const int id = Scalar(QStringLiteral("SELECT ID_OPERADORA FROM OPERADORA WHERE REGISTRO_ANS = '005711'")).toInt();
    ASSERT_GT(id, 0) << notes->Texts().join(u'|').toStdString();
    TdmOperadora dm;
    // Looked up in the short form: the data module must find the row stored as 005711 when it is
    // asked for 5711.
    dm.OpenByCodigo(QStringLiteral("5711"));
    ASSERT_FALSE(dm.DataSet().IsEmpty());
    EXPECT_EQ(dm.FieldByName(QStringLiteral("ID_OPERADORA")).AsInteger(), id);
}

TEST_F(OperadoraTelaTest, FinderOpensOnTheInsurerOfTheEditAndWritesBackItsCode)
{
    InsereOperadora(QStringLiteral("999811"), QStringLiteral("11222333000181"), QStringLiteral("Primeira"));
    // A register of 000000 counts as having none, so this insurer goes by its CNPJ, both when the
    // finder looks it up and when it writes back.
    const int segunda = InsereOperadora(QStringLiteral("000000"), QStringLiteral("11444777000161"), QStringLiteral("Segunda"));
    InsereOperadora(QStringLiteral("999813"), QStringLiteral("11222333000181"), QStringLiteral("Inativa"), QStringLiteral("N"));

    // Each case gives the edit's text before the finder opens, the row it must open on, whether
    // Return or Esc ends it, and the edit's text afterwards. With 999811 the finder opens on
    // "Primeira": Return writes 999811 back, while Esc leaves the edit empty.
    struct Caso {
        const char *editAntes;
        const char *nome;     // the row the finder opens on
        bool escolhe;
        const char *editDepois;
    } casos[] = {
        {"11444777000161", "Segunda", true, "11444777000161"},   // no register: the CNPJ is the code
        {"999811", "Primeira", true, "999811"},
        {"999811", "Primeira", false, ""},                        // Esc: the typed letters (none after F4)
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.editAntes);
        QLineEdit edit;
        edit.setText(QString::fromLatin1(c.editAntes));
        NoProximoModal([&c](QWidget *w) {
            Dataset *ds = Filho<TSoftDBGrid>(w, "dbgLista")->DataSet();
            EXPECT_EQ(ds->FieldByName(QStringLiteral("NOME_FANTASIA")).AsString(), QString::fromLatin1(c.nome));
            // Only active insurers are offered.
            EXPECT_FALSE(ds->Locate(QStringLiteral("NOME_FANTASIA"), QStringLiteral("Inativa")));
            QTest::keyClick(Filho<QLineEdit>(w, "edSearchString"), c.escolhe ? Qt::Key_Return : Qt::Key_Escape);
        });
        ChamaFindOperadora(&edit, QString());
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.editDepois));
    }

    QLineEdit id;
    NoProximoModal([](QWidget *w) {
        // A double click shows the insurer, read-only, and comes back to the search.
        auto *grid = Filho<TSoftDBGrid>(w, "dbgLista");
        // Armed before the double click, which opens the insurer's screen over the finder and
        // comes back only when Esc has closed it.
        NoProximoModal([](QWidget *tela) {
            EXPECT_EQ(tela->windowTitle(), QStringLiteral("Cadastro de Operadoras"));
            EXPECT_EQ(Filho<QLineEdit>(tela, "edNOME_FANTASIA")->text(), QStringLiteral("Segunda"));
            EXPECT_TRUE(Filho<QLineEdit>(tela, "edNOME_FANTASIA")->isReadOnly());
            QTest::keyClick(Foco(tela), Qt::Key_Escape);
        });
        grid->setFocus();   // the double click is on the grid
        ASSERT_EQ(w->focusWidget(), grid);
        // The signal is emitted directly instead of playing two mouse clicks, so the test does not
        // depend on where the row is drawn.
        emit grid->CellDblClick();
        // The finder's own focus (the window takes it back when it is active again).
        EXPECT_EQ(w->focusWidget(), w->findChild<QWidget *>(QStringLiteral("edSearchString")));
        // Looking at the insurer has not ended the search: Return still takes the same row,
        // "Segunda".
        QTest::keyClick(Filho<QLineEdit>(w, "edSearchString"), Qt::Key_Return);
    });
    ChamaFindOperadoraID(&id, QStringLiteral("Seg"));
    // This variant writes the insurer's key into the edit, where ChamaFindOperadora writes the
    // register or the CNPJ.
    EXPECT_EQ(id.text(), QString::number(segunda));
}

TEST_F(OperadoraTelaTest, CheckMessageShowsAtItsLabelAndKeepsOkRefusedUntilCorrected)
{
    const int id = InsereOperadora(QStringLiteral("999821"), QStringLiteral("11222333000181"), QStringLiteral("Checada"));
    TfrmOperadoraCRUDPresenter p;
    // Two errors are made and then corrected one at a time, to show that each one alone is enough
    // to hold the save back.
    NoProximoModal([](QWidget *w) {
        // A wrong check digit, typed through the mask.
        Digita(w, "edCNPJ", QStringLiteral("11222333000182"));
        EXPECT_EQ(Mensagem(w, "lblCNPJ"), QStringLiteral("CNPJ inválido."));
        // An emptied required field gets its message on being left, before any save is tried.
        Digita(w, "edNOME_FANTASIA", QString());
        EXPECT_EQ(Mensagem(w, "lblNOME_FANTASIA"), QStringLiteral("O Nome de Fantasia é obrigatório"));
        QTest::keyClick(Foco(w), Qt::Key_F5);
        EXPECT_TRUE(w->isVisible());
        // The refused save must not wipe a message that is already showing.
        EXPECT_EQ(Mensagem(w, "lblCNPJ"), QStringLiteral("CNPJ inválido."));

        Digita(w, "edCNPJ", QStringLiteral("11444777000161"));
        EXPECT_TRUE(Mensagem(w, "lblCNPJ").isEmpty());
        // The CNPJ is right by now, so only the empty name can stop this save.
        QTest::keyClick(Foco(w), Qt::Key_F5);
        EXPECT_TRUE(w->isVisible()) << "the name is still missing";

        Digita(w, "edNOME_FANTASIA", QStringLiteral("Corrigida"));
        EXPECT_TRUE(Mensagem(w, "lblNOME_FANTASIA").isEmpty());
        QTest::keyClick(Foco(w), Qt::Key_F5);
        // The accepted F5 has already closed the screen, although this handler is still running.
        EXPECT_FALSE(w->isVisible());
    });
    p.Update(id);
    // Both corrected values are read from the table, since a closed screen alone does not prove
    // that they were stored.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT CNPJ FROM OPERADORA WHERE ID_OPERADORA = ?"), {id}).toString(),
              QStringLiteral("11444777000161"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT NOME_FANTASIA FROM OPERADORA WHERE ID_OPERADORA = ?"), {id}).toString(),
              QStringLiteral("Corrigida"));
}

TEST_F(OperadoraTelaTest, ARefusedSaveSaysWhyAlsoForFieldsNeverLeft)
{
    TfrmOperadoraCRUDPresenter p;
    NoProximoModal([&](QWidget *w) {
        // Only the register is typed. The fields checked below are never entered or left, so their
        // messages must come from the save attempt.
        Digita(w, "edREGISTRO_ANS", QStringLiteral("999822"));
        // Emptied just before F5, so the warning found below can only come from this save.
        notes->Clear();
        QTest::keyClick(Foco(w), Qt::Key_F5);
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(notes->Texts().contains(QStringLiteral("Há erros - Verifique os campos destacados em vermelho")))
            << notes->Texts().join(u'|').toStdString();
        // Each reason reads as text below its field.
        const QList<std::pair<const char *, QString>> linhas = {
            {"lblCNPJ", QStringLiteral("CNPJ não pode ser vazio.")},
            {"lblNOME_FANTASIA", QStringLiteral("O Nome de Fantasia é obrigatório")},
            {"lblRAZAO_SOCIAL", QStringLiteral("A Razão Social é obrigatória")},
        };
        for (const auto &[label, texto] : linhas) {
            // Finds the line of text that belongs to the field's label. It is checked for null
            // first, because the two checks after it use it.
            QLabel *linha = TfrmTemplateCRUDView::MessageLine(Filho<QLabel>(w, label));
            ASSERT_NE(linha, nullptr) << label;
            EXPECT_TRUE(linha->isVisibleTo(w)) << label;
            EXPECT_EQ(linha->text(), texto) << label;
        }
        // The refused screen is still open; it has to be closed here for InsertNew to return.
        static_cast<QDialog *>(w)->reject();
    });
    p.InsertNew();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM OPERADORA WHERE REGISTRO_ANS = '999822'")).toInt(), 0);
}

TEST_F(OperadoraTelaTest, PickedLogoIsWrittenOnlyWhenTheInsurerIsSaved)
{
    const int id = InsereOperadora(QStringLiteral("999831"), QStringLiteral("11222333000181"), QStringLiteral("Com logo"));
    // The logo's file is named after the insurer's register and lies below the program folder, not
    // in the database. A fresh database therefore does not remove one left by an earlier run, and
    // the next line does.
    const QString logo = QDir(Shell::programFolder()).filePath(QStringLiteral("logomarcas/999831.png"));
    QFile::remove(logo);
    const QString png = QDir(config.path()).filePath(QStringLiteral("escolhida.png"));
    // The picture is made on the spot, so the test needs no image file of its own.
    QImage imagem(120, 70, QImage::Format_RGB32);
    imagem.fill(Qt::darkGreen);
    ASSERT_TRUE(imagem.save(png, "PNG"));

    // Picked, then left without saving: no file.
    {
        TfrmOperadoraCRUDPresenter p;
        NoProximoModal([&](QWidget *w) {
            Filho<QTabWidget>(w, "PageControl1")->setCurrentIndex(1);
            auto *img = Filho<QLabel>(w, "imgLogomarca");
            EXPECT_EQ(img->text(), QStringLiteral("Sem imagem"));
            EscolheLogo(w, png);
            EXPECT_FALSE(img->pixmap().isNull()) << "the picked picture shows";
            // Picking only shows the picture; the file in the logo folder has to wait for the
            // save.
            EXPECT_FALSE(QFile::exists(logo));
            QTest::mouseClick(Filho<QPushButton>(w, "btnCancelar"), Qt::LeftButton);
        });
        p.Update(id);
    }
    // Questions put to the user are recorded among the notes as well, so the test can tell that
    // they were asked.
    EXPECT_TRUE(notes->Texts().contains(QStringLiteral("Salvar Imagem?")));
    EXPECT_TRUE(notes->Texts().contains(QStringLiteral("Sair sem gravar?")));
    EXPECT_FALSE(QFile::exists(logo));

    // Picked and saved (the logo is the only change).
    {
        // A new presenter for each round, so that the screen starts again from what is stored.
        TfrmOperadoraCRUDPresenter p;
        NoProximoModal([&](QWidget *w) {
            EscolheLogo(w, png);
            // Checked between picking and F5, which ties the writing of the file to the save
            // itself.
            EXPECT_FALSE(QFile::exists(logo));
            QTest::keyClick(Foco(w), Qt::Key_F5);
        });
        p.Update(id);
    }
    ASSERT_TRUE(QFile::exists(logo));
    // The stored logo has the same bytes as the picked file, not merely the same picture.
    EXPECT_EQ(Conteudo(logo), Conteudo(png));

    // Removed with "X": the file goes with the save too.
    {
        TfrmOperadoraCRUDPresenter p;
        NoProximoModal([&](QWidget *w) {
            auto *x = Filho<QPushButton>(w, "btnExcluirLogomarca");
            // This round relies on the logo saved in the one before: with a file present, the
            // button that removes it is enabled.
            EXPECT_TRUE(x->isEnabled());
            x->click();
            EXPECT_EQ(Filho<QLabel>(w, "imgLogomarca")->text(), QStringLiteral("Sem imagem"));
            // Removal waits like picking does: the screen already says "Sem imagem" while the file
            // is still there until F5.
            EXPECT_TRUE(QFile::exists(logo));
            QTest::keyClick(Foco(w), Qt::Key_F5);
        });
        p.Update(id);
    }
    EXPECT_FALSE(QFile::exists(logo));
}

TEST_F(OperadoraTelaTest, ListShowsInactiveInsurersAndDeletesThroughTheEditScreen)
{
    ASSERT_TRUE(RegistroTelas::Registrado(QStringLiteral("TfrmOperadoraListView")));
    // The key is kept for this insurer because it is the one to be deleted; the inactive one must
    // outlive it.
    const int ativa = InsereOperadora(QStringLiteral("999841"), QStringLiteral("11222333000181"), QStringLiteral("Lista Ativa"));
    InsereOperadora(QStringLiteral("999842"), QStringLiteral("11444777000161"), QStringLiteral("Lista Inativa"),
                    QStringLiteral("N"));
    auto tela = RegistroTelas::Cria(QStringLiteral("TfrmOperadoraListView"));
    // A typed view of the same screen, needed to reach its model and buttons. The object remains
    // owned by tela, so lista must not be used after tela is gone.
    auto *lista = qobject_cast<TfrmOperadoraListView *>(tela.get());
    ASSERT_NE(lista, nullptr);
    Dataset &ds = lista->Model().DataSet();
    EXPECT_TRUE(ds.Locate(QStringLiteral("NOME_FANTASIA"), QStringLiteral("Lista Inativa")));
    // The order of the two searches matters: Locate moves the current row, and the delete button
    // acts on that row. The insurer to be deleted therefore has to be located last.
    ASSERT_TRUE(ds.Locate(QStringLiteral("ID_OPERADORA"), ativa));
    lista->show();
    QApplication::processEvents();
    EXPECT_TRUE(lista->btnExcluir->isEnabled());

    // The list does not delete by itself; its button opens the edit screen in delete mode, and F8
    // there confirms.
    NoProximoModal([](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Cadastro de Operadoras [Excluindo]"));
        QTest::keyClick(Foco(w), Qt::Key_F8);
    });
    lista->btnExcluir->click();
    EXPECT_TRUE(notes->Texts().contains(QStringLiteral("Apagar este registro?")));
    // Checked in the table first and then in the list, since either could be right without the
    // other.
    EXPECT_FALSE(Scalar(QStringLiteral("SELECT 1 FROM OPERADORA WHERE ID_OPERADORA = ?"), {ativa}).isValid());
    EXPECT_FALSE(ds.Locate(QStringLiteral("ID_OPERADORA"), ativa)) << "the list is read again";
    // The neighbouring row is still listed, so only the chosen insurer was removed.
    EXPECT_TRUE(ds.Locate(QStringLiteral("NOME_FANTASIA"), QStringLiteral("Lista Inativa")));
}
