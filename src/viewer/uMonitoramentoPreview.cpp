/*
 * Chooses the preview of a monitoring message by its direction: a printed report for the ANS
 * return, XML alone for the insurer's file, otherwise null.
 */
#include "viewer/uMonitoramentoPreview.h"

#include "tiss/readers/uIdentificadorMensagem.h"

std::unique_ptr<IPreviewStrategy> TMonitoramentoPreviewFactory::NewMonitoramentoPreview(const TDocumentoTISS &aXml)
{
    switch (TIdentificadorMensagem::TipoMonitoramento(aXml)) {
    case TTipoMonitoramento::tmnOperadoraANS: return std::make_unique<TMonitoramentoOPANPreview>();
    case TTipoMonitoramento::tmnANSOperadora: return std::make_unique<TMonitoramentoANOPPreview>();
    default: return nullptr;
    }
}
