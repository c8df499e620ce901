/*
 * Declares a chain of readers in which each level owns the reader of the level below, from the
 * statement list through protocols and guides down to items. Each one is reached through an
 * abstract alias and a factory from the shared macro, so a level can gain another implementation
 * without touching its owner. Control enters through the decoder, which holds the target list as a
 * plain pointer and fills it in Decode.
 */
#pragma once
// Readers and decoder of the account analysis statements: every
// demonstrativoAnaliseConta of demonstrativosRetorno, protocol by protocol,
// guide by guide and item by item with the glosas and their amounts.

#include "tiss/model/uDemonstrativo.h"
#include "tiss/readers/uReadersComuns.h"
#include "tiss/readers/uRespostaOperadoraDecoder.h"

// A forward declaration is enough, since this header only takes the document by reference.
class TDocumentoTISS;

// dadosContratado is required.
using TAbstractContratadoDemonstrativoAnaliseXMLReader = TAbstractPrestadorServicoXMLReader;
// The alias is the general service provider reader, so the contracted provider is stored in the
// same model type as elsewhere.
class TContratadoDemonstrativoAnaliseXMLReader : public TAbstractContratadoDemonstrativoAnaliseXMLReader {
public:
    using TAbstractContratadoDemonstrativoAnaliseXMLReader::TAbstractContratadoDemonstrativoAnaliseXMLReader;

protected:
    // Expects the element that wraps dadosContratado, not dadosContratado itself, because CNES is
    // read from the wrapper.
    void ReadNode() override;
};
VELMORANTE_FABRICA_LEITOR(TContratadoDemonstrativoAnaliseXMLReaderFactory, NewContratadoDemonstrativoAnaliseXMLReader,
                          TAbstractContratadoDemonstrativoAnaliseXMLReader, TContratadoDemonstrativoAnaliseXMLReader);

// One detalhesGuia; each relacaoGlosa is one reason with its amount.
using TAbstractItemGuiaDemonstrativoXMLReader = TAbstractXMLReader<TItemGuiaDemonstrativo>;
// The deepest level of the chain; its owner is the guide reader.
class TItemGuiaDemonstrativoXMLReader : public TAbstractItemGuiaDemonstrativoXMLReader {
public:
    explicit TItemGuiaDemonstrativoXMLReader(const TStrategyContext &aContext);

protected:
    // Appends to the item's Glosas without clearing them, so it relies on receiving an empty or
    // freshly cleared item.
    void ReadNode() override;
    std::unique_ptr<TAbstractProcedimentoXMLReader> FProcedimentoXMLReader;
};
VELMORANTE_FABRICA_LEITOR(TItemGuiaDemonstrativoXMLReaderFactory, NewItemGuiaDemonstrativoXMLReader,
                          TAbstractItemGuiaDemonstrativoXMLReader, TItemGuiaDemonstrativoXMLReader);

// One relacaoGuias.
using TAbstractGuiaDemonstrativoXMLReader = TAbstractXMLReader<TGuiaDemonstrativo>;
// Reads two sorts of denial reasons apart: those of the guide into its own Glosas, and those of
// each item through the item reader.
class TGuiaDemonstrativoXMLReader : public TAbstractGuiaDemonstrativoXMLReader {
public:
    explicit TGuiaDemonstrativoXMLReader(const TStrategyContext &aContext);

protected:
    void ReadNode() override;
    // One instance reads all the items of a guide, one after another, so it must not keep state
    // between items.
    std::unique_ptr<TAbstractItemGuiaDemonstrativoXMLReader> FItemGuiaDemonstrativoXmlReader;
};
VELMORANTE_FABRICA_LEITOR(TGuiaDemonstrativoXMLReaderFactory, NewGuiaDemonstrativoXMLReader,
                          TAbstractGuiaDemonstrativoXMLReader, TGuiaDemonstrativoXMLReader);

