// The program menu: its fixed table as the panel builds it, the dispatch of
// each kind of target and the contratado requirement.
#include "MenuTestSupport.h"
#include "ui/support/ModalHelper.h"
#include "ui/support/NotifyRecorder.h"
#include "tiss/readers/uDocumentoTISS.h"

#include "core/uConfigMenu.h"
#include "shell/ufrmAtualizaBD.h"
#include "shell/ufrmMenuProgramas.h"
#include "shell/ufrmSelectViewFilesTiss.h"
#include "shell/ufrmViewPDF.h"
#include "platform/Errors.h"
#include "platform/MachineSettings.h"
#include "support/TestEnvironment.h"
#include "ui/uPresenter.h"
#include "ui/uRegistroTelas.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace MenuTest;

namespace {
// One expected line of the menu. The row number is also the suffix of the label's object name, so
// row 38 is looked up as lblMenu38. An empty line keeps its own number and label, with target and
// caption both empty.
struct Row {
    int row;
    const char *target;   // "" for an empty line
    const char *caption;
};

// The menu as the user sees it, group by group.
const std::vector<std::pair<int, std::vector<Row>>> kGroups = {
    {1, {{1, "TfrmGuiaSPSADT_AListView", "SP/SADT"},
         {2, "TfrmGuiaSolicitacaoInternacaoListView", "Internação"},
         {3, "TfrmGuiaSolicitacaoOdontoListView", "Odontologia"},
         {4, "TfrmGuiaSolicitacaoProrrogacaoListView", "Prorrogação Internação"},
         {5, "TfrmSolicitacaoStatusAutorizacaoPresenter", "Status Autorizacao"},
         {6, "TfrmSolicitacaoStatusRecursoGlosaPresenter", "Status Recurso Glosa"},
         {7, "TfrmStatusProtocoloPresenter", "Status Protocolo"},
         {8, "TfrmDemonstrativoRetornoPresenter", "Demonstrativo Pagamento"},
         {9, "TfrmDemonstrativoAnaliseContaPresenter", "Demonstrativo Análise Conta"},
         {10, "TfrmVerificaElegibilidadePresenter", "Verificar Elegibilidade"},
         {11, "TfrmDocumentoListView", "Documentos para análise"},
         {12, "", ""}}},
    {2, {{13, "TfrmGuiaConsultaListView", "Consulta"},
         {14, "TfrmGuiaSPSADTListView", "SP/SADT"},
         {15, "TfrmGuiaHonorarioListView", "Honorário Individual"},
         {16, "TfrmGuiaOdontologicaListView", "Odontologia"},
         {17, "TfrmGuiaResumoInternacaoListView", "Resumo de Internação"},
         {18, "TfrmComunicacaoInternacaoPresenter", "Comunicar Internacao"},
         {19, "", ""}}},
    {3, {{20, "TfrmSolicitacaoCancelaGuiasPresenter", "Cancelar Guia"},
         {21, "TfrmRECURSO_GLOSAListView", "Recurso Glosa"},
         {22, "TfrmRECURSO_GLOSA_ODONTOListView", "Recurso Glosa Odontológica"},
         {23, "TfrmViewGerarAnexos_SID", "Anexo Sit. Inicial Odonto"},
         {24, "TfrmViewGerarAnexos_QUI", "Anexo Quimioterapia"},
         {25, "TfrmViewGerarAnexos_RAD", "Anexo Radioterapia"},
         {26, "TfrmViewGerarAnexos_OPM", "Anexo OPME"},
         {27, "TFrmGerar_Lotes_Guias", "Gerar XML de Guias"},
         {28, "TFrmGerenciar_Lotes", "Gerenciar Lotes Guias"},
         {29, "TFrmGerenciar_Lotes_Anexos", "Gerenciar Lotes Anexos"},
         {30, "TZVQMNU_RELATORIOS", "Relatórios"},
         {31, "TfrmMNT_TROCA_VERSAO_GUIAS", "Trocar Versão de Guias"},
         {32, "TValidaXML", "Validar um arquivo XML"},
         {33, "TITTMNT_ASSISTENTE_TUSS", "*Atualiza Tabelas Tuss"}}},
    {4, {{34, "TfrmContratadoCRUDPresenter", "MEU CADASTRO"},
         {35, "TfrmBeneficiarioListView", "Beneficiários"},
         {36, "TfrmProcedimentoListView", "Procedimentos"},
         {37, "TfrmPrestadorExecutanteListView", "Prestadores de Serviço"},
         {38, "TfrmOperadoraListView", "Operadoras"},
         {39, "TfrmTabelasListView", "Tabelas"},
         {40, "TfrmCor_Estado_Dente_Listview", "Cor dos Estados dos Dentes"},
         {41, "", ""}}},
    {5, {{42, "TfrmSelectViewFilesTiss", "Visualizar Arquivo XML"}, {43, "", ""}}},
    {6, {{44, "TfrmViewPDF_SobreTISS", "Sobre o TISS"},
         {46, "TOpenLink_Manual", "Manual"},
         {47, "TContato", "Entrar em contato com a VANTU"},
         {48, "", ""}}},
};

// Collects the menu labels that are direct children of the panel and sorts them by vertical
// position, so that a comparison follows the order the user sees and not the order in which the
// children were created.
QList<QLabel *> entries(const QWidget &panel)
{
    QList<QLabel *> l;
    for (QLabel *lbl : panel.findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        if (lbl->objectName().startsWith(u"lblMenu")) l << lbl;
    std::sort(l.begin(), l.end(), [](QLabel *a, QLabel *b) { return a->y() < b->y(); });
    return l;
}

// Clicks near the left edge at half height, for example at (5, 12) in a row of 25 pixels, so the
// point lies inside the label whatever the length of its caption.
void click(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, w->height() / 2)); }

