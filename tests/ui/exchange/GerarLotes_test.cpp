// The lot generator window, the version change window and the special
// maintenance menu driven offscreen.
#include "ui/support/ModalHelper.h"
#include "ui/support/NotifyRecorder.h"

#include "exchange/GeraLotesFixture.h"
#include "exchange/OperadoraTeste.h"
#include "support/EstacoesTeste.h"
#include "models/udmLote.h"

#include "exchange/uEnvioWSDL.h"
#include "exchange/ui/frmMNTP_TROCA_VERSAO_GUIAS.h"
#include "exchange/ui/frmMNUP_MANUTENCOES_ESPECIFICAS.h"
#include "exchange/ui/ufrmGerar_Lotes_Guias.h"
#include "ui/uRegistroTelas.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>
#include <optional>

namespace {

// Runs the lot generator, version change and maintenance windows against the fixture's database,
// and checks the files, the guide rows, the generators and the notices they produce. SetUp
// replaces the send window with a view that stores its messages in enviadas, so automatic sending
// is observed without a request going out. Tests prepare insurers, guides and generator values
// first, then open a window, because the windows read them on opening or when run. Questions are
// answered through notify, whose answer must be set before the action that asks. The last test is
// no check of its own: it is the body of a second workstation, started as another process by the
// test before it.
class JanelaLotes : public GeraLotesGuiasTest {
protected:
    void SetUp() override
    {
        GeraLotesGuiasTest::SetUp();
        notify.emplace();   // after the fixture's own sink
        // Saved before the replacement below, so that TearDown can put it back.
        envioAnterior = TEnvioWSDL::Factory();
        // The factory captures this and hands out a pointer to enviadas, so it must not stay
        // installed after the fixture is gone.
        TEnvioWSDL::SetViewFactory([this] { return std::make_unique<ViewEnvio>(&enviadas); });
    }
    // Undoes SetUp in reverse: the factory, then the recorder, then the base fixture.
    void TearDown() override
    {
        // The program's send window goes back: the tests after these open it.
        TEnvioWSDL::SetViewFactory(envioAnterior);
        notify.reset();
        GeraLotesGuiasTest::TearDown();
    }
    static void Fotografa(QWidget *w, const QString &nome)
    {
        const QString dir = TestEnv::BinaryDir() + QStringLiteral("/screenshots");
        QDir().mkpath(dir);
        // Lets pending layout and paint events finish before the window is grabbed.
        QApplication::processEvents();
        EXPECT_TRUE(w->grab().save(dir + u'/' + nome + QStringLiteral(".png")));
    }
    // Setting the value does not leave the field, and the floor and the confirmation are handled
    // on leaving it, so the exit handler is called directly.
    void ultimoLote(TFrmGerar_Lotes_Guias &f, int valor)
    {
        f.edUltimoLote->setValue(valor);
        f.edUltimoLoteExit();
    }
    // An increment of 0 reads the generator without drawing a number, so checking it does not
    // change what is checked.
    int geradorLote() { return scalar(QStringLiteral("SELECT GEN_ID(GEN_LOTE_ID, 0) FROM RDB$DATABASE")).toInt(); }

    // Optional because it can only be built once the base SetUp has run, and has to go before the
    // base TearDown.
    std::optional<NotifyRecorder> notify;
    QList<TMensagemTISS> enviadas;
    TEnvioWSDL::ViewFactory envioAnterior;
};

} // namespace

