/*
 * Shows or exports a TISS message with the preview that suits its transaction type. Each entry
 * point loads the message into FXml, and the string ones may add a response in FXmlResponse;
 * ShowPreview or ExportPreview then asks NewPreview for a strategy and hands it both documents.
 * NewPreview reads the type from the header and looks it up in kFamilias, with the foreign XML
 * preview as the fallback. The same code installs itself as the viewer behind the file selection
 * and the guide and annex printers.
 */
#include "viewer/MensagemPreview.h"

#include "shell/ufrmSelectViewFilesTiss.h"
#include "exchange/AnexoUtilsRavendilo.h"
#include "exchange/GuiaUtils.h"
#include "tiss/readers/uXmlReaderUtils.h"
#include "viewer/uForeignXmlPreview.h"
#include "viewer/uLoteGuiasPreview.h"
#include "viewer/uDemonstrativosPreview.h"
#include "viewer/uMonitoramentoPreview.h"
#include "viewer/uProtocoloRecebimentoPreview.h"
#include "viewer/uRecibosPreview.h"
#include "viewer/uRespostaSolicitacaoPreview.h"
#include "viewer/uLoteAnexosPreview.h"
#include "viewer/uSolicitacaoProcedimentoPreview.h"
#include "viewer/uSolicitacoesPrestadorPreview.h"

#include <QRegularExpression>
#include <QWidget>

namespace {

using Fabrica = std::unique_ptr<IPreviewStrategy> (*)(const TDocumentoTISS &aXml, const TDocumentoTISS &aResposta);

// These small functions give the differing factories the one signature the table needs. The
// unnamed parameter is the response, which this family does not use.
std::unique_ptr<IPreviewStrategy> LoteGuias(const TDocumentoTISS &aXml, const TDocumentoTISS &)
{
    return TLoteGuiasPreviewFactory::NewLoteGuiasPreview(aXml);
}

std::unique_ptr<IPreviewStrategy> RespostaSolicitacao(const TDocumentoTISS &aXml, const TDocumentoTISS &)
{
    return TRespostaSolicitacaoPreviewFactory::NewRespostaSolicitacaoPreview(aXml);
}
std::unique_ptr<IPreviewStrategy> SituacaoAutorizacao(const TDocumentoTISS &aXml, const TDocumentoTISS &)
{
    return TSituacaoAutorizacaoPreviewFactory::NewSituacaoAutorizacaoPreview(aXml);
}
// This family also takes the response, which is empty unless the caller supplied one.
std::unique_ptr<IPreviewStrategy> ProtocoloRecebimento(const TDocumentoTISS &aXml, const TDocumentoTISS &aResposta)
{
    return TProtocoloRecebimentoPreviewFactory::NewProtocoloRecebimentoPreview(aXml, aResposta);
}
std::unique_ptr<IPreviewStrategy> SituacaoProtocolo(const TDocumentoTISS &aXml, const TDocumentoTISS &)
{
    return TSituacaoProtocoloPreviewFactory::NewSituacaoProtocoloPreview(aXml);
}
// For previews built without looking at the document first. They receive it later through setXml,
// as the others do.
template <typename TPreview>
std::unique_ptr<IPreviewStrategy> Direta(const TDocumentoTISS &, const TDocumentoTISS &)
{
    return std::make_unique<TPreview>();
}
std::unique_ptr<IPreviewStrategy> Monitoramento(const TDocumentoTISS &aXml, const TDocumentoTISS &)
{
    return TMonitoramentoPreviewFactory::NewMonitoramentoPreview(aXml);
}
// Requests the provider sends and the lots of annexes.
std::unique_ptr<IPreviewStrategy> LoteAnexos(const TDocumentoTISS &aXml, const TDocumentoTISS &)
{
    return TLoteAnexosPreviewFactory::NewLoteAnexosPreview(aXml);
}
std::unique_ptr<IPreviewStrategy> SolicitacaoProcedimentos(const TDocumentoTISS &aXml, const TDocumentoTISS &aResposta)
{
    return TSolicitacaoProcedimentoPreviewFactory::NewSolicitacaoProcedimentoPreview(aXml, aResposta);
}

// The families with a preview of their own, by transaction type (compared
// whole and case-sensitive). Every other type is shown as foreign XML.
const struct {
    // The match is on the whole text, so PROTOCOLO_RECEBIMENTO is not taken for
    // PROTOCOLO_RECEBIMENTO_ANEXO and the order of the entries does not matter.
    const char *Tipo;
    Fabrica Cria;
} kFamilias[] = {
    {"ENVIO_LOTE_GUIAS", &LoteGuias},
    // The insurer's answers: authorisations, protocols and receipts.
    {"RESPOSTA_SOLICITACAO", &RespostaSolicitacao},
    {"STATUS_AUTORIZACAO", &SituacaoAutorizacao},
    {"PROTOCOLO_RECEBIMENTO", &ProtocoloRecebimento},
    {"SITUACAO_PROTOCOLO", &SituacaoProtocolo},
    {"SITUACAO_ELEGIBILIDADE", &Direta<TRespostaElegibilidadePreview>},
    {"RECIBO_COMUNICACAO", &Direta<TReciboComunicacaoPreview>},
    {"PROTOCOLO_RECEBIMENTO_ANEXO", &Direta<TProtocoloRecebimentoAnexoPreview>},
    // The statements, whatever the version, and the monitoring file.
    {"DEMONSTRATIVO_PAGAMENTO", &Direta<TDemonstrativoPagamentoPreview>},
    {"DEMONSTRATIVO_ODONTOLOGIA", &Direta<TDemonstrativoPagamentoOdontoPreview>},
    {"DEMONSTRATIVO_ANALISE_CONTA", &Direta<TDemonstrativoAnaliseContaPreview>},
    {"MONITORAMENTO", &Monitoramento},
    // Requests the provider sends and the lots of annexes.
    {"ENVIO_ANEXO", &LoteAnexos},
    {"SOLIC_DEMONSTRATIVO_RETORNO", &Direta<TSolicitacaoDemonstrativoRetornoPreview>},
    {"SOLIC_STATUS_PROTOCOLO", &Direta<TSolicitacaoStatusProtocoloPreview>},
    {"SOLICITACAO_PROCEDIMENTOS", &SolicitacaoProcedimentos},
    {"SOLICITA_STATUS_AUTORIZACAO", &Direta<TSolicitacaoStatusAutorizacaoPreview>},
    {"VERIFICA_ELEGIBILIDADE", &Direta<TVerificaElegibilidadePreview>},
    {"CANCELA_GUIA", &Direta<TSolicitacaoCancelaGuiaPreview>},
    {"COMUNICACAO_BENEFICIARIO", &Direta<TComunicacaoInternacaoPreview>},
    {"SOLIC_STATUS_RECURSO_GLOSA", &Direta<TSolicitacaoStatusRecursoGlosaPreview>},
};

// The variable exists only so that its initialiser runs the installation along with the other
// static objects. The order between source files is not fixed there, so what it calls must not
// depend on a static object elsewhere being ready.
const bool kInstalado = [] {
    InstalaVisualizadorTISS();
    return true;
}();

} // namespace

