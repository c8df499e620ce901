#pragma once
// Readers of the small structures many messages share: the beneficiary, the
// requesting and executing providers, the requesting professional, a
// procedure and a list of denial reasons.

#include "tiss/model/uBeneficiario.h"
#include "tiss/model/uBeneficiarioOdonto.h"
#include "tiss/model/uMotivoGlosaList.h"
#include "tiss/model/uPrestadorServico.h"
#include "tiss/model/uProcedimento.h"
#include "tiss/model/uSituacaoInicial.h"
#include "tiss/readers/uXMLReaderBase.h"

// A reader family with one class for every version.
template <typename TModel, void (*Ler)(pugi::xml_node, TModel &)>
class TXMLReaderSimples : public TAbstractXMLReader<TModel> {
public:
    using TAbstractXMLReader<TModel>::TAbstractXMLReader;

protected:
    void ReadNode() override { Ler(this->FXmlNode, *this->FModel); }
};

namespace LeitoresComuns {
void Beneficiario(pugi::xml_node, TBeneficiario &);
void ContratadoSolicitante(pugi::xml_node, TPrestadorServico &);
void ContratadoExecutante(pugi::xml_node, TPrestadorServico &);
void ProfissionalSolicitante(pugi::xml_node, TPrestadorServico &);
void Procedimento(pugi::xml_node, TProcedimento &);
} // namespace LeitoresComuns

using TAbstractBeneficiarioXMLReader = TAbstractXMLReader<TBeneficiario>;
using TBeneficiarioXMLReader320 = TXMLReaderSimples<TBeneficiario, LeitoresComuns::Beneficiario>;
using TAbstractPrestadorServicoXMLReader = TAbstractXMLReader<TPrestadorServico>;
using TAbstractContratadoSolicitanteXMLReader = TAbstractPrestadorServicoXMLReader;
using TContratadoSolicitanteXMLReader320 = TXMLReaderSimples<TPrestadorServico, LeitoresComuns::ContratadoSolicitante>;
using TAbstractContratadoExecutanteXMLReader = TAbstractPrestadorServicoXMLReader;
using TContratadoExecutanteXMLReader = TXMLReaderSimples<TPrestadorServico, LeitoresComuns::ContratadoExecutante>;
using TAbstractProfissionalSolicitanteXMLReader = TAbstractPrestadorServicoXMLReader;
using TProfissionalSolicitanteXMLReader = TXMLReaderSimples<TPrestadorServico, LeitoresComuns::ProfissionalSolicitante>;
using TAbstractProcedimentoXMLReader = TAbstractXMLReader<TProcedimento>;
using TProcedimentoXMLReader = TXMLReaderSimples<TProcedimento, LeitoresComuns::Procedimento>;

struct TBeneficiarioXMLReaderFactory {
    static std::unique_ptr<TAbstractBeneficiarioXMLReader> NewBeneficiarioXMLReader(const TStrategyContext &c)
    {
        return std::make_unique<TBeneficiarioXMLReader320>(c);
    }
    // The same reader, set up on the model and node given.
    static std::unique_ptr<TAbstractBeneficiarioXMLReader> NewBeneficiarioXMLReader(const TStrategyContext &aContext, TAbstractBeneficiarioXMLReader::Modelo *aModel, bool ClearModel,
                                    pugi::xml_node aNode)
    {
        return ComSetup(NewBeneficiarioXMLReader(aContext), aModel, ClearModel, aNode);
    }
};
struct TContratadoSolicitanteXMLReaderFactory {
    static std::unique_ptr<TAbstractContratadoSolicitanteXMLReader> NewContratadoSolicitanteXMLReader(
        const TStrategyContext &c)
    {
        return std::make_unique<TContratadoSolicitanteXMLReader320>(c);
    }
    // The same reader, set up on the model and node given.
    static std::unique_ptr<TAbstractContratadoSolicitanteXMLReader> NewContratadoSolicitanteXMLReader(const TStrategyContext &aContext, TAbstractContratadoSolicitanteXMLReader::Modelo *aModel, bool ClearModel,
                                    pugi::xml_node aNode)
    {
        return ComSetup(NewContratadoSolicitanteXMLReader(aContext), aModel, ClearModel, aNode);
    }
};
struct TContratadoExecutanteXMLReaderFactory {
    static std::unique_ptr<TAbstractContratadoExecutanteXMLReader> NewContratadoExecutanteXMLReader(
        const TStrategyContext &c)
    {
        return std::make_unique<TContratadoExecutanteXMLReader>(c);
    }
    // The same reader, set up on the model and node given.
    static std::unique_ptr<TAbstractContratadoExecutanteXMLReader> NewContratadoExecutanteXMLReader(const TStrategyContext &aContext, TAbstractContratadoExecutanteXMLReader::Modelo *aModel, bool ClearModel,
                                    pugi::xml_node aNode)
    {
        return ComSetup(NewContratadoExecutanteXMLReader(aContext), aModel, ClearModel, aNode);
    }
};
struct TProfissionalSolicitanteXMLReaderFactory {
    static std::unique_ptr<TAbstractProfissionalSolicitanteXMLReader> NewProfissionalSolicitanteXMLReader(
        const TStrategyContext &c)
    {
        return std::make_unique<TProfissionalSolicitanteXMLReader>(c);
    }
    // The same reader, set up on the model and node given.
    static std::unique_ptr<TAbstractProfissionalSolicitanteXMLReader> NewProfissionalSolicitanteXMLReader(const TStrategyContext &aContext, TAbstractProfissionalSolicitanteXMLReader::Modelo *aModel, bool ClearModel,
                                    pugi::xml_node aNode)
    {
        return ComSetup(NewProfissionalSolicitanteXMLReader(aContext), aModel, ClearModel, aNode);
    }
};
struct TProcedimentoXMLReaderFactory {
    static std::unique_ptr<TAbstractProcedimentoXMLReader> NewProcedimentoXMLReader(const TStrategyContext &c)
    {
        return std::make_unique<TProcedimentoXMLReader>(c);
    }
    // The same reader, set up on the model and node given.
    static std::unique_ptr<TAbstractProcedimentoXMLReader> NewProcedimentoXMLReader(const TStrategyContext &aContext, TAbstractProcedimentoXMLReader::Modelo *aModel, bool ClearModel,
                                    pugi::xml_node aNode)
    {
        return ComSetup(NewProcedimentoXMLReader(aContext), aModel, ClearModel, aNode);
    }
};

