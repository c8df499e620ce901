/*
 * Writes the rows of a dataset to a spreadsheet file, building it as a temporary file that
 * replaces the target only once it has closed without error. The public entry stores the dataset
 * pointer and starts the export, which reads that pointer. One pass over the records does two
 * jobs: it writes each cell in a form suited to its field type, and it tracks the longest text of
 * each column. Column widths are therefore set after the last row, just before the file is closed.
 */
#include "reports/relatorios/ExportaExcel.h"

#include "platform/ArquivoInteiro.h"
#include "platform/Dataset.h"
#include "platform/Errors.h"
#include "platform/ModuloDocumentos.h"

#include <QFile>
#include <algorithm>
#include <memory>
#include <vector>

// The pointer stays in dsExportar after the call and is not owned, so it must not be used again
// once the dataset is gone.
void TExcel::PreparaDataSet(Dataset &DataSet, const QString &FileName)
{
    dsExportar = &DataSet;
    ExportarPlanilha(FileName);
}

void TExcel::ExportarPlanilha(const QString &FileName)
{
    // With no dataset stored, the export ends quietly and no file is created.
    if (!dsExportar) return;
    Dataset &ds = *dsExportar;
    // Written under a temporary name first: a failure never leaves half a file.
    const QString temporario = FileName + QStringLiteral(".part");
    // The path goes to the library as bytes in the platform's file name encoding, which keeps
    // accented folder names working.
    const std::unique_ptr<ModuloDocumentos::TPlanilha> book =
        ModuloDocumentos::Funcoes().NovaPlanilha(QFile::encodeName(temporario));
    if (!book) throw EVelmorante(QStringLiteral("Não foi possível gravar a planilha em %1").arg(FileName));
    const int sheet = book->Folha({});
    const int fData = book->Formato("dd/mm/yyyy", false);
    const int fDataHora = book->Formato("dd/mm/yyyy hh:mm:ss", false);
    const int fHora = book->Formato("hh:mm:ss", false);
    // Numbers shown as the report's text gives them: integers plain, amounts
    // with two to four decimals and no grouping.
    const int fInteiro = book->Formato("0", false);
    // With this format 12.5 shows as 12.50 and 12.3456 shows in full.
    const int fValor = book->Formato("0.00##", false);
    const int fCabecalho = book->Formato(nullptr, true);

    const int campos = ds.FieldCount();
    // Widest text seen so far per column, in characters; the header name gives the starting value,
    // so a column is never narrower than its title.
    std::vector<int> largura(size_t(campos), 0);
    for (int c = 0; c < campos; ++c) {
        const QString nome = ds.Fields(c).FieldName();
        book->Texto(sheet, 0, quint16(c), nome.toUtf8(), fCabecalho);
        largura[size_t(c)] = int(nome.size());
    }
    // The loop leaves the dataset past its last record, so the current position is kept here and
    // put back afterwards.
    const int marcado = ds.RecNo();
    ds.First();
    // Row 0 holds the field names, so records start at row 1.
    quint32 linha = 1;
    while (!ds.Eof()) {
        for (int c = 0; c < campos; ++c) {
            const TField &f = ds.Fields(c);
            const quint16 col = quint16(c);
            if (f.IsNull()) {
                // An empty value says so, whatever the field's type.
                book->Texto(sheet, linha, col, "<Vazio>", 0);
                // 7 is the length of "<Vazio>". The width is updated here because the continue
                // skips the common update at the end of the loop body.
                largura[size_t(c)] = std::max(largura[size_t(c)], 7);
                continue;
            }
            // Length of the text the cell is expected to show, used for the column width and not
            // for the cell's content.
            int texto = 0;
            switch (f.DataType()) {
            case TFieldType::ftSmallint:
            case TFieldType::ftInteger:
            case TFieldType::ftLargeint:
                book->Numero(sheet, linha, col, double(f.AsLargeInt()), fInteiro);
                texto = int(QString::number(f.AsLargeInt()).size());
                break;
            case TFieldType::ftFloat:
                book->Numero(sheet, linha, col, f.AsFloat(), fValor);
                texto = int(QString::number(f.AsFloat()).size());
                break;
            case TFieldType::ftCurrency:
            case TFieldType::ftFMTBcd: {
                const Currency v = f.AsCurrency();
                // The cell's number is the exact decimal text read back as a double.
                book->Numero(sheet, linha, col, v.toPlain(4).toDouble(), f.Scale() > 0 ? fValor : fInteiro);
                texto = int(v.toBrazilian(2).size());
                break;
            }
            case TFieldType::ftDate:
            case TFieldType::ftTimeStamp:
            case TFieldType::ftTime: {
                // A time-only field gets a placeholder date just to fit in a QDateTime; the date
                // parts are not copied to the cell below.
                const QDateTime dt = f.DataType() == TFieldType::ftTime ? QDateTime(QDate(1899, 12, 31), f.AsTime())
                                                                       : f.AsDateTime();
                ModuloDocumentos::TDataHora v;
                if (f.DataType() != TFieldType::ftTime) {
                    v.Ano = dt.date().year();
                    v.Mes = dt.date().month();
                    v.Dia = dt.date().day();
                }
                v.Hora = dt.time().hour();
                v.Minuto = dt.time().minute();
                // Milliseconds travel as a fraction of the second: 30 s and 250 ms give 30.25.
                v.Segundo = dt.time().second() + dt.time().msec() / 1000.0;
                const int fmt = f.DataType() == TFieldType::ftDate ? fData
                                  : f.DataType() == TFieldType::ftTime ? fHora : fDataHora;
                book->DataHora(sheet, linha, col, v, fmt);
                // Lengths of the three formats: 10 for the date, 8 for the time, and 19 for both
                // with the space between them.
                texto = f.DataType() == TFieldType::ftDate ? 10 : f.DataType() == TFieldType::ftTime ? 8 : 19;
                break;
            }
            default: {
                const QString s = f.AsString();
                book->Texto(sheet, linha, col, s.toUtf8(), 0);
                texto = int(s.size());
                break;
            }
            }
            largura[size_t(c)] = std::max(largura[size_t(c)], texto);
        }
        ++linha;
        ds.Next();
    }
    // A record number of zero or less means there was no current record to return to.
    if (marcado > 0) ds.SetRecNo(marcado);
    // Text counts up to 80 characters, plus 2 of margin: a longest text of 10 gives 12, one of 300
    // gives 82.
    for (int c = 0; c < campos; ++c)
        book->Largura(sheet, quint16(c), std::min(largura[size_t(c)], 80) + 2);

    // Closing reports failure as a text, and an empty one means success. On failure the temporary
    // file is removed before raising, and the target has not been touched.
    if (const QString erro = book->Fecha(); !erro.isEmpty()) {
        QFile::remove(temporario);
        throw EVelmorante(QStringLiteral("Não foi possível gravar a planilha em %1: %2").arg(FileName, erro));
    }
    // The library's file is not synced nor its size checked: it goes the program's own way.
    GravaArquivoInteiroDoRascunho(FileName, temporario);
}
