/*
 * Turns a receipt protocol or a protocol status answer into the protocol model, in parallel
 * medical and dental branches. Control runs downward: a decoder holds the caller's model, a
 * protocol reader holds a list reader, that one holds a guide reader, and a guide reader holds
 * those for the beneficiary, the glosas and the procedure lines. Every level works on the FModel
 * and FXmlNode of its own reader and hands its FContext to the children it creates. Templates
 * carry what the branches share and take the child's factory function as an argument, so a factory
 * must be declared above the alias that names it.
 */
#pragma once
// Readers of the receipt protocol of a lot of guides (protocoloRecebimento)
// and of the answer to a protocol status request (situacaoDoProtocolo),
// medical or dental, and their decoders. The guides of both are read by the
// same guide readers.

#include "tiss/model/uProtocoloRecebimento.h"
#include "tiss/readers/uGuiaOdontoXMLReader.h"
#include "tiss/readers/uRespostaOperadoraDecoder.h"

// The decoder constructors take this type by reference, so a declaration is enough here; code that
// looks inside the message needs its full header.
class TDocumentoTISS;

// Only the motivoGlosa children of the element are reasons.
using TAbstractGlosasProcedimentosExecutadosXmlReader = TAbstractXMLReader<TMotivoGlosaList>;
// Fills the same list type as the denial reason readers of uReadersComuns.h but derives straight
// from the base template, so a change to their LerMotivos does not reach the glosas read here.
class TGlosasProcedimentosExecutadosXmlReader : public TAbstractGlosasProcedimentosExecutadosXmlReader {
public:
    using TAbstractGlosasProcedimentosExecutadosXmlReader::TAbstractGlosasProcedimentosExecutadosXmlReader;

protected:
    void ReadNode() override;
};
// The arguments are the factory, its creating function, the abstract reader handed back and the
// class behind it. Holders keep the abstract type and call the function with their FContext. The
// list templates below also take such functions as plain function pointers, which works only
// because they are static.
VELMORANTE_FABRICA_LEITOR(TGlosasProcedimentosExecutadosXmlReaderFactory, NewGlosasProcedimentosExecutadosXmlReader,
                          TAbstractGlosasProcedimentosExecutadosXmlReader, TGlosasProcedimentosExecutadosXmlReader);

using TAbstractItemGuiaProtocoloRecebimentoMedicoXmlReader = TAbstractXMLReader<TItemDespesa>;
// One line of a medical guide. The procedure's table, code and description and the line's glosas
// are left to two child readers, owned through unique_ptr, so a reader of this kind cannot be
// copied.
class TItemGuiaProtocoloRecebimentoMedicoXMLReader321 : public TAbstractItemGuiaProtocoloRecebimentoMedicoXmlReader {
public:
    explicit TItemGuiaProtocoloRecebimentoMedicoXMLReader321(const TStrategyContext &aContext);

protected:
    void ReadNode() override;
    // The shared procedure reader looks for codigoTabela and its siblings among the direct
    // children of the node it gets, so it must be given the element that holds them, not one
    // further up.
    std::unique_ptr<TAbstractProcedimentoXMLReader> FProcedimentoXMLReader;
    std::unique_ptr<TAbstractGlosasProcedimentosExecutadosXmlReader> FMotivoGlosaListXmlReader;
};
VELMORANTE_FABRICA_LEITOR(TItemGuiaProtocoloRecebimentoMedicoXmlReaderFactory, NewItemGuiaProtocoloRecebimentoMedicoXmlReader,
                          TAbstractItemGuiaProtocoloRecebimentoMedicoXmlReader, TItemGuiaProtocoloRecebimentoMedicoXMLReader321);

