/*
 * Keeps a lot's file on disk in step with the lot's row in the database. GravaArquivoEConfirma
 * writes the bytes under a hidden temporary name, commits the transaction and only then puts the
 * file in place. If the program is killed in between, RecuperaArquivosLote later finds the
 * temporary file and, by whether the lot's row exists, puts it in place or removes it.
 */
#include "exchange/uArquivosLote.h"

#include "core/uConfig.h"
#include "core/uGlobal.h"
#include "platform/ArquivoInteiro.h"
#include "platform/Connection.h"
#include "platform/Errors.h"
#include "tiss/xml/uArquivoTISS.h"
#include "tiss/xml/uTextoLatin1.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace {

QString MaquinaNoNome()
{
    QString r;
    for (QChar c : QSysInfo::machineHostName())
        if (c.isLetterOrNumber() && c.unicode() < 128) r += c;
        else if (c == u'-') r += c;
    return r;
}

const QRegularExpression &FormaTemporario()
{
    // Reads back what NomeTemporarioLote builds: ".lote.xml~57~pc-1~1234.tmp" gives lote.xml, lot
    // 57, machine pc-1 and process 1234. The last three fields admit no ~, so a file name
    // containing one is still split correctly.
    static const QRegularExpression re(QStringLiteral("^\\.(.+)~(\\d+)~([A-Za-z0-9-]*)~(\\d+)\\.tmp$"));
    return re;
}

bool ProcessoVivo(qint64 Pid)
{
    if (Pid == qint64(::getpid())) return false;   // this process writes none while it recovers
    // Signal 0 sends nothing and only tests existence; EPERM means the process exists under
    // another user. Zero and negative numbers would address process groups, hence the first test.
    return Pid > 0 && (::kill(pid_t(Pid), 0) == 0 || errno == EPERM);
}

QByteArray Conteudo(const QString &Arquivo)
{
    QFile f(Arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One temporary file: put in place from its lot's message, or removed.
bool Recupera(const QFileInfo &Temporario)
{
    const QRegularExpressionMatch m = FormaTemporario().match(Temporario.fileName());
    // A process number means something only on its own machine, and a live process may still be
    // writing, so both cases are left alone.
    if (!m.hasMatch() || m.captured(3) != MaquinaNoNome() || ProcessoVivo(m.captured(4).toLongLong())) return false;
    const QString final = Temporario.absolutePath() + u'/' + m.captured(1);
    SqlQuery q(GetConfig().Conexao());
    q.exec(QStringLiteral("SELECT XML FROM LOTE WHERE ID_LOTE = ?"), {m.captured(2).toLongLong()});
    if (q.rowCount() == 0) {
        // Its lot never committed: the guides are still unsent.
        QFile::remove(Temporario.absoluteFilePath());
        return false;
    }
    const QString xml = q.value(0, 0).toString();
    // Bytes equal to the message, with or without the final line break, are renamed into place;
    // others are written anew from the database. A blank message gives nothing to compare, so the
    // file is taken as it is.
    const QByteArray escrito = Conteudo(Temporario.absoluteFilePath());
    if (!xml.trimmed().isEmpty() && escrito != BytesArquivoLote(xml) && escrito != XMLParaLatin1(xml))
        GravaArquivoInteiro(final, BytesArquivoLote(xml));
    else if (::rename(QFile::encodeName(Temporario.absoluteFilePath()).constData(), QFile::encodeName(final).constData()) != 0)
        throw EVelmorante(MensagemFalhaGravacao(final, errno));
    QFile::remove(Temporario.absoluteFilePath());
    return true;
}

} // namespace

QByteArray BytesArquivoLote(const QString &Texto) { return XMLParaLatin1(Texto) + "\r\n"; }

QString NomeTemporarioLote(const QString &FileName, int IdLote)
{
    return QStringLiteral(".%1~%2~%3~%4.tmp")
        .arg(QFileInfo(FileName).fileName())
        .arg(IdLote)
        .arg(MaquinaNoNome())
        .arg(qint64(::getpid()));
}

void PontoDeParada(const char *Ponto)
{
    if (qgetenv("VELMORANTE_PARADA") == Ponto) ::raise(SIGKILL);
}

QString GravaArquivoEConfirma(Transaction &Tr, int IdLote, const QString &FileName, const QByteArray &Bytes)
{
    CriaPastaDe(FileName);
    TArquivoInteiro arquivo(FileName, NomeTemporarioLote(FileName, IdLote));
    arquivo.Escreve(Bytes);
    arquivo.Fecha();
    PontoDeParada("lote-gravado");
    Tr.commit();   // a failure here removes the temporary file with the writer
    // The lot now exists, so the temporary file has to outlive a failure below for recovery to
    // finish the job.
    arquivo.Mantem();
    PontoDeParada("lote-confirmado");
    try {
        arquivo.Confirma();
    } catch (const EVelmorante &e) {
        // Returned, not raised, because the lot is already committed; an empty result means
        // Confirma raised nothing.
        return e.message() + QStringLiteral(" (o lote %1 foi gravado; o arquivo será refeito na próxima abertura do programa)").arg(IdLote);
    }
    return QString();
}

QStringList RecuperaArquivosLote(const QString &Pasta, bool SubPastas)
{
    QStringList postos;
    if (Pasta.isEmpty() || !QFileInfo(Pasta).isDir()) return postos;
    // The names begin with a dot, so QDir::Hidden is needed; the glob is loose and Recupera
    // applies the exact form.
    QDirIterator it(Pasta, {QStringLiteral(".*.tmp")}, QDir::Files | QDir::Hidden,
                    SubPastas ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext()) {
        const QFileInfo fi(it.next());
        try {
            if (Recupera(fi)) postos << fi.absolutePath() + u'/' + FormaTemporario().match(fi.fileName()).captured(1);
        } catch (const std::exception &) {
            // Left for the next time: the lot and its message are in the database.
        }
    }
    return postos;
}

QStringList RecuperaArquivosLoteTransmissao()
{
    return RecuperaArquivosLote(PastaMensagens(QStringLiteral("TRANSMISSAO")), true);
}
