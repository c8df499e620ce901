/*
 * Finds, copies, writes and loads pugixml nodes, matching elements by the name after the prefix.
 * Text enters through the CarregarXml functions, which check its limits before parsing; the
 * lookups then walk the tree, ClonarNo copies a subtree under another parent, and NoParaXml turns
 * an element back into text. Each lookup that raises ENodeNotAssigned is built on one that returns
 * a null node.
 */
#include "exchange/XmlUtils.h"

#include "tiss/xml/uLeitorXMLTISS.h"

#include <algorithm>
#include <vector>

namespace {

QString nomeDe(const pugi::xml_node &no) { return QString::fromUtf8(no.name()); }

bool mesmoLocal(const pugi::xml_node &no, const QString &local)
{
    return no.type() == pugi::node_element && NomeLocal(nomeDe(no)).compare(local, Qt::CaseInsensitive) == 0;
}

[[noreturn]] void naoEncontrado(const QString &local)
{
    throw ENodeNotAssigned(QStringLiteral("Elemento \"%1\" nao encontrado.").arg(local));
}

QString escapar(const QString &texto, bool apostrofo)
{
    QString out;
    out.reserve(texto.size());
    // Going character by character keeps the ampersand of an entity just written from being
    // escaped again. Attribute values pass apostrofo as false, since they stand between double
    // quotes.
    for (const QChar c : texto) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\'': out += apostrofo ? QLatin1String("&apos;") : QLatin1String("'"); break;
        default: out += c;
        }
    }
    return out;
}

// The node after n in document order below raiz, and the change of depth;
// a null node at the end.
pugi::xml_node proximo(const pugi::xml_node &raiz, pugi::xml_node n, int &profundidade, bool descer = true)
{
    if (descer && n.first_child()) {
        ++profundidade;
        return n.first_child();
    }
    // Climbs until an ancestor has a following sibling, stopping at raiz so nothing outside it is
    // visited. With a (holding b) and then c below raiz: from b it climbs to a and returns c; from
    // c it reaches raiz and returns null.
    while (n && n != raiz) {
        if (n.next_sibling()) return n.next_sibling();
        n = n.parent();
        --profundidade;
    }
    return {};
}

void copiar(pugi::xml_node destino, const pugi::xml_node &origem)
{
    // Pairs (copy, source) still to fill, so the copy never recurses.
    std::vector<std::pair<pugi::xml_node, pugi::xml_node>> pendentes{{destino, origem}};
    while (!pendentes.empty()) {
        auto [copia, fonte] = pendentes.back();
        pendentes.pop_back();
        for (const pugi::xml_attribute a : fonte.attributes()) copia.append_attribute(a.name()) = a.value();
        for (const pugi::xml_node filho : fonte.children()) {
            // An element is appended at once and filled on a later turn, so siblings keep their
            // order although the stack serves the last one first.
            if (filho.type() == pugi::node_element)
                pendentes.emplace_back(copia.append_child(filho.name()), filho);
            else
                copia.append_copy(filho);
        }
    }
}

} // namespace

QString PrefixoDoNome(const QString &Nome)
{
    const qsizetype i = Nome.lastIndexOf(u':');
    return i < 0 ? QString() : Nome.left(i);
}

QString NomeLocal(const QString &Nome)
{
    const qsizetype i = Nome.lastIndexOf(u':');
    return i < 0 ? Nome : Nome.mid(i + 1);
}

QString NomeQualificado(const QString &NomeComPrefixo, const QString &Local)
{
    // "ans:guia" with "lote" gives "ans:lote"; "guia" with "lote" gives "lote".
    const QString prefixo = PrefixoDoNome(NomeComPrefixo);
    return prefixo.isEmpty() ? Local : prefixo + u':' + Local;
}

pugi::xml_node BuscarFilhoPorNomeLocal(const pugi::xml_node &No, const QString &Local)
{
    if (!No) return {};
    for (const pugi::xml_node filho : No.children())
        if (mesmoLocal(filho, Local)) return filho;
    return {};
}

pugi::xml_node FilhoPorNomeLocal(const pugi::xml_node &No, const QString &Local)
{
    const pugi::xml_node achado = BuscarFilhoPorNomeLocal(No, Local);
    if (!achado) naoEncontrado(Local);
    return achado;
}

pugi::xml_node BuscarDescendentePorNomeLocal(const pugi::xml_node &No, const QString &Local)
{
    if (!No) return {};
    int profundidade = 0;
    // The walk starts at the node after No, so No itself never matches.
    for (pugi::xml_node n = proximo(No, No, profundidade); n; n = proximo(No, n, profundidade))
        if (mesmoLocal(n, Local)) return n;
    return {};
}

QString TextoDescendentePorNomeLocal(const pugi::xml_node &No, const QString &Local)
{
    const pugi::xml_node achado = BuscarDescendentePorNomeLocal(No, Local);
    if (!achado) naoEncontrado(Local);
    // Takes only the element's first text or CDATA child: text inside nested elements is not
    // gathered, and an empty element gives an empty string without raising.
    return QString::fromUtf8(achado.child_value()).trimmed();
}