// A screen of the tests that records how it was opened.
class TestScreen : public QDialog {
public:
    // The records are static because the registry creates the screens and the tests hold no
    // pointer to them. SetUp resets them for each test.
    static inline int created = 0;
    static inline QString lastTitle;
    static inline QVariant lastKind;
    TestScreen() { ++created; }
    // The title and the annex kind are read at show time, so the menu must have set both before it
    // opens the screen. The accept is queued for the event loop, which lets a modal opening begin
    // normally and then return to the test without a user.
    void showEvent(QShowEvent *e) override
    {
        QDialog::showEvent(e);
        lastTitle = windowTitle();
        lastKind = property("FTipoAnexo");
        QTimer::singleShot(0, this, &QDialog::accept);
    }
};

// Saves the preview handler and the screen factories before each test and puts them back
// afterwards, because both live in program-wide registries that other tests share. The program
// folder and the notification recorder are new for each test.
class MenuProgramas : public ::testing::Test {
protected:
    TPreviewTISS previewAnterior;
    void SetUp() override
    {
        // Installing a handler returns the one it replaces. The current handler is read by
        // installing an empty one for a moment and then putting the old one back, so the test
        // still starts with the program's own preview.
        previewAnterior = InstalaPreviewTISS({});
        InstalaPreviewTISS(previewAnterior);
        TestScreen::created = 0;
        TestScreen::lastTitle.clear();
        TestScreen::lastKind = {};
        // The program's own screens these tests stand in for come back after each test.
        for (const char *n : kSubstituidas) originais.insert(QString::fromLatin1(n), RegistroTelas::FabricaDe(QString::fromLatin1(n)));
    }
    void TearDown() override
    {
        InstalaCadastroContratado({});
        InstalaPreviewTISS(previewAnterior);
        // The test's factory is removed first, then the saved one is registered. A name that had
        // no factory before the test is left unregistered, as it was.
        for (auto it = originais.cbegin(); it != originais.cend(); ++it) {
            RegistroTelas::Remove(it.key());
            if (it.value()) RegistroTelas::Registra(it.key(), it.value());
        }
        // The PDF viewer stays open after the call that shows it, so a test may leave one behind.
        // Viewers that are local to a test are already gone by now.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TfrmViewPDF *>(w)) delete w;
    }
    // The name is freed first because the registration is required to succeed. Use names listed in
    // kSubstituidas, or TearDown will not bring the program's screen back. The ASSERT leaves this
    // helper but does not stop the calling test.
    void registerTestScreen(const char *name)
    {
        RegistroTelas::Remove(QString::fromLatin1(name));
        ASSERT_TRUE(RegistroTelas::Registra(QString::fromLatin1(name), [] { return std::make_unique<TestScreen>(); }));
    }
    // The names whose factories are saved and restored. A test that replaces or removes another
    // screen must add its name here, or the change carries over into later tests.
    static constexpr const char *kSubstituidas[] = {"TfrmOperadoraListView", "TfrmGuiaConsultaListView",
                                                    "TfrmViewGerarAnexos", "TfrmBeneficiarioListView"};
    // Screen name to its factory from before the test; the value is null where none was
    // registered.
    QMap<QString, RegistroTelas::Fabrica> originais;
    TestEnv::ProgramFolder folder;
    NotifyRecorder notify;
};
} // namespace

