#include "tiss/readers/uXmlReaderUtils.h"

#include "tiss/readers/uErrosLeitura.h"

#include <QByteArray>
#include <QStringList>
#include <charconv>
#include <cstring>

namespace {

size_t TamanhoPrefixo(const char *aNome)
{
    const char *dois = std::strchr(aNome, ':');
    return dois ? size_t(dois - aNome) + 1 : 0;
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
    throw EConversaoTISS(CaminhoDoNo(aNode), TextoDoNo(aNode), QString::fromLatin1(aTipo));
}

bool IgualSemCaixa(const QString &a, const char *b) { return a.compare(QString::fromUtf8(b), Qt::CaseInsensitive) == 0; }

} // namespace

QString NameSpaceDoNo(pugi::xml_node aNode)
{
    const char *nome = aNode.name();
    return QString::fromUtf8(nome, qsizetype(TamanhoPrefixo(nome)));
}

pugi::xml_node Filho(pugi::xml_node aPai, const char *aLocal)
{
    if (!aPai) return {};
    const char *nomePai = aPai.name();
    const size_t prefixo = TamanhoPrefixo(nomePai);
    for (pugi::xml_node c = aPai.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        const char *local = LocalSobPrefixo(c.name(), prefixo, nomePai);
        if (local && LocalIgual(local, aLocal)) return c;
    }
    return {};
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
    if (!aPai) return;
    const char *nomePai = aPai.name();
    const size_t prefixo = TamanhoPrefixo(nomePai);
    for (pugi::xml_node c = aPai.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        const char *local = LocalSobPrefixo(c.name(), prefixo, nomePai);
        if (!local) continue;
        const TItem item{local, c};
        if (FQuantos < FPrimeiros.size()) FPrimeiros[FQuantos++] = item;
        else FResto.push_back(item);
    }
}

pugi::xml_node TFilhosXML::operator[](const char *aLocal) const
{
    for (size_t i = 0; i < FQuantos; ++i)
        if (LocalIgual(FPrimeiros[i].Local, aLocal)) return FPrimeiros[i].No;
    for (const TItem &i : FResto)
        if (LocalIgual(i.Local, aLocal)) return i.No;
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
    return std::strcmp(nome + TamanhoPrefixo(nome), aLocal) == 0;
}

QString CaminhoDoNo(pugi::xml_node aNode)
{
    QStringList partes;
    for (pugi::xml_node n = aNode; n && n.type() == pugi::node_element; n = n.parent())
        partes.prepend(QString::fromUtf8(n.name()));
    return partes.join(u'/');
}

QString TextoDoNo(pugi::xml_node aNode) { return QString::fromUtf8(aNode.child_value()); }

