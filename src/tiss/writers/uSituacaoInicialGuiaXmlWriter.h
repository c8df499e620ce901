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

// The situation standing on its own (cto_anexoSituacaoInicial): in a dental
// request and in an annex lot, named by the beneficiary up to 3.05.00.
template <int V>
class TSituacaoInicialAnexoXmlWriterVersao : public TAbstractSituacaoInicialGuiaXmlWriter {
public:
    explicit TSituacaoInicialAnexoXmlWriterVersao(const TStrategyContext &aContext)
        : TAbstractSituacaoInicialGuiaXmlWriter(aContext, V)
    {
    }

protected:
    bool Solicitacao() const override { return true; }
};
using TSituacaoInicialAnexoXmlWriter = TSituacaoInicialAnexoXmlWriterVersao<320>;
using TSituacaoInicialAnexoXmlWriter400 = TSituacaoInicialAnexoXmlWriterVersao<400>;
using TSituacaoInicialGuiaSOXmlWriter = TSituacaoInicialAnexoXmlWriter;

struct TSituacaoInicialAnexoXmlWriterFactory {
    static std::unique_ptr<TAbstractSituacaoInicialGuiaXmlWriter> NewSituacaoInicialAnexoXmlWriter(const TStrategyContext &aContext);
    static std::unique_ptr<TAbstractSituacaoInicialGuiaXmlWriter> NewSituacaoInicialAnexoXmlWriter(
        const TStrategyContext &aContext, const TSituacaoInicial *aModel)
    {
        return ComModelo(NewSituacaoInicialAnexoXmlWriter(aContext), aModel);
    }
};

struct TSituacaoInicialGuiaXmlWriterFactory {
    static std::unique_ptr<TAbstractSituacaoInicialGuiaXmlWriter> NewSituacaoInicialGuiaXmlWriter(const TStrategyContext &aContext);
    static std::unique_ptr<TAbstractSituacaoInicialGuiaXmlWriter> NewSituacaoInicialGuiaXmlWriter(
        const TStrategyContext &aContext, const TSituacaoInicial *aModel)
    {
        return ComModelo(NewSituacaoInicialGuiaXmlWriter(aContext), aModel);
    }
};
