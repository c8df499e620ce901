/*
 * Declares a tree of readers, one per nesting level of the statement, and the decoders that start
 * it. Each reader derives from an abstract reader of its model type, implements ReadNode, and owns
 * the readers of the level below through unique_ptr. Those are obtained from the factory declared
 * after each class, so a parent depends on the abstract type and the factory, not on the concrete
 * class. A caller builds a decoder over a message and a statement it owns, then calls Decode.
 */
#pragma once
// Readers and decoders of the payment statements: the medical form
// (demonstrativoPagamento) and the dental one (demonstrativoPagamentoOdonto),
// both into TDemonstrativoPagamento.

#include "tiss/model/uDemonstrativo.h"
#include "tiss/readers/uReadersComuns.h"
#include "tiss/readers/uRespostaOperadoraDecoder.h"

// A forward declaration is enough because this header names the type only as a reference parameter
// of a constructor.
class TDocumentoTISS;

using TAbstractDebitoCreditoXMLReader = TAbstractXMLReader<TDebitoCredito>;
// Reads one debit or credit. It has no readers below it, so the inherited constructor suffices;
// both forms use it, for payments and for the whole statement.
class TDebitoCreditoXMLReader320 : public TAbstractDebitoCreditoXMLReader {
public:
    using TAbstractDebitoCreditoXMLReader::TAbstractDebitoCreditoXMLReader;

protected:
    void ReadNode() override;
};
// The arguments are the factory, its creation function, the abstract type handed out and the
// concrete reader behind it. Owners call the function with their context and keep the result in a
// unique_ptr of the abstract type.
VELMORANTE_FABRICA_LEITOR(TDebitoCreditoXMLReaderFactory, NewDebitoCreditoXMLReader, TAbstractDebitoCreditoXMLReader,
                          TDebitoCreditoXMLReader320);

// Medical form. dadosContratado: dadosPrestador is required.
using TAbstractContratadoDemonstrativoPagamentoXMLReader = TAbstractPrestadorServicoXMLReader;
class TContratadoDemonstrativoPagamentoXMLReader : public TAbstractContratadoDemonstrativoPagamentoXMLReader {
public:
    using TAbstractContratadoDemonstrativoPagamentoXMLReader::TAbstractContratadoDemonstrativoPagamentoXMLReader;

protected:
    void ReadNode() override;
};
VELMORANTE_FABRICA_LEITOR(TContratadoDemonstrativoPagamentoXMLReaderFactory, NewContratadoDemonstrativoPagamentoXMLReader,
                          TAbstractContratadoDemonstrativoPagamentoXMLReader, TContratadoDemonstrativoPagamentoXMLReader);

// One relacaoProtocolos, with the guides of the lot (guiasDoLote, from
// 4.00.00) unless the model is for the layout alone, which prints none.
using TAbstractProtocoloDemonstrativoXMLReader = TAbstractXMLReader<TProtocoloDemonstrativo>;
// Reads its guides in its own loop rather than through a guide reader, because a medical guide
// here is a flat set of numbers and amounts with no items below it. The dental counterpart
// delegates to a reader instead.
class TProtocoloDemonstrativoXMLReader : public TAbstractProtocoloDemonstrativoXMLReader {
public:
    using TAbstractProtocoloDemonstrativoXMLReader::TAbstractProtocoloDemonstrativoXMLReader;

protected:
    void ReadNode() override;
};
VELMORANTE_FABRICA_LEITOR(TProtocoloDemonstrativoXMLReaderFactory, NewProtocoloDemonstrativoXMLReader,
                          TAbstractProtocoloDemonstrativoXMLReader, TProtocoloDemonstrativoXMLReader);

// Every child of dadosResumo is one protocol.
using TAbstractProtocoloDemonstrativoListXmlReader = TAbstractXMLReader<TProtocoloDemonstrativoList>;
// Expects the wrapper node, not the payment around it: it applies no name filter, so a sibling
// field passed in by mistake would become a protocol.
class TProtocoloDemonstrativoListXmlReader : public TAbstractProtocoloDemonstrativoListXmlReader {
public:
    explicit TProtocoloDemonstrativoListXmlReader(const TStrategyContext &aContext);

protected:
    void ReadNode() override;
    // One instance serves all protocols of the list in turn, so it must not carry anything over
    // from one protocol to the next.
    std::unique_ptr<TAbstractProtocoloDemonstrativoXMLReader> FProtocoloDemonstrativoXmlReader;
};
VELMORANTE_FABRICA_LEITOR(TProtocoloDemonstrativoListXmlReaderFactory, NewProtocoloDemonstrativoListXmlReader,
                          TAbstractProtocoloDemonstrativoListXmlReader, TProtocoloDemonstrativoListXmlReader);

