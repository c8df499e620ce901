#pragma once
// A writer of a list: one element per item, each written by the item
// writer, optionally inside one enclosing element (guiasTISS of a lot).

#include "tiss/writers/uXmlWriterBase.h"

template <typename TLista, typename TItemWriter>
class TAbstractListaXmlWriter : public TAbstractXmlWriter<TLista> {
public:
    TAbstractListaXmlWriter(const TStrategyContext &aContext, int aVersaoRegras, std::unique_ptr<TItemWriter> aItemWriter,
                            QString aElemento, QString aEnvelope = {})
        : TAbstractXmlWriter<TLista>(aContext, aVersaoRegras), FItemWriter(std::move(aItemWriter)),
          FElemento(std::move(aElemento)), FEnvelope(std::move(aEnvelope))
    {
    }

    QString AsXML() override
    {
        if (!FEnvelope.isEmpty()) this->FXML.OpenTag(FEnvelope);
        for (const auto *item : this->M()) this->FXML.TagXML(FElemento, TextoDe(*FItemWriter, *item), true);
        if (!FEnvelope.isEmpty()) this->FXML.CloseTag(FEnvelope);
        return this->FXML.XML;
    }

protected:
    std::unique_ptr<TItemWriter> FItemWriter;
    QString FElemento;
    QString FEnvelope;
};
