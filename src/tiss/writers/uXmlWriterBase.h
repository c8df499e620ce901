#pragma once
// Base of the element writers: one abstract class per TISS complex type
// holds the builder, its own copy of the context and the model it writes;
// its version classes differ only by the version whose rules they follow
// (see uRegrasVersaoTISS.h), so the element order is written once.

#include "tiss/model/uStrategyContext.h"
#include "tiss/writers/uRegrasVersaoTISS.h"
#include "tiss/xml/XMLString.h"

#include <memory>

template <typename TModel>
class TAbstractXmlWriter {
public:
    TAbstractXmlWriter(const TStrategyContext &aContext, int aVersaoRegras)
        : FContext(aContext), FVersaoRegras(aVersaoRegras)
    {
    }
    virtual ~TAbstractXmlWriter() = default;
    TAbstractXmlWriter(const TAbstractXmlWriter &) = delete;
    TAbstractXmlWriter &operator=(const TAbstractXmlWriter &) = delete;

    // Empties the builder and takes the model (not owned) for the next AsXML.
    void SetModel(const TModel *aModel)
    {
        FXML.Clear();
        FModel = aModel;
    }
    const TModel *Model() const { return FModel; }
    // The version whose rules this class writes.
    int VersaoRegras() const { return FVersaoRegras; }
    const TStrategyContext &Context() const { return FContext; }

    // Appends the element content of the model and returns the builder's text.
    virtual QString AsXML() = 0;

protected:
    // The model, or a blank one when none was given.
    const TModel &M() const
    {
        static const TModel vazio;
        return FModel ? *FModel : vazio;
    }
    // The validation code, or why there is none, by the message's version:
    // one writer class may serve versions on both sides of the cut.
    void CodValidacao(int Ausencia, const QString &Codigo)
    {
        if (!RegrasTISS::comCodValidacao(FContext.FVersao)) return;
        FXML.TagInteger(QStringLiteral("ans:ausenciaCodValidacao"), Ausencia, false, QStringLiteral("00"));
        FXML.TagValue(QStringLiteral("ans:codValidacao"), Codigo, false);
    }

    TXMLString FXML;
    TStrategyContext FContext;
    const TModel *FModel = nullptr;
    int FVersaoRegras;
};

// A version class of a writer: the abstract body, following the rules of version V.
template <typename TBase, int V>
class TXmlWriterVersao : public TBase {
public:
    explicit TXmlWriterVersao(const TStrategyContext &aContext) : TBase(aContext, V) {}
};

// The text a sub-writer writes for one model.
template <typename TWriter, typename TModel>
QString TextoDe(TWriter &aWriter, const TModel &aModel)
{
    aWriter.SetModel(&aModel);
    return aWriter.AsXML();
}

// A writer from a factory, given its model.
template <typename TWriter, typename TModel>
std::unique_ptr<TWriter> ComModelo(std::unique_ptr<TWriter> aWriter, const TModel *aModel)
{
    if (aWriter) aWriter->SetModel(aModel);
    return aWriter;
}
