#pragma once
// Decoders of the lots of guides, which read every guide of guiasTISS
// into the caller's typed list.

#include "tiss/model/uGuiaConsultaList.h"
#include "tiss/model/uGuiaHonorarioIndividualList.h"
#include "tiss/model/uGuiaOdontoList.h"
#include "tiss/model/uGuiaResumoInternacaoList.h"
#include "tiss/model/uGuiaSPSADTList.h"
#include "tiss/readers/uBaseDecoder.h"
#include "tiss/readers/uGuiaConsultaXMLReader.h"
#include "tiss/readers/uGuiaHonorarioIndividualXMLReader.h"
#include "tiss/readers/uGuiaOdontoXMLReader.h"
#include "tiss/readers/uGuiaResumoInternacaoXMLReader.h"
#include "tiss/readers/uGuiaSPSADTXMLReader.h"
#include "tiss/readers/uTissEnumerations.h"

#include <QStringList>
#include <pugixml.hpp>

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

using TEnvioLoteGuiasSPSADTBaseDecoder =
    TEnvioLoteGuiasDecoderDe<TGuiaSPSADTList, TAbstractGuiaSPSADTXMLReader,
                             &TGuiaSPSADTXMLReaderFactory::NewGuiaSPSADTXMLReader, TTipoGuia::tgSPSADT>;
class TEnvioLoteGuiasSPSADTDecoder : public TEnvioLoteGuiasSPSADTBaseDecoder {
protected:
    const char *NomeListaAusente() const override { return "FGuiasSPSADTList"; }
};

using TEnvioLoteGuiasResumoInternacaoBaseDecoder =
    TEnvioLoteGuiasDecoderDe<TGuiaResumoInternacaoList, TAbstractGuiaResumoInternacaoXMLReader,
                             &TGuiaResumoInternacaoXMLReaderFactory::NewGuiaResumoInternacaoXMLReader, TTipoGuia::tgResumoInternacao>;
class TEnvioLoteGuiasResumoInternacaoDecoder : public TEnvioLoteGuiasResumoInternacaoBaseDecoder {
protected:
    const char *NomeListaAusente() const override { return "FGuiasResumoInternacaoList"; }
};

using TEnvioLoteGuiasHonorarioIndividualBaseDecoder =
    TEnvioLoteGuiasDecoderDe<TGuiaHonorarioIndividualList, TAbstractGuiaHonorarioIndividualXMLReader,
                             &TGuiaHonorarioIndividualXMLReaderFactory::NewGuiaHonorarioIndividualXMLReader, TTipoGuia::tgHonorarioIndividual>;
class TEnvioLoteGuiasHonorarioIndividualDecoder : public TEnvioLoteGuiasHonorarioIndividualBaseDecoder {
protected:
    const char *NomeListaAusente() const override { return "FGuiasHonorarioIndividualList"; }
};

using TEnvioLoteGuiasConsultaBaseDecoder =
    TEnvioLoteGuiasDecoderDe<TGuiaConsultaList, TAbstractGuiaConsultaXMLReader,
                             &TGuiaConsultaXMLReaderFactory::NewGuiaConsultaXMLReader, TTipoGuia::tgConsulta>;
class TEnvioLoteGuiasConsultaDecoder : public TEnvioLoteGuiasConsultaBaseDecoder {
protected:
    const char *NomeListaAusente() const override { return "FGuiasConsultaList"; }
};

using TEnvioLoteGuiasOdontoBaseDecoder =
    TEnvioLoteGuiasDecoderDe<TGuiaOdontoList, TAbstractGuiaOdontoXMLReader,
                             &TGuiaOdontoXMLReaderFactory::NewGuiaOdontoXMLReader, TTipoGuia::tgOdonto>;
class TEnvioLoteGuiasOdontoDecoder : public TEnvioLoteGuiasOdontoBaseDecoder {
protected:
    const char *NomeListaAusente() const override { return "FGuiasOdontoList"; }
};
