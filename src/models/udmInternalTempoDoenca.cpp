/*
 * Builds the fixed list of time units, keyed by the letters A, M and D, with a blank choice first.
 */
#include "models/udmInternalTempoDoenca.h"

namespace {
const int kLarguraDescricao = 200;
} // namespace

TdmInternalTempoDoenca::TdmInternalTempoDoenca(QObject *parent) : TdmBaseInternalDataset(parent) { DataModuleCreate(); }

void TdmInternalTempoDoenca::DefineFields()
{
    FCDS->ClearFieldDefs();
    FCDS->AddFieldDef(QStringLiteral("Codigo"), TFieldType::ftString, 1);
    FCDS->AddFieldDef(QStringLiteral("Descricao"), TFieldType::ftString, kLarguraDescricao);
    FCDS->CreateDataSet();
}

void TdmInternalTempoDoenca::FillRecords()
{
    AddRecord(QString(), QString());
    // The code gives only the unit, so a duration also needs its number: 2 with "M" is two months.
    AddRecord(QStringLiteral("A"), QStringLiteral("Anos"));
    AddRecord(QStringLiteral("M"), QStringLiteral("Meses"));
    AddRecord(QStringLiteral("D"), QStringLiteral("Dias"));
}
