#include "tiss/readers/uDocumentoTISS.h"

#include "tiss/readers/uErrosLeitura.h"
#include "tiss/xml/uLimitesXML.h"

#include <QFile>
#include <algorithm>
#include <bit>
#include <memory>
#include <vector>
#include <QStringDecoder>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

// Offset of the first byte that does not belong to a well-formed UTF-8
// sequence, or -1; Multibyte tells whether any sequence above ASCII was seen.
qsizetype PrimeiroByteNaoUTF8(const char *p, qsizetype n, bool &Multibyte)
{
    Multibyte = false;
    const auto *s = reinterpret_cast<const unsigned char *>(p);
    qsizetype i = 0;
    while (i < n) {
        // Thirty-two ASCII bytes at a time, then eight: nearly all of a message is ASCII.
        uint64_t oito[4];
        while (i + 32 <= n) {
            std::memcpy(oito, s + i, 32);
            if (((oito[0] | oito[1] | oito[2] | oito[3]) & 0x8080808080808080ULL) != 0) break;
            i += 32;
        }
        while (i + 8 <= n && (std::memcpy(oito, s + i, 8), (oito[0] & 0x8080808080808080ULL) == 0)) i += 8;
        if (i >= n) break;
        const unsigned char c = s[i];
        if (c < 0x80) { ++i; continue; }
        int extra;
        unsigned minimo;
        unsigned cp;
        if ((c & 0xE0) == 0xC0) { extra = 1; cp = c & 0x1F; minimo = 0x80; }
        else if ((c & 0xF0) == 0xE0) { extra = 2; cp = c & 0x0F; minimo = 0x800; }
        else if ((c & 0xF8) == 0xF0) { extra = 3; cp = c & 0x07; minimo = 0x10000; }
        else return i;
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= n || (s[i + k] & 0xC0) != 0x80) return i;
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        if (cp < minimo || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return i;
        Multibyte = true;
        i += extra + 1;
    }
    return -1;
}

// Bytes above ASCII: each becomes two in UTF-8.
qsizetype BytesAltos(const char *p, qsizetype n)
{
    qsizetype altos = 0, i = 0;
    for (uint64_t w; i + 8 <= n; i += 8) {
        std::memcpy(&w, p + i, 8);
        // The high bits moved down to one per byte, summed by the multiply.
        altos += qsizetype((((w & 0x8080808080808080ULL) >> 7) * 0x0101010101010101ULL) >> 56);
    }
    for (; i < n; ++i) altos += (uchar(p[i]) >> 7);
    return altos;
}

// ISO-8859-1 as UTF-8, into Saida (n + BytesAltos bytes). Nearly all of a
// message is ASCII, copied in runs: far quicker than the parser's own
// conversion, which goes byte by byte.
void Latin1ParaUTF8(const char *p, qsizetype n, char *Saida)
{
    qsizetype i = 0;
    while (i < n) {
        qsizetype fim = i;
        for (uint64_t w; fim + 8 <= n && (std::memcpy(&w, p + fim, 8), (w & 0x8080808080808080ULL) == 0);) fim += 8;
        while (fim < n && uchar(p[fim]) < 0x80) ++fim;
        std::memcpy(Saida, p + i, size_t(fim - i));
        Saida += fim - i;
        if (fim == n) break;
        const auto c = uchar(p[fim]);
        *Saida++ = char(0xC0 | (c >> 6));
        *Saida++ = char(0x80 | (c & 0x3F));
        i = fim + 1;
    }
}

// The same where the text is: its first n bytes become the n + altos of
// their UTF-8, from the end, as the text only moves right; done at the
// first byte no accent precedes.
void Latin1ParaUTF8NoLugar(char *p, qsizetype n, qsizetype altos)
{
    qsizetype i = n, o = n + altos;
    while (o > i) {
        qsizetype inicio = i;
        for (uint64_t w; inicio >= 8 && (std::memcpy(&w, p + inicio - 8, 8), (w & 0x8080808080808080ULL) == 0);) inicio -= 8;
        while (inicio > 0 && uchar(p[inicio - 1]) < 0x80) --inicio;
        o -= i - inicio;
        std::memmove(p + o, p + inicio, size_t(i - inicio));
        i = inicio;
        if (o == i) break;
        const auto c = uchar(p[--i]);
        p[--o] = char(0x80 | (c & 0x3F));
        p[--o] = char(0xC0 | (c >> 6));
    }
}

