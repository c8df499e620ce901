// The lot managers of guides and annexes and the annex-lot window, driven
// offscreen: the unsent-guides panel, a lot id as the filter, removal and
// what it enables, a guide or annex opened read-only, an annex printed and
// checked, the annex-lot run.
#include "ui/support/ModalHelper.h"
#include "ui/support/NotifyRecorder.h"

#include "exchange/GeraLotesFixture.h"
#include "exchange/OperadoraTeste.h"
#include "exchange/SolicitacoesFixture.h"

#include "exchange/AnexoUtilsRavendilo.h"
#include "exchange/uDM_ValidacaoXML_TISS.h"
#include "exchange/ui/uValidacaoXMLView.h"
#include "exchange/ui/ufrmGerenciar_Lotes.h"
#include "exchange/ui/ufrmGerenciar_Lotes_Anexos.h"
#include "exchange/ui/ufrmViewGerarAnexos.h"
#include "models/udmLote.h"
#include "screens/guides/ufrmGuiaBaseCRUDView.h"
#include "ui/SoftDBGrid.h"
#include "ui/uRegistroTelas.h"
#include "viewer/MensagemPreview.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <optional>

namespace {

// Takes the place of the validation window and writes each outcome as one line of text, so a test
// compares a list instead of reading a screen. The list is borrowed, not owned: it has to outlive
// the view.
class ValidacaoVista : public ITissValidacaoView {
public:
    explicit ValidacaoVista(QStringList *r) : m_r(r) {}
    // Keeps the number of errors and drops their text: three errors are recorded as "erros: 3". A
    // test that expects "sucesso" therefore shows the count when it fails.
    void MostrarErros(const QString &, const QList<TErroXML> &erros, bool) override
    {
        *m_r << QStringLiteral("erros: %1").arg(erros.size());
    }
    void MostrarSucesso() override { *m_r << QStringLiteral("sucesso"); }

private:
    QStringList *m_r;
};

// Puts recorders where the send window, the validation window and the notifications would open, so
// the tests read what reached them from enviadas, validacoes and notify.
class GerenciarLotes : public SolicitacoesTest {
protected:
    void SetUp() override
    {
        SolicitacoesTest::SetUp();
        notify.emplace();
        // Read before the next line replaces it; otherwise TearDown would put the recorder back
        // instead of the program's own window.
        envioAnterior = TEnvioWSDL::Factory();
        // The factory keeps this fixture's pointer and each view writes into enviadas, so it may
        // not stay installed once the test is over.
        TEnvioWSDL::SetViewFactory([this] { return std::make_unique<ViewEnvio>(&enviadas); });
        TDM_ValidacaoXML_TISS::SetViewFactory([this] { return std::make_unique<ValidacaoVista>(&validacoes); });
    }
    void TearDown() override
    {
        // The program's own windows come back for the tests that follow.
        TDM_ValidacaoXML_TISS::SetViewFactory([] { return std::make_unique<TValidacaoXMLView>(); });
        // The factory being replaced points into this fixture, which is destroyed after its test;
        // a later test that sent a message through it would write to freed memory.
        TEnvioWSDL::SetViewFactory(envioAnterior);
        // Ends the recorder before the base class tears down, the reverse of SetUp, where it
        // starts after the base is ready.
        notify.reset();
        SolicitacoesTest::TearDown();
    }
    // Saves the window as a PNG in the screenshots folder beside the test binaries. A failed save
    // fails the test but lets it run on.
    static void Fotografa(QWidget *w, const QString &nome)
    {
        const QString dir = TestEnv::BinaryDir() + QStringLiteral("/screenshots");
        QDir().mkpath(dir);
        // Pending layout and paint events run first, so the picture shows the state the test has
        // just set.
        QApplication::processEvents();
        EXPECT_TRUE(w->grab().save(dir + u'/' + nome + QStringLiteral(".png")));
    }
    // The "Gerar Anexos" window of one annex kind (empty: its own default), shown.
    static std::unique_ptr<TfrmViewGerarAnexos> GerarAnexos(const QString &Tipo = {})
    {
        std::unique_ptr<QWidget> w = RegistroTelas::Cria(QStringLiteral("TfrmViewGerarAnexos"));
        // The cast comes before release(): if the registry gave a window of another type, w still
        // owns it and deletes it, and the caller gets null. After release() the typed pointer at
        // the end takes over the ownership.
        auto *f = qobject_cast<TfrmViewGerarAnexos *>(w.get());
        if (!f) return nullptr;
        w.release();
        // Set before show(), so the window already has its annex kind when it first appears.
        if (!Tipo.isEmpty()) f->setProperty("FTipoAnexo", Tipo);
        f->show();
        QApplication::processEvents();
        return std::unique_ptr<TfrmViewGerarAnexos>(f);
    }
    // An SP/SADT guide in the lot (0: in none).
    void guiaNoLote(int id, int idLote) { guiaSP(id, idLote, 430, QStringLiteral("SP-%1").arg(id)); }
    QString pasta() const { return QDir(folder.path()).filePath(QStringLiteral("TRANSMISSAO")); }
    // Returns the lot ids in the order of the list by walking the window's own dataset. The walk
    // also reads the pages not fetched yet, so the result is the whole list and not just what the
    // grid has loaded so far.
    static QList<int> lotesDaLista(TFrmGerenciarLotesBase &f)
    {
        QList<int> r;
        Dataset &d = f.Lotes().DataSet();
        const int atual = d.RecNo();
        for (d.First(); !d.Eof(); d.Next()) r << d.FieldByName(QStringLiteral("ID_LOTE")).AsInteger();
        // Puts the window back on the lot it was on, since the walk moves the same cursor that the
        // grid and the actions use. An empty list has no record to return to, hence the test on
        // atual.
        if (atual > 0) d.SetRecNo(atual);
        return r;
    }
    // The enabled state of the five actions that need a lot, in a fixed order, so one comparison
    // with five equal values covers them all.
    static QList<bool> acoes(TFrmGerenciarLotesBase &f)
    {
        QList<bool> r;
        for (QAction *a : {f.Validar1, f.VisualizarLotedeGuias1, f.Excluir1, f.ExportarXml, f.actEnviar}) r << a->isEnabled();
        return r;
    }

