/*
 * Builds the list of units of measure by copying a shared list behind a blank row.
 */
#include "models/udmInternalUnidadeMedida.h"

#include "models/uListasTISS.h"

namespace {
const int kLarguraDescricao = 200;
} // namespace

TdmInternalUnidadeMedida::TdmInternalUnidadeMedida(QObject *parent) : TdmBaseInternalDataset(parent) { DataModuleCreate(); }

void TdmInternalUnidadeMedida::DefineFields()
{
    FCDS->ClearFieldDefs();
    // The code stays text to keep its leading zeros: as an integer, "001" would become 1 and no
    // longer match.
    FCDS->AddFieldDef(QStringLiteral("Codigo"), TFieldType::ftString, 3);
    FCDS->AddFieldDef(QStringLiteral("Descricao"), TFieldType::ftString, kLarguraDescricao);
    FCDS->CreateDataSet();
}

void TdmInternalUnidadeMedida::FillRecords()
{
    AddRecord(QString(), QString());
    for (const TItemLista &i : UnidadesMedida()) AddRecord(QString::fromUtf8(i.Codigo), QString::fromUtf8(i.Descricao));
}
