#pragma once
// Lookups by local name, cloning with a new local name and the program's own
// serialiser of an element, over pugixml. Names compare without regard to
// case; a qualified name is "prefix:local" or a local name alone.

#include "platform/Errors.h"

#include <QString>
#include <pugixml.hpp>

// A required element is missing.
class ENodeNotAssigned : public EVelmorante {
public:
    using EVelmorante::EVelmorante;
};

// A text refused before it is read: a DOCTYPE or entity declaration, too
// large a text or too deep a nesting.
class EXmlRecusado : public EVelmorante {
public:
    using EVelmorante::EVelmorante;
};

QString PrefixoDoNome(const QString &Nome);
QString NomeLocal(const QString &Nome);
QString NomeQualificado(const QString &NomeComPrefixo, const QString &Local);

// First child element of that local name; a null node when there is none.
pugi::xml_node BuscarFilhoPorNomeLocal(const pugi::xml_node &No, const QString &Local);
// The same, raising ENodeNotAssigned "Elemento "<local>" nao encontrado.".
pugi::xml_node FilhoPorNomeLocal(const pugi::xml_node &No, const QString &Local);
// Depth-first, pre-order search below the node, without recursion.
pugi::xml_node BuscarDescendentePorNomeLocal(const pugi::xml_node &No, const QString &Local);
// Trimmed text of that descendant; raises ENodeNotAssigned when there is none.
QString TextoDescendentePorNomeLocal(const pugi::xml_node &No, const QString &Local);

// Deep copy of Origem appended under Destino (a document or an element),
// renamed to NomeQualificado(Origem's name, NovoLocal) when NovoLocal is given.
pugi::xml_node ClonarNo(pugi::xml_node Destino, const pugi::xml_node &Origem, const QString &NovoLocal = {});

// XML text of an element: no declaration, no indentation, no line breaks;
// only elements, text and CDATA are written.
QString NoParaXml(const pugi::xml_node &No);

// Parses text with no DTD and no entity other than the predefined ones and
// character references. A text past one of the limits of every XML from
// outside (size, DOCTYPE or entity declarations, nesting, attributes) raises
// EXmlRecusado before anything else uses the text; bad XML raises
// EVelmorante with the parser's message. Every walk of this unit is
// iterative, so no nesting can exhaust the stack.
void CarregarXml(pugi::xml_document &Doc, const QString &Texto);
void CarregarXml(pugi::xml_document &Doc, const QByteArray &Utf8);
// The same, parsed inside the bytes themselves (no copy of a large answer):
// they must outlive the document, and are written over.
void CarregarXmlNoLugar(pugi::xml_document &Doc, QByteArray &Utf8);

inline QString TextoDoNo(const pugi::xml_node &No) { return QString::fromUtf8(No.text().get()); }
