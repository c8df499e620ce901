#include "platform/ModuloDocumentos.h"

#include "platform/Errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QMutex>

namespace ModuloDocumentos {

QString Arquivo()
{
    // The executable's own folder, not the program folder of the settings: the module comes with the build.
    QString pasta = QCoreApplication::applicationDirPath();
    if (pasta.isEmpty()) pasta = QFileInfo(QCoreApplication::arguments().value(0)).absolutePath();
    return QDir(pasta).filePath(QStringLiteral("libvelmorante_documentos.so"));
}

const TFuncoes &Funcoes()
{
    static QMutex mutex;
    static const TFuncoes *funcoes = nullptr;
    const QMutexLocker trava(&mutex);
    if (funcoes) return *funcoes;
    const QString arquivo = Arquivo();
    const auto falha = [&](const QString &Motivo) {
        return EVelmorante(QStringLiteral("Não foi possível carregar o módulo de PDF e planilhas %1: %2")
                               .arg(QDir::toNativeSeparators(arquivo), Motivo));
    };
    if (!QFileInfo(arquivo).isFile()) throw falha(QStringLiteral("o arquivo não existe (reinstale o programa)"));
    // Never unloaded: the libraries it pulls in keep state of their own.
    QLibrary modulo(arquivo);
    modulo.setLoadHints(QLibrary::PreventUnloadHint);
    if (!modulo.load()) throw falha(modulo.errorString());
    const auto entrada = reinterpret_cast<TEntrada>(modulo.resolve(kEntrada));
    // QLibrary tells nothing useful of a symbol not found.
    if (!entrada) throw falha(QStringLiteral("o arquivo não é o módulo do programa (reinstale o programa)"));
    const TFuncoes *t = entrada();
    if (!t || t->Versao != kVersao) throw falha(QStringLiteral("é de outra versão do programa (reinstale o programa)"));
    funcoes = t;
    return *funcoes;
}

} // namespace ModuloDocumentos
