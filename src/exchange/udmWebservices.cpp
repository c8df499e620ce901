/*
 * Posts a text over HTTP or HTTPS, reads the answer as it arrives and keeps an optional
 * transcript. Post builds the request and runs a TTrocaHTTP in a local event loop under two
 * timers; the socket's events pass the bytes through Le and Processa, a state machine that fills a
 * TRecebido. A Basic challenge leads to a second exchange, on a new connection, with the
 * credentials. A timeout, a failed write or an answer that never began leaves Post as EFalhaEnvio,
 * while an answer cut short or over the limit is returned with that marked.
 */
#include "exchange/udmWebservices.h"

#include "platform/ArquivoInteiro.h"
#include "platform/Errors.h"
#include "platform/MachineSettings.h"
#include "platform/ModuloRede.h"
#include "platform/Shell.h"
#include "tiss/xml/uTextoLatin1.h"

#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTimer>
#include <QUrl>

#include <cstring>
#include <functional>
#include <memory>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kGrupo = QStringLiteral("Webservice");

// Header names are HTTP tokens: ASCII letters, digits and these marks, which leaves out the space,
// the colon and control characters.
bool caractereDeToken(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           QByteArrayView("!#$%&'*+-.^_`|~").contains(c);
}

// A setting that is no number, zero or negative gives way to padrao, so no timer gets an interval
// of 0, which would fire at once.
int segundos(const QString &chave, int padrao)
{
    bool ok = false;
    const int v = MachineSettings::value(kGrupo, chave, padrao).toInt(&ok);
    return ok && v > 0 ? v : padrao;
}

// What one request over one connection got.
struct TRecebido {
    int Status = 0;   // 0: no answer began
    QByteArray ContentType;
    QByteArray Corpo;
    // Bytes delivered, whether to Corpo or to the destination; with a limit set it does not pass
    // the limit.
    qint64 Tamanho = 0;
    bool Excedida = false;
    // Why an answer broke off after its headers were complete; before that point the reason goes
    // to Falha.
    QString Interrompida;
    // A 401 with a Basic challenge, its body left unread; Utf8: the
    // challenge asks for UTF-8 credentials.
    bool Desafiado = false;
    bool Utf8 = false;
    QString Falha;   // why no answer began
    QStringList ErrosSsl;
    QString FalhaEscrita;
};

// One HTTP/1.1 exchange with "Connection: close", read as it arrives. The
// socket's read buffer is bounded, so a server faster than the destination
// is held back by TCP instead of piling up here.
class TTrocaHTTP {
public:
    // Confiados: the CAs trusted beside the system's, when Https.
    TTrocaHTTP(const QUrl &Url, bool Https, const QByteArrayList &Confiados, QByteArray Pedido, QIODevice *Destino, qint64 Limite,
               bool ParaNoDesafio)
        : FPedido(std::move(Pedido)), FDestino(Destino), FLimite(Limite), FParaNoDesafio(ParaNoDesafio)
    {
        // The handlers capture this, so the exchange must stay at its address while the socket can
        // raise events.
        ModuloRede::TEventosConexao eventos;
        eventos.Legivel = [this] { Le(); };
        eventos.Escritos = [this](qint64 n) {
            // Writes are reported in parts: a request of 5000 bytes reported as 4096 and then 904
            // is out at the second report. FAoSair is emptied before the call, so it runs once.
            FEscritos += n;
            if (FEscritos >= FPedido.size() && FAoSair) {
                const auto aoSair = std::move(FAoSair);
                FAoSair = nullptr;
                aoSair();
            }
        };
        eventos.Fechada = [this] { Fechou(); };
        eventos.ErrosTls = [this](const QStringList &e) { R.ErrosSsl = e; };
        eventos.Pronta = [this] { FSocket->Escreve(FPedido); };
        FSocket = ModuloRede::Funcoes().NovaConexao(Https, Confiados, TdmWebservices::kBufferLeitura, std::move(eventos));
        FHost = Url.host();
        FPorta = quint16(Url.port(Https ? 443 : 80));
    }

    // AoSair: the request's last byte was written; AoTerminar: the exchange ended.
    void Inicia(std::function<void()> AoSair, std::function<void()> AoTerminar)
    {
        // Stored before connecting, so that an event raised inside Conecta already finds them.
        FAoSair = std::move(AoSair);
        FAoTerminar = std::move(AoTerminar);
        FSocket->Conecta(FHost, FPorta);
    }
    bool Terminou() const { return FTerminou; }
    void Aborta() { Termina(); }

