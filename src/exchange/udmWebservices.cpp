#include "exchange/udmWebservices.h"

#include "platform/ArquivoInteiro.h"
#include "platform/Errors.h"
#include "platform/MachineSettings.h"
#include "platform/Shell.h"
#include "tiss/xml/uTextoLatin1.h"

#include <QAuthenticator>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QSslError>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTimer>

#include <memory>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kGrupo = QStringLiteral("Webservice");

bool caractereDeToken(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           QByteArrayView("!#$%&'*+-.^_`|~").contains(c);
}

int segundos(const QString &chave, int padrao)
{
    bool ok = false;
    const int v = MachineSettings::value(kGrupo, chave, padrao).toInt(&ok);
    return ok && v > 0 ? v : padrao;
}

QList<QSslCertificate> certificadosConfiados()
{
    const QString arquivo = MachineSettings::value(kGrupo, QStringLiteral("CertificadosCA")).toString().trimmed();
    if (arquivo.isEmpty()) return {};
    const QList<QSslCertificate> certs = QSslCertificate::fromPath(arquivo, QSsl::Pem);
    if (certs.isEmpty())
        throw EVelmorante(QStringLiteral("O arquivo de certificados confiáveis \"%1\" não pôde ser lido.")
                              .arg(QDir::toNativeSeparators(arquivo)));
    return certs;
}

bool mesmaOrigem(const QUrl &a, const QUrl &b)
{
    return a.scheme() == b.scheme() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           a.port(a.scheme() == QLatin1String("https") ? 443 : 80) == b.port(b.scheme() == QLatin1String("https") ? 443 : 80);
}

} // namespace

QString TRespostaHTTP::Texto(const QByteArray &Corpo, const QByteArray &ContentType)
{
    const qsizetype at = ContentType.toLower().indexOf("charset=");
    if (at >= 0) {
        QByteArray charset = ContentType.mid(at + 8);
        const qsizetype fim = charset.indexOf(';');
        if (fim >= 0) charset.truncate(fim);
        charset = charset.trimmed();
        if (charset.startsWith('"') && charset.endsWith('"') && charset.size() >= 2) charset = charset.mid(1, charset.size() - 2);
        QStringDecoder decoder(charset.constData());
        if (decoder.isValid()) return decoder.decode(Corpo);
    }
    // An answer without charset: the parse entry's decision; servers that send
    // ISO-8859-1 with neither charset nor declaration are still read.
    try {
        return XMLDeBytes(Corpo);
    } catch (const EVelmorante &) {
        return QString::fromLatin1(Corpo);
    }
}

TdmWebservices::TdmWebservices(QObject *parent) : QObject(parent), FClient(new QNetworkAccessManager(this))
{
    FHeaders.append({QByteArrayLiteral("Content-Type"), QByteArrayLiteral("text/xml; charset=ISO-8859-1")});
    FDebug = MachineSettings::value(kGrupo, QStringLiteral("Debug"), false).toBool();
    FDebugFileName = ArquivoLogPadrao();
    FTimeoutConexao = segundos(QStringLiteral("TimeoutConexao"), kTimeoutConexaoPadrao);
    FTimeoutTransferencia = segundos(QStringLiteral("TimeoutTransferencia"), kTimeoutTransferenciaPadrao);
}

TdmWebservices::~TdmWebservices()
{
    QString motivo;
    if (FDebug && !FDebugStrings.isEmpty() && !FDebugFileName.isEmpty() && !AnexarAoArquivo(FDebugFileName, FDebugStrings, &motivo))
        qWarning("%s", qPrintable(motivo));
}

void TdmWebservices::SetDebug(bool v)
{
    FDebug = v;
    FDebugStrings.clear();
}

void TdmWebservices::SetDebugFileName(const QString &v)
{
    FDebugFileName = v;
    FDebug = !v.isEmpty();
}

void TdmWebservices::SetTimeouts(int ConexaoSegundos, int TransferenciaSegundos)
{
    if (ConexaoSegundos > 0) FTimeoutConexao = ConexaoSegundos;
    if (TransferenciaSegundos > 0) FTimeoutTransferencia = TransferenciaSegundos;
}

