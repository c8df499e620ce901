/*
 * Sends TISS messages to the insurers' web services and keeps what came of each. A message read
 * from text or file is matched to its insurer, which supplies the address, user, password and
 * extra headers, and goes to a window made by a factory that must be registered beforehand. The
 * sending object takes the messages, posts them one at a time, stores and judges each answer, and
 * records the result on the lot. A failed message is logged and the next one still goes. Closing
 * comes last, since it writes the log gathered on the way.
 */
#include "exchange/uEnvioWSDL.h"

#include "core/uConfig.h"
#include "core/uGlobal.h"
#include "core/uUtilTexto.h"
#include "exchange/SOAPSender.h"
#include "exchange/XmlUtils.h"
#include "exchange/uRecepcaoResposta.h"
#include "exchange/uResultadoEnvio.h"
#include "models/udmLote.h"
#include "platform/Connection.h"
#include "platform/Errors.h"
#include "platform/MachineSettings.h"
#include "platform/Notify.h"
#include "platform/Shell.h"
#include "registries/uProtecaoSenha.h"
#include "registries/udmOperadora.h"
#include "registries/udmOperadoraWebservice.h"
#include "tiss/readers/uDocumentoTISS.h"
#include "tiss/xml/uArquivoTISS.h"
#include "tiss/xml/uLimitesXML.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Only ASCII digits pass; QChar::isDigit would also take digits of other scripts. An empty text is
// refused.
bool soDigitos(const QString &s, int maximo)
{
    if (s.isEmpty() || s.size() > maximo) return false;
    for (const QChar c : s)
        if (c < u'0' || c > u'9') return false;
    return true;
}

} // namespace

// Fills only the transaction type, the register and the content. The insurer's key and the file
// name are left alone, so callers set them afterwards. Raises when the root is another element;
// its name is compared without regard to case.
void LerMensagemTISS(const QString &Xml, TMensagemTISS &Msg)
{
    pugi::xml_document doc;
    CarregarXml(doc, Xml);
    const pugi::xml_node raiz = doc.document_element();
    if (!raiz || NomeLocal(QString::fromUtf8(raiz.name())).compare(QLatin1String("mensagemTISS"), Qt::CaseInsensitive) != 0)
        throw EVelmorante(QStringLiteral("O XML de entrada deve ter raiz mensagemTISS."));
    const pugi::xml_node cabecalho = FilhoPorNomeLocal(raiz, QStringLiteral("cabecalho"));
    Msg.TipoTransacao = TextoDescendentePorNomeLocal(cabecalho, QStringLiteral("tipoTransacao"));
    const QString registro = TextoDescendentePorNomeLocal(FilhoPorNomeLocal(cabecalho, QStringLiteral("destino")),
                                                          QStringLiteral("registroANS"));
    // Nine digits at most keep toInt within range, as 999999999 still fits an int. "012345"
    // becomes 12345; an empty, longer or non-numeric text becomes 0, which counts as no register.
    Msg.RegistroANS = soDigitos(registro, 9) ? registro.toInt() : 0;
    Msg.Conteudo = Xml;
}

