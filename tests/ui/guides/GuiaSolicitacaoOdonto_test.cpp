// The dental treatment request screen: the chart shared with the
// odontologia guide, ShowSI and the checks that differ.
#include "ui/guides/GuiaTelaFixture.h"

#include "models/udmGuiaSolicitacaoOdonto.h"
#include "screens/guides/Boca.h"
#include "screens/guides/PainelDente.h"
#include "screens/guides/uOdontogramaGuia.h"
#include "screens/guides/ufrmGuiaSolicitacaoOdontoCRUDView.h"

#include "screens/guides/ufrmItensGuiaPresenter.h"

#include <QMenu>

namespace {

// Works the dental request screen through its presenter as a user would, then reads the database
// where something was saved. A callback is handed to NoProximoModal before the presenter call that
// opens the screen, because ShowSI, Update and InsertNew return once the dialog has closed. Checks
// on widgets therefore run inside the callback, which has to end with the dialog closed. Two tests
// open a row put in by GuiaSO; the third types a request on an empty screen and compares what was
// stored.
class GuiaSolicitacaoOdontoTelaTest : public GuiaTelaTest {
protected:
    // Stores a dental request with one item directly, so that a test can open it by id. An empty
    // tipoAtendimento goes in as NULL. With id 950 the guide number is SO950 and the item id 9500;
    // multiplying by ten keeps the items of different guides apart.
    void GuiaSO(int id, const QString &tipoAtendimento, const QString &dente46)
    {
        Exec(QStringLiteral("INSERT INTO GUIA (ID_GUIA, TIPO_GUIA, ID_OPERADORA, ID_BENEFICIARIO, ID_CONTRATADO_EXEC, "
                            "ID_PROFISSIONAL_EXEC, NRO_GUIA_PRESTADOR, VERSAO_TISS, TIPO_ATENDIMENTO_ODONTO, DENTE46, "
                            "ANEXO_NRO_GUIA, ID_LOTE) VALUES (?, 'SO', ?, ?, 7, 5, ?, 400, ?, ?, 'AX', 0)"),
             {id, idOperadora, idBeneficiario, QStringLiteral("SO%1").arg(id), tipoAtendimento.isEmpty() ? QVariant() : tipoAtendimento,
              dente46});
        Exec(QStringLiteral("INSERT INTO GUIA_ITEM (ID_GUIA_ITEM, ID_GUIA, SEQUENCIA, TIPO_ITEM) VALUES (?, ?, 1, 0)"), {id * 10, id});
    }
};

TEST_F(GuiaSolicitacaoOdontoTelaTest, ShowSIAndTheStatesOfTheRequest)
{
    GuiaSO(950, QStringLiteral("1"), QStringLiteral("E"));
    TfrmGuiaSolicitacaoOdontoCRUDPresenter p;
    NoProximoModal([&](QWidget *w) {
        EXPECT_TRUE(w->windowTitle().startsWith(QStringLiteral("Cadastro de Guias Solicitação Odontológica")));
        auto *tabs = Filho<QTabWidget>(w, "pgcPrincipal");
        EXPECT_EQ(tabs->currentWidget(), Filho<QWidget>(w, "tbsAnexo"));
        // A tab must be visible exactly when its page is tbsAnexo, so one tab too many fails here
        // as well as a hidden annex.
        for (int i = 0; i < tabs->count(); ++i) EXPECT_EQ(tabs->isTabVisible(i), tabs->widget(i)->objectName() == u"tbsAnexo");
        TPainelDente *d = p.Odontograma().Boca().Elemento(46);
        // The E seeded in DENTE46 must reach the chart as a red brush on face 5 of tooth 46.
        EXPECT_EQ(d->Face(5)->Brush().color(), QColor(0xFF, 0, 0));
        static_cast<QDialog *>(w)->reject();
    });
    p.ShowSI(950);
}

TEST_F(GuiaSolicitacaoOdontoTelaTest, MissingCareTypeIsAWarningThatBlocksTheSave)
{
    GuiaSO(951, QString(), QStringLiteral("R"));
    TfrmGuiaSolicitacaoOdontoCRUDPresenter p;
    NoProximoModal([&](QWidget *w) {
        Fotografa(w, QStringLiteral("guia-solicitacao-odonto-alterando"));
        EXPECT_FALSE(p.FieldsOk());
        EXPECT_EQ(Tipo(w, "lblTIPO_ATENDIMENTO_ODONTO"), TMessageKind::mkWarning);
        EXPECT_EQ(TfrmTemplateCRUDView::LabelMessage(w->findChild<QLabel *>(QStringLiteral("lblTIPO_ATENDIMENTO_ODONTO"))),
                  QStringLiteral("Tipo de Atendimento é obrigatório"));
        // The star on COD_VALIDACAO is display only: the label has no message, and FieldsOk turns
        // true below with the field still unfilled.
        EXPECT_TRUE(TfrmTemplateCRUDView::IsMandatoryMarked(w->findChild<QLabel *>(QStringLiteral("lblCOD_VALIDACAO"))));
        EXPECT_TRUE(TfrmTemplateCRUDView::LabelMessage(w->findChild<QLabel *>(QStringLiteral("lblCOD_VALIDACAO"))).isEmpty())
            << "the star blocks nothing";
        EscolheCodigo(w, "edTIPO_ATENDIMENTO_ODONTO", QStringLiteral("1"));
        EXPECT_TRUE(p.FieldsOk()) << Erros(w).toStdString();
        static_cast<QDialog *>(w)->reject();
        QApplication::processEvents();
        // If the dialog is still up after reject and the pending events, the qualified call runs
        // QDialog::done itself, past any override, so that Update can return.
        if (w->isVisible()) static_cast<QDialog *>(w)->QDialog::done(QDialog::Rejected);
    });
    p.Update(951);
}

TEST_F(GuiaSolicitacaoOdontoTelaTest, NewRequestTypedWithAProcedureAndAToothState)
{
    Exec(QStringLiteral("INSERT INTO PROCEDIMENTO (TABELA, CODIGO, DESCRICAO) VALUES ('22', '81000065', 'Consulta odontológica')"));
    TfrmGuiaSolicitacaoOdontoCRUDPresenter p;
    // Set inside the callback, so it stays false if the screen never opened, and the assertion
    // after InsertNew catches that too.
    bool fechou = false;
    NoProximoModal([&](QWidget *w) {
        Digita(w, "edOPE_CODIGO", QStringLiteral("123456"));
        Digita(w, "edNUMERO_CARTEIRA", QStringLiteral("0001"));
        Digita(w, "edID_CONTRATADO_EXEC", QStringLiteral("7"));
        Digita(w, "edID_PROFISSIONAL_EXEC", QStringLiteral("5"));
        EscolheCodigo(w, "edTIPO_ATENDIMENTO_ODONTO", QStringLiteral("1"));
        QWidget *procedimentos = Pagina(w, "tbsProcedimentos");
        NoProximoModal([&](QWidget *item) {
            EscolheCodigo(item, "edPROCEDIMENTO_TABELA", QStringLiteral("22"));
            Digita(item, "edPROCEDIMENTO_CODIGO", QStringLiteral("81000065"));
            Digita(item, "edQUANTIDADE", QStringLiteral("1"));
            EscolheIndice(item, "edDENTE", 1);
            Digita(item, "edFACE", QStringLiteral("O"));
            Grava(item);
        });
        Aperta(procedimentos->findChild<QAbstractButton *>(QStringLiteral("btnIncluir")));
        // The main screen has not been saved at this point; the id exists because including a
        // procedure first stores the request it belongs to.
        EXPECT_GT(p.Model().FieldByName(QStringLiteral("ID_GUIA")).AsInteger(), 0) << "the guard stored the request";
        EXPECT_EQ(p.Procedimentos().View().dsLista->DataSet()->RecordCount(), 1);
        Pagina(w, "tbsAnexo");
        EXPECT_TRUE(TfrmTemplateCRUDView::LabelMessage(w->findChild<QLabel *>(QStringLiteral("lblITENS"))).isEmpty())
            << "the request has its procedure";
        Digita(w, "edANEXO_NRO_GUIA", QStringLiteral("AX-7"));
        // Armed before the click that opens the menu. The entry is found by its data, C, and not
        // by its caption; Enter then picks it.
        NoMenu([](QMenu *m) {
            for (QAction *a : m->actions())
                if (a->data().toString() == u"C") m->setActiveAction(a);
            QTest::keyClick(m, Qt::Key_Return);
        });
        QTest::mouseClick(p.Odontograma().Boca().Elemento(46), Qt::LeftButton, {}, QPoint(12, 12));
        Fotografa(w, QStringLiteral("guia-solicitacao-odonto-inserindo"));
        Grava(w);
        fechou = !w->isVisible();
        if (!fechou) ADD_FAILURE() << Erros(w).toStdString();
    });
    p.InsertNew();
    ASSERT_TRUE(fechou) << notes->Texts().join(u'|').toStdString();
    // The query has no filter: it counts on the typed request being the one guide in the table.
    const QVariantList g = Linha(QStringLiteral("SELECT TIPO_GUIA, DENTE46, ANEXO_NRO_GUIA, (SELECT COUNT(*) FROM GUIA_ITEM I "
                                                "WHERE I.ID_GUIA = G.ID_GUIA) FROM GUIA G"));
    ASSERT_EQ(g.size(), 4);
    EXPECT_EQ(g[0].toString(), QStringLiteral("SO"));
    EXPECT_EQ(g[1].toString(), QStringLiteral("C"));
    EXPECT_EQ(g[2].toString(), QStringLiteral("AX-7"));
    EXPECT_EQ(g[3].toInt(), 1);
}

} // namespace