void TdmWebservices::SetHeader(const QByteArray &Name, const QByteArray &Value)
{
    bool token = !Name.isEmpty();
    for (const char c : Name) token = token && caractereDeToken(c);
    if (!token) throw EVelmorante(QStringLiteral("Nome de cabeçalho HTTP inválido: \"%1\".").arg(QString::fromLatin1(Name)));
    for (const char c : Value)
        if ((uchar(c) < 0x20 && c != '\t') || c == 0x7f)
            throw EVelmorante(QStringLiteral("O valor do cabeçalho HTTP \"%1\" não pode conter quebras de linha nem caracteres de controle.")
                                  .arg(QString::fromLatin1(Name)));
    // Both are the transport's own: a second value would corrupt the request.
    if (Name.compare("Host", Qt::CaseInsensitive) == 0 || Name.compare("Content-Length", Qt::CaseInsensitive) == 0)
        throw EVelmorante(QStringLiteral("O cabeçalho HTTP \"%1\" não pode ser definido.").arg(QString::fromLatin1(Name)));
    for (auto &h : FHeaders)
        if (h.first.compare(Name, Qt::CaseInsensitive) == 0) {
            h.second = Value;
            return;
        }
    FHeaders.append({Name, Value});
}

QByteArray TdmWebservices::GetHeader(const QByteArray &Name) const
{
    for (const auto &h : FHeaders)
        if (h.first.compare(Name, Qt::CaseInsensitive) == 0) return h.second;
    return {};
}

QString TdmWebservices::ComHora(const QString &Texto)
{
    return QStringLiteral("[%1] %2").arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")), Texto);
}

void TdmWebservices::Transcrever(const QString &Texto)
{
    if (FDebug) FDebugStrings << ComHora(Texto);
}

QString TdmWebservices::ArquivoLogPadrao()
{
    const QString pasta = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    return pasta + u'/' + QFileInfo(Shell::executablePath()).completeBaseName() + QStringLiteral(".log");
}

bool TdmWebservices::AnexarAoArquivo(const QString &FileName, const QStringList &Linhas, QString *Motivo)
{
    auto falha = [&](const QString &texto) {
        if (Motivo) *Motivo = texto;
        return false;
    };
    try {
        CriaPastaDe(FileName);
    } catch (const EVelmorante &e) {
        return falha(e.message());
    }
    const QByteArray nome = QFile::encodeName(FileName);
    struct stat st {};
    const bool existia = ::stat(nome.constData(), &st) == 0;
    const int fd = ::open(nome.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return falha(MensagemFalhaGravacao(FileName, errno));
    ::fchmod(fd, 0600);
    const off_t antes = ::fstat(fd, &st) == 0 ? st.st_size : -1;
    // Unbuffered, every count checked, and synced: a full disk is known here.
    // A failed append is taken back, so the file never ends in a cut line.
    const QByteArray bytes = (Linhas.join(u'\n') + u'\n').toUtf8();
    const char *dados = bytes.constData();
    qint64 falta = bytes.size();
    int erro = 0;
    while (falta > 0 && !erro) {
        const ssize_t n = ::write(fd, dados, size_t(falta));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) erro = n < 0 ? errno : ENOSPC;
        else {
            dados += n;
            falta -= n;
        }
    }
    if (!erro && ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) erro = errno;
    if (erro && antes >= 0) {
        const int r = ::ftruncate(fd, antes);
        Q_UNUSED(r);
    }
    if (::close(fd) != 0 && !erro && errno != EINTR) erro = errno;
    if (erro && !existia) ::unlink(nome.constData());
    if (erro) return falha(MensagemFalhaGravacao(FileName, erro));
    return true;
}

