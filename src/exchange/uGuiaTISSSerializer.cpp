/*
 * Both factory calls build the same serializer; the internal one switches off the sequence
 * increment before handing it over, so the two differ in numbering alone.
 */
#include "exchange/uGuiaTISSSerializer.h"

#include "exchange/GuiaUtilsRavendilo.h"

std::unique_ptr<TGuiaTISSSerializer> TGuiaTISSSerializerFactory::NewSerializer(Dataset &Guia, Dataset *ItemGuia)
{
    return std::make_unique<TRavendiloGuiaTISSSerializer>(Guia, ItemGuia);
}

std::unique_ptr<TGuiaTISSSerializer> TGuiaTISSSerializerFactory::NewInternalSerializer(Dataset &Guia, Dataset *ItemGuia)
{
    auto serializer = NewSerializer(Guia, ItemGuia);
    serializer->setIncrementaSequencial(false);
    return serializer;
}
