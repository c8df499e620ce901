/*
 * Creates uniquely named empty files and records their paths in one process-wide list, from which
 * they are later deleted. The static methods reach that list through Lista(), and its mutex guards
 * each access, so threads may share it. A path is recorded after its file has been created and
 * closed, so a failed creation leaves no entry.
 */
#include "exchange/TempFileManager.h"

#include "platform/Errors.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QRegularExpression>
#include <QTemporaryFile>

namespace {

// The program-wide list; its destructor runs when the program ends.
class TListaTemporarios {
public:
    ~TListaTemporarios() { RemoveTodos(); }
    void Adiciona(const QString &Nome)
    {
        QMutexLocker l(&m_mutex);
        m_nomes << Nome;
    }
    QStringList Nomes()
    {
        QMutexLocker l(&m_mutex);
        return m_nomes;
    }
    void RemoveTodos()
    {
        QMutexLocker l(&m_mutex);
        // The result of each removal is dropped and the list is cleared anyway, so a file that
        // could not be deleted is not tried again.
        for (const QString &n : std::as_const(m_nomes)) QFile::remove(n);
        m_nomes.clear();
    }

private:
    QMutex m_mutex;
    QStringList m_nomes;
};

TListaTemporarios &Lista()
{
    static TListaTemporarios lista;
    return lista;
}

// Only a dot and a few letters or digits reach the name.
QString ExtensaoSegura(const QString &Extension)
{
    // " .pdf " is trimmed and kept, while ".tar.gz" has a second dot and becomes ".tmp".
    static const QRegularExpression simples(QStringLiteral("^\\.[A-Za-z0-9]{1,10}$"));
    const QString e = Extension.trimmed();
    return simples.match(e).hasMatch() ? e : QStringLiteral(".tmp");
}

} // namespace

QString TTempFileManager::GetTempFileName(const QString &Extension)
{
    TListaTemporarios &lista = Lista();
    QTemporaryFile f(QDir::tempPath() + QStringLiteral("/velmorante-XXXXXXXXXXXX") + ExtensaoSegura(Extension));
    // Otherwise the file would vanish when f goes out of scope, and the caller would get the name
    // of a deleted file.
    f.setAutoRemove(false);
    if (!f.open())
        throw EVelmorante(QStringLiteral("Não foi possível criar o arquivo temporário em %1: %2")
                              .arg(QDir::toNativeSeparators(QDir::tempPath()), f.errorString()));
    // QTemporaryFile creates it for the owner only; said again for any platform.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QString nome = f.fileName();
    f.close();
    lista.Adiciona(nome);
    return nome;
}

QStringList TTempFileManager::Arquivos() { return Lista().Nomes(); }

void TTempFileManager::RemoveAll() { Lista().RemoveTodos(); }