    TRecebido R;

private:
    // A plain body goes from Cabecalho to Corpo to Fim. A chunked one circles through
    // TamanhoPedaco, Pedaco and FimPedaco until a chunk of size 0, then passes Trailer to Fim.
    enum class Estado { Cabecalho, Corpo, TamanhoPedaco, Pedaco, FimPedaco, Trailer, Fim };
    // These two limits bound the memory a server's headers can take.
    static constexpr qsizetype kLinhaMaxima = 64 * 1024;
    static constexpr int kCabecalhosMaximos = 200;

    void Termina()
    {
        if (FTerminou) return;
        // Raised before Aborta, so a close event caused by the abort finds the exchange ended and
        // FAoTerminar runs once.
        FTerminou = true;
        FSocket->Aborta();
        if (FAoTerminar) FAoTerminar();
    }

    void Le()
    {
        // FTerminou is looked at again for each block, since Processa may have ended the exchange.
        while (!FTerminou && FSocket->Disponivel() > 0) {
            const qint64 n = FSocket->Le(FBloco, sizeof FBloco);
            if (n <= 0) break;
            Processa(FBloco, n);
        }
    }

    void Fechou()
    {
        if (FTerminou) return;
        // Bytes can still wait in the socket when the close is reported; they are processed first,
        // or a complete answer would look cut.
        Le();
        if (FTerminou) return;
        QString motivo = FSocket->Erro();
        if (motivo.isEmpty()) motivo = QStringLiteral("A conexão foi encerrada pelo servidor.");
        // With a known length, a close while FFalta is 300 means that 300 bytes are missing, and
        // the answer counts as interrupted.
        if (FEstado == Estado::Corpo && FFalta < 0) FEstado = Estado::Fim;   // a body that ends with the connection
        else if (FEstado == Estado::Cabecalho) R.Falha = motivo;
        else if (FEstado != Estado::Fim) R.Interrompida = motivo;
        Termina();
    }

    void Protocolo(const QString &Motivo)
    {
        // R.Status is set at the empty line after the headers. A bad header field therefore means
        // no answer, while a bad chunk size, or a bad Content-Length found after that line, means
        // an interrupted one.
        if (R.Status == 0) R.Falha = Motivo;
        else R.Interrompida = Motivo;
        Termina();
    }

    // A line ended by LF (its CR taken off) once complete.
    bool Linha(const char *&p, qint64 &n, QByteArray &Saida)
    {
        // Advances p and n past what it takes. A line split between blocks waits in FLinha and
        // false is returned: "Content-Le" and then "ngth: 5" with its CR LF come out as one line.
        // False is also returned when the length limit ends the exchange.
        const char *lf = static_cast<const char *>(memchr(p, '\n', size_t(n)));
        const qint64 k = lf ? lf - p + 1 : n;
        if (FLinha.size() + k > kLinhaMaxima) {
            Protocolo(QStringLiteral("Linha longa demais na resposta HTTP."));
            return false;
        }
        FLinha.append(p, k);
        p += k;
        n -= k;
        if (!lf) return false;
        FLinha.chop(1);
        if (FLinha.endsWith('\r')) FLinha.chop(1);
        Saida = std::move(FLinha);
        FLinha.clear();
        return true;
    }

    void Entrega(const char *p, qint64 k)
    {
        // With a limit of 100 and 90 bytes delivered, 30 more are cut to 10, and the exchange ends
        // after those are stored. An answer of exactly 100 is not marked.
        if (FLimite > 0 && R.Tamanho + k > FLimite) {
            k = FLimite - R.Tamanho;
            R.Excedida = true;
        }
        if (FDestino) {
            // A short write counts as a failure too; nothing after it would land in its right
            // place in the destination.
            if (FDestino->write(p, k) != k) {
                R.FalhaEscrita = FDestino->errorString();
                Termina();
                return;
            }
        } else {
            R.Corpo.append(p, k);
        }
        R.Tamanho += k;
        if (R.Excedida) Termina();
    }

