/*
 * Declares four readers, one for each level of the guide: the guide, its list of procedures, one
 * procedure and one professional. A reader owns the reader of the level below and reuses it for
 * each element it meets there. Each has a factory that returns the abstract alias, so owners and
 * callers need not name the concrete class. The one-argument overload gives a reader with a
 * context but no model or node yet, and the four-argument overload sets those up as well.
 */
#pragma once
// Readers of the individual fee guide of a lot, with its procedures and
// the professionals of each.

#include "tiss/model/uGuiaHonorarioIndividual.h"
#include "tiss/readers/uGuiaSPSADTXMLReader.h"

// One profissionais of a procedure.
using TAbstractMembroEquipeHonorarioIndividualXMLReader = TAbstractXMLReader<TMembroEquipe>;
// The lowest level of the chain. It owns no further reader, so the inherited constructors are
// enough.
class TMembroEquipeHonorarioIndividualXMLReader : public TAbstractMembroEquipeHonorarioIndividualXMLReader {
public:
    using TAbstractMembroEquipeHonorarioIndividualXMLReader::TAbstractXMLReader;

protected:
    // Takes no arguments: the model and the node come from the base's FModel and FXmlNode, which
    // must be set before it runs. The same holds for the other readers here.
    void ReadNode() override;
};
// Ownership of the new reader passes to the caller through the unique_ptr, as with the other
// factories here.
struct TMembroEquipeHonorarioIndividualXMLReaderFactory {
    static std::unique_ptr<TAbstractMembroEquipeHonorarioIndividualXMLReader> NewMembroEquipeHonorarioIndividualXMLReader(
        const TStrategyContext &c)
    {
        return std::make_unique<TMembroEquipeHonorarioIndividualXMLReader>(c);
    }
    // The same reader, set up on the model and node given.
    static std::unique_ptr<TAbstractMembroEquipeHonorarioIndividualXMLReader> NewMembroEquipeHonorarioIndividualXMLReader(const TStrategyContext &aContext, TAbstractMembroEquipeHonorarioIndividualXMLReader::Modelo *aModel, bool ClearModel,
                                    pugi::xml_node aNode)
    {
        return ComSetup(NewMembroEquipeHonorarioIndividualXMLReader(aContext), aModel, ClearModel, aNode);
    }
};

using TAbstractItemGuiaEquipeHonorarioIndividualXMLReader = TAbstractXMLReader<TItemGuiaEquipe>;
// Reads one procedure with its times and its team. It fills the same TItemGuiaEquipe model as the
// hospital-stay summary, but the element names and the nesting of the team differ, hence a class
// of its own.
class TItemGuiaEquipeHonorarioIndividualXMLReader : public TAbstractItemGuiaEquipeHonorarioIndividualXMLReader {
public:
    explicit TItemGuiaEquipeHonorarioIndividualXMLReader(const TStrategyContext &aContext);

protected:
    void ReadNode() override;
    // Handed to LerProcedimentoExecutado by reference, so it must exist for as long as this reader
    // is in use.
    std::unique_ptr<TAbstractProcedimentoXMLReader> FProcedimentoXMLReader;
    // One instance reads every professional of the item in turn, so it must not carry data from
    // one to the next.
    std::unique_ptr<TAbstractMembroEquipeHonorarioIndividualXMLReader> FMembroEquipeXMLReader;
};
struct TItemGuiaEquipeHonorarioIndividualXMLReaderFactory {
    static std::unique_ptr<TAbstractItemGuiaEquipeHonorarioIndividualXMLReader>
    NewItemGuiaEquipeHonorarioIndividualXMLReader(const TStrategyContext &c)
    {
        return std::make_unique<TItemGuiaEquipeHonorarioIndividualXMLReader>(c);
    }
    // The same reader, set up on the model and node given.
    static std::unique_ptr<TAbstractItemGuiaEquipeHonorarioIndividualXMLReader> NewItemGuiaEquipeHonorarioIndividualXMLReader(const TStrategyContext &aContext, TAbstractItemGuiaEquipeHonorarioIndividualXMLReader::Modelo *aModel, bool ClearModel,
                                    pugi::xml_node aNode)
    {
        return ComSetup(NewItemGuiaEquipeHonorarioIndividualXMLReader(aContext), aModel, ClearModel, aNode);
    }
};

using TAbstractProcedimentosRealizadosXMLReader = TAbstractXMLReader<TItemGuiaEquipeList>;
// The model here is the list itself, not an object holding it; the guide reader passes the address
// of its own list member.
class TProcedimentosRealizadosXMLReader320 : public TAbstractProcedimentosRealizadosXMLReader {
public:
    explicit TProcedimentosRealizadosXMLReader320(const TStrategyContext &aContext);

protected:
    void ReadNode() override;
    std::unique_ptr<TAbstractItemGuiaEquipeHonorarioIndividualXMLReader> FItemGuiaEquipeXMLReader;
};
// The context is passed on to the reader, but its version is not consulted: the 320 class is made
// in every case.
struct TProcedimentosRealizadosXMLReaderFactory {
    static std::unique_ptr<TAbstractProcedimentosRealizadosXMLReader> NewProcedimentosRealizadosXMLReader(
        const TStrategyContext &c)
    {
        return std::make_unique<TProcedimentosRealizadosXMLReader320>(c);
    }
    // The same reader, set up on the model and node given.
    static std::unique_ptr<TAbstractProcedimentosRealizadosXMLReader> NewProcedimentosRealizadosXMLReader(const TStrategyContext &aContext, TAbstractProcedimentosRealizadosXMLReader::Modelo *aModel, bool ClearModel,
                                    pugi::xml_node aNode)
    {
        return ComSetup(NewProcedimentosRealizadosXMLReader(aContext), aModel, ClearModel, aNode);
    }
};

// cabecalhoGuia, localContratado with its codigoContratado,
// dadosContratadoExecutante and dadosInternacao are required.
using TAbstractGuiaHonorarioIndividualXMLReader = TAbstractXMLReader<TGuiaHonorarioIndividual>;
// Top of the chain. Constructing it builds the whole set of readers below it, so one instance can
// read many guides without building them again.
class TGuiaHonorarioIndividualXMLReader320 : public TAbstractGuiaHonorarioIndividualXMLReader {
public:
    explicit TGuiaHonorarioIndividualXMLReader320(const TStrategyContext &aContext);

protected:
    void ReadNode() override;
    std::unique_ptr<TAbstractBeneficiarioXMLReader> FBeneficiarioXMLReader;
    // Used when the guide has a procedimentosRealizados block, and left idle otherwise.
    std::unique_ptr<TAbstractProcedimentosRealizadosXMLReader> FProcedimentosRealizadosXMLReader;
};
// As with the list factory, the version in the context does not influence the class chosen.
struct TGuiaHonorarioIndividualXMLReaderFactory {
    static std::unique_ptr<TAbstractGuiaHonorarioIndividualXMLReader> NewGuiaHonorarioIndividualXMLReader(
        const TStrategyContext &c)
    {
        return std::make_unique<TGuiaHonorarioIndividualXMLReader320>(c);
    }
    // The same reader, set up on the model and node given.
    static std::unique_ptr<TAbstractGuiaHonorarioIndividualXMLReader> NewGuiaHonorarioIndividualXMLReader(const TStrategyContext &aContext, TAbstractGuiaHonorarioIndividualXMLReader::Modelo *aModel, bool ClearModel,
                                    pugi::xml_node aNode)
    {
        return ComSetup(NewGuiaHonorarioIndividualXMLReader(aContext), aModel, ClearModel, aNode);
    }
};