TEST_F(MenuProgramas, EachGroupShowsItsRowsInOrderWithTargetsAndEmptyLines)
{
    for (const auto &[group, rows] : kGroups) {
        SCOPED_TRACE(group);
        TfrmMenuProgramas panel(nullptr);
        // The group is set before FormShow, which builds the rows for it. A new panel for each
        // group keeps rows of an earlier one out of the count.
        panel.SetTag(group);
        panel.FormShow();
        const QList<QLabel *> l = entries(panel);
        // The loop below indexes the labels by the expected rows, so a different count has to stop
        // the test here.
        ASSERT_EQ(l.size(), qsizetype(rows.size()));
        for (size_t i = 0; i < rows.size(); ++i) {
            const Row &r = rows[i];
            EXPECT_EQ(l[i]->objectName(), QStringLiteral("lblMenu%1").arg(r.row));
            // The target travels with the label as the dynamic property "Alvo"; an empty line
            // carries an empty string.
            EXPECT_EQ(l[i]->property("Alvo").toString(), QString::fromUtf8(r.target));
            const QString caption = QString::fromUtf8(r.caption);
            // The panel puts one space before a caption, but an empty line has no text at all, not
            // even the space.
            EXPECT_EQ(l[i]->text(), caption.isEmpty() ? QString() : u' ' + caption);
            EXPECT_TRUE(l[i]->toolTip().isEmpty());
        }
        // Rows of 25 pixels (23 in the long group 3) under a 3-pixel margin.
        EXPECT_EQ(panel.height(), 3 + int(rows.size()) * (group == 3 ? 23 : 25));
    }
    // Every row of the table belongs to one of the six groups above.
    size_t total = 0;
    // The groups hold 12, 7, 14, 8, 2 and 4 rows, 47 in all. The numbers run to 48 because 45 is
    // not used. A row added to the program's table without a matching line in kGroups fails the
    // comparison below.
    for (const auto &g : kGroups) total += g.second.size();
    EXPECT_EQ(TabelaMenu().size(), total);
}

TEST_F(MenuProgramas, RegisteredFormOpensByNameAndUnregisteredOneTellsTheUser)
{
    // With a contratado on file the targets open directly; without one the registration would come
    // first and add messages of its own.
    RegisterContratado();
    registerTestScreen("TfrmOperadoraListView");
    TfrmMenuProgramas panel(nullptr);
    panel.SetTag(4);
    panel.FormShow();
    QLabel *operadoras = panel.findChild<QLabel *>(QStringLiteral("lblMenu38"));
    ASSERT_TRUE(operadoras);
    click(operadoras);
    click(operadoras);   // a second click opens it again
    EXPECT_EQ(TestScreen::created, 2);
    EXPECT_TRUE(notify.Messages().empty());
    // The clicked entry keeps a dark red text after its screen has closed.
    EXPECT_EQ(operadoras->palette().color(QPalette::WindowText), QColor(128, 0, 0));

    // The lookup ignores letter case.
    panel.ExecutaAlvo(QStringLiteral("tfrmoperadoralistview"));
    EXPECT_EQ(TestScreen::created, 3);

    // TearDown registers this screen again, since its name is one of those saved.
    RegistroTelas::Remove(QStringLiteral("TfrmBeneficiarioListView"));
    click(panel.findChild<QLabel *>(QStringLiteral("lblMenu35")));   // no screen registered under that name
    EXPECT_EQ(notify.Texts(), QStringList{QStringLiteral("Formulário não registrado!")});
}

