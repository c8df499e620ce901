#include "core/uConfig.h"
#include "core/uGlobal.h"
#include "shell/uStartup.h"
#include "shell/ufrmMenuPrincipal.h"
#include "shell/ufrmMenuProgramas.h"
#include "shell/ufrmViewPDF.h"
#include "platform/InstanceGuard.h"
#include "platform/Notify.h"
#include "support/TestEnvironment.h"
#include "ui/menu/MenuTestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QAbstractButton>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

namespace {
class Recorder : public INotifySink {
public:
    NotifyButton message(const NotifyRequest &r) override
    {
        boxes.push_back(r);
        return r.defaultButton;
    }
    void status(const QString &) override {}
    std::vector<NotifyRequest> boxes;
};

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}
} // namespace

// One test: start-up takes the single-instance guard of this test program.
TEST(Startup, FailureBoxAndViewerMode)
{
    auto recorder = std::make_shared<Recorder>();
    auto previous = Notify::install(recorder);
    TestEnv::ProgramFolder folder;
    FreeGlobals();
    // The program reads the configuration file named after its own executable.
    const QString iniPath = QDir(folder.path()).filePath(
        QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + QStringLiteral(".ini"));

    // A database that cannot be opened: the failure box, and the file written back as it was.
    struct Case { const char *name; QByteArray ini; };
    const Case cases[] = {
        {"missing database", "DATABASENAME=/nao/existe/TISS.FDB\r\nPASSWORD=errada\r\nOUTRA=x\r\n"},
        {"empty name", "DATABASENAME=\r\n"},
        {"malformed file", QByteArray("\x01\x02 lixo sem igual\n\xff\xfe", 20)},
    };
    for (const Case &c : cases) {
        writeAll(iniPath, c.ini);
        recorder->boxes.clear();
        EXPECT_EQ(Startup::Run({QStringLiteral("velmorante")}), 1) << c.name;
        ASSERT_EQ(recorder->boxes.size(), 1u) << c.name;
        EXPECT_EQ(recorder->boxes[0].title, QStringLiteral("Velmorante v1.0"));
        EXPECT_TRUE(recorder->boxes[0].text.startsWith(QStringLiteral("Não consegui me conectar ao banco de dados.")));
        EXPECT_EQ(readAll(iniPath), c.ini) << c.name;
    }

    // A file not a Firebird database.
    writeAll(iniPath, "DATABASENAME=" + QFile::encodeName(iniPath) + "\r\n");
    recorder->boxes.clear();
    EXPECT_EQ(Startup::Run({QStringLiteral("velmorante")}), 1);
    EXPECT_EQ(recorder->boxes.size(), 1u);

    // Viewer mode with a file that is not a TISS message says why and ends.
    writeAll(iniPath, "DATABASENAME=TISS.FDB\r\n");
    recorder->boxes.clear();
    EXPECT_EQ(Startup::Run({QStringLiteral("velmorante"), iniPath}), 0);
    ASSERT_EQ(recorder->boxes.size(), 1u);
    EXPECT_TRUE(recorder->boxes[0].text.contains(QStringLiteral("não é um arquivo XML")));
    Notify::install(previous);
}

// The real program started on a program folder with a current database;
// it tells on its error output when its main window is built.
void IniciaPrograma(QProcess &p, const QString &home, const QString &runtime)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VELMORANTE_HOME"), home);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("velmorante.inicio.debug=true"));
    env.remove(QStringLiteral("FIREBIRD"));
    if (runtime.isEmpty()) env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    else env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(TestEnv::BinaryDir() + QStringLiteral("/bin/velmorante"), {});
}

// True once the program has passed the single-instance guard and built its
// main window; false when it ended first.
bool JanelaConstruida(QProcess &p, QByteArray &saida)
{
    while (!saida.contains("janela construida")) {
        if (p.state() == QProcess::NotRunning) return false;
        p.waitForReadyRead(1000);
        saida += p.readAllStandardError();
    }
    return true;
}

void Encerra(QProcess &p)
{
    p.terminate();
    const bool ended = p.waitForFinished(60000);
    EXPECT_TRUE(ended);
    if (!ended) {
        p.kill();
        p.waitForFinished(10000);
    } else {
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    }
}

