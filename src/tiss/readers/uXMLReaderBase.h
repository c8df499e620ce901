#pragma once
// Base of every XML reader: one abstract class per TISS complex type holds
// the element it reads, its own copy of the context and the model it fills
// (neither owned); its version classes create the sub-readers they need and
// implement Read. A reader given no element reads nothing, leaving the model
// as Setup left it (cleared when asked).

#include "platform/Errors.h"
#include "tiss/model/uStrategyContext.h"
#include "tiss/readers/uXmlReaderUtils.h"

#include <memory>
#include <pugixml.hpp>

template <typename TModel>
class TAbstractXMLReader {
public:
    using Modelo = TModel;

    explicit TAbstractXMLReader(const TStrategyContext &aContext) : FContext(aContext) {}
    virtual ~TAbstractXMLReader() = default;
    TAbstractXMLReader(const TAbstractXMLReader &) = delete;
    TAbstractXMLReader &operator=(const TAbstractXMLReader &) = delete;

    void Setup(TModel *aModel, pugi::xml_node aNode, bool ClearModel)
    {
        if (!aModel) throw EVelmorante(QStringLiteral("System Error: model not assigned"));
        FModel = aModel;
        FXmlNode = aNode;
        if (ClearModel) aModel->Clear();
    }
    void Read(TModel *aModel, pugi::xml_node aNode, bool ClearModel)
    {
        Setup(aModel, aNode, ClearModel);
        Read();
    }
    // Reads the node Setup stored into its model.
    void Read()
    {
        if (FXmlNode) ReadNode();
    }
    const TStrategyContext &Context() const { return FContext; }

protected:
    // Reads FXmlNode, never null here, into FModel.
    virtual void ReadNode() = 0;

    pugi::xml_node FXmlNode;
    TStrategyContext FContext;
    TModel *FModel = nullptr;
};

// A new reader from a factory, set up on a model and a node: the second
// function of every reader factory.
template <typename TReader>
std::unique_ptr<TReader> ComSetup(std::unique_ptr<TReader> aReader, typename TReader::Modelo *aModel, bool ClearModel,
                                  pugi::xml_node aNode)
{
    aReader->Setup(aModel, aNode, ClearModel);
    return aReader;
}

// On a document read once (the context says so), frees an element once it
// has been read into the model: pugixml gives a page back when all its
// nodes are gone, and the model's next allocations reuse it. Only for an
// element nothing reads again, not even through a TFilhosXML of its parent
// taken before.
inline void LiberaLido(const TStrategyContext &aContext, pugi::xml_node aNode)
{
    if (aContext.FLeituraUnica && aNode) aNode.parent().remove_child(aNode);
}

namespace leitura_lista {
template <typename TList, typename TItemReader>
void LerItens(TList &aLista, pugi::xml_node aNode, TItemReader &aItemReader, const char *aSomenteNome, bool aLibera)
{
    for (pugi::xml_node c = aNode.first_child(), proximo; c; c = proximo) {
        proximo = c.next_sibling();
        if (c.type() != pugi::node_element) continue;
        if (aSomenteNome && !TemNomeLocal(c, aSomenteNome)) continue;
        aItemReader.Read(aLista.Add(), c, true);
        if (aLibera) LiberaLido(aItemReader.Context(), c);
    }
}
} // namespace leitura_lista

// Reads every element child of the node (or only those of one local name)
// as one new item of the list model, with one item reader for all of them.
template <typename TList, typename TItemReader>
void LerLista(TList &aLista, pugi::xml_node aNode, TItemReader &aItemReader, const char *aSomenteNome = nullptr)
{
    leitura_lista::LerItens(aLista, aNode, aItemReader, aSomenteNome, false);
}

// LerLista for the repeated elements of a large message: on a document read
// once each item's element is freed as soon as it is read.
template <typename TList, typename TItemReader>
void LerListaLiberando(TList &aLista, pugi::xml_node aNode, TItemReader &aItemReader, const char *aSomenteNome = nullptr)
{
    leitura_lista::LerItens(aLista, aNode, aItemReader, aSomenteNome, true);
}
