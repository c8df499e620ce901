/*
 * Reads XML messages with libxml2 in two ways: a reader that steps node by node, and a parser
 * whose events go straight into the schema validator. Both check the raw bytes first, hold nesting
 * and attribute counts to the same limits and put errors in the same form. On the reader sits one
 * pass that digests element texts, picks up the stored hash and chooses the version; the summary
 * and the version lookup both run it, while the plain limits check only drains the reader. A
 * failed reading sets a flag, and the caller must then ask for the exception.
 */
#include "tiss/xml/uLeitorXMLTISS.h"

#include "platform/Errors.h"

#include <QByteArrayView>
#include <QCryptographicHash>
#include <QRegularExpression>
#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxml/SAX2.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlreader.h>
#include <libxml/xmlschemas.h>

#include <cstring>
#include <memory>

TTextoXML TTextoXML::DeArquivo(const QByteArray &Bytes)
{
    // m_utf8 stays false, so Codificacao() gives nullptr and the parser follows the file's own
    // declaration.
    TTextoXML t;
    t.m_bytes = Bytes;
    return t;
}

TTextoXML TTextoXML::DeTexto(const QString &Texto)
{
    TTextoXML t;
    t.m_bytes = Texto.toUtf8();
    t.m_utf8 = true;
    return t;
}

TTextoXML TTextoXML::DeBytesUTF8(const QByteArray &Bytes)
{
    TTextoXML t;
    t.m_bytes = Bytes;
    t.m_utf8 = true;
    return t;
}

void VerificarPrologoXML(const TTextoXML &Texto) { VerificarLimitesBytesXML(Texto.Bytes()); }

// ---------------------------------------------------------------------------

TLeitorXML::TLeitorXML(const TTextoXML &Texto)
{
    // Checked before the reader exists: a refused text raises here with m_reader still null, so
    // there is nothing to free.
    VerificarPrologoXML(Texto);
    xmlInitParser();
    const QByteArray &b = Texto.Bytes();
    // A text decoded to UTF-8 may still declare ISO-8859-1; if that declaration were followed, the
    // bytes C3 A9 of "é" would be read as two characters.
    m_reader = xmlReaderForMemory(b.constData(), int(b.size()), "mensagem.xml", Texto.Codificacao(),
                                  XML_PARSE_NONET | XML_PARSE_BIG_LINES |
                                      (Texto.Codificacao() ? XML_PARSE_IGNORE_ENC : 0));
    if (!m_reader) throw EVelmorante(QStringLiteral("Não foi possível preparar a leitura do XML."));
    // The handler keeps this address, so the object must stay where it was built while the reader
    // lives.
    xmlTextReaderSetStructuredErrorHandler(
        m_reader, [](void *arg, xmlErrorPtr e) { TLeitorXML::Coletar(arg, e); }, this);
}

TLeitorXML::~TLeitorXML()
{
    if (m_reader) xmlFreeTextReader(m_reader);
}

namespace {
// A libxml2 error as the program tells it.
TErroLeitura traduzErro(const xmlError *e)
{
    TErroLeitura r;
    r.Linha = e->line;
    r.Coluna = e->int2;
    r.Codigo = e->code;
    const QString detalhe = QString::fromUtf8(e->message ? e->message : "").trimmed();
    // The validator's messages stand alone and go through as they are; the parser's are framed
    // with the place where it stood.
    if (e->domain == XML_FROM_SCHEMASV || e->domain == XML_FROM_NAMESPACE) {
        r.Mensagem = detalhe;
    } else if (e->code == XML_ERR_INVALID_CHAR || e->code == XML_ERR_INVALID_ENCODING ||
               e->code == XML_ERR_UNKNOWN_ENCODING || e->code == XML_ERR_UNSUPPORTED_ENCODING) {
        r.Mensagem = QStringLiteral("A mensagem tem bytes que não são caracteres válidos na sua codificação "
                                    "(linha %1): %2")
                         .arg(r.Linha)
                         .arg(detalhe.section(u'\n', 0, 0));
    } else if (detalhe.contains(QLatin1String("Excessive depth"))) {
        r.Mensagem = MensagemProfundidadeXML(r.Linha);
    } else {
        r.Mensagem = QStringLiteral("XML mal formado na linha %1, coluna %2: %3").arg(r.Linha).arg(r.Coluna).arg(detalhe);
    }
    return r;
}
} // namespace