using TAbstractProcedimentosProtocoloRecebimentoMedico = TAbstractXMLReader<TItemDespesaList>;
class TProcedimentosProtocoloRecebimentoMedico321 : public TAbstractProcedimentosProtocoloRecebimentoMedico {
public:
    explicit TProcedimentosProtocoloRecebimentoMedico321(const TStrategyContext &aContext);

protected:
    void ReadNode() override;
    // A single item reader serves the whole list; what changes from line to line is the model and
    // the node passed to its Read.
    std::unique_ptr<TAbstractItemGuiaProtocoloRecebimentoMedicoXmlReader> FItemGuiaProtocoloRecebimentoMedicoXmlReader;
};
VELMORANTE_FABRICA_LEITOR(TProcedimentosProtocoloRecebimentoMedicoFactory, NewProcedimentosProtocoloRecebimentoMedico,
                          TAbstractProcedimentosProtocoloRecebimentoMedico, TProcedimentosProtocoloRecebimentoMedico321);

// A dental procedure line of a protocol: the guide's line (ct_procedimentoExecutadoOdonto,
// whose procedure is "procedimento") with its glosas.
class TItemGuiaProtocoloRecebimentoOdontoXmlReader : public TItemGuiaOdontoXMLReader {
public:
    explicit TItemGuiaProtocoloRecebimentoOdontoXmlReader(const TStrategyContext &aContext);

protected:
    // Replaces the guide line's own ReadNode, so the fields that one reads are filled only if this
    // override calls it before or after taking the glosas.
    void ReadNode() override;
    // The one member added to the guide's line reader; a line in a guide that is not part of a
    // protocol is read without it.
    std::unique_ptr<TAbstractGlosasProcedimentosExecutadosXmlReader> FMotivoGlosaListXmlReader;
};

using TAbstractProcedimentosRealizadosOdontoXMLReader = TAbstractXMLReader<TItemGuiaOdontoList>;
class TProcedimentosRealizadosOdontoXMLReader : public TAbstractProcedimentosRealizadosOdontoXMLReader {
public:
    explicit TProcedimentosRealizadosOdontoXMLReader(const TStrategyContext &aContext);

protected:
    void ReadNode() override;
    // Held by the abstract type of the guide's line reader, which lets the protocol's line reader
    // with glosas stand here without the list knowing the difference.
    std::unique_ptr<TAbstractItemGuiaOdontoXMLReader> FItemGuiaOdontoXMLReader;
};
VELMORANTE_FABRICA_LEITOR(TProcedimentosRealizadosOdontoXMLReaderFactory, NewProcedimentosRealizadosOdontoXMLReader,
                          TAbstractProcedimentosRealizadosOdontoXMLReader, TProcedimentosRealizadosOdontoXMLReader);

using TAbstractGuiaProtocoloRecebimentoMedicoXMLReader = TAbstractXMLReader<TGuiaProtocoloRecebimentoMedico>;
// Used by both the receipt list and the status list, which name the same factory function in their
// aliases. A change to how a medical guide is read therefore shows in both answers.
class TGuiaProtocoloRecebimentoMedicoXMLReader321 : public TAbstractGuiaProtocoloRecebimentoMedicoXMLReader {
public:
    explicit TGuiaProtocoloRecebimentoMedicoXMLReader321(const TStrategyContext &aContext);

protected:
    void ReadNode() override;
    std::unique_ptr<TAbstractBeneficiarioXMLReader> FBeneficiarioXMLReader;
    // Reasons given for the guide as a whole. Those of one procedure line go through the line
    // reader's own member of the same type and into that line's model.
    std::unique_ptr<TAbstractGlosasProcedimentosExecutadosXmlReader> FMotivoGlosaListXmlReader;
    std::unique_ptr<TAbstractProcedimentosProtocoloRecebimentoMedico> FProcedimentosXmlReader;
};
VELMORANTE_FABRICA_LEITOR(TGuiaProtocoloRecebimentoMedicoXMLReaderFactory, NewGuiaProtocoloRecebimentoMedicoXMLReader,
                          TAbstractGuiaProtocoloRecebimentoMedicoXMLReader, TGuiaProtocoloRecebimentoMedicoXMLReader321);

