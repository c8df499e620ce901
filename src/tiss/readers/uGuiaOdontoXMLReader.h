#pragma once
// Readers of the dental treatment guide of a lot: header fields directly
// under the guide, the dental beneficiary, the three professionals, the
// procedures (each a procedimentosExecutados child of the guide) and the
// optional initial dental situation.

#include "tiss/model/uGuiaOdonto.h"
#include "tiss/readers/uReadersComuns.h"

using TAbstractItemGuiaOdontoXMLReader = TAbstractXMLReader<TItemGuiaOdonto>;
class TItemGuiaOdontoXMLReader : public TAbstractItemGuiaOdontoXMLReader {
public:
    explicit TItemGuiaOdontoXMLReader(const TStrategyContext &aContext);

protected:
    void ReadNode() override;
    std::unique_ptr<TAbstractProcedimentoXMLReader> FProcedimentoXMLReader;
};
struct TItemGuiaOdontoXMLReaderFactory {
    static std::unique_ptr<TAbstractItemGuiaOdontoXMLReader> NewItemGuiaOdontoXMLReader(const TStrategyContext &c)
    {
        return std::make_unique<TItemGuiaOdontoXMLReader>(c);
    }
    // The same reader, set up on the model and node given.
    static std::unique_ptr<TAbstractItemGuiaOdontoXMLReader> NewItemGuiaOdontoXMLReader(const TStrategyContext &aContext, TAbstractItemGuiaOdontoXMLReader::Modelo *aModel, bool ClearModel,
                                    pugi::xml_node aNode)
    {
        return ComSetup(NewItemGuiaOdontoXMLReader(aContext), aModel, ClearModel, aNode);
    }
};

// Read over the guide element itself: no wrapper stands around the procedures.
using TAbstractProcedimentosExecutadosOdontoXMLReader = TAbstractXMLReader<TItemGuiaOdontoList>;
class TProcedimentosExecutadosOdontoXMLReader320 : public TAbstractProcedimentosExecutadosOdontoXMLReader {
public:
    explicit TProcedimentosExecutadosOdontoXMLReader320(const TStrategyContext &aContext);

protected:
    void ReadNode() override;
    std::unique_ptr<TAbstractItemGuiaOdontoXMLReader> FItemGuiaOdontoXMLReader;
};
struct TProcedimentosExecutadosOdontoXMLReaderFactory {
    static std::unique_ptr<TAbstractProcedimentosExecutadosOdontoXMLReader> NewProcedimentosExecutadosOdontoXMLReader(
        const TStrategyContext &c)
    {
        return std::make_unique<TProcedimentosExecutadosOdontoXMLReader320>(c);
    }
    // The same reader, set up on the model and node given.
    static std::unique_ptr<TAbstractProcedimentosExecutadosOdontoXMLReader> NewProcedimentosExecutadosOdontoXMLReader(const TStrategyContext &aContext, TAbstractProcedimentosExecutadosOdontoXMLReader::Modelo *aModel, bool ClearModel,
                                    pugi::xml_node aNode)
    {
        return ComSetup(NewProcedimentosExecutadosOdontoXMLReader(aContext), aModel, ClearModel, aNode);
    }
};

// dadosProfissionaisResponsaveis is required.
using TAbstractGuiaOdontoXMLReader = TAbstractXMLReader<TGuiaOdonto>;
class TGuiaOdontoXMLReader320 : public TAbstractGuiaOdontoXMLReader {
public:
    explicit TGuiaOdontoXMLReader320(const TStrategyContext &aContext);

protected:
    void ReadNode() override;
    std::unique_ptr<TAbstractBeneficiarioOdontoXMLReader> FBeneficiarioXMLReader;
    std::unique_ptr<TAbstractProcedimentosExecutadosOdontoXMLReader> FProcedimentosExecutadosXMLReader;
    std::unique_ptr<TAbstractAnexoOdontoXMLReader> FAnexoOdontoXmlReader;
};
struct TGuiaOdontoXMLReaderFactory {
    static std::unique_ptr<TAbstractGuiaOdontoXMLReader> NewGuiaOdontoXMLReader(const TStrategyContext &c)
    {
        return std::make_unique<TGuiaOdontoXMLReader320>(c);
    }
    // The same reader, set up on the model and node given.
    static std::unique_ptr<TAbstractGuiaOdontoXMLReader> NewGuiaOdontoXMLReader(const TStrategyContext &aContext, TAbstractGuiaOdontoXMLReader::Modelo *aModel, bool ClearModel,
                                    pugi::xml_node aNode)
    {
        return ComSetup(NewGuiaOdontoXMLReader(aContext), aModel, ClearModel, aNode);
    }
};
