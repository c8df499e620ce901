// The odontologia guide screen: the tooth chart bound to the guide's tooth
// columns, the state menu, ShowSI and the annex checks.
#include "ui/guides/GuiaTelaFixture.h"

#include "models/udmGuiaOdontologica.h"
#include "screens/guides/Boca.h"
#include "screens/guides/PainelDente.h"
#include "screens/guides/uOdontogramaGuia.h"
#include "screens/guides/ufrmGuiaOdontologicaCRUDView.h"

#include "ui/uRegistroTelas.h"

#include <QMenu>

namespace {

// Opens the dental guide screen through its presenter on guides written straight to the database,
// then checks tooth colours, stored columns, page layout and messages. A test that opens the
// screen stores a guide with GuiaOD, queues a callback with NoProximoModal and only then calls
// Show, Update, Delete or ShowSI. The callback works on the open dialog and ends by rejecting or
// saving it, after which the test can query the tables. Cor reads a colour back from the chart,
// and Escolhe answers the state menu that a click on a tooth opens.
class GuiaOdontologicaTelaTest : public GuiaTelaTest {
protected:
    void SetUp() override
    {
        // The fixture's own SetUp has to come first: the UPDATE below changes an existing row, and
        // with no row for H it would alter nothing and report no error.
        GuiaTelaTest::SetUp();
        // A state stored without a colour.
        Exec(QStringLiteral("UPDATE COR_ESTADO_DENTE SET COR = 0 WHERE CODIGO = 'H'"));
    }
    // Stores a guide of type OD with a single item and returns the id it was given. The map takes
    // column names, so tests use it for ANEXO_NRO_GUIA as well as for tooth columns.
    int GuiaOD(int id, const QMap<QString, QVariant> &dentes = {})
    {
        QMap<QString, QVariant> c{{QStringLiteral("TIPO_GUIA"), QStringLiteral("OD")},
                                  {QStringLiteral("ID_OPERADORA"), idOperadora},
                                  {QStringLiteral("ID_BENEFICIARIO"), idBeneficiario},
                                  {QStringLiteral("ID_CONTRATADO_EXEC"), 7},
                                  {QStringLiteral("ID_PROFISSIONAL_EXEC"), 5},
                                  {QStringLiteral("NRO_GUIA_PRESTADOR"), QStringLiteral("OD%1").arg(id)},
                                  {QStringLiteral("VERSAO_TISS"), 400},
                                  {QStringLiteral("TIPO_FATURAMENTO"), QStringLiteral("1")},
                                  {QStringLiteral("TIPO_ATENDIMENTO_ODONTO"), QStringLiteral("1")},
                                  {QStringLiteral("ID_LOTE"), 0}};
        // QMap::insert replaces the value of a key both maps share, so a caller can also override
        // one of the defaults above.
        c.insert(dentes);
        InsereGuia(id, c);
        // The item id is ten times the guide id, 9030 for guide 903 and 9040 for 904, so two
        // guides in one test don't collide.
        Exec(QStringLiteral("INSERT INTO GUIA_ITEM (ID_GUIA_ITEM, ID_GUIA, SEQUENCIA, TIPO_ITEM, PROCEDIMENTO_TABELA) "
                            "VALUES (?, ?, 1, 0, '22')"),
             {id * 10, id});
        return id;
    }
    // Reads face 5 of the tooth, or face 1 where the element has no face 5. A single face is read,
    // so the result says nothing about the others.
    static QColor Cor(TfrmGuiaOdontologicaCRUDPresenter &p, int dente)
    {
        TPainelDente *e = p.Odontograma().Boca().Elemento(dente);
        return e && e->Face(5) ? e->Face(5)->Brush().color() : e->Face(1)->Brush().color();
    }
    static void Escolhe(QMenu *m, QAction *a)
    {
        // A failed ASSERT returns from this helper alone, and the caller carries on. ASSERT also
        // requires the function to return void.
        ASSERT_TRUE(a);
        // The action is highlighted first because Return triggers whichever one is active in the
        // menu.
        m->setActiveAction(a);
        QTest::keyClick(m, Qt::Key_Return);
    }
};

TEST_F(GuiaOdontologicaTelaTest, StoredStatesArePaintedInTheirColours)
{
    // The codes cover different colour cases: A, E and R have a colour of their own, H had its
    // colour set to 0 in SetUp, and X is not a known state.
    GuiaOD(900, {{QStringLiteral("DENTE11"), QStringLiteral("A")},
                 {QStringLiteral("DENTE12"), QStringLiteral("H")},
                 {QStringLiteral("DENTE13"), QStringLiteral("E")},
                 {QStringLiteral("DENTE14"), QStringLiteral("R")},
                 {QStringLiteral("DENTE21"), QStringLiteral("X")}});
    TfrmGuiaOdontologicaCRUDPresenter p;
    NoProximoModal([&](QWidget *w) {
        EXPECT_EQ(Cor(p, 11), QColor(0x80, 0x80, 0x80));
        EXPECT_EQ(Cor(p, 12), QColor(0xFF, 0xFF, 0xC6)) << "no colour: pale yellow";
        // 255 is 0x0000FF. Getting red from it means the low byte carries red; read as 0xRRGGBB it
        // would come out blue.
        EXPECT_EQ(Cor(p, 13), QColor(0xFF, 0, 0)) << "255 is red as the platform stores it";
        EXPECT_EQ(Cor(p, 14), QColor(0, 0, 0xFF));
        EXPECT_EQ(Cor(p, 21), QColor(Qt::white)) << "an unknown code";
        // GuiaOD was given no state for tooth 36, so this is the look of an empty column.
        EXPECT_EQ(Cor(p, 36), QColor(Qt::white));
        EXPECT_EQ(Cor(p, 90), QColor(Qt::white)) << "the mouth has no column";
        // A click in show mode opens no menu.
        QTest::mouseClick(p.Odontograma().Boca().Elemento(36), Qt::LeftButton, {}, QPoint(12, 12));
        // Tag holds the number of the clicked tooth while its menu is open, 36 in the next test,
        // so -1 shows that this click was not taken up.
        EXPECT_EQ(p.Odontograma().Tag(), -1);
        Fotografa(w, QStringLiteral("guia-odontologica-geral"));
        static_cast<QDialog *>(w)->reject();
    });
    p.Show(900);

    // A guide being deleted keeps the chart's default look.
    TfrmGuiaOdontologicaCRUDPresenter excluir;
    NoProximoModal([&](QWidget *w) {
        // The same guide gave grey for 11 and red for 13 above, so white here means the stored
        // states were not painted.
        EXPECT_EQ(Cor(excluir, 11), QColor(Qt::white));
        EXPECT_EQ(Cor(excluir, 13), QColor(Qt::white));
        static_cast<QDialog *>(w)->reject();
    });
    excluir.Delete(900);
    // Rejecting the dialog has to call the deletion off, so the row must still be there.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA WHERE ID_GUIA = 900")).toInt(), 1);
}

TEST_F(GuiaOdontologicaTelaTest, ClickOnAToothAndAStateChoiceStoreItsColumn)
{
    // The annex number is stored along with the tooth because annex data without one draws a
    // message, as AnnexChecks shows.
    GuiaOD(901, {{QStringLiteral("DENTE36"), QStringLiteral("C")}, {QStringLiteral("ANEXO_NRO_GUIA"), QStringLiteral("AX-9")}});
    TfrmGuiaOdontologicaCRUDPresenter p;
    // Starts false and is set only inside the menu callback, so a menu that never opens fails the
    // check after Update.
    bool marcadoC = false;
    NoProximoModal([&](QWidget *w) {
        Pagina(w, "tbsAnexo");
        // Showing the annex page and painting the stored state must not count as an edit.
        EXPECT_FALSE(Tela(w)->Modified());
        // Queued before the click, because the menu is answered while that click is being handled.
        // The lines after the click already see the result.
        NoMenu([&](QMenu *m) {
            QAction *c = Item(m, QStringLiteral("C"));
            marcadoC = c && c->isChecked();
            EXPECT_EQ(p.Odontograma().Tag(), 36);
            Escolhe(m, Item(m, QString(), true));
        });
        QTest::mouseClick(p.Odontograma().Boca().Elemento(36), Qt::LeftButton, {}, QPoint(12, 12));
        // This choice empties the column instead of writing a code, and the chart goes back to
        // white with it.
        EXPECT_TRUE(p.Model().FieldByName(QStringLiteral("DENTE36")).AsString().isEmpty());
        EXPECT_EQ(Cor(p, 36), QColor(Qt::white));
        EXPECT_TRUE(Tela(w)->Modified()) << "the record counts as modified";
        NoMenu([&](QMenu *m) { Escolhe(m, Item(m, QStringLiteral("E"))); });
        // The click point depends on the jaw: upper teeth such as 11, 28 and 16 are clicked at y
        // 60, lower ones such as 36 and 85 at y 12.
        QTest::mouseClick(p.Odontograma().Boca().Elemento(11), Qt::LeftButton, {}, QPoint(12, 60));
        NoMenu([&](QMenu *m) { Escolhe(m, Item(m, QStringLiteral("R"))); });
        // 85 is a milk tooth, so this covers a column outside the permanent teeth.
        QTest::mouseClick(p.Odontograma().Boca().Elemento(85), Qt::LeftButton, {}, QPoint(12, 12));
        NoMenu([&](QMenu *m) { Escolhe(m, Item(m, QStringLiteral("A"))); });
        QTest::mouseClick(p.Odontograma().Boca().Elemento(28), Qt::LeftButton, {}, QPoint(12, 60));
        EXPECT_EQ(Cor(p, 11), QColor(0xFF, 0, 0));
        Fotografa(w, QStringLiteral("guia-odontologica-anexo-estados"));
        Grava(w);
        // A window still open after Grava means the save was refused, so the messages on the
        // screen are printed as the reason.
        if (w->isVisible()) ADD_FAILURE() << Erros(w).toStdString();
    });
    p.Update(901);
    EXPECT_TRUE(marcadoC) << "the stored state is ticked";
    const QVariantList g = Linha(QStringLiteral("SELECT DENTE36, DENTE11, DENTE85, DENTE28 FROM GUIA WHERE ID_GUIA = 901"));
    ASSERT_EQ(g.size(), 4) << notes->Texts().join(u'|').toStdString();
    // An empty text and a NULL both pass here, since toString gives an empty string for either.
    EXPECT_TRUE(g[0].toString().isEmpty());
    EXPECT_EQ(g[1].toString(), QStringLiteral("E"));
    EXPECT_EQ(g[2].toString(), QStringLiteral("R"));
    EXPECT_EQ(g[3].toString(), QStringLiteral("A"));
}

TEST_F(GuiaOdontologicaTelaTest, ShowSIShowsTheAnnexPageAloneReadOnly)
{
    GuiaOD(902, {{QStringLiteral("DENTE16"), QStringLiteral("R")}, {QStringLiteral("ANEXO_NRO_GUIA"), QStringLiteral("AX-1")}});
    TfrmGuiaOdontologicaCRUDPresenter p;
    NoProximoModal([&](QWidget *w) {
        auto *tabs = Filho<QTabWidget>(w, "pgcPrincipal");
        ASSERT_TRUE(tabs);
        EXPECT_EQ(tabs->currentWidget(), Filho<QWidget>(w, "tbsAnexo"));
        // A hidden tab keeps its index in a QTabWidget, so indexOf can check the order of the
        // three pages even though the loop below finds only one visible.
        EXPECT_EQ(tabs->indexOf(Filho<QWidget>(w, "tbsAnexo")), 0);
        EXPECT_EQ(tabs->indexOf(Filho<QWidget>(w, "tbsProcedimentos")), 1);
        EXPECT_EQ(tabs->indexOf(Filho<QWidget>(w, "tbsGeral")), 2);
        int visiveis = 0;
        for (int i = 0; i < tabs->count(); ++i) visiveis += tabs->isTabVisible(i) ? 1 : 0;
        EXPECT_EQ(visiveis, 1);
        EXPECT_TRUE(Filho<QLineEdit>(w, "edANEXO_NRO_GUIA")->isReadOnly());
        EXPECT_EQ(Cor(p, 16), QColor(0, 0, 0xFF));
        // Tooth 16 has a stored state, so a painted tooth is shown to be locked too.
        QTest::mouseClick(p.Odontograma().Boca().Elemento(16), Qt::LeftButton, {}, QPoint(12, 60));
        EXPECT_EQ(p.Odontograma().Tag(), -1);
        Fotografa(w, QStringLiteral("guia-odontologica-showsi"));
        static_cast<QDialog *>(w)->reject();
    });
    p.ShowSI(902);
}

TEST_F(GuiaOdontologicaTelaTest, AnnexChecks)
{
    // Two opposite cases: 903 has an annex number but no tooth, 904 has neither until the callback
    // ticks a box.
    GuiaOD(903, {{QStringLiteral("ANEXO_NRO_GUIA"), QStringLiteral("AX-2")}});
    GuiaOD(904);
    {
        TfrmGuiaOdontologicaCRUDPresenter p;
        NoProximoModal([&](QWidget *w) {
            Pagina(w, "tbsAnexo");
            // The annex page is entered and left without editing a field, and the message is
            // expected after that alone.
            Pagina(w, "tbsGeral");
            EXPECT_EQ(TfrmTemplateCRUDView::LabelMessage(w->findChild<QLabel *>(QStringLiteral("lblANEXO_DENTES"))),
                      QStringLiteral("Anexo: Marque pelo menos um dente"));
            static_cast<QDialog *>(w)->reject();
        });
        p.Update(903);
    }
    TfrmGuiaOdontologicaCRUDPresenter p;
    NoProximoModal([&](QWidget *w) {
        Pagina(w, "tbsAnexo");
        auto *doenca = Filho<QCheckBox>(w, "dbchkANEXO_DOENCA_PERIODONTAL");
        doenca->click();
        // Runs the check directly, without a save. The ticked box is annex data, and guide 904 has
        // no annex number to go with it.
        EXPECT_FALSE(p.FieldsOk());
        QLabel *numero = w->findChild<QLabel *>(QStringLiteral("lblANEXO_NRO_GUIA"));
        EXPECT_EQ(TfrmTemplateCRUDView::LabelMessage(numero),
                  QStringLiteral("Anexo: Número Guia Anexo é obrigatório se informar dados do Anexo"));
        EXPECT_EQ(Tipo(w, "lblANEXO_NRO_GUIA"), TMessageKind::mkWarning);
        static_cast<QDialog *>(w)->reject();
    });
    p.Update(904);
}

TEST_F(GuiaOdontologicaTelaTest, SingleToothViewIsRegisteredWithItsLists)
{
    // The screen is created by its registered name, with no presenter and no guide open, so the
    // lists checked below have to be filled by that creation.
    std::unique_ptr<QWidget> w = RegistroTelas::Cria(QStringLiteral("TfrmGuia_Anexo_Situacao_Clinica_DentesCRUDView"));
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->windowTitle().startsWith(QStringLiteral("Anexo Dente Situação Odontológica Inicial")));
    auto *dente = Filho<QComboBox>(w.get(), "edDENTE");
    auto *condicao = Filho<QComboBox>(w.get(), "edCONDICAO_CLINICA");
    ASSERT_TRUE(dente && condicao);
    // findData searches the data behind the items, not their visible text, and gives -1 when the
    // code is missing.
    EXPECT_GE(dente->findData(QStringLiteral("36")), 0);
    EXPECT_GE(condicao->findData(QStringLiteral("C")), 0);
}

} // namespace
