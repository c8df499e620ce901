/*
 * Finds the limits that the TISS schemas of one version set on an element, and words the reason
 * why a value breaks them. A lookup loads the version's XSD files once, walks a path of element
 * names through their complex types and folds the chain of simple-type restrictions into one
 * record, which is cached. The refusal works from that record without going back to the schemas.
 * It returns the message to show, or an empty text when the value is accepted.
 */
#include "tiss/xml/uLimitesTISS.h"

#include "tiss/model/uVersaoTISS.h"
#include "tiss/xml/uPastasSchemasTISS.h"
#include "tiss/xml/uValidadorXSD.h"

#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <pugixml.hpp>

namespace {

// Gives a pointer into the name itself, past the prefix: "xs:element" gives "element". It holds
// only as long as the name it was given.
const char *local(const char *nome)
{
    const char *dois = std::strchr(nome, ':');
    return dois ? dois + 1 : nome;
}

bool eh(const pugi::xml_node &n, const char *nome) { return std::strcmp(local(n.name()), nome) == 0; }

QString tipoDe(const pugi::xml_node &n, const char *atributo = "type")
{
    return QString::fromUtf8(local(n.attribute(atributo).value()));
}

// The schema files of one version, their named types indexed.
struct TSchemasVersao {
    // The indexed nodes are handles into these documents, which must live as long as the indexes.
    // A deque grows at its end without moving the documents already there.
    std::deque<pugi::xml_document> Documentos;
    QHash<QString, pugi::xml_node> Simples;
    QHash<QString, pugi::xml_node> Complexos;
};

std::unique_ptr<TSchemasVersao> carrega(int versao)
{
    auto s = std::make_unique<TSchemasVersao>();
    QString arquivo;
    try {
        arquivo = VersaoTISSArquivo(versao);
    } catch (const std::exception &) {
        // A version for which VersaoTISSArquivo raises ends as an empty set of types, not as an
        // error.
        return s;
    }
    const QString principal = arquivo.isEmpty() ? QString() : ArquivoSchemaTISS(PastasSchemasTISS(), arquivo);
    if (principal.isEmpty()) return s;
    const QString pasta = QFileInfo(principal).absolutePath() + u'/';
    for (const char *nome : {"tissSimpleTypesV", "tissComplexTypesV", "tissGuiasV", "tissV"}) {
        const QString caminho = pasta + QLatin1String(nome) + arquivo + QStringLiteral(".xsd");
        if (!QFileInfo::exists(caminho)) continue;
        pugi::xml_document &doc = s->Documentos.emplace_back();
        if (!doc.load_file(caminho.toLocal8Bit().constData(), pugi::parse_default, pugi::encoding_latin1)) continue;
        // Only the root's direct children are indexed, since a type declared inside an element has
        // no name to refer to. A name met again in a later file replaces the earlier entry.
        for (pugi::xml_node t : doc.document_element().children()) {
            const QString n = QString::fromUtf8(t.attribute("name").value());
            if (n.isEmpty()) continue;
            if (eh(t, "simpleType")) s->Simples.insert(n, t);
            else if (eh(t, "complexType")) s->Complexos.insert(n, t);
        }
    }
    return s;
}

// The elements a complex type declares, in its content model and in the
// type it extends, without entering the elements themselves.
void declarados(const TSchemasVersao &s, pugi::xml_node no, QList<pugi::xml_node> &saida, int profundidade = 0)
{
    // Bounds the recursion, which would not end on a type that leads back to itself through its
    // base.
    if (profundidade > 32) return;
    for (pugi::xml_node f : no.children()) {
        if (f.type() != pugi::node_element) continue;
        if (eh(f, "element")) {
            saida << f;
        } else if (eh(f, "extension") || eh(f, "restriction")) {
            const QString base = tipoDe(f, "base");
            // The base's elements go in before the type's own, so a search by name meets the
            // inherited ones first.
            if (auto it = s.Complexos.constFind(base); it != s.Complexos.constEnd())
                declarados(s, *it, saida, profundidade + 1);
            declarados(s, f, saida, profundidade + 1);
        } else if (eh(f, "sequence") || eh(f, "choice") || eh(f, "all") || eh(f, "complexContent")) {
            declarados(s, f, saida, profundidade + 1);
        }
    }
}

// The complex type of an element (named or inline); null when it is simple.
pugi::xml_node complexoDe(const TSchemasVersao &s, pugi::xml_node elemento)
{
    for (pugi::xml_node f : elemento.children())
        if (eh(f, "complexType")) return f;
    // Gives a null node for a simple or unknown type, because the hash returns a default one.
    return s.Complexos.value(tipoDe(elemento));
}

// The nearest element of that name below the type (breadth first).
pugi::xml_node procura(const TSchemasVersao &s, pugi::xml_node tipo, const QString &nome)
{
    std::deque<pugi::xml_node> fila{tipo};
    QSet<const void *> vistos;
    while (!fila.empty()) {
        pugi::xml_node t = fila.front();
        fila.pop_front();
        // Types can contain themselves: each is expanded once, or the queue might never empty. The
        // null test covers a start type that was not found.
        if (!t || vistos.contains(t.internal_object())) continue;
        vistos.insert(t.internal_object());
        QList<pugi::xml_node> elementos;
        declarados(s, t, elementos);
        // The names at this level are compared before the types beneath them are queued, which is
        // what makes the match the nearest one.
        for (const pugi::xml_node &e : elementos)
            if (QString::fromUtf8(e.attribute("name").value()) == nome) return e;
        for (const pugi::xml_node &e : elementos)
            if (pugi::xml_node c = complexoDe(s, e)) fila.push_back(c);
    }
    return {};
}

void restricao(const TSchemasVersao &s, pugi::xml_node simples, TLimiteTISS &l, int profundidade = 0)
{
    if (profundidade > 16) return;
    pugi::xml_node r;
    for (pugi::xml_node f : simples.children())
        if (eh(f, "restriction")) r = f;
    if (!r) return;
    const QString base = tipoDe(r, "base");
    // The base is read first and this step's facets are written over it: a maxLength of 60 in the
    // base and 20 here leaves 20, while patterns add up. Base ends as the first type of the chain
    // that is not in the index, such as "string".
    if (auto it = s.Simples.constFind(base); it != s.Simples.constEnd()) restricao(s, *it, l, profundidade + 1);
    else l.Base = base;
    QStringList codigos;
    for (pugi::xml_node f : r.children()) {
        const QString v = QString::fromUtf8(f.attribute("value").value());
        if (eh(f, "maxLength")) l.MaxLength = v.toInt();
        else if (eh(f, "minLength")) l.MinLength = v.toInt();
        else if (eh(f, "length")) l.Length = v.toInt();
        else if (eh(f, "totalDigits")) l.TotalDigits = v.toInt();
        else if (eh(f, "pattern")) l.Padroes << v;
        else if (eh(f, "enumeration")) codigos << v;
    }
    // A step's code list replaces its base's.
    if (!codigos.isEmpty()) l.Codigos = codigos;
}

TLimiteTISS limiteDoElemento(const TSchemasVersao &s, pugi::xml_node e)
{
    TLimiteTISS l;
    l.Encontrado = true;
    // An inline type comes before the type attribute and has no name, so Tipo is left unset.
    for (pugi::xml_node f : e.children())
        if (eh(f, "simpleType")) {
            restricao(s, f, l);
            return l;
        }
    const QString tipo = tipoDe(e);
    if (auto it = s.Simples.constFind(tipo); it != s.Simples.constEnd()) {
        l.Tipo = tipo;
        restricao(s, *it, l);
    } else if (!s.Complexos.contains(tipo)) {
        // Neither simple nor complex in the index: a built-in type such as "date", which has no
        // facets to read here.
        l.Base = tipo;
    }
    return l;
}

const TSchemasVersao &schemas(int versao)
{
    // There is no lock here: LimiteTISS calls this with its mutex held. An empty set is kept too,
    // so a version whose files were not found is not looked for again while the program runs.
    static std::map<int, std::unique_ptr<TSchemasVersao>> carregados;
    auto &s = carregados[versao];
    if (!s) s = carrega(versao);
    return *s;
}

QString descricaoPadrao(const QString &p)
{
    // "[0-9]{8}" reads as "8 dígitos" and "[0-9]{1,10}" as "até 10 dígitos"; another pattern is
    // shown as it is written.
    static const QRegularExpression exatos(QStringLiteral("^\\[0-9\\]\\{(\\d+)\\}$"));
    static const QRegularExpression ate(QStringLiteral("^\\[0-9\\]\\{1,(\\d+)\\}$"));
    if (const auto m = exatos.match(p); m.hasMatch()) return QStringLiteral("%1 dígitos").arg(m.captured(1));
    if (const auto m = ate.match(p); m.hasMatch()) return QStringLiteral("até %1 dígitos").arg(m.captured(1));
    return QStringLiteral("a forma %1").arg(p);
}

} // namespace