// One pagamentosPorData: dadosPagamento, totaisBrutosPorData and totaisLiquidosPorData are required.
using TAbstractPagamentoXMLReader = TAbstractXMLReader<TPagamento>;
// Joins the two kinds of content of a payment date: its own bank data and totals, read directly,
// and the protocols and debits or credits, passed to the readers it owns.
class TPagamentoXMLReader : public TAbstractPagamentoXMLReader {
public:
    explicit TPagamentoXMLReader(const TStrategyContext &aContext);

protected:
    void ReadNode() override;
    // Lent by reference to a helper that empties the target list and then reads each entry with
    // this one instance.
    std::unique_ptr<TAbstractDebitoCreditoXMLReader> FDebitoCreditoXmlReader;
    std::unique_ptr<TAbstractProtocoloDemonstrativoListXmlReader> FProtocoloDemonstrativoListXmlReader;
};
VELMORANTE_FABRICA_LEITOR(TPagamentoXMLReaderFactory, NewPagamentoXMLReader, TAbstractPagamentoXMLReader, TPagamentoXMLReader);

// Every child of pagamentos is one payment date.
using TAbstractPagamentoListXmlReader = TAbstractXMLReader<TPagamentoList>;
// Like the protocol list, takes each child of the wrapper as an entry, so it has to be given
// pagamentos and not the statement.
class TPagamentoListXmlReader : public TAbstractPagamentoListXmlReader {
public:
    explicit TPagamentoListXmlReader(const TStrategyContext &aContext);

protected:
    void ReadNode() override;
    std::unique_ptr<TAbstractPagamentoXMLReader> FPagamentoXmlReader;
};
VELMORANTE_FABRICA_LEITOR(TPagamentoListXmlReaderFactory, NewPagamentoListXmlReader, TAbstractPagamentoListXmlReader,
                          TPagamentoListXmlReader);

// cabecalhoDemonstrativo and totaisDemonstrativo with its two total groups are required.
using TAbstractDemonstrativoPagamentoXMLReader = TAbstractXMLReader<TDemonstrativoPagamento>;
// Top of the medical tree. Constructing it builds the readers of every lower level through the
// chain of factories, before any node is read.
class TDemonstrativoPagamentoXMLReader : public TAbstractDemonstrativoPagamentoXMLReader {
public:
    explicit TDemonstrativoPagamentoXMLReader(const TStrategyContext &aContext);

protected:
    void ReadNode() override;
    std::unique_ptr<TAbstractContratadoDemonstrativoPagamentoXMLReader> FContratadoExecutanteXMLReader;
    // Separate from the instance inside the payment reader: this one reads the debits and credits
    // of the statement as a whole.
    std::unique_ptr<TAbstractDebitoCreditoXMLReader> FDebitoCreditoXmlReader;
    std::unique_ptr<TAbstractPagamentoListXmlReader> FPagamentoListXmlReader;
};
VELMORANTE_FABRICA_LEITOR(TDemonstrativoPagamentoXMLReaderFactory, NewDemonstrativoPagamentoXMLReader,
                          TAbstractDemonstrativoPagamentoXMLReader, TDemonstrativoPagamentoXMLReader);

// Dental form. dadosPrestador: cpfCNPJContratado is required.
using TAbstractContratadoDemonstrativoOdontoXmlReader = TAbstractPrestadorServicoXMLReader;
// The abstract alias names the same type as the medical one, so the compiler would accept either
// provider reader in either form. Calling the right factory is what keeps the dental tags with the
// dental statement.
class TContratadoDemonstrativoOdontoXmlReader : public TAbstractContratadoDemonstrativoOdontoXmlReader {
public:
    using TAbstractContratadoDemonstrativoOdontoXmlReader::TAbstractContratadoDemonstrativoOdontoXmlReader;

protected:
    void ReadNode() override;
};
VELMORANTE_FABRICA_LEITOR(TContratadoDemonstrativoOdontoXmlReaderFactory, NewContratadoDemonstrativoOdontoXmlReader,
                          TAbstractContratadoDemonstrativoOdontoXmlReader, TContratadoDemonstrativoOdontoXmlReader);

