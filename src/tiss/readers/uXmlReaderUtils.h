#pragma once
// Values of TISS leaves, read without the locale by the XSD's lexical rules:
// integers and decimals with a point, money in exact fixed point, dates
// "yyyy-mm-dd" and times "hh:mm:ss" by fixed slices. An absent element (a null node) gives the
// default; a present one whose text does not parse raises EConversaoTISS
// naming the element and the text.
//
// Children are looked up by namespace and local name: a message is read the
// same whether its elements carry "ans:", several prefixes bound to the TISS
// namespace or the default namespace, and an element of another namespace is
// never taken for a TISS one. A child takes its parent's namespace unless its
// prefix differs or it declares one; only then is its prefix resolved. The
// root element is checked itself, so a document in another namespace reads as
// one without any TISS element.

#include "platform/Currency.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QTime>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <pugixml.hpp>
#include <vector>

// The namespace of the TISS schemas.
inline constexpr const char kNamespaceTISS[] = "http://www.ans.gov.br/padroes/tiss/schemas";
// Whether the element is in the TISS namespace, its prefix resolved through
// its own declarations and its ancestors'.
bool NoTISS(pugi::xml_node aNode);

// The prefix of a node's name up to and including its first ":", or "".
QString NameSpaceDoNo(pugi::xml_node aNode);
// The first TISS element child of that local name; aPai is a TISS element.
pugi::xml_node Filho(pugi::xml_node aPai, const char *aLocal);
// The same, two levels down; null when either is missing.
pugi::xml_node Filho(pugi::xml_node aPai, const char *aLocal1, const char *aLocal2);
// A child that must be there: a missing one raises EElementoAusente naming its path.
pugi::xml_node FilhoObrigatorio(pugi::xml_node aPai, const char *aLocal);
// The element children of one element under its prefix, gathered in one
// walk for a reader that asks it a dozen names: each of Filho's lookups
// walks the siblings again, three library calls a sibling.
class TFilhosXML {
public:
    explicit TFilhosXML(pugi::xml_node aPai);
    TFilhosXML(const TFilhosXML &) = delete;
    TFilhosXML &operator=(const TFilhosXML &) = delete;
    pugi::xml_node No() const { return FPai; }
    explicit operator bool() const { return bool(FPai); }
    // The first child of that local name, as Filho answers.
    pugi::xml_node operator[](const char *aLocal) const;
    // Every child of that local name, in document order: a list of items
    // under the same parent is read from this one walk, not a second one
    // resolving each sibling's namespace again. aFaz may free the child it
    // is given (a document read once).
    template <typename F>
    void ParaCada(const char *aLocal, F &&aFaz) const
    {
        for (size_t i = 0; i < FQuantos; ++i)
            if (FPrimeiros[i].Igual(aLocal)) FPrimeiros[i].ParaCada(aFaz);
        for (const TItem &i : FResto)
            if (i.Igual(aLocal)) i.ParaCada(aFaz);
    }

private:
    // A run of siblings of one local name with no other element between
    // them, kept as its first node and its length: the thousands of items
    // of a large message take one slot, not one each beside the document.
    // The node's own pointer: a handle of the library would be constructed
    // out of line for every unused slot. The name's first character kept
    // beside it: a name asked after thousands of items is found without
    // reading each item's name from the document.
    struct TItem {
        const char *Local;
        pugi::xml_node_struct *No;
        uint32_t Elementos;
        char Primeiro;
        bool Igual(const char *aLocal) const
        {
            return Primeiro == aLocal[0] && (Primeiro == 0 || std::strcmp(Local + 1, aLocal + 1) == 0);
        }
        template <typename F>
        void ParaCada(F &aFaz) const
        {
            pugi::xml_node c(No);
            for (uint32_t k = 0; k < Elementos && c;) {
                // The next one taken first: aFaz may free this one.
                const pugi::xml_node proximo = c.next_sibling();
                if (c.type() == pugi::node_element) {
                    aFaz(c);
                    ++k;
                }
                c = proximo;
            }
        }
    };
    pugi::xml_node FPai;
    std::array<TItem, 24> FPrimeiros;
    std::vector<TItem> FResto;
    size_t FQuantos = 0;
};
inline pugi::xml_node Filho(const TFilhosXML &aPai, const char *aLocal) { return aPai[aLocal]; }
pugi::xml_node FilhoObrigatorio(const TFilhosXML &aPai, const char *aLocal);
// Whether the element is the TISS element of that local name.
bool TemNomeLocal(pugi::xml_node aNode, const char *aLocal);
// The first TISS element children of a few local names, in one walk over
// the children that stops once each was found (Filho of each, for a reader
// that reads thousands of items): aAchados[k] is the first named aLocais[k].
// At most 64 names.
void FilhosDe(pugi::xml_node aPai, const char *const *aLocais, pugi::xml_node *aAchados, size_t aQuantos);
template <size_t N>
std::array<pugi::xml_node, N> Filhos(pugi::xml_node aPai, const char *const (&aLocais)[N])
{
    static_assert(N <= 64);
    std::array<pugi::xml_node, N> achados;
    FilhosDe(aPai, aLocais, achados.data(), N);
    return achados;
}
// The element's name after its prefix.
const char *NomeLocalDoNo(pugi::xml_node aNode);
// The element's path from the root, "ans:mensagemTISS/ans:cabecalho/...".
QString CaminhoDoNo(pugi::xml_node aNode);