TLimiteTISS LimiteTISS(int Versao, const QString &Tipo, const QString &Caminho)
{
    static QMutex mutex;
    static QHash<QString, TLimiteTISS> cache;
    const QString chave = QString::number(Versao) + u'|' + Tipo + u'|' + Caminho;
    // Held to the end, as it guards the loading of the schemas as well as the cache.
    QMutexLocker trava(&mutex);
    if (auto it = cache.constFind(chave); it != cache.constEnd()) return *it;
    TLimiteTISS l;
    const TSchemasVersao &s = schemas(Versao);
    pugi::xml_node tipo = s.Complexos.value(Tipo);
    pugi::xml_node e;
    // A step means the nearest element of that name below the current type, not necessarily a
    // direct child, so a path may skip levels.
    for (const QString &passo : Caminho.split(u'/', Qt::SkipEmptyParts)) {
        if (!tipo) {
            e = {};
            break;
        }
        e = procura(s, tipo, passo);
        tipo = e ? complexoDe(s, e) : pugi::xml_node();
    }
    // Only an element of simple type has limits. An empty path, a step not found or a complex last
    // element leaves the default record, which is cached as well.
    if (e && !complexoDe(s, e)) l = limiteDoElemento(s, e);
    cache.insert(chave, l);
    return l;
}

