/*
 * Builds the fixed list of chemotherapy lines, an integer code with its text, created and filled
 * while the object is constructed.
 */
#include "models/udmInternalTipoQuimioterapia.h"

namespace {
const int kLarguraDescricao = 200;
} // namespace

TdmInternalTipoQuimioterapia::TdmInternalTipoQuimioterapia(QObject *parent) : TdmBaseInternalDataset(parent) { DataModuleCreate(); }

void TdmInternalTipoQuimioterapia::DefineFields()
{
    FCDS->ClearFieldDefs();
    FCDS->AddFieldDef(QStringLiteral("Codigo"), TFieldType::ftInteger);
    FCDS->AddFieldDef(QStringLiteral("Descricao"), TFieldType::ftString, kLarguraDescricao);
    FCDS->CreateDataSet();
}

void TdmInternalTipoQuimioterapia::FillRecords()
{
    AddRecord(0, QString());
    AddRecord(1, QStringLiteral("1ª Linha"));
    AddRecord(2, QStringLiteral("2ª Linha"));
    AddRecord(3, QStringLiteral("3ª Linha"));
    // Code 4 gathers the lines after the third, so the code equals the line number only for 1 to
    // 3.
    AddRecord(4, QStringLiteral("Outras Linhas"));
}
