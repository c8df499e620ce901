/*
 * Splits the work between two class templates, with a factory per request reader. A decoder, built
 * on a document and a model it does not own, locates the message element; a factory creates a
 * reader from the strategy context, and the reader fills the model through its ReadNode. Each
 * message type adds thin classes on both sides, so the shared behaviour sits in
 * TSolicitacaoPrestadorXMLReader and TSolicitacaoPrestadorDecoder. Two of the factories choose by
 * version; the others create the same class for whatever context they get.
 */
#pragma once
// Readers and decoders of the provider's requests that carry no guide:
// eligibility, authorisation, protocol and appeal status, the admission
// notice, the guide cancellation and the statement request.

#include "tiss/model/uComunicacaoInternacao.h"
#include "tiss/model/uSolicitacaoCancelaGuia.h"
#include "tiss/model/uSolicitacaoDemonstrativoRetorno.h"
#include "tiss/model/uSolicitacaoStatusAutorizacao.h"
#include "tiss/model/uSolicitacaoStatusRecursoGlosa.h"
#include "tiss/model/uStatusProtocolo.h"
#include "tiss/model/uVerificaElegibilidade.h"
#include "tiss/readers/uBaseDecoder.h"
#include "tiss/readers/uReadersComuns.h"

// A request reader with the requesting-provider reader and, when asked, the beneficiary reader.
template <typename TModel>
class TSolicitacaoPrestadorXMLReader : public TAbstractXMLReader<TModel> {
public:
    // The base is constructed first, so its copy of the context is ready for the sub-readers;
    // this-> is required because the base depends on TModel. Both sub-readers are created for
    // every request type, including those whose ReadNode uses only the provider.
    explicit TSolicitacaoPrestadorXMLReader(const TStrategyContext &aContext)
        : TAbstractXMLReader<TModel>(aContext),
          FPrestadorXMLReader(TContratadoSolicitanteXMLReaderFactory::NewContratadoSolicitanteXMLReader(this->FContext)),
          FBeneficiarioXMLReader(TBeneficiarioXMLReaderFactory::NewBeneficiarioXMLReader(this->FContext))
    {
    }

protected:
    // Owned and reused: each call of its Read passes a target and a node, so one instance serves
    // repeated reads.
    std::unique_ptr<TAbstractContratadoSolicitanteXMLReader> FPrestadorXMLReader;
    // Used by the eligibility, authorisation status and admission readers; the ReadNode of the
    // other readers here does not touch it.
    std::unique_ptr<TAbstractBeneficiarioXMLReader> FBeneficiarioXMLReader;
};

using TAbstractVerificaElegibilidadeXMLReader = TSolicitacaoPrestadorXMLReader<TVerificaElegibilidade>;
// The beneficiary has no wrapper element in this message, unlike in the authorisation status and
// admission ones, which use dadosBeneficiario.
class TVerificaElegibilidadeXMLReader320 : public TAbstractVerificaElegibilidadeXMLReader {
public:
    using TAbstractVerificaElegibilidadeXMLReader::TAbstractVerificaElegibilidadeXMLReader;

protected:
    void ReadNode() override;
};

using TAbstractSolicitacaoStatusAutorizacaoXMLReader = TSolicitacaoPrestadorXMLReader<TSolicitacaoStatusAutorizacao>;
// Takes the operator's registration and the provider's guide number from the mandatory
// identificacaoSolicitacao; without that element the read raises.
class TSolicitacaoStatusAutorizacaoXMLReader320 : public TAbstractSolicitacaoStatusAutorizacaoXMLReader {
public:
    using TAbstractSolicitacaoStatusAutorizacaoXMLReader::TAbstractSolicitacaoStatusAutorizacaoXMLReader;

protected:
    void ReadNode() override;
};

using TAbstractSolicitacaoStatusProtocoloXMLReader = TSolicitacaoPrestadorXMLReader<TStatusProtocolo>;
// The text of numeroProtocolo goes into Protocolo here but into NumeroProtocolo in the appeal
// model, so the two readers are not interchangeable.
class TSolicitacaoStatusProtocoloXMLReader320 : public TAbstractSolicitacaoStatusProtocoloXMLReader {
public:
    using TAbstractSolicitacaoStatusProtocoloXMLReader::TAbstractSolicitacaoStatusProtocoloXMLReader;

protected:
    void ReadNode() override;
};

using TAbstractSolicitacaoStatusRecursoGlosaXMLReader = TSolicitacaoPrestadorXMLReader<TSolicitacaoStatusRecursoGlosa>;
class TSolicitacaoStatusRecursoGlosaXMLReader320 : public TAbstractSolicitacaoStatusRecursoGlosaXMLReader {
public:
    using TAbstractSolicitacaoStatusRecursoGlosaXMLReader::TAbstractSolicitacaoStatusRecursoGlosaXMLReader;

protected:
    void ReadNode() override;
};

