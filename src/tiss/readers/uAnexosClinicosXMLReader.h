#pragma once
// Readers of the clinical annexes of a request (chemotherapy, radiotherapy,
// OPME), the same inside a request and in an annex lot; their small parts
// are the readers the authorised annexes share.

#include "tiss/model/uAnexo.h"
#include "tiss/readers/uAnexoXMLReader.h"
#include "tiss/readers/uReadersComuns.h"

// One OPME item and the list of them.
using TAbstractItemAnexoOrteseProteseMedicamentoXMLReader = TAbstractXMLReader<TItemAnexoOrteseProteseMedicamento>;
class TItemAnexoOrteseProteseMedicamentoXMLReader : public TAbstractItemAnexoOrteseProteseMedicamentoXMLReader {
public:
    explicit TItemAnexoOrteseProteseMedicamentoXMLReader(const TStrategyContext &aContext);

protected:
    void ReadNode() override;
    std::unique_ptr<TAbstractProcedimentoXMLReader> FProcedimentoXMLReader;
    std::unique_ptr<TAbstractMotivoGlosaListXmlReader> FMotivosNegativaXmlReader;
};
using TAbstractItemAnexoOPMEListXmlReader = TAbstractXMLReader<TItemAnexoOrteseProteseMedicamentoList>;
class TItemAnexoOPMEListXmlReader : public TAbstractItemAnexoOPMEListXmlReader {
public:
    explicit TItemAnexoOPMEListXmlReader(const TStrategyContext &aContext)
        : TAbstractItemAnexoOPMEListXmlReader(aContext),
          FItemAnexoOPMEXMLReader(std::make_unique<TItemAnexoOrteseProteseMedicamentoXMLReader>(FContext))
    {
    }

protected:
    void ReadNode() override { LerLista(*FModel, FXmlNode, *FItemAnexoOPMEXMLReader, "opmeSolicitada"); }
    std::unique_ptr<TAbstractItemAnexoOrteseProteseMedicamentoXMLReader> FItemAnexoOPMEXMLReader;
};

// What the three annex readers share: the header, the beneficiary, the
// professional and the denial reasons an insurer's copy may carry.
template <typename TModel>
class TAnexoBaseXMLReader : public TAbstractXMLReader<TModel> {
public:
    explicit TAnexoBaseXMLReader(const TStrategyContext &aContext)
        : TAbstractXMLReader<TModel>(aContext),
          FBeneficiarioXMLReader(TBeneficiarioXMLReaderFactory::NewBeneficiarioXMLReader(this->FContext)),
          FBeneficiarioAnexoXMLReader(std::make_unique<TBeneficiarioAnexoXMLReader320>(this->FContext)),
          FProfissionalSolicitanteXMLReader(std::make_unique<TProfissionalSolicitanteAnexoXMLReader>(this->FContext)),
          FMotivosNegativaXmlReader(TMotivoGlosaListXmlReaderFactory::NewMotivoGlosaListXmlReader(this->FContext))
    {
    }

protected:
    // The header (required), the beneficiary and the professional of the element named.
    void LerBase(const TFilhosXML &n, const char *aProfissional);
    // The complementary data of the oncology annexes, after the beneficiary.
    void LerComplementares(const TFilhosXML &n);
    // The diagnosis shared by the chemotherapy and radiotherapy annexes.
    static void LerDiagnostico(pugi::xml_node aDiag, TAnexo &a);

    std::unique_ptr<TAbstractBeneficiarioXMLReader> FBeneficiarioXMLReader;
    std::unique_ptr<TAbstractBeneficiarioAnexoXMLReader> FBeneficiarioAnexoXMLReader;
    std::unique_ptr<TAbstractProfissionalSolicitanteAnexoXMLReader> FProfissionalSolicitanteXMLReader;
    std::unique_ptr<TAbstractMotivoGlosaListXmlReader> FMotivosNegativaXmlReader;
};

// The chemotherapy annex; TNM and the days of the cycle from 3.03.01 on.
using TAbstractAnexoQuimioterapiaXMLReader = TAbstractXMLReader<TAnexoQuimioterapia>;
class TAnexoQuimioterapiaXMLReader320 : public TAnexoBaseXMLReader<TAnexoQuimioterapia> {
public:
    explicit TAnexoQuimioterapiaXMLReader320(const TStrategyContext &aContext)
        : TAnexoBaseXMLReader(aContext),
          FDrogasSolicitadasXMLReader(TDrogasSolicitadasXMLReaderFactory::NewDrogasSolicitadasXMLReader(FContext))
    {
    }

protected:
    void ReadNode() override;
    virtual bool ComTNM() const { return false; }
    std::unique_ptr<TAbstractDrogasSolicitadasXMLReader> FDrogasSolicitadasXMLReader;
};
class TAnexoQuimioterapiaXMLReader331 : public TAnexoQuimioterapiaXMLReader320 {
public:
    using TAnexoQuimioterapiaXMLReader320::TAnexoQuimioterapiaXMLReader320;

protected:
    bool ComTNM() const override { return true; }
};
struct TAnexoQuimioterapiaXMLReaderFactory {
    static std::unique_ptr<TAbstractAnexoQuimioterapiaXMLReader> NewAnexoQuimioterapiaXMLReader(const TStrategyContext &c);
};

// The radiotherapy annex; its complementary procedures only before 3.03.01.
using TAbstractAnexoRadioterapiaXMLReader = TAbstractXMLReader<TAnexoRadioterapia>;
class TAnexoRadioterapiaXMLReader320 : public TAnexoBaseXMLReader<TAnexoRadioterapia> {
public:
    explicit TAnexoRadioterapiaXMLReader320(const TStrategyContext &aContext)
        : TAnexoBaseXMLReader(aContext),
          FProcedimentosComplementaresXMLReader(std::make_unique<TProcedimentosComplementaresXMLReader320>(FContext))
    {
    }

protected:
    void ReadNode() override;
    virtual bool ComProcedimentosComplementares() const { return true; }
    std::unique_ptr<TAbstractProcedimentosComplementaresXMLReader> FProcedimentosComplementaresXMLReader;
};
class TAnexoRadioterapiaXMLReader331 : public TAnexoRadioterapiaXMLReader320 {
public:
    using TAnexoRadioterapiaXMLReader320::TAnexoRadioterapiaXMLReader320;

protected:
    bool ComProcedimentosComplementares() const override { return false; }
};
struct TAnexoRadioterapiaXMLReaderFactory {
    static std::unique_ptr<TAbstractAnexoRadioterapiaXMLReader> NewAnexoRadioterapiaXMLReader(const TStrategyContext &c);
};

// The OPME annex.
using TAbstractAnexoOPMEXMLReader = TAbstractXMLReader<TAnexoOrteseProteseMedicamento>;
class TAnexoOrteseProteseMedicamentoXMLReader : public TAnexoBaseXMLReader<TAnexoOrteseProteseMedicamento> {
public:
    explicit TAnexoOrteseProteseMedicamentoXMLReader(const TStrategyContext &aContext)
        : TAnexoBaseXMLReader(aContext), FOPMEXMLReader(std::make_unique<TItemAnexoOPMEListXmlReader>(FContext))
    {
    }

protected:
    void ReadNode() override;
    std::unique_ptr<TAbstractItemAnexoOPMEListXmlReader> FOPMEXMLReader;
};
struct TAnexoOPMEXMLReaderFactory {
    static std::unique_ptr<TAbstractAnexoOPMEXMLReader> NewAnexoOPMEXMLReader(const TStrategyContext &c)
    {
        return std::make_unique<TAnexoOrteseProteseMedicamentoXMLReader>(c);
    }
};
