#pragma once
// Reader of the message header: the transaction and its two parties.

#include "tiss/model/uTransacao.h"
#include "tiss/readers/uOrigemDestinoXMLReader.h"

// Reads from the root element of the message; a root without cabecalho, or
// a header without identificacaoTransacao, raises EElementoAusente.
class TAbstractTransacaoXMLReader : public TAbstractXMLReader<TTransacao> {
public:
    using TAbstractXMLReader::TAbstractXMLReader;

protected:
    std::unique_ptr<TAbstractOrigemDestinoXMLReader> FOrigemReader;
    std::unique_ptr<TAbstractOrigemDestinoXMLReader> FDestinoReader;
};

class TTransacaoXMLReader320 : public TAbstractTransacaoXMLReader {
public:
    explicit TTransacaoXMLReader320(const TStrategyContext &aContext);

protected:
    void ReadNode() override;
};

struct TTransacaoXMLReaderFactory {
    static std::unique_ptr<TAbstractTransacaoXMLReader> NewTransacaoXMLReader(const TStrategyContext &aContext)
    {
        return std::make_unique<TTransacaoXMLReader320>(aContext);
    }
    // The same reader, set up on the model and node given.
    static std::unique_ptr<TAbstractTransacaoXMLReader> NewTransacaoXMLReader(const TStrategyContext &aContext, TAbstractTransacaoXMLReader::Modelo *aModel, bool ClearModel,
                                    pugi::xml_node aNode)
    {
        return ComSetup(NewTransacaoXMLReader(aContext), aModel, ClearModel, aNode);
    }
};
