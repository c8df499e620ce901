/*
 * Decode clears the target, finds the annex container and hands either the container or one child
 * of it to a reader made for the current strategy context. TLoteAnexoDecoderDe holds that flow
 * once; the concrete decoders supply the model type, the factory function and, through Elemento,
 * the element to look for. The target is a raw pointer that the decoder does not own, so it must
 * outlive the call to Decode.
 */
#pragma once
// Decoders of a lot of annexes (ENVIO_ANEXO): every initial dental
// situation of the lot, or the first annex of one clinical kind.

#include "tiss/model/uSituacaoInicial.h"
#include "tiss/readers/uAnexosClinicosXMLReader.h"
#include "tiss/readers/uBaseDecoder.h"

// Every anexoSituacaoInicial of AnexosGuiasTISS, in order; other children are skipped.
using TAbstractSituacaoInicialListXMLReader = TAbstractXMLReader<TSituacaoInicialList>;
class TSituacaoInicialListXMLReader320 : public TAbstractSituacaoInicialListXMLReader {
public:
    explicit TSituacaoInicialListXMLReader320(const TStrategyContext &aContext)
        : TAbstractSituacaoInicialListXMLReader(aContext),
          FAnexoOdontoXmlReader(TAnexoOdontoXMLReaderFactory::NewAnexoOdontoXMLReader(FContext))
    {
    }

protected:
    // One annex reader, built in the constructor, serves the whole list.
    void ReadNode() override { LerListaLiberando(*FModel, FXmlNode, *FAnexoOdontoXmlReader, "anexoSituacaoInicial"); }
    std::unique_ptr<TAbstractAnexoOdontoXMLReader> FAnexoOdontoXmlReader;
};
struct TSituacaoInicialListXMLReaderFactory {
    static std::unique_ptr<TAbstractSituacaoInicialListXMLReader> NewSituacaoInicialListXMLReader(const TStrategyContext &c)
    {
        return std::make_unique<TSituacaoInicialListXMLReader320>(c);
    }
};

// prestadorParaOperadora, loteAnexos and AnexosGuiasTISS must be there; the
// model is cleared before anything is read.
class TLoteAnexoBaseDecoder : public TMensagemTissBaseDecoder {
protected:
    pugi::xml_node AnexosGuiasTISS() const;
};

// The factory function is a template argument, so its return type must be exactly a unique_ptr to
// TAbstractXMLReader<TModel>. An alias of that base fits; a class derived from it does not.
template <typename TModel, std::unique_ptr<TAbstractXMLReader<TModel>> (*NovoReader)(const TStrategyContext &)>
class TLoteAnexoDecoderDe : public TLoteAnexoBaseDecoder {
public:
    TLoteAnexoDecoderDe(const TDocumentoTISS &aDocumento, TModel *aAnexo)
    {
        setAnexo(aAnexo);
        setXmlDocument(aDocumento);
    }
    void setAnexo(TModel *Value) { FAnexo = Value; }
    // The target is emptied before the path is looked up, so when a required element is missing
    // the exception leaves it cleared, without data from an earlier message.
    void Decode() override
    {
        if (!FAnexo) throw EVelmorante(QStringLiteral("System Error: FAnexo not assigned"));
        FAnexo->Clear();
        const pugi::xml_node anexos = AnexosGuiasTISS();
        // The list reads the container; a single annex reads the first of its kind.
        const pugi::xml_node n = Elemento() ? Filho(anexos, Elemento()) : anexos;
        // A lot without an annex of this kind raises nothing and leaves the target cleared.
        if (n) NovoReader(FStrategyContext)->Read(FAnexo, n, true);
    }

protected:
    // Null selects the container itself. Decode calls this, not the constructor, where the
    // override of the derived class would not yet be in force.
    virtual const char *Elemento() const = 0;
    TModel *FAnexo = nullptr;
};

// Reads the container as a whole, since its list reader does its own filtering by element name.
class TLoteAnexoOdontoDecoder
    : public TLoteAnexoDecoderDe<TSituacaoInicialList, &TSituacaoInicialListXMLReaderFactory::NewSituacaoInicialListXMLReader> {
public:
    using TLoteAnexoDecoderDe::TLoteAnexoDecoderDe;

protected:
    const char *Elemento() const override { return nullptr; }
};
class TLoteAnexoRadioterapiaDecoder
    : public TLoteAnexoDecoderDe<TAnexoRadioterapia, &TAnexoRadioterapiaXMLReaderFactory::NewAnexoRadioterapiaXMLReader> {
public:
    using TLoteAnexoDecoderDe::TLoteAnexoDecoderDe;

protected:
    const char *Elemento() const override { return "anexoSolicitacaoRadio"; }
};
class TLoteAnexoQuimioterapiaDecoder
    : public TLoteAnexoDecoderDe<TAnexoQuimioterapia, &TAnexoQuimioterapiaXMLReaderFactory::NewAnexoQuimioterapiaXMLReader> {
public:
    using TLoteAnexoDecoderDe::TLoteAnexoDecoderDe;

protected:
    const char *Elemento() const override { return "anexoSolicitacaoQuimio"; }
};
class TLoteAnexoOPMEDecoder
    : public TLoteAnexoDecoderDe<TAnexoOrteseProteseMedicamento, &TAnexoOPMEXMLReaderFactory::NewAnexoOPMEXMLReader> {
public:
    using TLoteAnexoDecoderDe::TLoteAnexoDecoderDe;

protected:
    const char *Elemento() const override { return "anexoSolicitacaoOPME"; }
};