// Every text and CDATA piece of the element, in order (comments between them left out).
QString TextoDoNo(pugi::xml_node aNode);

// While one lives, the short texts TextoDoNo reads on this thread are kept
// once for equal values, shared between them: a lot's codes, units and
// descriptions repeat from guide to guide. One made inside another adds
// nothing.
class TTextosRepartidos {
public:
    TTextosRepartidos();
    ~TTextosRepartidos();
    TTextosRepartidos(const TTextosRepartidos &) = delete;
    TTextosRepartidos &operator=(const TTextosRepartidos &) = delete;
    struct Tabela;

private:
    std::unique_ptr<Tabela> F;
};

int ParseInteiro(pugi::xml_node aNode);
// Lot and protocol numbers: twelve digits do not fit 32 bits.
qint64 ParseInteiro64(pugi::xml_node aNode);
double ParseFloat(pugi::xml_node aNode);
Currency ParseCurrency(pugi::xml_node aNode);
QDate ParseData(pugi::xml_node aNode);
QTime ParseHora(pugi::xml_node aNode);
bool ParseBoolean(pugi::xml_node aNode);

QString LerTexto(pugi::xml_node aNode, const QString &aDefault = {});
// LerTexto for codes that repeat by the thousand (a tooth and its
// condition): a value of one character or two digits is shared from one
// table instead of taking a heap block of its own.
QString LerCodigoCurto(pugi::xml_node aNode, const QString &aDefault = {});
int LerInteiro(pugi::xml_node aNode, int aDefault = 0);
qint64 LerInteiro64(pugi::xml_node aNode, qint64 aDefault = 0);
double LerFloat(pugi::xml_node aNode, double aDefault = 0);
Currency LerCurrency(pugi::xml_node aNode, Currency aDefault = {});
QDate LerData(pugi::xml_node aNode, QDate aDefault = {});
QTime LerHora(pugi::xml_node aNode, QTime aDefault = {});
bool LerBoolean(pugi::xml_node aNode, bool aDefault = false);
// Strict standard Base64; the decoded bytes read as UTF-8 where they are
// UTF-8, else the Base64 text itself (blanks taken out): never U+FFFD.
QString LerTextoBase64(pugi::xml_node aNode, const QString &aDefault = {});
// The same value kept as its bytes (base64Binary).
QByteArray LerBase64(pugi::xml_node aNode, const QByteArray &aDefault = {});

// The same on a bare text, for the table of value cases and the identification.
// Each follows the XSD's lexical rules of its type: blanks and line breaks
// around the value collapsed, an optional sign, the decimal forms xs:decimal
// allows ("4.", ".5"), dates with an optional time zone, Base64 with blanks.
namespace ParseTextoTISS {
bool Inteiro(const char *aTexto, int &aValor);
bool Inteiro64(const char *aTexto, qint64 &aValor);
bool Decimal(const char *aTexto, double &aValor);
bool Dinheiro(const char *aTexto, Currency &aValor);
bool Data(const char *aTexto, QDate &aValor);
bool Hora(const char *aTexto, QTime &aValor);
bool Booleano(const char *aTexto, bool &aValor);
bool Base64(const char *aTexto, QString &aValor);
bool Base64(const char *aTexto, QByteArray &aValor);
} // namespace ParseTextoTISS