void TLeitorXML::Coletar(void *leitor, void *erro)
{
    const auto *e = static_cast<const xmlError *>(erro);
    if (!e || e->level == XML_ERR_WARNING) return;
    // The first errors; the one that stops the reading always.
    auto &erros = static_cast<TLeitorXML *>(leitor)->m_erros;
    if (e->level == XML_ERR_FATAL || erros.size() < kErrosMaximosXMLTISS) erros.append(traduzErro(e));
}

namespace {
// The SAX validation's state: the errors, and the limits of nesting and
// attributes kept by the element callback (the parser's own depth counter).
struct EstadoValidacao {
    QList<TErroLeitura> erros;
    qint64 alem = 0;
    bool parou = false;
    xmlParserCtxtPtr ctxt = nullptr;
};
// The callbacks reach the state through this pointer, since the error handler is registered with a
// null context. One pointer per thread keeps the errors of parallel validations apart.
thread_local EstadoValidacao *g_validacao = nullptr;

void inicioElemento(void *ctx, const xmlChar *, const xmlChar *, const xmlChar *, int, const xmlChar **, int atributos,
                    int, const xmlChar **)
{
    auto *ctxt = static_cast<xmlParserCtxtPtr>(ctx);
    if (!g_validacao || g_validacao->parou) return;
    // The element being opened is not yet on the name stack, so nameNr is its depth with the root
    // at 0, the same measure Ler() compares with the limit.
    const bool fundo = ctxt->nameNr >= kProfundidadeMaximaXMLTISS;
    if (!fundo && atributos <= kAtributosMaximosXMLTISS) return;
    // Set before the parser is stopped: coletaValidacao then drops whatever is reported later, and
    // this message stays the last.
    g_validacao->parou = true;
    const int linha = xmlSAX2GetLineNumber(ctxt);
    g_validacao->erros.append({linha, 0, 0, fundo ? MensagemProfundidadeXML(linha) : MensagemAtributosXML(linha)});
    xmlStopParser(ctxt);
}

// Where the validator is in the text, for the line of its errors.
int localizacao(void *ctx, const char **arquivo, unsigned long *linha)
{
    auto *ctxt = static_cast<xmlParserCtxtPtr>(ctx);
    if (arquivo) *arquivo = nullptr;
    if (linha) *linha = ctxt && ctxt->input ? static_cast<unsigned long>(ctxt->input->line) : 0;
    return 0;
}

void coletaValidacao(void *, xmlErrorPtr e)
{
    if (!g_validacao || !e || e->level == XML_ERR_WARNING || g_validacao->parou) return;
    const bool fatal = e->level == XML_ERR_FATAL;
    // Past the limit an ordinary error is only counted, so the list stays short; a fatal one is
    // still kept, as it tells why the reading ended.
    if (!fatal && g_validacao->erros.size() >= kErrosMaximosXMLTISS) {
        ++g_validacao->alem;
        return;
    }
    TErroLeitura erro = traduzErro(e);
    // One line holds a whole message: where in it the error fell is told by the bytes read.
    if (g_validacao->ctxt) erro.Posicao = xmlByteConsumed(g_validacao->ctxt);
    g_validacao->erros.append(std::move(erro));
}

// The count of the errors not kept, before the one that stopped the reading.
void fechaErros(QList<TErroLeitura> &Erros, qint64 Alem)
{
    if (Alem == 0) return;
    // This index is the place just after the first kErrosMaximosXMLTISS errors: a fatal error
    // stored there moves one place on and remains last.
    Erros.insert(qMin<qsizetype>(Erros.size(), kErrosMaximosXMLTISS), {0, 0, 0, MensagemErrosAlemDoLimite(Alem)});
}
} // namespace

