/*
 * Builds a fixed list of Brazilian states with three text columns: numeric code, two-letter
 * abbreviation and name. The rows are literals in the code and are appended one by one, with a
 * blank row first and an entry for foreign countries last.
 */
#include "registries/udmInternalUF.h"

TdmInternalUF::TdmInternalUF(QObject *parent) : TdmBaseInternalDataset(parent) { DataModuleCreate(); }

void TdmInternalUF::DefineFields()
{
    FCDS->ClearFieldDefs();
    FCDS->AddFieldDef(QStringLiteral("Codigo"), TFieldType::ftString, 2);
    FCDS->AddFieldDef(QStringLiteral("UF"), TFieldType::ftString, 2);
    FCDS->AddFieldDef(QStringLiteral("Descricao"), TFieldType::ftString, 128);
    FCDS->CreateDataSet();
}

void TdmInternalUF::FillRecords()
{
    // The codes are text of two characters, the full width of their column, so a longer code needs
    // a wider field in DefineFields.
    static const char *const kLinhas[][3] = {
        {"", "", ""},
        {"11", "RO", "Rondônia"}, {"12", "AC", "Acre"}, {"13", "AM", "Amazonas"}, {"14", "RR", "Roraima"},
        {"15", "PA", "Pará"}, {"16", "AP", "Amapá"}, {"17", "TO", "Tocantins"}, {"21", "MA", "Maranhão"},
        {"22", "PI", "Piauí"}, {"23", "CE", "Ceará"}, {"24", "RN", "Rio Grande do Norte"}, {"25", "PB", "Paraíba"},
        {"26", "PE", "Pernambuco"}, {"27", "AL", "Alagoas"}, {"28", "SE", "Sergipe"}, {"29", "BA", "Bahia"},
        {"31", "MG", "Minas Gerais"}, {"32", "ES", "Espírito Santo"}, {"33", "RJ", "Rio de Janeiro"},
        {"35", "SP", "São Paulo"}, {"41", "PR", "Paraná"}, {"42", "SC", "Santa Catarina"},
        {"43", "RS", "Rio Grande do Sul"}, {"50", "MS", "Mato Grosso do Sul"}, {"51", "MT", "Mato Grosso"},
        {"52", "GO", "Goiás"}, {"53", "DF", "Distrito Federal"}, {"98", "EX", "Países Estrangeiros"},
    };
    for (const auto &l : kLinhas) {
        FCDS->Append();
        // The columns are defined as Codigo and Descricao but looked up in capitals, so this
        // relies on FieldByName ignoring case.
        FCDS->FieldByName(QStringLiteral("CODIGO")).SetAsString(QString::fromUtf8(l[0]));
        FCDS->FieldByName(QStringLiteral("UF")).SetAsString(QString::fromUtf8(l[1]));
        FCDS->FieldByName(QStringLiteral("DESCRICAO")).SetAsString(QString::fromUtf8(l[2]));
        FCDS->Post();
    }
}