// Needs the transaction type and either the insurer's key or its register; a key other than 0 wins
// and the register is then not consulted. It fills the CNPJ, the key and the service data, and
// raises when no address results.
void CarregarWSDLOperadora(TMensagemTISS &Msg)
{
    TdmOperadora operadora;
    if (Msg.IdOperadora != 0) {
        operadora.OpenByPrimaryKey(Msg.IdOperadora);
    } else {
        // A register names an insurer only when it is one and no other
        // insurer has it: "000000" is the register of every insurer without one.
        if (Msg.RegistroANS == 0)
            throw EVelmorante(QStringLiteral("A mensagem não traz o registro ANS da operadora; "
                                             "envie-a pelo lote ou pela guia da operadora."));
        operadora.OpenByRegistroANS(Msg.RegistroANS);
        // Two insurers with one register are refused, because taking the first could send the
        // message to the wrong one. No match at all is not refused here: it ends at the address
        // check below.
        if (operadora.DataSet().RecordCount() > 1)
            throw EVelmorante(QStringLiteral("Há mais de uma operadora com o registro ANS %1; "
                                             "envie a mensagem pelo lote ou pela guia da operadora.")
                                  .arg(Msg.RegistroANS, 6, 10, QChar(u'0')));
    }
    if (!operadora.DataSet().IsEmpty()) {
        Msg.CNPJ = operadora.FieldByName(QStringLiteral("CNPJ")).AsString().trimmed();
        const int id = operadora.FieldByName(QStringLiteral("ID_OPERADORA")).AsInteger();
        Msg.IdOperadora = id;
        TdmOperadoraWebservice ws;
        // The transaction type decides the service, so one insurer can have a different address
        // and password for each kind of message.
        const QString servico = ws.ServicoFromIdentificador(Msg.TipoTransacao.toUpper());
        ws.OpenByPrimaryKey(id, servico);
        if (!ws.DataSet().IsEmpty()) {
            Msg.WSDL.URL = ws.FieldByName(QStringLiteral("ENDERECO")).AsString().trimmed();
            Msg.WSDL.UserName = ws.FieldByName(QStringLiteral("USER_NAME")).AsString();
            Msg.WSDL.CustomHeader = ws.FieldByName(QStringLiteral("OBSERVACAO")).AsString();
            // A password protected with another key is reported, never sent
            // as an empty password.
            SqlQuery q(GetConfig().Conexao());
            q.exec(QStringLiteral("SELECT USER_PASSWORD FROM OPERADORA_WEBSERVICE WHERE ID_OPERADORA = ? AND SERVICO = ?"),
                   {id, servico});
            // No row gives an empty text. What is stored is the protected form, which has to be
            // opened before use.
            const QString armazenada = q.rowCount() ? q.value(0, 0).toString() : QString();
            try {
                Msg.WSDL.Password = ProtecaoSenha::Abrir(armazenada);
            } catch (const EVelmorante &) {
                throw EVelmorante(QStringLiteral("A senha do serviço \"%1\" da operadora não pôde ser lida neste computador; "
                                                 "informe-a novamente no cadastro da operadora.")
                                      .arg(servico));
            }
        }
    }
    // An unknown insurer, a service that is not registered and a blank address all leave the URL
    // empty, so this one check answers for the three.
    if (Msg.WSDL.URL.isEmpty()) throw EVelmorante(QStringLiteral("Sem informação de wsdl"));
}

qint64 TamanhoMaximoResposta()
{
    // The qint64 on the first factor makes the whole product 64-bit: 100 * 1024 * 1024 is
    // 104857600 bytes.
    constexpr qint64 kPadrao = qint64(100) * 1024 * 1024;
    bool ok = false;
    const qint64 v = MachineSettings::value(QStringLiteral("Webservice"), QStringLiteral("TamanhoMaximoResposta"), kPadrao)
                         .toLongLong(&ok);
    // A setting that is not a number, or is 0 or negative, falls back to the default, so there is
    // always a positive limit.
    return ok && v > 0 ? v : kPadrao;
}

namespace {
QString megabytes(qint64 bytes) { return QString::number(double(bytes) / (1024.0 * 1024.0), 'f', 1); }
} // namespace

