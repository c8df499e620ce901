/*
 * Declares the writer for one SP/SADT guide, with a 320 and a 400 class sharing the same code. The
 * class owns six sub-writers, one for each nested structure, and AsXML sets their text between the
 * guide's own fields. Callers normally start from the factory, which matches the class to the
 * message version.
 */
#pragma once
// The SP/SADT guide (ctm_sp-sadtGuia).

#include "tiss/model/uGuiaSPSADT.h"
#include "tiss/writers/uBeneficiarioXmlWriter.h"
#include "tiss/writers/uContratadoExecutanteSPXmlWriter.h"
#include "tiss/writers/uContratadoSolicitanteXmlWriter.h"
#include "tiss/writers/uOutrasDespesasXmlWriter.h"
#include "tiss/writers/uProcedimentosExecutadosXmlWriter.h"
#include "tiss/writers/uProfissionalSolicitanteXmlWriter.h"

class TAbstractGuiaSPSADTXmlWriter : public TAbstractXmlWriter<TGuiaSPSADT> {
public:
    TAbstractGuiaSPSADTXmlWriter(const TStrategyContext &aContext, int aVersaoRegras);
    // Gives the writer the guide that AsXML reads; setting another one lets the same writer serve
    // a whole list.
    void SetGuiaSPSADT(const TGuiaSPSADT *aGuia) { SetModel(aGuia); }
    QString AsXML() override;

protected:
    // Held through unique_ptr to the abstract types, so the guide does not depend on which version
    // class each factory returned.
    std::unique_ptr<TAbstractBeneficiarioXmlWriter> FBeneficiarioXmlWriter;
    std::unique_ptr<TAbstractContratadoSolicitanteXmlWriter> FContratadoSolicitanteXmlWriter;
    std::unique_ptr<TAbstractProfissionalSolicitanteXmlWriter> FProfissionalSolicitanteXmlWriter;
    std::unique_ptr<TAbstractContratadoExecutanteSPXmlWriter> FContratadoExecutanteXmlWriter;
    std::unique_ptr<TAbstractProcedimentosExecutadosXmlWriter> FProcedimentosExecutadosXmlWriter;
    std::unique_ptr<TAbstractOutrasDespesasXmlWriter> FOutrasDespesasXmlWriter;
};

using TGuiaSPSADTXmlWriter = TXmlWriterVersao<TAbstractGuiaSPSADTXmlWriter, 320>;
using TGuiaSPSADTXmlWriter400 = TXmlWriterVersao<TAbstractGuiaSPSADTXmlWriter, 400>;

struct TGuiaSPSADTXmlWriterFactory {
    static std::unique_ptr<TAbstractGuiaSPSADTXmlWriter> NewGuiaSPSADTXmlWriter(const TStrategyContext &aContext);
    // Adds only the model; the class is still chosen by the overload above.
    static std::unique_ptr<TAbstractGuiaSPSADTXmlWriter> NewGuiaSPSADTXmlWriter(const TStrategyContext &aContext,
                                                                                 const TGuiaSPSADT *aModel)
    {
        return ComModelo(NewGuiaSPSADTXmlWriter(aContext), aModel);
    }
};
