#pragma once
// The one road by which a written TISS message reaches its insurer: the
// entry functions read the header of a text, a file or several files, find
// the insurer's endpoint for the transaction type and open the send window;
// TEnvioWSDL is that window's work without the widgets (send loop, saving
// of the answers under RECEPCAO, the status transcript and the log file).

#include "exchange/uResultadoEnvio.h"
#include "exchange/udmWebservices.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

struct TWSDLInfo {
    QString URL;
    QString UserName;
    QString Password;
    QString CustomHeader;   // one header a line, Name=Value
};

struct TMensagemTISS {
    int RegistroANS = 0;    // destination's register; 0 when not numeric
    // The insurer's key, given by the caller. 0 = find it by RegistroANS,
    // which only an insurer that alone has that register answers.
    int IdOperadora = 0;
    QString CNPJ;
    QString TipoTransacao;
    QString FileName;       // empty when sent from a text
    QString Conteudo;
    TWSDLInfo WSDL;
};

// A file to send and the key of the insurer it goes to.
struct TArquivoEnvio {
    QString FileName;
    int IdOperadora = 0;
};

// A file of a batch that could not be sent, and why.
struct TArquivoIgnorado {
    QString FileName;
    QString Motivo;
};

// Reads transaction type and destination register from a message's header.
void LerMensagemTISS(const QString &Xml, TMensagemTISS &Msg);
// The insurer's endpoint for the message's service; raises "Sem informação de wsdl" when there is none.
// The insurer found is kept in IdOperadora.
void CarregarWSDLOperadora(TMensagemTISS &Msg);
// Text of a message file: by its byte-order mark, else UTF-8 when the bytes are valid UTF-8, else ISO-8859-1.
// A file over the size limit of what comes from outside is refused unread.
QString LerArquivoMensagem(const QString &FileName);
// The size limit, in bytes, of an answer and of a file to send: machine
// setting Webservice/TamanhoMaximoResposta (bytes), by default 100 MB.
qint64 TamanhoMaximoResposta();

// The sub-folder of TRANSMISSAO and RECEPCAO of an insurer, by its key: its
// register, or the digits of its CNPJ when it has none ("000000"); the key
// is added when its CNPJ is empty or another insurer without register has
// the same, so two insurers never share a folder by chance.
QString SubPastaDaOperadora(int IdOperadora);

// The send window; an empty list does nothing.
void MostrarEnvioWSDL(const QList<TMensagemTISS> &Mensagens, const QList<TArquivoIgnorado> &Ignorados = {});
void EnviarXmlTISS(const QString &Xml, int IdOperadora);
void EnviarArquivoXmlTISS(const QString &FileName, int IdOperadora);
// Files that are missing or are not messages with an endpoint are listed in the window as skipped.
void EnviarArquivosXmlTISS(const QStringList &FileNames, int IdOperadora);
// The same, each file with its own insurer.
void EnviarArquivosXmlTISS(const QList<TArquivoEnvio> &Arquivos);

// The window, installed by the screens.
class IEnvioWSDLView {
public:
    virtual ~IEnvioWSDLView() = default;
    virtual void Mostrar(const QList<TMensagemTISS> &Mensagens, const QList<TArquivoIgnorado> &Ignorados) = 0;
};

class TEnvioWSDL {
public:
    using ViewFactory = std::function<std::unique_ptr<IEnvioWSDLView>()>;
    static void SetViewFactory(ViewFactory factory);
    static ViewFactory &Factory();

    static constexpr const char *kTituloAviso = "Exportação de arquivos para a Operadora";
    static constexpr const char *kTextoAviso =
        "Atenção, ocorreram erros durante o envio.\r\nAlguns arquivos não foram enviados, verifique o arquivo de log.";

    // Lists the skipped files in the transcript.
    void SetMensagens(const QList<TMensagemTISS> &Mensagens, const QList<TArquivoIgnorado> &Ignorados = {});
    const QList<TMensagemTISS> &Mensagens() const { return FMensagens; }

    // Sends every message in order; a failure is logged and the loop goes on.
    void EnviarTodas();
    // Sends one message and saves its answer (also one that is not read):
    // the outcome with the answer's file. Raises EVelmorante only for what
    // stops the post before it starts (a message that cannot be converted,
    // a bad header line).
    static TResultadoEnvio Enviar(const TMensagemTISS &Msg);
    // The same; returns the answer's file, and raises EVelmorante when the
    // message was not accepted or its answer was not saved.
    static QString EnviarMensagem(const TMensagemTISS &Msg);
    // After any failure: the warning box and the transcript appended to the log file.
    void Fechar();

    void Log(const QString &Texto);
    const QStringList &Transcricao() const { return FTranscricao; }
    bool AvisaErro() const { return FAvisaErro; }
    // The log file the transcript goes to (default: the user's program log).
    QString ArquivoLog() const { return FArquivoLog; }
    void SetArquivoLog(const QString &v) { FArquivoLog = v; }

    // Shown before message i is sent, after each message and at every log line.
    std::function<void(int)> OnMostrarMensagem;
    std::function<void(int)> OnProgresso;
    std::function<void(const QString &)> OnLog;

    // Base name of a message's file for the log lines (empty for a text).
    static QString NomeCurto(const TMensagemTISS &Msg);

private:
    // A lot accepted, or sent without confirmation, goes again only when the clerk says so.
    bool ConfirmaReenvio(int IdLote);
    // Keeps the outcome on the message's lot.
    void RegistraEnvio(int IdLote, const TResultadoEnvio &Resultado);
    QList<TMensagemTISS> FMensagens;
    QStringList FTranscricao;
    bool FAvisaErro = false;
    bool FFechado = false;
    QString FArquivoLog = TdmWebservices::ArquivoLogPadrao();
};

