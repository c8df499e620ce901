#include "shell/uStartup.h"
#include "platform/ArquivoPrivado.h"
#include "platform/Connection.h"
#include "platform/QuitOnSignal.h"
#include "platform/Shell.h"
#include "ui/uAplicacao.h"
#include "ui/uNotifyDialogs.h"
#include "ui/uTraducoes.h"

int main(int argc, char *argv[])
{
    // Lots, answers, the database and the settings carry patients' data and secrets.
    ArquivoPrivado::AplicaMascara();
    TAplicacao app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velmorante"));
    QApplication::setApplicationVersion(QStringLiteral(VELMORANTE_VERSION));
    InstalaTraducoesQt(app);
    Connection::prepareEmbeddedEngine(Shell::programFolder());
    QuitOnSignal::install();
    TNotifyDialogs::installForApplication();
    return Startup::Run(QApplication::arguments());
}
