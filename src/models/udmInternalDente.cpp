/*
 * Builds the tooth list from the shared Dentes table, after a blank first row.
 */
#include "models/udmInternalDente.h"

#include "models/uListasTISS.h"

namespace {
const int kLarguraDescricao = 200;
} // namespace

TdmInternalDente::TdmInternalDente(QObject *parent) : TdmBaseInternalDataset(parent) { DataModuleCreate(); }

void TdmInternalDente::DefineFields()
{
    FCDS->ClearFieldDefs();
    FCDS->AddFieldDef(QStringLiteral("Codigo"), TFieldType::ftString, 2);
    FCDS->AddFieldDef(QStringLiteral("Descricao"), TFieldType::ftString, kLarguraDescricao);
    FCDS->CreateDataSet();
}

void TdmInternalDente::FillRecords()
{
    // The blank row has an empty code, which lets a tooth be left unchosen.
    AddRecord(QString(), QString());
    // Codes and names are decoded as UTF-8, which keeps accented letters intact.
    for (const TItemLista &i : Dentes()) AddRecord(QString::fromUtf8(i.Codigo), QString::fromUtf8(i.Descricao));
}