// The beneficiary's elements stand in the dental guide itself.
using TAbstractGuiaProtocoloRecebimentoOdontoXMLReader = TAbstractXMLReader<TGuiaProtocoloRecebimentoOdonto>;
// The dental counterpart, likewise shared by receipt and status. It differs from the medical one
// in its guide model and in a procedure list made of TItemGuiaOdonto lines.
class TGuiaProtocoloRecebimentoOdontoXMLReader321 : public TAbstractGuiaProtocoloRecebimentoOdontoXMLReader {
public:
    explicit TGuiaProtocoloRecebimentoOdontoXMLReader321(const TStrategyContext &aContext);

protected:
    void ReadNode() override;
    // Searches only the direct children of the node it is given, so for a dental guide that node
    // has to be the guide's own.
    std::unique_ptr<TAbstractBeneficiarioXMLReader> FBeneficiarioXMLReader;
    std::unique_ptr<TAbstractGlosasProcedimentosExecutadosXmlReader> FMotivoGlosaListXmlReader;
    std::unique_ptr<TAbstractProcedimentosRealizadosOdontoXMLReader> FProcedimentosXmlReader;
};
VELMORANTE_FABRICA_LEITOR(TGuiaProtocoloRecebimentoOdontoXMLReaderFactory, NewGuiaProtocoloRecebimentoOdontoXMLReader,
                          TAbstractGuiaProtocoloRecebimentoOdontoXMLReader, TGuiaProtocoloRecebimentoOdontoXMLReader321);

// Every child of dadosGuiasProtocolo is one guide.
template <typename TList, typename TGuiaReader, std::unique_ptr<TGuiaReader> (*NovoGuia)(const TStrategyContext &)>
class TGuiaProtocoloListXmlReaderDe : public TAbstractXMLReader<TList> {
public:
    // The base is constructed before the members, so FContext is ready when NovoGuia is called.
    // The this-> is required because the base depends on TList and the compiler would not find the
    // name without it.
    explicit TGuiaProtocoloListXmlReaderDe(const TStrategyContext &aContext)
        : TAbstractXMLReader<TList>(aContext), FGuiaXmlReader(NovoGuia(this->FContext))
    {
    }

protected:
    // The node set on this reader must be the container itself, since its children are taken as
    // guides. The status list below overrides this step because its guides lie one level deeper.
    void ReadNode() override { LerLista(*this->FModel, this->FXmlNode, *FGuiaXmlReader); }
    // Protected rather than private, as the derived status list reads its guides through it too.
    // It is reused from guide to guide and keeps no list of its own.
    std::unique_ptr<TGuiaReader> FGuiaXmlReader;
};
using TAbstractGuiaProtocoloRecebimentoMedicoListXmlReader = TAbstractXMLReader<TGuiaProtocoloRecebimentoMedicoList>;
using TGuiaProtocoloRecebimentoMedicoListXmlReader =
    TGuiaProtocoloListXmlReaderDe<TGuiaProtocoloRecebimentoMedicoList, TAbstractGuiaProtocoloRecebimentoMedicoXMLReader,
                                  &TGuiaProtocoloRecebimentoMedicoXMLReaderFactory::NewGuiaProtocoloRecebimentoMedicoXMLReader>;
VELMORANTE_FABRICA_LEITOR(TGuiaProtocoloRecebimentoMedicoListXmlReaderFactory, NewGuiaProtocoloRecebimentoMedicoListXmlReader,
                          TAbstractGuiaProtocoloRecebimentoMedicoListXmlReader, TGuiaProtocoloRecebimentoMedicoListXmlReader);
using TAbstractGuiaProtocoloRecebimentoOdontoListXmlReader = TAbstractXMLReader<TGuiaProtocoloRecebimentoOdontoList>;
using TGuiaProtocoloRecebimentoOdontoListXmlReader =
    TGuiaProtocoloListXmlReaderDe<TGuiaProtocoloRecebimentoOdontoList, TAbstractGuiaProtocoloRecebimentoOdontoXMLReader,
                                  &TGuiaProtocoloRecebimentoOdontoXMLReaderFactory::NewGuiaProtocoloRecebimentoOdontoXMLReader>;