    void Processa(const char *p, qint64 n)
    {
        QByteArray linha;
        // Fim is entered even with no bytes left, so an answer whose last byte closes the block
        // ends now and does not wait for the server to close.
        while (!FTerminou && (n > 0 || FEstado == Estado::Fim)) {
            switch (FEstado) {
            case Estado::Cabecalho:
                if (Linha(p, n, linha)) Cabecalho(linha);
                break;
            case Estado::Corpo:
            case Estado::Pedaco: {
                // Takes no more than is owed: with 10 bytes left in a chunk and 25 at hand, 10 are
                // delivered and 15 stay for the next state. A negative FFalta takes everything.
                const qint64 k = FFalta < 0 ? n : qMin(n, FFalta);
                Entrega(p, k);
                p += k;
                n -= k;
                // Tested above 0 so that -1, the unknown length, is not counted down.
                if (FFalta > 0) FFalta -= k;
                if (FFalta == 0) FEstado = FEstado == Estado::Pedaco ? Estado::FimPedaco : Estado::Fim;
                break;
            }
            case Estado::TamanhoPedaco:
                if (Linha(p, n, linha)) {
                    // An extension after the semicolon is dropped: "1A;x=1" means 26 bytes.
                    // Fifteen hexadecimal digits are 60 bits, which fit a qint64, and the test
                    // below 0 refuses a signed number.
                    const qsizetype ext = linha.indexOf(';');
                    const QByteArray hex = (ext >= 0 ? linha.left(ext) : linha).trimmed();
                    bool ok = !hex.isEmpty() && hex.size() <= 15;
                    const qint64 tamanho = ok ? hex.toLongLong(&ok, 16) : 0;
                    if (!ok || tamanho < 0) {
                        Protocolo(QStringLiteral("Tamanho de bloco inválido na resposta HTTP."));
                        break;
                    }
                    FFalta = tamanho;
                    FEstado = tamanho == 0 ? Estado::Trailer : Estado::Pedaco;
                }
                break;
            // The line break that follows a chunk's data reads as an empty line; anything else
            // shows that the size did not match the data.
            case Estado::FimPedaco:
                if (Linha(p, n, linha)) {
                    if (!linha.isEmpty()) Protocolo(QStringLiteral("Bloco mal terminado na resposta HTTP."));
                    else FEstado = Estado::TamanhoPedaco;
                }
                break;
            case Estado::Trailer:
                // Trailer fields are read and dropped up to the empty line.
                if (Linha(p, n, linha) && linha.isEmpty()) FEstado = Estado::Fim;
                break;
            case Estado::Fim:
                Termina();
                break;
            }
        }
    }

    void Cabecalho(const QByteArray &Linha)
    {
        // An FStatus of 0 means that the status line is still awaited, at the start and again
        // after an interim answer.
        if (FStatus == 0) {
            // "HTTP/1.1 200 OK"
            const QList<QByteArray> partes = Linha.split(' ');
            bool ok = Linha.startsWith("HTTP/") && partes.size() >= 2 && partes.at(1).size() == 3;
            const int status = ok ? partes.at(1).toInt(&ok) : 0;
            if (!ok || status < 100) {
                Protocolo(QStringLiteral("O servidor não respondeu em HTTP."));
                return;
            }
            FStatus = status;
            FCampos.clear();
            return;
        }
        if (!Linha.isEmpty()) {
            const qsizetype doisPontos = Linha.indexOf(':');
            // A colon in first place would be a field without a name, so 0 is refused as well as
            // -1.
            if (doisPontos <= 0 || FCampos.size() >= kCabecalhosMaximos) {
                Protocolo(QStringLiteral("Cabeçalho inválido na resposta HTTP."));
                return;
            }
            FCampos.append({Linha.left(doisPontos).trimmed().toLower(), Linha.mid(doisPontos + 1).trimmed()});
            return;
        }
        // The end of the headers. An interim answer is followed by the real one.
        if (FStatus < 200 && FStatus != 101) {
            FStatus = 0;
            return;
        }
        R.Status = FStatus;
        QByteArrayList tipos;
        QByteArray codificacao;
        qint64 tamanho = -1;
        bool basic = false;
        for (const auto &c : std::as_const(FCampos)) {
            if (c.first == "content-type") tipos << c.second;
            else if (c.first == "transfer-encoding") codificacao = c.second.toLower();
            else if (c.first == "content-length") {
                bool ok = false;
                tamanho = c.second.toLongLong(&ok);
                if (!ok || tamanho < 0) {
                    Protocolo(QStringLiteral("Content-Length inválido na resposta HTTP."));
                    return;
                }
            } else if (c.first == "www-authenticate") {
                // The scheme must open the value or follow a comma, so Basic is found after
                // another scheme in the same header, while a realm named "basic" in quotes is not
                // taken for it.
                static const QRegularExpression reBasic(QStringLiteral("(^|,)\\s*basic(\\s|,|$)"), QRegularExpression::CaseInsensitiveOption);
                static const QRegularExpression reUtf8(QStringLiteral("charset\\s*=\\s*\"?utf-8\"?"), QRegularExpression::CaseInsensitiveOption);
                const QString v = QString::fromLatin1(c.second);
                if (reBasic.match(v).hasMatch()) {
                    basic = true;
                    R.Utf8 = R.Utf8 || reUtf8.match(v).hasMatch();
                }
            }
        }
        R.ContentType = tipos.join(", ");
        // Happens only while credentials exist and have not been sent; a 401 to the second
        // exchange is treated as an ordinary answer, body included.
        if (FStatus == 401 && basic && FParaNoDesafio) {
            R.Desafiado = true;
            Termina();
            return;
        }
        // The order matters: these statuses have no body whatever the headers say, and chunked
        // coding takes precedence over Content-Length. With neither, the body runs until the
        // connection closes.
        if (FStatus == 204 || FStatus == 304 || FStatus == 101) FEstado = Estado::Fim;
        else if (codificacao.endsWith("chunked")) FEstado = Estado::TamanhoPedaco;
        else if (tamanho >= 0) {
            FFalta = tamanho;
            FEstado = tamanho == 0 ? Estado::Fim : Estado::Corpo;
        } else {
            FFalta = -1;
            FEstado = Estado::Corpo;
        }
    }

