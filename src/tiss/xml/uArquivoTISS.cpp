/*
 * Reads values out of TISS message texts and stores a message as a file. TextoDosNos parses the
 * XML with pugixml, while the tag and element lookups search the raw string, so they see entities
 * unresolved. Saving goes from SalvarXMLTISS through CaminhoXMLTISS, which checks sequence number,
 * hash and folder names before PastaMensagens may touch the disk; only then is the text converted
 * to ISO-8859-1 and written. A message that fails those checks raises EVelmorante, whereas a
 * failed write is shown to the user and gives an empty name.
 */
#include "tiss/xml/uArquivoTISS.h"

#include "platform/ArquivoInteiro.h"
#include "platform/Errors.h"
#include "platform/Notify.h"
#include "platform/Shell.h"
#include "tiss/xml/uHashMD5.h"
#include "tiss/xml/uHashTISS.h"
#include "tiss/xml/uLeitorXMLTISS.h"
#include "tiss/xml/uTextoLatin1.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <pugixml.hpp>

QString ValorDaTag(const QString &Tag, const QString &Texto)
{
    if (Tag.isEmpty() || Texto.isEmpty()) return {};
    const qsizetype at = Texto.indexOf(Tag);
    if (at < 0) return {};
    qsizetype i = Texto.indexOf(u'>', at);
    if (i < 0) return {};
    QString out;
    // Further '>' characters are skipped, and the last character of the text is not reached; after
    // a closed element that is the end tag's own '>', so "<a>12</a>" gives "12".
    for (++i; i < Texto.size() - 1; ++i) {
        const QChar c = Texto.at(i);
        if (c == u'<') break;
        if (c != u'>') out += c;
    }
    return out;
}

namespace {

// False for an empty element, for child elements and for mixed content: the one child must be text
// or CDATA.
bool umTexto(const pugi::xml_node &e)
{
    const pugi::xml_node only = e.first_child();
    return only && !only.next_sibling() && (only.type() == pugi::node_pcdata || only.type() == pugi::node_cdata);
}

// "<hash>", "<ans:hash>", "<tiss:hash>"...: an opening tag by its local name.
QRegularExpression abertura(const QString &nomeLocal)
{
    // Group 1 holds the prefix with its colon, from which RemoverHash rebuilds the end tag. After
    // the name only '>' or a blank and attributes may follow, so "<hashX>" does not match "hash".
    return QRegularExpression(QStringLiteral("<((?:[A-Za-z_][\\w.-]*:)?)") + QRegularExpression::escape(nomeLocal) +
                              QStringLiteral("(?:\\s[^>]*)?>"));
}

} // namespace

QString TextoDosNos(const QString &Texto)
{
    const QByteArray utf8 = Texto.toUtf8();
    pugi::xml_document doc;
    // The encoding is given because the buffer is UTF-8 whatever the XML declaration inside it
    // names. parse_default drops blank-only text nodes, so indentation neither enters the result
    // nor counts as a child in umTexto.
    const pugi::xml_parse_result r =
        doc.load_buffer(utf8.constData(), size_t(utf8.size()), pugi::parse_default, pugi::encoding_utf8);
    if (!r)
        throw EVelmorante(QStringLiteral("XML mal formado: %1 (posição %2)")
                              .arg(QString::fromUtf8(r.description()))
                              .arg(qlonglong(r.offset)));
    QByteArray out;
    // Depth first from the document element, without recursion: nesting costs no stack.
    pugi::xml_node n = doc.document_element();
    const pugi::xml_node root = n;
    while (n) {
        if (n.type() == pugi::node_element && umTexto(n)) out += n.first_child().value();
        pugi::xml_node next = n.type() == pugi::node_element ? n.first_child() : pugi::xml_node();
        // With no child to enter, climb until a node has a next sibling. Back at the root next is
        // still null, which ends the outer loop.
        while (!next && n && n != root) {
            next = n.next_sibling();
            if (!next) n = n.parent();
        }
        n = next;
    }
    return QString::fromUtf8(out);
}

QString ValorDoElemento(const QString &NomeLocal, const QString &Texto)
{
    const QRegularExpressionMatch m = abertura(NomeLocal).match(Texto);
    if (!m.hasMatch()) return {};
    const qsizetype inicio = m.capturedEnd();
    const qsizetype fim = Texto.indexOf(u'<', inicio);
    return fim < 0 ? QString() : Texto.mid(inicio, fim - inicio);
}

QString RemoverHash(const QString &Texto)
{
    static const QRegularExpression re = abertura(QStringLiteral("hash"));
    const QRegularExpressionMatch m = re.match(Texto);
    if (!m.hasMatch()) return Texto;
    const qsizetype inicio = m.capturedEnd();
    // The end tag must carry the same prefix: "<ans:hash>ab</ans:hash>" becomes
    // "<ans:hash></ans:hash>", and without that end tag the text comes back unchanged.
    const qsizetype fim = Texto.indexOf(QLatin1String("</") + m.captured(1) + QLatin1String("hash"), inicio);
    if (fim < 0) return Texto;
    QString out = Texto;
    out.remove(inicio, fim - inicio);
    return out;
}

bool ConfereHashTISS(const QString &text) { return ExaminarMensagemTISS(TTextoXML::DeTexto(text)).HashConfere(); }