    // Optional so that its life can start in SetUp and end in TearDown, rather than last as long
    // as the fixture.
    std::optional<NotifyRecorder> notify;
    TEnvioWSDL::ViewFactory envioAnterior;
    QList<TMensagemTISS> enviadas;
    QStringList validacoes;
};

} // namespace

TEST_F(GerenciarLotes, SemGuiaNaoEnviadaOPainelDizQueTodasForamEnviadas)
{
    // lote() gives back the id of the lot it writes, so the guide goes straight into lot 5 and no
    // guide is left unsent.
    guiaNoLote(1, lote(5, 430));
    TFrmGerenciar_Lotes f;
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Gerenciar Lotes XML de Guias"));
    EXPECT_EQ(f.pnlSemGuiasParaEnviar->title(), QStringLiteral("Todas as Guias foram enviadas"));
    EXPECT_FALSE(f.btnGerarGuias->isVisible());
    EXPECT_EQ(lotesDaLista(f), QList<int>{5});
    EXPECT_EQ(f.lblQtdGuias->text(), QStringLiteral("1 Guia(s)"));
    // Both guides are written behind the open window, which learns of them through
    // AtualizarGuiasNaoEnviadas(). Guide 1 stays in lot 5, so the count is 2 and not 3.
    guiaNoLote(2, 0);
    guiaNoLote(3, 0);
    f.AtualizarGuiasNaoEnviadas();
    EXPECT_EQ(f.pnlSemGuiasParaEnviar->title(), QString());
    EXPECT_TRUE(f.btnGerarGuias->isVisible());
    EXPECT_EQ(f.lblInfoGuiasNaoEnviadas->text(), QStringLiteral("2 Guia(s) não enviadas"));
    Fotografa(&f, QStringLiteral("gerenciar-lotes-guias"));
}