using TAbstractComunicacaoInternacaoXMLReader = TSolicitacaoPrestadorXMLReader<TComunicacaoInternacao>;
// Also the working part of the 4.x reader, which inherits this ReadNode; a change here affects
// both versions.
class TComunicacaoInternacaoXMLReader : public TAbstractComunicacaoInternacaoXMLReader {
public:
    using TAbstractComunicacaoInternacaoXMLReader::TAbstractComunicacaoInternacaoXMLReader;

protected:
    void ReadNode() override;
};
// Reads the same elements as the 3.x reader.
class TComunicacaoInternacaoXMLReader400 : public TComunicacaoInternacaoXMLReader {
public:
    using TComunicacaoInternacaoXMLReader::TComunicacaoInternacaoXMLReader;
};

using TAbstractSolicitacaoCancelaGuiaXMLReader = TSolicitacaoPrestadorXMLReader<TSolicitacaoCancelaGuia>;
// 3.x: the type of the guides at the top, one guiasCancelamento per guide.
class TSolicitacaoCancelaGuiaXMLReader320 : public TAbstractSolicitacaoCancelaGuiaXMLReader {
public:
    using TAbstractSolicitacaoCancelaGuiaXMLReader::TAbstractSolicitacaoCancelaGuiaXMLReader;

protected:
    void ReadNode() override;
};
// 4.x: tipoCancelamento holds either the guides, each with its own type, or one lot.
class TSolicitacaoCancelaGuiaXMLReader400 : public TAbstractSolicitacaoCancelaGuiaXMLReader {
public:
    using TAbstractSolicitacaoCancelaGuiaXMLReader::TAbstractSolicitacaoCancelaGuiaXMLReader;

protected:
    // Raises when tipoCancelamento is missing. When a lot is present it returns before looking at
    // the guides, so one read does not mix the two forms.
    void ReadNode() override;
};

using TAbstractSolicitacaoDemonstrativoPagamentoXMLReader = TSolicitacaoPrestadorXMLReader<TSolicitacaoDemonstrativoRetorno>;
class TSolicitacaoDemonstrativoPagamentoXMLReader : public TAbstractSolicitacaoDemonstrativoPagamentoXMLReader {
public:
    using TAbstractSolicitacaoDemonstrativoPagamentoXMLReader::TAbstractSolicitacaoDemonstrativoPagamentoXMLReader;

protected:
    void ReadNode() override;
};
using TAbstractSolicitacaoDemonstrativoAnaliseXMLReader = TSolicitacaoPrestadorXMLReader<TSolicitacaoDemonstrativoRetorno>;
// An account-analysis request: Tipo is always 2.
class TSolicitacaoDemonstrativoAnaliseXMLReader : public TAbstractSolicitacaoDemonstrativoAnaliseXMLReader {
public:
    using TAbstractSolicitacaoDemonstrativoAnaliseXMLReader::TAbstractSolicitacaoDemonstrativoAnaliseXMLReader;

protected:
    // Collects every numeroProtocolo directly under the mandatory protocolos, in document order;
    // an empty protocolos gives an empty list.
    void ReadNode() override;
};