// Picks the folder name in three steps: the register's digits, then the CNPJ's digits, then a name
// ending in the insurer's key. Insurer 7 with neither register nor CNPJ gets "OPERADORA-7". Raises
// when the insurer is not registered.
QString SubPastaDaOperadora(int IdOperadora)
{
    SqlQuery q(GetConfig().Conexao());
    q.exec(QStringLiteral("SELECT REGISTRO_ANS, CNPJ FROM OPERADORA WHERE ID_OPERADORA = ?"), {IdOperadora});
    if (!q.rowCount()) throw EVelmorante(QStringLiteral("A operadora %1 não está cadastrada.").arg(IdOperadora));
    const QString registro = SomenteNumeros(q.value(0, 0).toString());
    // A register of only zeros is no register, so "000000" moves on to the CNPJ.
    if (!registro.isEmpty() && registro.toLongLong() != 0) return registro;
    const QString cnpj = SomenteNumeros(q.value(0, 1).toString());
    SqlQuery outras(GetConfig().Conexao());
    // Only insurers without a register compete for a CNPJ folder, since the others use their
    // register. COUNT gives a row even when nothing matches, so the value is read without checking
    // the row count.
    outras.exec(QStringLiteral("SELECT COUNT(*) FROM OPERADORA WHERE ID_OPERADORA <> ? AND CNPJ = ? "
                               "AND (REGISTRO_ANS IS NULL OR TRIM(REGISTRO_ANS) IN ('', '000000'))"),
                {IdOperadora, q.value(0, 1).toString()});
    if (!cnpj.isEmpty() && outras.value(0, 0).toInt() == 0) return cnpj;
    return (cnpj.isEmpty() ? QStringLiteral("OPERADORA") : cnpj) + u'-' + QString::number(IdOperadora);
}

QString LerArquivoMensagem(const QString &FileName)
{
    // The parse entry decides the encoding and refuses a byte outside it.
    return TDocumentoTISS::TextoDosBytes(LerArquivoXMLLimitado(FileName));
}

TEnvioWSDL::ViewFactory &TEnvioWSDL::Factory()
{
    // A static inside the function is built on first use, so a factory can be registered even
    // while other static objects are still being initialized.
    static ViewFactory factory;
    return factory;
}

void TEnvioWSDL::SetViewFactory(ViewFactory factory) { Factory() = std::move(factory); }

void MostrarEnvioWSDL(const QList<TMensagemTISS> &Mensagens, const QList<TArquivoIgnorado> &Ignorados)
{
    // With nothing to send the window is not opened: the ignored files are listed in a warning,
    // and two empty lists do nothing. The factory is therefore only required when there is a
    // message.
    if (Mensagens.isEmpty()) {
        if (Ignorados.isEmpty()) return;
        QStringList linhas;
        for (const TArquivoIgnorado &i : Ignorados) linhas << QFileInfo(i.FileName).fileName() + QStringLiteral(": ") + i.Motivo;
        Notify::warning(QString::fromUtf8(TEnvioWSDL::kTituloAviso),
                        QStringLiteral("Nenhum arquivo pôde ser enviado:\n") + linhas.join(u'\n'));
        return;
    }
    if (!TEnvioWSDL::Factory()) throw EVelmorante(QStringLiteral("A janela de envio não está disponível."));
    TEnvioWSDL::Factory()()->Mostrar(Mensagens, Ignorados);
}

void EnviarXmlTISS(const QString &Xml, int IdOperadora)
{
    TMensagemTISS msg;
    LerMensagemTISS(Xml, msg);
    // Has to come before the service data is loaded, which prefers this key to the register in the
    // XML. A 0 leaves the register to decide.
    msg.IdOperadora = IdOperadora;
    CarregarWSDLOperadora(msg);
    MostrarEnvioWSDL({msg});
}

void EnviarArquivoXmlTISS(const QString &FileName, int IdOperadora)
{
    // A missing file ends quietly here, while the list version reports it as ignored. A file that
    // cannot be read or has no service raises to the caller.
    if (!QFileInfo::exists(FileName)) return;
    TMensagemTISS msg;
    LerMensagemTISS(LerArquivoMensagem(FileName), msg);
    msg.IdOperadora = IdOperadora;
    msg.FileName = FileName;
    CarregarWSDLOperadora(msg);
    MostrarEnvioWSDL({msg});
}

void EnviarArquivosXmlTISS(const QStringList &FileNames, int IdOperadora)
{
    QList<TArquivoEnvio> arquivos;
    // Every file gets the same insurer; with 0 each one is matched by its own register.
    for (const QString &nome : FileNames) arquivos.append({nome, IdOperadora});
    EnviarArquivosXmlTISS(arquivos);
}