    std::unique_ptr<ModuloRede::TConexao> FSocket;
    QString FHost;
    quint16 FPorta = 0;
    const QByteArray FPedido;
    // Not owned; when null, the body is collected in R.Corpo.
    QIODevice *const FDestino;
    // 0 or below means no limit.
    const qint64 FLimite;
    const bool FParaNoDesafio;
    std::function<void()> FAoSair, FAoTerminar;
    qint64 FEscritos = 0;
    bool FTerminou = false;
    Estado FEstado = Estado::Cabecalho;
    // Kept apart from R.Status, which has to stay 0 until the headers are complete.
    int FStatus = 0;
    QList<QPair<QByteArray, QByteArray>> FCampos;
    QByteArray FLinha;
    // Bytes still owed by the body or the current chunk; -1 when only the close will tell.
    qint64 FFalta = -1;
    char FBloco[64 * 1024];
};

} // namespace

QString TRespostaHTTP::Texto(const QByteArray &Corpo, const QByteArray &ContentType)
{
    // Searched in a lower-cased copy of the same length, so the position also holds in the
    // original; 8 is the length of "charset=".
    const qsizetype at = ContentType.toLower().indexOf("charset=");
    if (at >= 0) {
        QByteArray charset = ContentType.mid(at + 8);
        const qsizetype fim = charset.indexOf(';');
        if (fim >= 0) charset.truncate(fim);
        charset = charset.trimmed();
        if (charset.startsWith('"') && charset.endsWith('"') && charset.size() >= 2) charset = charset.mid(1, charset.size() - 2);
        QStringDecoder decoder(charset.constData());
        // A charset name the decoder does not know falls through to the reading without charset.
        if (decoder.isValid()) return decoder.decode(Corpo);
    }
    // An answer without charset: the parse entry's decision; servers that send
    // ISO-8859-1 with neither charset nor declaration are still read.
    try {
        return XMLDeBytes(Corpo);
    } catch (const EVelmorante &) {
        // Latin-1 has a character for each byte value, so this last resort cannot fail.
        return QString::fromLatin1(Corpo);
    }
}

TdmWebservices::TdmWebservices(QObject *parent) : QObject(parent)
{
    // Post encodes the body as ISO-8859-1, so a replacement for this header must name the same
    // charset.
    FHeaders.append({QByteArrayLiteral("Content-Type"), QByteArrayLiteral("text/xml; charset=ISO-8859-1")});
    FDebug = MachineSettings::value(kGrupo, QStringLiteral("Debug"), false).toBool();
    FDebugFileName = ArquivoLogPadrao();
    FTimeoutConexao = segundos(QStringLiteral("TimeoutConexao"), kTimeoutConexaoPadrao);
    FTimeoutTransferencia = segundos(QStringLiteral("TimeoutTransferencia"), kTimeoutTransferenciaPadrao);
}

