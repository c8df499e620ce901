/*
 * Walks from the document root to the annex container, requiring every step, so the caller gets
 * the container or an exception.
 */
#include "tiss/readers/uLoteAnexosDecoder.h"

#include "tiss/readers/uDocumentoTISS.h"

pugi::xml_node TLoteAnexoBaseDecoder::AnexosGuiasTISS() const
{
    if (!FXmlDocument) throw EVelmorante(QStringLiteral("System Error: FXmlDocument not assigned"));
    const pugi::xml_node ppo = FilhoObrigatorio(FXmlDocument->Raiz(), "prestadorParaOperadora");
    return FilhoObrigatorio(FilhoObrigatorio(ppo, "loteAnexos"), "AnexosGuiasTISS");
}
