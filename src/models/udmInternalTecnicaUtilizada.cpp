/*
 * Builds the fixed list of surgical techniques, keyed by one-character text, with a blank choice
 * first.
 */
#include "models/udmInternalTecnicaUtilizada.h"

namespace {
const int kLarguraDescricao = 200;
} // namespace

TdmInternalTecnicaUtilizada::TdmInternalTecnicaUtilizada(QObject *parent) : TdmBaseInternalDataset(parent) { DataModuleCreate(); }

void TdmInternalTecnicaUtilizada::DefineFields()
{
    FCDS->ClearFieldDefs();
    FCDS->AddFieldDef(QStringLiteral("Codigo"), TFieldType::ftString, 1);
    FCDS->AddFieldDef(QStringLiteral("Descricao"), TFieldType::ftString, kLarguraDescricao);
    FCDS->CreateDataSet();
}

void TdmInternalTecnicaUtilizada::FillRecords()
{
    // The unchosen technique has an empty code, not "0" as a numeric list would use, so test it
    // for emptiness.
    AddRecord(QString(), QString());
    AddRecord(QStringLiteral("1"), QStringLiteral("Convencional"));
    AddRecord(QStringLiteral("2"), QStringLiteral("Videolaparoscopia"));
    AddRecord(QStringLiteral("3"), QStringLiteral("Robótica"));
}
