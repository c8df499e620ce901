/*
 * Serves the document formats from one constant table, both as an in-memory dataset and through
 * direct lookups by file name or code. A code is the entry's position plus one, so the dataset and
 * the lookups agree, and reordering the table would change the meaning of codes already stored in
 * documents.
 */
#include "exchange/udmInternalFormatoDocumento.h"

#include <QFileInfo>

namespace {
struct TFormato {
    const char *Nome;
    const char *Extensao;
};
// In code order, from 1.
const TFormato kFormatos[] = {
    {"JPG", ".jpg"},       {"PDF", ".pdf"},       {"PNG", ".png"},       {"TIFF", ".tiff"},  {"CADES JPG", ".jpg"},
    {"CADES PDF", ".pdf"}, {"CADES PNG", ".png"}, {"CADAES TIFF", ".tiff"}, {"PADES", ".tmp"},
};
constexpr int kFormatosCount = int(sizeof(kFormatos) / sizeof(kFormatos[0]));
} // namespace

TdmInternalFormatoDocumento::TdmInternalFormatoDocumento(QObject *parent) : TdmBaseInternalDataset(parent)
{
    DataModuleCreate();
}

void TdmInternalFormatoDocumento::DefineFields()
{
    FCDS->ClearFieldDefs();
    FCDS->AddFieldDef(QStringLiteral("Codigo"), TFieldType::ftInteger);
    FCDS->AddFieldDef(QStringLiteral("Descricao"), TFieldType::ftString, 128);
    FCDS->AddFieldDef(QStringLiteral("Extensao"), TFieldType::ftString, 32);
    FCDS->CreateDataSet();
}

void TdmInternalFormatoDocumento::FillRecords()
{
    for (int i = 0; i < kFormatosCount; ++i) {
        FCDS->Append();
        FCDS->FieldByName(QStringLiteral("CODIGO")).SetAsInteger(i + 1);
        FCDS->FieldByName(QStringLiteral("DESCRICAO")).SetAsString(QString::fromLatin1(kFormatos[i].Nome));
        FCDS->FieldByName(QStringLiteral("EXTENSAO")).SetAsString(QString::fromLatin1(kFormatos[i].Extensao));
        FCDS->Post();
    }
}

int TdmInternalFormatoDocumento::FromFileName(const QString &aFileName)
{
    // The suffix is what follows the last dot: "exame.v2.PDF" gives ".pdf" and code 2. Code 6 has
    // the same extension but comes later, so a file name does not lead to it.
    const QString sufixo = QFileInfo(aFileName).suffix();
    if (sufixo.isEmpty()) return 0;
    const QString extensao = u'.' + sufixo.toLower();
    for (int i = 0; i < kFormatosCount; ++i)
        if (extensao == QLatin1String(kFormatos[i].Extensao)) return i + 1;
    return 0;
}

QString TdmInternalFormatoDocumento::ExtensaoDoCodigo(int Codigo)
{
    // The bounds keep Codigo - 1 inside the table: 0 and 10 give an empty text, 9 gives ".tmp".
    return Codigo >= 1 && Codigo <= kFormatosCount ? QString::fromLatin1(kFormatos[Codigo - 1].Extensao) : QString();
}

QString TdmInternalFormatoDocumento::NomeDoCodigo(int Codigo)
{
    return Codigo >= 1 && Codigo <= kFormatosCount ? QString::fromLatin1(kFormatos[Codigo - 1].Nome) : QString();
}