TEST_F(JanelaLotes, GeraOsLotesMostraAsGuiasEEnviaSoQuemTemEndpoint)
{
    const int comEndpoint = operadora(QStringLiteral("999701"), 430);
    // Only the presence of an endpoint matters here: the replaced view sends nothing to this
    // address.
    OperadoraTeste::NovoEndpoint(comEndpoint, QStringLiteral("Lote Guias"), QStringLiteral("https://127.0.0.1:1/lote"));
    // Guides 1 and 2 go to the fixture's insurer, which has no endpoint here; guide 11 goes to the
    // one that has.
    guiasSP(1, 2, idOperadora);
    guiasSP(11, 1, comEndpoint, 430, QStringLiteral("CS"));
    TFrmGerar_Lotes_Guias f;
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Gerar Lotes de Guias"));
    EXPECT_EQ(f.edOperadoras->itemText(0), QStringLiteral("0 - TODAS"));
    // The "TODAS" entry, the fixture's insurer and the one created above.
    EXPECT_EQ(f.edOperadoras->count(), 3);
    EXPECT_EQ(f.cbVersaoTiss->currentText(), QStringLiteral("430"));
    EXPECT_TRUE(f.edDiretorio->text().endsWith(QStringLiteral("TRANSMISSAO")));
    f.edDiretorio->setText(pasta());
    f.chkWSDL->setChecked(true);
    Fotografa(&f, QStringLiteral("gerar-lotes-guias"));
    QTest::mouseClick(f.btnGerar, Qt::LeftButton);

    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_TRUE(f.btnGerar->isEnabled());
    // Three guides but two lots: guides 1 and 2 share insurer and type, guide 11 differs in both.
    ASSERT_EQ(f.Files().size(), 2);
    for (const TLoteGerado &l : f.Lotes()) SalvarMensagemDoTeste(LerArquivoMensagem(l.Arquivo), QString::number(l.IdLote));
    EXPECT_TRUE(f.Files()[0].startsWith(QStringLiteral("SP005711-Op 005711")));
    EXPECT_TRUE(f.Files()[1].startsWith(QStringLiteral("CS999701-Op 999701")));
    // Only the insurer with an endpoint, all in one send window.
    ASSERT_EQ(enviadas.size(), 1);
    // FileName carries the folder as well, while Files() holds bare names, hence the comparison by
    // ending.
    EXPECT_TRUE(enviadas[0].FileName.endsWith(f.Files()[1]));
    const QStringList textos = notify->Texts();
    ASSERT_EQ(textos.size(), 2) << textos.join(u'|').toStdString();
    EXPECT_TRUE(textos[0].startsWith(QStringLiteral("Lote(s) de Guia(s) Salvo(s) na pasta ")));
    // The list is joined with single carriage returns, in the same order as Files().
    EXPECT_TRUE(textos[0].contains(QStringLiteral("\r\rARQUIVO(S):\r") + f.Files().join(u'\r')));
    EXPECT_EQ(textos[1], QStringLiteral("Término da geração dos lotes."));
    // The status tree: one node per insurer, each guide marked done.
    ASSERT_EQ(f.TreViewStatus->topLevelItemCount(), 2);
    QTreeWidgetItem *op = f.TreViewStatus->topLevelItem(0);
    EXPECT_EQ(op->text(0), QStringLiteral("OPERADORA: 005711-Op 005711"));
    ASSERT_EQ(op->childCount(), 2);
    EXPECT_EQ(op->child(0)->text(0), QStringLiteral("Tipo: SP  | Guia: SP-00001") + QString(24, u'.') + QStringLiteral("OK"));
    Fotografa(&f, QStringLiteral("gerar-lotes-guias-feito"));
}

TEST_F(JanelaLotes, SemGuiasAJanelaFicaAberta)
{
    guiasSP(1, 1, idOperadora);
    TFrmGerar_Lotes_Guias f;
    f.show();
    f.edDiretorio->setText(pasta());
    // With no guide type ticked, the existing guide is filtered out and the run finds nothing.
    for (QCheckBox *c : f.TiposGuia) c->setChecked(false);
    f.btnGerarClick();
    EXPECT_EQ(notify->Texts(), QStringList{QStringLiteral("Não existem guias para gerar xml.")});
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.btnGerar->isEnabled());
    // The guide created above is still without a lot, so the empty run touched no row.
    EXPECT_EQ(semLote(), 1);
}