// A lot id is the filter: the guide screens' image opens the manager on their guide's lot alone.
TEST_F(GerenciarLotes, FiltroPeloLote57ListaSoEsseLote)
{
    guiaNoLote(1, lote(57, 430));
    guiaNoLote(2, lote(58, 430));
    guiaNoLote(3, 58);
    {
        TFrmGerenciar_Lotes f;
        // Set before show(), so the list is already limited when it first appears.
        f.Filter = 57;
        f.show();
        QApplication::processEvents();
        EXPECT_EQ(lotesDaLista(f), QList<int>{57});
        EXPECT_EQ(f.QtdItens(), 1);
    }
    TFrmGerenciar_Lotes todos;
    todos.show();
    QApplication::processEvents();
    // The higher lot comes first and is the current one; it holds guides 2 and 3, which is why the
    // label below counts 2 although there are three guides.
    EXPECT_EQ(lotesDaLista(todos), (QList<int>{58, 57}));
    EXPECT_EQ(todos.lblQtdGuias->text(), QStringLiteral("2 Guia(s)"));

    QList<int> vistos;
    // The handler is set up before the call because the manager opens modally and the call does
    // not return until the window closes; reject() is what lets the test go on.
    ModalHelper::OnNextModal([&](QWidget *w) {
        auto *f = qobject_cast<TFrmGerenciar_Lotes *>(w);
        ASSERT_NE(f, nullptr);
        vistos = lotesDaLista(*f);
        f->reject();
    });
    GuiaPortas::AbreGerenciadorLotes(57);
    // Also proves that the window opened: without the handler's run, vistos would still be empty.
    EXPECT_EQ(vistos, QList<int>{57});
}

TEST_F(GerenciarLotes, ExcluirLiberaAsGuiasEDesligaOQuePedeUmLote)
{
    guiaNoLote(1, lote(57, 430));
    guiaNoLote(2, 57);
    TFrmGerenciar_Lotes f;
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(acoes(f), QList<bool>(5, true));
    EXPECT_TRUE(f.ValidarGuia->isEnabled());

    // Cancel answers the first question alone. The lot has to survive it, which shows that the
    // removal waits for the answer.
    notify->Answer(NotifyButton::Cancel);
    f.Excluir1Click();
    EXPECT_EQ(lotesDaLista(f), QList<int>{57});
    ASSERT_EQ(notify->Messages().size(), 1u);
    EXPECT_EQ(notify->Messages()[0].request.text, QStringLiteral("Deseja realmente cancelar o envio do Lote (57)?"));

    f.Excluir1Click();   // answered OK
    EXPECT_EQ(lotesDaLista(f), QList<int>());
    // COALESCE counts a guide as free whether its lot was set to null or to 0. Both guides must
    // survive the removal of their lot.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA WHERE COALESCE(ID_LOTE, 0) = 0")).toInt(), 2);
    EXPECT_EQ(f.lblQtdGuias->text(), QStringLiteral("0 Guia(s)"));
    EXPECT_EQ(f.lblInfoGuiasNaoEnviadas->text(), QStringLiteral("2 Guia(s) não enviadas"));
    EXPECT_EQ(acoes(f), QList<bool>(5, false));
    EXPECT_FALSE(f.ValidarGuia->isEnabled());
    EXPECT_FALSE(f.Visualizar1->isEnabled());
    // Nothing runs on an empty list.
    f.actEnviarClick();
    // The handlers are called directly because trigger() does nothing on a disabled action; this
    // way their own check for an empty list is what gets tested.
    f.ExportarXmlClick();
    EXPECT_TRUE(enviadas.isEmpty());
    // The two messages are the two removal questions, so neither handler added one.
    EXPECT_EQ(notify->Messages().size(), 2u);
}

