/*
 * Finds the XSD of a message's version, checks the message against it and explains the first error
 * in Portuguese. MensagemTISSValida drives this: it reads the version, locates the schema file,
 * and validates in one streaming pass against a compiled schema held in a process-wide cache. Only
 * a refused message pays for a second pass, which uses regular expressions over the text to find
 * the guide and the element path of the error. Compiling a schema temporarily replaces libxml2's
 * process-wide entity loader, so it happens under a lock. Each thread also remembers the last text
 * declared valid, to skip repeated work.
 */
#include "tiss/xml/uValidadorXSD.h"
#include "tiss/xml/uPastasSchemasTISS.h"

#include "platform/Errors.h"
#include "platform/Shell.h"
#include "tiss/xml/uLeitorXMLTISS.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThreadStorage>
#include <QUrl>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>

QStringList PastasSchemasTISS(const QString &Configurada)
{
    if (!Configurada.trimmed().isEmpty()) return {QDir::cleanPath(Configurada.trimmed())};
    QStringList pastas;
    // Keeps the order and drops repeats, so a program folder that is also the executable's folder
    // is searched, and named in an error, only once.
    const auto junta = [&pastas](const QString &pasta) {
        if (!pasta.isEmpty() && !pastas.contains(pasta)) pastas << pasta;
    };
    junta(QDir::cleanPath(Shell::programFolder() + QStringLiteral("/schemas")));
    // A program folder of the user's own still finds the schemas the build put beside the executable.
    const QString executavel = QFileInfo(Shell::executablePath()).absolutePath();
    if (!Shell::executablePath().isEmpty()) junta(QDir::cleanPath(executavel + QStringLiteral("/schemas")));
    const QString env = qEnvironmentVariable("VELMORANTE_SCHEMA_DIR").trimmed();
    if (!env.isEmpty()) junta(QDir::cleanPath(env));
    return pastas;
}

QString PastaSchemasTISS(const QString &Configurada)
{
    const QStringList pastas = PastasSchemasTISS(Configurada);
    for (const QString &p : pastas)
        if (QFileInfo(p).isDir()) return p;
    // The list has at least the configured or the program folder, so there is a path to name even
    // when no folder exists.
    return pastas.value(0);
}

QString ArquivoSchemaTISS(const QString &Pasta, const QString &VersaoArquivo)
{
    static const QRegularExpression re(QStringLiteral("^\\d_\\d\\d_\\d\\d$"));
    // The version may come from the message itself; demanding this shape keeps path separators and
    // ".." out of the file name built below.
    if (!re.match(VersaoArquivo).hasMatch()) return {};
    const QString nome = QStringLiteral("tissV") + VersaoArquivo + QStringLiteral(".xsd");
    // "4_03_00" is looked for as 4.03.00/tissV4_03_00.xsd first, then as tissV4_03_00.xsd directly
    // in the folder.
    const QString emPasta = Pasta + u'/' + QString(VersaoArquivo).replace(u'_', u'.') + u'/' + nome;
    if (QFileInfo(emPasta).isFile()) return emPasta;
    const QString direto = Pasta + u'/' + nome;
    if (QFileInfo(direto).isFile()) return direto;
    return {};
}

QString ArquivoSchemaTISS(const QStringList &Pastas, const QString &VersaoArquivo)
{
    // The folder order wins: a later folder is tried only when the earlier ones hold neither
    // layout of this version.
    for (const QString &pasta : Pastas)
        if (const QString arquivo = ArquivoSchemaTISS(pasta, VersaoArquivo); !arquivo.isEmpty()) return arquivo;
    return {};
}

QString LocalizaSchemaTISS(const QStringList &Pastas, const QString &VersaoArquivo)
{
    QStringList nativas;
    for (const QString &p : Pastas) nativas << QDir::toNativeSeparators(p);
    // One line, whatever the folders' names hold.
    const QString onde = (nativas.size() == 1 ? QStringLiteral("na pasta de schemas ") : QStringLiteral("nas pastas de schemas "))
                         + nativas.join(QStringLiteral(", ")).replace(QRegularExpression(QStringLiteral("[\\r\\n]+")), QStringLiteral(" "));
    if (VersaoArquivo.isEmpty())
        throw EVelmorante(QStringLiteral("A versão TISS da mensagem não foi encontrada: não há schema para validá-la (%1).").arg(onde));
    const QString arquivo = ArquivoSchemaTISS(Pastas, VersaoArquivo);
    if (arquivo.isEmpty())
        throw EVelmorante(QStringLiteral("Não há schema XSD da versão TISS %1 %2.").arg(QString(VersaoArquivo).replace(u'_', u'.'), onde));
    return arquivo;
}