QList<TErroLeitura> ValidarFluxoXML(const TTextoXML &Texto, void *Schema)
{
    VerificarPrologoXML(Texto);
    xmlInitParser();
    const QByteArray &b = Texto.Bytes();
    EstadoValidacao estado;
    // No tree and no reader nodes: the parser's events go straight to the
    // validator, with only the nesting counted on the way.
    xmlSAXHandler sax{};
    // This mark makes libxml2 treat the handler as SAX2; without it startElementNs and serror
    // would not be called.
    sax.initialized = XML_SAX2_MAGIC;
    sax.startElementNs = inicioElemento;
    sax.serror = coletaValidacao;
    // Fed from the text in chunks: the parser keeps no copy of a big message.
    struct Fonte {
        const QByteArray *bytes;
        qsizetype pos = 0;
    } fonte{&b};
    const auto ler = [](void *ctx, char *buffer, int len) -> int {
        auto *f = static_cast<Fonte *>(ctx);
        // Gives 0 once pos reaches the end, which libxml2 takes as the end of input: 10 bytes
        // asked for 4 at a time come as 4, 4, 2 and 0.
        const int n = int(qMin<qsizetype>(len, f->bytes->size() - f->pos));
        memcpy(buffer, f->bytes->constData() + f->pos, size_t(n));
        f->pos += n;
        return n;
    };
    // fonte is declared before the context and so outlives the parser that reads from it. With
    // null user data the context itself becomes the argument of inicioElemento.
    std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)> ctxt(
        xmlCreateIOParserCtxt(&sax, nullptr, ler, nullptr, &fonte, XML_CHAR_ENCODING_NONE), xmlFreeParserCtxt);
    if (!ctxt) throw EVelmorante(QStringLiteral("Não foi possível preparar a leitura do XML."));
    xmlCtxtUseOptions(ctxt.get(), XML_PARSE_NONET | XML_PARSE_BIG_LINES | (Texto.Codificacao() ? XML_PARSE_IGNORE_ENC : 0));
    // The context was created with no encoding and the declaration is being ignored, so UTF-8 has
    // to be set by hand.
    if (Texto.Codificacao()) xmlSwitchEncoding(ctxt.get(), XML_CHAR_ENCODING_UTF8);

    std::unique_ptr<xmlSchemaValidCtxt, decltype(&xmlSchemaFreeValidCtxt)> valid(
        xmlSchemaNewValidCtxt(static_cast<xmlSchemaPtr>(Schema)), xmlSchemaFreeValidCtxt);
    if (!valid) throw EVelmorante(QStringLiteral("Não foi possível preparar a validação do XML"));
    xmlSchemaSetValidStructuredErrors(valid.get(), coletaValidacao, nullptr);
    xmlSchemaValidateSetLocator(valid.get(), localizacao, ctxt.get());
    // The validator stands in the parser's handler and hands the events on to ours.
    xmlSchemaSAXPlugPtr plug = xmlSchemaSAXPlug(valid.get(), &ctxt->sax, &ctxt->userData);
    if (!plug) throw EVelmorante(QStringLiteral("Não foi possível preparar a validação do XML"));

    // From here until the pointer is put back, the callbacks write into estado.
    EstadoValidacao *anterior = g_validacao;
    estado.ctxt = ctxt.get();
    g_validacao = &estado;
    xmlSetStructuredErrorFunc(nullptr, coletaValidacao);
    xmlParseDocument(ctxt.get());
    const bool bemFormado = ctxt->wellFormed != 0;
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    g_validacao = anterior;
    // Must happen while valid and ctxt both still exist, as the plug refers to the two of them.
    xmlSchemaSAXUnplug(plug);   // our handler back in the context, freed with it
    fechaErros(estado.erros, estado.alem);
    // An empty list alone does not prove validity, so the verdicts of the parser and of the
    // validator are asked as well; a text that fails either one leaves with at least one entry.
    if (estado.erros.isEmpty() && (!bemFormado || xmlSchemaIsValid(valid.get()) != 1))
        estado.erros.append({0, 0, 0, bemFormado ? QStringLiteral("O XML não é válido segundo o schema")
                                                  : QStringLiteral("XML mal formado")});
    return estado.erros;
}