void InstalaVisualizadorTISS()
{
    InstalaPreviewTISS([](const TArquivoTISS &Arquivo, QWidget *) {
        // Each call builds a new TMensagemPreview, so no response or XML view setting carries over
        // from an earlier message.
        TMensagemPreview preview;
        // A document already parsed is shared instead of being parsed again; the bytes are used
        // only when there is none.
        if (Arquivo.Documento) preview.PreviewFromDocumento(Arquivo.Documento);
        else preview.PreviewFromBytes(Arquivo.Bytes);
    });
    // A single guide printed from its screen or its list is its message in the viewer.
    TGuiaTISSPrinter::SetPreview([](const QString &Xml) {
        TMensagemPreview preview;
        preview.PreviewFromString(Xml);
    });
    // An annex or an annex lot, with its XML view: the ENVIO_ANEXO layouts
    // come through the dispatcher as soon as it has them.
    TAnexoPrinter::SetPreview([](const QString &Xml) {
        TMensagemPreview preview;
        preview.setShowXmlView(true);
        preview.PreviewFromString(Xml);
    });
}

// The text is already decoded and goes out as UTF-8, so a declaration naming another encoding
// would make the parser misread it. With ISO-8859-1 declared, the two bytes of "ç" would be read
// as two letters. Any declaration at the start, with the blanks before it, is replaced by one
// naming UTF-8; text without one gets it too.
QByteArray BytesDoTexto(const QString &XML)
{
    static const QRegularExpression declaracao(QStringLiteral("^\\s*<\\?xml[^>]*\\?>"));
    QString texto = XML;
    texto.remove(declaracao);
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + texto.toUtf8();
}

