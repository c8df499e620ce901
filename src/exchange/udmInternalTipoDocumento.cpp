/*
 * Builds the in-memory list of document kinds, 17 descriptions numbered by their place in a table.
 */
#include "exchange/udmInternalTipoDocumento.h"

TdmInternalTipoDocumento::TdmInternalTipoDocumento(QObject *parent) : TdmBaseInternalDataset(parent) { DataModuleCreate(); }

void TdmInternalTipoDocumento::DefineFields()
{
    FCDS->ClearFieldDefs();
    FCDS->AddFieldDef(QStringLiteral("Codigo"), TFieldType::ftInteger);
    FCDS->AddFieldDef(QStringLiteral("Descricao"), TFieldType::ftString, 128);
    FCDS->CreateDataSet();
}

void TdmInternalTipoDocumento::FillRecords()
{
    // A new kind belongs at the end: one put in the middle would shift the codes after it, while
    // stored documents keep their old numbers.
    static const char *const kTipos[] = {
        "Comprovante de elegibilidade",
        "Laudo do profissional de saúde",
        "Pedido do profissional de saúde",
        "Relatório do profissional de saúde",
        "Prescrição do profissional de saúde",
        "Comprovante de comparecimento (assinatura)",
        "Embalagem/rótulo de materiais e/ou medicamentos",
        "Comprovante de entrega de medicamentos",
        "Notas fiscais",
        "Boletim anestésico",
        "Selos hemoterápicos",
        "Exames de imagem",
        "Exames de análises clínicas",
        "Termo de consentimento",
        "Guia de cobrança de taxa",
        "Autorização prévia",
        "Relatório de Auditoria",
    };
    int codigo = 0;
    // Incremented before use, so the first code is 1. The texts hold accented letters in UTF-8,
    // which fromLatin1 would split in two.
    for (const char *t : kTipos) AddRecord(++codigo, QString::fromUtf8(t));
}
