#pragma once
// The previews of the provider's request messages that carry no guide: each
// decodes its message into its model, completes it from the local database
// where the message names a guide, a provider or a beneficiary only by
// number, and shows it on its one form.

#include "reports/layouts/uqrSolicitacoesPrestador.h"
#include "viewer/uBasePreview.h"

#include <memory>

template <typename TModel, typename TLayout, typename TDecoder>
class TSolicitacaoPrestadorPreview : public TBasePreview {
public:
    TSolicitacaoPrestadorPreview() : FModel(std::make_unique<TModel>()) { AddReport(std::make_unique<TLayout>()); }
    void setXml(const TDocumentoTISS &aXml, const TDocumentoTISS &xmlResponse) override;
    const TModel &Model() const { return *FModel; }

protected:
    void BindModel() override;
    std::unique_ptr<TModel> FModel;
};

class TVerificaElegibilidadeDecoder;
class TSolicitacaoStatusAutorizacaoDecoder;
class TSolicitacaoStatusProtocoloDecoder;
class TSolicitacaoStatusRecursoGlosaDecoder;
class TComunicacaoInternacaoDecoder;
class TSolicitacaoCancelaGuiaDecoder;
class TSolicitacaoDemonstrativoRetornoDecoder;

class TVerificaElegibilidadePreview
    : public TSolicitacaoPrestadorPreview<TVerificaElegibilidade, TqrVerificaElegibilidade, TVerificaElegibilidadeDecoder> {};
class TSolicitacaoStatusAutorizacaoPreview
    : public TSolicitacaoPrestadorPreview<TSolicitacaoStatusAutorizacao, TqrSolicitacaoStatusAutorizacao,
                                          TSolicitacaoStatusAutorizacaoDecoder> {};
class TSolicitacaoStatusProtocoloPreview
    : public TSolicitacaoPrestadorPreview<TStatusProtocolo, TqrSolicitacaoStatusProtocolo, TSolicitacaoStatusProtocoloDecoder> {};
class TSolicitacaoStatusRecursoGlosaPreview
    : public TSolicitacaoPrestadorPreview<TSolicitacaoStatusRecursoGlosa, TqrSolicitacaoStatusRecursoGlosa,
                                          TSolicitacaoStatusRecursoGlosaDecoder> {};
class TComunicacaoInternacaoPreview
    : public TSolicitacaoPrestadorPreview<TComunicacaoInternacao, TqrComunicacaoInternacao, TComunicacaoInternacaoDecoder> {};
class TSolicitacaoCancelaGuiaPreview
    : public TSolicitacaoPrestadorPreview<TSolicitacaoCancelaGuia, TqrSolicitacaoCancelaGuia, TSolicitacaoCancelaGuiaDecoder> {};
class TSolicitacaoDemonstrativoRetornoPreview
    : public TSolicitacaoPrestadorPreview<TSolicitacaoDemonstrativoRetorno, TqrSolicitacaoDemonstrativoRetorno,
                                          TSolicitacaoDemonstrativoRetornoDecoder> {};
