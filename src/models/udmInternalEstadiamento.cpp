/*
 * Builds the fixed list of tumour stages, pairing an integer code with its Roman numeral.
 */
#include "models/udmInternalEstadiamento.h"

namespace {
const int kLarguraDescricao = 200;
} // namespace

TdmInternalEstadiamento::TdmInternalEstadiamento(QObject *parent) : TdmBaseInternalDataset(parent) { DataModuleCreate(); }

void TdmInternalEstadiamento::DefineFields()
{
    FCDS->ClearFieldDefs();
    FCDS->AddFieldDef(QStringLiteral("Codigo"), TFieldType::ftInteger);
    FCDS->AddFieldDef(QStringLiteral("Descricao"), TFieldType::ftString, kLarguraDescricao);
    FCDS->CreateDataSet();
}

void TdmInternalEstadiamento::FillRecords()
{
    // Code 0 is a real stage shown as "0", not a blank choice.
    AddRecord(0, QStringLiteral("0"));
    AddRecord(1, QStringLiteral("I"));
    AddRecord(2, QStringLiteral("II"));
    AddRecord(3, QStringLiteral("III"));
    AddRecord(4, QStringLiteral("IV"));
    // Code 5 means not applicable, so it must not be compared as a stage above IV, which is 4.
    AddRecord(5, QStringLiteral("Não se aplica"));
}