// Creates the 320 class whatever version the context holds; the context still reaches the
// sub-reader factories through the reader.
struct TVerificaElegibilidadeXMLReaderFactory {
    static std::unique_ptr<TAbstractVerificaElegibilidadeXMLReader> NewVerificaElegibilidadeXMLReader(const TStrategyContext &c)
    {
        return std::make_unique<TVerificaElegibilidadeXMLReader320>(c);
    }
};
struct TSolicitacaoStatusAutorizacaoXMLReaderFactory {
    static std::unique_ptr<TAbstractSolicitacaoStatusAutorizacaoXMLReader> NewSolicitacaoStatusAutorizacaoXMLReader(
        const TStrategyContext &c)
    {
        return std::make_unique<TSolicitacaoStatusAutorizacaoXMLReader320>(c);
    }
};
struct TSolicitacaoStatusProtocoloXMLReaderFactory {
    static std::unique_ptr<TAbstractSolicitacaoStatusProtocoloXMLReader> NewSolicitacaoStatusProtocoloXMLReader(
        const TStrategyContext &c)
    {
        return std::make_unique<TSolicitacaoStatusProtocoloXMLReader320>(c);
    }
};
struct TSolicitacaoStatusRecursoGlosaXMLReaderFactory {
    static std::unique_ptr<TAbstractSolicitacaoStatusRecursoGlosaXMLReader> NewSolicitacaoStatusRecursoGlosaXMLReader(
        const TStrategyContext &c)
    {
        return std::make_unique<TSolicitacaoStatusRecursoGlosaXMLReader320>(c);
    }
};
struct TComunicacaoInternacaoXMLReaderFactory {
    static std::unique_ptr<TAbstractComunicacaoInternacaoXMLReader> NewComunicacaoInternacaoXMLReader(const TStrategyContext &c);
};
// Callers use either layout's reader through the common base, but the filled model differs: the
// guide type is on the model for 3.x and on each item for 4.x.
struct TSolicitacaoCancelaGuiaXMLReaderFactory {
    static std::unique_ptr<TAbstractSolicitacaoCancelaGuiaXMLReader> NewSolicitacaoCancelaGuiaXMLReader(const TStrategyContext &c);
};
struct TSolicitacaoDemonstrativoPagamentoXMLReaderFactory {
    static std::unique_ptr<TAbstractSolicitacaoDemonstrativoPagamentoXMLReader> NewSolicitacaoDemonstrativoPagamentoXMLReader(
        const TStrategyContext &c)
    {
        return std::make_unique<TSolicitacaoDemonstrativoPagamentoXMLReader>(c);
    }
};
// Returns the same type as the payment factory, both aliases naming one template instance, so the
// compiler cannot catch a mix-up; the caller has to pair it with demonstrativoAnalise.
struct TSolicitacaoDemonstrativoAnaliseXMLReaderFactory {
    static std::unique_ptr<TAbstractSolicitacaoDemonstrativoAnaliseXMLReader> NewSolicitacaoDemonstrativoAnaliseXMLReader(
        const TStrategyContext &c)
    {
        return std::make_unique<TSolicitacaoDemonstrativoAnaliseXMLReader>(c);
    }
};

// The decoders share one road: the model is cleared, prestadorParaOperadora
// must be there, a missing message element leaves the model empty (the
// message is of another type) and the reader reads what is found.
template <typename TModel>
class TSolicitacaoPrestadorDecoder : public TMensagemTissBaseDecoder {
public:
    // A null aModel is accepted here and reported by Inicio when Decode runs. The decoder keeps
    // the bare pointer, so the model has to live until the last Decode.
    TSolicitacaoPrestadorDecoder(const TDocumentoTISS &aDocumento, TModel *aModel) : FModel(aModel)
    {
        setXmlDocument(aDocumento);
    }

protected:
    // The message element under prestadorParaOperadora, the model cleared first.
    pugi::xml_node Inicio(const char *aNomeModelo, const char *aElemento);
    // Not owned; Inicio clears it at each Decode, so results of an earlier call must be taken out
    // before decoding again.
    TModel *FModel;
};

class TVerificaElegibilidadeDecoder : public TSolicitacaoPrestadorDecoder<TVerificaElegibilidade> {
public:
    using TSolicitacaoPrestadorDecoder::TSolicitacaoPrestadorDecoder;
    void Decode() override;
};
class TSolicitacaoStatusAutorizacaoDecoder : public TSolicitacaoPrestadorDecoder<TSolicitacaoStatusAutorizacao> {
public:
    using TSolicitacaoPrestadorDecoder::TSolicitacaoPrestadorDecoder;
    void Decode() override;
};
class TSolicitacaoStatusProtocoloDecoder : public TSolicitacaoPrestadorDecoder<TStatusProtocolo> {
public:
    using TSolicitacaoPrestadorDecoder::TSolicitacaoPrestadorDecoder;
    void Decode() override;
};
class TSolicitacaoStatusRecursoGlosaDecoder : public TSolicitacaoPrestadorDecoder<TSolicitacaoStatusRecursoGlosa> {
public:
    using TSolicitacaoPrestadorDecoder::TSolicitacaoPrestadorDecoder;
    void Decode() override;
};
class TComunicacaoInternacaoDecoder : public TSolicitacaoPrestadorDecoder<TComunicacaoInternacao> {
public:
    using TSolicitacaoPrestadorDecoder::TSolicitacaoPrestadorDecoder;
    void Decode() override;
};
class TSolicitacaoCancelaGuiaDecoder : public TSolicitacaoPrestadorDecoder<TSolicitacaoCancelaGuia> {
public:
    using TSolicitacaoPrestadorDecoder::TSolicitacaoPrestadorDecoder;
    // The layout read depends on the FVersao held in FStrategyContext at the time of the call.
    void Decode() override;
};
// A payment request when demonstrativoPagamento is there, else an analysis request.
class TSolicitacaoDemonstrativoRetornoDecoder : public TSolicitacaoPrestadorDecoder<TSolicitacaoDemonstrativoRetorno> {
public:
    using TSolicitacaoPrestadorDecoder::TSolicitacaoPrestadorDecoder;
    void Decode() override;
};
