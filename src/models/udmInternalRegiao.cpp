/*
 * Builds the list of mouth regions from the shared Regioes table, after a blank first row.
 */
#include "models/udmInternalRegiao.h"

#include "models/uListasTISS.h"

namespace {
const int kLarguraDescricao = 200;
} // namespace

TdmInternalRegiao::TdmInternalRegiao(QObject *parent) : TdmBaseInternalDataset(parent) { DataModuleCreate(); }

void TdmInternalRegiao::DefineFields()
{
    FCDS->ClearFieldDefs();
    // Codes may take up to five characters here, against two for teeth.
    FCDS->AddFieldDef(QStringLiteral("Codigo"), TFieldType::ftString, 5);
    FCDS->AddFieldDef(QStringLiteral("Descricao"), TFieldType::ftString, kLarguraDescricao);
    FCDS->CreateDataSet();
}

void TdmInternalRegiao::FillRecords()
{
    // The empty code lets the region be left unchosen.
    AddRecord(QString(), QString());
    for (const TItemLista &i : Regioes()) AddRecord(QString::fromUtf8(i.Codigo), QString::fromUtf8(i.Descricao));
}