VELMORANTE_FABRICA_LEITOR(TGuiaProtocoloRecebimentoOdontoListXmlReaderFactory, NewGuiaProtocoloRecebimentoOdontoListXmlReader,
                          TAbstractGuiaProtocoloRecebimentoOdontoListXmlReader, TGuiaProtocoloRecebimentoOdontoListXmlReader);

// Each child of guiasTISS (guiasMedicas, guiasOdonto) is one guide, read
// from its guias; a group without guias adds none.
template <typename TList, typename TGuiaReader, std::unique_ptr<TGuiaReader> (*NovoGuia)(const TStrategyContext &)>
class TGuiaSituacaoProtocoloListXmlReaderDe : public TGuiaProtocoloListXmlReaderDe<TList, TGuiaReader, NovoGuia> {
public:
    using TGuiaProtocoloListXmlReaderDe<TList, TGuiaReader, NovoGuia>::TGuiaProtocoloListXmlReaderDe;

protected:
    // Goes two levels down: for guiasTISS with two guiasMedicas, the first holding guias and the
    // second empty, the loop runs twice and Add is called once, leaving a list of one guide.
    void ReadNode() override
    {
        // Groups are not checked by name, so guiasMedicas and guiasOdonto are treated alike here;
        // which guide model is filled depends on the template arguments.
        for (pugi::xml_node c = this->FXmlNode.first_child(); c; c = c.next_sibling()) {
            // Text and comments between the groups are nodes in pugixml as well and cannot hold a
            // guide.
            if (c.type() != pugi::node_element) continue;
            // The search comes before Add, so a group without guias leaves no blank guide in the
            // list. One guias is read for each group.
            if (const pugi::xml_node g = Filho(c, "guias")) this->FGuiaXmlReader->Read(this->FModel->Add(), g, true);
        }
    }
};
using TAbstractGuiaSituacaoProtocoloMedicoListXmlReader = TAbstractGuiaProtocoloRecebimentoMedicoListXmlReader;
using TGuiaSituacaoProtocoloMedicoListXmlReader =
    TGuiaSituacaoProtocoloListXmlReaderDe<TGuiaProtocoloRecebimentoMedicoList, TAbstractGuiaProtocoloRecebimentoMedicoXMLReader,
                                          &TGuiaProtocoloRecebimentoMedicoXMLReaderFactory::NewGuiaProtocoloRecebimentoMedicoXMLReader>;
// The abstract type is the same as that of the receipt list, so naming the wrong factory still
// compiles; the guides would then be looked for at the wrong depth.
VELMORANTE_FABRICA_LEITOR(TGuiaSituacaoProtocoloMedicoListXmlReaderFactory, NewGuiaSituacaoProtocoloMedicoListXmlReader,
                          TAbstractGuiaSituacaoProtocoloMedicoListXmlReader, TGuiaSituacaoProtocoloMedicoListXmlReader);
using TAbstractGuiaSituacaoProtocoloOdontoListXmlReader = TAbstractGuiaProtocoloRecebimentoOdontoListXmlReader;
using TGuiaSituacaoProtocoloOdontoListXmlReader =
    TGuiaSituacaoProtocoloListXmlReaderDe<TGuiaProtocoloRecebimentoOdontoList, TAbstractGuiaProtocoloRecebimentoOdontoXMLReader,
                                          &TGuiaProtocoloRecebimentoOdontoXMLReaderFactory::NewGuiaProtocoloRecebimentoOdontoXMLReader>;
VELMORANTE_FABRICA_LEITOR(TGuiaSituacaoProtocoloOdontoListXmlReaderFactory, NewGuiaSituacaoProtocoloOdontoListXmlReader,
                          TAbstractGuiaSituacaoProtocoloOdontoListXmlReader, TGuiaSituacaoProtocoloOdontoListXmlReader);

