#pragma once
// Decoders: the base that takes a parsed message with its prefix and
// context, and the decoders of the lots of guides, which read every guide
// of guiasTISS into the caller's typed list.

#include "tiss/model/uGuiaConsultaList.h"
#include "tiss/model/uGuiaHonorarioIndividualList.h"
#include "tiss/model/uGuiaOdontoList.h"
#include "tiss/model/uGuiaResumoInternacaoList.h"
#include "tiss/model/uGuiaSPSADTList.h"
#include "tiss/model/uStrategyContext.h"
#include "tiss/readers/uGuiaConsultaXMLReader.h"
#include "tiss/readers/uGuiaHonorarioIndividualXMLReader.h"
#include "tiss/readers/uGuiaOdontoXMLReader.h"
#include "tiss/readers/uGuiaResumoInternacaoXMLReader.h"
#include "tiss/readers/uGuiaSPSADTXMLReader.h"
#include "tiss/readers/uTissEnumerations.h"

#include <QStringList>
#include <pugixml.hpp>

class TDocumentoTISS;

class TMensagemTissBaseDecoder {
public:
    virtual ~TMensagemTissBaseDecoder() = default;
    virtual void Decode() = 0;

    const TDocumentoTISS *getXmlDocument() const { return FXmlDocument; }
    // Stores the document (not owned), its root prefix and its context.
    void setXmlDocument(const TDocumentoTISS &Value);
    const TStrategyContext &StrategyContext() const { return FStrategyContext; }

protected:
    const TDocumentoTISS *FXmlDocument = nullptr;
    TStrategyContext FStrategyContext;
    QString FNameSpace;
};

class TEnvioLoteGuiasBaseDecoder : public TMensagemTissBaseDecoder {
public:
    // Guides of another type than the lot's (the first guide decides) are not
    // read as the lot's type: each is named here and left out of the list.
    const QStringList &GuiasIgnoradas() const { return FGuiasIgnoradas; }

protected:
    // The guiasTISS of the lot, null when the lot has none; a missing
    // prestadorParaOperadora or loteGuias raises EElementoAusente.
    pugi::xml_node GuiasTISS() const;
    // Whether the child is a guide of the lot's type; when not, it is noted.
    bool DoTipo(pugi::xml_node aGuia, const char *aNomeTipo, int aPosicao);

    QStringList FGuiasIgnoradas;
};

// The lot decoder of one guide type: TList is the caller's list, the reader
// comes from the type's factory, Tipo is the type's guide element.
template <typename TList, typename TReader, std::unique_ptr<TReader> (*NovoReader)(const TStrategyContext &),
          TTipoGuia Tipo>
class TEnvioLoteGuiasDecoderDe : public TEnvioLoteGuiasBaseDecoder {
public:
    TList *Guias() const { return FGuias; }
    // Stores the caller's list (not owned) and empties it.
    void SetGuias(TList *Value)
    {
        FGuias = Value;
        if (FGuias) FGuias->Clear();
    }
    void Decode() override;

protected:
    virtual const char *NomeListaAusente() const = 0;
    TList *FGuias = nullptr;
};

class TEnvioLoteGuiasSPSADTDecoder
    : public TEnvioLoteGuiasDecoderDe<TGuiaSPSADTList, TAbstractGuiaSPSADTXMLReader,
                                      &TGuiaSPSADTXMLReaderFactory::NewGuiaSPSADTXMLReader, TTipoGuia::tgSPSADT> {
protected:
    const char *NomeListaAusente() const override { return "FGuiasSPSADTList"; }
};

class TEnvioLoteGuiasConsultaDecoder
    : public TEnvioLoteGuiasDecoderDe<TGuiaConsultaList, TAbstractGuiaConsultaXMLReader,
                                      &TGuiaConsultaXMLReaderFactory::NewGuiaConsultaXMLReader, TTipoGuia::tgConsulta> {
protected:
    const char *NomeListaAusente() const override { return "FGuiasConsultaList"; }
};

class TEnvioLoteGuiasResumoInternacaoDecoder
    : public TEnvioLoteGuiasDecoderDe<TGuiaResumoInternacaoList, TAbstractGuiaResumoInternacaoXMLReader,
                                      &TGuiaResumoInternacaoXMLReaderFactory::NewGuiaResumoInternacaoXMLReader,
                                      TTipoGuia::tgResumoInternacao> {
protected:
    const char *NomeListaAusente() const override { return "FGuiasResumoInternacaoList"; }
};

class TEnvioLoteGuiasHonorarioIndividualDecoder
    : public TEnvioLoteGuiasDecoderDe<TGuiaHonorarioIndividualList, TAbstractGuiaHonorarioIndividualXMLReader,
                                      &TGuiaHonorarioIndividualXMLReaderFactory::NewGuiaHonorarioIndividualXMLReader,
                                      TTipoGuia::tgHonorarioIndividual> {
protected:
    const char *NomeListaAusente() const override { return "FGuiasHonorarioIndividualList"; }
};

class TEnvioLoteGuiasOdontoDecoder
    : public TEnvioLoteGuiasDecoderDe<TGuiaOdontoList, TAbstractGuiaOdontoXMLReader,
                                      &TGuiaOdontoXMLReaderFactory::NewGuiaOdontoXMLReader, TTipoGuia::tgOdonto> {
protected:
    const char *NomeListaAusente() const override { return "FGuiasOdontoList"; }
};
