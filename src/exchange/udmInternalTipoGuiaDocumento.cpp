/*
 * Builds the in-memory list of the three guide natures, each with its code and description.
 */
#include "exchange/udmInternalTipoGuiaDocumento.h"

TdmInternalTipoGuiaDocumento::TdmInternalTipoGuiaDocumento(QObject *parent) : TdmBaseInternalDataset(parent)
{
    DataModuleCreate();
}

void TdmInternalTipoGuiaDocumento::DefineFields()
{
    FCDS->ClearFieldDefs();
    FCDS->AddFieldDef(QStringLiteral("Codigo"), TFieldType::ftInteger);
    FCDS->AddFieldDef(QStringLiteral("Descricao"), TFieldType::ftString, 128);
    FCDS->CreateDataSet();
}

void TdmInternalTipoGuiaDocumento::FillRecords()
{
    // The codes are written out, so the order of these lines does not decide them.
    AddRecord(1, QStringLiteral("Solicitação"));
    AddRecord(2, QStringLiteral("Faturamento"));
    AddRecord(3, QStringLiteral("Recurso Glosa"));
}
