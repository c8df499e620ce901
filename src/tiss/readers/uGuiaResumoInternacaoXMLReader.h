/*
 * Declares three readers that form a chain from the guide to its list of procedures to one
 * procedure, each owning the next through a unique_ptr. The readers for the other parts come from
 * the included headers and are owned in the same way. Each class has a factory with two overloads:
 * one gives a reader that still needs a model and a node, the other calls the first and sets both.
 */
#pragma once
// Readers of the hospital-stay summary of a lot: the stay with its
// declarations and diagnoses, procedures with their teams and the other
// expenses. Executing party, team member and expenses are read as in the
// SP/SADT guide.

#include "tiss/model/uGuiaResumoInternacao.h"
#include "tiss/readers/uGuiaSPSADTXMLReader.h"

using TAbstractItemGuiaEquipeResumoInternacaoXMLReader = TAbstractXMLReader<TItemGuiaEquipe>;
// Reads one procedure with its team. Unlike the fee guide's item reader it also takes
// centroConsumo, accepts two names for each time and expects members inside identEquipe elements.
class TItemGuiaEquipeResumoInternacaoXMLReader : public TAbstractItemGuiaEquipeResumoInternacaoXMLReader {
public:
    explicit TItemGuiaEquipeResumoInternacaoXMLReader(const TStrategyContext &aContext);

protected:
    void ReadNode() override;
    std::unique_ptr<TAbstractProcedimentoXMLReader> FProcedimentoXMLReader;
    // The general team member reader, where the fee guide has one of its own with other element
    // names. It is reused for each identEquipe of the item.
    std::unique_ptr<TAbstractMembroEquipeXMLReader> FMembroEquipeXMLReader;
};
// Hands back the abstract alias, which is the type the list reader stores.
struct TItemGuiaEquipeResumoInternacaoXMLReaderFactory {
    static std::unique_ptr<TAbstractItemGuiaEquipeResumoInternacaoXMLReader> NewItemGuiaEquipeResumoInternacaoXMLReader(
        const TStrategyContext &c)
    {
        return std::make_unique<TItemGuiaEquipeResumoInternacaoXMLReader>(c);
    }
    // The same reader, set up on the model and node given.
    static std::unique_ptr<TAbstractItemGuiaEquipeResumoInternacaoXMLReader> NewItemGuiaEquipeResumoInternacaoXMLReader(const TStrategyContext &aContext, TAbstractItemGuiaEquipeResumoInternacaoXMLReader::Modelo *aModel, bool ClearModel,
                                    pugi::xml_node aNode)
    {
        return ComSetup(NewItemGuiaEquipeResumoInternacaoXMLReader(aContext), aModel, ClearModel, aNode);
    }
};

using TAbstractProcedimentosExecutadosResumoInternacaoXMLReader = TAbstractXMLReader<TItemGuiaEquipeList>;
// Works directly on a TItemGuiaEquipeList, so the guide reader can pass the address of
// g.Procedimentos as the model.
class TProcedimentosExecutadosResumoInternacaoXMLReader : public TAbstractProcedimentosExecutadosResumoInternacaoXMLReader {
public:
    explicit TProcedimentosExecutadosResumoInternacaoXMLReader(const TStrategyContext &aContext);

protected:
    void ReadNode() override;
    // One item reader serves the whole list, so nothing read for one procedure may linger in it
    // for the next.
    std::unique_ptr<TAbstractItemGuiaEquipeResumoInternacaoXMLReader> FItemGuiaEquipeXMLReader;
};
struct TProcedimentosExecutadosResumoInternacaoXMLReaderFactory {
    static std::unique_ptr<TAbstractProcedimentosExecutadosResumoInternacaoXMLReader>
    NewProcedimentosExecutadosResumoInternacaoXMLReader(const TStrategyContext &c)
    {
        return std::make_unique<TProcedimentosExecutadosResumoInternacaoXMLReader>(c);
    }
    // The same reader, set up on the model and node given.
    static std::unique_ptr<TAbstractProcedimentosExecutadosResumoInternacaoXMLReader> NewProcedimentosExecutadosResumoInternacaoXMLReader(const TStrategyContext &aContext, TAbstractProcedimentosExecutadosResumoInternacaoXMLReader::Modelo *aModel, bool ClearModel,
                                    pugi::xml_node aNode)
    {
        return ComSetup(NewProcedimentosExecutadosResumoInternacaoXMLReader(aContext), aModel, ClearModel, aNode);
    }
};

// cabecalhoGuia, dadosInternacao and dadosSaidaInternacao are required.
using TAbstractGuiaResumoInternacaoXMLReader = TAbstractXMLReader<TGuiaResumoInternacao>;
// Owns one reader for each delegated part of the guide. They are built in the constructor and live
// as long as this object.
class TGuiaResumoInternacaoXMLReader320 : public TAbstractGuiaResumoInternacaoXMLReader {
public:
    explicit TGuiaResumoInternacaoXMLReader320(const TStrategyContext &aContext);

protected:
    // Needs FModel and FXmlNode set beforehand. Fields of missing optional blocks are mostly left
    // as they are, so a reused model should be cleared before reading.
    void ReadNode() override;
    std::unique_ptr<TAbstractBeneficiarioXMLReader> FBeneficiarioXMLReader;
    // Specific to this guide, unlike the beneficiary reader, which the consulta and fee guides use
    // as well.
    std::unique_ptr<TAbstractContratadoExecutanteResumoInternacaoXMLReader> FContratadoExecutanteXMLReader;
    std::unique_ptr<TAbstractProcedimentosExecutadosResumoInternacaoXMLReader> FProcedimentosExecutadosXMLReader;
    std::unique_ptr<TAbstractOutrasDespesasXMLReader> FOutrasDespesasXMLReader;
};
// Makes the 320 reader for every context, without looking at its version.
struct TGuiaResumoInternacaoXMLReaderFactory {
    static std::unique_ptr<TAbstractGuiaResumoInternacaoXMLReader> NewGuiaResumoInternacaoXMLReader(
        const TStrategyContext &c)
    {
        return std::make_unique<TGuiaResumoInternacaoXMLReader320>(c);
    }
    // The same reader, set up on the model and node given.
    static std::unique_ptr<TAbstractGuiaResumoInternacaoXMLReader> NewGuiaResumoInternacaoXMLReader(const TStrategyContext &aContext, TAbstractGuiaResumoInternacaoXMLReader::Modelo *aModel, bool ClearModel,
                                    pugi::xml_node aNode)
    {
        return ComSetup(NewGuiaResumoInternacaoXMLReader(aContext), aModel, ClearModel, aNode);
    }
};