// protocoloRecebimento: detalheProtocolo is required.
template <typename TProtocolo, typename TListReader, std::unique_ptr<TListReader> (*NovaLista)(const TStrategyContext &)>
class TProtocoloRecebimentoXMLReaderDe : public TAbstractXMLReader<TProtocolo> {
public:
    // The children are built once and live as long as the reader. Members are initialised in the
    // order they are declared below, whatever the order written here.
    explicit TProtocoloRecebimentoXMLReaderDe(const TStrategyContext &aContext)
        : TAbstractXMLReader<TProtocolo>(aContext),
          FContratadoExecutanteXMLReader(TContratadoExecutanteXMLReaderFactory::NewContratadoExecutanteXMLReader(this->FContext)),
          FMotivoGlosaListXmlReader(TGlosasProcedimentosExecutadosXmlReaderFactory::NewGlosasProcedimentosExecutadosXmlReader(this->FContext)),
          FGuiasXmlReader(NovaLista(this->FContext))
    {
    }

protected:
    // One body serves both branches, so it can use only what the medical and the dental protocol
    // models have in common.
    void ReadNode() override;
    // Reads the provider's operator code, CPF, CNPJ, name and CNES from the direct children of the
    // node it is given.
    std::unique_ptr<TAbstractContratadoExecutanteXMLReader> FContratadoExecutanteXMLReader;
    // Reasons against the protocol itself, the outermost of three levels; guides and procedure
    // lines each have their own reader for theirs.
    std::unique_ptr<TAbstractGlosasProcedimentosExecutadosXmlReader> FMotivoGlosaListXmlReader;
    std::unique_ptr<TListReader> FGuiasXmlReader;
};
using TAbstractProtocoloRecebimentoMedicoXMLReader = TAbstractXMLReader<TProtocoloRecebimentoMedico>;
using TProtocoloRecebimentoMedicoXMLReader321 =
    TProtocoloRecebimentoXMLReaderDe<TProtocoloRecebimentoMedico, TAbstractGuiaProtocoloRecebimentoMedicoListXmlReader,
                                     &TGuiaProtocoloRecebimentoMedicoListXmlReaderFactory::NewGuiaProtocoloRecebimentoMedicoListXmlReader>;
VELMORANTE_FABRICA_LEITOR(TProtocoloRecebimentoMedicoXMLReaderFactory, NewProtocoloRecebimentoMedicoXMLReader,
                          TAbstractProtocoloRecebimentoMedicoXMLReader, TProtocoloRecebimentoMedicoXMLReader321);
using TAbstractProtocoloRecebimentoOdontoXMLReader = TAbstractXMLReader<TProtocoloRecebimentoOdonto>;
using TProtocoloRecebimentoOdontoXMLReader321 =
    TProtocoloRecebimentoXMLReaderDe<TProtocoloRecebimentoOdonto, TAbstractGuiaProtocoloRecebimentoOdontoListXmlReader,
                                     &TGuiaProtocoloRecebimentoOdontoListXmlReaderFactory::NewGuiaProtocoloRecebimentoOdontoListXmlReader>;
VELMORANTE_FABRICA_LEITOR(TProtocoloRecebimentoOdontoXMLReaderFactory, NewProtocoloRecebimentoOdontoXMLReader,
                          TAbstractProtocoloRecebimentoOdontoXMLReader, TProtocoloRecebimentoOdontoXMLReader321);

// situacaoDoProtocolo: lote is required; lote holds detalheLote (with
// valorTotalLote required) or the lot's mensagemErro.
template <typename TProtocolo, typename TListReader, std::unique_ptr<TListReader> (*NovaLista)(const TStrategyContext &)>
class TSituacaoProtocoloXMLReaderDe : public TAbstractXMLReader<TProtocolo> {
public:
    // Takes the same provider reader as the receipt but no glosa reader: in this answer the glosas
    // are read from the guides down.
    explicit TSituacaoProtocoloXMLReaderDe(const TStrategyContext &aContext)
        : TAbstractXMLReader<TProtocolo>(aContext),
          FContratadoExecutanteXMLReader(TContratadoExecutanteXMLReaderFactory::NewContratadoExecutanteXMLReader(this->FContext)),
          FGuiasXmlReader(NovaLista(this->FContext))
    {
    }

protected:
    // Two outcomes have to be told apart here, a lot with its details and a lot with only an error
    // message, and both end in the same protocol model.
    void ReadNode() override;
    std::unique_ptr<TAbstractContratadoExecutanteXMLReader> FContratadoExecutanteXMLReader;
    // Must come from a status list factory, which steps through the groups to their guias; the
    // receipt's list reader has the same abstract type and would be accepted by the compiler.
    std::unique_ptr<TListReader> FGuiasXmlReader;
};
using TAbstractSituacaoProtocoloMedicoXMLReader = TAbstractProtocoloRecebimentoMedicoXMLReader;
using TSituacaoProtocoloMedicoXMLReader321 =
    TSituacaoProtocoloXMLReaderDe<TProtocoloRecebimentoMedico, TAbstractGuiaSituacaoProtocoloMedicoListXmlReader,
                                  &TGuiaSituacaoProtocoloMedicoListXmlReaderFactory::NewGuiaSituacaoProtocoloMedicoListXmlReader>;