TEST_F(JanelaLotes, UltimoLoteSoSobeDepoisDaConfirmacao)
{
    gerador("GEN_LOTE_ID", 40);
    TFrmGerar_Lotes_Guias f;
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.edUltimoLote->value(), 40);
    ultimoLote(f, 10);   // below: reset, nothing asked
    EXPECT_EQ(f.edUltimoLote->value(), 40);
    EXPECT_TRUE(notify->Texts().isEmpty());
    // Set before leaving the field, because the question is asked and answered inside the exit
    // handler.
    notify->Answer(NotifyButton::No);
    ultimoLote(f, 90);   // refused
    EXPECT_EQ(f.edUltimoLote->value(), 40);
    EXPECT_EQ(geradorLote(), 40);
    // Exactly one question so far: the attempt with 10 asked nothing, the one with 90 did.
    ASSERT_EQ(notify->Texts(), QStringList{QStringLiteral("Confirma alteração do último lote?")});
    notify->Answer(NotifyButton::Yes);
    ultimoLote(f, 90);
    EXPECT_EQ(geradorLote(), 90);
    ultimoLote(f, 50);   // the confirmed value is the new floor
    EXPECT_EQ(f.edUltimoLote->value(), 90);
    EXPECT_EQ(geradorLote(), 90);
}

TEST_F(JanelaLotes, TrocaDeVersaoEMenuDeManutencoes)
{
    for (const char *nome : {"TFrmGerar_Lotes_Guias", "TfrmMNT_TROCA_VERSAO_GUIAS", "TfrmMNU_MANUTENCOES_ESPECIFICAS"})
        EXPECT_TRUE(RegistroTelas::Registrado(QLatin1String(nome))) << nome;
    guiasSP(1, 1, idOperadora, 330);
    guiasSP(2, 1, idOperadora, 330);
    // Guide 2 is placed in lot 90 while guide 1 stays free, both at version 330; that difference
    // decides which one may change.
    exec(QStringLiteral("UPDATE GUIA SET ID_LOTE = ? WHERE ID_GUIA = 2"), {lote(90, 330)});

    TfrmMNU_MANUTENCOES_ESPECIFICAS menu;
    menu.show();
    ASSERT_EQ(menu.lbList->count(), 1);
    EXPECT_EQ(menu.lbList->item(0)->text(), QStringLiteral("01 - Trocar Versão de Guias"));
    Fotografa(&menu, QStringLiteral("manutencoes-especificas"));
    menu.lbList->setCurrentRow(0);
    bool aberta = false;
    // Queued before the double click, which does not return until the version window has closed.
    ModalHelper::OnNextModal([&](QWidget *w) {
        auto *v = qobject_cast<TfrmMNT_TROCA_VERSAO_GUIAS *>(w);
        ASSERT_NE(v, nullptr);
        aberta = true;
        EXPECT_EQ(v->windowTitle(), QStringLiteral("Trocar Versão de Guias"));
        EXPECT_EQ(v->cbVersaoTiss->currentText(), QStringLiteral("430"));
        EXPECT_EQ(v->edOperadoras->currentIndex(), -1) << "no insurer preselected";
        Fotografa(v, QStringLiteral("trocar-versao-guias"));
        QTest::mouseClick(v->btnExecutar, Qt::LeftButton);
    });
    // The handler acts on the current row, set above.
    menu.lbListDblClick();
    EXPECT_TRUE(aberta);
    EXPECT_EQ(scalar(QStringLiteral("SELECT VERSAO_TISS FROM GUIA WHERE ID_GUIA = 1")).toInt(), 430);
    // The guide that already belongs to a lot keeps the version it was put there with; only the
    // free one moves from 330 to 430.
    EXPECT_EQ(scalar(QStringLiteral("SELECT VERSAO_TISS FROM GUIA WHERE ID_GUIA = 2")).toInt(), 330);

    QTest::keyClick(&menu, Qt::Key_Escape);
    // Escape ends this window as Accepted, unlike a plain QDialog, where it rejects.
    EXPECT_EQ(menu.result(), QDialog::Accepted);
    EXPECT_FALSE(menu.isVisible());
}