namespace {
// Counts its openings before it may throw, so a failed opening is counted as well. The fail flag
// is static because the registry creates the presenter and the test cannot reach the object.
struct TestPresenter : TPresenter {
    static inline int shown = 0;
    static inline bool fail = false;
    void Show() override
    {
        ++shown;
        if (fail) throw EVelmorante(QStringLiteral("Falha ao abrir"));
    }
};
// A namespace-scope object registers the presenter during static initialization, before any test
// runs, and it stays registered for the whole test program.
const TPresenterRegistration<TestPresenter> testPresenter("TfrmTesteMenuPresenter");
} // namespace

TEST_F(MenuProgramas, PresenterTargetsComeFromThePresenterRegistry)
{
    RegisterContratado();
    TfrmMenuProgramas panel(nullptr);
    panel.ExecutaAlvo(QStringLiteral("TfrmTesteMenuPresenter"));
    EXPECT_EQ(TestPresenter::shown, 1);
    EXPECT_TRUE(notify.Messages().empty());

    // The exception must not leave ExecutaAlvo: it is caught there and its text goes to the
    // notifications. The flag is reset straight after the call so that no later opening fails.
    TestPresenter::fail = true;   // a failure while showing reaches the user
    panel.ExecutaAlvo(QStringLiteral("TfrmTesteMenuPresenter"));
    TestPresenter::fail = false;
    EXPECT_EQ(TestPresenter::shown, 2);

    panel.ExecutaAlvo(QStringLiteral("TfrmNaoRegistradoPresenter"));
    // The recorder collects over the whole test, so the list holds the failed opening first and
    // the unknown presenter second. The first, successful opening added nothing.
    EXPECT_EQ(notify.Texts(), (QStringList{QStringLiteral("Falha ao abrir"), QStringLiteral("Programa não registrado!")}));
}

TEST_F(MenuProgramas, AnnexRowsOpenTheGeneratorWithTheirKindAndCaption)
{
    RegisterContratado();
    // The four targets share one screen, registered without the suffix. The suffix selects the
    // kind, which the screen receives in its FTipoAnexo property, and the window title.
    registerTestScreen("TfrmViewGerarAnexos");
    const struct {
        const char *target;
        const char *kind;
        const char *caption;
    } cases[] = {
        {"TfrmViewGerarAnexos_SID", "tpSID", "Gerar Anexos Odontológicos Situação Inicial"},
        {"TfrmViewGerarAnexos_QUI", "tpQUI", "Gerar Anexos de Solicitação de Quimioterapia"},
        {"TfrmViewGerarAnexos_RAD", "tpRAD", "Gerar Anexos de Solicitação de Radioterapia"},
        {"TfrmViewGerarAnexos_OPM", "tpOPM", "Gerar Anexos de Solicitação de Órteses, Próteses e Materiais Especiais - OPME"},
    };
    TfrmMenuProgramas panel(nullptr);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.target);
        // For TfrmViewGerarAnexos_SID the screen TfrmViewGerarAnexos opens with FTipoAnexo set to
        // tpSID. TestScreen closes itself, so its recorded values are those of this case when the
        // checks below run.
        panel.ExecutaAlvo(QString::fromLatin1(c.target));
        EXPECT_EQ(TestScreen::lastKind.toString(), QString::fromLatin1(c.kind));
        EXPECT_EQ(TestScreen::lastTitle, QString::fromUtf8(c.caption));
    }
    EXPECT_EQ(TestScreen::created, 4);
    EXPECT_TRUE(notify.Messages().empty());
}

