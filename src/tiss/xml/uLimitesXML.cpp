/*
 * Refuses a message by its raw bytes, before a parser spends memory on it.
 * VerificarLimitesBytesXML tests the size, then the encoding, and hands the bytes to varrer,
 * narrowing UTF-16 to one byte per character first. varrer walks the tags once, keeping only a
 * depth and an attribute count, and throws EVelmorante with a text built by the Mensagem
 * functions. LerArquivoXMLLimitado applies only the size limit while it loads a file; the scan of
 * its markup is a separate call.
 */
#include "tiss/xml/uLimitesXML.h"

#include "platform/Errors.h"
#include "platform/MachineSettings.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <array>
#include <cstring>

// A setting that is not a number, or is zero or negative, gives the default, so a bad
// configuration cannot switch the limit off.
qint64 TamanhoMaximoArquivoXML()
{
    bool ok = false;
    const qint64 v = MachineSettings::value(QStringLiteral("TISS"), QStringLiteral("TamanhoMaximoArquivo"), kTamanhoMaximoXMLTISS)
                         .toLongLong(&ok);
    return ok && v > 0 ? v : kTamanhoMaximoXMLTISS;
}

namespace {

QString megabytes(qint64 Bytes, int Decimais)
{
    return QString::number(double(Bytes) / (1024.0 * 1024.0), 'f', Decimais);
}

} // namespace

QString MensagemTamanhoXML(qint64 Bytes)
{
    const qint64 limite = TamanhoMaximoArquivoXML();
    // The limit shows a decimal only when it is not a whole number of megabytes: 104857600 bytes
    // prints "100", 1572864 prints "1.5".
    return QStringLiteral("A mensagem tem %1 MB, acima do limite de %2 MB de uma mensagem TISS; ela não foi lida.")
        .arg(megabytes(Bytes, 1), megabytes(limite, limite % (1024 * 1024) ? 1 : 0));
}

QString MotivoTamanhoArquivoXML(qint64 Bytes)
{
    const qint64 limite = TamanhoMaximoArquivoXML();
    return QStringLiteral("tem %1 MB, acima do limite de %2 MB de uma mensagem TISS; ele não foi lido.")
        .arg(megabytes(Bytes, 1), megabytes(limite, limite % (1024 * 1024) ? 1 : 0));
}

QString MensagemProfundidadeXML(qint64 Linha)
{
    return QStringLiteral("A mensagem tem mais de %1 níveis de elementos aninhados (linha %2); ela não foi lida.")
        .arg(kProfundidadeMaximaXMLTISS)
        .arg(Linha);
}

QString MensagemAtributosXML(qint64 Linha)
{
    return QStringLiteral("A mensagem tem um elemento com mais de %1 atributos (linha %2); ela não foi lida.")
        .arg(kAtributosMaximosXMLTISS)
        .arg(Linha);
}

const QString &MensagemDoctypeXML()
{
    static const QString m = QStringLiteral(
        "A mensagem traz uma declaração DOCTYPE ou de entidades, que uma mensagem TISS não usa; ela não foi lida.");
    return m;
}

QString MensagemErrosAlemDoLimite(qint64 Alem)
{
    return Alem == 1 ? QStringLiteral("… e mais 1 erro") : QStringLiteral("… e mais %1 erros").arg(Alem);
}

