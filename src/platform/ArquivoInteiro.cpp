/*
 * Replaces a file in one step by way of a temporary one, and turns errno values into messages for
 * the user. Escreve adds to FEscritos through EscreveTudo, Fecha compares that total with the size
 * on disk, and Confirma calls Fecha before renaming. Failures go through Remove, which sets FFim
 * so that the destructor does no second cleanup. After that, Escreve, Fecha and Confirma refuse to
 * go on.
 */
#include "platform/ArquivoInteiro.h"

#include "platform/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QString MotivoFalhaArquivo(int Erro)
{
    switch (Erro) {
    // A used-up quota reads as a full disk: either way the user has to free space.
    case ENOSPC:
    case EDQUOT: return QStringLiteral("disco cheio");
    case EACCES:
    case EPERM: return QStringLiteral("sem permissão de gravação");
    case EROFS: return QStringLiteral("disco somente para leitura");
    case ENOENT:
    case ENOTDIR: return QStringLiteral("a pasta não existe");
    case EIO: return QStringLiteral("erro de leitura ou gravação no disco");
    case EFBIG: return QStringLiteral("arquivo grande demais");
    default: return QString::fromLocal8Bit(std::strerror(Erro));
    }
}

QString MensagemFalhaGravacao(const QString &FileName, int Erro)
{
    // Both values go in one arg call, so a "%2" inside the path is not taken for a placeholder.
    return QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(QDir::toNativeSeparators(FileName), MotivoFalhaArquivo(Erro));
}

// The path is made absolute at once, so a later change of the working directory cannot move the
// target.
TArquivoInteiro::TArquivoInteiro(const QString &Destino, const QString &NomeTemporario)
    : FDestino(QFileInfo(Destino).absoluteFilePath())
{
    const QFileInfo fi(FDestino);
    // The target's mode, as a replaced file had it.
    struct stat st {};
    const QByteArray destino = QFile::encodeName(FDestino);
    // open still takes the process umask off this mode: with a mask of 0007, a new file's 0666
    // becomes 0660.
    const mode_t modo = ::stat(destino.constData(), &st) == 0 ? (st.st_mode & 07777) : 0666;
    // Only a random name already taken is tried again, up to 100 times; a name given by the caller
    // gets one attempt.
    for (int tentativa = 0; tentativa < 100 && FFd < 0; ++tentativa) {
        const QString nome = !NomeTemporario.isEmpty()
                                 ? NomeTemporario
                                 : u'.' + fi.fileName() + u'.'
                                       + QString::number(QRandomGenerator::global()->generate(), 36) + QStringLiteral(".tmp");
        // The same folder means the same file system, which rename needs to swap the file
        // atomically.
        FTemporario = fi.absolutePath() + u'/' + nome;
        FFd = ::open(QFile::encodeName(FTemporario).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, modo);
        if (FFd < 0 && (errno != EEXIST || !NomeTemporario.isEmpty())) break;
    }
    if (FFd < 0) {
        const int erro = errno;
        FTemporario.clear();
        throw EVelmorante(MensagemFalhaGravacao(FDestino, erro));
    }
}

TArquivoInteiro::~TArquivoInteiro()
{
    if (!FFim) Remove();
}

void TArquivoInteiro::Remove()
{
    if (FFd >= 0) ::close(FFd);
    FFd = -1;
    if (!FTemporario.isEmpty()) ::unlink(QFile::encodeName(FTemporario).constData());
    FFim = true;
}

// Erro comes by value, so the close and unlink in Remove cannot change the reason reported.
void TArquivoInteiro::Falha(int Erro)
{
    Remove();
    throw EVelmorante(MensagemFalhaGravacao(FDestino, Erro));
}

