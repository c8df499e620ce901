/*
 * Turns one procedure request into its model, in three layers. A decoder finds the request element
 * and empties the caller's model, a factory supplies the reader for that kind of request, and the
 * reader fills the model with the help of sub-readers it owns. SetSolicitacao must come before
 * Decode, which throws when it has no model. The medical requests share their common sub-readers
 * through a template base, while the dental request has its own set.
 */
#pragma once
// Readers and decoders of the four procedure requests of a
// SOLICITACAO_PROCEDIMENTOS message: SP/SADT, admission, extension and
// dental treatment, with the clinical annexes they carry.

#include "tiss/model/uSolicitacao.h"
#include "tiss/readers/uAnexosClinicosXMLReader.h"
#include "tiss/readers/uBaseDecoder.h"

// One requested procedure (procedimentosSolicitados or procedimentosAdicionais).
using TAbstractItemSolicitacaoXMLReader = TAbstractXMLReader<TItemSolicitacao>;
// ReadNode works on the node and target set by Read, so one object reads one item at a time. The
// list reader therefore keeps one for reading in sequence and makes others for threads and
// deferred items.
class TItemSolicitacaoXMLReader320 : public TAbstractItemSolicitacaoXMLReader {
public:
    explicit TItemSolicitacaoXMLReader320(const TStrategyContext &aContext)
        : TAbstractItemSolicitacaoXMLReader(aContext),
          FProcedimentoXMLReader(TProcedimentoXMLReaderFactory::NewProcedimentoXMLReader(FContext))
    {
    }

protected:
    void ReadNode() override;
    std::unique_ptr<TAbstractProcedimentoXMLReader> FProcedimentoXMLReader;
};

// The requested procedures: the repeated children of one name of the request element itself.
using TAbstractProcedimentosSolicitadosXMLReader = TAbstractXMLReader<TItemSolicitacaoList>;
// The Read declared here hides the inherited ones, so the using line below it brings them back.
// The two routes differ: the overload over gathered children chooses between sequence, threads and
// deferring, while the inherited one goes through ReadNode.
class TProcedimentosSolicitadosXMLReader : public TAbstractProcedimentosSolicitadosXMLReader {
public:
    // The element name is the only thing that tells the requested list from the additional one, so
    // a new kind of list needs no reader of its own.
    explicit TProcedimentosSolicitadosXMLReader(const TStrategyContext &aContext, const char *aNome = "procedimentosSolicitados")
        : TAbstractProcedimentosSolicitadosXMLReader(aContext),
          FItemSolicitacaoXMLReader(std::make_unique<TItemSolicitacaoXMLReader320>(FContext)), FNome(aNome)
    {
    }

    // Read as Read(aLista, aFilhos.No(), true) reads, over the children the
    // request reader gathered already.
    void Read(TItemSolicitacaoList *aLista, const TFilhosXML &aFilhos);
    using TAbstractProcedimentosSolicitadosXMLReader::Read;

    // From this many items on, a document that is kept (nothing freed while
    // it is read) has its items read by several threads.
    static constexpr size_t kItensEmParalelo = 4096;

protected:
    // Reached through the inherited Read, as the admission and extension requests do; it neither
    // counts the items nor starts threads.
    void ReadNode() override { LerListaLiberando(*FModel, FXmlNode, *FItemSolicitacaoXMLReader, FNome); }
    std::unique_ptr<TAbstractItemSolicitacaoXMLReader> FItemSolicitacaoXMLReader;
    // Only the pointer is kept, so the text must outlive the reader. The string literals used as
    // names do.
    const char *FNome;

private:
    // With SoVerifica true the items are parsed into a scratch object and the list stays as it
    // was; with false they are added to the list and filled.
    void LerEmParalelo(const std::vector<pugi::xml_node> &aNos, bool SoVerifica = false);
    // Takes shared ownership of the nodes, because the list goes on using them after this reader
    // is done.
    void DeixaNoDocumento(std::shared_ptr<const std::vector<pugi::xml_node>> aNos);
};
// The extension request's procedimentosAdicionais.
class TProcedimentosAdicionaisXMLReader : public TProcedimentosSolicitadosXMLReader {
public:
    explicit TProcedimentosAdicionaisXMLReader(const TStrategyContext &aContext)
        : TProcedimentosSolicitadosXMLReader(aContext, "procedimentosAdicionais")
    {
    }
};