void EnviarArquivosXmlTISS(const QList<TArquivoEnvio> &Arquivos)
{
    QList<TMensagemTISS> mensagens;
    QList<TArquivoIgnorado> ignorados;
    for (const TArquivoEnvio &arquivo : Arquivos) {
        const QString &nome = arquivo.FileName;
        const int IdOperadora = arquivo.IdOperadora;
        if (!QFileInfo::exists(nome)) {
            ignorados.append({nome, QStringLiteral("arquivo não encontrado")});
            continue;
        }
        // The try covers a single file, so a bad one becomes an ignored entry and the rest go on.
        // A message joins the list only after its address was found. Of three files with one
        // missing, the window gets two messages and one ignored file.
        try {
            TMensagemTISS msg;
            LerMensagemTISS(LerArquivoMensagem(nome), msg);
            msg.IdOperadora = IdOperadora;
            msg.FileName = nome;
            CarregarWSDLOperadora(msg);
            mensagens.append(msg);
        } catch (const std::exception &e) {
            ignorados.append({nome, MensagemDe(e)});
        }
    }
    MostrarEnvioWSDL(mensagens, ignorados);
}

QString TEnvioWSDL::NomeCurto(const TMensagemTISS &Msg)
{
    // completeBaseName drops only the last suffix: "lote.12.xml" gives "lote.12". A message that
    // came from text has no name.
    return Msg.FileName.isEmpty() ? QString() : QFileInfo(Msg.FileName).completeBaseName();
}

void TEnvioWSDL::Log(const QString &Texto)
{
    const QString linha = TdmWebservices::ComHora(Texto);
    // The line is kept even when nobody listens to OnLog, because Fechar writes the log file from
    // this list.
    FTranscricao << linha;
    if (OnLog) OnLog(linha);
}

void TEnvioWSDL::SetMensagens(const QList<TMensagemTISS> &Mensagens, const QList<TArquivoIgnorado> &Ignorados)
{
    FMensagens = Mensagens;
    for (const TArquivoIgnorado &i : Ignorados) {
        Log(QStringLiteral("IGNORADO - %1 - %2").arg(QFileInfo(i.FileName).fileName(), i.Motivo));
        // An ignored file alone is enough for the warning on closing, even when every message is
        // then accepted.
        FAvisaErro = true;
    }
}

// Goes through the messages in order, and each one reports progress whether it was sent, refused
// or skipped, so three messages always end at 3.
void TEnvioWSDL::EnviarTodas()
{
    for (int i = 0; i < FMensagens.size(); ++i) {
        if (OnMostrarMensagem) OnMostrarMensagem(i);
        const TMensagemTISS &msg = FMensagens.at(i);
        const QString nome = NomeCurto(msg);
        // Stays 0 when the lot cannot be read. The message is still sent, but RegistraEnvio then
        // has no lot to write to.
        int lote = 0;
        try {
            lote = LoteDaMensagem(msg.Conteudo);
        } catch (const std::exception &e) {
            Log(QStringLiteral("AVISO - o lote da mensagem não pôde ser lido - %1").arg(MensagemDe(e)));
        }
        if (!ConfirmaReenvio(lote)) {
            Log(QStringLiteral("IGNORADO - %1 - o lote %2 não foi enviado de novo").arg(nome).arg(lote));
            if (OnProgresso) OnProgresso(i + 1);
            continue;
        }
        TResultadoEnvio resultado;
        try {
            resultado = Enviar(msg);
        } catch (const std::exception &e) {
            // Refused before the post: nothing left.
            resultado = ResultadoDaFalha(MensagemDe(e), false);
        }
        switch (resultado.Situacao) {
        case TSituacaoEnvio::Enviado:
            Log(QStringLiteral("SUCESSO - %1 Enviado").arg(nome));
            // The number the insurer gave, as the lists show it.
            if (!resultado.Protocolo.isEmpty()) Log(QStringLiteral("PROTOCOLO - %1 - número %2").arg(nome, resultado.Protocolo));
            // The send remains a success for the lot, since the insurer accepted the message; only
            // the local copy of the answer failed, and that still raises the warning on closing.
            if (!resultado.FalhaAoGuardar.isEmpty()) {
                Log(QStringLiteral("ERRO - %1 - a resposta não foi guardada - %2").arg(nome, resultado.FalhaAoGuardar));
                FAvisaErro = true;
            }
            break;
        // Kept apart from an error because the request may have reached the insurer, and sending
        // it again could deliver it twice.
        case TSituacaoEnvio::SemConfirmacao:
            Log(QStringLiteral("SEM CONFIRMAÇÃO - %1 - %2 - %3").arg(nome, QString::fromUtf8(TdmLote::kSemConfirmacao), resultado.MensagemComArquivo()));
            FAvisaErro = true;
            break;
        default:
            Log(QStringLiteral("ERRO - %1 NÃO ENVIADO - %2").arg(nome, resultado.MensagemComArquivo()));
            FAvisaErro = true;
        }
        RegistraEnvio(lote, resultado);
        if (OnProgresso) OnProgresso(i + 1);
    }
}