// The real program on a current database starts, keeps running, and ends
// cleanly on SIGTERM (a session logout): the database is closed and the
// configuration file written back as it was; it started without the
// libraries of the documents module. Another copy of the same program, run
// by the same user on a folder of its own, does not end it: the test gives
// its copy a runtime folder of its own.
TEST(Startup, ProgramStartsOnCurrentDatabase)
{
    QTemporaryDir outraHome;
    TestEnv::FreshDatabase(outraHome.path());
    writeAll(QDir(outraHome.path()).filePath(QStringLiteral("velmorante.ini")), "DATABASENAME=TISS.FDB\r\n");
    QProcess outra;
    IniciaPrograma(outra, outraHome.path(), qEnvironmentVariable("VELMORANTE_TEST_RUNTIME"));
    QByteArray saidaOutra;
    // Refused at once, it found a copy of the user's already running: the case stands as well.
    const bool outraRoda = JanelaConstruida(outra, saidaOutra);
    if (!outraRoda) {
        ASSERT_EQ(outra.exitCode(), 0) << saidaOutra.toStdString();
    }

    QByteArray ini;
    QString home;
    {
        TestEnv::ProgramFolder folder;
        FreeGlobals();
        home = folder.path();
        ini = "DATABASENAME=TISS.FDB\r\nDESCONHECIDA=mantida\r\n";
        writeAll(QDir(home).filePath(QStringLiteral("velmorante.ini")), ini);

        QProcess p;
        IniciaPrograma(p, home, qEnvironmentVariable("XDG_RUNTIME_DIR"));
        QByteArray saida;
        EXPECT_TRUE(JanelaConstruida(p, saida)) << saida.toStdString();
        // The PDF and spreadsheet libraries come with the documents module,
        // OpenSSL and libzip with the crypto module, Qt Network with the
        // network module, each on first use only.
        const QByteArray mapas = readAll(QStringLiteral("/proc/%1/maps").arg(p.processId()));
        EXPECT_TRUE(mapas.contains("libQt6Widgets"));
        for (const char *biblioteca : {"libpoppler", "libpodofo", "libxlsxwriter", "libvelmorante_documentos", "libcrypto",
                                       "libssl", "libzip", "libvelmorante_cripto", "libQt6Network", "libvelmorante_rede"})
            EXPECT_FALSE(mapas.contains(biblioteca)) << biblioteca;
        Encerra(p);
        EXPECT_EQ(readAll(QDir(home).filePath(QStringLiteral("velmorante.ini"))), ini);
    }
    if (outraRoda) {
        EXPECT_EQ(outra.state(), QProcess::Running);
        Encerra(outra);
    }
}

// Closing the main window ends the program with "Sobre o TISS" still open
// (its PDF missing: the window says so, inside the screen's free area).
TEST(Startup, ClosingTheMainWindowEndsTheProgramWithSobreOTISSOpen)
{
    TestEnv::ProgramFolder folder;
    FreeGlobals();
    QPointer<TfrmViewPDF> pdf;
    bool vista = false, fechou = false;
    // Start-up runs events before its main window is shown: looked for until it is.
    QTimer procura;
    procura.setInterval(50);
    QObject::connect(&procura, &QTimer::timeout, [&] {
        TfrmMenuPrincipal *principal = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *m = qobject_cast<TfrmMenuPrincipal *>(w); m && m->isVisible()) principal = m;
        if (!principal) return;
        procura.stop();
        // With no contratado the menu opens the contratado's register instead.
        MenuTest::RegisterContratado();
        QTest::mouseClick(principal->findChild<QAbstractButton *>(QStringLiteral("ImageButton6")), Qt::LeftButton);
        if (!principal->frmSubMenu()) return QCoreApplication::quit();
        principal->frmSubMenu()->ExecutaAlvo(QStringLiteral("TfrmViewPDF_SobreTISS"));
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *v = qobject_cast<TfrmViewPDF *>(w)) pdf = v;
        // As the clerk sees it, before the main window closes.
        vista = pdf != nullptr;
        if (pdf) {
            QApplication::processEvents();
            EXPECT_TRUE(pdf->isVisible());
            EXPECT_EQ(pdf->windowTitle(), QStringLiteral("Sobre o TISS"));
            QLabel *aviso = pdf->findChild<QLabel *>(QStringLiteral("lblNoFile"));
            EXPECT_TRUE(aviso && aviso->isVisible());
            if (aviso) {
                EXPECT_EQ(aviso->text(), QStringLiteral("Arquivo PDF não encontrado"));
            }
            const QRect area = pdf->screen()->availableGeometry();
            EXPECT_TRUE(area.contains(pdf->frameGeometry())) << pdf->frameGeometry().x() << "," << pdf->frameGeometry().y();
            EXPECT_NE(pdf->frameGeometry().topLeft(), QPoint(0, 0));
        }
        QObject::connect(principal, &TfrmMenuPrincipal::Fechada, [&] { fechou = true; });
        QTest::mouseClick(principal->findChild<QAbstractButton *>(QStringLiteral("btnFechar")), Qt::LeftButton);
    });
    procura.start();
    // Only so that a program that does not end fails instead of hanging.
    QTimer guarda;
    guarda.setSingleShot(true);
    QObject::connect(&guarda, &QTimer::timeout, [] { QCoreApplication::quit(); });
    guarda.start(120000);
    EXPECT_EQ(Startup::Run({QStringLiteral("velmorante")}), 0);
    EXPECT_TRUE(guarda.isActive()) << "the program did not end when its main window closed";
    EXPECT_TRUE(fechou);
    EXPECT_TRUE(vista) << "no Sobre o TISS window";
    delete pdf;
}

// A viewer started while no copy runs holds the registration: a later start
// is refused and brings the viewer's window to the front.
TEST(Startup, ViewerHoldingTheRegistrationComesToTheFrontWhenStartedAgain)
{
    QTemporaryDir dir;
    const QString exe = dir.filePath(QStringLiteral("velmorante"));
    InstanceGuard viewer(exe);
    ASSERT_FALSE(viewer.CheckPreviousInstance());
    Startup::AtendePedidoDeFrente(viewer);
    QDialog janela;
    janela.showMinimized();
    QApplication::processEvents();
    ASSERT_TRUE(janela.isMinimized());

    InstanceGuard segundo(exe);
    EXPECT_TRUE(segundo.CheckPreviousInstance());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !janela.isMinimized(); }, 5000));
}