// One dadosProtocolo.
using TAbstractProtocoloDemonstrativoAnaliseXMLReader = TAbstractXMLReader<TProtocoloDemonstrativo>;
// Accepts two spellings of the status element, so one class covers the versions without a variant.
class TProtocoloDemonstrativoAnaliseXMLReader : public TAbstractProtocoloDemonstrativoAnaliseXMLReader {
public:
    explicit TProtocoloDemonstrativoAnaliseXMLReader(const TStrategyContext &aContext);

protected:
    void ReadNode() override;
    std::unique_ptr<TAbstractGuiaDemonstrativoXMLReader> FGuiaDemonstrativoXmlReader;
};
VELMORANTE_FABRICA_LEITOR(TProtocoloDemonstrativoAnaliseXMLReaderFactory, NewProtocoloDemonstrativoAnaliseXMLReader,
                          TAbstractProtocoloDemonstrativoAnaliseXMLReader, TProtocoloDemonstrativoAnaliseXMLReader);

// Every child of dadosConta is one protocol.
using TAbstractProtocoloDemonstrativoAnaliseListXmlReader = TAbstractXMLReader<TProtocoloDemonstrativoList>;
// Adds no fields of its own; it exists so that the statement reader can treat dadosConta as one
// nested element.
class TProtocoloDemonstrativoAnaliseListXmlReader : public TAbstractProtocoloDemonstrativoAnaliseListXmlReader {
public:
    explicit TProtocoloDemonstrativoAnaliseListXmlReader(const TStrategyContext &aContext);

protected:
    void ReadNode() override;
    // Created through its factory, which keeps this list independent of the concrete protocol
    // reader.
    std::unique_ptr<TAbstractProtocoloDemonstrativoAnaliseXMLReader> FProtocoloDemonstrativoXmlReader;
};
VELMORANTE_FABRICA_LEITOR(TProtocoloDemonstrativoAnaliseListXmlReaderFactory, NewProtocoloDemonstrativoAnaliseListXmlReader,
                          TAbstractProtocoloDemonstrativoAnaliseListXmlReader, TProtocoloDemonstrativoAnaliseListXmlReader);

// Over demonstrativosRetorno: each demonstrativoAnaliseConta is one
// statement, its cabecalhoDemonstrativo required.
using TAbstractDemonstrativoAnaliseContaListXMLReader = TAbstractXMLReader<TDemonsTrativoAnaliseContaList>;
// Its input is the response body rather than a single statement, so a body with no
// demonstrativoAnaliseConta adds nothing to the list.
class TDemonstrativoAnaliseContaListXMLReader320 : public TAbstractDemonstrativoAnaliseContaListXMLReader {
public:
    explicit TDemonstrativoAnaliseContaListXMLReader320(const TStrategyContext &aContext);

protected:
    void ReadNode() override;
    // Receives dadosPrestador of each statement and fills its Contratado.
    std::unique_ptr<TAbstractContratadoDemonstrativoAnaliseXMLReader> FContratadoExecutanteXMLReader;
    // Receives dadosConta of each statement and fills its Protocolos.
    std::unique_ptr<TAbstractProtocoloDemonstrativoAnaliseListXmlReader> FProtocoloDemonstrativoListXMLReader;
};
VELMORANTE_FABRICA_LEITOR(TDemonstrativoAnaliseContaListXMLReaderFactory, NewDemonstrativoAnaliseContaListXMLReader,
                          TAbstractDemonstrativoAnaliseContaListXMLReader, TDemonstrativoAnaliseContaListXMLReader320);

// demonstrativosRetorno's statements, or its mensagemErro into the list's MensagemErro.
class TDemonstrativoAnaliseContaDecoder : public TRespostaOperadoraBaseDecoder {
public:
    // Binds the message at once; the list is checked only in Decode, so a null pointer is reported
    // there and not here.
    TDemonstrativoAnaliseContaDecoder(const TDocumentoTISS &Mensagem,
                                      TDemonsTrativoAnaliseContaList *DemonstrativoAnaliseContaList);
    // Can be called again: the list is cleared on each call before anything is read.
    void Decode() override;

protected:
    // Not owned; the caller keeps the list alive until Decode has returned and reads the result
    // from it.
    TDemonsTrativoAnaliseContaList *FDemonstrativoAnaliseContaList = nullptr;
};
