/*
 * Declares readers that fill the authorisation models, each from one XML element: an answer reader
 * hands child elements to the smaller readers it owns for beneficiary, provider, items and
 * annexes. A concrete reader puts its work in ReadNode, which takes the element and the target
 * object from the base class. The medical answers meet in LerAutorizacao and differ in the element
 * they give it, while the dental answer has a body and item readers of its own. The factories
 * return abstract types, so callers do not depend on the concrete reader.
 */
#pragma once
// Readers of the insurer's authorisations: the service, admission and
// extension answers (one body, ctm_autorizacaoServico, the admission and
// extension ones inside autorizacaoDosServicos), their items and the
// authorised provider, and the dental answer with its items.

#include "tiss/model/uAutorizacao.h"
#include "tiss/readers/uAnexoAutorizacaoXMLReader.h"

using TAbstractPrestadorAutorizadoXmlReader = TAbstractPrestadorServicoXMLReader;
// dadosContratado is required inside prestadorAutorizado.
class TPrestadorAutorizadoXmlReader : public TAbstractPrestadorAutorizadoXmlReader {
public:
    using TAbstractPrestadorAutorizadoXmlReader::TAbstractPrestadorAutorizadoXmlReader;

protected:
    // The abstract name is only an alias of the general provider reader, so this override is all
    // that sets the authorised provider apart: its data sit one level further down, inside
    // dadosContratado.
    void ReadNode() override;
};
VELMORANTE_FABRICA_LEITOR(TPrestadorAutorizadoXmlReaderFactory, NewPrestadorAutorizadoXmlReader,
                          TAbstractPrestadorAutorizadoXmlReader, TPrestadorAutorizadoXmlReader);

using TAbstractItemAutorizacaoXMLReader = TAbstractXMLReader<TItemAutorizacao>;
class TItemAutorizacaoXMLReader : public TAbstractItemAutorizacaoXMLReader {
public:
    explicit TItemAutorizacaoXMLReader(const TStrategyContext &aContext);

protected:
    void ReadNode() override;
    // Owned by the item reader and kept between items, so a long list does not need a new
    // procedure reader for each item.
    std::unique_ptr<TAbstractProcedimentoXMLReader> FProcedimentoXMLReader;
};
VELMORANTE_FABRICA_LEITOR(TItemAutorizacaoXMLReaderFactory, NewItemAutorizacaoXMLReader,
                          TAbstractItemAutorizacaoXMLReader, TItemAutorizacaoXMLReader);

// Every child of servicosAutorizados is one item.
using TAbstractItemAutorizacaoListXmlReader = TAbstractXMLReader<TItemAutorizacaoList>;
// It must be given servicosAutorizados itself. Given a whole answer, it would take the header and
// the beneficiary for items, which is why the dental list has a separate reader.
class TItemAutorizacaoListXmlReader : public TAbstractItemAutorizacaoListXmlReader {
public:
    explicit TItemAutorizacaoListXmlReader(const TStrategyContext &aContext);

protected:
    void ReadNode() override;
    // One reader serves all the items in turn. It holds the current element and target while it
    // reads, so two threads cannot use it at once.
    std::unique_ptr<TAbstractItemAutorizacaoXMLReader> FItemAutorizacaoXmlReader;
};
VELMORANTE_FABRICA_LEITOR(TItemAutorizacaoListXmlReaderFactory, NewItemAutorizacaoListXmlReader,
                          TAbstractItemAutorizacaoListXmlReader, TItemAutorizacaoListXmlReader);

// The body the three medical answers share; dadosAutorizacao is required.
class TAbstractRespostaSolicitacaoXmlReader : public TAbstractXMLReader<TAutorizacao> {
public:
    explicit TAbstractRespostaSolicitacaoXmlReader(const TStrategyContext &aContext);

protected:
    // The element comes as an argument instead of from FXmlNode, because the body is the answer
    // element itself in a service answer and a nested element in the other two.
    void LerAutorizacao(pugi::xml_node aServicos);
    std::unique_ptr<TAbstractBeneficiarioXMLReader> FBeneficiarioXMLReader;
    std::unique_ptr<TAbstractPrestadorAutorizadoXmlReader> FContratadoExecutanteXMLReader;
    std::unique_ptr<TAbstractItemAutorizacaoListXmlReader> FItemAutorizacaoListXmlReader;
    // Only the chemotherapy and radiotherapy annexes have a reader here; the request side also
    // holds one for solicitacaoOPME.
    std::unique_ptr<TAbstractAnexoQuimioterapiaAutorizacaoXMLReader> FAnexoQuimioterapiaXMLReader;
    std::unique_ptr<TAbstractAnexoRadioterapiaAutorizacaoXMLReader> FAnexoRadioterapiaXMLReader;
};
using TAbstractRespostaSolicitacaoServicoXmlReader = TAbstractRespostaSolicitacaoXmlReader;
using TAbstractRespostaSolicitacaoInternacaoXmlReader = TAbstractRespostaSolicitacaoXmlReader;
using TAbstractRespostaSolicitacaoProrrogacaoXmlReader = TAbstractRespostaSolicitacaoXmlReader;

