/*
 * Builds the fixed list of expense kinds, an integer code with its text, from the constructor
 * onwards. It has no blank row, so the first row is already a real kind.
 */
#include "models/udmInternalTipoDespesa.h"

namespace {
const int kLarguraDescricao = 200;
} // namespace

TdmInternalTipoDespesa::TdmInternalTipoDespesa(QObject *parent) : TdmBaseInternalDataset(parent) { DataModuleCreate(); }

void TdmInternalTipoDespesa::DefineFields()
{
    FCDS->ClearFieldDefs();
    FCDS->AddFieldDef(QStringLiteral("Codigo"), TFieldType::ftInteger);
    FCDS->AddFieldDef(QStringLiteral("Descricao"), TFieldType::ftString, kLarguraDescricao);
    FCDS->CreateDataSet();
}

void TdmInternalTipoDespesa::FillRecords()
{
    AddRecord(1, QStringLiteral("Gases Medicinais"));
    AddRecord(2, QStringLiteral("Medicamentos"));
    AddRecord(3, QStringLiteral("Materiais"));
    // The codes are not contiguous: the fourth row has code 5, so a row's position must not be
    // used as its code.
    AddRecord(5, QStringLiteral("Diárias"));
    AddRecord(7, QStringLiteral("Taxas e aluguéis"));
    AddRecord(8, QStringLiteral("OPME"));
}
