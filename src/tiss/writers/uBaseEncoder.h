#pragma once
// The envelope of every outgoing TISS message: declaration, root element,
// header (transaction, origin, destination, standard version), the body a
// subclass appends, and the epilogue with the MD5 hash.

#include "tiss/model/uOrigemDestino.h"
#include "tiss/model/uStrategyContext.h"
#include "tiss/xml/XMLString.h"

#include <QString>

inline constexpr char kTissNamespace[] = "http://www.ans.gov.br/padroes/tiss/schemas";
inline constexpr char kDsigNamespace[] = "http://www.w3.org/2000/09/xmldsig#";
inline constexpr char kXsiNamespace[] = "http://www.w3.org/2001/XMLSchema-instance";

class TBaseMensagemTISSEncoder {
public:
    TBaseMensagemTISSEncoder() = default;
    explicit TBaseMensagemTISSEncoder(const TStrategyContext &StrategyContext);
    virtual ~TBaseMensagemTISSEncoder() = default;
    TBaseMensagemTISSEncoder(const TBaseMensagemTISSEncoder &) = delete;
    TBaseMensagemTISSEncoder &operator=(const TBaseMensagemTISSEncoder &) = delete;

    void setStrategyContext(const TStrategyContext &StrategyContext) { FStrategyContext = StrategyContext; }
    const TStrategyContext &StrategyContext() const { return FStrategyContext; }

    // The complete message with its hash, built anew on every call.
    virtual QString GetMensagem() = 0;

    qint64 Sequencia = 0;
    // The hash written as 32 zeros, uncomputed: for the provisional text that
    // only the schema check reads before the message is numbered.
    bool HashProvisorio = false;
    // Lent by the caller, never freed here.
    TOrigemDestino *Destino = nullptr;
    TOrigemDestino *Origem = nullptr;

    // Base address (scheme and host) of the schema server named in xsi:schemaLocation.
    static void SetEnderecoSchemas(const QString &Endereco);
    static QString EnderecoSchemas();

protected:
    virtual void PreencherCorpo() = 0;

    QString VersaoTexto() const;
    QString VersaoArquivo() const;
    QString PadraoXML() const;
    QString OrigemXML() const;
    QString DestinoXML() const;
    QString CalcularHash(const QString &Texto) const;
    // The same hash and, from the same pass, where the first "<ans:hash>" of Texto starts (-1: none).
    QString HashEMarca(const QString &Texto, qsizetype &Marca) const;

    TStrategyContext FStrategyContext;
    TXMLString FXML;
};

class TMensagemTISSEncoder : public TBaseMensagemTISSEncoder {
public:
    using TBaseMensagemTISSEncoder::TBaseMensagemTISSEncoder;
    QString GetMensagem() override;
};
