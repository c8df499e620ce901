/*
 * Builds the fixed list of reasons for a missing validation code, keyed by integer, with a blank
 * choice first.
 */
#include "models/udmInternalAusenciaCodValidacao.h"

TdmInternalAusenciaCodValidacao::TdmInternalAusenciaCodValidacao(QObject *parent) : TdmBaseInternalDataset(parent)
{
    DataModuleCreate();
}

void TdmInternalAusenciaCodValidacao::DefineFields()
{
    FCDS->ClearFieldDefs();
    FCDS->AddFieldDef(QStringLiteral("Codigo"), TFieldType::ftInteger);
    // Narrower than the 200 used by most of these lists; reason 3 alone takes about 120
    // characters, so a longer text needs a wider column.
    FCDS->AddFieldDef(QStringLiteral("Descricao"), TFieldType::ftString, 128);
    FCDS->CreateDataSet();
}

void TdmInternalAusenciaCodValidacao::FillRecords()
{
    // Code 0 is the row with no text, so real reasons start at 1.
    AddRecord(0, QString());
    AddRecord(1, QStringLiteral("Beneficiário internado"));
    AddRecord(2, QStringLiteral("Beneficiário em situação de urgência/emergência"));
    AddRecord(3, QStringLiteral("Intermitência/Instabilidade de sistemas e regularização do atendimento após saída do "
                                "beneficiário do prestador de serviço"));
    AddRecord(4, QStringLiteral("Beneficiário se negou a transmitir o número do token"));
    AddRecord(5, QStringLiteral("Beneficiário em coleta domiciliar"));
    AddRecord(6, QStringLiteral("Material para exames enviado ao prestador por terceiros"));
    AddRecord(7, QStringLiteral("Beneficiário não possui celular"));
}
