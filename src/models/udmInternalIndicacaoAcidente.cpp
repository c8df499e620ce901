/*
 * Builds the fixed list of accident indications, keyed by one-character text, with a blank choice
 * first.
 */
#include "models/udmInternalIndicacaoAcidente.h"

namespace {
const int kLarguraDescricao = 200;
} // namespace

TdmInternalIndicacaoAcidente::TdmInternalIndicacaoAcidente(QObject *parent) : TdmBaseInternalDataset(parent) { DataModuleCreate(); }

void TdmInternalIndicacaoAcidente::DefineFields()
{
    FCDS->ClearFieldDefs();
    FCDS->AddFieldDef(QStringLiteral("Codigo"), TFieldType::ftString, 1);
    FCDS->AddFieldDef(QStringLiteral("Descricao"), TFieldType::ftString, kLarguraDescricao);
    FCDS->CreateDataSet();
}

void TdmInternalIndicacaoAcidente::FillRecords()
{
    // The blank choice has an empty code because "0" is taken by work accidents; reading the codes
    // as integers could confuse the two.
    AddRecord(QString(), QString());
    AddRecord(QStringLiteral("0"), QStringLiteral("Trabalho"));
    AddRecord(QStringLiteral("1"), QStringLiteral("Trânsito"));
    AddRecord(QStringLiteral("2"), QStringLiteral("Outros Acidentes"));
    // No accident is an explicit answer with code "9", distinct from the blank row.
    AddRecord(QStringLiteral("9"), QStringLiteral("Não Acidentes"));
}