namespace {

// Folder whose files a schema being read may include; anything else is refused.
thread_local QString g_pastaPermitida;
// The loader that was in place before the current compilation. It is shared by the process, unlike
// the permitted folder above, and is written by Ambiente.
xmlExternalEntityLoader g_loaderPadrao = nullptr;

// Stands in for libxml2's entity loader and passes on only existing files below the permitted
// folder. Anything else gets nullptr, which libxml2 takes as a failed load. A thread with no
// permitted folder set is refused every load.
xmlParserInputPtr carregadorSeguro(const char *url, const char *id, xmlParserCtxtPtr ctxt)
{
    if (url && !g_pastaPermitida.isEmpty()) {
        const QString s = QString::fromUtf8(url);
        const QUrl u(s);
        QString local;
        // Accepts file URLs and plain paths. The absolute-path test is for Windows, where QUrl
        // reads the drive letter of "C:/x" as a scheme. Another scheme, such as http, leaves local
        // empty and is refused.
        if (u.scheme() == QLatin1String("file")) local = u.toLocalFile();
        else if (u.scheme().isEmpty() || QDir::isAbsolutePath(s)) local = s;
        if (!local.isEmpty()) {
            // Canonical paths have ".." and symbolic links resolved, so the prefix test below
            // compares real locations. A file that does not exist gives an empty path and is
            // refused.
            const QString canon = QFileInfo(local).canonicalFilePath();
            const QString base = QFileInfo(g_pastaPermitida).canonicalFilePath();
            // The slash matters: without it a sibling folder such as "schemas-old" would pass as
            // being inside "schemas".
            if (!canon.isEmpty() && !base.isEmpty() && canon.startsWith(base + u'/') && g_loaderPadrao)
                return g_loaderPadrao(QFile::encodeName(canon).constData(), id, ctxt);
        }
    }
    return nullptr;
}

struct Coletor {
    QList<TErroXML> erros;
};

// libxml2's callback; data must be the Coletor given at registration. Warnings are dropped, so any
// entry in the list is an error. In libxml2's parser errors int2 holds the column.
void coletar(void *data, xmlErrorPtr e)
{
    if (!e || e->level == XML_ERR_WARNING) return;
    static_cast<Coletor *>(data)->erros.append(
        {e->line, e->int2, QString::fromUtf8(e->message ? e->message : "").trimmed(), e->code});
}

// Puts the safe loader and the error collector in place while a schema is compiled.
class Ambiente {
public:
    // The previous loader must be saved before the new one is installed, since the destructor puts
    // it back and carregadorSeguro delegates to it. The collector is held by pointer and must
    // outlive this object.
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
        // The error handler goes back to none, not to an earlier one; the loader goes back to the
        // one saved.
        xmlSetStructuredErrorFunc(nullptr, nullptr);
        xmlSetExternalEntityLoader(m_loader);
        g_pastaPermitida.clear();
    }

private:
    xmlExternalEntityLoader m_loader;
};

// Atomic because SchemasCompiladosTISS reads it without taking the cache's lock.
std::atomic<int> g_compilados{0};

// Compiled schemas by file, each compiled once per process and kept to its end.
xmlSchemaPtr schemaCompilado(const QString &ArquivoSchema)
{
    static std::mutex trava;
    static std::map<QString, xmlSchemaPtr> cache;
    // The absolute path is the key, so a relative and an absolute spelling of the same file share
    // one compiled schema.
    const QString chave = QFileInfo(ArquivoSchema).absoluteFilePath();
    // Held through the whole compilation: a second thread wanting the same schema waits and then
    // finds it in the cache, and two compilations never swap the process-wide loader at the same
    // time.
    std::lock_guard<std::mutex> guard(trava);
    const auto it = cache.find(chave);
    if (it != cache.end()) return it->second;

    // Declared before ambiente and the parser context, which both point to it, so it is destroyed
    // after them.
    Coletor erros;
    Ambiente ambiente(QFileInfo(chave).absolutePath(), &erros);
    std::unique_ptr<xmlSchemaParserCtxt, decltype(&xmlSchemaFreeParserCtxt)> pctxt(
        xmlSchemaNewParserCtxt(QFile::encodeName(chave).constData()), xmlSchemaFreeParserCtxt);
    if (!pctxt) throw EVelmorante(QStringLiteral("Não foi possível abrir o schema %1").arg(ArquivoSchema));
    xmlSchemaSetParserStructuredErrors(pctxt.get(), coletar, &erros);
    xmlSchemaPtr schema = xmlSchemaParse(pctxt.get());
    if (!schema) {
        // The first error is usually the cause and the later ones its consequences. Nothing is
        // cached on failure, so the next call tries the file again.
        const QString detalhe = erros.erros.isEmpty() ? QString() : erros.erros.first().Mensagem;
        throw EVelmorante(QStringLiteral("Não foi possível ler o schema %1: %2").arg(QDir::toNativeSeparators(ArquivoSchema), detalhe));
    }
    // The cache keeps the raw pointer and it is never freed; callers borrow it and must not free
    // it either.
    cache.emplace(chave, schema);
    ++g_compilados;
    return schema;
}

} // namespace