// The annex readers a request holds, one of each, and the reading of its annex container.
class TLeitoresAnexosClinicos {
public:
    // The three readers are built from the same context, so a request and its annexes follow the
    // same settings.
    explicit TLeitoresAnexosClinicos(const TStrategyContext &c);
    // Each annex of the container read, or cleared when absent.
    void Ler(pugi::xml_node aContainer, TAnexosClinicos &a);

private:
    // The three annexes have different models, so each needs a reader type of its own.
    std::unique_ptr<TAbstractAnexoQuimioterapiaXMLReader> FAnexoQuimioterapiaXMLReader;
    std::unique_ptr<TAbstractAnexoRadioterapiaXMLReader> FAnexoRadioterapiaXMLReader;
    std::unique_ptr<TAbstractAnexoOPMEXMLReader> FAnexoOPMEXMLReader;
};

// What the medical requests share: beneficiary, requesting provider and professional, items, annexes.
template <typename TModel>
class TSolicitacaoMedicaXMLReader : public TAbstractXMLReader<TModel> {
public:
    // The base depends on TModel, so FContext has to be written this->FContext here; the plain
    // name would not be looked up in the base. The base is built first, so its context is ready
    // for the sub-readers.
    explicit TSolicitacaoMedicaXMLReader(const TStrategyContext &aContext)
        : TAbstractXMLReader<TModel>(aContext),
          FBeneficiarioXMLReader(TBeneficiarioXMLReaderFactory::NewBeneficiarioXMLReader(this->FContext)),
          FContratadoSolicitanteXMLReader(
              TContratadoSolicitanteXMLReaderFactory::NewContratadoSolicitanteXMLReader(this->FContext)),
          FProfissionalSolicitanteXMLReader(
              TProfissionalSolicitanteXMLReaderFactory::NewProfissionalSolicitanteXMLReader(this->FContext)),
          FAnexos(this->FContext)
    {
    }

protected:
    std::unique_ptr<TAbstractBeneficiarioXMLReader> FBeneficiarioXMLReader;
    std::unique_ptr<TAbstractContratadoSolicitanteXMLReader> FContratadoSolicitanteXMLReader;
    std::unique_ptr<TAbstractProfissionalSolicitanteXMLReader> FProfissionalSolicitanteXMLReader;
    // Held by value, unlike the readers above, since there is a single concrete class and no
    // factory chooses it.
    TLeitoresAnexosClinicos FAnexos;
};

using TAbstractSolicitacaoSPSADTXMLReader = TAbstractXMLReader<TSolicitacaoSPSADT>;
// The item reader is left out of the shared base because its type differs between the requests:
// each derived class builds the one it needs.
class TSolicitacaoSPSADTXMLReader320 : public TSolicitacaoMedicaXMLReader<TSolicitacaoSPSADT> {
public:
    explicit TSolicitacaoSPSADTXMLReader320(const TStrategyContext &aContext)
        : TSolicitacaoMedicaXMLReader(aContext),
          FProcedimentosSolicitadosXMLReader(std::make_unique<TProcedimentosSolicitadosXMLReader>(FContext))
    {
    }

protected:
    void ReadNode() override;
    // Declared with the concrete type, because the overload that takes gathered children is not
    // part of the abstract reader. Changing this to the abstract type would lose the route to
    // threads and deferred items.
    std::unique_ptr<TProcedimentosSolicitadosXMLReader> FProcedimentosSolicitadosXMLReader;
};
struct TSolicitacaoSPSADTXMLReaderFactory {
    // The return type must be exactly this unique_ptr to the abstract reader: the decoder takes
    // the function as a template argument, and a pointer to a function that returns the concrete
    // type would not convert.
    static std::unique_ptr<TAbstractSolicitacaoSPSADTXMLReader> NewSolicitacaoSPSADTXMLReader(const TStrategyContext &c)
    {
        return std::make_unique<TSolicitacaoSPSADTXMLReader320>(c);
    }
};

using TAbstractSolicitacaoInternacaoXMLReader = TAbstractXMLReader<TSolicitacaoInternacao>;
class TSolicitacaoInternacaoXMLReader : public TSolicitacaoMedicaXMLReader<TSolicitacaoInternacao> {
public:
    explicit TSolicitacaoInternacaoXMLReader(const TStrategyContext &aContext)
        : TSolicitacaoMedicaXMLReader(aContext),
          FProcedimentosSolicitadosXMLReader(std::make_unique<TProcedimentosSolicitadosXMLReader>(FContext))
    {
    }

protected:
    void ReadNode() override;
    // The abstract type is enough, since the admission's ReadNode only calls the plain Read.
    std::unique_ptr<TAbstractProcedimentosSolicitadosXMLReader> FProcedimentosSolicitadosXMLReader;
};
struct TSolicitacaoInternacaoXMLReaderFactory {
    static std::unique_ptr<TAbstractSolicitacaoInternacaoXMLReader> NewSolicitacaoInternacaoXMLReader(const TStrategyContext &c)
    {
        return std::make_unique<TSolicitacaoInternacaoXMLReader>(c);
    }
};

