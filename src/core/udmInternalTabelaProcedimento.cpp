/*
 * Fills the list of procedure tables and decides whether the special table belongs in it. The
 * decision compares two CNPJ values as numbers, one from the system settings and one from the
 * function held by CnpjContratado. It is made inside the constructor, so a replacement for that
 * function must be installed before the object is created.
 */
#include "core/udmInternalTabelaProcedimento.h"

#include "core/uConfig.h"
#include "core/uGlobal.h"

const QString TdmInternalTabelaProcedimento::kChaveCnpjTabelaEspecial = QStringLiteral("CNPJ_TABELA_ESPECIAL");

namespace {
// Keeps only the digits, so punctuation and leading zeros do not affect the comparison:
// "00.123/0001" and "1230001" both give 1230001. Text without digits gives 0.
qint64 ComoNumero(const QString &texto)
{
    QString digitos;
    for (const QChar c : texto)
        if (c.isDigit()) digitos += c;
    return digitos.isEmpty() ? 0 : digitos.toLongLong();
}
} // namespace

std::function<QString()> &TdmInternalTabelaProcedimento::CnpjContratado()
{
    // Returned by reference so that another module can assign its own source; the default queries
    // the table at each call.
    static std::function<QString()> f = [] {
        SqlQuery q(GetConfig().Conexao());
        q.exec(QStringLiteral("SELECT FIRST 1 CNPJ FROM CONTRATADO ORDER BY ID_CONTRATADO"));
        return q.rowCount() ? q.value(0, 0).toString() : QString();
    };
    return f;
}

TdmInternalTabelaProcedimento::TdmInternalTabelaProcedimento(QObject *parent) : TdmBaseInternalDataset(parent)
{
    // Called here and not in the base constructor, where this class's DefineFields and FillRecords
    // could not be reached yet.
    DataModuleCreate();
}

void TdmInternalTabelaProcedimento::DefineFields()
{
    FCDS->ClearFieldDefs();
    FCDS->AddFieldDef(QStringLiteral("Codigo"), TFieldType::ftString, 2);
    FCDS->AddFieldDef(QStringLiteral("Descricao"), TFieldType::ftString, 128);
    FCDS->CreateDataSet();
}

void TdmInternalTabelaProcedimento::FillRecords()
{
    AddRecord(QStringLiteral("18"), QStringLiteral("TUSS - Taxas hospitalares, diárias e gases medicinais"));
    AddRecord(QStringLiteral("19"), QStringLiteral("TUSS - Materiais"));
    AddRecord(QStringLiteral("20"), QStringLiteral("TUSS - Medicamentos"));
    AddRecord(QStringLiteral("22"),
              QStringLiteral("TUSS - Procedimentos e eventos em saúde (medicina, odonto e demais áreas de saúde)"));
    AddRecord(QStringLiteral("90"), QStringLiteral("Tabela Própria Pacote Odontológico"));
    AddRecord(QStringLiteral("98"), QStringLiteral("Tabela Própria de Pacotes Procedimentos Médicos"));
    // Added late, yet first in the combo, because OpenComboBox sorts by code.
    AddRecord(QStringLiteral("00"), QStringLiteral("Tabela Própria das Operadoras"));
    const qint64 especial = ComoNumero(GetConfig().getSystemValue(kChaveCnpjTabelaEspecial));
    // Zero means that no special table is configured. Testing it first avoids the query and keeps
    // two blank CNPJs from counting as equal.
    if (especial != 0 && CnpjContratado() && ComoNumero(CnpjContratado()()) == especial)
        AddRecord(QStringLiteral("06"), QStringLiteral("Tabela Especial"));
}

void TdmInternalTabelaProcedimento::OpenComboBox(bool AcrescentarTodos)
{
    TdmBaseInternalDataset::OpenComboBox(AcrescentarTodos);
}

void TdmInternalTabelaProcedimento::OpenComboBox(bool AcrescentarTodos, bool)
{
    TdmBaseInternalDataset::OpenComboBox(AcrescentarTodos);
}