// One dadosPagamento of a dental guide; its codigosGlosa are its reasons.
using TAbstractItemGuiaDemonstrativoOdontoXmlReader = TAbstractXMLReader<TItemGuiaDemonstrativo>;
// Lowest level of the dental tree, with no medical counterpart: it combines a procedure, the tooth
// or region treated, the amounts and the codes that explain a reduction.
class TItemGuiaDemonstrativoOdontoXmlReader : public TAbstractItemGuiaDemonstrativoOdontoXmlReader {
public:
    explicit TItemGuiaDemonstrativoOdontoXmlReader(const TStrategyContext &aContext);

protected:
    void ReadNode() override;
    // The one reader here that comes from the shared headers; the item gives it the procedimento
    // child and receives the result in its own Procedimento.
    std::unique_ptr<TAbstractProcedimentoXMLReader> FProcedimentoXMLReader;
};
VELMORANTE_FABRICA_LEITOR(TItemGuiaDemonstrativoOdontoXmlReaderFactory, NewItemGuiaDemonstrativoOdontoXmlReader,
                          TAbstractItemGuiaDemonstrativoOdontoXmlReader, TItemGuiaDemonstrativoOdontoXmlReader);

using TAbstractGuiaDemonstrativoOdontoXmlReader = TAbstractXMLReader<TGuiaDemonstrativo>;
// Reads one dadosPagamentoGuia: numbers, people, items and totals of a dental guide. It fills the
// same model as the medical guides but does not set Senha or TipoPagamento, which only the medical
// loop reads.
class TGuiaDemonstrativoOdontoXmlReader : public TAbstractGuiaDemonstrativoOdontoXmlReader {
public:
    explicit TGuiaDemonstrativoOdontoXmlReader(const TStrategyContext &aContext);

protected:
    void ReadNode() override;
    std::unique_ptr<TAbstractItemGuiaDemonstrativoOdontoXmlReader> FItemGuiaDemonstrativoXmlReader;
};
VELMORANTE_FABRICA_LEITOR(TGuiaDemonstrativoOdontoXmlReaderFactory, NewGuiaDemonstrativoOdontoXmlReader,
                          TAbstractGuiaDemonstrativoOdontoXmlReader, TGuiaDemonstrativoOdontoXmlReader);

// One protocolos: totaisPorProtocolo is required.
using TAbstractProtocoloDemonstrativoOdontoXmlReader = TAbstractXMLReader<TProtocoloDemonstrativo>;
// Takes the amounts from a totals group, while the medical protocol has them as direct children.
// It sets no Data, and it does not look at FSomenteLayout, so the guides are read for a layout
// too.
class TProtocoloDemonstrativoOdontoXmlReader : public TAbstractProtocoloDemonstrativoOdontoXmlReader {
public:
    explicit TProtocoloDemonstrativoOdontoXmlReader(const TStrategyContext &aContext);

protected:
    void ReadNode() override;
    std::unique_ptr<TAbstractGuiaDemonstrativoOdontoXmlReader> FGuiaDemonstrativoXmlReader;
};
VELMORANTE_FABRICA_LEITOR(TProtocoloDemonstrativoOdontoXmlReaderFactory, NewProtocoloDemonstrativoOdontoXmlReader,
                          TAbstractProtocoloDemonstrativoOdontoXmlReader, TProtocoloDemonstrativoOdontoXmlReader);

// Over a payment date: its protocolos children.
using TAbstractProtocoloDemonstrativoOdontoListXmlReader = TAbstractXMLReader<TProtocoloDemonstrativoList>;
// Its node is the parent shared with other fields, so ReadNode selects by tag name. That is the
// main difference from the medical list, which is given a wrapper.
class TProtocoloDemonstrativoOdontoListXmlReader : public TAbstractProtocoloDemonstrativoOdontoListXmlReader {
public:
    explicit TProtocoloDemonstrativoOdontoListXmlReader(const TStrategyContext &aContext);

protected:
    void ReadNode() override;
    std::unique_ptr<TAbstractProtocoloDemonstrativoOdontoXmlReader> FProtocoloDemonstrativoXmlReader;
};
VELMORANTE_FABRICA_LEITOR(TProtocoloDemonstrativoOdontoListXmlReaderFactory, NewProtocoloDemonstrativoOdontoListXmlReader,
                          TAbstractProtocoloDemonstrativoOdontoListXmlReader, TProtocoloDemonstrativoOdontoListXmlReader);