// The guide screens' print reaches the single-guide print: without the viewer it says so.
TEST_F(JanelaLotes, ImpressaoDaGuiaAbreOVisualizadorSemSortearNumero)
{
    guiasSP(1, 1, idOperadora);
    // A known starting value, so that the last check can tell whether printing drew a number.
    gerador("GEN_LOTE_SEQUENCIA_TRANSMISSAO", 7);
    TdmGUIA dm;
    dm.OpenByPrimaryKey(1);
    bool visto = false;
    ModalHelper::OnNextModal([&visto](QWidget *w) {
        visto = true;
        EXPECT_TRUE(w->windowTitle().startsWith(QStringLiteral("Visualizador de Arquivos TISS"))) << w->windowTitle().toStdString();
        w->close();
    });
    dm.ImprimirGuia();
    EXPECT_TRUE(visto);
    EXPECT_TRUE(notify->Texts().isEmpty()) << notify->Texts().join(u'|').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT GEN_ID(GEN_LOTE_SEQUENCIA_TRANSMISSAO, 0) FROM RDB$DATABASE")).toInt(), 7);
}

// A lot that fails is reported with its reason, its guides marked, and the run goes on.
TEST_F(JanelaLotes, LoteQueFalhaEhMostradoEOsOutrosSaem)
{
    guiasSP(1, 1, idOperadora);
    guiasSP(11, 1, idOperadora, 430, QStringLiteral("CS"));
    // The exception has to exist before the trigger that names it can be created.
    GetConfig().Conexao().executeImmediate(QStringLiteral("CREATE EXCEPTION E_TESTE_LOTE 'guia recusada pelo teste'"));
    // Fails only the update that puts guide 11 into a lot. COALESCE turns a null lot into 0, so
    // updates that leave the guide without one still pass, and guide 1 is never affected.
    GetConfig().Conexao().executeImmediate(QStringLiteral(
        "CREATE TRIGGER T_TESTE_LOTE FOR GUIA BEFORE UPDATE AS BEGIN "
        "IF (NEW.ID_GUIA = 11 AND COALESCE(NEW.ID_LOTE, 0) <> 0) THEN EXCEPTION E_TESTE_LOTE; END"));
    TFrmGerar_Lotes_Guias f;
    f.show();
    f.edDiretorio->setText(pasta());
    f.btnGerarClick();
    EXPECT_TRUE(f.btnGerar->isEnabled());
    ASSERT_EQ(f.Files().size(), 1);
    // Lotes() also holds the failed lot, whose Arquivo is empty; Files() has only the one that was
    // written.
    for (const TLoteGerado &l : f.Lotes())
        if (!l.Arquivo.isEmpty()) SalvarMensagemDoTeste(LerArquivoMensagem(l.Arquivo), QString::number(l.IdLote));
    EXPECT_TRUE(f.Files()[0].startsWith(QStringLiteral("SP")));
    const QStringList textos = notify->Texts();
    ASSERT_EQ(textos.size(), 3) << textos.join(u'|').toStdString();
    EXPECT_TRUE(textos[0].startsWith(QStringLiteral("Houve falhas na geração destes lotes:")));
    EXPECT_TRUE(textos[0].contains(QStringLiteral("005711-Op 005711 (CS): ")));
    EXPECT_TRUE(textos[0].contains(QStringLiteral("guia recusada pelo teste")));
    // Both lots belong to the same insurer, so they share one node, with the CS guide ahead of the
    // SP one.
    QTreeWidgetItem *op = f.TreViewStatus->topLevelItem(0);
    EXPECT_EQ(op->child(0)->text(0), QStringLiteral("Tipo: CS  | Guia: CS-00011") + QString(24, u'.') + QStringLiteral("ERRO"));
    EXPECT_TRUE(op->child(1)->text(0).endsWith(QStringLiteral(".OK")));
    // Guide 11 is left without a lot and can be picked up by a later run, while guide 1 has its
    // own.
    EXPECT_EQ(semLote(), 1);
}

