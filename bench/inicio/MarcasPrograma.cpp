// Linked into the program's own main for the start-up benchmark: the
// program's start-up marks (a logging category off by default) printed as
// they happen, and "PRONTO" once its main window has painted and is idle.

#include "ProntoInicio.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <cstring>

MARCA_BIBLIOTECAS_CARREGADAS

namespace {

QtMessageHandler gAnterior = nullptr;

void Mensagens(QtMsgType Tipo, const QMessageLogContext &Contexto, const QString &Texto)
{
    if (Contexto.category && std::strcmp(Contexto.category, "velmorante.inicio") == 0) {
        MarcaInicio(Texto.toUtf8().constData());
        return;
    }
    if (gAnterior) gAnterior(Tipo, Contexto, Texto);
}

void AoCriarAplicacao()
{
    MarcaInicio("aplicacao criada");
    gAnterior = qInstallMessageHandler(&Mensagens);
    QLoggingCategory::setFilterRules(QStringLiteral("velmorante.inicio.debug=true"));
    InstalaProntoInicio();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(AoCriarAplicacao)
