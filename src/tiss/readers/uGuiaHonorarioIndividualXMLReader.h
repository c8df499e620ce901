#pragma once
// Readers of the individual fee guide of a lot, with its procedures and
// the professionals of each.

#include "tiss/model/uGuiaHonorarioIndividual.h"
#include "tiss/readers/uGuiaSPSADTXMLReader.h"

// One profissionais of a procedure.
using TAbstractMembroEquipeHonorarioIndividualXMLReader = TAbstractXMLReader<TMembroEquipe>;
class TMembroEquipeHonorarioIndividualXMLReader : public TAbstractMembroEquipeHonorarioIndividualXMLReader {
public:
    using TAbstractMembroEquipeHonorarioIndividualXMLReader::TAbstractXMLReader;

protected:
    void ReadNode() override;
};
struct TMembroEquipeHonorarioIndividualXMLReaderFactory {
    static std::unique_ptr<TAbstractMembroEquipeHonorarioIndividualXMLReader> NewMembroEquipeHonorarioIndividualXMLReader(
        const TStrategyContext &c)
    {
        return std::make_unique<TMembroEquipeHonorarioIndividualXMLReader>(c);
    }
};

using TAbstractItemGuiaEquipeHonorarioIndividualXMLReader = TAbstractXMLReader<TItemGuiaEquipe>;
class TItemGuiaEquipeHonorarioIndividualXMLReader : public TAbstractItemGuiaEquipeHonorarioIndividualXMLReader {
public:
    explicit TItemGuiaEquipeHonorarioIndividualXMLReader(const TStrategyContext &aContext);

protected:
    void ReadNode() override;
    std::unique_ptr<TAbstractProcedimentoXMLReader> FProcedimentoXMLReader;
    std::unique_ptr<TAbstractMembroEquipeHonorarioIndividualXMLReader> FMembroEquipeXMLReader;
};
struct TItemGuiaEquipeHonorarioIndividualXMLReaderFactory {
    static std::unique_ptr<TAbstractItemGuiaEquipeHonorarioIndividualXMLReader>
    NewItemGuiaEquipeHonorarioIndividualXMLReader(const TStrategyContext &c)
    {
        return std::make_unique<TItemGuiaEquipeHonorarioIndividualXMLReader>(c);
    }
};

using TAbstractProcedimentosRealizadosXMLReader = TAbstractXMLReader<TItemGuiaEquipeList>;
class TProcedimentosRealizadosXMLReader320 : public TAbstractProcedimentosRealizadosXMLReader {
public:
    explicit TProcedimentosRealizadosXMLReader320(const TStrategyContext &aContext);

protected:
    void ReadNode() override;
    std::unique_ptr<TAbstractItemGuiaEquipeHonorarioIndividualXMLReader> FItemGuiaEquipeXMLReader;
};
struct TProcedimentosRealizadosXMLReaderFactory {
    static std::unique_ptr<TAbstractProcedimentosRealizadosXMLReader> NewProcedimentosRealizadosXMLReader(
        const TStrategyContext &c)
    {
        return std::make_unique<TProcedimentosRealizadosXMLReader320>(c);
    }
};

// cabecalhoGuia, localContratado with its codigoContratado,
// dadosContratadoExecutante and dadosInternacao are required.
using TAbstractGuiaHonorarioIndividualXMLReader = TAbstractXMLReader<TGuiaHonorarioIndividual>;
class TGuiaHonorarioIndividualXMLReader320 : public TAbstractGuiaHonorarioIndividualXMLReader {
public:
    explicit TGuiaHonorarioIndividualXMLReader320(const TStrategyContext &aContext);

protected:
    void ReadNode() override;
    std::unique_ptr<TAbstractBeneficiarioXMLReader> FBeneficiarioXMLReader;
    std::unique_ptr<TAbstractProcedimentosRealizadosXMLReader> FProcedimentosRealizadosXMLReader;
};
struct TGuiaHonorarioIndividualXMLReaderFactory {
    static std::unique_ptr<TAbstractGuiaHonorarioIndividualXMLReader> NewGuiaHonorarioIndividualXMLReader(
        const TStrategyContext &c)
    {
        return std::make_unique<TGuiaHonorarioIndividualXMLReader320>(c);
    }
};
