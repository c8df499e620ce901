#pragma once
// What a parsed TISS message is, before anything is decoded: its prefix,
// transaction type, version, context and, for the previews, the family of
// guide, annex, request, protocol or answer it carries. Every path is looked
// up by namespace and local name, whatever prefixes the file binds; a root of
// another namespace has no TISS element at all. A missing element on the way
// to a container raises EElementoAusente; a missing container answers Null.

#include "tiss/model/uOrigemDestino.h"
#include "tiss/model/uStrategyContext.h"
#include "tiss/readers/uTissEnumerations.h"

#include <QString>
#include <pugixml.hpp>

class TDocumentoTISS;

class TIdentificadorMensagem {
public:
    static QString RootNameSpace(const TDocumentoTISS &XmlDocument);
    static QString NodeNameSpace(pugi::xml_node aNode);
    static QString Tipo(const TDocumentoTISS &XmlDocument);
    // versaoPadrao, or Padrao where a message names it so.
    static QString Versao(const TDocumentoTISS &XmlDocument);
    static int VersaoAsInteger(const TDocumentoTISS &XmlDocument);
    static TStrategyContext StrategyContext(const TDocumentoTISS &XmlDocument);

    static TTipoGuia TipoGuia(const TDocumentoTISS &XmlDocument);
    static TTipoAnexo TipoAnexo(const TDocumentoTISS &XmlDocument);
    static TTipoSolicitacao TipoSolicitacao(const TDocumentoTISS &XmlDocument);
    static TTipoMonitoramento TipoMonitoramento(const TDocumentoTISS &XmlDocument);
    static TTipoProtocoloRecebimento TipoProtocoloRecebimento(const TDocumentoTISS &XmlDocument);
    static TTipoProtocoloRecebimento TipoSituacaoProtocolo(const TDocumentoTISS &XmlDocument);
    static TTipoRespostaSolicitacao TipoRespostaSolicitacao(const TDocumentoTISS &XmlDocument);
    static TTipoSituacaoAutorizacao TipoSituacaoAutorizacao(const TDocumentoTISS &XmlDocument);

    static QString Hash(const TDocumentoTISS &XmlDocument);
    static QString NumeroLoteGuia(const TDocumentoTISS &XmlDocument);

    // The texts of every leaf under origem (destino) of the header, joined
    // depth-first; "" whatever fails.
    static QString CodigoOrigem(const TDocumentoTISS &XmlDocument);
    static QString CodigoDestino(const TDocumentoTISS &XmlDocument);
    static QString DataTransacao(const TDocumentoTISS &XmlDocument);
    static QString HoraTransacao(const TDocumentoTISS &XmlDocument);
    static QString SequencialTransmissao(const TDocumentoTISS &XmlDocument);
    // The hash child of the root, as web-service messages carry it.
    static QString HashWS(const TDocumentoTISS &XmlDocument);
    // The header's origem (destino) read into the party given, cleared first.
    static void OrigemMensagem(const TDocumentoTISS &XmlDocument, TOrigemDestino &Origem);
    static void DestinoMensagem(const TDocumentoTISS &XmlDocument, TOrigemDestino &Destino);

    // The name after its last ":".
    static QString LocalName(const QString &AQualifiedName);
    // The first element child whose local name is ALocalName, case ignored; null without a parent.
    static pugi::xml_node FindChildByLocalName(pugi::xml_node AParent, const QString &ALocalName);
    // The header of a web-service message from its root: the record cleared,
    // then each element copied when present. The four leaves of
    // identificacaoTransacao and the two of loginSenhaPrestador are required
    // once their parent is there.
    static TCabecalhoTransacaoWS CabecalhoTransacao(pugi::xml_node aRootNode);
    // The family probes from a node of a web-service message, without the
    // version rule.
    static TTipoGuia TipoGuiaWS(pugi::xml_node aNode);
    static TTipoAnexo TipoAnexoWS(pugi::xml_node aNode);
    static TTipoSolicitacao TipoSolicitacaoWS(pugi::xml_node aNode);
    // The local name of a guide element of each type ("guiaSP-SADT", ...); "" for tgNull.
    static const char *NomeElementoGuia(TTipoGuia aTipo);
};
