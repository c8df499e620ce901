#pragma once
// Reader of the consulta guide of a lot.

#include "tiss/model/uGuiaConsulta.h"
#include "tiss/readers/uReadersComuns.h"

using TAbstractGuiaConsultaXMLReader = TAbstractXMLReader<TGuiaConsulta>;
class TGuiaConsultaXMLReader320 : public TAbstractGuiaConsultaXMLReader {
public:
    explicit TGuiaConsultaXMLReader320(const TStrategyContext &aContext);

protected:
    void ReadNode() override;
    std::unique_ptr<TAbstractBeneficiarioXMLReader> FBeneficiarioXMLReader;
    std::unique_ptr<TAbstractProfissionalSolicitanteXMLReader> FProfissionalSolicitanteXMLReader;
    std::unique_ptr<TAbstractContratadoExecutanteXMLReader> FContratadoExecutanteXMLReader;
};
// Adds the special coverage, care regime and occupational health.
class TGuiaConsultaXMLReader400 : public TGuiaConsultaXMLReader320 {
public:
    using TGuiaConsultaXMLReader320::TGuiaConsultaXMLReader320;

protected:
    void ReadNode() override;
};
struct TGuiaConsultaXMLReaderFactory {
    static std::unique_ptr<TAbstractGuiaConsultaXMLReader> NewGuiaConsultaXMLReader(const TStrategyContext &c);
    // The same reader, set up on the model and node given.
    static std::unique_ptr<TAbstractGuiaConsultaXMLReader> NewGuiaConsultaXMLReader(const TStrategyContext &aContext, TAbstractGuiaConsultaXMLReader::Modelo *aModel, bool ClearModel,
                                    pugi::xml_node aNode)
    {
        return ComSetup(NewGuiaConsultaXMLReader(aContext), aModel, ClearModel, aNode);
    }
};