// Status and receipt readers share one abstract type and one model, so a caller can handle either
// result with the same code.
VELMORANTE_FABRICA_LEITOR(TSituacaoProtocoloMedicoXMLReaderFactory, NewSituacaoProtocoloMedicoXMLReader,
                          TAbstractSituacaoProtocoloMedicoXMLReader, TSituacaoProtocoloMedicoXMLReader321);
using TAbstractSituacaoProtocoloOdontoXMLReader = TAbstractProtocoloRecebimentoOdontoXMLReader;
using TSituacaoProtocoloOdontoXMLReader321 =
    TSituacaoProtocoloXMLReaderDe<TProtocoloRecebimentoOdonto, TAbstractGuiaSituacaoProtocoloOdontoListXmlReader,
                                  &TGuiaSituacaoProtocoloOdontoListXmlReaderFactory::NewGuiaSituacaoProtocoloOdontoListXmlReader>;
VELMORANTE_FABRICA_LEITOR(TSituacaoProtocoloOdontoXMLReaderFactory, NewSituacaoProtocoloOdontoXMLReader,
                          TAbstractSituacaoProtocoloOdontoXMLReader, TSituacaoProtocoloOdontoXMLReader321);

// recebimentoLote / protocoloRecebimento, or its mensagemErro.
template <typename TProtocolo>
class TProtocoloRecebimentoDecoderDe : public TRespostaOperadoraBaseDecoder {
public:
    // The model comes as a plain pointer and stays the caller's: it must outlive the decoder,
    // which fills it in Decode.
    TProtocoloRecebimentoDecoderDe(const TDocumentoTISS &Mensagem, TProtocolo *ProtocoloRecebimento);
    void Decode() override;

protected:
    // Not owned; the class declares no destructor that would free it.
    TProtocolo *FProtocoloRecebimento = nullptr;
};
using TProtocoloRecebimentoMedicoDecoder = TProtocoloRecebimentoDecoderDe<TProtocoloRecebimentoMedico>;
using TProtocoloRecebimentoOdontoDecoder = TProtocoloRecebimentoDecoderDe<TProtocoloRecebimentoOdonto>;

// situacaoProtocolo / situacaoDoProtocolo, or its mensagemErro; an annex
// protocol's status is not this decoder's and leaves the model empty.
template <typename TProtocolo>
class TSituacaoProtocoloDecoderDe : public TRespostaOperadoraBaseDecoder {
public:
    // Takes the same arguments as the receipt decoder and even the same model type, so the choice
    // of decoder, not of model, says which answer is expected.
    TSituacaoProtocoloDecoderDe(const TDocumentoTISS &Mensagem, TProtocolo *ProtocoloRecebimento);
    // An empty model after this call can mean that the status was an annex protocol's, so callers
    // should not take it for a lot without guides.
    void Decode() override;

protected:
    TProtocolo *FProtocoloRecebimento = nullptr;
};
using TSituacaoProtocoloMedicoDecoder = TSituacaoProtocoloDecoderDe<TProtocoloRecebimentoMedico>;
using TSituacaoProtocoloOdontoDecoder = TSituacaoProtocoloDecoderDe<TProtocoloRecebimentoOdonto>;