TEST_F(GerenciarLotes, EnviarPassaAOperadoraDoLoteEDizQuandoNaoHaEndpoint)
{
    guiaNoLote(1, 0);
    TGeraLotesGuias g;
    // Sends the generated files to the test's temporary folder.
    g.PastaLote = [this](const TGuiaParaLote &) { return pasta(); };
    const auto lotes = g.Gerar(TGeraLotesGuias::SelecionaNaoEnviadas(0, {}, 430));
    ASSERT_EQ(lotes.size(), 1);
    TFrmGerenciar_Lotes f;
    f.show();
    QApplication::processEvents();
    f.actEnviar->trigger();
    EXPECT_TRUE(enviadas.isEmpty());
    // value(0) gives an empty text when nothing was notified, so the comparison fails cleanly
    // instead of reading past the end of the list.
    EXPECT_EQ(notify->Texts().value(0),
              QStringLiteral("A operadora deste lote de guias não está configurada para transmissão online de xml´s"));
    // The endpoint is added while the window stays open and the next trigger finds it, so it is
    // looked up at each send. The address is on the local machine and the recorder takes the
    // message, so nothing is transmitted.
    OperadoraTeste::NovoEndpoint(idOperadora, QStringLiteral("Lote Guias"), QStringLiteral("https://127.0.0.1:1/lote"));
    f.actEnviar->trigger();
    ASSERT_EQ(enviadas.size(), 1);
    EXPECT_EQ(enviadas[0].IdOperadora, idOperadora);
    f.Validar1->trigger();
    EXPECT_EQ(validacoes, QStringList{QStringLiteral("sucesso")});
}

TEST_F(GerenciarLotes, LinhaSIDDeGuiaOdontologicaAbreAPaginaDoAnexo)
{
    guiaOD(1, 0, 430, QStringLiteral("OD-1"), true);
    // The guide itself is in no lot (0); its annex is placed in lot 60 through ID_LOTE_SI, and
    // that is what makes the row an SID one.
    exec(QStringLiteral("UPDATE GUIA SET ID_LOTE_SI = ? WHERE ID_GUIA = 1"), {lote(60, 430)});
    TFrmGerenciar_Lotes_Anexos f;
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Gerenciar Lotes XML de Anexos"));
    EXPECT_EQ(lotesDaLista(f), QList<int>{60});
    EXPECT_EQ(f.TipoAnexo(), QStringLiteral("SID"));
    EXPECT_EQ(f.lblQtdGuias->text(), QStringLiteral("1 Anexo(s)"));
    Fotografa(&f, QStringLiteral("gerenciar-lotes-anexos"));
    bool aberta = false;
    ModalHelper::OnNextModal([&](QWidget *w) {
        auto *tabs = w->findChild<QTabWidget *>(QStringLiteral("pgcPrincipal"));
        // A failed ASSERT leaves just this lambda, not the test, so aberta stays false and the
        // check after the double click reports it too.
        ASSERT_NE(tabs, nullptr);
        EXPECT_EQ(tabs->currentWidget(), w->findChild<QWidget *>(QStringLiteral("tbsAnexo")));
        aberta = true;
        static_cast<QDialog *>(w)->reject();
    });
    f.dbgItensDblClick();
    EXPECT_TRUE(aberta);
}

// "Visualizar Anexo Cadastrado" prints the row's annex through the viewer;
// "Validar Anexo Cadastrado" checks it at its guide's version.
TEST_F(GerenciarLotes, AnexoCadastradoImpressoEValidado)
{
    const int a = guiaA(1, 400, QStringLiteral("A-1"));
    anexoRAD(a, QStringLiteral("R-1"), 1, lote(61, 400));
    TFrmGerenciar_Lotes_Anexos f;
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.TipoAnexo(), QStringLiteral("RAD"));
    QStringList vistos;
    // The preview is shared by the whole program and this one writes to a local variable, so it
    // must not outlive the test.
    TAnexoPrinter::SetPreview([&](const QString &xml) { vistos << xml; });
    f.Visualizar1->trigger();
    // The program's viewer is put back right after the print, ahead of the ASSERT below, which
    // could leave the test early.
    InstalaVisualizadorTISS();
    ASSERT_EQ(vistos.size(), 1);
    EXPECT_EQ(entre(vistos[0], QStringLiteral("numeroGuiaAnexo")), QStringLiteral("R-1"));
    // The guide and the lot were written with version 400, unlike the 430 of the other tests, so a
    // fixed or default version would show here.
    EXPECT_EQ(entre(vistos[0], QStringLiteral("Padrao")), QStringLiteral("4.00.00"));
    f.ValidarGuia->trigger();
    EXPECT_EQ(validacoes, QStringList{QStringLiteral("sucesso")});
    EXPECT_TRUE(notify->Messages().empty()) << notify->Texts().join(u'|').toStdString();
}

