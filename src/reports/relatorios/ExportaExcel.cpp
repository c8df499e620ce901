#include "reports/relatorios/ExportaExcel.h"

#include "platform/ArquivoInteiro.h"
#include "platform/Dataset.h"
#include "platform/Errors.h"

#include <QFile>
#include <algorithm>
#include <vector>
#include <xlsxwriter.h>

void TExcel::PreparaDataSet(Dataset &DataSet, const QString &FileName)
{
    dsExportar = &DataSet;
    ExportarPlanilha(FileName);
}

void TExcel::ExportarPlanilha(const QString &FileName)
{
    if (!dsExportar) return;
    Dataset &ds = *dsExportar;
    // Written under a temporary name first: a failure never leaves half a file.
    const QString temporario = FileName + QStringLiteral(".part");
    lxw_workbook *book = workbook_new(QFile::encodeName(temporario).constData());
    if (!book) throw EVelmorante(QStringLiteral("Não foi possível gravar a planilha em %1").arg(FileName));
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    lxw_format *fData = workbook_add_format(book);
    format_set_num_format(fData, "dd/mm/yyyy");
    lxw_format *fDataHora = workbook_add_format(book);
    format_set_num_format(fDataHora, "dd/mm/yyyy hh:mm:ss");
    lxw_format *fHora = workbook_add_format(book);
    format_set_num_format(fHora, "hh:mm:ss");
    // Numbers shown as the report's text gives them: integers plain, amounts
    // with two to four decimals and no grouping.
    lxw_format *fInteiro = workbook_add_format(book);
    format_set_num_format(fInteiro, "0");
    lxw_format *fValor = workbook_add_format(book);
    format_set_num_format(fValor, "0.00##");
    lxw_format *fCabecalho = workbook_add_format(book);
    format_set_bold(fCabecalho);

    const int campos = ds.FieldCount();
    std::vector<int> largura(size_t(campos), 0);
    for (int c = 0; c < campos; ++c) {
        const QString nome = ds.Fields(c).FieldName();
        worksheet_write_string(sheet, 0, lxw_col_t(c), nome.toUtf8().constData(), fCabecalho);
        largura[size_t(c)] = int(nome.size());
    }
    const int marcado = ds.RecNo();
    ds.First();
    lxw_row_t linha = 1;
    while (!ds.Eof()) {
        for (int c = 0; c < campos; ++c) {
            const TField &f = ds.Fields(c);
            const lxw_col_t col = lxw_col_t(c);
            if (f.IsNull()) {
                // An empty value says so, whatever the field's type.
                worksheet_write_string(sheet, linha, col, "<Vazio>", nullptr);
                largura[size_t(c)] = std::max(largura[size_t(c)], 7);
                continue;
            }
            int texto = 0;
            switch (f.DataType()) {
            case TFieldType::ftSmallint:
            case TFieldType::ftInteger:
            case TFieldType::ftLargeint:
                worksheet_write_number(sheet, linha, col, double(f.AsLargeInt()), fInteiro);
                texto = int(QString::number(f.AsLargeInt()).size());
                break;
            case TFieldType::ftFloat:
                worksheet_write_number(sheet, linha, col, f.AsFloat(), fValor);
                texto = int(QString::number(f.AsFloat()).size());
                break;
            case TFieldType::ftCurrency:
            case TFieldType::ftFMTBcd: {
                const Currency v = f.AsCurrency();
                // The cell's number is the exact decimal text read back as a double.
                worksheet_write_number(sheet, linha, col, v.toPlain(4).toDouble(), f.Scale() > 0 ? fValor : fInteiro);
                texto = int(v.toBrazilian(2).size());
                break;
            }
            case TFieldType::ftDate:
            case TFieldType::ftTimeStamp:
            case TFieldType::ftTime: {
                const QDateTime dt = f.DataType() == TFieldType::ftTime ? QDateTime(QDate(1899, 12, 31), f.AsTime())
                                                                       : f.AsDateTime();
                lxw_datetime v{};
                if (f.DataType() != TFieldType::ftTime) {
                    v.year = dt.date().year();
                    v.month = dt.date().month();
                    v.day = dt.date().day();
                }
                v.hour = dt.time().hour();
                v.min = dt.time().minute();
                v.sec = dt.time().second() + dt.time().msec() / 1000.0;
                lxw_format *fmt = f.DataType() == TFieldType::ftDate ? fData
                                  : f.DataType() == TFieldType::ftTime ? fHora : fDataHora;
                worksheet_write_datetime(sheet, linha, col, &v, fmt);
                texto = f.DataType() == TFieldType::ftDate ? 10 : f.DataType() == TFieldType::ftTime ? 8 : 19;
                break;
            }
            default: {
                const QString s = f.AsString();
                worksheet_write_string(sheet, linha, col, s.toUtf8().constData(), nullptr);
                texto = int(s.size());
                break;
            }
            }
            largura[size_t(c)] = std::max(largura[size_t(c)], texto);
        }
        ++linha;
        ds.Next();
    }
    if (marcado > 0) ds.SetRecNo(marcado);
    for (int c = 0; c < campos; ++c)
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), std::min(largura[size_t(c)], 80) + 2, nullptr);

    const lxw_error erro = workbook_close(book);
    if (erro != LXW_NO_ERROR) {
        QFile::remove(temporario);
        throw EVelmorante(QStringLiteral("Não foi possível gravar a planilha em %1: %2")
                              .arg(FileName, QString::fromUtf8(lxw_strerror(erro))));
    }
    // The library's file is not synced nor its size checked: it goes the program's own way.
    GravaArquivoInteiroDoRascunho(FileName, temporario);
}