namespace {

// The bytes one per character: a UTF-16 text keeps its ASCII, every other
// code unit becomes a letter, so no markup is made up nor lost.
QByteArray estreito(QByteArrayView b, bool be)
{
    QByteArray out(b.size() / 2, Qt::Uninitialized);
    char *o = out.data();
    // Starts at 2 to leave out the byte-order mark. An odd last byte has no pair and is dropped.
    for (qsizetype i = 2; i + 1 < b.size(); i += 2) {
        const unsigned alto = uchar(b[be ? i : i + 1]), baixo = uchar(b[be ? i + 1 : i]);
        *o++ = alto == 0 && baixo < 0x80 ? char(baixo) : 'x';
    }
    out.truncate(o - out.constData());
    return out;
}

// The line number, from 1, found by counting line feeds. It runs only when an error is raised, so
// the scan itself keeps no line counter.
qint64 linhaDe(const char *Inicio, const char *Onde) { return std::count(Inicio, Onde, '\n') + 1; }

// Returns the position just past the marker, where the scan goes on, or nullptr when the marker
// does not occur before fim.
const char *procura(const char *p, const char *fim, const char *marca)
{
    const size_t n = std::strlen(marca);
    for (; (p = static_cast<const char *>(std::memchr(p, marca[0], size_t(fim - p)))); ++p) {
        // Fewer bytes are left than the marker has; comparing them would read past the end.
        if (size_t(fim - p) < n) return nullptr;
        if (std::memcmp(p, marca, n) == 0) return p + n;
    }
    return nullptr;
}

// The bytes that end a run inside a tag: its end, a quote, an attribute's "=".
constexpr std::array<bool, 256> kEspeciais = [] {
    std::array<bool, 256> t{};
    t['>'] = t['"'] = t['\''] = t['='] = true;
    return t;
}();

// Jumps from one "<" to the next and decides by the character after it. Whatever is left
// unterminated ends the scan without an error, since only the limits are judged here.
void varrer(const char *inicio, const char *fim)
{
    if (!inicio || inicio >= fim) return;
    int profundidade = 0;
    const char *p = inicio;
    while ((p = static_cast<const char *>(std::memchr(p, '<', size_t(fim - p))))) {
        const char *t = p + 1;
        if (t >= fim) return;
        if (*t == '/') {
            p = static_cast<const char *>(std::memchr(t, '>', size_t(fim - t)));
            if (!p) return;
            // A closing tag with nothing open leaves the depth at zero, so stray ones cannot buy
            // extra nesting later.
            if (profundidade > 0) --profundidade;
            continue;
        }
        if (*t == '?') {
            if (!(p = procura(t, fim, "?>"))) return;
            continue;
        }
        if (*t == '!') {
            // Comments and CDATA are jumped over whole, so a "<" inside them counts for nothing.
            // The search starts after the opening marker, so in "<!-->" the opening dashes do not
            // also close the comment.
            const QByteArrayView resto(t, fim - t);
            if (resto.startsWith("!--")) p = procura(t + 3, fim, "-->");
            else if (resto.startsWith("![CDATA[")) p = procura(t + 8, fim, "]]>");
            else throw EVelmorante(MensagemDoctypeXML());
            if (!p) return;
            continue;
        }
        int atributos = 0;
        const char *q = t;
        for (;;) {
            while (q < fim && !kEspeciais[uchar(*q)]) ++q;
            if (q >= fim) return;
            if (*q == '>') break;
            if (*q == '=') {
                // Each "=" outside quotes counts as one attribute: the 256th passes and the 257th
                // raises.
                if (++atributos > kAtributosMaximosXMLTISS) throw EVelmorante(MensagemAtributosXML(linhaDe(inicio, p)));
                ++q;
                continue;
            }
            // Jumps to the matching quote of the same kind, so a ">" or "=" inside a value neither
            // ends the tag nor counts as an attribute.
            q = static_cast<const char *>(std::memchr(q + 1, *q, size_t(fim - q - 1)));
            if (!q) return;
            ++q;
        }
        // A tag ending in "/>" opens nothing and leaves the depth alone; the order of the two
        // tests matters, because the second one increments.
        if (q[-1] != '/' && ++profundidade > kProfundidadeMaximaXMLTISS)
            throw EVelmorante(MensagemProfundidadeXML(linhaDe(inicio, p)));
        p = q + 1;
    }
}

} // namespace

void VerificarLimitesBytesXML(QByteArrayView Bytes)
{
    if (Bytes.size() > TamanhoMaximoArquivoXML()) throw EVelmorante(MensagemTamanhoXML(Bytes.size()));
    // What a parser would take for UTF-32 or EBCDIC, where the scan sees no markup.
    for (const char *marca : {"\x00\x00\xFE\xFF", "\xFF\xFE\x00\x00", "\x00\x00\x00\x3C", "\x3C\x00\x00\x00",
                              "\x00\x00\x3C\x00", "\x00\x3C\x00\x00", "\x4C\x6F\xA7\x94"})
        if (Bytes.startsWith(QByteArrayView(marca, 4)))
            throw EVelmorante(QStringLiteral("A mensagem está numa codificação que uma mensagem TISS não usa; ela não foi lida."));
    // Comes after the loop above because the UTF-32 little-endian mark begins with the same two
    // bytes as the UTF-16 one.
    const bool le = Bytes.startsWith("\xFF\xFE"), be = Bytes.startsWith("\xFE\xFF");
    if (le || be) {
        const QByteArray b = estreito(Bytes, be);
        varrer(b.constData(), b.constData() + b.size());
        return;
    }
    // UTF-8 and ISO-8859-1 can be scanned as they are: no byte of a non-ASCII character in them
    // equals a markup character.
    varrer(Bytes.data(), Bytes.data() + Bytes.size());
}

QByteArray LerArquivoXMLLimitado(const QString &NomeArquivo)
{
    const QString nome = QDir::toNativeSeparators(NomeArquivo);
    QFile f(NomeArquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EVelmorante(QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(nome, f.errorString()));
    const qint64 limite = TamanhoMaximoArquivoXML();
    if (f.size() > limite) throw EVelmorante(QStringLiteral("O arquivo %1 %2").arg(nome, MotivoTamanhoArquivoXML(f.size())));
    // Never more than one byte past the limit, whatever size the file says it has.
    QByteArray bytes = f.read(qMin(f.size(), limite) + 1);
    if (f.error() != QFileDevice::NoError)
        throw EVelmorante(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(nome, f.errorString()));
    // A file exactly at the limit is asked for one byte more, so one that grew after its size was
    // checked is refused here instead of being cut short.
    if (bytes.size() > limite) throw EVelmorante(QStringLiteral("O arquivo %1 %2").arg(nome, MotivoTamanhoArquivoXML(bytes.size())));
    return bytes;
}