using TAbstractSolicitacaoProrrogacaoXMLReader = TAbstractXMLReader<TSolicitacaoProrrogacao>;
class TSolicitacaoProrrogacaoXMLReader320 : public TSolicitacaoMedicaXMLReader<TSolicitacaoProrrogacao> {
public:
    // The additional-procedures reader differs from the requested one only in its element name;
    // building the other class here would find no procedimentosAdicionais.
    explicit TSolicitacaoProrrogacaoXMLReader320(const TStrategyContext &aContext)
        : TSolicitacaoMedicaXMLReader(aContext),
          FProcedimentosSolicitadosXMLReader(std::make_unique<TProcedimentosAdicionaisXMLReader>(FContext))
    {
    }

protected:
    void ReadNode() override;
    std::unique_ptr<TAbstractProcedimentosSolicitadosXMLReader> FProcedimentosSolicitadosXMLReader;
};
struct TSolicitacaoProrrogacaoXMLReaderFactory {
    static std::unique_ptr<TAbstractSolicitacaoProrrogacaoXMLReader> NewSolicitacaoProrrogacaoXMLReader(const TStrategyContext &c)
    {
        return std::make_unique<TSolicitacaoProrrogacaoXMLReader320>(c);
    }
};

// The dental request's items and the request.
using TAbstractItemSolicitacaoOdontoXMLReader = TAbstractXMLReader<TItemSolicitacaoOdonto>;
// Fills a different item type from the medical one, with tooth, face, amounts and dates, so it
// cannot stand behind the medical list reader.
class TItemSolicitacaoOdontoXMLReader320 : public TAbstractItemSolicitacaoOdontoXMLReader {
public:
    explicit TItemSolicitacaoOdontoXMLReader320(const TStrategyContext &aContext)
        : TAbstractItemSolicitacaoOdontoXMLReader(aContext),
          FProcedimentoXMLReader(TProcedimentoXMLReaderFactory::NewProcedimentoXMLReader(FContext))
    {
    }

protected:
    void ReadNode() override;
    std::unique_ptr<TAbstractProcedimentoXMLReader> FProcedimentoXMLReader;
};
using TAbstractProcedimentosSolicitadosOdontoXMLReader = TAbstractXMLReader<TItemSolicitacaoOdontoList>;
class TProcedimentosSolicitadosOdontoXMLReader320 : public TAbstractProcedimentosSolicitadosOdontoXMLReader {
public:
    explicit TProcedimentosSolicitadosOdontoXMLReader320(const TStrategyContext &aContext)
        : TAbstractProcedimentosSolicitadosOdontoXMLReader(aContext),
          FItemSolicitacaoOdontoXMLReader(std::make_unique<TItemSolicitacaoOdontoXMLReader320>(FContext))
    {
    }

protected:
    // The name is fixed here because only one dental list exists. The dental list has neither the
    // overload over gathered children nor the threaded route.
    void ReadNode() override { LerListaLiberando(*FModel, FXmlNode, *FItemSolicitacaoOdontoXMLReader, "procedimentosSolicitados"); }
    std::unique_ptr<TAbstractItemSolicitacaoOdontoXMLReader> FItemSolicitacaoOdontoXMLReader;
};
using TAbstractSolicitacaoOdontoXMLReader = TAbstractXMLReader<TSolicitacaoOdonto>;
// It derives straight from the generic reader, not from the medical base: its beneficiary has
// another model and its professionals come as flat fields without a sub-reader.
class TSolicitacaoOdontoXMLReader320 : public TAbstractSolicitacaoOdontoXMLReader {
public:
    explicit TSolicitacaoOdontoXMLReader320(const TStrategyContext &aContext);

protected:
    void ReadNode() override;
    std::unique_ptr<TAbstractBeneficiarioOdontoXMLReader> FBeneficiarioXMLReader;
    std::unique_ptr<TAbstractProcedimentosSolicitadosOdontoXMLReader> FProcedimentosSolicitadosXMLReader;
    std::unique_ptr<TAbstractAnexoOdontoXMLReader> FAnexoOdontoXmlReader;
};
struct TSolicitacaoOdontoXMLReaderFactory {
    static std::unique_ptr<TAbstractSolicitacaoOdontoXMLReader> NewSolicitacaoOdontoXMLReader(const TStrategyContext &c)
    {
        return std::make_unique<TSolicitacaoOdontoXMLReader320>(c);
    }
};

// The decoders: prestadorParaOperadora and solicitacaoProcedimento must be
// there; a request of another kind leaves the model empty.
class TSolicitacaoProcedimentoBaseDecoder : public TMensagemTissBaseDecoder {
protected:
    // The request element of that local name, or null.
    pugi::xml_node Solicitacao(const char *aElemento) const;
};

