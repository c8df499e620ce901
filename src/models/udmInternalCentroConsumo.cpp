/*
 * Builds the fixed list of cost centres, keyed by integer, with a blank choice ahead of the ten
 * named ones.
 */
#include "models/udmInternalCentroConsumo.h"

namespace {
const int kLarguraDescricao = 200;
} // namespace

TdmInternalCentroConsumo::TdmInternalCentroConsumo(QObject *parent) : TdmBaseInternalDataset(parent) { DataModuleCreate(); }

void TdmInternalCentroConsumo::DefineFields()
{
    FCDS->ClearFieldDefs();
    // Integer codes sort by value, so 10 comes after 9, which text codes would not do.
    FCDS->AddFieldDef(QStringLiteral("Codigo"), TFieldType::ftInteger);
    FCDS->AddFieldDef(QStringLiteral("Descricao"), TFieldType::ftString, kLarguraDescricao);
    FCDS->CreateDataSet();
}

void TdmInternalCentroConsumo::FillRecords()
{
    // Code 0 has no text and stands for no centre chosen; named centres run from 1 to 10.
    AddRecord(0, QString());
    AddRecord(1, QStringLiteral("Berçário"));
    AddRecord(2, QStringLiteral("Enfermaria"));
    AddRecord(3, QStringLiteral("Apartamento"));
    AddRecord(4, QStringLiteral("Semi-UTI"));
    AddRecord(5, QStringLiteral("UTI"));
    AddRecord(6, QStringLiteral("Centro Cirúrgico"));
    AddRecord(7, QStringLiteral("Pronto Socorro"));
    AddRecord(8, QStringLiteral("Radiologia"));
    AddRecord(9, QStringLiteral("Laboratório"));
    AddRecord(10, QStringLiteral("Nutrição"));
}
