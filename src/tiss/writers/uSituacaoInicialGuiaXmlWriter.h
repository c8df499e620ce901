#pragma once
// The initial dental situation inside a dental guide, or, in a request
// message, with the insurer's register and the card number besides.

#include "tiss/model/uSituacaoInicial.h"
#include "tiss/writers/uXmlWriterBase.h"

class TAbstractSituacaoInicialGuiaXmlWriter : public TAbstractXmlWriter<TSituacaoInicial> {
public:
    using TAbstractXmlWriter::TAbstractXmlWriter;
    void SetSituacaoInicial(const TSituacaoInicial *aSituacao) { SetModel(aSituacao); }
    QString AsXML() override;

protected:
    // Register and card number of a request's situation.
    virtual bool Solicitacao() const { return false; }
};

using TSituacaoInicialGuiaXmlWriter = TXmlWriterVersao<TAbstractSituacaoInicialGuiaXmlWriter, 320>;

class TSituacaoInicialGuiaSOXmlWriter : public TAbstractSituacaoInicialGuiaXmlWriter {
public:
    explicit TSituacaoInicialGuiaSOXmlWriter(const TStrategyContext &aContext)
        : TAbstractSituacaoInicialGuiaXmlWriter(aContext, 320)
    {
    }

protected:
    bool Solicitacao() const override { return true; }
};

struct TSituacaoInicialGuiaXmlWriterFactory {
    static std::unique_ptr<TAbstractSituacaoInicialGuiaXmlWriter> NewSituacaoInicialGuiaXmlWriter(const TStrategyContext &aContext);
    static std::unique_ptr<TAbstractSituacaoInicialGuiaXmlWriter> NewSituacaoInicialGuiaXmlWriter(
        const TStrategyContext &aContext, const TSituacaoInicial *aModel)
    {
        return ComModelo(NewSituacaoInicialGuiaXmlWriter(aContext), aModel);
    }
};
