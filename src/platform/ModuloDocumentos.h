#pragma once
// The libraries only a few roads use (poppler to show a PDF, PoDoFo to sign
// one, libxlsxwriter to write a spreadsheet) and all they pull in live in a
// module of the program's own, beside its executable, loaded the first time
// one of those roads is taken: every start is spared loading them. The
// module holds only the calls into those libraries; what is written stays
// in the program's units.
//
// The module includes this header too: the types below are all it shares
// with the program, so nothing here may need the program's code.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <functional>
#include <memory>

namespace ModuloDocumentos {

// A cell's date and time as the spreadsheet library takes it.
struct TDataHora {
    int Ano = 0, Mes = 0, Dia = 0, Hora = 0, Minuto = 0;
    double Segundo = 0;
};

// A workbook being written, the whole file written at Fecha.
class TPlanilha {
public:
    virtual ~TPlanilha() = default;
    // A cell format (a number format, or none; bold), by the id the writes take; 0 is no format.
    virtual int Formato(const char *NumFormat, bool Negrito) = 0;
    // A sheet (an empty name: the library's own), by the index the writes take.
    virtual int Folha(const QByteArray &NomeUtf8) = 0;
    virtual void Texto(int Folha, quint32 Linha, quint16 Coluna, const QByteArray &Utf8, int Formato) = 0;
    virtual void Numero(int Folha, quint32 Linha, quint16 Coluna, double Valor, int Formato) = 0;
    virtual void DataHora(int Folha, quint32 Linha, quint16 Coluna, const TDataHora &Valor, int Formato) = 0;
    virtual void Largura(int Folha, quint16 Coluna, double Largura) = 0;
    // Writes the file: empty on success, else the library's reason.
    virtual QString Fecha() = 0;
};

// What a signature puts in the PDF beside the CMS.
struct TCamposAssinatura {
    QString Motivo, Localizacao, Autor;
};

struct TAssinado {
    enum TSituacao { Assinado, ErroPdf, SemPosicao } Situacao = ErroPdf;
    QByteArray Pdf;    // the signed file (Assinado)
    QString Erro;      // the PDF library's reason (ErroPdf)
};

// The module's calls. Versao changes whenever this table or a type above
// does, so a module left from another build is refused, not called.
struct TFuncoes {
    int Versao;
    // A workbook for the file, or none when the library cannot start it.
    std::unique_ptr<TPlanilha> (*NovaPlanilha)(const QByteArray &ArquivoLocal);
    // Each page of the PDF rendered at Dpi, in order, handed to Pagina;
    // false (nothing rendered) when the file cannot be read, is locked or has no pages.
    bool (*PaginasPdf)(const QString &Arquivo, double Dpi, const std::function<void(QImage &&)> &Pagina);
    // The PDF with a signature field whose contents (Reserva bytes of room)
    // are the CMS that Cms makes of the bytes it covers; what Cms raises goes
    // through to the caller.
    TAssinado (*AssinaPdf)(const QByteArray &Pdf, const TCamposAssinatura &Campos, size_t Reserva,
                           const std::function<QByteArray(const QByteArray &Cobertos)> &Cms);
};
inline constexpr int kVersao = 1;
// The one symbol the module exports: a function returning its table.
inline constexpr const char *kEntrada = "velmorante_modulo_documentos";

// The module's calls, the module loaded on the first one; raises
// EVelmorante naming the module's file and the reason when it cannot be
// loaded (missing, unreadable, of another build).
const TFuncoes &Funcoes();

} // namespace ModuloDocumentos
