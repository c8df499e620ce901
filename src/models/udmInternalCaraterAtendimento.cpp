/*
 * Builds the two-row list that tells elective care from urgent care.
 */
#include "models/udmInternalCaraterAtendimento.h"

namespace {
const int kLarguraDescricao = 200;
} // namespace

TdmInternalCaraterAtendimento::TdmInternalCaraterAtendimento(QObject *parent) : TdmBaseInternalDataset(parent) { DataModuleCreate(); }

void TdmInternalCaraterAtendimento::DefineFields()
{
    FCDS->ClearFieldDefs();
    // The codes are one-character text, not integers.
    FCDS->AddFieldDef(QStringLiteral("Codigo"), TFieldType::ftString, 1);
    FCDS->AddFieldDef(QStringLiteral("Descricao"), TFieldType::ftString, kLarguraDescricao);
    FCDS->CreateDataSet();
}

void TdmInternalCaraterAtendimento::FillRecords()
{
    // The letter E or U is part of the description; the stored code is "1" or "2".
    AddRecord(QStringLiteral("1"), QStringLiteral("E Eletiva"));
    AddRecord(QStringLiteral("2"), QStringLiteral("U Urgência/Emergência"));
}
