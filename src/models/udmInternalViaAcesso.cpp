/*
 * Builds the fixed list of access routes, a one-character text code with its text, created and
 * filled while the object is constructed.
 */
#include "models/udmInternalViaAcesso.h"

namespace {
const int kLarguraDescricao = 200;
} // namespace

TdmInternalViaAcesso::TdmInternalViaAcesso(QObject *parent) : TdmBaseInternalDataset(parent) { DataModuleCreate(); }

void TdmInternalViaAcesso::DefineFields()
{
    FCDS->ClearFieldDefs();
    FCDS->AddFieldDef(QStringLiteral("Codigo"), TFieldType::ftString, 1);
    FCDS->AddFieldDef(QStringLiteral("Descricao"), TFieldType::ftString, kLarguraDescricao);
    FCDS->CreateDataSet();
}

void TdmInternalViaAcesso::FillRecords()
{
    // The blank row has an empty code; the routes use the digits "1" to "3" as text.
    AddRecord(QString(), QString());
    AddRecord(QStringLiteral("1"), QStringLiteral("Única Via"));
    AddRecord(QStringLiteral("2"), QStringLiteral("Mesma Via"));
    AddRecord(QStringLiteral("3"), QStringLiteral("Diferentes Vias"));
}
