#pragma once
// Base of every decoder: the parsed message (not owned), its root prefix and
// its context; each decoder walks from the root to the body of its kind.

#include "tiss/model/uStrategyContext.h"

#include <QString>

class TDocumentoTISS;

class TMensagemTissBaseDecoder {
public:
    virtual ~TMensagemTissBaseDecoder() = default;
    virtual void Decode() = 0;

    const TDocumentoTISS *getXmlDocument() const { return FXmlDocument; }
    // Stores the document (not owned), its root prefix and its context.
    void setXmlDocument(const TDocumentoTISS &Value);
    const TStrategyContext &StrategyContext() const { return FStrategyContext; }
    // The model feeds a layout only (a preview): its readers may leave out
    // what no layout prints. Holds across setXmlDocument.
    void SetSomenteLayout(bool Value) { FStrategyContext.FSomenteLayout = Value; }
    // The document outlives the model (a viewer keeps it): a request's items
    // and a situation's teeth stay in it until a layout reads them. Holds
    // across setXmlDocument.
    void SetItensNoDocumento(bool Value) { FStrategyContext.FItensNoDocumento = Value; }

protected:
    const TDocumentoTISS *FXmlDocument = nullptr;
    TStrategyContext FStrategyContext;
    QString FNameSpace;
};