TEST_F(MenuProgramas, WithoutContratadoTheRegistrationOpensAndTheTargetIsDropped)
{
    registerTestScreen("TfrmGuiaConsultaListView");
    int inserts = 0;
    bool saves = false;
    // The first handler stands for inserting a contratado, the second for updating one by its key.
    // No contratado exists at this point, so a call of the second fails the test. saves is
    // captured by reference and read at each call, which lets the same handler play both users.
    InstalaCadastroContratado({[&] {
                                   ++inserts;
                                   if (saves) RegisterContratado();
                               },
                               [](int) { ADD_FAILURE() << "no contratado to update"; }});
    TfrmMenuProgramas panel(nullptr);
    panel.SetTag(2);
    panel.FormShow();
    QLabel *consulta = panel.findChild<QLabel *>(QStringLiteral("lblMenu13"));

    click(consulta);   // the user leaves the registration without saving
    // The message is indexed below, so its presence is required first.
    ASSERT_EQ(notify.Messages().size(), 1u);
    EXPECT_EQ(notify.Messages()[0].request.title, QStringLiteral("Autorização"));
    EXPECT_EQ(notify.Messages()[0].request.text, QStringLiteral("Antes de utilizar o sistema, faça o cadastro do Contratado ou Login!"));
    EXPECT_EQ(notify.Messages()[0].request.icon, NotifyIcon::Warning);
    EXPECT_EQ(inserts, 1);
    // Leaving the registration without saving drops the target: the handler ran once, yet no
    // screen was created.
    EXPECT_EQ(TestScreen::created, 0);

    saves = true;   // now the user saves the contratado
    // This time the handler saves a contratado, and the target opens within the same click: the
    // requirement is checked again after the registration returns.
    click(consulta);
    EXPECT_EQ(inserts, 2);
    EXPECT_EQ(TestScreen::created, 1);
}

TEST_F(MenuProgramas, MeuCadastroOpensTheRegistrationDirectly)
{
    // The first click finds no contratado and records 0 for an insert. After RegisterContratado
    // the second click asks for an update with key 1, which gives {0, 1}.
    std::vector<int> calls;   // 0 insert, else the key updated
    InstalaCadastroContratado({[&] { calls.push_back(0); }, [&](int id) { calls.push_back(id); }});
    TfrmMenuProgramas panel(nullptr);
    panel.SetTag(4);
    panel.FormShow();
    QLabel *meuCadastro = panel.findChild<QLabel *>(QStringLiteral("lblMenu34"));
    click(meuCadastro);
    RegisterContratado();
    click(meuCadastro);
    EXPECT_EQ(calls, (std::vector<int>{0, 1}));
    // This entry is itself the way to register, so it skips the warning that other targets give
    // when there is no contratado.
    EXPECT_TRUE(notify.Messages().empty());
}

TEST_F(MenuProgramas, WithoutRegistrationScreenTheUserIsToldAndNothingOpens)
{
    InstalaCadastroContratado({});   // the registration screen installs itself when it is in the program
    registerTestScreen("TfrmGuiaConsultaListView");
    TfrmMenuProgramas panel(nullptr);
    panel.ExecutaAlvo(QStringLiteral("TfrmGuiaConsultaListView"));
    // The first message is the request to register, the second says that the registration cannot
    // be opened. The target is dropped after both.
    ASSERT_EQ(notify.Messages().size(), 2u);
    EXPECT_EQ(notify.Messages()[1].request.text, QStringLiteral("O cadastro do Contratado ainda não está disponível nesta versão."));
    EXPECT_EQ(TestScreen::created, 0);
}

