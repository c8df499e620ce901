#include "tiss/xml/uValidadorXSD.h"

#include "platform/Errors.h"
#include "platform/Shell.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>
#include <memory>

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
    TErroXML erro;
    erro.Linha = e->line;
    erro.Coluna = e->int2;
    if (e->node && (erro.Linha == 0 || erro.Linha >= 65535)) {
        const long l = xmlGetLineNo(static_cast<xmlNodePtr>(e->node));
        if (l > 0) erro.Linha = int(l);
    }
    erro.Mensagem = QString::fromUtf8(e->message ? e->message : "").trimmed();
    erro.Codigo = e->code;
    static_cast<Coletor *>(data)->erros.append(erro);
}

// Puts the safe loader and the error collector in place for one check.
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

} // namespace

QList<TErroXML> ValidarXMLContraSchema(const QString &Xml, const QString &ArquivoSchema)
{
    const QString pasta = QFileInfo(ArquivoSchema).absolutePath();
    Coletor schemaErros;
    Ambiente ambiente(pasta, &schemaErros);

    std::unique_ptr<xmlSchemaParserCtxt, decltype(&xmlSchemaFreeParserCtxt)> pctxt(
        xmlSchemaNewParserCtxt(QFile::encodeName(QFileInfo(ArquivoSchema).absoluteFilePath()).constData()),
        xmlSchemaFreeParserCtxt);
    if (!pctxt) throw EVelmorante(QStringLiteral("Não foi possível abrir o schema %1").arg(ArquivoSchema));
    xmlSchemaSetParserStructuredErrors(pctxt.get(), coletar, &schemaErros);
    std::unique_ptr<xmlSchema, decltype(&xmlSchemaFree)> schema(xmlSchemaParse(pctxt.get()), xmlSchemaFree);
    if (!schema) {
        const QString detalhe = schemaErros.erros.isEmpty() ? QString() : schemaErros.erros.first().Mensagem;
        throw EVelmorante(QStringLiteral("Não foi possível ler o schema %1: %2").arg(QDir::toNativeSeparators(ArquivoSchema), detalhe));
    }

    Coletor docErros;
    xmlSetStructuredErrorFunc(&docErros, coletar);
    const QByteArray utf8 = Xml.toUtf8();
    // The text is already decoded: its declaration's encoding no longer applies.
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
        xmlReadMemory(utf8.constData(), int(utf8.size()), "mensagem.xml", "UTF-8", XML_PARSE_NONET | XML_PARSE_BIG_LINES),
        xmlFreeDoc);
    if (!doc) {
        if (docErros.erros.isEmpty()) docErros.erros.append({0, 0, QStringLiteral("XML mal formado"), 0});
        return docErros.erros;
    }

    std::unique_ptr<xmlSchemaValidCtxt, decltype(&xmlSchemaFreeValidCtxt)> vctxt(xmlSchemaNewValidCtxt(schema.get()),
                                                                                  xmlSchemaFreeValidCtxt);
    if (!vctxt) throw EVelmorante(QStringLiteral("Não foi possível preparar a validação do XML"));
    xmlSchemaSetValidStructuredErrors(vctxt.get(), coletar, &docErros);
    const int rc = xmlSchemaValidateDoc(vctxt.get(), doc.get());
    if (rc != 0 && docErros.erros.isEmpty())
        docErros.erros.append({0, 0, QStringLiteral("O XML não é válido segundo o schema"), rc});
    return docErros.erros;
}