bool TLeitorXML::Ler()
{
    // A failure is final: later calls return false without touching the reader.
    if (m_falhou) return false;
    const int rc = xmlTextReaderRead(m_reader);
    if (rc < 0) {
        m_falhou = true;
        // LevantarSeFalhou() takes the last entry, so a failure must not leave the list empty.
        if (m_erros.isEmpty()) m_erros.append({0, 0, 0, QStringLiteral("XML mal formado")});
        // The fatal error is the one that stopped the reading; validity errors before it stay listed.
        return false;
    }
    if (rc == 0) return false;
    const int tipo = Tipo();
    // The DOCTYPE node comes before the root element, so such a text ends here before an element
    // is handed to the caller.
    if (tipo == XML_READER_TYPE_DOCUMENT_TYPE || tipo == XML_READER_TYPE_ENTITY_REFERENCE ||
        tipo == XML_READER_TYPE_ENTITY) {
        m_falhou = true;
        m_erros.append({xmlTextReaderGetParserLineNumber(m_reader), 0, 0, MensagemDoctypeXML()});
        return false;
    }
    if (tipo == XML_READER_TYPE_ELEMENT) {
        // The root has depth 0, so with a limit of N the depths 0 to N-1 pass and depth N is
        // refused.
        const bool fundo = Profundidade() >= kProfundidadeMaximaXMLTISS;
        if (fundo || xmlTextReaderAttributeCount(m_reader) > kAtributosMaximosXMLTISS) {
            m_falhou = true;
            const int linha = xmlTextReaderGetParserLineNumber(m_reader);
            m_erros.append({linha, 0, 0, fundo ? MensagemProfundidadeXML(linha) : MensagemAtributosXML(linha)});
            return false;
        }
    }
    return true;
}

void TLeitorXML::LevantarSeFalhou() const
{
    if (!m_falhou) return;
    // The error that stopped the reading is the last one.
    throw EVelmorante(m_erros.last().Mensagem);
}

int TLeitorXML::Tipo() const { return xmlTextReaderNodeType(m_reader); }
int TLeitorXML::Profundidade() const { return xmlTextReaderDepth(m_reader); }
bool TLeitorXML::Vazio() const { return xmlTextReaderIsEmptyElement(m_reader) == 1; }

QString TLeitorXML::NomeLocal() const
{
    const xmlChar *n = xmlTextReaderConstLocalName(m_reader);
    const QString nome = QString::fromUtf8(reinterpret_cast<const char *>(n ? n : BAD_CAST ""));
    // An undeclared prefix leaves the whole name.
    return nome.section(u':', -1);
}

QString TLeitorXML::Namespace() const
{
    const xmlChar *n = xmlTextReaderConstNamespaceUri(m_reader);
    return n ? QString::fromUtf8(reinterpret_cast<const char *>(n)) : QString();
}

const char *TLeitorXML::ValorUtf8() const
{
    // The pointer belongs to the reader and lasts until the next Ler(); a caller that needs the
    // text later must copy it, as Passagem does.
    const xmlChar *v = xmlTextReaderConstValue(m_reader);
    return v ? reinterpret_cast<const char *>(v) : "";
}

// ---------------------------------------------------------------------------