TEST_F(GerenciarLotes, JanelaGerarAnexosDeRadioterapia)
{
    OperadoraTeste::NovoEndpoint(idOperadora, QStringLiteral("Lote Anexo"), QStringLiteral("https://127.0.0.1:1/anexo"));
    const int a = guiaA(1, 430, QStringLiteral("12-A"));
    const int b = guiaA(2, 430, QStringLiteral("99-B"));
    anexoRAD(a, QStringLiteral("R-1"));
    anexoRAD(a, QStringLiteral("R-2"));
    anexoRAD(b, QStringLiteral("R-3"));
    const std::unique_ptr<TfrmViewGerarAnexos> janela = GerarAnexos(QStringLiteral("tpRAD"));
    ASSERT_NE(janela, nullptr);
    TfrmViewGerarAnexos *f = janela.get();
    EXPECT_EQ(f->dbgridLista->rowCount(), 3);
    EXPECT_TRUE(f->btnGerar->isEnabled());
    EXPECT_TRUE(f->edDiretorio->text().endsWith(QStringLiteral("TRANSMISSAO")));
    // The number filter matches part of the guide number: "12" keeps the two annexes of 12-A and
    // hides the one of 99-B, so 3 rows become 2.
    f->edNroGuia->setText(QStringLiteral("12"));
    EXPECT_EQ(f->dbgridLista->rowCount(), 2);
    // Replaces the default folder before generating, so the files stay inside the test's temporary
    // folder.
    f->edDiretorio->setText(pasta());
    f->chkWSDL->setChecked(true);
    Fotografa(f, QStringLiteral("gerar-anexos"));
    QTest::mouseClick(f->btnGerar, Qt::LeftButton);
    EXPECT_EQ(f->result(), QDialog::Accepted);
    // Each annex gets its own lot and file: two annexes of one guide give two files and, with
    // chkWSDL checked, two messages for the send window.
    ASSERT_EQ(f->Files().size(), 2) << notify->Texts().join(u'|').toStdString();
    for (const TLoteAnexoGerado &l : f->Lotes()) SalvarMensagemDoTeste(LerArquivoMensagem(l.Arquivo), QString::number(l.IdLote));
    EXPECT_EQ(f->Files()[0], QStringLiteral("ANEXORAD005711-Op 005711R-1.xml"));
    EXPECT_EQ(enviadas.size(), 2);
    const QStringList textos = notify->Texts();
    ASSERT_EQ(textos.size(), 2) << textos.join(u'|').toStdString();
    EXPECT_TRUE(textos[0].startsWith(QStringLiteral("Lote(s) de Anexo(s) Salvo(s) na pasta ")));
    EXPECT_EQ(textos[1], QStringLiteral("Término da geração dos lotes."));
    ASSERT_EQ(f->TreViewStatus->topLevelItemCount(), 1);
    // The dots pad the line to a fixed width: the text before them has 21 characters, 29 dots
    // bring it to 50, and OK follows.
    EXPECT_EQ(f->TreViewStatus->topLevelItem(0)->child(0)->text(0),
              QStringLiteral("Tipo: A  | Guia: 12-A") + QString(29, u'.') + QStringLiteral("OK"));
    Fotografa(f, QStringLiteral("gerar-anexos-feito"));
    // What is left does not pass the filter: nothing to generate.
    EXPECT_EQ(f->dbgridLista->rowCount(), 0);
    EXPECT_FALSE(f->btnGerar->isEnabled());
    // With the filter gone, one row appears: R-3 of guide 99-B, which was never generated. R-1 and
    // R-2 have left the list because they now have a lot.
    f->edNroGuia->clear();
    EXPECT_EQ(f->dbgridLista->rowCount(), 1);
}