int LinhaDoOffset(const char *p, qsizetype offset)
{
    int linha = 1;
    for (qsizetype i = 0; i < offset; ++i)
        if (p[i] == '\n') ++linha;
    return linha;
}

// The encoding name of the XML declaration at the start of the text, or "".
QString CodificacaoDeclarada(const char *p, qsizetype n)
{
    const QByteArray inicio = QByteArray::fromRawData(p, n < 256 ? n : 256);
    if (!inicio.startsWith("<?xml")) return {};
    const qsizetype fim = inicio.indexOf("?>");
    if (fim < 0) return {};
    // The first "encoding" followed by "=" and a quoted name of letters,
    // digits and "._-", blanks around the "=". Scanned by hand: a regular
    // expression here loads and compiles PCRE on every file's open.
    const QLatin1StringView d(inicio.constData(), fim);
    auto branco = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
    auto doNome = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
    };
    for (qsizetype i = d.indexOf(QLatin1StringView("encoding")); i >= 0;
         i = d.indexOf(QLatin1StringView("encoding"), i + 1)) {
        qsizetype p = i + 8;
        while (p < d.size() && branco(d[p].toLatin1())) ++p;
        if (p >= d.size() || d[p] != u'=') continue;
        ++p;
        while (p < d.size() && branco(d[p].toLatin1())) ++p;
        if (p >= d.size() || (d[p] != u'"' && d[p] != u'\'')) continue;
        const qsizetype nome = ++p;
        while (p < d.size() && doNome(d[p].toLatin1())) ++p;
        if (p > nome && p < d.size() && (d[p] == u'"' || d[p] == u'\''))
            return QString(d.sliced(nome, p - nome)).toUpper();
    }
    return {};
}

bool EhLatin1(const QString &c)
{
    return c == QLatin1String("ISO-8859-1") || c == QLatin1String("ISO_8859-1") || c == QLatin1String("LATIN1")
           || c == QLatin1String("ISO8859-1") || c == QLatin1String("LATIN-1");
}

bool EhUTF8(const QString &c) { return c == QLatin1String("UTF-8") || c == QLatin1String("UTF8"); }

} // namespace