QString TMensagemPreview::XmlRootNameSpace(const TDocumentoTISS &Document)
{
    // Returns the prefix with its colon, not the namespace address: "ans:mensagem" gives "ans:",
    // and a name without a colon gives an empty string.
    const QString nome = QString::fromUtf8(Document.Raiz().name());
    const qsizetype colon = nome.indexOf(QLatin1Char(':'));
    return colon < 0 ? QString() : nome.left(colon + 1);
}

QString TMensagemPreview::XmlTipoTransacao(const TDocumentoTISS &Document)
{
    try {
        // By namespace and local name: a root of another namespace has no TISS header.
        pugi::xml_node no = Document.Raiz();
        // Goes down one level at a time, and a missing step ends with an empty type. An exception
        // on the way gives the same result, so a message without a readable header still reaches
        // the fallback preview.
        for (const char *passo : {"cabecalho", "identificacaoTransacao", "tipoTransacao"}) {
            no = Filho(no, passo);
            if (!no) return QString();
        }
        return TextoDoNo(no);
    } catch (...) {
        return QString();
    }
}

std::unique_ptr<IPreviewStrategy> TMensagemPreview::NewPreview() const
{
    const QString tipo = XmlTipoTransacao(*FXml);
    for (const auto &familia : kFamilias) {
        // An empty type matches no entry, so the loop runs out and the foreign XML preview is
        // used.
        if (tipo != QLatin1String(familia.Tipo)) continue;
        // A factory may return null. The search then stops and the fallback takes over, so the
        // result is never null and the callers use it without a check.
        if (auto preview = familia.Cria(*FXml, FXmlResponse)) return preview;
        break;
    }
    return std::make_unique<TForeignXmlPreview>();
}

void TMensagemPreview::Carrega(const QString &XML, const QString &XMLResponse)
{
    // Without a response text FXmlResponse is left as it was, not cleared.
    if (!XMLResponse.isEmpty()) FXmlResponse.Carregar(BytesDoTexto(XMLResponse));
    FXml->Carregar(BytesDoTexto(XML));
}

void TMensagemPreview::PreviewFromString(const QString &XML, const QString &XMLResponse)
{
    Carrega(XML, XMLResponse);
    ShowPreview();
}

void TMensagemPreview::PreviewFromBytes(const QByteArray &Bytes)
{
    // The bytes go to the parser untouched, so here the encoding they declare still counts, unlike
    // in BytesDoTexto.
    FXml->Carregar(Bytes);
    ShowPreview();
}

void TMensagemPreview::PreviewFromDocumento(std::shared_ptr<TDocumentoTISS> Documento)
{
    // Ownership is shared with the caller, which keeps the document alive during the preview. A
    // null pointer leaves the current FXml in place.
    if (Documento) FXml = std::move(Documento);
    ShowPreview();
}

void TMensagemPreview::PreviewFromFile(const QString &FileName)
{
    FXml->CarregarArquivo(FileName);
    ShowPreview();
}

void TMensagemPreview::SavePdfFromString(std::vector<QByteArray> &Streams, const QString &XML,
                                         const QString &XMLResponse)
{
    // Nothing reads the message again once decoded for the export: the
    // decoders may free what they have read. A document of its own, so one
    // a viewer was handed is never touched.
    FXml = std::make_shared<TDocumentoTISS>();
    // The flag stays with this document after the export, so its content should not be read again
    // from FXml.
    FXml->SetLeituraUnica(true);
    FXml->Carregar(BytesDoTexto(XML));
    if (!XMLResponse.isEmpty()) FXmlResponse.Carregar(BytesDoTexto(XMLResponse));
    ExportPreview(Streams);
}

void TMensagemPreview::ShowPreview()
{
    // The strategy lives only until this method returns, so Preview must be finished with it by
    // then. The documents are set before it runs and belong to this object, which outlives the
    // strategy.
    std::unique_ptr<IPreviewStrategy> preview = NewPreview();
    preview->setShowXmlView(FShowXmlView);
    preview->setXml(*FXml, FXmlResponse);
    preview->Preview();
}

void TMensagemPreview::ExportPreview(std::vector<QByteArray> &Streams)
{
    std::unique_ptr<IPreviewStrategy> preview = NewPreview();
    // An export leaves the XML view out, whatever setShowXmlView was given for the screen.
    preview->setShowXmlView(false);
    preview->setXml(*FXml, FXmlResponse);
    preview->SaveToStream(Streams);
}