pugi::xml_node ClonarNo(pugi::xml_node Destino, const pugi::xml_node &Origem, const QString &NovoLocal)
{
    if (!Origem) throw ENodeNotAssigned(QStringLiteral("No interno XML nao encontrado para clonagem."));
    // Only the local part changes, the prefix stays. Namespace declarations on ancestors of Origem
    // are not copied, so a prefix declared only there must also be declared around Destino.
    const QString nome = NovoLocal.isEmpty() ? nomeDe(Origem) : NomeQualificado(nomeDe(Origem), NovoLocal);
    pugi::xml_node copia = Destino.append_child(nome.toUtf8().constData());
    copiar(copia, Origem);
    return copia;
}

QString NoParaXml(const pugi::xml_node &No)
{
    if (!No || No.type() != pugi::node_element) return {};
    QString out;
    // Open elements, each with the size of the text when its start tag ended:
    // nothing written after it makes an empty-element tag.
    struct Aberto {
        pugi::xml_node no;
        qsizetype marca;
    };
    std::vector<Aberto> abertos;
    auto abrir = [&](const pugi::xml_node &n) {
        out += u'<' + nomeDe(n);
        for (const pugi::xml_attribute a : n.attributes()) {
            out += u' ' + QString::fromUtf8(a.name());
            out += QLatin1String("=\"") + escapar(QString::fromUtf8(a.value()), false) + u'"';
        }
        out += u'>';
        // Pushed before any text is added, so that text counts as content and the element gets a
        // full end tag.
        abertos.push_back({n, out.size()});
        // A document parsed with its text kept in the elements.
        if (*n.value()) out += escapar(QString::fromUtf8(n.value()), true);
    };
    auto fechar = [&] {
        const Aberto a = abertos.back();
        abertos.pop_back();
        // Nothing was added since the start tag, so its closing bracket is replaced by the
        // empty-element ending. An element holding only comments ends this way too.
        if (out.size() == a.marca) {
            out.chop(1);
            out += QLatin1String("/>");
        } else {
            out += QLatin1String("</") + nomeDe(a.no) + u'>';
        }
    };
    abrir(No);
    pugi::xml_node n = No.first_child();
    while (!abertos.empty()) {
        if (!n) {
            // The children of the innermost open element are done.
            const pugi::xml_node pai = abertos.back().no;
            fechar();
            // Once No itself is closed, null ends the loop, so its own siblings are not written.
            n = abertos.empty() ? pugi::xml_node() : pai.next_sibling();
            continue;
        }
        switch (n.type()) {
        case pugi::node_pcdata: out += escapar(QString::fromUtf8(n.value()), true); break;
        case pugi::node_cdata: out += QLatin1String("<![CDATA[") + QString::fromUtf8(n.value()) + QLatin1String("]]>"); break;
        case pugi::node_element:
            abrir(n);
            n = n.first_child();
            // Skips the sibling step below; a childless element leaves n null and is closed on the
            // next turn.
            continue;
        default: break;
        }
        n = n.next_sibling();
    }
    return out;
}

void CarregarXml(pugi::xml_document &Doc, const QByteArray &Utf8)
{
    // The limits of every XML from outside (size, DOCTYPE, nesting,
    // attributes), before a byte is parsed.
    try {
        VerificarPrologoXML(TTextoXML::DeArquivo(Utf8));
    } catch (const EVelmorante &e) {
        // The separate class lets a caller tell a refused text from a malformed one, which raises
        // plain EVelmorante; a handler for EVelmorante catches both.
        throw EXmlRecusado(e.message());
    }
    // Comments are kept so a clone carries them; no doctype node is built.
    const unsigned opcoes = (pugi::parse_default | pugi::parse_comments) & ~pugi::parse_doctype;
    // load_buffer copies the bytes, so Utf8 may go once this returns. The explicit encoding makes
    // pugixml ignore the one in the XML declaration, which matters to the QString overload, whose
    // bytes are UTF-8 whatever the text declares.
    const pugi::xml_parse_result r = Doc.load_buffer(Utf8.constData(), size_t(Utf8.size()), opcoes, pugi::encoding_utf8);
    if (!r)
        throw EVelmorante(QStringLiteral("XML mal formado: %1 (posição %2)")
                              .arg(QString::fromUtf8(r.description()))
                              .arg(qlonglong(r.offset)));
}

void CarregarXml(pugi::xml_document &Doc, const QString &Texto) { CarregarXml(Doc, Texto.toUtf8()); }

void CarregarXmlNoLugar(pugi::xml_document &Doc, QByteArray &Utf8)
{
    try {
        // Checked before parsing, because the parser overwrites these bytes.
        VerificarPrologoXML(TTextoXML::DeArquivo(Utf8));
    } catch (const EVelmorante &e) {
        throw EXmlRecusado(e.message());
    }
    const unsigned opcoes = (pugi::parse_default | pugi::parse_comments) & ~pugi::parse_doctype;
    // data() detaches a shared array, so other copies keep their bytes. The nodes point into Utf8,
    // which must stay unchanged as long as Doc is used.
    const pugi::xml_parse_result r = Doc.load_buffer_inplace(Utf8.data(), size_t(Utf8.size()), opcoes, pugi::encoding_utf8);
    if (!r)
        throw EVelmorante(QStringLiteral("XML mal formado: %1 (posição %2)")
                              .arg(QString::fromUtf8(r.description()))
                              .arg(qlonglong(r.offset)));
}