TCodificacaoTISS TDocumentoTISS::Codificacao(const QByteArray &Bytes)
{
    const char *p = Bytes.constData();
    qsizetype n = Bytes.size();
    if (n == 0) throw EXmlInvalido(QStringLiteral("O arquivo está vazio."));
    TCodificacaoTISS r;
    if (n >= 2 && ((uchar(p[0]) == 0xFF && uchar(p[1]) == 0xFE) || (uchar(p[0]) == 0xFE && uchar(p[1]) == 0xFF))) {
        r.Nome = QStringLiteral("UTF-16");
        return r;
    }
    if (n >= 3 && uchar(p[0]) == 0xEF && uchar(p[1]) == 0xBB && uchar(p[2]) == 0xBF) {
        p += 3;
        n -= 3;
        r.Inicio = 3;
    }
    const QString declarada = CodificacaoDeclarada(p, n);
    const bool latin1 = EhLatin1(declarada) || declarada == QLatin1String("US-ASCII");
    if (r.Inicio > 0 && !declarada.isEmpty() && !EhUTF8(declarada) && !latin1)
        throw EXmlInvalido(QStringLiteral("O arquivo começa com a marca de UTF-8, mas declara a codificação %1.")
                               .arg(declarada));
    bool multibyte = false;
    if (r.Inicio > 0 && latin1) {
        // The mark says UTF-8 whatever the declaration: read so, and said.
        const qsizetype ruim = PrimeiroByteNaoUTF8(p, n, multibyte);
        if (ruim >= 0)
            throw EXmlInvalido(QStringLiteral("O arquivo começa com a marca de UTF-8, mas o byte na linha %1 não é UTF-8.")
                                   .arg(LinhaDoOffset(p, ruim)));
        r.Nome = QStringLiteral("UTF-8");
        r.Aviso = QStringLiteral("O arquivo declara a codificação %1, mas seu conteúdo está em UTF-8; "
                                 "foi lido como UTF-8.")
                      .arg(declarada);
    } else if (declarada.isEmpty() || EhUTF8(declarada)) {
        const qsizetype ruim = PrimeiroByteNaoUTF8(p, n, multibyte);
        if (ruim >= 0) {
            const int linha = LinhaDoOffset(p, ruim);
            if (declarada.isEmpty())
                throw EXmlInvalido(QStringLiteral("O arquivo não declara sua codificação, e o byte na linha %1 não é "
                                                  "UTF-8, a codificação de um XML sem declaração.")
                                       .arg(linha));
            throw EXmlInvalido(QStringLiteral("O arquivo declara a codificação UTF-8, mas o byte na linha %1 não é "
                                              "UTF-8 (a codificação declarada não é a do arquivo).")
                                   .arg(linha));
        }
        r.Nome = QStringLiteral("UTF-8");
    } else if (latin1) {
        // Portuguese text in ISO-8859-1 never forms valid UTF-8 sequences:
        // a file that does is UTF-8 labelled wrongly (other programs write
        // such files), and reading it as ISO-8859-1 would garble it.
        if (PrimeiroByteNaoUTF8(p, n, multibyte) < 0 && multibyte) {
            r.Nome = QStringLiteral("UTF-8");
            r.Aviso = QStringLiteral("O arquivo declara a codificação %1, mas seu conteúdo está em UTF-8; "
                                     "foi lido como UTF-8.")
                          .arg(declarada);
        } else {
            r.Nome = QStringLiteral("ISO-8859-1");
        }
    } else {
        throw EXmlInvalido(QStringLiteral("Codificação não suportada: %1.").arg(declarada));
    }
    return r;
}

