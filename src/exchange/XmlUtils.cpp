#include "exchange/XmlUtils.h"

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

void copiar(pugi::xml_node destino, const pugi::xml_node &origem)
{
    for (const pugi::xml_attribute a : origem.attributes()) destino.append_attribute(a.name()) = a.value();
    for (const pugi::xml_node filho : origem.children()) {
        if (filho.type() == pugi::node_element) {
            pugi::xml_node copia = destino.append_child(filho.name());
            copiar(copia, filho);
        } else {
            destino.append_copy(filho);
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
    for (const pugi::xml_node filho : No.children()) {
        if (mesmoLocal(filho, Local)) return filho;
        if (const pugi::xml_node abaixo = BuscarDescendentePorNomeLocal(filho, Local)) return abaixo;
    }
    return {};
}

QString TextoDescendentePorNomeLocal(const pugi::xml_node &No, const QString &Local)
{
    const pugi::xml_node achado = BuscarDescendentePorNomeLocal(No, Local);
    if (!achado) naoEncontrado(Local);
    return QString::fromUtf8(achado.child_value()).trimmed();
}

pugi::xml_node ClonarNo(pugi::xml_node Destino, const pugi::xml_node &Origem, const QString &NovoLocal)
{
    if (!Origem) throw ENodeNotAssigned(QStringLiteral("No interno XML nao encontrado para clonagem."));
    const QString nome = NovoLocal.isEmpty() ? nomeDe(Origem) : NomeQualificado(nomeDe(Origem), NovoLocal);
    pugi::xml_node copia = Destino.append_child(nome.toUtf8().constData());
    copiar(copia, Origem);
    return copia;
}

QString NoParaXml(const pugi::xml_node &No)
{
    if (!No) return {};
    if (No.type() != pugi::node_element) return {};
    const QString nome = nomeDe(No);
    QString out = u'<' + nome;
    for (const pugi::xml_attribute a : No.attributes()) {
        out += u' ' + QString::fromUtf8(a.name());
        out += QLatin1String("=\"") + escapar(QString::fromUtf8(a.value()), false) + u'"';
    }
    QString conteudo;
    for (const pugi::xml_node filho : No.children()) {
        switch (filho.type()) {
        case pugi::node_pcdata: conteudo += escapar(QString::fromUtf8(filho.value()), true); break;
        case pugi::node_cdata: conteudo += QLatin1String("<![CDATA[") + QString::fromUtf8(filho.value()) + QLatin1String("]]>"); break;
        case pugi::node_element: conteudo += NoParaXml(filho); break;
        default: break;
        }
    }
    if (conteudo.isEmpty()) return out + QLatin1String("/>");
    return out + u'>' + conteudo + QLatin1String("</") + nome + u'>';
}

void CarregarXml(pugi::xml_document &Doc, const QByteArray &Utf8)
{
    // Comments are kept so a clone carries them; no doctype node is built.
    const unsigned opcoes = (pugi::parse_default | pugi::parse_comments) & ~pugi::parse_doctype;
    const pugi::xml_parse_result r = Doc.load_buffer(Utf8.constData(), size_t(Utf8.size()), opcoes, pugi::encoding_utf8);
    if (!r)
        throw EVelmorante(QStringLiteral("XML mal formado: %1 (posição %2)")
                              .arg(QString::fromUtf8(r.description()))
                              .arg(qlonglong(r.offset)));
}

void CarregarXml(pugi::xml_document &Doc, const QString &Texto) { CarregarXml(Doc, Texto.toUtf8()); }
