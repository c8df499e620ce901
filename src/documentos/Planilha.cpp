// The spreadsheet road through libxlsxwriter.

#include "documentos/Documentos.h"

#include <vector>
#include <xlsxwriter.h>

namespace {

// Owns the workbook until Fecha; the format and sheet pointers belong to the workbook and die with
// it, so no other call may follow Fecha. Callers refer to formats and sheets by number.
class TPlanilhaXlsx final : public ModuloDocumentos::TPlanilha {
public:
    explicit TPlanilhaXlsx(lxw_workbook *Book) : FBook(Book) {}
    ~TPlanilhaXlsx() override
    {
        // Left unclosed (a failure on the way): freed without writing the file.
        if (FBook) lxw_workbook_free(FBook);
    }

    // Numbers start at 1, which leaves 0 free to mean no format.
    int Formato(const char *NumFormat, bool Negrito) override
    {
        lxw_format *f = workbook_add_format(FBook);
        if (NumFormat && *NumFormat) format_set_num_format(f, NumFormat);
        if (Negrito) format_set_bold(f);
        FFormatos.push_back(f);
        return int(FFormatos.size());
    }
    // Sheets, unlike formats, count from 0. An empty name is passed as null, and the library then
    // picks a default one.
    int Folha(const QByteArray &NomeUtf8) override
    {
        FFolhas.push_back(workbook_add_worksheet(FBook, NomeUtf8.isEmpty() ? nullptr : NomeUtf8.constData()));
        return int(FFolhas.size()) - 1;
    }
    void Texto(int Folha, quint32 Linha, quint16 Coluna, const QByteArray &Utf8, int Formato) override
    {
        worksheet_write_string(FFolhas[size_t(Folha)], Linha, Coluna, Utf8.constData(), De(Formato));
    }
    void Numero(int Folha, quint32 Linha, quint16 Coluna, double Valor, int Formato) override
    {
        worksheet_write_number(FFolhas[size_t(Folha)], Linha, Coluna, Valor, De(Formato));
    }
    void DataHora(int Folha, quint32 Linha, quint16 Coluna, const ModuloDocumentos::TDataHora &Valor, int Formato) override
    {
        lxw_datetime v{};
        v.year = Valor.Ano;
        v.month = Valor.Mes;
        v.day = Valor.Dia;
        v.hour = Valor.Hora;
        v.min = Valor.Minuto;
        v.sec = Valor.Segundo;
        worksheet_write_datetime(FFolhas[size_t(Folha)], Linha, Coluna, &v, De(Formato));
    }
    void Largura(int Folha, quint16 Coluna, double Largura) override
    {
        // The same column as first and last limits the width to that one.
        worksheet_set_column(FFolhas[size_t(Folha)], Coluna, Coluna, Largura, nullptr);
    }
    QString Fecha() override
    {
        const lxw_error erro = workbook_close(FBook);
        // workbook_close frees the workbook even when it fails, so the pointer is cleared to keep
        // the destructor from freeing it again.
        FBook = nullptr;
        return erro == LXW_NO_ERROR ? QString() : QString::fromUtf8(lxw_strerror(erro));
    }

private:
    // Format 1 is element 0; zero or less gives null, the default format.
    lxw_format *De(int Formato) const { return Formato > 0 ? FFormatos[size_t(Formato - 1)] : nullptr; }

    lxw_workbook *FBook;
    std::vector<lxw_format *> FFormatos;
    std::vector<lxw_worksheet *> FFolhas;
};

} // namespace

// Creates the workbook in memory; the file at this path is written by Fecha.
std::unique_ptr<ModuloDocumentos::TPlanilha> Documentos::NovaPlanilha(const QByteArray &ArquivoLocal)
{
    lxw_workbook *book = workbook_new(ArquivoLocal.constData());
    if (!book) return nullptr;
    return std::make_unique<TPlanilhaXlsx>(book);
}
