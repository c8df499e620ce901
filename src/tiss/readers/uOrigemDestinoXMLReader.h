#pragma once
// Reader of a party of the message header (origem or destino): the
// provider's identification and the insurer's register.

#include "tiss/model/uOrigemDestino.h"
#include "tiss/readers/uXMLReaderBase.h"

class TAbstractOrigemDestinoXMLReader : public TAbstractXMLReader<TOrigemDestino> {
public:
    using TAbstractXMLReader::TAbstractXMLReader;
};

class TOrigemDestinoXMLReader : public TAbstractOrigemDestinoXMLReader {
public:
    using TAbstractOrigemDestinoXMLReader::TAbstractOrigemDestinoXMLReader;

protected:
    void ReadNode() override;
};

struct TOrigemDestinoXMLReaderFactory {
    static std::unique_ptr<TAbstractOrigemDestinoXMLReader> NewOrigemDestinoXMLReader(const TStrategyContext &aContext)
    {
        return std::make_unique<TOrigemDestinoXMLReader>(aContext);
    }
    // The same reader, set up on the model and node given.
    static std::unique_ptr<TAbstractOrigemDestinoXMLReader> NewOrigemDestinoXMLReader(const TStrategyContext &aContext, TAbstractOrigemDestinoXMLReader::Modelo *aModel, bool ClearModel,
                                    pugi::xml_node aNode)
    {
        return ComSetup(NewOrigemDestinoXMLReader(aContext), aModel, ClearModel, aNode);
    }
};
