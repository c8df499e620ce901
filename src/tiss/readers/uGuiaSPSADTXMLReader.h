#pragma once
// Readers of the SP/SADT guide of a lot, with its executed procedures and
// their teams and its other expenses. The executing-party, team-member and
// expense readers are shared with the resumo de internação guide.

#include "tiss/model/uGuiaSPSADT.h"
#include "tiss/readers/uReadersComuns.h"

// dadosExecutante: contratadoExecutante (required) and CNES beside it.
using TAbstractContratadoExecutanteResumoInternacaoXMLReader = TAbstractPrestadorServicoXMLReader;
class TContratadoExecutanteResumoInternacaoXMLReader : public TAbstractContratadoExecutanteResumoInternacaoXMLReader {
public:
    using TAbstractPrestadorServicoXMLReader::TAbstractXMLReader;

protected:
    void ReadNode() override;
};
struct TContratadoExecutanteResumoInternacaoXMLReaderFactory {
    static std::unique_ptr<TAbstractContratadoExecutanteResumoInternacaoXMLReader>
    NewContratadoExecutanteResumoInternacaoXMLReader(const TStrategyContext &c)
    {
        return std::make_unique<TContratadoExecutanteResumoInternacaoXMLReader>(c);
    }
    // The same reader, set up on the model and node given.
    static std::unique_ptr<TAbstractContratadoExecutanteResumoInternacaoXMLReader> NewContratadoExecutanteResumoInternacaoXMLReader(const TStrategyContext &aContext, TAbstractContratadoExecutanteResumoInternacaoXMLReader::Modelo *aModel, bool ClearModel,
                                    pugi::xml_node aNode)
    {
        return ComSetup(NewContratadoExecutanteResumoInternacaoXMLReader(aContext), aModel, ClearModel, aNode);
    }
};

// The element names in which the team members of the guide types differ.
struct TNomesMembroEquipeLeitura {
    const char *grau, *nome, *conselho, *cbo;
};
void LerMembroEquipe(pugi::xml_node aNode, TMembroEquipe &aMembro, const TNomesMembroEquipeLeitura &aNomes);
// The leaves of an executed procedure common to every guide type, times and
// sequence apart; the procedure through the reader given.
void LerProcedimentoExecutado(const TFilhosXML &aFilhos, TItemGuiaEquipe &aItem, TAbstractXMLReader<TProcedimento> &aProcedimento);
// The time of the first name, or of the second when the first is missing or midnight.
// The valorTotal block of a guide, each total that is there kept as stored.
void LerTotaisGuia(pugi::xml_node aValorTotal, TTotaisGuia &aTotais);
QTime LerHoraDeUmDosNomes(const TFilhosXML &aPai, const char *aNome, const char *aAlternativo);

// One equipeSadt (or one member of identEquipe).
using TAbstractMembroEquipeXMLReader = TAbstractXMLReader<TMembroEquipe>;
class TMembroEquipeXMLReader : public TAbstractMembroEquipeXMLReader {
public:
    using TAbstractMembroEquipeXMLReader::TAbstractXMLReader;

protected:
    void ReadNode() override;
};
struct TMembroEquipeXMLReaderFactory {
    static std::unique_ptr<TAbstractMembroEquipeXMLReader> NewMembroEquipeXMLReader(const TStrategyContext &c)
    {
        return std::make_unique<TMembroEquipeXMLReader>(c);
    }
    // The same reader, set up on the model and node given.
    static std::unique_ptr<TAbstractMembroEquipeXMLReader> NewMembroEquipeXMLReader(const TStrategyContext &aContext, TAbstractMembroEquipeXMLReader::Modelo *aModel, bool ClearModel,
                                    pugi::xml_node aNode)
    {
        return ComSetup(NewMembroEquipeXMLReader(aContext), aModel, ClearModel, aNode);
    }
};

using TAbstractItemGuiaEquipeXMLReader = TAbstractXMLReader<TItemGuiaEquipe>;
class TItemGuiaEquipeXMLReader : public TAbstractItemGuiaEquipeXMLReader {
public:
    explicit TItemGuiaEquipeXMLReader(const TStrategyContext &aContext);

protected:
    void ReadNode() override;
    std::unique_ptr<TAbstractProcedimentoXMLReader> FProcedimentoXMLReader;
    std::unique_ptr<TAbstractMembroEquipeXMLReader> FMembroEquipeXMLReader;
};
struct TItemGuiaEquipeXMLReaderFactory {
    static std::unique_ptr<TAbstractItemGuiaEquipeXMLReader> NewItemGuiaEquipeXMLReader(const TStrategyContext &c)
    {
        return std::make_unique<TItemGuiaEquipeXMLReader>(c);
    }
    // The same reader, set up on the model and node given.
    static std::unique_ptr<TAbstractItemGuiaEquipeXMLReader> NewItemGuiaEquipeXMLReader(const TStrategyContext &aContext, TAbstractItemGuiaEquipeXMLReader::Modelo *aModel, bool ClearModel,
                                    pugi::xml_node aNode)
    {
        return ComSetup(NewItemGuiaEquipeXMLReader(aContext), aModel, ClearModel, aNode);
    }
};

