/*
 * Builds the fixed list of tumour terms, pairing an integer code with its text. The constructor
 * runs the set-up, and the overrides then give the columns and the rows.
 */
#include "models/udmInternalTerminologiaTumor.h"

namespace {
const int kLarguraDescricao = 200;
} // namespace

TdmInternalTerminologiaTumor::TdmInternalTerminologiaTumor(QObject *parent) : TdmBaseInternalDataset(parent) { DataModuleCreate(); }

void TdmInternalTerminologiaTumor::DefineFields()
{
    FCDS->ClearFieldDefs();
    FCDS->AddFieldDef(QStringLiteral("Codigo"), TFieldType::ftInteger);
    FCDS->AddFieldDef(QStringLiteral("Descricao"), TFieldType::ftString, kLarguraDescricao);
    FCDS->CreateDataSet();
}

void TdmInternalTerminologiaTumor::FillRecords()
{
    AddRecord(1, QStringLiteral("T1"));
    AddRecord(2, QStringLiteral("T2"));
    AddRecord(3, QStringLiteral("T3"));
    AddRecord(4, QStringLiteral("T4"));
    // T0 has code 5, after T4, so a code cannot be worked out from the digit in its text.
    AddRecord(5, QStringLiteral("T0"));
    AddRecord(6, QStringLiteral("Tis"));
    AddRecord(7, QStringLiteral("Tx"));
    AddRecord(8, QStringLiteral("Não se aplica"));
    AddRecord(9, QStringLiteral("Sem informação"));
    // The blank row carries code 0, not a null code.
    AddRecord(0, QString());
}