// Holds the whole decoding for one kind of request. The model type and the factory function are
// fixed at compile time, and a derived class adds only two names: the element to look for and the
// one to show in the error.
template <typename TModel, std::unique_ptr<TAbstractXMLReader<TModel>> (*NovoReader)(const TStrategyContext &)>
class TSolicitacaoProcedimentoDecoderDe : public TSolicitacaoProcedimentoBaseDecoder {
public:
    // This getter hides the base's Solicitacao(const char *), which is why Decode calls the lookup
    // with its class name in front.
    TModel *Solicitacao() const { return FSolicitacao; }
    // Stores the caller's model (not owned) and empties it.
    void SetSolicitacao(TModel *Value)
    {
        // Null is accepted and simply detaches the model; a later Decode then throws. The caller
        // must keep the model alive until decoding is over.
        FSolicitacao = Value;
        if (FSolicitacao) FSolicitacao->Clear();
    }
    void Decode() override
    {
        // Tested before the document is touched, so a decoder without a model reports that even
        // when it has no document either.
        if (!FSolicitacao)
            throw EVelmorante(QStringLiteral("System Error: %1 not assigned").arg(QLatin1String(NomeModelo())));
        // Cleared again, although SetSolicitacao did so, so that a second Decode does not mix two
        // messages. Coming before the lookup, it also leaves the model empty when a required
        // element is missing.
        FSolicitacao->Clear();
        const pugi::xml_node n = TSolicitacaoProcedimentoBaseDecoder::Solicitacao(Elemento());
        // The reader is a temporary that dies at the end of this statement, so nothing in the
        // model may depend on it; deferred items bring a reader of their own.
        if (n) NovoReader(FStrategyContext)->Read(FSolicitacao, n, true);
    }

protected:
    virtual const char *NomeModelo() const = 0;
    // The local name of the request element inside solicitacaoProcedimento. It selects which
    // request this decoder accepts, and other kinds give a null node.
    virtual const char *Elemento() const = 0;
    // Not owned and null until SetSolicitacao is called.
    TModel *FSolicitacao = nullptr;
};

using TSolicitacaoSPSADTBaseDecoder =
    TSolicitacaoProcedimentoDecoderDe<TSolicitacaoSPSADT, &TSolicitacaoSPSADTXMLReaderFactory::NewSolicitacaoSPSADTXMLReader>;
class TSolicitacaoSPSADTDecoder : public TSolicitacaoSPSADTBaseDecoder {
protected:
    const char *NomeModelo() const override { return "FSolicitacaoSPSADTList"; }
    // The hyphen is part of the element name, which the lookup has to match; a C++ identifier
    // could not carry it.
    const char *Elemento() const override { return "solicitacaoSP-SADT"; }
};
using TSolicitacaoInternacaoBaseDecoder =
    TSolicitacaoProcedimentoDecoderDe<TSolicitacaoInternacao, &TSolicitacaoInternacaoXMLReaderFactory::NewSolicitacaoInternacaoXMLReader>;
class TSolicitacaoInternacaoDecoder : public TSolicitacaoInternacaoBaseDecoder {
protected:
    const char *NomeModelo() const override { return "FSolicitacaoInternacao"; }
    const char *Elemento() const override { return "solicitacaoInternacao"; }
};
using TSolicitacaoProrrogacaoBaseDecoder =
    TSolicitacaoProcedimentoDecoderDe<TSolicitacaoProrrogacao, &TSolicitacaoProrrogacaoXMLReaderFactory::NewSolicitacaoProrrogacaoXMLReader>;
// Adds only the names. That the items are procedimentosAdicionais is settled in the reader built
// by the factory, not here.
class TSolicitacaoProrrogacaoDecoder : public TSolicitacaoProrrogacaoBaseDecoder {
protected:
    const char *NomeModelo() const override { return "FSolicitacaoProrrogacao"; }
    const char *Elemento() const override { return "solicitacaoProrrogacao"; }
};
using TSolicitacaoOdontoBaseDecoder =
    TSolicitacaoProcedimentoDecoderDe<TSolicitacaoOdonto, &TSolicitacaoOdontoXMLReaderFactory::NewSolicitacaoOdontoXMLReader>;
class TSolicitacaoOdontologiaDecoder : public TSolicitacaoOdontoBaseDecoder {
protected:
    const char *NomeModelo() const override { return "FSolicitacaoOdontologia"; }
    // The element's name ends in Odontologia, though the model and reader types say Odonto; the
    // lookup depends on the text returned here.
    const char *Elemento() const override { return "solicitacaoOdontologia"; }
};