// Denial reasons: in 3.02.00 every child of the container is a reason; later
// versions take only the children named motivoNegativa.
class TAbstractMotivoGlosaListXmlReader : public TAbstractXMLReader<TMotivoGlosaList> {
public:
    using TAbstractXMLReader::TAbstractXMLReader;

protected:
    void LerMotivos(const char *aSomenteNome);
};
class TMotivosNegativaXmlReader320 : public TAbstractMotivoGlosaListXmlReader {
public:
    using TAbstractMotivoGlosaListXmlReader::TAbstractMotivoGlosaListXmlReader;

protected:
    void ReadNode() override { LerMotivos(nullptr); }
};
class TMotivosNegativaXmlReader321 : public TMotivosNegativaXmlReader320 {
public:
    using TMotivosNegativaXmlReader320::TMotivosNegativaXmlReader320;

protected:
    void ReadNode() override { LerMotivos("motivoNegativa"); }
};
struct TMotivoGlosaListXmlReaderFactory {
    static std::unique_ptr<TAbstractMotivoGlosaListXmlReader> NewMotivoGlosaListXmlReader(const TStrategyContext &c);
    // The same reader, set up on the model and node given.
    static std::unique_ptr<TAbstractMotivoGlosaListXmlReader> NewMotivoGlosaListXmlReader(const TStrategyContext &aContext, TAbstractMotivoGlosaListXmlReader::Modelo *aModel, bool ClearModel,
                                    pugi::xml_node aNode)
    {
        return ComSetup(NewMotivoGlosaListXmlReader(aContext), aModel, ClearModel, aNode);
    }
};

// The beneficiary of a dental message: the common data from its
// dadosBeneficiario (or from the element itself, as the dental request has
// them), the plan data always from the element itself.
using TAbstractBeneficiarioOdontoXMLReader = TAbstractXMLReader<TBeneficiarioOdonto>;
class TBeneficiarioOdontoXMLReader320 : public TAbstractBeneficiarioOdontoXMLReader {
public:
    explicit TBeneficiarioOdontoXMLReader320(const TStrategyContext &aContext);

protected:
    void ReadNode() override;
    std::unique_ptr<TAbstractBeneficiarioXMLReader> FBeneficiarioXMLReader;
};
struct TBeneficiarioOdontoXMLReaderFactory {
    static std::unique_ptr<TAbstractBeneficiarioOdontoXMLReader> NewBeneficiarioOdontoXMLReader(const TStrategyContext &c)
    {
        return std::make_unique<TBeneficiarioOdontoXMLReader320>(c);
    }
    // The same reader, set up on the model and node given.
    static std::unique_ptr<TAbstractBeneficiarioOdontoXMLReader> NewBeneficiarioOdontoXMLReader(const TStrategyContext &aContext, TAbstractBeneficiarioOdontoXMLReader::Modelo *aModel, bool ClearModel,
                                    pugi::xml_node aNode)
    {
        return ComSetup(NewBeneficiarioOdontoXMLReader(aContext), aModel, ClearModel, aNode);
    }
};

// The initial dental situation annex (odontoInicial): its situacaoClinica
// under ct_situacaoInicial is required; the beneficiary's elements, where
// the annex has them, are its own children.
using TAbstractAnexoOdontoXMLReader = TAbstractXMLReader<TSituacaoInicial>;
class TAnexoOdontoXMLReader320 : public TAbstractAnexoOdontoXMLReader {
public:
    explicit TAnexoOdontoXMLReader320(const TStrategyContext &aContext);

protected:
    void ReadNode() override;
    std::unique_ptr<TAbstractBeneficiarioXMLReader> FBeneficiarioXMLReader;
    // Held for the family's shape; the annex names no professional.
    std::unique_ptr<TAbstractProfissionalSolicitanteXMLReader> FProfissionalSolicitanteXMLReader;
};
struct TAnexoOdontoXMLReaderFactory {
    static std::unique_ptr<TAbstractAnexoOdontoXMLReader> NewAnexoOdontoXMLReader(const TStrategyContext &c)
    {
        return std::make_unique<TAnexoOdontoXMLReader320>(c);
    }
    // The same reader, set up on the model and node given.
    static std::unique_ptr<TAbstractAnexoOdontoXMLReader> NewAnexoOdontoXMLReader(const TStrategyContext &aContext, TAbstractAnexoOdontoXMLReader::Modelo *aModel, bool ClearModel,
                                    pugi::xml_node aNode)
    {
        return ComSetup(NewAnexoOdontoXMLReader(aContext), aModel, ClearModel, aNode);
    }
};
