/*
 * Prints, checks or exports the guide on the current row of a dataset. Printing and checking share
 * MensagemInterna, which builds the message through the internal serializer and turns a failure
 * into a shown error and an empty text. Export runs in three stages: it checks the insurer, then
 * creates the lot, ties the guide to it and writes the file in one transaction, and last sends the
 * file or hands it to the user. After the transaction stage succeeds, later trouble no longer
 * makes the result empty. CancelarEnvio undoes an export by deleting the guide's lot.
 */
#include "exchange/GuiaUtils.h"

#include "exchange/uArquivosLote.h"

#include "core/uConfig.h"
#include "core/uGlobal.h"
#include "core/uSQLTemp.h"
#include "core/uUtilTexto.h"
#include "exchange/uAvisoArquivos.h"
#include "exchange/uDM_ValidacaoXML_TISS.h"
#include "exchange/uEnvioWSDL.h"
#include "exchange/uGeraLotesGuias.h"
#include "models/udmGUIA.h"
#include "models/udmLote.h"
#include "platform/Errors.h"
#include "platform/Notify.h"
#include "platform/Shell.h"
#include "platform/TaskbarProgress.h"
#include "registries/udmContratado.h"
#include "registries/udmOperadora.h"
#include "tiss/xml/uArquivoTISS.h"
#include "tiss/xml/uTextoLatin1.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace {

// A static inside the function exists from its first use, so SetPreview may be called at any
// moment of startup. It begins empty, which Imprimir reads as "no viewer installed".
TGuiaTISSPrinter::Preview &preview()
{
    static TGuiaTISSPrinter::Preview p;
    return p;
}

// The message without a sequence number; a failure is shown and gives an empty text.
QString MensagemInterna(Dataset &Guia, Dataset *Itens, const QString &Acao)
{
    try {
        // The status text is cleared on both ways out, success and failure; otherwise the waiting
        // text would stay on screen.
        Notify::status(QStringLiteral("Aguarde.."));
        const QString xml = TGuiaTISSSerializerFactory::NewInternalSerializer(Guia, Itens)->AsXML();
        Notify::status(QString());
        return xml;
    } catch (const std::exception &e) {
        Notify::status(QString());
        Notify::error(AppTitle(), QStringLiteral("Não foi possível %1 a guia: %2").arg(Acao, MensagemDe(e)));
        return QString();
    }
}

} // namespace

QString SiteWeb(const QString &Site)
{
    // fromUserInput adds http to a bare host name, so a site typed without a scheme is accepted. A
    // mail address, an ftp address or a local file path ends with another scheme and gives an
    // empty text.
    const QUrl url = QUrl::fromUserInput(Site.trimmed());
    if (!url.isValid() || (url.scheme() != u"http" && url.scheme() != u"https") || url.host().isEmpty()) return QString();
    return url.toString();
}

QString IfThenStr(bool Flag, const QString &a, const QString &b) { return Flag ? a : b; }

void TGuiaTISSPrinter::SetPreview(Preview p) { preview() = std::move(p); }

void TGuiaTISSPrinter::Imprimir()
{
    TaskbarProgress progresso;
    progresso.setState(TaskbarProgress::State::Indeterminate);
    const QString xml = MensagemInterna(Guia(), ItemGuia(), QStringLiteral("imprimir"));
    progresso.finish();
    // Empty means MensagemInterna has already shown the error, so nothing more is said here.
    if (xml.isEmpty()) return;
    if (!preview()) {
        Notify::warning(AppTitle(), QStringLiteral("A visualização de guias ainda não está disponível nesta versão do programa."));
        return;
    }
    preview()(xml);
}

bool TGuiaTISSValidator::Validar()
{
    TaskbarProgress progresso;
    progresso.setState(TaskbarProgress::State::Indeterminate);
    const QString xml = MensagemInterna(Guia(), ItemGuia(), QStringLiteral("validar"));
    progresso.finish();
    if (xml.isEmpty()) return false;
    // A second guard, since MensagemInterna covers only the writing of the message: an error
    // raised by the validation itself is shown and counts as not valid.
    try {
        TDM_ValidacaoXML_TISS validacao;
        return validacao.ValidarArquivoTISS(xml);
    } catch (const std::exception &e) {
        Notify::error(AppTitle(), QStringLiteral("Não foi possível validar a guia: ") + MensagemDe(e));
        return false;
    }
}

QString TGuiaTISSEnviar::SubPastaOperadora(const QString &RegistroANS, const QString &CNPJ)
{
    const QString registro = RegistroANS.trimmed();
    // A register "12345-6" gives the folder 123456. "000000" or blanks give the digits of the CNPJ
    // instead, which keeps insurers without a register from sharing one folder.
    return IfThenStr(registro.isEmpty() || registro == u"000000", SomenteNumeros(CNPJ), SomenteNumeros(registro));
}

// The lot must exist already, as the text is stored under its number. No transaction is opened
// here and no error is caught, so the caller decides what happens to both.
QString TGuiaTISSEnviar::Enviar2(int IdLote)
{
    const QString xml = TGuiaTISSSerializerFactory::NewSerializer(Guia(), ItemGuia())->AsXML();
    TdmLote().GravaXML(IdLote, xml);
    return xml;
}