// An empty question means there is nothing to ask and the send goes ahead. That is also the
// outcome when the lot's state cannot be read, with a notice in the log.
bool TEnvioWSDL::ConfirmaReenvio(int IdLote)
{
    QString pergunta;
    try {
        pergunta = PerguntaReenvio(IdLote, EnvioDoLote(IdLote));
    } catch (const std::exception &e) {
        Log(QStringLiteral("AVISO - a situação do envio do lote %1 não pôde ser lida - %2").arg(IdLote).arg(MensagemDe(e)));
    }
    return pergunta.isEmpty() || Notify::question(QStringLiteral("Envio de mensagens direto para a Operadora"), pergunta, false);
}

void TEnvioWSDL::RegistraEnvio(int IdLote, const TResultadoEnvio &Resultado)
{
    // The lists show what became of the lot; failing to say so does not undo the send.
    try {
        // A false return means the lot keeps an earlier result, which is read back so the log can
        // show its date and protocol. A lot of 0 is skipped before any write.
        if (IdLote > 0 && !RegistraEnvioLote(IdLote, Resultado)) {
            const TEnvioDoLote mantido = EnvioDoLote(IdLote);
            const QString protocolo = mantido.Protocolo.isEmpty() ? QString() : QStringLiteral(", protocolo ") + mantido.Protocolo;
            Log(QStringLiteral("SITUAÇÃO - o lote %1 mantém o resultado de %2%3: esta resposta não o substitui")
                    .arg(IdLote)
                    .arg(mantido.Data.toString(QStringLiteral("dd/MM/yyyy hh:mm")), protocolo));
        }
    } catch (const std::exception &e) {
        Log(QStringLiteral("AVISO - a situação do envio não foi gravada no lote - %1").arg(MensagemDe(e)));
    }
}

// Turns the result into an exception for callers that want only the file name. It also raises when
// the message was accepted but its answer could not be stored, so an exception here does not prove
// that nothing was sent.
QString TEnvioWSDL::EnviarMensagem(const TMensagemTISS &Msg)
{
    const TResultadoEnvio r = Enviar(Msg);
    if (!r.Enviado()) throw EVelmorante(r.MensagemComArquivo());
    if (!r.FalhaAoGuardar.isEmpty()) throw EVelmorante(r.FalhaAoGuardar);
    return r.Arquivo;
}

