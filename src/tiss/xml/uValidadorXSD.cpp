#include "tiss/xml/uValidadorXSD.h"

#include "platform/Errors.h"
#include "platform/Shell.h"
#include "tiss/xml/uLeitorXMLTISS.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>

QString PastaSchemasTISS(const QString &Configurada)
{
    if (!Configurada.trimmed().isEmpty()) return QDir::cleanPath(Configurada.trimmed());
    const QString beside = QDir::cleanPath(Shell::programFolder() + QStringLiteral("/schemas"));
    if (QFileInfo(beside).isDir()) return beside;
    const QString env = qEnvironmentVariable("VELMORANTE_SCHEMA_DIR").trimmed();
    if (!env.isEmpty()) return QDir::cleanPath(env);
    return beside;
}

QString ArquivoSchemaTISS(const QString &Pasta, const QString &VersaoArquivo)
{
    static const QRegularExpression re(QStringLiteral("^\\d_\\d\\d_\\d\\d$"));
    if (!re.match(VersaoArquivo).hasMatch()) return {};
    const QString nome = QStringLiteral("tissV") + VersaoArquivo + QStringLiteral(".xsd");
    const QString emPasta = Pasta + u'/' + QString(VersaoArquivo).replace(u'_', u'.') + u'/' + nome;
    if (QFileInfo(emPasta).isFile()) return emPasta;
    const QString direto = Pasta + u'/' + nome;
    if (QFileInfo(direto).isFile()) return direto;
    return {};
}

namespace {

// Folder whose files a schema being read may include; anything else is refused.
thread_local QString g_pastaPermitida;
xmlExternalEntityLoader g_loaderPadrao = nullptr;

xmlParserInputPtr carregadorSeguro(const char *url, const char *id, xmlParserCtxtPtr ctxt)
{
    if (url && !g_pastaPermitida.isEmpty()) {
        const QString s = QString::fromUtf8(url);
        const QUrl u(s);
        QString local;
        if (u.scheme() == QLatin1String("file")) local = u.toLocalFile();
        else if (u.scheme().isEmpty() || QDir::isAbsolutePath(s)) local = s;
        if (!local.isEmpty()) {
            const QString canon = QFileInfo(local).canonicalFilePath();
            const QString base = QFileInfo(g_pastaPermitida).canonicalFilePath();
            if (!canon.isEmpty() && !base.isEmpty() && canon.startsWith(base + u'/') && g_loaderPadrao)
                return g_loaderPadrao(QFile::encodeName(canon).constData(), id, ctxt);
        }
    }
    return nullptr;
}

struct Coletor {
    QList<TErroXML> erros;
};

void coletar(void *data, xmlErrorPtr e)
{
    if (!e || e->level == XML_ERR_WARNING) return;
    static_cast<Coletor *>(data)->erros.append(
        {e->line, e->int2, QString::fromUtf8(e->message ? e->message : "").trimmed(), e->code});
}

// Puts the safe loader and the error collector in place while a schema is compiled.
class Ambiente {
public:
    Ambiente(const QString &pasta, Coletor *c)
    {
        xmlInitParser();
        m_loader = xmlGetExternalEntityLoader();
        g_loaderPadrao = m_loader;
        g_pastaPermitida = pasta;
        xmlSetExternalEntityLoader(carregadorSeguro);
        xmlSetStructuredErrorFunc(c, coletar);
    }
    ~Ambiente()
    {
        xmlSetStructuredErrorFunc(nullptr, nullptr);
        xmlSetExternalEntityLoader(m_loader);
        g_pastaPermitida.clear();
    }

private:
    xmlExternalEntityLoader m_loader;
};

std::atomic<int> g_compilados{0};

// Compiled schemas by file, each compiled once per process and kept to its end.
xmlSchemaPtr schemaCompilado(const QString &ArquivoSchema)
{
    static std::mutex trava;
    static std::map<QString, xmlSchemaPtr> cache;
    const QString chave = QFileInfo(ArquivoSchema).absoluteFilePath();
    std::lock_guard<std::mutex> guard(trava);
    const auto it = cache.find(chave);
    if (it != cache.end()) return it->second;

    Coletor erros;
    Ambiente ambiente(QFileInfo(chave).absolutePath(), &erros);
    std::unique_ptr<xmlSchemaParserCtxt, decltype(&xmlSchemaFreeParserCtxt)> pctxt(
        xmlSchemaNewParserCtxt(QFile::encodeName(chave).constData()), xmlSchemaFreeParserCtxt);
    if (!pctxt) throw EVelmorante(QStringLiteral("Não foi possível abrir o schema %1").arg(ArquivoSchema));
    xmlSchemaSetParserStructuredErrors(pctxt.get(), coletar, &erros);
    xmlSchemaPtr schema = xmlSchemaParse(pctxt.get());
    if (!schema) {
        const QString detalhe = erros.erros.isEmpty() ? QString() : erros.erros.first().Mensagem;
        throw EVelmorante(QStringLiteral("Não foi possível ler o schema %1: %2").arg(QDir::toNativeSeparators(ArquivoSchema), detalhe));
    }
    cache.emplace(chave, schema);
    ++g_compilados;
    return schema;
}

} // namespace

int SchemasCompiladosTISS() { return g_compilados; }