// Two annexes of one number on guides of one number at two insurers: two
// nodes of the status tree, each marked by its own lot.
TEST_F(GerenciarLotes, StatusDeCadaAnexoPelaOperadoraGuiaENumero)
{
    const int outra = OperadoraTeste::NovaOperadora(QStringLiteral("000222"), QStringLiteral("11222333000181"));
    const int a = guiaA(1, 430, QStringLiteral("12-A"));
    const int b = guiaA(2, 430, QStringLiteral("12-A"));
    // guiaA() writes both guides at the fixture's insurer, so the second is moved afterwards.
    // Guide number and annex number are now equal, and the insurer alone tells the two apart.
    exec(QStringLiteral("UPDATE GUIA SET ID_OPERADORA = ? WHERE ID_GUIA = ?"), {outra, b});
    anexoRAD(a, QStringLiteral("R-1"));
    anexoRAD(b, QStringLiteral("R-1"));
    const std::unique_ptr<TfrmViewGerarAnexos> janela = GerarAnexos(QStringLiteral("tpRAD"));
    ASSERT_NE(janela, nullptr);
    TfrmViewGerarAnexos *f = janela.get();
    ASSERT_EQ(f->dbgridLista->rowCount(), 2);
    f->edDiretorio->setText(pasta());
    QTest::mouseClick(f->btnGerar, Qt::LeftButton);
    ASSERT_EQ(f->Files().size(), 2) << notify->Texts().join(u'|').toStdString();
    ASSERT_EQ(f->TreViewStatus->topLevelItemCount(), 2);
    for (int i = 0; i < 2; ++i) {
        QTreeWidgetItem *op = f->TreViewStatus->topLevelItem(i);
        ASSERT_EQ(op->childCount(), 1) << i;
        EXPECT_TRUE(op->child(0)->text(0).endsWith(QStringLiteral("OK"))) << op->child(0)->text(0).toStdString();
        // A match by number alone could mark one node twice, giving "OKOK", and leave the other
        // without a mark; this check and the one above exclude both cases.
        EXPECT_FALSE(op->child(0)->text(0).endsWith(QStringLiteral("OKOK"))) << op->child(0)->text(0).toStdString();
    }
}

// A stored lot opens in the viewer and is exported as its stored bytes; a
// guide of it opens read-only in the screen of its type.
TEST_F(GerenciarLotes, LoteVistoExportadoEGuiaAbertaSoParaLeitura)
{
    guiaCS(1, 0, 430);
    TGeraLotesGuias g;
    g.PastaLote = [this](const TGuiaParaLote &) { return pasta(); };
    const auto lotes = g.Gerar(TGeraLotesGuias::SelecionaNaoEnviadas(0, {}, 430));
    ASSERT_EQ(lotes.size(), 1);
    // A lot that could not be stored is reported with its own error text, before the window is
    // opened on an empty list.
    ASSERT_GT(lotes[0].IdLote, 0) << lotes[0].Erro.toStdString();
    TFrmGerenciar_Lotes f;
    f.show();
    QApplication::processEvents();

    QString titulo;
    ModalHelper::OnNextModal([&](QWidget *w) {
        // The title is read inside the handler because the window may be gone once trigger()
        // returns.
        titulo = w->windowTitle();
        w->close();
    });
    f.VisualizarLotedeGuias1->trigger();
    EXPECT_TRUE(titulo.startsWith(QStringLiteral("Visualizador de Arquivos TISS"))) << titulo.toStdString();

    const QString destino = QDir(folder.path()).filePath(QStringLiteral("exportado.xml"));
    ModalHelper::OnNextModal([&](QWidget *w) {
        EXPECT_EQ(w->objectName(), QStringLiteral("SaveDialog1"));
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Exporta XML ANS"));
        ModalHelper::EscolheArquivo(w, destino);
    });
    f.ExportarXml->trigger();
    QFile exportado(destino);
    ASSERT_TRUE(exportado.open(QIODevice::ReadOnly));
    // The stored text is turned into Latin-1, one byte per character, and compared byte for byte,
    // so an export that re-encoded or reformatted the XML would fail.
    EXPECT_EQ(exportado.readAll(),
              scalar(QStringLiteral("SELECT XML FROM LOTE WHERE ID_LOTE = ?"), {lotes[0].IdLote}).toString().toLatin1());

    QString tela;
    bool soLeitura = false;
    ModalHelper::OnNextModal([&](QWidget *w) {
        tela = w->objectName();
        auto *numero = w->findChild<QLineEdit *>(QStringLiteral("edNRO_GUIA_PRESTADOR"));
        // If the field is not found, soLeitura stays false, so a wrong screen fails the check
        // instead of crashing the handler.
        soLeitura = numero && numero->isReadOnly();
        static_cast<QDialog *>(w)->reject();
    });
    f.dbgItensDblClick();
    EXPECT_EQ(tela, QStringLiteral("frmGuiaConsultaCRUDView"));
    EXPECT_TRUE(soLeitura);
    EXPECT_TRUE(notify->Messages().empty()) << notify->Texts().join(u'|').toStdString();
}