namespace {

// The three digests of the hash rule, fed with each text as it is met.
class Digestos {
public:
    Digestos()
        : m_ascii(QCryptographicHash::Md5), m_latin1(QCryptographicHash::Md5), m_utf8(QCryptographicHash::Md5)
    {
    }
    // Derives the two narrower forms from the UTF-8 bytes in one walk. Each call extends the
    // running digests, so the result is that of the texts joined in document order with nothing
    // between them.
    void Adicionar(const QByteArray &utf8)
    {
        m_utf8.addData(utf8);
        m_a.resize(0);
        m_l.resize(0);
        const auto *p = reinterpret_cast<const unsigned char *>(utf8.constData());
        const qsizetype n = utf8.size();
        for (qsizetype i = 0; i < n;) {
            const unsigned char c = p[i];
            if (c < 0x80) {
                m_a += char(c);
                m_l += char(c);
                ++i;
                continue;
            }
            // One "?" per character outside the form, whatever its length.
            const int largura = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
            m_a += '?';
            // Lead bytes up to C3 encode U+0080 to U+00FF, the range that fits one byte: C3 A9
            // gives (3 << 6) | 0x29 = 0xE9, "é". The test of i + 1 keeps a cut sequence from being
            // read past its end.
            if (c <= 0xC3 && i + 1 < n) m_l += char(((c & 0x1F) << 6) | (p[i + 1] & 0x3F));
            else m_l += '?';
            i += largura;
        }
        m_ascii.addData(m_a);
        m_latin1.addData(m_l);
    }
    void Resultado(TResumoMensagemTISS &r) const
    {
        r.HashASCII = QString::fromLatin1(m_ascii.result().toHex().toUpper());
        r.HashLatin1 = QString::fromLatin1(m_latin1.result().toHex().toUpper());
        r.HashUtf8 = QString::fromLatin1(m_utf8.result().toHex().toUpper());
    }

private:
    QCryptographicHash m_ascii, m_latin1, m_utf8;
    QByteArray m_a, m_l;
};

// The lower number wins, so versaoPadrao beats versao whichever comes first; -1 marks a name that
// gives no version.
int prioridadeVersao(const QString &nome)
{
    if (nome == QLatin1String("versaoPadrao")) return 0;
    if (nome == QLatin1String("versao")) return 1;
    if (nome == QLatin1String("Padrao")) return 2;
    return -1;
}

// One pass: texts of the elements with a single text node, the hash element
// and the version. Stops after the header when only the version is asked.
class Passagem {
public:
    Passagem(const TTextoXML &texto, bool soVersao, bool digerir)
        : m_leitor(texto), m_soVersao(soVersao), m_digerir(digerir)
    {
    }

    void Executar()
    {
        while (m_leitor.Ler()) {
            switch (m_leitor.Tipo()) {
            case XML_READER_TYPE_ELEMENT: Abrir(); break;
            case XML_READER_TYPE_TEXT:
            case XML_READER_TYPE_CDATA:
                // A text node lies one level below its element. Once a child element has opened,
                // m_folha no longer matches the parent, so text mixed with children is not taken.
                // Counting goes on past the first node because a second one disqualifies the
                // element.
                if (m_folha == m_leitor.Profundidade() - 1 && ++m_textos == 1) m_texto = m_leitor.ValorUtf8();
                break;
            case XML_READER_TYPE_END_ELEMENT:
                Fechar();
                // The header is read to its end before stopping, since a preferred version element
                // may follow a less preferred one. With no version found yet the pass goes on.
                if (m_soVersao && m_fimCabecalho && m_prioridade >= 0) return;
                break;
            default: break;   // blanks between elements, comments, instructions
            }
        }
    }

    TLeitorXML m_leitor;
    TResumoMensagemTISS resumo;
    Digestos digestos;

private:
    void Abrir()
    {
        const int prof = m_leitor.Profundidade();
        if (prof == 0) {
            resumo.RaizNome = m_leitor.NomeLocal();
            resumo.RaizNamespace = m_leitor.Namespace();
        }
        const QString nome = m_leitor.NomeLocal();
        if (!resumo.TemHash && nome == QLatin1String("hash")) {
            resumo.TemHash = true;
            m_profHash = prof;
        }
        // Cutting the list to this depth drops the names of closed elements and leaves the open
        // ancestors, so Fechar() can find its name by depth.
        m_nomes.resize(prof + 1);
        m_nomes[prof] = nome;
        m_textos = 0;
        m_texto.clear();
        m_folha = m_leitor.Vazio() ? -1 : prof;
        // The reader gives no end node for a self-closed element, so it is closed here; otherwise
        // an empty hash element would leave m_profHash set and keep later texts out of the
        // digests.
        if (m_leitor.Vazio()) Fim(prof, nome, false);
    }

