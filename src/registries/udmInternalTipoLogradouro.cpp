/*
 * Builds a code and description list of street types from the array that TiposLogradouro returns,
 * after removing the dataset's BeforePost handler; the removal must come before the loop, because
 * each added row is posted through that handler.
 */
#include "registries/udmInternalTipoLogradouro.h"

#include "registries/uListasCadastro.h"

TdmInternalTipoLogradouro::TdmInternalTipoLogradouro(QObject *parent) : TdmBaseInternalDataset(parent) { DataModuleCreate(); }

void TdmInternalTipoLogradouro::DefineFields()
{
    FCDS->ClearFieldDefs();
    FCDS->AddFieldDef(QStringLiteral("Codigo"), TFieldType::ftString, 3);
    FCDS->AddFieldDef(QStringLiteral("Descricao"), TFieldType::ftString, 128);
    FCDS->CreateDataSet();
}

void TdmInternalTipoLogradouro::FillRecords()
{
    // The names stay plain, without the code in front.
    FCDS->BeforePost = nullptr;
    const TItemLista *l = TiposLogradouro();
    for (int i = 0; i < TiposLogradouroCount(); ++i)
        AddRecord(QString::fromLatin1(l[i].Codigo), QString::fromUtf8(l[i].Descricao));
}