// A bad header line raises before the post, and EnviarTodas counts on that when it takes an
// exception as not sent. A failed post comes back as a result that says whether the request had
// left.
TResultadoEnvio TEnvioWSDL::Enviar(const TMensagemTISS &Msg)
{
    TSOAPSender sender;
    sender.SetUserName(Msg.WSDL.UserName);
    sender.SetPassword(Msg.WSDL.Password);
    const QStringList linhas = QString(Msg.WSDL.CustomHeader).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
    // Blank lines are skipped but still counted, so the number in an error matches the line in the
    // registered text.
    for (int i = 0; i < linhas.size(); ++i) {
        const QString linha = linhas.at(i);
        if (linha.trimmed().isEmpty()) continue;
        // Only the first equals sign separates: "X-Chave=a=b" gives the name "X-Chave" and the
        // value "a=b".
        const qsizetype igual = linha.indexOf(u'=');
        if (igual < 0)
            throw EVelmorante(QStringLiteral("Linha %1 dos cabeçalhos HTTP do serviço: use Nome=Valor.").arg(i + 1));
        try {
            sender.SetHeader(linha.left(igual).trimmed().toLatin1(), linha.mid(igual + 1).trimmed().toUtf8());
        } catch (const EVelmorante &e) {
            throw EVelmorante(QStringLiteral("Linha %1 dos cabeçalhos HTTP do serviço: %2").arg(i + 1).arg(e.message()));
        }
    }

    // The folder of the insurer the message went to, by its key; the answer
    // is kept even when the insurer can no longer be read.
    QString subPasta = Msg.RegistroANS != 0 ? QString::number(Msg.RegistroANS).rightJustified(6, u'0') : Msg.CNPJ;
    // Until the lookup succeeds the folder is the register padded to six digits, 12345 giving
    // "012345", or the CNPJ when there is no register. A failed lookup keeps that name.
    if (Msg.IdOperadora != 0) {
        try {
            subPasta = SubPastaDaOperadora(Msg.IdOperadora);
        } catch (const std::exception &) {
        }
    }
    // Set before the post, because the limit applies while the answer is arriving.
    sender.Client().SetTamanhoMaximoResposta(TamanhoMaximoResposta());
    TRecepcaoResposta recepcao(subPasta);
    TRespostaHTTP resposta;
    try {
        resposta = sender.Post(Msg.WSDL.URL, Msg.Conteudo, &recepcao.Destino());
    } catch (const EFalhaEnvio &e) {
        // PedidoSaiu separates a message that never left from one whose fate is unknown.
        return ResultadoDaFalha(e.message(), e.PedidoSaiu());
    }
    if (resposta.Excedida) {
        // Never read: its first bytes are kept once, under the message's name.
        TResultadoEnvio r = ResultadoDaFalha(QStringLiteral("a resposta passou do limite de %1 MB e foi cortada; ela não foi lida")
                                                 .arg(megabytes(TamanhoMaximoResposta())),
                                             true);
        try {
            r.Arquivo = recepcao.GuardarCortada(NomeCurto(Msg));
        } catch (const EVelmorante &e) {
            r.FalhaAoGuardar = e.message();
        }
        return r;
    }
    // An interrupted answer is still read and judged; the reason for the cut goes along so that
    // the judgement can take it into account.
    const QString corte = resposta.Interrompida.isEmpty() ? QString() : QStringLiteral("a resposta foi interrompida: ") + resposta.Interrompida;
    QByteArray corpo;
    try {
        corpo = recepcao.Bytes();
    } catch (const EVelmorante &e) {
        // The request left and an answer came: the insurer may hold the message.
        return ResultadoDaFalha(e.message(), true);
    }
    TResultadoEnvio r = JulgaResposta(resposta.Status, resposta.ContentType, std::move(corpo), corte);

    // Nothing the insurer said is lost; only an accepted answer takes its own name.
    try {
        // Runs after the judgement because the file name comes from the sequence and hash found in
        // the answer. A refused or unconfirmed answer is stored without them.
        r.Arquivo = r.Enviado() ? recepcao.Guardar(r.Sequencia, r.Hash) : recepcao.Guardar({}, {});
    } catch (const EVelmorante &e) {
        r.FalhaAoGuardar = e.message();
    }
    return r;
}

void TEnvioWSDL::Fechar()
{
    // A second call does nothing, so the warning and the log are not repeated.
    if (FFechado) return;
    FFechado = true;
    // The log file is written only when something went wrong; a run without errors leaves none.
    if (!FAvisaErro) return;
    NotifyRequest aviso;
    aviso.title = QString::fromUtf8(kTituloAviso);
    aviso.text = QString::fromUtf8(kTextoAviso);
    aviso.icon = NotifyIcon::Warning;
    Notify::message(aviso);
    QString motivo;
    // When the log itself cannot be written, the reason is shown in a second message.
    if (!TdmWebservices::AnexarAoArquivo(FArquivoLog, FTranscricao, &motivo))
        Notify::error(QString::fromUtf8(kTituloAviso), motivo);
}
