#include "tiss/readers/uXmlReaderUtils.h"

#include "tiss/model/uBeneficiario.h"
#include "tiss/readers/uErrosLeitura.h"

#include <QByteArray>
#include <QStringList>
#include <charconv>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

size_t TamanhoPrefixo(const char *aNome)
{
    // A prefix is a few characters: a plain loop beats the library's call.
    for (const char *c = aNome; *c; ++c)
        if (*c == ':') return size_t(c - aNome) + 1;
    return 0;
}

// The local part of aNome when it starts with the aPrefixo characters of
// aNomePai's prefix, else nullptr; a shorter name stops at its end.
inline const char *LocalSobPrefixo(const char *aNome, size_t aPrefixo, const char *aNomePai)
{
    for (size_t i = 0; i < aPrefixo; ++i)
        if (aNome[i] != aNomePai[i]) return nullptr;
    return aNome + aPrefixo;
}

// The first character first, where most siblings differ already; an empty
// name ends there, so neither is read past its end.
inline bool LocalIgual(const char *a, const char *b)
{
    return a[0] == b[0] && (a[0] == 0 || std::strcmp(a + 1, b + 1) == 0);
}

bool Digitos(const char *s, int n)
{
    for (int i = 0; i < n; ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

int Numero(const char *s, int n)
{
    int v = 0;
    for (int i = 0; i < n; ++i) v = v * 10 + (s[i] - '0');
    return v;
}

[[noreturn]] void Falha(pugi::xml_node aNode, const char *aTipo)
{
    // The type names are written in this file's own encoding, UTF-8.
    throw EConversaoTISS(CaminhoDoNo(aNode), TextoDoNo(aNode), QString::fromUtf8(aTipo));
}

bool IgualSemCaixa(const QString &a, const char *b) { return a.compare(QString::fromUtf8(b), Qt::CaseInsensitive) == 0; }

} // namespace

namespace {

// The namespace bound to a prefix (aTamanho characters of aPrefixo; none for
// the default namespace) where aNode stands: its own declarations first, then
// its ancestors'. Null when the prefix is bound nowhere.
const char *UriDoPrefixo(pugi::xml_node aNode, const char *aPrefixo, size_t aTamanho)
{
    for (pugi::xml_node e = aNode; e && e.type() == pugi::node_element; e = e.parent())
        for (pugi::xml_attribute a = e.first_attribute(); a; a = a.next_attribute()) {
            const char *nome = a.name();
            if (std::strncmp(nome, "xmlns", 5) != 0) continue;
            if (aTamanho == 0 ? nome[5] == 0
                              : nome[5] == ':' && std::strncmp(nome + 6, aPrefixo, aTamanho) == 0 && nome[6 + aTamanho] == 0)
                return a.value();
        }
    return nullptr;
}

// The root element is checked itself; any other parent is a TISS element
// already, as found by these lookups.
inline bool PaiNoTISS(pugi::xml_node aPai)
{
    return aPai.parent().type() != pugi::node_document || NoTISS(aPai);
}

// A child of a TISS element is in the same namespace when it carries the
// parent's prefix and declares nothing; only another prefix, or a
// declaration of its own, is resolved.
inline bool FilhoNoTISS(pugi::xml_node aFilho, bool aMesmoPrefixo)
{
    return (aMesmoPrefixo && !aFilho.first_attribute()) || NoTISS(aFilho);
}

// The name after its prefix.
inline const char *Local(const char *aNome) { return aNome + TamanhoPrefixo(aNome); }

// The local part of aNome when its prefix is exactly the parent's (aPrefixo
// characters of aNomePai, ":" included), else nullptr.
inline const char *MesmoPrefixo(const char *aNome, size_t aPrefixo, const char *aNomePai)
{
    const char *local = LocalSobPrefixo(aNome, aPrefixo, aNomePai);
    return local && (aPrefixo > 0 || !std::strchr(local, ':')) ? local : nullptr;
}

} // namespace

bool NoTISS(pugi::xml_node aNode)
{
    if (aNode.type() != pugi::node_element) return false;
    const char *nome = aNode.name();
    const size_t prefixo = TamanhoPrefixo(nome);
    const char *uri = UriDoPrefixo(aNode, nome, prefixo ? prefixo - 1 : 0);
    return uri && std::strcmp(uri, kNamespaceTISS) == 0;
}

QString NameSpaceDoNo(pugi::xml_node aNode)
{
    const char *nome = aNode.name();
    return QString::fromUtf8(nome, qsizetype(TamanhoPrefixo(nome)));
}

pugi::xml_node Filho(pugi::xml_node aPai, const char *aLocal)
{
    if (!aPai || !PaiNoTISS(aPai)) return {};
    const char *nomePai = aPai.name();
    const size_t prefixo = TamanhoPrefixo(nomePai);
    for (pugi::xml_node c = aPai.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        const char *nome = c.name();
        if (const char *local = MesmoPrefixo(nome, prefixo, nomePai)) {
            if (LocalIgual(local, aLocal) && FilhoNoTISS(c, true)) return c;
        } else if (LocalIgual(Local(nome), aLocal) && NoTISS(c)) {
            return c;
        }
    }
    return {};
}

void FilhosDe(pugi::xml_node aPai, const char *const *aLocais, pugi::xml_node *aAchados, size_t aQuantos)
{
    for (size_t k = 0; k < aQuantos; ++k) aAchados[k] = pugi::xml_node();
    if (!aPai || !PaiNoTISS(aPai)) return;
    const char *nomePai = aPai.name();
    const size_t prefixo = TamanhoPrefixo(nomePai);
    // Which were found, kept here: asking a handle whether it is null is a
    // call into the library, for every name and every child.
    const quint64 todos = aQuantos >= 64 ? ~quint64(0) : (quint64(1) << aQuantos) - 1;
    quint64 achados = 0;
    for (pugi::xml_node c = aPai.first_child(); c && achados != todos; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        const char *nome = c.name();
        const char *local = MesmoPrefixo(nome, prefixo, nomePai);
        const bool mesmo = local != nullptr;
        if (!mesmo) local = Local(nome);
        for (size_t k = 0; k < aQuantos; ++k) {
            if ((achados >> k & 1) || !LocalIgual(local, aLocais[k])) continue;
            if (FilhoNoTISS(c, mesmo)) {
                aAchados[k] = c;
                achados |= quint64(1) << k;
            }
            break;
        }
    }
}

pugi::xml_node Filho(pugi::xml_node aPai, const char *aLocal1, const char *aLocal2)
{
    return Filho(Filho(aPai, aLocal1), aLocal2);
}

pugi::xml_node FilhoObrigatorio(pugi::xml_node aPai, const char *aLocal)
{
    const pugi::xml_node c = Filho(aPai, aLocal);
    if (!c) {
        const QString pai = aPai ? CaminhoDoNo(aPai) : QStringLiteral("(ausente)");
        throw EElementoAusente(pai + u'/' + (aPai ? NameSpaceDoNo(aPai) : QString()) + QString::fromUtf8(aLocal));
    }
    return c;
}

TFilhosXML::TFilhosXML(pugi::xml_node aPai) : FPai(aPai)
{
    if (!aPai || !PaiNoTISS(aPai)) return;
    const char *nomePai = aPai.name();
    const size_t prefixo = TamanhoPrefixo(nomePai);
    // The last run, while no element outside it came after it.
    TItem *corrida = nullptr;
    for (pugi::xml_node c = aPai.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        const char *nome = c.name();
        const char *local = MesmoPrefixo(nome, prefixo, nomePai);
        const bool mesmo = local != nullptr;
        if (!mesmo) local = Local(nome);
        // Resolved here, once: the reader asks for most of them.
        if (!FilhoNoTISS(c, mesmo)) {
            corrida = nullptr;
            continue;
        }
        if (corrida && corrida->Igual(local)) {
            ++corrida->Elementos;
            continue;
        }
        const TItem item{local, c.internal_object(), 1, local[0]};
        if (FQuantos < FPrimeiros.size()) {
            FPrimeiros[FQuantos] = item;
            corrida = &FPrimeiros[FQuantos++];
        } else {
            FResto.push_back(item);
            corrida = &FResto.back();
        }
    }
}

pugi::xml_node TFilhosXML::operator[](const char *aLocal) const
{
    for (size_t i = 0; i < FQuantos; ++i)
        if (FPrimeiros[i].Igual(aLocal)) return pugi::xml_node(FPrimeiros[i].No);
    for (const TItem &i : FResto)
        if (i.Igual(aLocal)) return pugi::xml_node(i.No);
    return {};
}

pugi::xml_node FilhoObrigatorio(const TFilhosXML &aPai, const char *aLocal)
{
    if (const pugi::xml_node c = aPai[aLocal]) return c;
    return FilhoObrigatorio(aPai.No(), aLocal);
}

bool TemNomeLocal(pugi::xml_node aNode, const char *aLocal)
{
    const char *nome = aNode.name();
    const char *local = Local(nome);
    if (std::strcmp(local, aLocal) != 0) return false;
    const pugi::xml_node pai = aNode.parent();
    if (pai.type() != pugi::node_element) return NoTISS(aNode);
    if (!PaiNoTISS(pai)) return false;
    const size_t prefixo = size_t(local - nome);
    const bool mesmo = TamanhoPrefixo(pai.name()) == prefixo && std::strncmp(nome, pai.name(), prefixo) == 0;
    return FilhoNoTISS(aNode, mesmo);
}

const char *NomeLocalDoNo(pugi::xml_node aNode) { return Local(aNode.name()); }

QString CaminhoDoNo(pugi::xml_node aNode)
{
    QStringList partes;
    for (pugi::xml_node n = aNode; n && n.type() == pugi::node_element; n = n.parent())
        partes.prepend(QString::fromUtf8(n.name()));
    return partes.join(u'/');
}

namespace {

// The whole text of an element: its own text (the parser keeps an
// element's first piece of text in the element itself) and every text and
// CDATA node of it, in order, so a comment between two pieces leaves the
// value whole. One piece (nearly every leaf) is handed back without a copy.
const char *TextoInteiro(pugi::xml_node aNode, std::string &aJuntos)
{
    const char *primeiro = aNode.type() == pugi::node_element && *aNode.value() ? aNode.value() : nullptr;
    for (pugi::xml_node c = aNode.first_child(); c; c = c.next_sibling()) {
        const auto t = c.type();
        if (t != pugi::node_pcdata && t != pugi::node_cdata) continue;
        if (!primeiro) {
            primeiro = c.value();
            continue;
        }
        if (aJuntos.empty()) aJuntos = primeiro;
        aJuntos += c.value();
    }
    if (!aJuntos.empty()) return aJuntos.c_str();
    return primeiro ? primeiro : "";
}

bool EhBranco(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The text with the XSD's whitespace collapse for a value with no inner
// blanks: blanks and line breaks off both ends.
std::string_view Recolhido(const char *aTexto)
{
    std::string_view v(aTexto);
    while (!v.empty() && EhBranco(v.front())) v.remove_prefix(1);
    while (!v.empty() && EhBranco(v.back())) v.remove_suffix(1);
    return v;
}

// Sign, integer digits and fraction digits of an xs:decimal text:
// (+|-)? (digits (. digits?)? | . digits).
struct TPartesDecimal {
    bool Negativo = false;
    std::string_view Inteiros;
    std::string_view Fracao;
};

bool PartesDecimal(std::string_view v, TPartesDecimal &p)
{
    if (!v.empty() && (v.front() == '+' || v.front() == '-')) {
        p.Negativo = v.front() == '-';
        v.remove_prefix(1);
    }
    size_t i = 0;
    while (i < v.size() && v[i] >= '0' && v[i] <= '9') ++i;
    p.Inteiros = v.substr(0, i);
    if (i < v.size() && v[i] == '.') {
        const size_t ini = ++i;
        while (i < v.size() && v[i] >= '0' && v[i] <= '9') ++i;
        p.Fracao = v.substr(ini, i - ini);
    }
    return i == v.size() && (!p.Inteiros.empty() || !p.Fracao.empty());
}

} // namespace

namespace {
// Longer texts (an observation, a justification) seldom repeat. The table
// stops growing at its size: a lot's numbers and names, each its own, fill
// it as fast as the values that repeat, and it must stay small beside the
// lot (a few hundred kilobytes).
constexpr size_t kMaiorTextoRepartido = 128;
constexpr size_t kTextosRepartidos = 8192;
thread_local TTextosRepartidos::Tabela *tTextosAtivos = nullptr;
} // namespace

// Keyed by the document's own text, which outlives the reading.
struct TTextosRepartidos::Tabela {
    std::unordered_map<std::string_view, QString> Textos;
};

TTextosRepartidos::TTextosRepartidos()
{
    if (tTextosAtivos) return;
    F = std::make_unique<Tabela>();
    F->Textos.reserve(kTextosRepartidos);
    tTextosAtivos = F.get();
}

TTextosRepartidos::~TTextosRepartidos()
{
    if (F) tTextosAtivos = nullptr;
}

QString TextoDoNo(pugi::xml_node aNode)
{
    std::string juntos;
    const char *texto = TextoInteiro(aNode, juntos);
    TTextosRepartidos::Tabela *t = tTextosAtivos;
    if (!t || !juntos.empty()) return QString::fromUtf8(texto);
    const std::string_view v(texto);
    if (v.empty() || v.size() > kMaiorTextoRepartido) return QString::fromUtf8(texto);
    if (const auto achado = t->Textos.find(v); achado != t->Textos.end()) return achado->second;
    QString novo = QString::fromUtf8(QByteArrayView(v.data(), qsizetype(v.size())));
    if (t->Textos.size() < kTextosRepartidos) t->Textos.emplace(v, novo);
    return novo;
}

namespace ParseTextoTISS {

bool Inteiro(const char *aTexto, int &aValor)
{
    qint64 v = 0;
    if (!Inteiro64(aTexto, v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return false;
    aValor = int(v);
    return true;
}

bool Inteiro64(const char *aTexto, qint64 &aValor)
{
    std::string_view v = Recolhido(aTexto);
    bool negativo = false;
    if (!v.empty() && (v.front() == '+' || v.front() == '-')) {
        negativo = v.front() == '-';
        v.remove_prefix(1);
    }
    if (v.empty()) return false;
    for (char c : v)
        if (c < '0' || c > '9') return false;
    quint64 u = 0;
    const auto r = std::from_chars(v.data(), v.data() + v.size(), u);
    if (r.ec != std::errc() || u > quint64(std::numeric_limits<qint64>::max()) + (negativo ? 1 : 0)) return false;
    aValor = negativo ? qint64(0 - u) : qint64(u);
    return true;
}

bool Decimal(const char *aTexto, double &aValor)
{
    // Only sign, digits and one point: no exponent, grouping or words.
    TPartesDecimal p;
    if (!PartesDecimal(Recolhido(aTexto), p)) return false;
    std::string normal;
    normal.reserve(p.Inteiros.size() + p.Fracao.size() + 3);
    if (p.Negativo) normal += '-';
    normal += p.Inteiros.empty() ? std::string_view("0") : p.Inteiros;
    if (!p.Fracao.empty()) (normal += '.') += p.Fracao;
    const auto r = std::from_chars(normal.data(), normal.data() + normal.size(), aValor, std::chars_format::fixed);
    return r.ec == std::errc() && r.ptr == normal.data() + normal.size();
}

bool Dinheiro(const char *aTexto, Currency &aValor)
{
    TPartesDecimal p;
    if (!PartesDecimal(Recolhido(aTexto), p)) return false;
    // Leading zeros and trailing fraction zeros carry no value.
    std::string_view inteiros = p.Inteiros, fracao = p.Fracao;
    while (!inteiros.empty() && inteiros.front() == '0') inteiros.remove_prefix(1);
    while (!fracao.empty() && fracao.back() == '0') fracao.remove_suffix(1);
    if (inteiros.size() > 14 || fracao.size() > 8 || inteiros.size() + fracao.size() > 18) return false;
    int64_t valor = 0;
    for (char c : inteiros) valor = valor * 10 + (c - '0');
    for (char c : fracao) valor = valor * 10 + (c - '0');
    const Currency c = Currency::fromScaled(valor, int(fracao.size()));
    aValor = p.Negativo ? -c : c;
    return true;
}

namespace {
// An xs:date or xs:time time zone: "Z", "+hh:mm" or "-hh:mm".
bool FusoHorario(std::string_view v)
{
    if (v.empty() || v == "Z") return true;
    if (v.size() != 6 || (v[0] != '+' && v[0] != '-') || v[3] != ':' || !Digitos(v.data() + 1, 2)
        || !Digitos(v.data() + 4, 2))
        return false;
    const int h = Numero(v.data() + 1, 2), m = Numero(v.data() + 4, 2);
    return m < 60 && (h < 14 || (h == 14 && m == 0));
}
} // namespace

bool Data(const char *aTexto, QDate &aValor)
{
    const std::string_view v = Recolhido(aTexto);
    if (v.size() < 10) return false;
    const char *t = v.data();
    if (!Digitos(t, 4) || t[4] != '-' || !Digitos(t + 5, 2) || t[7] != '-' || !Digitos(t + 8, 2)) return false;
    // A time zone, as xs:date allows; a date with its time after a blank, as
    // some programs write it.
    const std::string_view resto = v.substr(10);
    if (!FusoHorario(resto) && resto.front() != ' ') return false;
    const QDate d(Numero(t, 4), Numero(t + 5, 2), Numero(t + 8, 2));
    if (!d.isValid()) return false;
    aValor = d;
    return true;
}

bool Hora(const char *aTexto, QTime &aValor)
{
    const std::string_view v = Recolhido(aTexto);
    if (v.size() < 8) return false;
    const char *t = v.data();
    if (!Digitos(t, 2) || t[2] != ':' || !Digitos(t + 3, 2) || t[5] != ':' || !Digitos(t + 6, 2)) return false;
    const QTime h(Numero(t, 2), Numero(t + 3, 2), Numero(t + 6, 2));
    if (!h.isValid()) return false;
    aValor = h;
    return true;
}

bool Booleano(const char *aTexto, bool &aValor)
{
    double numero = 0;
    if (Decimal(aTexto, numero)) {
        aValor = numero != 0;
        return true;
    }
    const std::string_view v = Recolhido(aTexto);
    const QString t = QString::fromUtf8(v.data(), qsizetype(v.size()));
    for (const char *s : {"True", "S", "Sim"})
        if (IgualSemCaixa(t, s)) return aValor = true, true;
    for (const char *f : {"False", "N", "Não"})
        if (IgualSemCaixa(t, f)) return aValor = false, true;
    return false;
}

bool Base64(const char *aTexto, QByteArray &aValor)
{
    // xs:base64Binary allows blanks and line breaks anywhere; what is left is
    // padded to whole groups of four, as the standard alphabet has it.
    QByteArray texto;
    for (const char *c = aTexto; *c; ++c)
        if (!EhBranco(*c)) texto += *c;
    if (texto.size() % 4 != 0) return false;
    const auto r = QByteArray::fromBase64Encoding(texto, QByteArray::AbortOnBase64DecodingErrors);
    if (!r) return false;
    aValor = *r;
    return true;
}

bool Base64(const char *aTexto, QString &aValor)
{
    QByteArray bytes;
    if (!Base64(aTexto, bytes)) return false;
    aValor = TextoDeBinario(bytes);
    return true;
}

} // namespace ParseTextoTISS

int ParseInteiro(pugi::xml_node aNode)
{
    int v = 0;
    std::string juntos;
    if (!ParseTextoTISS::Inteiro(TextoInteiro(aNode, juntos), v)) Falha(aNode, "número inteiro");
    return v;
}

qint64 ParseInteiro64(pugi::xml_node aNode)
{
    qint64 v = 0;
    std::string juntos;
    if (!ParseTextoTISS::Inteiro64(TextoInteiro(aNode, juntos), v)) Falha(aNode, "número inteiro");
    return v;
}

double ParseFloat(pugi::xml_node aNode)
{
    double v = 0;
    std::string juntos;
    if (!ParseTextoTISS::Decimal(TextoInteiro(aNode, juntos), v)) Falha(aNode, "número decimal");
    return v;
}

Currency ParseCurrency(pugi::xml_node aNode)
{
    Currency v;
    std::string juntos;
    if (!ParseTextoTISS::Dinheiro(TextoInteiro(aNode, juntos), v)) Falha(aNode, "valor monetário");
    return v;
}

QDate ParseData(pugi::xml_node aNode)
{
    QDate v;
    std::string juntos;
    if (!ParseTextoTISS::Data(TextoInteiro(aNode, juntos), v)) Falha(aNode, "data aaaa-mm-dd");
    return v;
}

QTime ParseHora(pugi::xml_node aNode)
{
    QTime v;
    std::string juntos;
    if (!ParseTextoTISS::Hora(TextoInteiro(aNode, juntos), v)) Falha(aNode, "hora hh:mm:ss");
    return v;
}

bool ParseBoolean(pugi::xml_node aNode)
{
    bool v = false;
    std::string juntos;
    if (!ParseTextoTISS::Booleano(TextoInteiro(aNode, juntos), v)) Falha(aNode, "verdadeiro ou falso");
    return v;
}

QString LerTexto(pugi::xml_node aNode, const QString &aDefault) { return aNode ? TextoDoNo(aNode) : aDefault; }

QString LerCodigoCurto(pugi::xml_node aNode, const QString &aDefault)
{
    if (!aNode) return aDefault;
    static const std::array<QString, 128> umCaractere = [] {
        std::array<QString, 128> t;
        for (int c = 0x21; c < 0x7F; ++c) t[size_t(c)] = QString(QChar(c));
        return t;
    }();
    static const std::array<QString, 100> doisDigitos = [] {
        std::array<QString, 100> t;
        for (int n = 0; n < 100; ++n) t[size_t(n)] = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        return t;
    }();
    std::string juntos;
    const char *t = TextoInteiro(aNode, juntos);
    const auto digito = [](char c) { return c >= '0' && c <= '9'; };
    if (t[0] > 0x20 && t[0] < 0x7F && !t[1]) return umCaractere[size_t(t[0])];
    if (digito(t[0]) && digito(t[1]) && !t[2]) return doisDigitos[size_t((t[0] - '0') * 10 + (t[1] - '0'))];
    return QString::fromUtf8(t);
}
int LerInteiro(pugi::xml_node aNode, int aDefault) { return aNode ? ParseInteiro(aNode) : aDefault; }
qint64 LerInteiro64(pugi::xml_node aNode, qint64 aDefault) { return aNode ? ParseInteiro64(aNode) : aDefault; }
double LerFloat(pugi::xml_node aNode, double aDefault) { return aNode ? ParseFloat(aNode) : aDefault; }
Currency LerCurrency(pugi::xml_node aNode, Currency aDefault) { return aNode ? ParseCurrency(aNode) : aDefault; }
QDate LerData(pugi::xml_node aNode, QDate aDefault) { return aNode ? ParseData(aNode) : aDefault; }
QTime LerHora(pugi::xml_node aNode, QTime aDefault) { return aNode ? ParseHora(aNode) : aDefault; }
bool LerBoolean(pugi::xml_node aNode, bool aDefault) { return aNode ? ParseBoolean(aNode) : aDefault; }

namespace {
template <typename T>
T LerDeBase64(pugi::xml_node aNode, const T &aDefault)
{
    if (!aNode) return aDefault;
    T v;
    std::string juntos;
    if (!ParseTextoTISS::Base64(TextoInteiro(aNode, juntos), v)) Falha(aNode, "texto em Base64");
    return v;
}
} // namespace

QString LerTextoBase64(pugi::xml_node aNode, const QString &aDefault) { return LerDeBase64(aNode, aDefault); }
QByteArray LerBase64(pugi::xml_node aNode, const QByteArray &aDefault) { return LerDeBase64(aNode, aDefault); }