QString TDocumentoTISS::TextoDosBytes(const QByteArray &Bytes)
{
    const TCodificacaoTISS c = Codificacao(Bytes);
    if (c.Nome == QLatin1String("UTF-16")) {
        auto dec = QStringDecoder(Bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        return dec.decode(QByteArrayView(Bytes).sliced(2));
    }
    const QByteArrayView texto = QByteArrayView(Bytes).sliced(c.Inicio);
    return c.Nome == QLatin1String("ISO-8859-1") ? QString::fromLatin1(texto) : QString::fromUtf8(texto);
}

QByteArray TDocumentoTISS::UTF8DosBytes(QByteArray Bytes)
{
    const TCodificacaoTISS c = Codificacao(Bytes);
    if (c.Nome == QLatin1String("UTF-16")) return TextoDosBytes(Bytes).toUtf8();
    Bytes.remove(0, c.Inicio);
    if (c.Nome == QLatin1String("ISO-8859-1")) {
        const qsizetype n = Bytes.size(), altos = BytesAltos(Bytes.constData(), n);
        if (altos > 0) {
            Bytes.resize(n + altos);
            Latin1ParaUTF8NoLugar(Bytes.data(), n, altos);
        }
        return Bytes;
    }
    if (QByteArrayView(Bytes).isValidUtf8()) return Bytes;
    return QString::fromUtf8(Bytes).toUtf8();
}

namespace {

[[noreturn]] void FalhaDoParse(const pugi::xml_parse_result &r, int linha)
{
    if (r.status == pugi::status_no_document_element)
        throw EXmlInvalido(QStringLiteral("O arquivo não contém um documento XML."));
    throw EXmlInvalido(QStringLiteral("XML mal formado na linha %1: %2.").arg(linha).arg(QString::fromLatin1(r.description())));
}

// Where the line breaks are, taken before an in-place parse writes over
// the text (the line of a parse error is told from them), in little memory
// beside the document: the gaps between them, seven bits a byte, or, in a
// text of many short lines, one bit for every byte.
class TQuebrasDeLinha {
public:
    TQuebrasDeLinha(const char *p, qsizetype n)
        : FTamanho(n)
    {
        const size_t teto = size_t(n / 8) + 16;
        qsizetype anterior = -1;
        for (const char *q = p, *fim = p + n; (q = static_cast<const char *>(std::memchr(q, '\n', size_t(fim - q)))); ++q) {
            uint64_t salto = uint64_t(q - p - anterior);
            for (; salto >= 0x80; salto >>= 7) FSaltos.push_back(char(0x80 | (salto & 0x7F)));
            FSaltos.push_back(char(salto));
            anterior = q - p;
            if (FSaltos.size() > teto) {
                std::string().swap(FSaltos);
                MarcaBits(p, n);
                return;
            }
        }
        FSaltos.shrink_to_fit();
    }

    // The line of the byte at Offset: one more than the breaks before it.
    int Linha(qsizetype Offset) const
    {
        Offset = std::clamp<qsizetype>(Offset, 0, FTamanho);
        qsizetype antes = 0;
        if (FPorBit) {
            const auto palavras = size_t(Offset / 64);
            for (size_t k = 0; k < palavras; ++k) antes += std::popcount(FBits[k]);
            if (const int resto = int(Offset % 64)) antes += std::popcount(FBits[palavras] & ((uint64_t(1) << resto) - 1));
            return int(antes) + 1;
        }
        qsizetype pos = -1;
        for (size_t i = 0; i < FSaltos.size();) {
            uint64_t salto = 0;
            for (int bits = 0;; bits += 7) {
                const auto b = uchar(FSaltos[i++]);
                salto |= uint64_t(b & 0x7F) << bits;
                if (b < 0x80) break;
            }
            pos += qsizetype(salto);
            if (pos >= Offset) break;
            ++antes;
        }
        return int(antes) + 1;
    }

private:
    void MarcaBits(const char *p, qsizetype n)
    {
        FPorBit = true;
        FBits.assign(size_t(n / 64) + 1, 0);
        for (const char *q = p, *fim = p + n; (q = static_cast<const char *>(std::memchr(q, '\n', size_t(fim - q)))); ++q)
            FBits[size_t((q - p) / 64)] |= uint64_t(1) << ((q - p) % 64);
    }

    qsizetype FTamanho;
    bool FPorBit = false;
    std::string FSaltos;
    std::vector<uint64_t> FBits;
};

// ISO-8859-1 as UTF-8 in a buffer of the parser's own, for it to take over.
char *Latin1EmBufferDoParser(const char *p, qsizetype n, qsizetype altos)
{
    auto *buffer = static_cast<char *>(pugi::get_memory_allocation_function()(size_t(n + altos)));
    if (!buffer) throw std::bad_alloc();
    Latin1ParaUTF8(p, n, buffer);
    return buffer;
}

// The limits of every XML from outside, before the parser sees a byte.
void VerificaLimites(const QByteArray &Bytes)
{
    try {
        VerificarLimitesBytesXML(Bytes);
    } catch (const EXmlInvalido &) {
        throw;
    } catch (const EVelmorante &e) {
        throw EXmlInvalido(e.message());
    }
}

} // namespace

void TDocumentoTISS::RecusaDoctype()
{
    for (pugi::xml_node filho : FDoc.children())
        if (filho.type() == pugi::node_doctype) {
            FDoc.reset();
            FBytes.clear();
            throw EXmlInvalido(QStringLiteral("Mensagens com declaração de tipo de documento (DOCTYPE) não são aceitas."));
        }
}

void TDocumentoTISS::Carregar(QByteArray &&Bytes)
{
    FDoc.reset();
    FBytes.clear();
    FCodificacao.clear();
    FAviso.clear();
    VerificaLimites(Bytes);
    const TCodificacaoTISS decisao = Codificacao(Bytes);
    const qsizetype n = Bytes.size() - decisao.Inicio;
    const qsizetype altos = decisao.Nome == QLatin1String("ISO-8859-1") ? BytesAltos(Bytes.constData() + decisao.Inicio, n) : 0;
    if (decisao.Nome == QLatin1String("UTF-16")) {
        const QByteArray proprios = std::move(Bytes);
        CarregarDe(proprios, decisao);
        return;
    }
    FBytes = std::move(Bytes);
    if (altos > 0) {
        // Converted where the bytes are, with no second buffer beside them
        // while the document is parsed.
        FBytes.resize(FBytes.size() + altos);
        Latin1ParaUTF8NoLugar(FBytes.data() + decisao.Inicio, n, altos);
    }
    const qsizetype tamanho = n + altos;
    char *p = FBytes.data() + decisao.Inicio;   // a copy only when the bytes are shared
    const TQuebrasDeLinha quebras(p, tamanho);
    const pugi::xml_parse_result r = FDoc.load_buffer_inplace(p, size_t(tamanho), kOpcoesLeituraTISS, pugi::encoding_utf8);
    if (!r) {
        FDoc.reset();
        FBytes.clear();
        FalhaDoParse(r, quebras.Linha(qsizetype(r.offset)));
    }
    RecusaDoctype();
    FAviso = decisao.Aviso;
    FCodificacao = decisao.Nome;
}

void TDocumentoTISS::Carregar(const QByteArray &Bytes)
{
    FDoc.reset();
    FBytes.clear();
    FCodificacao.clear();
    FAviso.clear();
    VerificaLimites(Bytes);
    const TCodificacaoTISS decisao = Codificacao(Bytes);
    const qsizetype n = Bytes.size() - decisao.Inicio;
    const qsizetype altos = decisao.Nome == QLatin1String("ISO-8859-1") ? BytesAltos(Bytes.constData() + decisao.Inicio, n) : 0;
    if (altos > 0) {
        CarregarConvertido(Latin1EmBufferDoParser(Bytes.constData() + decisao.Inicio, n, altos), size_t(n + altos), decisao);
        return;
    }
    CarregarDe(Bytes, decisao);
}

void TDocumentoTISS::CarregarConvertido(char *Buffer, size_t Tamanho, const TCodificacaoTISS &Decisao)
{
    std::unique_ptr<char, pugi::deallocation_function> guarda(Buffer, pugi::get_memory_deallocation_function());
    // The error's offset counts in the converted text, which the parser writes over.
    const TQuebrasDeLinha quebras(Buffer, qsizetype(Tamanho));
    const pugi::xml_parse_result r = FDoc.load_buffer_inplace_own(guarda.release(), Tamanho, kOpcoesLeituraTISS, pugi::encoding_utf8);
    if (!r) {
        FDoc.reset();
        FalhaDoParse(r, quebras.Linha(qsizetype(r.offset)));
    }
    RecusaDoctype();
    FAviso = Decisao.Aviso;
    FCodificacao = Decisao.Nome;
}

void TDocumentoTISS::CarregarDe(const QByteArray &Bytes, const TCodificacaoTISS &decisao)
{
    const char *p = Bytes.constData() + decisao.Inicio;
    const qsizetype n = Bytes.size() - decisao.Inicio;
    std::string convertido;
    if (decisao.Nome == QLatin1String("UTF-16")) {
        // UTF-16 with its byte-order mark: Qt turns it into UTF-8 for the parser.
        convertido = TextoDosBytes(Bytes).toUtf8().toStdString();
    }
    const char *texto = convertido.empty() ? p : convertido.data();
    const size_t tamanho = convertido.empty() ? size_t(n) : convertido.size();
    // The parser copies the text: the error's line is counted where it is.
    const pugi::xml_parse_result r = FDoc.load_buffer(texto, tamanho, kOpcoesLeituraTISS, pugi::encoding_utf8);
    if (!r) {
        FDoc.reset();
        FalhaDoParse(r, LinhaDoOffset(texto, qsizetype(r.offset)));
    }
    RecusaDoctype();
    FAviso = decisao.Aviso;
    FCodificacao = decisao.Nome;
}

void TDocumentoTISS::CarregarArquivo(const QString &NomeArquivo)
{
    QByteArray bytes;
    try {
        bytes = LerArquivoXMLLimitado(NomeArquivo);
    } catch (const EVelmorante &e) {
        throw EXmlInvalido(e.message());
    }
    Carregar(std::move(bytes));
}
