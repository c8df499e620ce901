/*
 * Builds the fixed five-step performance scale, keyed by the integer grade itself.
 */
#include "models/udmInternalEcog.h"

namespace {
const int kLarguraDescricao = 200;
} // namespace

TdmInternalEcog::TdmInternalEcog(QObject *parent) : TdmBaseInternalDataset(parent) { DataModuleCreate(); }

void TdmInternalEcog::DefineFields()
{
    FCDS->ClearFieldDefs();
    FCDS->AddFieldDef(QStringLiteral("Codigo"), TFieldType::ftInteger);
    FCDS->AddFieldDef(QStringLiteral("Descricao"), TFieldType::ftString, kLarguraDescricao);
    FCDS->CreateDataSet();
}

void TdmInternalEcog::FillRecords()
{
    // Grade 0 is a real answer, the fully active patient, and the list has no blank row. Code that
    // treats 0 as not filled in would lose this grade.
    AddRecord(0, QStringLiteral("Totalmente ativo"));
    AddRecord(1, QStringLiteral("Não exerce atividade física"));
    AddRecord(2, QStringLiteral("Caminha e é capaz de realizar atividade de autocuidado"));
    AddRecord(3, QStringLiteral("Capacidade de autocuidado limitada"));
    AddRecord(4, QStringLiteral("Completamente dependente"));
}