// Characters outside the ASCII set are dropped, not replaced: "ação" becomes "ao", and ".."
// becomes empty.
QString NomeSeguro(const QString &Nome)
{
    QString out;
    for (QChar c : Nome) {
        const char16_t u = c.unicode();
        if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '-' || u == '_' ||
            u == '.')
            out += c;
    }
    // No hidden names and never "." or "..".
    while (out.startsWith(u'.')) out.remove(0, 1);
    return out;
}

namespace {

// A folder name is used only when it is one safe name as it stands; anything
// else is refused by name rather than changed into another folder.
QString pastaValida(const QString &nome, const char *papel)
{
    // "A/B" reduces to "AB", differs from what was given and is refused. An empty name passes, and
    // CaminhoXMLTISS decides what it stands for.
    if (nome.isEmpty() || NomeSeguro(nome) == nome) return nome;
    throw EVelmorante(QStringLiteral("Nome de %1 inválido para gravar a mensagem: \"%2\" (use só letras, dígitos, \"-\", \"_\" e \".\").")
                          .arg(QLatin1String(papel), nome));
}

// Moves what Origem holds into Destino, entry by entry; the names taken in
// Destino stay in Origem, which is removed only when it is left empty.
void juntaPastas(const QString &origem, const QString &destino)
{
    QDir o(origem);
    if (!QDir().mkpath(destino)) return;
    const QFileInfoList itens = o.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo &fi : itens) {
        const QString alvo = destino + u'/' + fi.fileName();
        // A link to a folder is moved as an entry, never descended into, so files outside Origem
        // stay where they are.
        if (fi.isDir() && !fi.isSymLink() && QFileInfo(alvo).isDir()) juntaPastas(fi.absoluteFilePath(), alvo);
        else if (!QFileInfo::exists(alvo)) QFile::rename(fi.absoluteFilePath(), alvo);
    }
    o.rmdir(origem);
}

} // namespace

// Asking for the path can rename or merge folders on disk, yet the returned folder need not exist.
QString PastaMensagens(const QString &Pasta)
{
    const QString base = QDir::cleanPath(Shell::programFolder());
    const QString pasta = base + u'/' + Pasta;
    const QDir dir(base);
    for (const QString &nome : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (nome == Pasta || nome.compare(Pasta, Qt::CaseInsensitive) != 0) continue;
        const QString outra = base + u'/' + nome;
        // On a file system that ignores case the two names are one folder.
        if (QFileInfo(outra).canonicalFilePath() == QFileInfo(pasta).canonicalFilePath()) continue;
        // A rename moves everything in one step; the merge is for a target that already exists or
        // a rename that failed.
        if (!QFileInfo::exists(pasta) && QDir().rename(outra, pasta)) continue;
        juntaPastas(outra, pasta);
    }
    return pasta;
}

QString CaminhoXMLTISS(const QString &XML, const QString &Pasta, const QString &SubPasta)
{
    const QString sequenciaLida = ValorDoElemento(QStringLiteral("sequencialTransacao"), XML);
    QString sequencia = sequenciaLida.trimmed();
    bool ok = !sequencia.isEmpty();
    // isDigit also accepts digits of other scripts; the second test leaves only 0 to 9.
    for (QChar c : sequencia)
        if (!c.isDigit() || c.unicode() > '9') ok = false;
    // The lookahead keeps one digit, so "000" gives "0". Zeros go before the length test: "00012"
    // counts as 2 digits and is padded again to 20 below.
    sequencia.remove(QRegularExpression(QStringLiteral("^0+(?=\\d)")));
    if (!ok || sequencia.size() > 20)
        throw EVelmorante(QStringLiteral("Número sequencial da transação inválido: \"%1\"").arg(sequenciaLida));
    const QString hashLido = ValorDoElemento(QStringLiteral("hash"), XML);
    const QString hash = hashLido.trimmed();
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{32}$"));
    if (!hex.match(hash).hasMatch())
        throw EVelmorante(QStringLiteral("Hash da mensagem inválido: \"%1\" (são 32 dígitos hexadecimais).").arg(hashLido));

    const QString pasta = Pasta.isEmpty() ? QStringLiteral("TRANSMISSAO") : pastaValida(Pasta, "pasta");
    const QString subPasta = pastaValida(SubPasta, "subpasta");
    QString folder = PastaMensagens(pasta);
    if (!subPasta.isEmpty()) folder += u'/' + subPasta;
    return folder + u'/' + sequencia.rightJustified(20, u'0') + u'_' + hash + QStringLiteral(".xml");
}

QString SalvarXMLTISS(const QString &XML, const QString &Pasta, const QString &SubPasta)
{
    // Outside the try, so an invalid message raises to the caller instead of ending as a notice
    // and an empty result.
    const QString fileName = CaminhoXMLTISS(XML, Pasta, SubPasta);
    try {
        CriaPastaDe(fileName);
        GravaArquivoInteiro(fileName, XMLParaLatin1(XML));
    } catch (const EVelmorante &e) {
        Notify::error(QStringLiteral("Arquivo XML TISS"), e.message());
        return QString();
    }
    return QDir::toNativeSeparators(fileName);
}
