/*
 * Fills a party of the header; without identificacaoPrestador the provider fields keep their
 * values, while RegistroANS is assigned either way.
 */
#include "tiss/readers/uOrigemDestinoXMLReader.h"

void TOrigemDestinoXMLReader::ReadNode()
{
    if (const pugi::xml_node p = Filho(FXmlNode, "identificacaoPrestador")) {
        FModel->CNPJ = LerTexto(Filho(p, "CNPJ"));
        FModel->CPF = LerTexto(Filho(p, "CPF"));
        FModel->CodigoNaOperadora = LerTexto(Filho(p, "codigoPrestadorNaOperadora"));
    }
    FModel->RegistroANS = LerInteiro(Filho(FXmlNode, "registroANS"));
}