    void Fechar()
    {
        const int prof = m_leitor.Profundidade();
        const QString &nome = prof < m_nomes.size() ? m_nomes[prof] : QString();
        Fim(prof, nome, m_folha == prof && m_textos == 1);
        m_folha = -1;
    }

    void Fim(int prof, const QString &nome, bool umTexto)
    {
        // Texts at or below the open hash element stay out of the digests, because the hash cannot
        // be part of what it is computed from.
        const bool dentroDoHash = m_profHash >= 0 && prof >= m_profHash;
        if (umTexto) {
            if (dentroDoHash) resumo.HashArmazenado = QString::fromUtf8(m_texto).trimmed();
            else if (m_digerir) digestos.Adicionar(m_texto);
            const int p = prioridadeVersao(nome);
            // The comparison is strict, so of two elements with the same name the first stays. The
            // text "4.03.00" is stored as "4_03_00".
            if (p >= 0 && (m_prioridade < 0 || p < m_prioridade)) {
                m_prioridade = p;
                resumo.Versao = QString::fromUtf8(m_texto).left(7).replace(u'.', u'_');
            }
        }
        if (prof == m_profHash) m_profHash = -2;   // the first hash element only
        if (nome == QLatin1String("cabecalho")) m_fimCabecalho = true;
    }

    bool m_soVersao;
    bool m_digerir;
    QList<QString> m_nomes;
    int m_folha = -1;       // depth of the element whose text nodes are counted
    int m_textos = 0;
    QByteArray m_texto;
    int m_profHash = -1;    // -1 none yet, -2 passed
    int m_prioridade = -1;
    bool m_fimCabecalho = false;
};

} // namespace

bool TResumoMensagemTISS::HashConfere() const
{
    const QString s = HashArmazenado.toUpper();
    // Without this test an empty stored hash would equal digests that were not computed, as after
    // a pass that only sought the version.
    if (s.isEmpty()) return false;
    return s == HashASCII || s == HashLatin1 || s == HashUtf8;
}

TResumoMensagemTISS ExaminarMensagemTISS(const TTextoXML &Texto)
{
    Passagem p(Texto, false, true);
    p.Executar();
    // Comes before the digests are taken: those of a reading cut short cover only part of the
    // texts.
    p.m_leitor.LevantarSeFalhou();
    p.digestos.Resultado(p.resumo);
    return p.resumo;
}

namespace {

// A text broken near its header loses the nodes the parser had not handed
// over yet: the version tag is then looked up as a tag, by its local name,
// in the text's start.
QString versaoPorMarcacao(const QByteArray &bytes)
{
    static const QRegularExpression re(
        QStringLiteral("<(?:[A-Za-z_][\\w.-]*:)?(versaoPadrao|versao|Padrao)\\s*>\\s*([0-9.]{7})"));
    // Latin-1 maps each byte to a character, so bytes broken in their encoding cannot stop the
    // search; the tag names and digits sought are ASCII. At most the first 1 MiB is searched.
    const QString inicio = QString::fromLatin1(bytes.left(1024 * 1024));
    QString versao;
    int melhor = -1;
    for (auto it = re.globalMatch(inicio); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const int p = prioridadeVersao(m.captured(1));
        if (melhor < 0 || p < melhor) {
            melhor = p;
            versao = m.captured(2).replace(u'.', u'_');
        }
    }
    return versao;
}

} // namespace

QString VersaoMensagemTISS(const TTextoXML &Texto)
{
    // A refused text raises while the pass is being built and ends as an empty version. One that
    // breaks midway does not raise here; it shows in Falhou(), and a version read before the break
    // is still returned.
    try {
        Passagem p(Texto, true, false);
        p.Executar();
        if (p.m_leitor.Falhou() && p.resumo.Versao.isEmpty()) return versaoPorMarcacao(Texto.Bytes());
        return p.resumo.Versao;
    } catch (const EVelmorante &) {
        return {};
    }
}

void VerificarLimitesXML(const TTextoXML &Texto)
{
    TLeitorXML leitor(Texto);
    // The nodes themselves are not used: Ler() applies the limits as it goes.
    while (leitor.Ler()) {
    }
    leitor.LevantarSeFalhou();
}
