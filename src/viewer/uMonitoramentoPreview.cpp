#include "viewer/uMonitoramentoPreview.h"

#include "tiss/readers/uIdentificadorMensagem.h"

TMonitoramentoANOPPreview::TMonitoramentoANOPPreview()
{
    auto layout = std::make_unique<TqrMonitoramentoANOP>();
    FLayout = layout.get();
    AddReport(std::move(layout));
}

void TMonitoramentoANOPPreview::setXml(const TDocumentoTISS &aXml, const TDocumentoTISS &xmlResponse)
{
    TBasePreview::setXml(aXml, xmlResponse);
    TMonitoramentoANOPDecoder(aXml, &FModel).Decode();
}

std::unique_ptr<IPreviewStrategy> TMonitoramentoPreviewFactory::NewMonitoramentoPreview(const TDocumentoTISS &aXml)
{
    switch (TIdentificadorMensagem::TipoMonitoramento(aXml)) {
    case TTipoMonitoramento::tmnOperadoraANS: return std::make_unique<TMonitoramentoOPANPreview>();
    case TTipoMonitoramento::tmnANSOperadora: return std::make_unique<TMonitoramentoANOPPreview>();
    default: return nullptr;
    }
}
