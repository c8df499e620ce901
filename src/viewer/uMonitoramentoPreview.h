#pragma once
// The previews of a MONITORAMENTO message: the ANS return file to an
// insurer is printed as the monitoring report; the insurer's own file to
// the ANS has no layout, so only its XML shows.

#include "reports/layouts/uqrMonitoramentoANOP.h"
#include "tiss/readers/uMonitoramentoXMLReader.h"
#include "viewer/uRespostaPreview.h"

class TDocumentoTISS;

class TMonitoramentoANOPPreview
    : public TRespostaPreviewDe<TMonitoramentoANOP, TMonitoramentoANOPDecoder, TqrMonitoramentoANOP> {};

class TMonitoramentoOPANPreview : public TBasePreview {
protected:
    void BindModel() override {}
};

struct TMonitoramentoPreviewFactory {
    // By the direction of the file; null when it is neither (shown as foreign XML).
    static std::unique_ptr<IPreviewStrategy> NewMonitoramentoPreview(const TDocumentoTISS &aXml);
};
