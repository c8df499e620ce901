#pragma once
// What a parsed TISS message is, before anything is decoded: its prefix,
// transaction type, version, context and, for the previews, the family of
// guide, annex, request, protocol or answer it carries. Every path is looked
// up under the root element's own prefix. A missing element on the way to a
// container raises EElementoAusente; a missing container answers Null.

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
    // The local name of a guide element of each type ("guiaSP-SADT", ...); "" for tgNull.
    static const char *NomeElementoGuia(TTipoGuia aTipo);
};