QList<TErroXML> ValidarTextoContraSchema(const TTextoXML &Texto, const QString &ArquivoSchema)
{
    xmlSchemaPtr schema = schemaCompilado(ArquivoSchema);
    QList<TErroXML> erros;
    try {
        // One SAX pass against the compiled schema: no tree of the message is built.
        for (const TErroLeitura &e : ValidarFluxoXML(Texto, schema)) erros.append({e.Linha, e.Coluna, e.Mensagem, e.Codigo, e.Posicao});
    } catch (const EVelmorante &e) {
        // Refused before reading: one error that says why.
        erros.append({1, 1, e.message(), 0});
    }
    return erros;
}

QList<TErroXML> ValidarXMLContraSchema(const QString &Xml, const QString &ArquivoSchema)
{
    return ValidarTextoContraSchema(TTextoXML::DeTexto(Xml), ArquivoSchema);
}

namespace {

// The elements that are one guide, request or annex of a message.
bool ehElementoDeGuia(QStringView nome)
{
    static const QStringList nomes{
        QStringLiteral("guiaSP-SADT"), QStringLiteral("guiaConsulta"), QStringLiteral("guiaResumoInternacao"),
        QStringLiteral("guiaHonorarios"), QStringLiteral("guiaOdonto"), QStringLiteral("solicitacaoSP-SADT"),
        QStringLiteral("solicitacaoInternacao"), QStringLiteral("solicitacaoProrrogacao"),
        QStringLiteral("solicitacaoOdontologia"), QStringLiteral("anexoSolicitacaoQuimio"),
        QStringLiteral("anexoSolicitacaoRadio"), QStringLiteral("anexoSolicitacaoOPME")};
    for (const QString &n : nomes)
        if (nome == n) return true;
    return false;
}

// The provider's number of the guide open at the position: the first
// numeroGuiaPrestador after the last guide start tag before it.
QString guiaNaPosicao(const QString &xml, qsizetype pos)
{
    static const QRegularExpression inicio(QStringLiteral("<(?:[A-Za-z_][\\w.-]*:)?([A-Za-z][\\w.-]*)[\\s>]"));
    static const QRegularExpression numero(
        QStringLiteral("<(?:[A-Za-z_][\\w.-]*:)?(?:numeroGuiaPrestador|numeroGuiaAnexo)>\\s*([^<]*?)\\s*<"));
    qsizetype guia = -1;
    for (auto it = inicio.globalMatch(xml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedStart() > pos) break;
        if (ehElementoDeGuia(m.capturedView(1))) guia = m.capturedStart();
    }
    if (guia < 0) return {};
    const QRegularExpressionMatch n = numero.match(xml, guia);
    return n.hasMatch() ? n.captured(1) : QString();
}

// Line and column of the check (from 1) as a position in the text.
qsizetype posicaoNoTexto(const QString &xml, int linha, int coluna)
{
    qsizetype pos = 0;
    for (int l = 1; l < linha; ++l) {
        const qsizetype fim = xml.indexOf(u'\n', pos);
        if (fim < 0) return xml.size();
        pos = fim + 1;
    }
    return qMin<qsizetype>(xml.size(), pos + qMax(0, coluna - 1));
}

} // namespace

QString TFalhaMensagemTISS::Texto() const
{
    QString t = QStringLiteral("A mensagem é inválida pelo schema TISS %1").arg(Versao);
    if (!Guia.isEmpty()) t += QStringLiteral(", na guia %1").arg(Guia);
    t += QStringLiteral(": %1 (linha %2").arg(Erro.Mensagem.trimmed()).arg(Erro.Linha);
    if (Erro.Coluna > 0) t += QStringLiteral(", coluna %1").arg(Erro.Coluna);
    return t + u')';
}

bool MensagemTISSValida(const QString &Xml, const QString &PastaSchemas, TFalhaMensagemTISS &aFalha)
{
    const TTextoXML texto = TTextoXML::DeTexto(Xml);
    const QString versao = VersaoMensagemTISS(texto);
    if (versao.isEmpty())
        throw EVelmorante(QStringLiteral("A versão TISS da mensagem não foi encontrada: não há schema para validá-la "
                                         "(pasta de schemas: %1).")
                              .arg(QDir::toNativeSeparators(PastaSchemas)));
    const QString arquivo = ArquivoSchemaTISS(PastaSchemas, versao);
    if (arquivo.isEmpty())
        throw EVelmorante(QStringLiteral("Não há schema XSD da versão TISS %1 na pasta de schemas %2.")
                              .arg(QString(versao).replace(u'_', u'.'), QDir::toNativeSeparators(PastaSchemas)));
    const QList<TErroXML> erros = ValidarTextoContraSchema(texto, arquivo);
    if (erros.isEmpty()) return true;
    aFalha.Erro = erros.first();
    aFalha.Versao = QString(versao).replace(u'_', u'.');
    const qsizetype pos = aFalha.Erro.Posicao >= 0
                              ? QString::fromUtf8(texto.Bytes().left(aFalha.Erro.Posicao)).size()
                              : posicaoNoTexto(Xml, aFalha.Erro.Linha, aFalha.Erro.Coluna);
    aFalha.Guia = guiaNaPosicao(Xml, pos);
    return false;
}
