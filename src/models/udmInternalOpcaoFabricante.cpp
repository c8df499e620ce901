/*
 * Builds the fixed list of manufacturer preferences, keyed by integer, with a blank choice first.
 */
#include "models/udmInternalOpcaoFabricante.h"

namespace {
const int kLarguraDescricao = 200;
} // namespace

TdmInternalOpcaoFabricante::TdmInternalOpcaoFabricante(QObject *parent) : TdmBaseInternalDataset(parent) { DataModuleCreate(); }

void TdmInternalOpcaoFabricante::DefineFields()
{
    FCDS->ClearFieldDefs();
    FCDS->AddFieldDef(QStringLiteral("Codigo"), TFieldType::ftInteger);
    FCDS->AddFieldDef(QStringLiteral("Descricao"), TFieldType::ftString, kLarguraDescricao);
    FCDS->CreateDataSet();
}

void TdmInternalOpcaoFabricante::FillRecords()
{
    // Code 0 has no text and means no preference chosen; from 1 to 3 the code equals the rank, so
    // 2 is the second option.
    AddRecord(0, QString());
    AddRecord(1, QStringLiteral("Primeira opção de fabricante"));
    AddRecord(2, QStringLiteral("Segunda opção de fabricante"));
    AddRecord(3, QStringLiteral("Terceira opção de fabricante"));
}
