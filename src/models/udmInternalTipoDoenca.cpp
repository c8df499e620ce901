/*
 * Builds the short list of illness kinds, keyed by a letter instead of a number.
 */
#include "models/udmInternalTipoDoenca.h"

namespace {
const int kLarguraDescricao = 200;
} // namespace

TdmInternalTipoDoenca::TdmInternalTipoDoenca(QObject *parent) : TdmBaseInternalDataset(parent) { DataModuleCreate(); }

void TdmInternalTipoDoenca::DefineFields()
{
    FCDS->ClearFieldDefs();
    // One character is enough for "A" and "C"; a longer code needs a wider column.
    FCDS->AddFieldDef(QStringLiteral("Codigo"), TFieldType::ftString, 1);
    FCDS->AddFieldDef(QStringLiteral("Descricao"), TFieldType::ftString, kLarguraDescricao);
    FCDS->CreateDataSet();
}

void TdmInternalTipoDoenca::FillRecords()
{
    // The blank row has an empty code.
    AddRecord(QString(), QString());
    AddRecord(QStringLiteral("A"), QStringLiteral("Aguda"));
    AddRecord(QStringLiteral("C"), QStringLiteral("Crônica"));
}