// The three aliases above name one and the same type, so the compiler accepts an admission reader
// where a service reader is expected. Only the factory that is called keeps them apart.
class TRespostaSolicitacaoServicoXmlReader : public TAbstractRespostaSolicitacaoXmlReader {
public:
    using TAbstractRespostaSolicitacaoXmlReader::TAbstractRespostaSolicitacaoXmlReader;

protected:
    void ReadNode() override { LerAutorizacao(FXmlNode); }
};
// From 4.00.00 the beneficiary's name stands beside dadosBeneficiario.
class TRespostaSolicitacaoServicoXmlReader400 : public TRespostaSolicitacaoServicoXmlReader {
public:
    using TRespostaSolicitacaoServicoXmlReader::TRespostaSolicitacaoServicoXmlReader;
};
struct TRespostaSolicitacaoServicoXmlReaderFactory {
    // Two concrete readers exist for this answer and both convert to the returned type, so this
    // factory is declared by hand; the context is its only input.
    static std::unique_ptr<TAbstractRespostaSolicitacaoServicoXmlReader> NewRespostaSolicitacaoServicoXmlReader(
        const TStrategyContext &c);
};

// autorizacaoDosServicos is required.
class TRespostaSolicitacaoInternacaoXmlReader : public TAbstractRespostaSolicitacaoXmlReader {
public:
    using TAbstractRespostaSolicitacaoXmlReader::TAbstractRespostaSolicitacaoXmlReader;

protected:
    // FXmlNode is the outer answer element here. The nested element has to be found first and
    // passed on, since dadosAutorizacao is not a direct child at this level.
    void ReadNode() override;
};
VELMORANTE_FABRICA_LEITOR(TRespostaSolicitacaoInternacaoXmlReaderFactory, NewRespostaSolicitacaoInternacaoXmlReader,
                          TAbstractRespostaSolicitacaoInternacaoXmlReader, TRespostaSolicitacaoInternacaoXmlReader);

// autorizacaoDosServicos is required.
class TRespostaSolicitacaoProrrogacaoXmlReader : public TAbstractRespostaSolicitacaoXmlReader {
public:
    using TAbstractRespostaSolicitacaoXmlReader::TAbstractRespostaSolicitacaoXmlReader;

protected:
    void ReadNode() override;
};
VELMORANTE_FABRICA_LEITOR(TRespostaSolicitacaoProrrogacaoXmlReaderFactory, NewRespostaSolicitacaoProrrogacaoXmlReader,
                          TAbstractRespostaSolicitacaoProrrogacaoXmlReader, TRespostaSolicitacaoProrrogacaoXmlReader);

// One procedimentosAutorizados of the dental answer, with its tooth or
// region and its own denial reasons.
using TAbstractItemAutorizacaoOdontoXmlReader = TAbstractXMLReader<TItemAutorizacao>;
// Its abstract type is the same as the medical item reader's,
// TAbstractXMLReader<TItemAutorizacao>: the two differ in layout, not in the model they fill.
class TItemAutorizacaoOdontoXmlReader : public TAbstractItemAutorizacaoOdontoXmlReader {
public:
    explicit TItemAutorizacaoOdontoXmlReader(const TStrategyContext &aContext);

protected:
    void ReadNode() override;
    std::unique_ptr<TAbstractProcedimentoXMLReader> FProcedimentoXMLReader;
};
VELMORANTE_FABRICA_LEITOR(TItemAutorizacaoOdontoXmlReaderFactory, NewItemAutorizacaoOdontoXmlReader,
                          TAbstractItemAutorizacaoOdontoXmlReader, TItemAutorizacaoOdontoXmlReader);

// Read over the answer element: only its procedimentosAutorizados are items.
using TAbstractItemAutorizacaoOdontoListXmlReader = TAbstractXMLReader<TItemAutorizacaoList>;
// Items have to be picked by name, because their parent also holds dadosAutorizacao and the other
// fields of the answer.
class TItemAutorizacaoOdontoListXmlReader : public TAbstractItemAutorizacaoOdontoListXmlReader {
public:
    explicit TItemAutorizacaoOdontoListXmlReader(const TStrategyContext &aContext);

protected:
    void ReadNode() override;
    std::unique_ptr<TAbstractItemAutorizacaoOdontoXmlReader> FItemAutorizacaoXmlReader;
};
VELMORANTE_FABRICA_LEITOR(TItemAutorizacaoOdontoListXmlReaderFactory, NewItemAutorizacaoOdontoListXmlReader,
                          TAbstractItemAutorizacaoOdontoListXmlReader, TItemAutorizacaoOdontoListXmlReader);

// The flat dental answer; dadosAutorizacao is required.
using TAbstractRespostaSolicitacaoServicoOdontoXmlReader = TAbstractXMLReader<TAutorizacao>;
// It fills the same TAutorizacao as the medical answers but does not derive from their shared
// reader, so a change to LerAutorizacao does not reach the dental answer.
class TRespostaSolicitacaoServicoOdontoXmlReader : public TAbstractRespostaSolicitacaoServicoOdontoXmlReader {
public:
    explicit TRespostaSolicitacaoServicoOdontoXmlReader(const TStrategyContext &aContext);

protected:
    void ReadNode() override;
    std::unique_ptr<TAbstractBeneficiarioXMLReader> FBeneficiarioXMLReader;
    // The plain contracted provider's reader, not TPrestadorAutorizadoXmlReader, so the rule about
    // a required dadosContratado does not apply here.
    std::unique_ptr<TAbstractContratadoExecutanteXMLReader> FContratadoExecutanteXMLReader;
    std::unique_ptr<TAbstractItemAutorizacaoOdontoListXmlReader> FItemAutorizacaoListXmlReader;
};
VELMORANTE_FABRICA_LEITOR(TRespostaSolicitacaoServicoOdontoXmlReaderFactory, NewRespostaSolicitacaoServicoOdontoXmlReader,
                          TAbstractRespostaSolicitacaoServicoOdontoXmlReader, TRespostaSolicitacaoServicoOdontoXmlReader);