int SchemasCompiladosTISS() { return g_compilados; }

QList<TErroXML> ValidarTextoContraSchema(const TTextoXML &Texto, const QString &ArquivoSchema)
{
    // Outside the try on purpose of effect: a schema that cannot be opened or parsed raises to the
    // caller, while a message refused by the reader becomes an entry in the returned list.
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

// The elements that are one guide, request or annex of a message, with the
// word that names such a record.
const char *registroDoElemento(QStringView nome)
{
    static const struct {
        const char *elemento;
        const char *registro;
    } kRegistros[] = {{"guiaSP-SADT", "na guia"},           {"guiaConsulta", "na guia"},
                      {"guiaResumoInternacao", "na guia"},  {"guiaHonorarios", "na guia"},
                      {"guiaOdonto", "na guia"},            {"solicitacaoSP-SADT", "na guia"},
                      {"solicitacaoInternacao", "na guia"}, {"solicitacaoProrrogacao", "na guia"},
                      {"solicitacaoOdontologia", "na guia"}, {"anexoSolicitacaoQuimio", "no anexo"},
                      {"anexoSolicitacaoRadio", "no anexo"}, {"anexoSolicitacaoOPME", "no anexo"},
                      {"anexoSituacaoInicial", "no anexo"}};
    // Compares the local name exactly, case included. nullptr tells the caller that the element is
    // not a record.
    for (const auto &r : kRegistros)
        if (nome == QLatin1String(r.elemento)) return r.registro;
    return nullptr;
}

// The record open at the position: the first numeroGuiaPrestador (or
// numeroGuiaAnexo) after the last record start tag before it, with the
// words that name it ("na guia 12").
QString registroNaPosicao(const QString &xml, qsizetype pos, QString &numero)
{
    // Captures the tag name without its prefix. Closing tags do not match, because a letter or
    // underscore must follow the "<".
    static const QRegularExpression inicio(QStringLiteral("<(?:[A-Za-z_][\\w.-]*:)?([A-Za-z][\\w.-]*)[\\s>]"));
    static const QRegularExpression numeroGuia(
        QStringLiteral("<(?:[A-Za-z_][\\w.-]*:)?(?:numeroGuiaPrestador|numeroGuiaAnexo)>\\s*([^<]*?)\\s*<"));
    qsizetype guia = -1;
    const char *palavra = nullptr;
    for (auto it = inicio.globalMatch(xml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // A tag that starts exactly at the position still counts as open there.
        if (m.capturedStart() > pos) break;
        if (const char *r = registroDoElemento(m.capturedView(1))) {
            guia = m.capturedStart();
            palavra = r;
        }
    }
    // Cleared before any return, so the caller never keeps the number of an earlier message.
    numero.clear();
    if (guia < 0) return {};
    const QRegularExpressionMatch n = numeroGuia.match(xml, guia);
    if (n.hasMatch()) numero = n.captured(1);
    // For <ans:guiaConsulta> followed by <ans:numeroGuiaPrestador>12<, numero becomes "12" and the
    // result is "na guia 12". Without a number the result is empty, since the words alone would
    // not identify a record.
    return numero.isEmpty() ? QString() : QString::fromLatin1(palavra) + u' ' + numero;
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

// "ans:guiaConsulta" gives "guiaConsulta"; a name without a prefix comes back unchanged.
QString localDe(QStringView nome)
{
    const qsizetype dois = nome.indexOf(u':');
    return (dois >= 0 ? nome.mid(dois + 1) : nome).toString();
}

// The path of the element the error names, from the elements open at the
// position the validator had read: that element is open there, or it is
// the last one closed before it (the validator speaks once it is read).
QString caminhoNaPosicao(const QString &xml, qsizetype pos, const QString &elemento)
{
    static const QRegularExpression marca(QStringLiteral("<(/?)([A-Za-z_][\\w.:-]*)[^>]*?(/?)>"));
    // abertos is the stack of open elements; ultimoFechado is the full path of the element closed
    // most recently, kept because an error may arrive just after its element has left the stack.
    QStringList abertos, ultimoFechado;
    for (auto it = marca.globalMatch(xml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedStart() >= pos) break;
        const QString nome = localDe(m.capturedView(2));
        if (!m.capturedView(1).isEmpty()) {
            // Copied before the pop, so the path still ends in the element being closed.
            ultimoFechado = abertos;
            if (!abertos.isEmpty()) abertos.removeLast();
        } else if (!m.capturedView(3).isEmpty()) {
            // A self-closing element never enters the stack, but it does count as the last one
            // closed.
            ultimoFechado = abertos;
            ultimoFechado << nome;
        } else {
            abertos << nome;
        }
    }
    // With "<a><b>x</b>" read and the error naming b, the stack is [a] and the last closed path is
    // [a, b], so the result is "a/b". When the named element is neither open nor the last closed,
    // it is placed below the open ones.
    if (elemento.isEmpty() || (!abertos.isEmpty() && abertos.last() == elemento)) return abertos.join(u'/');
    if (!ultimoFechado.isEmpty() && ultimoFechado.last() == elemento) return ultimoFechado.join(u'/');
    return (abertos << elemento).join(u'/');
}

// The local name in "Element '{ns}name'" of a libxml2 schema error.
QString elementoDoErro(const QString &mensagem)
{
    static const QRegularExpression re(QStringLiteral("^Element '(?:\\{[^}]*\\})?([^']+)'"));
    const QRegularExpressionMatch m = re.match(mensagem);
    // A message that does not start by naming an element gives an empty name, and caminhoNaPosicao
    // then returns just the path of the open elements.
    return m.hasMatch() ? localDe(m.capturedView(1)) : QString();
}

// "( {ns}a, {ns}b )" as "a, b".
QString esperados(QString lista)
{
    static const QRegularExpression ns(QStringLiteral("\\{[^}]*\\}"));
    lista.remove(ns);
    return lista.remove(u'(').remove(u')').simplified();
}

// The last text declared valid on this thread. Holding the QString keeps its shared buffer alive,
// so the address cannot be reused by another text, and a write to another copy moves that copy to
// a new buffer. This is what lets MensagemTISSValida compare pointers instead of contents.
QThreadStorage<QString> g_ultimaValida;

} // namespace

QString ErroSchemaEmPortugues(const QString &Mensagem)
{
    const QString m = Mensagem.trimmed();
    static const QRegularExpression prefixo(QStringLiteral("^Element '[^']*'(?:, attribute '[^']*')?: "));
    // The element and attribute prefix is cut off first, because the patterns below are anchored
    // at the start of the explanation itself.
    const QString corpo = QString(m).remove(prefixo);
    struct Forma {
        const char *padrao;
        const char *texto;   // %1, %2: the captures
    };
    // The first match wins, so order counts: the bare "This element is not expected" has no end
    // anchor and would also match the two longer forms, losing their list of expected elements. It
    // must stay after them.
    static const Forma kFormas[] = {
        {"^\\[facet 'maxLength'\\] The value has a length of '(\\d+)'; this exceeds the allowed maximum length of '(\\d+)'\\.",
         "o valor tem %1 caracteres; o máximo é %2"},
        {"^\\[facet 'minLength'\\] The value has a length of '(\\d+)'; this underruns the allowed minimum length of '(\\d+)'\\.",
         "o valor tem %1 caracteres; o mínimo é %2"},
        {"^\\[facet 'pattern'\\] The value '(.*)' is not accepted by the pattern '(.*)'\\.",
         "o valor \"%1\" não tem a forma que o schema pede (%2)"},
        {"^\\[facet 'enumeration'\\] The value '(.*)' is not an element of the set \\{(.*)\\}\\.",
         "o valor \"%1\" não é um dos códigos aceitos (%2)"},
        {"^\\[facet '(?:maxInclusive|maxExclusive|totalDigits)'\\] The value '(.*)' .*'(.*)'\\.",
         "o valor \"%1\" passa do limite do schema (%2)"},
        {"^\\[facet '(?:minInclusive|minExclusive)'\\] The value '(.*)' .*'(.*)'\\.",
         "o valor \"%1\" fica abaixo do limite do schema (%2)"},
        {"^'(.*)' is not a valid value of the (?:atomic|local atomic|union) type '?([^']*)'?\\.",
         "o valor \"%1\" não é válido para o tipo %2"},
        {"^This element is not expected\\. Expected is one of (\\(.*\\))\\.", "elemento fora do lugar; era esperado um de: %1"},
        {"^This element is not expected\\. Expected is (\\(.*\\))\\.", "elemento fora do lugar; era esperado: %1"},
        {"^This element is not expected\\.", "elemento fora do lugar"},
        {"^Missing child element\\(s\\)\\. Expected is one of (\\(.*\\))\\.", "faltam elementos; era esperado um de: %1"},
        {"^Missing child element\\(s\\)\\. Expected is (\\(.*\\))\\.", "faltam elementos; era esperado: %1"},
        {"^Character content other than whitespace is not allowed because the content type is 'element-only'\\.",
         "o elemento não pode ter texto, só elementos"},
    };
    for (const Forma &f : kFormas) {
        const QRegularExpression re(QString::fromUtf8(f.padrao));
        const QRegularExpressionMatch r = re.match(corpo);
        if (!r.hasMatch()) continue;
        QString t = QString::fromUtf8(f.texto);
        // Captures fill %1 and %2 in order: lengths of '800' and '500' under maxLength give "o
        // valor tem 800 caracteres; o máximo é 500". A capture that starts with "(" is a list of
        // elements and loses its namespaces and parentheses.
        for (int c = 1; c <= r.lastCapturedIndex(); ++c) {
            const QString v = r.captured(c);
            t = t.arg(v.startsWith(u'(') ? esperados(v) : v);
        }
        return t;
    }
    // A message no pattern knows is shown in libxml2's own words, with its prefix, so no error
    // goes unexplained.
    return m;
}

// Builds one sentence, leaving out the record or the path when it is empty: "A mensagem é inválida
// pelo schema TISS 4.03.00, na guia 12, no elemento a/b: elemento fora do lugar".
QString TFalhaMensagemTISS::Texto() const
{
    QString t = QStringLiteral("A mensagem é inválida pelo schema TISS %1").arg(Versao);
    if (!Registro.isEmpty()) t += QStringLiteral(", ") + Registro;
    if (!Caminho.isEmpty()) t += QStringLiteral(", no elemento ") + Caminho;
    return t + QStringLiteral(": ") + ErroSchemaEmPortugues(Erro.Mensagem);
}

// Takes the caller's word: nothing is validated here, so call it only with a text that has just
// passed. Each call replaces the text remembered for this thread.
void LembraMensagemValida(const QString &Xml) { g_ultimaValida.setLocalData(Xml); }

bool MensagemTISSValida(const QString &Xml, const QString &PastaSchemas, TFalhaMensagemTISS &aFalha)
{
    return MensagemTISSValida(Xml, QStringList{PastaSchemas}, aFalha);
}

bool MensagemTISSValida(const QString &Xml, const QStringList &PastasSchemas, TFalhaMensagemTISS &aFalha)
{
    // The same buffer the numbering road checked: the text has not changed since.
    if (g_ultimaValida.hasLocalData()) {
        // Same address and same size mean the same unchanged buffer, so the answer comes without
        // locating a schema. An equal text in another buffer is validated again.
        const QString &ultima = g_ultimaValida.localData();
        if (!Xml.isEmpty() && ultima.constData() == Xml.constData() && ultima.size() == Xml.size()) return true;
    }
    const TTextoXML texto = TTextoXML::DeTexto(Xml);
    const QString versao = VersaoMensagemTISS(texto);
    // Raises when the version is empty or no folder has its schema, so a false result means the
    // message was checked and refused.
    const QString arquivo = LocalizaSchemaTISS(PastasSchemas, versao);
    const QList<TErroXML> erros = ValidarTextoContraSchema(texto, arquivo);
    // aFalha is left untouched on success; read it only after a false result.
    if (erros.isEmpty()) return true;
    // The second pass, for a refused message only.
    aFalha.Erro = erros.first();
    aFalha.Versao = QString(versao).replace(u'_', u'.');
    // Posicao counts UTF-8 bytes while the searches below index UTF-16 units, so the bytes before
    // it are decoded and measured: "<a>ç" is 5 bytes but 4 units. Without a byte position, the
    // line and column are used.
    const qsizetype pos = aFalha.Erro.Posicao >= 0
                              ? QString::fromUtf8(texto.Bytes().left(aFalha.Erro.Posicao)).size()
                              : posicaoNoTexto(Xml, aFalha.Erro.Linha, aFalha.Erro.Coluna);
    aFalha.Registro = registroNaPosicao(Xml, pos, aFalha.Guia);
    aFalha.Caminho = caminhoNaPosicao(Xml, pos, elementoDoErro(aFalha.Erro.Mensagem));
    return false;
}