using TAbstractProcedimentosExecutadosXMLReader = TAbstractXMLReader<TItemGuiaEquipeList>;
class TProcedimentosExecutadosXMLReader : public TAbstractProcedimentosExecutadosXMLReader {
public:
    explicit TProcedimentosExecutadosXMLReader(const TStrategyContext &aContext);

protected:
    void ReadNode() override;
    std::unique_ptr<TAbstractItemGuiaEquipeXMLReader> FItemGuiaEquipeXMLReader;
};
struct TProcedimentosExecutadosXMLReaderFactory {
    static std::unique_ptr<TAbstractProcedimentosExecutadosXMLReader> NewProcedimentosExecutadosXMLReader(
        const TStrategyContext &c)
    {
        return std::make_unique<TProcedimentosExecutadosXMLReader>(c);
    }
    // The same reader, set up on the model and node given.
    static std::unique_ptr<TAbstractProcedimentosExecutadosXMLReader> NewProcedimentosExecutadosXMLReader(const TStrategyContext &aContext, TAbstractProcedimentosExecutadosXMLReader::Modelo *aModel, bool ClearModel,
                                    pugi::xml_node aNode)
    {
        return ComSetup(NewProcedimentosExecutadosXMLReader(aContext), aModel, ClearModel, aNode);
    }
};

using TAbstractItemDespesaXMLReader = TAbstractXMLReader<TItemDespesa>;
class TItemDespesaXMLReader320 : public TAbstractItemDespesaXMLReader {
public:
    using TAbstractItemDespesaXMLReader::TAbstractXMLReader;

protected:
    void ReadNode() override;
};
struct TItemDespesaXMLReaderFactory {
    static std::unique_ptr<TAbstractItemDespesaXMLReader> NewItemDespesaXMLReader(const TStrategyContext &c)
    {
        return std::make_unique<TItemDespesaXMLReader320>(c);
    }
    // The same reader, set up on the model and node given.
    static std::unique_ptr<TAbstractItemDespesaXMLReader> NewItemDespesaXMLReader(const TStrategyContext &aContext, TAbstractItemDespesaXMLReader::Modelo *aModel, bool ClearModel,
                                    pugi::xml_node aNode)
    {
        return ComSetup(NewItemDespesaXMLReader(aContext), aModel, ClearModel, aNode);
    }
};

using TAbstractOutrasDespesasXMLReader = TAbstractXMLReader<TItemDespesaList>;
class TOutrasDespesasXMLReader320 : public TAbstractOutrasDespesasXMLReader {
public:
    explicit TOutrasDespesasXMLReader320(const TStrategyContext &aContext);

protected:
    void ReadNode() override;
    std::unique_ptr<TAbstractItemDespesaXMLReader> FItemDespesaXMLReader;
};
struct TOutrasDespesasXMLReaderFactory {
    static std::unique_ptr<TAbstractOutrasDespesasXMLReader> NewOutrasDespesasXMLReader(const TStrategyContext &c)
    {
        return std::make_unique<TOutrasDespesasXMLReader320>(c);
    }
    // The same reader, set up on the model and node given.
    static std::unique_ptr<TAbstractOutrasDespesasXMLReader> NewOutrasDespesasXMLReader(const TStrategyContext &aContext, TAbstractOutrasDespesasXMLReader::Modelo *aModel, bool ClearModel,
                                    pugi::xml_node aNode)
    {
        return ComSetup(NewOutrasDespesasXMLReader(aContext), aModel, ClearModel, aNode);
    }
};

using TAbstractGuiaSPSADTXMLReader = TAbstractXMLReader<TGuiaSPSADT>;
class TGuiaSPSADTXMLReader320 : public TAbstractGuiaSPSADTXMLReader {
public:
    explicit TGuiaSPSADTXMLReader320(const TStrategyContext &aContext);

protected:
    void ReadNode() override;
    std::unique_ptr<TAbstractBeneficiarioXMLReader> FBeneficiarioXMLReader;
    std::unique_ptr<TAbstractContratadoSolicitanteXMLReader> FContratadoSolicitanteXMLReader;
    std::unique_ptr<TAbstractProfissionalSolicitanteXMLReader> FProfissionalSolicitanteXMLReader;
    std::unique_ptr<TAbstractContratadoExecutanteResumoInternacaoXMLReader> FContratadoExecutanteXMLReader;
    std::unique_ptr<TAbstractProcedimentosExecutadosXMLReader> FProcedimentosExecutadosXMLReader;
    std::unique_ptr<TAbstractOutrasDespesasXMLReader> FOutrasDespesasXMLReader;
};
// Adds the special coverage, care regime and occupational health.
class TGuiaSPSADTXMLReader400 : public TGuiaSPSADTXMLReader320 {
public:
    using TGuiaSPSADTXMLReader320::TGuiaSPSADTXMLReader320;

protected:
    void ReadNode() override;
};
struct TGuiaSPSADTXMLReaderFactory {
    static std::unique_ptr<TAbstractGuiaSPSADTXMLReader> NewGuiaSPSADTXMLReader(const TStrategyContext &c);
    // The same reader, set up on the model and node given.
    static std::unique_ptr<TAbstractGuiaSPSADTXMLReader> NewGuiaSPSADTXMLReader(const TStrategyContext &aContext, TAbstractGuiaSPSADTXMLReader::Modelo *aModel, bool ClearModel,
                                    pugi::xml_node aNode)
    {
        return ComSetup(NewGuiaSPSADTXMLReader(aContext), aModel, ClearModel, aNode);
    }
};
