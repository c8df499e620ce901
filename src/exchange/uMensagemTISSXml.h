#pragma once
// The request messages a request screen fills and sends (eligibility,
// notices, status and statement requests, cancellations, documents): each
// owns its request model, writes itself as a complete TISS message of the
// version asked (writer, then encoder) and stores that message in the
// insurer's folder of TRANSMISSAO.

#include "exchange/uCampoTela.h"
#include "tiss/model/uComunicacaoInternacao.h"
#include "tiss/model/uDocumento.h"
#include "tiss/model/uOrigemDestino.h"
#include "tiss/model/uRecursoGlosa.h"
#include "tiss/model/uSolicitacaoCancelaGuia.h"
#include "tiss/model/uSolicitacaoDemonstrativoRetorno.h"
#include "tiss/model/uSolicitacaoStatusAutorizacao.h"
#include "tiss/model/uSolicitacaoStatusRecursoGlosa.h"
#include "tiss/model/uStatusProtocolo.h"
#include "tiss/model/uStrategyContext.h"
#include "tiss/model/uVerificaElegibilidade.h"

#include <QString>
#include <functional>

class TCorpoSolicitacaoEncoder;

class TMensagemTISSXml {
public:
    TMensagemTISSXml();
    virtual ~TMensagemTISSXml() = default;
    TMensagemTISSXml(const TMensagemTISSXml &) = delete;
    TMensagemTISSXml &operator=(const TMensagemTISSXml &) = delete;

    // The complete message. Draws one transaction sequence number per call
    // (none, and 0 in the message, without IncrementaSequencial), and only
    // for a message valid against its XSD. Raises EVelmorante, drawing
    // nothing: "Versão inválida" for a code that is no version, a message
    // naming the transaction and the version when that version has no such
    // transaction, one naming the request and the field when a value the
    // schema requires is missing or not in its list, and one naming the
    // request and the element path when the schema refuses the message.
    virtual QString AsXML() = 0;
    // Writes the message, refuses it (EVelmorante) unless it is valid against
    // its XSD or when it has no insurer's folder, and saves it as
    // TRANSMISSAO/<register 000000, or the CNPJ's digits>/<sequence>_<hash>.xml.
    // Returns the file's full name; empty when the file could not be written,
    // after the user was told why.
    virtual QString Enviar();

    // The insurer's folder inside TRANSMISSAO: by its key when the screen
    // gives it (insurers without a register never share a folder), else by
    // the destination's register or CNPJ digits.
    QString PastaOperadora() const;

    // Only the version (FVersao) is used; each encoder sets its own transaction type.
    TStrategyContext Context;
    TOrigemDestino Destino;   // the insurer
    TOrigemDestino Origem;    // the provider sending
    int IdOperadora = 0;      // the insurer's key, when known
    bool IncrementaSequencial = true;

protected:
    // The request as the user knows it, to name it when it cannot be written
    // ("a verificação de elegibilidade da carteira 123").
    virtual QString Descricao() const = 0;
    // The fields of the request's screen: what a refusal calls the value
    // (as "o número do protocolo") and the caption of its field there.
    using TCampoTela = ::TCampoTela;
    virtual QList<TCampoTela> CamposTela() const { return {}; }
    // " (campo "<caption>")" for the first field the refusal names; empty when none.
    QString NaTela(const QString &Motivo) const;
    // The one road of every request: the version, the body (checked by its
    // writer), then the sequence number and the envelope.
    QString Mensagem(TCorpoSolicitacaoEncoder &Encoder, const std::function<QString()> &Escrever);
    // The same with the encoder of the type and the writer the factory call gives.
    template <typename TEncoder, typename TCriarWriter>
    QString MensagemCom(TCriarWriter &&CriarWriter)
    {
        TEncoder encoder(Context);
        return Mensagem(encoder, [&] { return CriarWriter()->AsXML(); });
    }
};

// A message that owns its request model.
template <typename TModel>
class TMensagemSolicitacaoXml : public TMensagemTISSXml {
public:
    TModel &Dados() { return FModel; }
    const TModel &Dados() const { return FModel; }

protected:
    TModel FModel;
};

class TBaseVerificaElegibilidadeXml : public TMensagemSolicitacaoXml<TVerificaElegibilidade> {};

class TVerificaElegibilidadeXml : public TBaseVerificaElegibilidadeXml {
public:
    QString AsXML() override;

protected:
    QString Descricao() const override;
    QList<TCampoTela> CamposTela() const override;
};

class TComunicacaoInternacaoXml : public TMensagemSolicitacaoXml<TComunicacaoInternacao> {
public:
    QString AsXML() override;

protected:
    QString Descricao() const override;
    QList<TCampoTela> CamposTela() const override;
};

class TStatusProtocoloXml : public TMensagemSolicitacaoXml<TStatusProtocolo> {
public:
    QString AsXML() override;

protected:
    QString Descricao() const override;
    QList<TCampoTela> CamposTela() const override;
};

// The payment statement request.
class TSolicitacaoDemonstrativoRetornoXml : public TMensagemSolicitacaoXml<TSolicitacaoDemonstrativoRetorno> {
public:
    QString AsXML() override;

protected:
    QString Descricao() const override;
    QList<TCampoTela> CamposTela() const override;
};

// The account-analysis statement request: the same transaction, another body.
class TSolicitacaoDemonstrativoAnaliseContaXML : public TSolicitacaoDemonstrativoRetornoXml {
public:
    QString AsXML() override;

protected:
    QString Descricao() const override;
    QList<TCampoTela> CamposTela() const override;
};

class TSolicitacaoStatusAutorizacaoXml : public TMensagemSolicitacaoXml<TSolicitacaoStatusAutorizacao> {
public:
    QString AsXML() override;

protected:
    QString Descricao() const override;
    QList<TCampoTela> CamposTela() const override;
};

class TSolicitacaoStatusRecursoGlosaXml : public TMensagemSolicitacaoXml<TSolicitacaoStatusRecursoGlosa> {
public:
    QString AsXML() override;

protected:
    QString Descricao() const override;
    QList<TCampoTela> CamposTela() const override;
};

class TSolicitacaoCancelaGuiaXml : public TMensagemSolicitacaoXml<TSolicitacaoCancelaGuia> {
public:
    QString AsXML() override;

protected:
    QString Descricao() const override;
    QList<TCampoTela> CamposTela() const override;
};

// Exists from TISS 4.00.01 on.
class TEnvioDocumentoXml : public TMensagemSolicitacaoXml<uDocumento::TDocumento> {
public:
    QString AsXML() override;

protected:
    QString Descricao() const override;
    QList<TCampoTela> CamposTela() const override;
};

// The appeal (RECURSO_GLOSA): its body comes from RecursoXML, medical or dental.
class TCustomRecursoGlosaXml : public TMensagemSolicitacaoXml<TRecursoGlosa> {
public:
    QString AsXML() override;
    // The content of ans:recursoGlosa; raises ECampoMensagem for what the version cannot carry.
    virtual QString RecursoXML() = 0;
    virtual bool Odonto() const { return false; }

protected:
    QString Descricao() const override;
};

class TRecursoGlosaXml : public TCustomRecursoGlosaXml {
public:
    QString RecursoXML() override;
};

class TRecursoGlosaOdontoXml : public TCustomRecursoGlosaXml {
public:
    QString RecursoXML() override;
    bool Odonto() const override { return true; }
};