namespace ParseTextoTISS {

bool Inteiro(const char *aTexto, int &aValor)
{
    const char *fim = aTexto + std::strlen(aTexto);
    if (aTexto == fim) return false;
    const auto r = std::from_chars(aTexto, fim, aValor);
    return r.ec == std::errc() && r.ptr == fim;
}

bool Decimal(const char *aTexto, double &aValor)
{
    const char *fim = aTexto + std::strlen(aTexto);
    if (aTexto == fim) return false;
    // Only sign, digits and one point: no exponent, grouping, blanks or words.
    const char *s = *aTexto == '-' ? aTexto + 1 : aTexto;
    bool ponto = false, digito = false;
    for (const char *c = s; c < fim; ++c) {
        if (*c == '.' && !ponto) ponto = true;
        else if (*c >= '0' && *c <= '9') digito = true;
        else return false;
    }
    if (!digito) return false;
    const auto r = std::from_chars(aTexto, fim, aValor, std::chars_format::fixed);
    return r.ec == std::errc() && r.ptr == fim;
}

bool Dinheiro(const char *aTexto, Currency &aValor)
{
    const char *s = aTexto;
    const bool negativo = *s == '-';
    if (negativo) ++s;
    int64_t inteiro = 0;
    int digitosInteiros = 0;
    while (*s >= '0' && *s <= '9') {
        if (++digitosInteiros > 14) return false;
        inteiro = inteiro * 10 + (*s++ - '0');
    }
    int64_t fracao = 0;
    int escala = 0;
    if (*s == '.') {
        ++s;
        while (*s >= '0' && *s <= '9') {
            if (++escala > 8) return false;
            fracao = fracao * 10 + (*s++ - '0');
        }
        if (escala == 0) return false;
    }
    if (*s != '\0' || digitosInteiros == 0 || digitosInteiros + escala > 18) return false;
    int64_t potencia = 1;
    for (int i = 0; i < escala; ++i) potencia *= 10;
    const Currency c = Currency::fromScaled(inteiro * potencia + fracao, escala);
    aValor = negativo ? -c : c;
    return true;
}

bool Data(const char *aTexto, QDate &aValor)
{
    const size_t n = std::strlen(aTexto);
    if (n < 10 || (n > 10 && aTexto[10] != ' ')) return false;
    if (!Digitos(aTexto, 4) || aTexto[4] != '-' || !Digitos(aTexto + 5, 2) || aTexto[7] != '-'
        || !Digitos(aTexto + 8, 2))
        return false;
    const QDate d(Numero(aTexto, 4), Numero(aTexto + 5, 2), Numero(aTexto + 8, 2));
    if (!d.isValid()) return false;
    aValor = d;
    return true;
}

bool Hora(const char *aTexto, QTime &aValor)
{
    if (std::strlen(aTexto) < 8) return false;
    if (!Digitos(aTexto, 2) || aTexto[2] != ':' || !Digitos(aTexto + 3, 2) || aTexto[5] != ':'
        || !Digitos(aTexto + 6, 2))
        return false;
    const QTime t(Numero(aTexto, 2), Numero(aTexto + 3, 2), Numero(aTexto + 6, 2));
    if (!t.isValid()) return false;
    aValor = t;
    return true;
}

bool Booleano(const char *aTexto, bool &aValor)
{
    double numero = 0;
    if (Decimal(aTexto, numero)) {
        aValor = numero != 0;
        return true;
    }
    const QString t = QString::fromUtf8(aTexto);
    for (const char *v : {"True", "S", "Sim"})
        if (IgualSemCaixa(t, v)) return aValor = true, true;
    for (const char *f : {"False", "N", "Não"})
        if (IgualSemCaixa(t, f)) return aValor = false, true;
    return false;
}

bool Base64(const char *aTexto, QString &aValor)
{
    // Padded to whole groups of four, as the standard alphabet has it.
    const QByteArray texto(aTexto);
    if (texto.size() % 4 != 0) return false;
    const auto r = QByteArray::fromBase64Encoding(texto, QByteArray::AbortOnBase64DecodingErrors);
    if (!r) return false;
    aValor = QString::fromUtf8(*r);
    return true;
}

} // namespace ParseTextoTISS

int ParseInteiro(pugi::xml_node aNode)
{
    int v = 0;
    if (!ParseTextoTISS::Inteiro(aNode.child_value(), v)) Falha(aNode, "número inteiro");
    return v;
}

double ParseFloat(pugi::xml_node aNode)
{
    double v = 0;
    if (!ParseTextoTISS::Decimal(aNode.child_value(), v)) Falha(aNode, "número decimal");
    return v;
}

Currency ParseCurrency(pugi::xml_node aNode)
{
    Currency v;
    if (!ParseTextoTISS::Dinheiro(aNode.child_value(), v)) Falha(aNode, "valor monetário");
    return v;
}

QDate ParseData(pugi::xml_node aNode)
{
    QDate v;
    if (!ParseTextoTISS::Data(aNode.child_value(), v)) Falha(aNode, "data aaaa-mm-dd");
    return v;
}

QTime ParseHora(pugi::xml_node aNode)
{
    QTime v;
    if (!ParseTextoTISS::Hora(aNode.child_value(), v)) Falha(aNode, "hora hh:mm:ss");
    return v;
}

bool ParseBoolean(pugi::xml_node aNode)
{
    bool v = false;
    if (!ParseTextoTISS::Booleano(aNode.child_value(), v)) Falha(aNode, "verdadeiro ou falso");
    return v;
}

QString LerTexto(pugi::xml_node aNode, const QString &aDefault) { return aNode ? TextoDoNo(aNode) : aDefault; }
int LerInteiro(pugi::xml_node aNode, int aDefault) { return aNode ? ParseInteiro(aNode) : aDefault; }
double LerFloat(pugi::xml_node aNode, double aDefault) { return aNode ? ParseFloat(aNode) : aDefault; }
Currency LerCurrency(pugi::xml_node aNode, Currency aDefault) { return aNode ? ParseCurrency(aNode) : aDefault; }
QDate LerData(pugi::xml_node aNode, QDate aDefault) { return aNode ? ParseData(aNode) : aDefault; }
QTime LerHora(pugi::xml_node aNode, QTime aDefault) { return aNode ? ParseHora(aNode) : aDefault; }
bool LerBoolean(pugi::xml_node aNode, bool aDefault) { return aNode ? ParseBoolean(aNode) : aDefault; }

QString LerTextoBase64(pugi::xml_node aNode, const QString &aDefault)
{
    if (!aNode) return aDefault;
    QString v;
    if (!ParseTextoTISS::Base64(aNode.child_value(), v)) Falha(aNode, "texto em Base64");
    return v;
}
