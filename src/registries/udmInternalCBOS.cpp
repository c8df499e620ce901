/*
 * Builds a two-column list of codes and descriptions, copying each entry from the array that
 * OcupacoesCBOS returns, with OcupacoesCBOSCount as its length; codes are read as Latin-1 and
 * descriptions as UTF-8.
 */
#include "registries/udmInternalCBOS.h"

#include "registries/uListasCadastro.h"

TdmInternalCBOS::TdmInternalCBOS(QObject *parent) : TdmBaseInternalDataset(parent) { DataModuleCreate(); }

void TdmInternalCBOS::DefineFields()
{
    FCDS->ClearFieldDefs();
    FCDS->AddFieldDef(QStringLiteral("Codigo"), TFieldType::ftString, 6);
    FCDS->AddFieldDef(QStringLiteral("Descricao"), TFieldType::ftString, 128);
    FCDS->CreateDataSet();
}

void TdmInternalCBOS::FillRecords()
{
    const TItemLista *l = OcupacoesCBOS();
    for (int i = 0; i < OcupacoesCBOSCount(); ++i)
        AddRecord(QString::fromLatin1(l[i].Codigo), QString::fromUtf8(l[i].Descricao));
}
