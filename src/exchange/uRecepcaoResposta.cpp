/*
 * Keeps an insurer's answer on disk from its first byte to its final name. The constructor opens a
 * hidden temporary file, the caller writes through Destino(), and Bytes() reads it back. Guardar
 * or GuardarCortada then picks the final name and hands it to Mover, which syncs and renames.
 * Until that rename succeeds FGuardado stays false and the destructor deletes the file.
 */
#include "exchange/uRecepcaoResposta.h"

#include "tiss/xml/uArquivoTISS.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

QString PastaRecepcao(const QString &SubPasta)
{
    QString pasta = PastaMensagens(QStringLiteral("RECEPCAO"));
    const QString sub = NomeSeguro(SubPasta);
    // A sub-folder name that NomeSeguro leaves empty means the RECEPCAO folder itself.
    if (!sub.isEmpty()) pasta += u'/' + sub;
    if (!QDir().mkpath(pasta))
        throw EVelmorante(QStringLiteral("A pasta %1 não pôde ser criada.").arg(QDir::toNativeSeparators(pasta)));
    return pasta;
}

QString NomeArquivoResposta(const QString &Pasta, const QString &Sequencia, const QString &Hash)
{
    // Both values must match, or the name falls back to the date and time. Sequence 42 is padded
    // to eighteen zeros and 42, so names sort in numeric order.
    static const QRegularExpression sequencia(QStringLiteral("^[0-9]{1,20}$")), hash(QStringLiteral("^[0-9A-Fa-f]{32}$"));
    const QString base = sequencia.match(Sequencia).hasMatch() && hash.match(Hash).hasMatch()
                             ? Pasta + u'/' + Sequencia.rightJustified(20, u'0') + u'_' + Hash
                             : Pasta + QStringLiteral("/RESPOSTA_") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss_zzz"));
    // A later answer is kept beside an earlier one, never over it.
    QString arquivo = base + QStringLiteral(".xml");
    // The first name has no number; the next ones are _2, _3 and so on.
    for (int n = 2; QFileInfo::exists(arquivo); ++n) arquivo = base + u'_' + QString::number(n) + QStringLiteral(".xml");
    return arquivo;
}

TRecepcaoResposta::TRecepcaoResposta(const QString &SubPasta) : FPasta(PastaRecepcao(SubPasta))
{
    // A name of its own, made new (the modes every file of the folder gets);
    // the dot keeps it out of the lists of answers.
    for (int tentativa = 0; tentativa < 16; ++tentativa) {
        FArquivo.setFileName(FPasta + QStringLiteral("/.recebendo-%1-%2")
                                          .arg(::getpid())
                                          .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0')));
        if (FArquivo.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return;
        // A name already taken earns another random one; any other failure, such as a folder that
        // cannot be written, would only repeat, so it goes straight to the exception.
        if (FArquivo.exists()) continue;
        break;
    }
    throw EVelmorante(QStringLiteral("Não foi possível criar o arquivo da resposta na pasta %1: %2")
                          .arg(QDir::toNativeSeparators(FPasta), FArquivo.errorString()));
}

TRecepcaoResposta::~TRecepcaoResposta()
{
    if (FGuardado) return;
    FArquivo.close();
    FArquivo.remove();
}

QByteArray TRecepcaoResposta::Bytes()
{
    // The file is open for writing only, so the reading goes through a second handle, which sees
    // just what has been flushed out of the first one's buffer.
    if (!FArquivo.flush())
        throw EVelmorante(QStringLiteral("A resposta não pôde ser gravada em %1: %2")
                              .arg(QDir::toNativeSeparators(FArquivo.fileName()), FArquivo.errorString()));
    QFile leitura(FArquivo.fileName());
    if (!leitura.open(QIODevice::ReadOnly))
        throw EVelmorante(QStringLiteral("A resposta gravada em %1 não pôde ser lida: %2")
                              .arg(QDir::toNativeSeparators(leitura.fileName()), leitura.errorString()));
    return leitura.readAll();
}

QString TRecepcaoResposta::Mover(const QString &Destino)
{
    // The position is the count of bytes written; comparing it with the size on disk catches a
    // file that came out short.
    const qint64 escritos = FArquivo.pos();
    // Whole on the disk before it takes the answer's name.
    const bool gravado = FArquivo.flush() && ::fsync(FArquivo.handle()) == 0 && QFileInfo(FArquivo.fileName()).size() == escritos;
    // Taken before close(), which clears the error text.
    const QString erro = FArquivo.errorString();
    FArquivo.close();
    if (!gravado)
        throw EVelmorante(QStringLiteral("Não foi possível gravar a resposta em %1: %2").arg(QDir::toNativeSeparators(Destino), erro));
    // rename() takes the place of a file of that name at once.
    if (std::rename(QFile::encodeName(FArquivo.fileName()).constData(), QFile::encodeName(Destino).constData()) != 0)
        throw EVelmorante(QStringLiteral("Não foi possível gravar a resposta em %1: %2")
                              .arg(QDir::toNativeSeparators(Destino), QString::fromLocal8Bit(std::strerror(errno))));
    // Set only after the rename, so each failure above leaves the temporary file to the
    // destructor.
    FGuardado = true;
    return QDir::toNativeSeparators(Destino);
}

QString TRecepcaoResposta::Guardar(const QString &Sequencia, const QString &Hash)
{
    return Mover(NomeArquivoResposta(FPasta, Sequencia, Hash));
}

QString TRecepcaoResposta::GuardarCortada(const QString &Base)
{
    // No free name is sought here: the same base gives the same path, which the rename replaces.
    const QString base = NomeSeguro(Base);
    return Mover(FPasta + u'/'
                 + (base.isEmpty() ? QStringLiteral("RESPOSTA_")
                                         + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss_zzz"))
                                   : base)
                 + QStringLiteral("-CORTADA"));
}
