/*
 * Loads a module from beside the executable and returns the function table its entry symbol gives,
 * once the version matches. Tables are cached by module name behind a mutex. A module that is
 * absent, unloadable or mismatched throws an EVelmorante with its path and the reason.
 */
#include "platform/ModuloPrograma.h"

#include "platform/Errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>
#include <QMutex>

namespace ModuloPrograma {

namespace {
// The executable's own folder, not the program folder of the settings: the
// module comes with the build.
QString Arquivo(const QString &Nome)
{
    QString pasta = QCoreApplication::applicationDirPath();
    if (pasta.isEmpty()) pasta = QFileInfo(QCoreApplication::arguments().value(0)).absolutePath();
    return QDir(pasta).filePath(Nome);
}
} // namespace

const void *Tabela(const QString &Nome, const char *Entrada, int Versao, const QString &Descricao)
{
    static QMutex mutex;
    static QHash<QString, const void *> carregados;
    // Held through the load, so threads asking together load it once.
    const QMutexLocker trava(&mutex);
    if (const void *t = carregados.value(Nome)) return t;
    const QString arquivo = Arquivo(Nome);
    const auto falha = [&](const QString &Motivo) {
        return EVelmorante(QStringLiteral("Não foi possível carregar o módulo %1 %2: %3")
                               .arg(Descricao, QDir::toNativeSeparators(arquivo), Motivo));
    };
    if (!QFileInfo(arquivo).isFile()) throw falha(QStringLiteral("o arquivo não existe (reinstale o programa)"));
    QLibrary modulo(arquivo);
    // The cached table outlives this local QLibrary, so the library must stay mapped.
    modulo.setLoadHints(QLibrary::PreventUnloadHint);
    if (!modulo.load()) throw falha(modulo.errorString());
    using TEntrada = const void *(*)();
    const auto entrada = reinterpret_cast<TEntrada>(modulo.resolve(Entrada));
    // QLibrary tells nothing useful of a symbol not found.
    if (!entrada) throw falha(QStringLiteral("o arquivo não é o módulo do programa (reinstale o programa)"));
    const void *t = entrada();
    // The version must stay the table's first int: nothing else is read before it matches.
    if (!t || *static_cast<const int *>(t) != Versao)
        throw falha(QStringLiteral("é de outra versão do programa (reinstale o programa)"));
    // Reached only by an accepted table; after a throw the next call tries again.
    carregados.insert(Nome, t);
    return t;
}

} // namespace ModuloPrograma
