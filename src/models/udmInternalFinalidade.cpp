/*
 * Builds the fixed list of treatment purposes, keyed by the integers 1 to 5.
 */
#include "models/udmInternalFinalidade.h"

namespace {
const int kLarguraDescricao = 200;
} // namespace

TdmInternalFinalidade::TdmInternalFinalidade(QObject *parent) : TdmBaseInternalDataset(parent) { DataModuleCreate(); }

void TdmInternalFinalidade::DefineFields()
{
    FCDS->ClearFieldDefs();
    FCDS->AddFieldDef(QStringLiteral("Codigo"), TFieldType::ftInteger);
    FCDS->AddFieldDef(QStringLiteral("Descricao"), TFieldType::ftString, kLarguraDescricao);
    FCDS->CreateDataSet();
}

void TdmInternalFinalidade::FillRecords()
{
    // There is no blank row and no code 0, so a field holding 0 or null matches no entry in this
    // list.
    AddRecord(1, QStringLiteral("Curativa"));
    AddRecord(2, QStringLiteral("Neoadjuvante"));
    AddRecord(3, QStringLiteral("Adjuvante"));
    AddRecord(4, QStringLiteral("Paliativa"));
    AddRecord(5, QStringLiteral("Controle"));
}
