/*
 * Builds the fixed list of accommodation codes and their texts, with the columns defined in one
 * step and the rows added in another.
 */
#include "models/udmInternalAcomodacao.h"

namespace {
// Width of the Descricao column only; Codigo has its own width below.
const int kLarguraDescricao = 200;
} // namespace

// The call sits in this constructor's body because a virtual call made from here reaches the
// overrides below, while one made from the base constructor would not.
TdmInternalAcomodacao::TdmInternalAcomodacao(QObject *parent) : TdmBaseInternalDataset(parent) { DataModuleCreate(); }

void TdmInternalAcomodacao::DefineFields()
{
    // Old definitions are cleared first so that a second run does not add the same columns again,
    // and both columns must be defined before the dataset is created.
    FCDS->ClearFieldDefs();
    // Codes are text of at most two characters, so a code such as 100 would need a wider column.
    // As text, "11" also sorts before "2".
    FCDS->AddFieldDef(QStringLiteral("Codigo"), TFieldType::ftString, 2);
    FCDS->AddFieldDef(QStringLiteral("Descricao"), TFieldType::ftString, kLarguraDescricao);
    FCDS->CreateDataSet();
}

void TdmInternalAcomodacao::FillRecords()
{
    // Codes carry no leading zero, so a lookup must use "1" and not "01". There is no blank row
    // here, unlike several of the other lists.
    AddRecord(QStringLiteral("1"), QStringLiteral("Enfermaria"));
    AddRecord(QStringLiteral("2"), QStringLiteral("Quarto particular"));
    AddRecord(QStringLiteral("3"), QStringLiteral("UTI"));
    AddRecord(QStringLiteral("4"), QStringLiteral("Enfermaria dois leitos"));
    AddRecord(QStringLiteral("5"), QStringLiteral("One Day clinic"));
    AddRecord(QStringLiteral("6"), QStringLiteral("Unidade intermediaria"));
    AddRecord(QStringLiteral("7"), QStringLiteral("Apartamento"));
    AddRecord(QStringLiteral("8"), QStringLiteral("Ambulatório"));
    // Numbering jumps from 8 to 11 and has further gaps later, so a row's place in the list cannot
    // stand for its code.
    AddRecord(QStringLiteral("11"), QStringLiteral("Apartamento luxo"));
    AddRecord(QStringLiteral("12"), QStringLiteral("Apartamento Simples"));
    AddRecord(QStringLiteral("13"), QStringLiteral("Apartamento Standard"));
    AddRecord(QStringLiteral("14"), QStringLiteral("Apartamento Suíte"));
    AddRecord(QStringLiteral("15"), QStringLiteral("Apartamento com alojamento conjunto"));
    AddRecord(QStringLiteral("21"), QStringLiteral("Berçário normal"));
    AddRecord(QStringLiteral("22"), QStringLiteral("Berçário patológico / prematuro"));
    AddRecord(QStringLiteral("23"), QStringLiteral("Berçário patológico com isolamento"));
    AddRecord(QStringLiteral("31"), QStringLiteral("Enfermaria (3 leitos) "));
    AddRecord(QStringLiteral("32"), QStringLiteral("Enfermaria (4 ou mais leitos) "));
    AddRecord(QStringLiteral("33"), QStringLiteral("Enfermaria com alojamento conjunto"));
    AddRecord(QStringLiteral("34"), QStringLiteral("Hospital Dia"));
    AddRecord(QStringLiteral("35"), QStringLiteral("Isolamento"));
    AddRecord(QStringLiteral("41"), QStringLiteral("Quarto Coletivo (2 leitos) "));
    AddRecord(QStringLiteral("42"), QStringLiteral("Quarto privativo"));
    AddRecord(QStringLiteral("43"), QStringLiteral("Quarto com alojamento conjunto"));
    AddRecord(QStringLiteral("51"), QStringLiteral("UTI Adulto"));
    AddRecord(QStringLiteral("52"), QStringLiteral("UTI Pediátrica"));
    AddRecord(QStringLiteral("53"), QStringLiteral("UTI Neo-Natal"));
    AddRecord(QStringLiteral("54"), QStringLiteral("TSI - Unidade de Terapia semi-Intensiva"));
    AddRecord(QStringLiteral("55"), QStringLiteral("Unidade coronariana"));
    AddRecord(QStringLiteral("61"), QStringLiteral("Outras diárias"));
}