// An annex lot goes to its insurer's 'Lote Anexo' endpoint, by its key.
TEST_F(GerenciarLotes, LoteDeAnexoEnviadoAoEndpointDeAnexos)
{
    const int a = guiaA(1, 430, QStringLiteral("A-1"));
    anexoOPME(a, QStringLiteral("O-1"), 1);
    TGeraLotesAnexos g(GerarAnexos::TTipoAnexo::tpOPM);
    g.Pasta = pasta();
    const auto lotes = g.Gerar(g.Seleciona());
    ASSERT_EQ(lotes.size(), 1);
    ASSERT_GT(lotes[0].IdLote, 0) << lotes[0].Erro.toStdString();
    // The insurer has an endpoint for guide lots and none for annex lots. The first send must be
    // refused, not fall back on the guides' address.
    OperadoraTeste::NovoEndpoint(idOperadora, QStringLiteral("Lote Guias"), QStringLiteral("https://127.0.0.1:1/lote"));
    TFrmGerenciar_Lotes_Anexos f;
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.TipoAnexo(), QStringLiteral("OPM"));
    EXPECT_EQ(f.ExportarXml->text(), QStringLiteral("Exporta"));
    f.actEnviar->trigger();
    EXPECT_TRUE(enviadas.isEmpty());
    EXPECT_EQ(notify->Texts().value(0),
              QStringLiteral("A operadora deste lote de guias não está configurada para transmissão online de xml´s"));
    OperadoraTeste::NovoEndpoint(idOperadora, QStringLiteral("Lote Anexo"), QStringLiteral("https://127.0.0.1:1/anexo"));
    f.actEnviar->trigger();
    ASSERT_EQ(enviadas.size(), 1);
    EXPECT_EQ(enviadas[0].IdOperadora, idOperadora);
    EXPECT_EQ(enviadas[0].TipoTransacao, QStringLiteral("ENVIO_ANEXO"));
    // Both endpoints exist by now, so the URL shows which one was chosen.
    EXPECT_EQ(enviadas[0].WSDL.URL, QStringLiteral("https://127.0.0.1:1/anexo"));
}

TEST_F(GerenciarLotes, OBotaoDaPastaEscolheOndeOsLotesSaoGravados)
{
    const std::unique_ptr<TfrmViewGerarAnexos> janela = GerarAnexos();
    ASSERT_NE(janela, nullptr);
    TfrmViewGerarAnexos *f = janela.get();
    const QString alvo = pasta() + QStringLiteral("/escolhida");
    // The folder has to exist before the dialog can choose it.
    ASSERT_TRUE(QDir().mkpath(alvo));
    bool abriu = false;
    ModalHelper::OnNextModal([&](QWidget *m) {
        // Records that the modal window really was a file dialog, and not some message box that
        // opened in its place.
        abriu = qobject_cast<QFileDialog *>(m) != nullptr;
        ModalHelper::EscolheArquivo(m, alvo);
    });
    QTest::mouseClick(f->btnSelectDir, Qt::LeftButton);
    EXPECT_TRUE(abriu);
    // The field may hold the platform's own separators, backslashes on Windows, while alvo is
    // built with forward slashes.
    EXPECT_EQ(QDir::fromNativeSeparators(f->edDiretorio->text()), alvo);
}