QString TGuiaTISSEnviar::Enviar()
{
    const int idGuia = Guia().FieldByName(QStringLiteral("ID_GUIA")).AsInteger();
    const int idOperadora = Guia().FieldByName(QStringLiteral("ID_OPERADORA")).AsInteger();
    const QString tipo = Guia().FieldByName(QStringLiteral("TIPO_GUIA")).AsString().trimmed();
    // Shows the reason and returns the empty text that Enviar gives on failure, so each refusal is
    // a single return.
    auto recusa = [](const QString &motivo) {
        Notify::error(AppTitle(), QStringLiteral("Não foi possível exportar a guia: ") + motivo);
        return QString();
    };

    // What the export needs is checked before anything is committed.
    QString site, sub;
    bool comEndpoints = false;
    try {
        TdmOperadora operadora;
        operadora.OpenByPrimaryKey(idOperadora);
        if (operadora.DataSet().IsEmpty()) return recusa(QStringLiteral("a operadora da guia não está cadastrada."));
        site = operadora.FieldByName(QStringLiteral("SITE")).AsString().trimmed();
        comEndpoints = !operadora.DatasetWebservices().IsEmpty();
        // An insurer without any endpoint is not refused: its file is exported and handed to the
        // user instead of being sent. With endpoints, one must serve this type of guide.
        if (comEndpoints) {
            const QString servico = TGeraLotesGuias::ServicoDoTipo(tipo);
            if (!TGeraLotesGuias::TemServico(idOperadora, servico))
                return recusa(QStringLiteral("Sem informação de wsdl: a operadora não tem endereço do serviço \"%1\".").arg(servico));
        }
        sub = SubPastaDaOperadora(idOperadora);
    } catch (const std::exception &e) {
        return recusa(MensagemDe(e));
    }

    // The file is written whole before the lot commits and put in place after it.
    QString arquivo;
    {
        TaskbarProgress progresso;
        progresso.setState(TaskbarProgress::State::Indeterminate);
        try {
            Connection &c = GetConfig().Conexao();
            // The lot, the guide's link to it and the stored message belong to this one
            // transaction. The commit is left to GravaArquivoEConfirma, which receives tr, so an
            // exit before that call commits nothing here.
            Transaction tr(c);
            TdmContratado().PreservaContratado();
            TdmLote lote;
            const int idLote = lote.CriaLoteExportacao(idOperadora, Guia().FieldByName(QStringLiteral("VERSAO_TISS")).AsInteger());
            // False means the guide could not be put in the new lot because it already has one;
            // raising here stops before a message is written.
            if (!TdmGUIA().AtualizaLoteGuia(idGuia, idLote)) throw EVelmorante(QStringLiteral("A guia já está em um lote"));
            const QString xml = Enviar2(idLote);
            // The path is worked out from the message itself, so the text has to be ready first.
            // The file gets the Latin-1 bytes, while the lot keeps the text.
            arquivo = CaminhoXMLTISS(xml, QStringLiteral("TRANSMISSAO"), sub);
            const QString falta = GravaArquivoEConfirma(tr, idLote, arquivo, XMLParaLatin1(xml));
            // Changed only after the writing; from here on the path is passed to the sender,
            // copied to the clipboard or shown.
            arquivo = QDir::toNativeSeparators(arquivo);
            if (!falta.isEmpty()) return recusa(falta);
        } catch (const std::exception &e) {
            return recusa(MensagemDe(e));
        }
        progresso.finish();
    }

    if (comEndpoints) {
        // The export is done; a send that cannot start is told as such.
        try {
            // A failure here is a warning and the path is still returned, because the lot is
            // already committed.
            EnviarArquivoXmlTISS(arquivo, idOperadora);
        } catch (const std::exception &e) {
            Notify::warning(AppTitle(), QStringLiteral("A guia foi exportada em %1, mas não pôde ser enviada: %2")
                                            .arg(arquivo, MensagemDe(e)));
        }
        return arquivo;
    }
    // Without endpoints the user delivers the file: its path goes to the clipboard and the
    // insurer's site opens. When the site is not a web address, a notice names the folder instead.
    CopiaParaAreaDeTransferencia(arquivo);
    if (!SiteWeb(site).isEmpty()) {
        Shell::openUrl(SiteWeb(site));
    } else {
        const QString transmissao = PastaMensagens(QStringLiteral("TRANSMISSAO"));
        AvisoArquivos(QStringLiteral("Xml ANS"),
                      QStringLiteral("1 arquivo foi gerado na pasta\r") + QDir::toNativeSeparators(QFileInfo(arquivo).absolutePath()),
                      transmissao, 7000);
    }
    return arquivo;
}

void TGuiaTISSEnviar::CancelarEnvio()
{
    const int idLote = Guia().FieldByName(QStringLiteral("ID_LOTE")).AsInteger();
    // Zero or less means the guide is in no lot, so there is nothing to cancel.
    if (idLote <= 0) return;
    TdmLote lote;
    lote.OpenByPrimaryKey(idLote);
    if (lote.DataSet().IsEmpty()) return;
    lote.DataSet().Delete();
}

// The outer join keeps a guide whose insurer is not registered, with CNPJ and REGISTRO_ANS null.
// An unknown id gives a query without rows, not a null pointer.
std::unique_ptr<TSQLTempVAR> AbreGuiaParaMensagem(int IdGuia)
{
    auto q = std::make_unique<TSQLTempVAR>();
    q->SQL() = QStringList{QStringLiteral("SELECT G.ID_GUIA, G.TIPO_GUIA, G.VERSAO_TISS, G.ID_OPERADORA, G.ID_LOTE, "
                                          "G.NRO_GUIA_PRESTADOR, OP.CNPJ, OP.REGISTRO_ANS"),
                           QStringLiteral("FROM GUIA G LEFT OUTER JOIN OPERADORA OP ON (OP.ID_OPERADORA = G.ID_OPERADORA)"),
                           QStringLiteral("WHERE G.ID_GUIA = :ID_GUIA")};
    q->Execute(QVariantList{IdGuia});
    return q;
}
