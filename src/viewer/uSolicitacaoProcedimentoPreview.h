#pragma once
// The previews of a procedure request message (SOLICITACAO_PROCEDIMENTOS):
// one request of one kind with its annexes. Each decodes the request,
// completes it from the local database and shows the request's form and its
// annex forms; the admission request also prints the insurer's answer when
// one came with it.

#include "tiss/model/uAutorizacao.h"
#include "tiss/model/uSolicitacao.h"
#include "viewer/uBasePreview.h"

#include <memory>

class TSolicitacaoSPSADTPreview : public TBasePreview {
public:
    TSolicitacaoSPSADTPreview();
    void setXml(const TDocumentoTISS &aXml, const TDocumentoTISS &xmlResponse) override;
    const TSolicitacaoSPSADT &Model() const { return *FSolicitacaoSPSADT; }

protected:
    void BindModel() override;
    std::unique_ptr<TSolicitacaoSPSADT> FSolicitacaoSPSADT;
};

class TSolicitacaoInternacaoPreview : public TBasePreview {
public:
    TSolicitacaoInternacaoPreview();
    void setXml(const TDocumentoTISS &aXml, const TDocumentoTISS &xmlResponse) override;
    const TSolicitacaoInternacao &Model() const { return *FSolicitacaoInternacao; }
    const TAutorizacao &Resposta() const { return *FRespostaSolicitacao; }

protected:
    void BindModel() override;
    std::unique_ptr<TSolicitacaoInternacao> FSolicitacaoInternacao;
    std::unique_ptr<TAutorizacao> FRespostaSolicitacao;
};

class TSolicitacaoProrrogacaoPreview : public TBasePreview {
public:
    TSolicitacaoProrrogacaoPreview();
    void setXml(const TDocumentoTISS &aXml, const TDocumentoTISS &xmlResponse) override;
    const TSolicitacaoProrrogacao &Model() const { return *FSolicitacaoProrrogacao; }

protected:
    void BindModel() override;
    std::unique_ptr<TSolicitacaoProrrogacao> FSolicitacaoProrrogacao;
};

class TSolicitacaoOdontoPreview : public TBasePreview {
public:
    TSolicitacaoOdontoPreview();
    void setXml(const TDocumentoTISS &aXml, const TDocumentoTISS &xmlResponse) override;
    const TSolicitacaoOdonto &Model() const { return *FSolicitacaoOdonto; }

protected:
    void BindModel() override;
    std::unique_ptr<TSolicitacaoOdonto> FSolicitacaoOdonto;
};

struct TSolicitacaoProcedimentoPreviewFactory {
    // The preview of the request's kind; null when the kind is not known.
    static std::unique_ptr<IPreviewStrategy> NewSolicitacaoProcedimentoPreview(const TDocumentoTISS &aXml,
                                                                               const TDocumentoTISS &aResposta);
};