// Years of lots: the list shows its newest lots having read one page of them,
// scrolling reads on to the oldest, and a lot chosen beyond the first page
// stays the current one when the list is reopened and is the one removed.
TEST_F(GerenciarLotes, MaisLotesQueUmaPaginaMostramAPrimeiraEORolamentoChegaAoUltimo)
{
    constexpr int kLotes = 250;
    // One block on the server writes all the rows instead of 500 separate statements: lots 1001 to
    // 1250, each with one guide, 5001 to 5250. Each lot is dated a day after the one before, so
    // the highest id is also the newest.
    GetConfig().Conexao().executeImmediate(
        QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (:I <= %1) DO BEGIN "
                       "INSERT INTO LOTE (ID_LOTE, ID_OPERADORA, DATA_GERACAO, VERSAO_TISS) "
                       "VALUES (1000 + :I, %2, DATEADD(:I DAY TO DATE '2020-01-01'), 430); "
                       "INSERT INTO GUIA (ID_GUIA, TIPO_GUIA, ID_OPERADORA, ID_BENEFICIARIO, ID_LOTE, NRO_GUIA_PRESTADOR, "
                       "DATA_EMISSAO, ID_CONTRATADO_EXEC, VERSAO_TISS) VALUES (5000 + :I, 'SP', %2, %3, 1000 + :I, "
                       "'SP-' || :I, DATE '2020-01-01', 7, 430); I = :I + 1; END END")
            .arg(kLotes)
            .arg(idOperadora)
            .arg(idBeneficiario));
    TFrmGerenciar_Lotes f;
    f.show();
    QApplication::processEvents();
    Dataset &d = f.Lotes().DataSet();
    EXPECT_EQ(d.RecordCount(), TFrmGerenciarLotesBase::kLinhasPorPagina) << "only the first page is read to show the list";
    EXPECT_TRUE(d.CanFetchMore());
    EXPECT_EQ(f.IdLote(), 1000 + kLotes) << "the newest lot first";
    EXPECT_EQ(f.lblQtdGuias->text(), QStringLiteral("1 Guia(s)"));

    QScrollBar *barra = f.dbgLotes->verticalScrollBar();
    // Each move to the bottom lets the grid read further, which in turn moves the bottom down. The
    // limit of kLotes rounds ends the loop if scrolling stops bringing rows, and the ASSERT after
    // it then fails.
    for (int i = 0; i < kLotes && d.CanFetchMore(); ++i) {
        barra->setValue(barra->maximum());
        QApplication::processEvents();
    }
    ASSERT_EQ(d.RecordCount(), kLotes);
    ASSERT_EQ(f.dbgLotes->model()->rowCount(), kLotes);
    // The last page read made the range longer, so the bar is moved once more to reach the true
    // end.
    barra->setValue(barra->maximum());
    QApplication::processEvents();
    const QModelIndex ultima = f.dbgLotes->model()->index(kLotes - 1, 0);
    EXPECT_TRUE(f.dbgLotes->viewport()->rect().intersects(f.dbgLotes->visualRect(ultima))) << "the oldest lot is shown";
    EXPECT_EQ(f.IdLote(), 1000 + kLotes) << "scrolling leaves the current lot be";
    QList<int> todos;
    // The expected order is newest to oldest, 1250 down to 1001.
    for (int i = kLotes; i >= 1; --i) todos << 1000 + i;
    EXPECT_EQ(lotesDaLista(f), todos);

    // A lot beyond the first page chosen in the grid, kept across a reopening.
    f.dbgLotes->setCurrentIndex(f.dbgLotes->model()->index(kLotes - 130, 0));
    QApplication::processEvents();
    // Row 120 was chosen (250 - 130); with 1250 in row 0, that row holds lot 1250 - 120 = 1130.
    ASSERT_EQ(f.IdLote(), 1130);
    EXPECT_EQ(f.QtdItens(), 1);
    f.AtualizaLotes();
    EXPECT_EQ(f.IdLote(), 1130);
    // Finding lot 1130 again takes the first 121 rows, so the reading can stop well short of 250.
    EXPECT_LT(d.RecordCount(), kLotes) << "reopened, the list reads on only to its lot";
    f.Excluir1Click();   // answered OK
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM LOTE WHERE ID_LOTE = 1130")).toInt(), 0);
    todos.removeOne(1130);
    // The list was partly read when the lot was removed; the walk goes on to the end and must find
    // the other 249 lots in their order.
    EXPECT_EQ(lotesDaLista(f), todos);
    // The removed lot held a single guide, which is now the one unsent guide.
    EXPECT_EQ(f.lblInfoGuiasNaoEnviadas->text(), QStringLiteral("1 Guia(s) não enviadas"));
}