// Enter in any field of the window starts nothing: no button is a default
// one, and Enter only moves on. The run starts from the button's mnemonic.
TEST_F(JanelaLotes, EnterEmCadaCampoNaoGeraNada)
{
    guiasSP(1, 2, idOperadora);
    gerador("GEN_LOTE_ID", 40);
    TFrmGerar_Lotes_Guias f;
    f.show();
    f.activateWindow();
    // Focus and shortcuts need an active window; without it focusWidget() could be null.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.edDiretorio->setText(pasta());
    QList<QWidget *> campos{f.edDiretorio, f.edUltimoLote, f.edOperadoras, f.cbVersaoTiss, f.chkWSDL};
    for (QCheckBox *c : f.TiposGuia) campos << c;
    for (QPushButton *b : f.findChildren<QPushButton *>()) EXPECT_FALSE(b->isDefault()) << b->objectName().toStdString();
    // In a QDialog a push button is autoDefault unless told otherwise, and would then react to
    // Enter when it has the focus.
    EXPECT_FALSE(f.btnGerar->autoDefault());
    for (QWidget *campo : campos) {
        // Return is the main key and Enter the keypad one; Qt reports them as different keys.
        for (const Qt::Key tecla : {Qt::Key_Return, Qt::Key_Enter}) {
            SCOPED_TRACE(campo->objectName().toStdString() + (tecla == Qt::Key_Enter ? " Enter" : " Return"));
            campo->setFocus();
            QApplication::processEvents();
            // A compound control may pass the focus to an inner widget, so a descendant counts as
            // the field itself.
            ASSERT_EQ(QApplication::focusWidget() == campo || campo->isAncestorOf(QApplication::focusWidget()), true);
            QTest::keyClick(QApplication::focusWidget(), tecla);
            QApplication::processEvents();
            EXPECT_TRUE(f.isVisible());
            // Checked after each key, so a run started by one field is reported with that field's
            // name from the trace.
            EXPECT_EQ(semLote(), 2);
            EXPECT_TRUE(f.Files().isEmpty());
            EXPECT_NE(QApplication::focusWidget(), campo) << "Enter moves on";
        }
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM LOTE")).toInt(), 0);
    EXPECT_TRUE(notify->Texts().isEmpty()) << notify->Texts().join(u'|').toStdString();
    EXPECT_EQ(f.edUltimoLote->value(), 40);

    // The mnemonic runs it.
    EXPECT_EQ(f.btnGerar->text(), QStringLiteral("&Gerar"));
    EXPECT_EQ(f.btnGerar->shortcut(), QKeySequence(QStringLiteral("Alt+G")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::AltModifier);
    // A mnemonic clicks after the button's press animation.
    for (int i = 0; i < 50 && f.isVisible(); ++i) QTest::qWait(20);
    // Both guides now have a lot, which shows that the same data would have been processed had
    // Enter started a run.
    EXPECT_EQ(semLote(), 0);
    EXPECT_EQ(f.result(), QDialog::Accepted);
}

// Insurers without register: each lot goes to the send window with its own
// insurer's key and endpoint.
TEST_F(JanelaLotes, EnvioAutomaticoPelaChaveDaOperadora)
{
    // Both insurers get the same register on purpose, so only their keys and endpoint addresses
    // tell them apart.
    const int a = operadora(QStringLiteral("000000"), 430);
    const int b = operadora(QStringLiteral("000000"), 430);
    OperadoraTeste::NovoEndpoint(a, QStringLiteral("Lote Guias"), QStringLiteral("https://127.0.0.1:1/a"));
    OperadoraTeste::NovoEndpoint(b, QStringLiteral("Lote Guias"), QStringLiteral("https://127.0.0.1:1/b"));
    guiasSP(1, 1, a);
    guiasSP(11, 1, b);
    TFrmGerar_Lotes_Guias f;
    f.show();
    f.edDiretorio->setText(pasta());
    f.chkWSDL->setChecked(true);
    f.btnGerarClick();
    ASSERT_EQ(f.Lotes().size(), 2);
    ASSERT_EQ(enviadas.size(), 2);
    for (const TMensagemTISS &m : enviadas) {
        SalvarMensagemDoTeste(m.Conteudo, QString::number(m.IdOperadora));
        // The lots follow the order of the insurers, so index 0 belongs to a and index 1 to b.
        const TLoteGerado &lote = f.Lotes()[m.IdOperadora == a ? 0 : 1];
        EXPECT_EQ(m.FileName, lote.Arquivo);
        EXPECT_EQ(lote.IdOperadora, m.IdOperadora);
        EXPECT_EQ(m.WSDL.URL, m.IdOperadora == a ? QStringLiteral("https://127.0.0.1:1/a") : QStringLiteral("https://127.0.0.1:1/b"));
    }
    // Without this, two messages for the same insurer would pass every check in the loop.
    EXPECT_NE(enviadas[0].IdOperadora, enviadas[1].IdOperadora);
}

// Another workstation moves the lot generator while the window is open: the
// floor is the generator's live value, not the one read when the window opened.
TEST_F(JanelaLotes, OutraEstacaoMoveOGeradorComAJanelaAberta)
{
    gerador("GEN_LOTE_ID", 40);
    TFrmGerar_Lotes_Guias f;
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.edUltimoLote->value(), 40);
    // Runs the disabled test below in a separate process on this same database, while the window
    // stays open here.
    const auto saidas = TestEnv::RodaEstacoes(1, QStringLiteral("JanelaLotesEstacao.DISABLED_MoveOGerador"), folder.databasePath());
    ASSERT_EQ(saidas.size(), 1);
    ASSERT_TRUE(saidas[0].terminou);
    ASSERT_EQ(saidas[0].exitCode, 0) << saidas[0].saida.toStdString() << saidas[0].erros.toStdString();
    // A skipped station would also exit with 0, so the generator itself is read to prove that it
    // moved from 40 to 60.
    ASSERT_EQ(geradorLote(), 60);
    ultimoLote(f, 50);   // above the value read at opening, below the live one: reset, nothing asked
    EXPECT_EQ(f.edUltimoLote->value(), 60);
    EXPECT_EQ(geradorLote(), 60);
    EXPECT_TRUE(notify->Texts().isEmpty()) << notify->Texts().join(u'|').toStdString();
    notify->Answer(NotifyButton::Yes);
    // Above the live value of 60, so this one does ask, and the Yes set before it lets the
    // generator move.
    ultimoLote(f, 70);
    EXPECT_EQ(notify->Texts(), QStringList{QStringLiteral("Confirma alteração do último lote?")});
    EXPECT_EQ(geradorLote(), 70);
}

// The DISABLED_ prefix keeps it out of a normal run; OutraEstacaoMoveOGeradorComAJanelaAberta
// starts it by name. It uses no fixture, because it works on the database the parent test has
// already prepared.
TEST(JanelaLotesEstacao, DISABLED_MoveOGerador)
{
    // Started without a station's database to connect to, it skips instead of failing.
    if (!TestEnv::ConectaEstacao()) GTEST_SKIP();
    // Twenty lot numbers drawn by this workstation.
    TdmLote().UpdateUltimoLote(60);
    TestEnv::DesconectaEstacao();
}
