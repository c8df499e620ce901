/*
 * Builds the fixed list of admission regimes, keyed by integer, with a blank choice first.
 */
#include "models/udmInternalRegimeInternacao.h"

namespace {
const int kLarguraDescricao = 200;
} // namespace

TdmInternalRegimeInternacao::TdmInternalRegimeInternacao(QObject *parent) : TdmBaseInternalDataset(parent) { DataModuleCreate(); }

void TdmInternalRegimeInternacao::DefineFields()
{
    FCDS->ClearFieldDefs();
    FCDS->AddFieldDef(QStringLiteral("Codigo"), TFieldType::ftInteger);
    FCDS->AddFieldDef(QStringLiteral("Descricao"), TFieldType::ftString, kLarguraDescricao);
    FCDS->CreateDataSet();
}

void TdmInternalRegimeInternacao::FillRecords()
{
    // Code 0 has no text, so a regime is chosen only from 1 up; day hospital, 2, is separate from
    // hospital, 1.
    AddRecord(0, QString());
    AddRecord(1, QStringLiteral("Hospital"));
    AddRecord(2, QStringLiteral("Hospital-Dia"));
    AddRecord(3, QStringLiteral("Domiciliar"));
}