TEST_F(MenuProgramas, ViewerEntryOpensTheChosenFileAndCancelDoesNothing)
{
    RegisterContratado();
    QStringList previews;
    // Records the decoded text in place of opening a preview window. TearDown puts the earlier
    // handler back.
    InstalaPreviewTISS([&](const QByteArray &b, QWidget *) { previews << TDocumentoTISS::TextoDosBytes(b); });
    // The file is written as Latin-1 bytes, so finding "Solicitação" in the preview below also
    // shows that the accents were decoded correctly.
    const QString file = WriteFile(folder.path(), QStringLiteral("lote.xml"), TissText().toLatin1());
    TfrmMenuProgramas panel(nullptr);
    panel.SetTag(5);
    panel.FormShow();
    QLabel *entry = panel.findChild<QLabel *>(QStringLiteral("lblMenu42"));

    // A handler serves the next modal window, so each click needs its own, set before the click
    // because the file dialog blocks it.
    ModalHelper::OnNextModal([](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
    click(entry);
    EXPECT_TRUE(previews.isEmpty());

    ModalHelper::OnNextModal([&](QWidget *w) {
        auto *dlg = qobject_cast<QFileDialog *>(w);
        ASSERT_TRUE(dlg);
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Selecione o arquivo XML"));
        ModalHelper::EscolheArquivo(dlg, file);
    });
    click(entry);
    ASSERT_EQ(previews.size(), 1);
    EXPECT_TRUE(previews[0].contains(QStringLiteral("MENSAGEM Solicitação")));
    EXPECT_TRUE(notify.Messages().empty());
}

TEST_F(MenuProgramas, AboutTissOpensThePdfBesideTheProgram)
{
    RegisterContratado();
    {
        // The block ends the painter and then the writer, in reverse order of declaration, so the
        // PDF is complete on disk before the viewer opens it. The file lies in the test's program
        // folder, where the menu looks for it.
        QPdfWriter pdf(QDir(folder.path()).filePath(QStringLiteral("Apresentacao_TISS.pdf")));
        QPainter p(&pdf);
        p.drawText(100, 100, QStringLiteral("Apresentação"));
        pdf.newPage();
        p.drawText(100, 100, QStringLiteral("Segunda"));
    }
    TfrmMenuProgramas panel(nullptr);
    panel.ExecutaAlvo(QStringLiteral("TfrmViewPDF_SobreTISS"));
    TfrmViewPDF *view = nullptr;
    // The menu hands back no pointer to the viewer, so it is searched for among the top-level
    // windows. It is not modal and is still open when ExecutaAlvo returns; TearDown deletes it.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *v = qobject_cast<TfrmViewPDF *>(w)) view = v;
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->isVisible());
    EXPECT_FALSE(view->isModal());
    EXPECT_EQ(view->windowTitle(), QStringLiteral("Sobre o TISS"));
    // The writer starts on a first page and newPage() adds the second, so a count of 2 shows that
    // the real file was loaded.
    EXPECT_EQ(view->Paginas(), 2);
    EXPECT_FALSE(view->findChild<QLabel *>(QStringLiteral("lblNoFile"))->isVisible());
}

TEST_F(MenuProgramas, MissingPdfIsReportedInTheWindow)
{
    // The viewer is used directly, without the menu, and is destroyed at the end of the test,
    // before TearDown looks for viewers left open.
    TfrmViewPDF view;
    view.SetFileName(QStringLiteral("CONTRATO.pdf"));
    view.show();
    EXPECT_EQ(view.Paginas(), 0);
    EXPECT_TRUE(view.findChild<QLabel *>(QStringLiteral("lblNoFile"))->isVisible());
    EXPECT_EQ(view.findChild<QLabel *>(QStringLiteral("lblNoFile"))->text(), QStringLiteral("Arquivo PDF não encontrado"));
    // The label takes the place of the document view: with no file the view is hidden, and with a
    // file the label is.
    EXPECT_FALSE(view.findChild<QWidget *>(QStringLiteral("wb1"))->isVisible());
}

TEST_F(MenuProgramas, ManualAndContactWithoutAddressesTellTheUser)
{
    RegisterContratado();
    TfrmMenuProgramas panel(nullptr);
    panel.ExecutaAlvo(QStringLiteral("TOpenLink_Manual"));
    panel.ExecutaAlvo(QStringLiteral("TContato"));
    panel.ExecutaAlvo(QStringLiteral("TOpenLink_Outro"));   // other links do nothing
    // Three targets ran but two messages are expected. The unknown link is ignored silently,
    // unlike an unregistered form or presenter, which is reported.
    EXPECT_EQ(notify.Texts(), (QStringList{QStringLiteral("O endereço do manual não está configurado."),
                                                QStringLiteral("O e-mail de suporte não está configurado.")}));
}

TEST_F(MenuProgramas, UpgradeErrorBoxAndContactReadOneSupportAddress)
{
    // The address is a machine setting shared with other tests, so the earlier value is kept and
    // written back at the end. The EXPECT checks do not leave the test when they fail, so the last
    // line is still reached.
    const QVariant antes = MachineSettings::value(QStringLiteral("Instalacao"), QStringLiteral("EmailSuporte"));
    MachineSettings::setValue(QStringLiteral("Instalacao"), QStringLiteral("EmailSuporte"), QStringLiteral("ajuda@vantu.example"));
    EXPECT_EQ(ConfigMenu::EmailSuporte(), QStringLiteral("ajuda@vantu.example"));
    // Both functions must follow the value just written; comparing them with each other as well
    // catches one of them moving to a different setting.
    EXPECT_EQ(TfrmAtualizaBD::EmailSuporte(), ConfigMenu::EmailSuporte());
    MachineSettings::setValue(QStringLiteral("Instalacao"), QStringLiteral("EmailSuporte"), antes);
}

TEST_F(MenuProgramas, CheckingAFileTestsItsHashBeforeItsSchema)
{
    RegisterContratado();
    QFile sample(TestEnv::SharedDir() + QStringLiteral("/samples/lote-consulta-4.01.00.xml"));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    const QByteArray good = sample.readAll();
    QByteArray changed = good;
    // The opening tag is 16 characters long, so at + 16 is the first position of its content: a
    // lot number 12 would become 912. The XML stays well formed, and the change shows up through
    // the hash. A tag that is missing would give -1, which the ASSERT stops.
    const qsizetype at = changed.indexOf("<ans:numeroLote>");
    ASSERT_GT(at, 0);
    changed.insert(at + 16, "9");   // one digit more in the lot number: the hash no longer agrees
    const QString goodFile = WriteFile(folder.path(), QStringLiteral("bom.xml"), good);
    const QString badFile = WriteFile(folder.path(), QStringLiteral("alterado.xml"), changed);
    // The content is the same as in bom.xml, so the refusal expected below can come only from the
    // file name.
    const QString textFile = WriteFile(folder.path(), QStringLiteral("bom.txt"), good);

    TfrmMenuProgramas panel(nullptr);
    panel.SetTag(3);
    panel.FormShow();
    QLabel *entry = panel.findChild<QLabel *>(QStringLiteral("lblMenu32"));
    QStringList windows;   // result windows of the XSD check
    // The order of the files fixes the order of the messages compared at the end: first the
    // changed file, then the text file. The good file adds none.
    for (const QString &file : {badFile, textFile, goodFile}) {
        // The result window opens while the file dialog's choice is being handled. Its handler is
        // therefore installed from inside the first one, and before the file is chosen. It is set
        // only for the good file, since the other two must stop before the schema check. windows
        // is captured by reference so that the result outlives the handler.
        ModalHelper::OnNextModal([file, goodFile, &windows](QWidget *w) {
            auto *dlg = qobject_cast<QFileDialog *>(w);
            ASSERT_TRUE(dlg);
            if (file == goodFile)
                ModalHelper::OnNextModal([&windows](QWidget *result) {
                    windows << QString::fromLatin1(result->metaObject()->className());
                    result->close();
                });
            ModalHelper::EscolheArquivo(dlg, file);
        });
        click(entry);
        // Lets pending events run before the next file, so that a window opened late still falls
        // in its own round.
        ModalHelper::Settle(50);
    }
    // One result window for three files: the changed file stops at the hash and the text file at
    // its name, so only the good one reaches the schema check.
    EXPECT_EQ(windows, QStringList{QStringLiteral("TfrmShowMessageValid")});
    // A file that is not XML is told as such, not as a wrong hash.
    EXPECT_EQ(notify.Texts(), (QStringList{QStringLiteral("HASH não confere!"),
                                           QStringLiteral("O arquivo %1 não é um arquivo XML.").arg(QDir::toNativeSeparators(textFile))}));
}
