// Start-up: the program's warm start, from the process started to its main
// window shown and the event loop idle, in turns with a minimal Qt Widgets
// window measured the same way (target: at most three times it). Each side
// is a fresh process of this program, started as velmorante's main starts
// (the same layers linked whole). Before them, the cold first run's steps:
// the database created, upgraded, and the first start on it.

#include "core/DMP_Atualiza.h"
#include "shell/uStartup.h"
#include "shell/ufrmMenuPrincipal.h"
#include "core/uCriaBanco.h"
#include "core/uGlobal.h"
#include "platform/Connection.h"
#include "platform/QuitOnSignal.h"
#include "platform/Shell.h"
#include "ui/uAplicacao.h"
#include "ui/uNotifyDialogs.h"
#include "ui/uTraducoes.h"

#include "Alternado.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {

// Prints "PRONTO" once a visible top window answers the test, with the
// event loop idle, then quits.
void QuandoPronto(std::function<bool(QWidget *)> Janela)
{
    auto *timer = new QTimer(qApp);
    timer->setInterval(1);
    QObject::connect(timer, &QTimer::timeout, qApp, [timer, Janela] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && Janela(w)) {
                timer->stop();
                QTimer::singleShot(0, qApp, [] {
                    std::printf("PRONTO\n");
                    std::fflush(stdout);
                    QApplication::quit();
                });
                return;
            }
    });
    timer->start();
}

int JanelaMinima(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow w;
    w.resize(640, 480);
    w.show();
    QuandoPronto([](QWidget *j) { return qobject_cast<QMainWindow *>(j) != nullptr; });
    return app.exec();
}

// As velmorante's main, with the main window watched.
int Programa(int argc, char **argv)
{
    TAplicacao app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velmorante"));
    InstalaTraducoesQt(app);
    Connection::prepareEmbeddedEngine(Shell::programFolder());
    QuitOnSignal::install();
    TNotifyDialogs::installForApplication();
    QuandoPronto([](QWidget *j) { return qobject_cast<TfrmMenuPrincipal *>(j) != nullptr; });
    return Startup::Run({QStringLiteral("velmorante")});
}

// Milliseconds from the start of a child to its "PRONTO".
double Mede(const QString &Modo, const QString &Pasta)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VELMORANTE_HOME"), Pasta);
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM"))) env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    p.start(QCoreApplication::applicationFilePath(), {Modo});
    double ms = -1;
    while (p.waitForReadyRead(60000)) {
        if (p.readAllStandardOutput().contains("PRONTO")) {
            ms = double(t.nsecsElapsed()) / 1e6;
            break;
        }
    }
    p.waitForFinished(60000);
    if (ms < 0) qFatal("%s did not show its window: %s", qPrintable(Modo), p.readAllStandardError().constData());
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 2 && qstrcmp(argv[1], "--janela-minima") == 0) return JanelaMinima(argc, argv);
    if (argc == 2 && qstrcmp(argv[1], "--programa") == 0) return Programa(argc, argv);

    QCoreApplication app(argc, argv);
    QTemporaryDir pasta;
    qputenv("VELMORANTE_HOME", QFile::encodeName(pasta.path()));
    Connection::prepareEmbeddedEngine(pasta.path());
    ConnectionParams p;
    p.database = QDir(pasta.path()).filePath(QStringLiteral("TISS.FDB"));
    {
        QFile ini(QDir(pasta.path()).filePath(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() +
                                              QStringLiteral(".ini")));
        ini.open(QIODevice::WriteOnly);
        ini.write("DATABASENAME=" + QFile::encodeName(p.database) + "\r\n");
    }
    std::printf("Cold first run, step by step:\n");
    QElapsedTimer t;
    t.start();
    CreateInstallationDatabase(p);
    std::printf("  database created          %8.1f ms\n", t.nsecsElapsed() / 1e6);
    t.restart();
    {
        TDM_Atualiza upgrade(p);
        upgrade.Atualizar(upgrade.LerVersao());
    }
    std::printf("  database upgraded         %8.1f ms\n", t.nsecsElapsed() / 1e6);
    std::printf("  first start on it         %8.1f ms\n", Mede(QStringLiteral("--programa"), pasta.path()));
    std::printf("  first minimal window      %8.1f ms\n", Mede(QStringLiteral("--janela-minima"), pasta.path()));
    std::printf("\nWarm start, in turns, medians of the rounds:\n");
    ComparaAlternado("main window shown and idle", "minimal Qt Widgets window",
                     [&] { Mede(QStringLiteral("--programa"), pasta.path()); },
                     [&] { Mede(QStringLiteral("--janela-minima"), pasta.path()); }, 9, 3.0);
    FreeGlobals();
    return 0;
}