TdmWebservices::~TdmWebservices()
{
    QString motivo;
    // The transcript goes from memory to its file here. A failure is only logged, because an
    // exception must not leave a destructor.
    if (FDebug && !FDebugStrings.isEmpty() && !FDebugFileName.isEmpty() && !AnexarAoArquivo(FDebugFileName, FDebugStrings, &motivo))
        qWarning("%s", qPrintable(motivo));
}

void TdmWebservices::SetDebug(bool v)
{
    FDebug = v;
    // Switching in either direction discards the lines gathered so far; SetDebugFileName keeps
    // them.
    FDebugStrings.clear();
}

void TdmWebservices::SetDebugFileName(const QString &v)
{
    FDebugFileName = v;
    FDebug = !v.isEmpty();
}

void TdmWebservices::SetTimeouts(int ConexaoSegundos, int TransferenciaSegundos)
{
    // Zero or a negative number leaves the current time as it is.
    if (ConexaoSegundos > 0) FTimeoutConexao = ConexaoSegundos;
    if (TransferenciaSegundos > 0) FTimeoutTransferencia = TransferenciaSegundos;
}

void TdmWebservices::SetHeader(const QByteArray &Name, const QByteArray &Value)
{
    // Name and value enter the request text as they stand, where a line break would begin another
    // header. Both are therefore checked before the list is changed.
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
    // Header names ignore case, so an existing entry is replaced and the list keeps one value for
    // a name.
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
    // Noted before open creates the file, so that a failed first write can remove what it created
    // and leave an older file in place.
    const bool existia = ::stat(nome.constData(), &st) == 0;
    const int fd = ::open(nome.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return falha(MensagemFalhaGravacao(FileName, errno));
    ::fchmod(fd, 0600);
    // The size to return to when the append fails; -1 when it could not be read, and then nothing
    // is cut.
    const off_t antes = ::fstat(fd, &st) == 0 ? st.st_size : -1;
    // Unbuffered, every count checked, and synced: a full disk is known here.
    // A failed append is taken back, so the file never ends in a cut line.
    const QByteArray bytes = (Linhas.join(u'\n') + u'\n').toUtf8();
    int erro = EscreveTudo(fd, bytes.constData(), bytes.size());
    if (!erro) erro = Sincroniza(fd);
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
    // The form used in messages and transcript, without the user name and password an address may
    // hold.
    const QString destino = url.toDisplayString(QUrl::RemoveUserInfo);
    const bool https = url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    if (!url.isValid() || url.host().isEmpty() ||
        (!https && url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) != 0))
        throw EVelmorante(QStringLiteral("Endereço do serviço inválido: \"%1\".").arg(destino));

    const QByteArrayList confiados = https ? ModuloRede::CertificadosConfiados() : QByteArrayList();

    // Encoded once, before the header is built, because Content-Length must count the encoded
    // bytes and not the characters of the text.
    const QByteArray corpoPedido = XMLParaLatin1(ARequest);
    QByteArray alvo = url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
    if (alvo.isEmpty()) alvo = "/";
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    // Only an IPv6 address has colons in the host, and it needs brackets to be told from the port.
    if (host.contains(':')) host = '[' + host + ']';
    if (url.port() >= 0 && url.port() != (https ? 443 : 80)) host += ':' + QByteArray::number(url.port());
    auto pedido = [&](const QByteArray &Autorizacao) {
        QByteArray p = "POST " + alvo + " HTTP/1.1\r\nHost: " + host + "\r\n";
        for (const auto &h : std::as_const(FHeaders)) {
            // The transport's own.
            if (h.first.compare("User-Agent", Qt::CaseInsensitive) == 0 || h.first.compare("Connection", Qt::CaseInsensitive) == 0 ||
                h.first.compare("Authorization", Qt::CaseInsensitive) == 0)
                continue;
            p += h.first + ": " + h.second + "\r\n";
        }
        p += QByteArray("User-Agent: ") + kUserAgent + "\r\n";
        if (!Autorizacao.isEmpty()) p += "Authorization: " + Autorizacao + "\r\n";
        p += "Content-Length: " + QByteArray::number(corpoPedido.size()) + "\r\nConnection: close\r\n\r\n" + corpoPedido;
        return p;
    };

    enum class Esgotado { Nao, Conexao, Transferencia } esgotado = Esgotado::Nao;
    bool saiu = false;
    QTimer conexao, transferencia;
    conexao.setSingleShot(true);
    transferencia.setSingleShot(true);
    // Started once for the whole call, it covers connecting and sending the request, and stops
    // when the last byte is out.
    conexao.start(FTimeoutConexao * 1000);
    QByteArray autorizacao;
    TRecebido r;
    // Two rounds at most: the second carries credentials, so its exchange does not stop at a
    // challenge, Desafiado stays false and the loop ends.
    for (;;) {
        // Credentials answer the server's own challenge, once.
        TTrocaHTTP troca(url, https, confiados, pedido(autorizacao), Destino, FTamanhoMaximoResposta,
                         autorizacao.isEmpty() && !(FUserName.isEmpty() && FPassword.isEmpty()));
        QEventLoop loop;
        const auto esgota = [&](Esgotado e) {
            // Set before Aborta, which ends the exchange and the loop, so the cause is known when
            // the loop is left.
            esgotado = e;
            troca.Aborta();
        };
        const QMetaObject::Connection c1 = connect(&conexao, &QTimer::timeout, this, [&] { esgota(Esgotado::Conexao); });
        const QMetaObject::Connection c2 = connect(&transferencia, &QTimer::timeout, this, [&] { esgota(Esgotado::Transferencia); });
        troca.Inicia(
            [&] {
                saiu = true;
                conexao.stop();
                // Not restarted by a second exchange, so the time limits the wait as a whole, both
                // answers included, and not the pause between two blocks.
                if (!transferencia.isActive()) transferencia.start(FTimeoutTransferencia * 1000);
            },
            [&] { loop.quit(); });
        // A quit before exec has no effect, so an exchange that already ended inside Inicia must
        // not enter the loop. User input is held back meanwhile, so a click cannot start another
        // call in the middle of this one.
        if (!troca.Terminou()) loop.exec(QEventLoop::ExcludeUserInputEvents);
        // The handlers refer to this round's locals while the timers outlive the round, so they
        // are cut off before the next one begins.
        disconnect(c1);
        disconnect(c2);
        r = std::move(troca.R);
        if (esgotado != Esgotado::Nao || !r.Desafiado) break;
        const QString credenciais = FUserName + u':' + FPassword;
        // Basic credentials are the Base64 of user, colon and password, in UTF-8 when the
        // challenge asked for it and otherwise in Latin-1.
        autorizacao = "Basic " + (r.Utf8 ? credenciais.toUtf8() : credenciais.toLatin1()).toBase64();
    }
    conexao.stop();
    transferencia.stop();

    auto falha = [&](const QString &texto) {
        Transcrever(QStringLiteral("Request Error: %1").arg(texto));
        throw EFalhaEnvio(texto, saiu);
    };
    // Timeouts are tested first: an aborted exchange may have a Status of 0 and an empty Falha,
    // which would give a message without a reason. Each call to falha throws, so the first match
    // decides.
    if (esgotado == Esgotado::Conexao)
        falha(QStringLiteral("Tempo esgotado ao conectar a %1 (%2 s).").arg(destino).arg(FTimeoutConexao));
    if (esgotado == Esgotado::Transferencia)
        falha(QStringLiteral("Tempo esgotado aguardando a resposta de %1 (%2 s).").arg(destino).arg(FTimeoutTransferencia));
    if (!r.FalhaEscrita.isEmpty())
        falha(QStringLiteral("A resposta de %1 não pôde ser gravada: %2").arg(destino, r.FalhaEscrita));
    if (r.Status == 0) {
        if (!r.ErrosSsl.isEmpty()) {
            falha(QStringLiteral("Certificado do servidor %1 recusado: %2").arg(destino, r.ErrosSsl.join(QStringLiteral("; "))));
        }
        falha(QStringLiteral("Falha ao enviar para %1: %2").arg(destino, r.Falha));
    }

    TRespostaHTTP resposta;
    resposta.Status = r.Status;
    resposta.ContentType = r.ContentType;
    resposta.Corpo = std::move(r.Corpo);
    // Tells the size even when the body went to Destino and Corpo is empty.
    resposta.Tamanho = r.Tamanho;
    resposta.Excedida = r.Excedida;
    resposta.Interrompida = r.Interrompida;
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