TRespostaHTTP TdmWebservices::Post(const QString &aURL, const QString &ARequest, QIODevice *Destino)
{
    const QUrl url(aURL.trimmed(), QUrl::StrictMode);
    const QString destino = url.toDisplayString(QUrl::RemoveUserInfo);
    const bool https = url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    if (!url.isValid() || url.host().isEmpty() ||
        (!https && url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) != 0))
        throw EVelmorante(QStringLiteral("Endereço do serviço inválido: \"%1\".").arg(destino));

    QNetworkRequest request(url);
    for (const auto &h : FHeaders) request.setRawHeader(h.first, h.second);
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArray(kUserAgent));
    // A redirect is an answer of its own: credentials never follow it elsewhere.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    if (https) {
        QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
        const QList<QSslCertificate> extra = certificadosConfiados();
        if (!extra.isEmpty()) conf.setCaCertificates(QSslConfiguration::systemCaCertificates() + extra);
        conf.setPeerVerifyMode(QSslSocket::VerifyPeer);
        request.setSslConfiguration(conf);
    }

    bool respondido = false;
    QNetworkReply *reply = nullptr;
    const QMetaObject::Connection auth = connect(
        FClient, &QNetworkAccessManager::authenticationRequired, this, [&](QNetworkReply *r, QAuthenticator *a) {
            // Answered once, and only to the server the request went to.
            if (r != reply || respondido || !mesmaOrigem(r->url(), url)) return;
            respondido = true;
            a->setUser(FUserName);
            a->setPassword(FPassword);
        });

    reply = FClient->post(request, XMLParaLatin1(ARequest));
    // Qt Network stops reading from the socket once this much waits here.
    reply->setReadBufferSize(kBufferLeitura);
    enum class Esgotado { Nao, Conexao, Transferencia } esgotado = Esgotado::Nao;
    QList<QSslError> errosSsl;
    QByteArray corpo;
    qint64 tamanho = 0;
    bool excedida = false;
    bool saiu = false;
    QString falhaEscrita;
    QEventLoop loop;
    QTimer conexao, transferencia;
    conexao.setSingleShot(true);
    transferencia.setSingleShot(true);
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    connect(reply, &QNetworkReply::sslErrors, this, [&](const QList<QSslError> &e) { errosSsl = e; });
    // Read as it arrives, so no answer is held past the limit.
    const auto recebe = [&] {
        if (excedida || !falhaEscrita.isEmpty()) return;
        QByteArray bloco = reply->readAll();
        if (FTamanhoMaximoResposta > 0 && tamanho + bloco.size() > FTamanhoMaximoResposta) {
            bloco.truncate(FTamanhoMaximoResposta - tamanho);
            excedida = true;
        }
        if (Destino && Destino->write(bloco) != bloco.size()) {
            falhaEscrita = Destino->errorString();
            reply->abort();
            return;
        }
        if (!Destino) corpo += bloco;
        tamanho += bloco.size();
        if (excedida) reply->abort();
    };
    connect(reply, &QNetworkReply::readyRead, this, recebe);
    connect(reply, &QNetworkReply::requestSent, this, [&] {
        saiu = true;
        conexao.stop();
        if (!transferencia.isActive()) transferencia.start(FTimeoutTransferencia * 1000);
    });
    connect(&conexao, &QTimer::timeout, this, [&] {
        esgotado = Esgotado::Conexao;
        reply->abort();
    });
    connect(&transferencia, &QTimer::timeout, this, [&] {
        esgotado = Esgotado::Transferencia;
        reply->abort();
    });
    conexao.start(FTimeoutConexao * 1000);
    if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    conexao.stop();
    transferencia.stop();
    disconnect(auth);
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> dono(reply, [](QNetworkReply *r) {
        // The handlers above hold references to this frame.
        QObject::disconnect(r, nullptr, nullptr, nullptr);
        r->deleteLater();
    });

    auto falha = [&](const QString &texto) {
        Transcrever(QStringLiteral("Request Error: %1").arg(texto));
        throw EFalhaEnvio(texto, saiu);
    };
    if (esgotado == Esgotado::Conexao)
        falha(QStringLiteral("Tempo esgotado ao conectar a %1 (%2 s).").arg(destino).arg(FTimeoutConexao));
    if (esgotado == Esgotado::Transferencia)
        falha(QStringLiteral("Tempo esgotado aguardando a resposta de %1 (%2 s).").arg(destino).arg(FTimeoutTransferencia));
    if (!falhaEscrita.isEmpty())
        falha(QStringLiteral("A resposta de %1 não pôde ser gravada: %2").arg(destino, falhaEscrita));
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid() && !excedida) {
        if (!errosSsl.isEmpty()) {
            QStringList textos;
            for (const QSslError &e : errosSsl) textos << e.errorString();
            falha(QStringLiteral("Certificado do servidor %1 recusado: %2").arg(destino, textos.join(QStringLiteral("; "))));
        }
        falha(QStringLiteral("Falha ao enviar para %1: %2").arg(destino, reply->errorString()));
    }

    TRespostaHTTP resposta;
    resposta.Status = status.toInt();
    resposta.ContentType = reply->rawHeader("Content-Type");
    recebe();
    if (!falhaEscrita.isEmpty())
        falha(QStringLiteral("A resposta de %1 não pôde ser gravada: %2").arg(destino, falhaEscrita));
    resposta.Corpo = std::move(corpo);
    resposta.Tamanho = tamanho;
    resposta.Excedida = excedida;
    // Errors of the network layer, not HTTP statuses.
    if (!excedida && reply->error() > QNetworkReply::NoError && reply->error() < QNetworkReply::ProxyConnectionRefusedError)
        resposta.Interrompida = reply->errorString();
    if (FDebug) {
        Transcrever(QStringLiteral("Response - Code: %1, Length: %2, Mime-Type: %3")
                        .arg(resposta.Status)
                        .arg(resposta.Tamanho)
                        .arg(QString::fromLatin1(resposta.ContentType)));
        // A body written to its file stays there: the transcript is kept in memory.
        if (!Destino) FDebugStrings << resposta.Texto();
    }
    return resposta;
}
