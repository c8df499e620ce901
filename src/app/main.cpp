#include "shell/uStartup.h"
#include "platform/ArquivoPrivado.h"
#include "platform/Connection.h"
#include "platform/QuitOnSignal.h"
#include "platform/Shell.h"
#include "ui/uAplicacao.h"
#include "ui/uNotifyDialogs.h"
#include "ui/uTraducoes.h"

#include <QFontDatabase>
#include <thread>

int main(int argc, char *argv[])
{
    // Lots, answers, the database and the settings carry patients' data and secrets.
    ArquivoPrivado::AplicaMascara();
    TAplicacao app(argc, argv);
    // The first text any window measures makes fontconfig read its settings
    // and font list, some milliseconds; done meanwhile on a core of its own,
    // while the database attaches. The font database serialises its callers.
    std::jthread fontes([] { QFontDatabase::families(); });
    QApplication::setApplicationName(QStringLiteral("velmorante"));
    QApplication::setApplicationVersion(QStringLiteral(VELMORANTE_VERSION));
    InstalaTraducoesQt(app);
    Connection::prepareEmbeddedEngine(Shell::programFolder());
    QuitOnSignal::install();
    TNotifyDialogs::installForApplication();
    return Startup::Run(QApplication::arguments());
}
