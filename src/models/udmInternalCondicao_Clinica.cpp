/*
 * Builds the fixed list of tooth conditions, each keyed by a single letter.
 */
#include "models/udmInternalCondicao_Clinica.h"

namespace {
const int kLarguraDescricao = 200;
} // namespace

TdmInternalCondicao_Clinica::TdmInternalCondicao_Clinica(QObject *parent) : TdmBaseInternalDataset(parent) { DataModuleCreate(); }

void TdmInternalCondicao_Clinica::DefineFields()
{
    FCDS->ClearFieldDefs();
    // One character is enough for the letters used; a longer code needs a wider column.
    FCDS->AddFieldDef(QStringLiteral("Codigo"), TFieldType::ftString, 1);
    FCDS->AddFieldDef(QStringLiteral("Descricao"), TFieldType::ftString, kLarguraDescricao);
    FCDS->CreateDataSet();
}

void TdmInternalCondicao_Clinica::FillRecords()
{
    // The letters are not always the initial of a unique word, and the rows follow no alphabetical
    // order, so look rows up by code.
    AddRecord(QStringLiteral("A"), QStringLiteral("Ausente"));
    AddRecord(QStringLiteral("E"), QStringLiteral("Extração Indicada"));
    AddRecord(QStringLiteral("H"), QStringLiteral("Hígido"));
    AddRecord(QStringLiteral("C"), QStringLiteral("Cariado"));
    AddRecord(QStringLiteral("R"), QStringLiteral("Restaurado"));
}
