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
        for (const TErroLeitura &e : ValidarFluxoXML(Texto, schema)) erros.append({e.Linha, e.Coluna, e.Mensagem, e.Codigo});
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
