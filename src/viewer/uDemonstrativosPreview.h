#pragma once
// The previews of the insurer's statements: the payment statement
// (DEMONSTRATIVO_PAGAMENTO), the dental payment statement
// (DEMONSTRATIVO_ODONTOLOGIA) and the account analysis
// (DEMONSTRATIVO_ANALISE_CONTA), whatever the TISS version. An error answer
// prints through the same layout: the header and the insurer's code and text.
// None is completed from the local database.

#include "reports/layouts/uqrDemonstrativoAnaliseConta.h"
#include "reports/layouts/uqrDemonstrativoPagamento.h"
#include "reports/layouts/uqrDemonstrativoPagamentoOdonto.h"
#include "tiss/readers/uDemonstrativoAnaliseContaXMLReader.h"
#include "tiss/readers/uDemonstrativoPagamentoXMLReader.h"
#include "viewer/uBasePreview.h"

template <typename TModelo, typename TDecoder, typename TLayout>
class TDemonstrativoPreview : public TBasePreview {
public:
    TDemonstrativoPreview()
    {
        auto layout = std::make_unique<TLayout>();
        FLayout = layout.get();
        AddReport(std::move(layout));
    }
    // The decoder clears the model before it reads: nothing of an earlier message stays.
    void setXml(const TDocumentoTISS &aXml, const TDocumentoTISS &xmlResponse) override
    {
        TBasePreview::setXml(aXml, xmlResponse);
        TDecoder(aXml, &FModel).Decode();
    }
    const TModelo &Model() const { return FModel; }

protected:
    void BindModel() override
    {
        FLayout->setModel(&FModel);
        FLayout->setRegistroANSMensagem(FTransacao.Origem.RegistroANS);
    }

    TModelo FModel;
    TLayout *FLayout = nullptr;
};

class TDemonstrativoPagamentoPreview
    : public TDemonstrativoPreview<TDemonstrativoPagamento, TDemonstrativoPagamentoDecoder, TqrDemonstrativoPagamento> {};
class TDemonstrativoPagamentoOdontoPreview
    : public TDemonstrativoPreview<TDemonstrativoPagamento, TDemonstrativoPagamentoOdontoDecoder,
                                   TqrDemonstrativoPagamentoOdonto> {};
class TDemonstrativoAnaliseContaPreview
    : public TDemonstrativoPreview<TDemonsTrativoAnaliseContaList, TDemonstrativoAnaliseContaDecoder,
                                   TqrDemonstrativoAnaliseConta> {};
