#pragma once
// Readers of the ANS return file of a monitoring file (ansParaOperadora):
// the rejection of the whole file, or the counts and the rejected records
// with the errors of each.

#include "tiss/model/uMonitoramento.h"
#include "tiss/readers/uBaseDecoder.h"
#include "tiss/readers/uXMLReaderBase.h"

// The executing provider of a record: its CNPJ or CPF as identificadorExecutante says.
using TAbstractContratadoExecutanteANSXMLReader = TAbstractXMLReader<TPrestadorServico>;
class TContratadoExecutanteANSXMLReader : public TAbstractContratadoExecutanteANSXMLReader {
public:
    using TAbstractContratadoExecutanteANSXMLReader::TAbstractContratadoExecutanteANSXMLReader;

protected:
    void ReadNode() override;
};
struct TContratadoExecutanteANSXMLReaderFactory {
    static std::unique_ptr<TAbstractContratadoExecutanteANSXMLReader> NewContratadoExecutanteANSXMLReader(const TStrategyContext &c)
    {
        return std::make_unique<TContratadoExecutanteANSXMLReader>(c);
    }
};

// identProcedimento: the table and, under Procedimento, the group and the code.
using TAbstractProcedimentoANSXMLReader = TAbstractXMLReader<TProcedimento>;
class TProcedimentoANSXMLReader : public TAbstractProcedimentoANSXMLReader {
public:
    using TAbstractProcedimentoANSXMLReader::TAbstractProcedimentoANSXMLReader;

protected:
    void ReadNode() override;
};
struct TProcedimentoANSXMLReaderFactory {
    static std::unique_ptr<TAbstractProcedimentoANSXMLReader> NewProcedimentoANSXMLReader(const TStrategyContext &c)
    {
        return std::make_unique<TProcedimentoANSXMLReader>(c);
    }
};

// One rejected record with its guide errors and item errors.
using TAbstractRegistroRejeitadoXMLReader = TAbstractXMLReader<TRegistroRejeitado>;
class TRegistroRejeitadoXMLReader320 : public TAbstractRegistroRejeitadoXMLReader {
public:
    explicit TRegistroRejeitadoXMLReader320(const TStrategyContext &aContext)
        : TAbstractRegistroRejeitadoXMLReader(aContext),
          FContratadoExecutanteXMLReader(TContratadoExecutanteANSXMLReaderFactory::NewContratadoExecutanteANSXMLReader(FContext)),
          FProcedimentoXMLReader(TProcedimentoANSXMLReaderFactory::NewProcedimentoANSXMLReader(FContext))
    {
    }

protected:
    void ReadNode() override;
    std::unique_ptr<TAbstractContratadoExecutanteANSXMLReader> FContratadoExecutanteXMLReader;
    std::unique_ptr<TAbstractProcedimentoANSXMLReader> FProcedimentoXMLReader;
};
struct TRegistroRejeitadoXMLReaderFactory {
    static std::unique_ptr<TAbstractRegistroRejeitadoXMLReader> NewRegistroRejeitadoXMLReader(const TStrategyContext &c)
    {
        return std::make_unique<TRegistroRejeitadoXMLReader320>(c);
    }
};

// The rejected records of resumoProcessamento. The 3.02 schemas repeat
// registrosRejeitados, one a record; later ones hold the records as
// repeated guiaMonitoramento in one registrosRejeitados. Both are read.
using TAbstractRegistroRejeitadoListXmlReader = TAbstractXMLReader<TRegistroRejeitadoList>;
class TRegistroRejeitadoListXmlReader320 : public TAbstractRegistroRejeitadoListXmlReader {
public:
    explicit TRegistroRejeitadoListXmlReader320(const TStrategyContext &aContext)
        : TAbstractRegistroRejeitadoListXmlReader(aContext),
          FRegistroRejeitadoXMLReader(TRegistroRejeitadoXMLReaderFactory::NewRegistroRejeitadoXMLReader(FContext))
    {
    }

protected:
    void ReadNode() override;
    std::unique_ptr<TAbstractRegistroRejeitadoXMLReader> FRegistroRejeitadoXMLReader;
};
struct TRegistroRejeitadoListXmlReaderFactory {
    static std::unique_ptr<TAbstractRegistroRejeitadoListXmlReader> NewRegistroRejeitadoListXmlReader(const TStrategyContext &c)
    {
        return std::make_unique<TRegistroRejeitadoListXmlReader320>(c);
    }
};

using TAbstractMonitoramentoANOPXMLReader = TAbstractXMLReader<TMonitoramentoANOP>;
class TMonitoramentoANOPXMLReader320 : public TAbstractMonitoramentoANOPXMLReader {
public:
    explicit TMonitoramentoANOPXMLReader320(const TStrategyContext &aContext)
        : TAbstractMonitoramentoANOPXMLReader(aContext),
          FRegistrosRejeitadosXMLReader(TRegistroRejeitadoListXmlReaderFactory::NewRegistroRejeitadoListXmlReader(FContext))
    {
    }

protected:
    void ReadNode() override;
    std::unique_ptr<TAbstractRegistroRejeitadoListXmlReader> FRegistrosRejeitadosXMLReader;
};
struct TMonitoramentoANOPXMLReaderFactory {
    static std::unique_ptr<TAbstractMonitoramentoANOPXMLReader> NewMonitoramentoANOPXMLReader(const TStrategyContext &c)
    {
        return std::make_unique<TMonitoramentoANOPXMLReader320>(c);
    }
};

// Mensagem must be there; an insurer's own file (operadoraParaANS) leaves the model empty.
class TMonitoramentoANOPDecoder : public TMensagemTissBaseDecoder {
public:
    TMonitoramentoANOPDecoder(const TDocumentoTISS &aDocumento, TMonitoramentoANOP *aModel) : FMonitoramentoANOP(aModel)
    {
        setXmlDocument(aDocumento);
    }
    void Decode() override;

private:
    TMonitoramentoANOP *FMonitoramentoANOP;
};