// One dadosPagamentoPorData: dadosPagamento, totaisPorData and totalLiquidoPorData are required.
using TAbstractPagamentoOdontoXmlReader = TAbstractXMLReader<TPagamento>;
// Shares its abstract type with the medical payment reader, both being
// TAbstractXMLReader<TPagamento>, so the two differ by factory alone. Besides the medical totals
// it fills TotalFranquia.
class TPagamentoOdontoXmlReader : public TAbstractPagamentoOdontoXmlReader {
public:
    explicit TPagamentoOdontoXmlReader(const TStrategyContext &aContext);

protected:
    void ReadNode() override;
    std::unique_ptr<TAbstractDebitoCreditoXMLReader> FDebitoCreditoXmlReader;
    std::unique_ptr<TAbstractProtocoloDemonstrativoOdontoListXmlReader> FProtocoloDemonstrativoListXmlReader;
};
VELMORANTE_FABRICA_LEITOR(TPagamentoOdontoXmlReaderFactory, NewPagamentoOdontoXmlReader, TAbstractPagamentoOdontoXmlReader,
                          TPagamentoOdontoXmlReader);

// Over the statement: its dadosPagamentoPorData children.
using TAbstractPagamentoOdontoListXmlReader = TAbstractXMLReader<TPagamentoList>;
// Receives the same node as the statement reader that owns it, and leaves all children but the
// payment dates to that reader.
class TPagamentoOdontoListXmlReader : public TAbstractPagamentoOdontoListXmlReader {
public:
    explicit TPagamentoOdontoListXmlReader(const TStrategyContext &aContext);

protected:
    void ReadNode() override;
    std::unique_ptr<TAbstractPagamentoOdontoXmlReader> FPagamentoXmlReader;
};
VELMORANTE_FABRICA_LEITOR(TPagamentoOdontoListXmlReaderFactory, NewPagamentoOdontoListXmlReader,
                          TAbstractPagamentoOdontoListXmlReader, TPagamentoOdontoListXmlReader);

// cabecalhoDemonstrativoOdonto with its periodoProc and totaisBrutoDemonstrativo are required.
using TAbstractDemonstrativoPagamentoOdontoXmlReader = TAbstractXMLReader<TDemonstrativoPagamento>;
// Top of the dental tree. It passes its own node to the payment list and reads the net totals as
// direct children, where the medical reader goes through a wrapper and a nested group.
class TDemonstrativoPagamentoOdontoXmlReader : public TAbstractDemonstrativoPagamentoOdontoXmlReader {
public:
    explicit TDemonstrativoPagamentoOdontoXmlReader(const TStrategyContext &aContext);

protected:
    void ReadNode() override;
    std::unique_ptr<TAbstractContratadoDemonstrativoOdontoXmlReader> FContratadoExecutanteXMLReader;
    std::unique_ptr<TAbstractDebitoCreditoXMLReader> FDebitoCreditoXmlReader;
    std::unique_ptr<TAbstractPagamentoOdontoListXmlReader> FPagamentoListXmlReader;
};
VELMORANTE_FABRICA_LEITOR(TDemonstrativoPagamentoOdontoXmlReaderFactory, NewDemonstrativoPagamentoOdontoXmlReader,
                          TAbstractDemonstrativoPagamentoOdontoXmlReader, TDemonstrativoPagamentoOdontoXmlReader);

// demonstrativosRetorno / demonstrativoPagamento (or ...Odonto), or its
// mensagemErro into the statement's MensagemErro.
class TDemonstrativoPagamentoDecoder : public TRespostaOperadoraBaseDecoder {
public:
    // Stores the pointer without testing it; a null model is dealt with when Decode begins.
    TDemonstrativoPagamentoDecoder(const TDocumentoTISS &Mensagem, TDemonstrativoPagamento *DemonstrativoPagamento);
    // Can be called again on the same object: the statement is cleared at the start, so a second
    // call does not add to the first result.
    void Decode() override;

protected:
    // Borrowed from the caller and not deleted here, so the statement has to live at least until
    // Decode returns. Protected because the dental decoder works on it directly.
    TDemonstrativoPagamento *FDemonstrativoPagamento = nullptr;
};
// Inherits the constructor and the model pointer and replaces Decode entirely. Which form is read
// depends on the class the caller chooses; neither decoder inspects the message to switch to the
// other.
class TDemonstrativoPagamentoOdontoDecoder : public TDemonstrativoPagamentoDecoder {
public:
    using TDemonstrativoPagamentoDecoder::TDemonstrativoPagamentoDecoder;
    void Decode() override;
};
