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
#include "viewer/uRespostaPreview.h"

// The statement's layout also gets the register of the message's insurer
// (TBasePreview::FillReports), which an error answer prints in place of the
// statement's own.
// The model is decoded for the layout alone: a statement's guides that the
// form never prints are not read (a large statement holds more of them than
// the whole document).
template <typename TModelo, typename TDecoder, typename TLayout>
class TDemonstrativoPreview : public TRespostaPreviewDe<TModelo, TDecoder, TLayout> {
protected:
    void Decodifica(const TDocumentoTISS &Mensagem, TModelo &Modelo) override
    {
        TDecoder d(Mensagem, &Modelo);
        d.SetSomenteLayout(true);
        d.Decode();
    }
};

class TDemonstrativoPagamentoPreview
    : public TDemonstrativoPreview<TDemonstrativoPagamento, TDemonstrativoPagamentoDecoder, TqrDemonstrativoPagamento> {};
class TDemonstrativoPagamentoOdontoPreview
    : public TDemonstrativoPreview<TDemonstrativoPagamento, TDemonstrativoPagamentoOdontoDecoder,
                                   TqrDemonstrativoPagamentoOdonto> {};
class TDemonstrativoAnaliseContaPreview
    : public TDemonstrativoPreview<TDemonsTrativoAnaliseContaList, TDemonstrativoAnaliseContaDecoder,
                                   TqrDemonstrativoAnaliseConta> {};
