/*
 * Builds the fixed list of lymph node terms, keyed by integer, with the blank choice added last.
 */
#include "models/udmInternalTerminologiaNodulo.h"

namespace {
const int kLarguraDescricao = 200;
} // namespace

TdmInternalTerminologiaNodulo::TdmInternalTerminologiaNodulo(QObject *parent) : TdmBaseInternalDataset(parent) { DataModuleCreate(); }

void TdmInternalTerminologiaNodulo::DefineFields()
{
    FCDS->ClearFieldDefs();
    FCDS->AddFieldDef(QStringLiteral("Codigo"), TFieldType::ftInteger);
    FCDS->AddFieldDef(QStringLiteral("Descricao"), TFieldType::ftString, kLarguraDescricao);
    FCDS->CreateDataSet();
}

void TdmInternalTerminologiaNodulo::FillRecords()
{
    AddRecord(1, QStringLiteral("N1"));
    AddRecord(2, QStringLiteral("N2"));
    AddRecord(3, QStringLiteral("N3"));
    // Codes 1 to 3 match the digit of their term, but N0 is 4 and Nx is 5, so the digit cannot be
    // taken from the code.
    AddRecord(4, QStringLiteral("N0"));
    AddRecord(5, QStringLiteral("Nx"));
    AddRecord(8, QStringLiteral("Não se aplica"));
    AddRecord(9, QStringLiteral("Sem informação"));
    // Code 0 is the blank choice, not N0.
    AddRecord(0, QString());
}
