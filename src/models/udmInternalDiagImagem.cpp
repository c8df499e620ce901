/*
 * Builds the fixed list of imaging methods, keyed by integer, with a blank choice first.
 */
#include "models/udmInternalDiagImagem.h"

namespace {
const int kLarguraDescricao = 200;
} // namespace

TdmInternalDiagImagem::TdmInternalDiagImagem(QObject *parent) : TdmBaseInternalDataset(parent) { DataModuleCreate(); }

void TdmInternalDiagImagem::DefineFields()
{
    FCDS->ClearFieldDefs();
    FCDS->AddFieldDef(QStringLiteral("Codigo"), TFieldType::ftInteger);
    FCDS->AddFieldDef(QStringLiteral("Descricao"), TFieldType::ftString, kLarguraDescricao);
    FCDS->CreateDataSet();
}

void TdmInternalDiagImagem::FillRecords()
{
    // Code 0 carries no text, so the named methods start at 1.
    AddRecord(0, QString());
    AddRecord(1, QStringLiteral("Tomografia"));
    AddRecord(2, QStringLiteral("Ressonância Magnética"));
    AddRecord(3, QStringLiteral("Raio-X"));
    // The catch-all entry is 4 and is not the last: 5 and 6 are named methods, so do not test for
    // it by position.
    AddRecord(4, QStringLiteral("Outras"));
    AddRecord(5, QStringLiteral("Ultrassonografia"));
    AddRecord(6, QStringLiteral("PET"));
}