int EscreveTudo(int Fd, const char *Dados, qint64 Tamanho, qint64 *Escritos)
{
    while (Tamanho > 0) {
        // One call asks for at most 1 GiB and may take less, so 2.5 GiB needs at least three
        // rounds.
        const ssize_t n = ::write(Fd, Dados, size_t(qMin<qint64>(Tamanho, qint64(1) << 30)));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        // Without this, a write that takes nothing would loop forever.
        if (n == 0) return ENOSPC;
        Dados += n;
        Tamanho -= n;
        if (Escritos) *Escritos += n;
    }
    return 0;
}

int Sincroniza(int Fd) { return ::fsync(Fd) != 0 && errno != EINVAL && errno != EROFS ? errno : 0; }

void TArquivoInteiro::Escreve(const char *Dados, qint64 Tamanho)
{
    if (FFd < 0 || FFechado) throw EVelmorante(QStringLiteral("O arquivo %1 já foi fechado").arg(QDir::toNativeSeparators(FDestino)));
    if (const int erro = EscreveTudo(FFd, Dados, Tamanho, &FEscritos)) Falha(erro);
}

void TArquivoInteiro::Fecha()
{
    // Lets Confirma follow an earlier Fecha or Mantem.
    if (FFechado) return;
    if (FFd < 0) throw EVelmorante(QStringLiteral("O arquivo %1 já foi descartado").arg(QDir::toNativeSeparators(FDestino)));
    // Synced before the rename, or a crash could leave the target's name on data that never
    // reached the disk.
    if (const int erro = Sincroniza(FFd)) Falha(erro);
    struct stat st {};
    if (::fstat(FFd, &st) != 0) Falha(errno);
    if (st.st_size != FEscritos) Falha(ENOSPC);
    const int fd = FFd;
    // Forgotten before close, because Linux releases the descriptor even when close fails; closing
    // it again in Remove could hit a file opened since under the same number.
    FFd = -1;
    if (::close(fd) != 0 && errno != EINTR) {
        FFd = -1;
        Falha(errno);
    }
    FFechado = true;
}

void TArquivoInteiro::Confirma()
{
    Fecha();
    if (::rename(QFile::encodeName(FTemporario).constData(), QFile::encodeName(FDestino).constData()) != 0) {
        const int erro = errno;
        // A kept file stays for whoever puts it in place later.
        if (!FFim) Remove();
        throw EVelmorante(MensagemFalhaGravacao(FDestino, erro));
    }
    FFim = true;
    // What is there now is what was written.
    if (QFileInfo(FDestino).size() != FEscritos) {
        ::unlink(QFile::encodeName(FDestino).constData());
        throw EVelmorante(MensagemFalhaGravacao(FDestino, EIO));
    }
}

void TArquivoInteiro::Mantem()
{
    Fecha();
    FFim = true;
}

void CriaPastaDe(const QString &FileName)
{
    const QString pasta = QFileInfo(FileName).absolutePath();
    if (!QDir().mkpath(pasta))
        throw EVelmorante(QStringLiteral("Não foi possível gravar o arquivo %1: a pasta não pôde ser criada.")
                              .arg(QDir::toNativeSeparators(QFileInfo(FileName).absoluteFilePath())));
}

void GravaArquivoInteiro(const QString &FileName, const QByteArray &Bytes)
{
    TArquivoInteiro arquivo(FileName);
    arquivo.Escreve(Bytes);
    arquivo.Confirma();
}

void GravaArquivoInteiroDoRascunho(const QString &FileName, const QString &Rascunho)
{
    QFile rascunho(Rascunho);
    const bool aberto = rascunho.open(QIODevice::ReadOnly);
    const QByteArray bytes = aberto ? rascunho.readAll() : QByteArray();
    const bool lido = aberto && rascunho.error() == QFileDevice::NoError && bytes.size() == rascunho.size();
    rascunho.close();
    // Removed before the result is checked, so an unreadable draft goes too; its bytes are already
    // in memory.
    rascunho.remove();
    if (!lido) throw EVelmorante(MensagemFalhaGravacao(FileName, EIO));
    GravaArquivoInteiro(FileName, bytes);
}
