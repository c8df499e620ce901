/*
 * Holds two separate code lists of care types, one with integer codes and one with text codes.
 * Both follow the same steps: the constructor runs the set-up, one override creates the columns
 * and the other adds the rows in list order. The lists share no rows, so code 1 of one has nothing
 * to do with "1" of the other.
 */
#include "models/udmInternalTipoAtendimento.h"

TdmInternalTipoAtendimento::TdmInternalTipoAtendimento(QObject *parent) : TdmBaseInternalDataset(parent)
{
    // Called from this constructor's body, where virtual calls already reach this class's
    // overrides.
    DataModuleCreate();
}

void TdmInternalTipoAtendimento::DefineFields()
{
    FCDS->ClearFieldDefs();
    FCDS->AddFieldDef(QStringLiteral("Codigo"), TFieldType::ftInteger);
    FCDS->AddFieldDef(QStringLiteral("Descricao"), TFieldType::ftString, 200);
    FCDS->CreateDataSet();
}

void TdmInternalTipoAtendimento::FillRecords()
{
    // The order of the rows matters because some codes repeat: 14 comes first as "Admissional" and
    // later as "Saúde Ocupacional - Admissional", so swapping them changes which text a first
    // match gives.
    static const struct {
        int Codigo;
        const char *Descricao;
    } kLinhas[] = {
        {0, ""},
        {1, "Remoção"},
        {2, "Pequena Cirurgia"},
        {3, "Terapias"},
        {4, "Consulta"},
        {5, "Exames (englobando exame radiológico)"},
        {6, "Atendimento Domiciliar"},
        {7, "Internação"},
        {8, "Quimioterapia"},
        {9, "Radioterapia"},
        {10, "Terapia Renal Substitutiva (TRS)"},
        {11, "Pronto Socorro"},
        {12, "Ocupacional - Inativado na versão 3.02.00"},
        {13, "Pequenos atendimentos"},
        {14, "Admissional"},
        {15, "Demissional"},
        {16, "Periódico"},
        {17, "Retorno ao trabalho"},
        {18, "Mudança de função"},
        {14, "Saúde Ocupacional - Admissional"},
        {15, "Saúde Ocupacional - Demissional"},
        {16, "Saúde Ocupacional - Periódico"},
        {17, "Saúde Ocupacional - Retorno ao trabalho"},
        {18, "Saúde Ocupacional - Mudança de função"},
        {19, "Saúde Ocupacional - Promoção a saúde"},
        {20, "Saúde Ocupacional - Beneficiário novo"},
        {21, "Saúde Ocupacional - Assistência a demitidos"},
        {22, "Telesaúde"},
        {23, "Exame"},
    };
    // The narrow literals must hold UTF-8 bytes, or accented texts such as "Remoção" come out
    // garbled.
    for (const auto &l : kLinhas) AddRecord(l.Codigo, QString::fromUtf8(l.Descricao));
}

TdmInternalTipoAtendimentoOdonto::TdmInternalTipoAtendimentoOdonto(QObject *parent) : TdmBaseInternalDataset(parent)
{
    DataModuleCreate();
}

void TdmInternalTipoAtendimentoOdonto::DefineFields()
{
    FCDS->ClearFieldDefs();
    // Codes are text here, so callers must compare with "1", not the number 1.
    FCDS->AddFieldDef(QStringLiteral("Codigo"), TFieldType::ftString, 2);
    FCDS->AddFieldDef(QStringLiteral("Descricao"), TFieldType::ftString, 200);
    FCDS->CreateDataSet();
}

void TdmInternalTipoAtendimentoOdonto::FillRecords()
{
    // The blank row has an empty code, where the integer list above uses 0.
    AddRecord(QString(), QString());
    AddRecord(QStringLiteral("1"), QStringLiteral("Tratamento Odontológico"));
    AddRecord(QStringLiteral("2"), QStringLiteral("Exame Radiológico"));
    AddRecord(QStringLiteral("3"), QStringLiteral("Ortodontia"));
    AddRecord(QStringLiteral("4"), QStringLiteral("Urgência / Emergência"));
    AddRecord(QStringLiteral("5"), QStringLiteral("Auditoria"));
}
