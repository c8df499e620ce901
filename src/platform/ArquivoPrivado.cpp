/*
 * Creates files shared through the program folder's group and reports files whose mode is too
 * open. The group is read from the folder at each call, and failing to set it is tolerated, while
 * a failed chmod is not. AplicaMascara changes the whole process, so it covers only what is
 * created after it.
 */
#include "platform/ArquivoPrivado.h"

#include "platform/Shell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr mode_t kCompartilhado = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP;

// When ok is false the returned group is just the zeroed field, so callers must test ok first.
gid_t grupoDoPrograma(bool &ok)
{
    struct stat st {};
    ok = ::stat(QFile::encodeName(Shell::programFolder()).constData(), &st) == 0;
    return st.st_gid;
}
} // namespace

namespace ArquivoPrivado {

void AplicaMascara() { ::umask(S_IRWXO); }

bool CriaCompartilhado(const QString &Arquivo)
{
    if (QFileInfo::exists(Arquivo)) return true;
    if (!QDir().mkpath(QFileInfo(Arquivo).absolutePath())) return false;
    const int fd = ::open(QFile::encodeName(Arquivo).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kCompartilhado);
    // Another process may create the file after the check above; that counts as success.
    if (fd < 0) return errno == EEXIST;
    // The user's mask may have taken the group's write away.
    bool ok = ::fchmod(fd, kCompartilhado) == 0;
    bool temGrupo = false;
    const gid_t grupo = grupoDoPrograma(temGrupo);
    // A user outside that group keeps the user's own.
    if (temGrupo) {
        [[maybe_unused]] const int r = ::fchown(fd, uid_t(-1), grupo);
    }
    // close stands first so that it runs even when fchmod failed.
    ok = ::close(fd) == 0 && ok;
    return ok;
}

void DevolveGrupo(const QString &Arquivo)
{
    bool temGrupo = false;
    const gid_t grupo = grupoDoPrograma(temGrupo);
    if (temGrupo) {
        [[maybe_unused]] const int r = ::chown(QFile::encodeName(Arquivo).constData(), uid_t(-1), grupo);
    }
}

// For example, 0660 gives an empty text when shared but "0660" with SoDono.
QString ModoLargo(const QString &Arquivo, bool SoDono)
{
    struct stat st {};
    if (::stat(QFile::encodeName(Arquivo).constData(), &st) != 0) return {};
    const mode_t aberto = st.st_mode & (SoDono ? mode_t(S_IRWXG | S_IRWXO) : mode_t(S_IRWXO));
    if (!aberto) return {};
    return QStringLiteral("%1").arg(uint(st.st_mode & 07777), 4, 8, QChar(u'0'));
}

} // namespace ArquivoPrivado
