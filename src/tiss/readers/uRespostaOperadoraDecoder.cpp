/*
 * Shared guards of the answer decoders, which turn a missing document or model into an exception
 * before it is dereferenced.
 */
#include "tiss/readers/uRespostaOperadoraDecoder.h"

#include "tiss/readers/uDocumentoTISS.h"

pugi::xml_node TRespostaOperadoraBaseDecoder::Corpo(const char *aContainer) const
{
    if (!FXmlDocument) throw EVelmorante(QStringLiteral("System Error: FXmlDocument not assigned"));
    // The inner lookup runs first, so a missing operadoraParaPrestador is reported before the
    // container.
    return FilhoObrigatorio(FilhoObrigatorio(FXmlDocument->Raiz(), "operadoraParaPrestador"), aContainer);
}

void TRespostaOperadoraBaseDecoder::ExigirModelo(const void *aModelo, const char *aCampo)
{
    if (!aModelo) throw EVelmorante(QStringLiteral("System Error: %1 not assigned").arg(QLatin1String(aCampo)));
}