qsizetype CaractereProibidoXML(QStringView Texto)
{
    // The result is the index of the first refused UTF-16 unit, or -1 when there is none: "A"
    // followed by U+0001 gives 1.
    const qsizetype n = Texto.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = Texto[i].unicode();
        if (c >= 0x20 && c < 0xD800) continue;
        if (c == 0x9 || c == 0xA || c == 0xD) continue;
        if (c < 0x20 || c == 0xFFFE || c == 0xFFFF) return i;
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 < n && QChar::isLowSurrogate(Texto[i + 1].unicode())) {
                ++i;
                continue;
            }
            return i;
        }
        // A low half met here has no high half before it, as whole pairs were skipped above. What
        // remains, U+E000 to U+FFFD, passes.
        if (QChar::isLowSurrogate(c)) return i;
    }
    return -1;
}

QString NomeCaractere(QChar c)
{
    return QStringLiteral("U+%1").arg(QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0'));
}

QString RecusaLimiteTISS(const TLimiteTISS &Limite, const QString &Valor, const QString &Legenda, int Versao)
{
    // Comes before the test of Encontrado, because such a character cannot stand in XML whatever
    // the element's limits are.
    if (const qsizetype i = CaractereProibidoXML(Valor); i >= 0)
        return QStringLiteral("%1: tem um caractere de controle (%2) que a mensagem TISS não aceita")
            .arg(Legenda, NomeCaractere(Valor.at(i)));
    // An empty value passes, even against a minimum length.
    if (!Limite.Encontrado || Valor.isEmpty()) return {};
    const QString versao = VersaoTISSTexto(Versao);
    const qsizetype n = Valor.size();
    // A negative Length means that there is no such limit; zero is a limit.
    if (Limite.Length >= 0 && n != Limite.Length)
        return QStringLiteral("%1: exatamente %2 caracteres na versão %3 do TISS (tem %4)")
            .arg(Legenda).arg(Limite.Length).arg(versao).arg(n);
    if (Limite.MaxLength >= 0 && n > Limite.MaxLength)
        return QStringLiteral("%1: no máximo %2 caracteres na versão %3 do TISS (tem %4)")
            .arg(Legenda).arg(Limite.MaxLength).arg(versao).arg(n);
    if (Limite.MinLength > 0 && n < Limite.MinLength)
        return QStringLiteral("%1: no mínimo %2 caracteres na versão %3 do TISS (tem %4)")
            .arg(Legenda).arg(Limite.MinLength).arg(versao).arg(n);
    const bool inteiro = Limite.Base == u"integer" || Limite.Base == u"int" || Limite.Base == u"long"
                         || Limite.Base == u"positiveInteger" || Limite.Base == u"nonNegativeInteger";
    if (inteiro) {
        static const QRegularExpression numero(QStringLiteral("^[+-]?[0-9]+$"));
        if (!numero.match(Valor).hasMatch())
            return QStringLiteral("%1: o valor \"%2\" não é um número inteiro").arg(Legenda, Valor);
        // The sign and the leading zeros do not count as digits: "-0012" counts 2, and "000"
        // counts 1 because the last zero stays.
        QString digitos = Valor;
        if (digitos.startsWith(u'+') || digitos.startsWith(u'-')) digitos.remove(0, 1);
        while (digitos.size() > 1 && digitos.startsWith(u'0')) digitos.remove(0, 1);
        if (Limite.TotalDigits > 0 && digitos.size() > Limite.TotalDigits)
            return QStringLiteral("%1: no máximo %2 dígitos na versão %3 do TISS (tem %4)")
                .arg(Legenda).arg(Limite.TotalDigits).arg(versao).arg(digitos.size());
    }
    if (!Limite.Codigos.isEmpty()) {
        bool aceito = Limite.Codigos.contains(Valor);
        // A numeric code is one of the list whatever its leading zeros, as
        // the message writes it with the list's width.
        bool numero = false;
        const qint64 v = Valor.toLongLong(&numero);
        for (const QString &c : Limite.Codigos) {
            bool ok = false;
            // "5" is accepted for a listed "05", but "005" is not, being longer than the code.
            // Testing ok keeps a code that is not a number, which converts to 0, from matching the
            // value "0".
            if (!aceito && numero && c.toLongLong(&ok) == v && ok && c.size() >= Valor.size()) aceito = true;
        }
        if (!aceito)
            return QStringLiteral("%1: o código \"%2\" não é aceito na versão %3 do TISS").arg(Legenda, Valor, versao);
    }
    for (const QString &p : Limite.Padroes) {
        // The pattern must cover the whole value, as in XSD; the group keeps both anchors around
        // all of it when it has alternatives such as "a|b". A pattern that Qt cannot compile
        // refuses nothing.
        const QRegularExpression re(QStringLiteral("\\A(?:") + p + QStringLiteral(")\\z"));
        if (re.isValid() && !re.match(Valor).hasMatch())
            return QStringLiteral("%1: o valor \"%2\" não tem %3, como a versão %4 do TISS pede")
                .arg(Legenda, Valor, descricaoPadrao(p), versao);
    }
    return {};
}
