#include "reports/uqrExportFilters.h"

#include "platform/ArquivoInteiro.h"
#include "platform/Errors.h"
#include "reports/uqrRenderer.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <xlsxwriter.h>

namespace {

struct Filtro {
    const char *Nome;
    const char *Extensao;
};
const Filtro kFiltros[] = {
    {"Documento PDF (*.pdf)", "pdf"},
    {"Valores separados por ponto-e-vírgula (*.csv)", "csv"},
    {"Arquivo texto (*.txt)", "txt"},
    {"Página HTML (*.html)", "html"},
    {"Documento RTF (*.rtf)", "rtf"},
    {"Planilha Excel (*.xlsx)", "xlsx"},
};

void Grava(const QString &FileName, const QByteArray &Bytes)
{
    GravaArquivoInteiro(FileName, Bytes);
}

QString Celula(QString t)
{
    t = t.trimmed();
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t;
}

QString EscapaHtml(const QString &t) { return t.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")); }

QString EscapaRtf(const QString &t)
{
    QString out;
    for (QChar c : t) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}')) out += QLatin1Char('\\') + QString(c);
        else if (c.unicode() > 127) out += QStringLiteral("\\u%1?").arg(qint16(c.unicode()));
        else out += c;
    }
    return out;
}

} // namespace

QStringList TqrExportFilters::Filtros()
{
    QStringList out;
    for (const Filtro &f : kFiltros) out << QString::fromUtf8(f.Nome);
    return out;
}

QString TqrExportFilters::ExtensaoDoFiltro(const QString &Nome)
{
    for (const Filtro &f : kFiltros)
        if (Nome == QString::fromUtf8(f.Nome)) return QLatin1String(f.Extensao);
    return QStringLiteral("pdf");
}

QList<QStringList> TqrExportFilters::Linhas(const TqrPage &Page)
{
    QList<QStringList> linhas;
    for (const auto &itens : Page.TextRows()) {
        QStringList linha;
        for (const TqrPageItem *item : itens) linha << Celula(item->Text);
        linhas << linha;
    }
    return linhas;
}

QByteArray TqrExportFilters::Csv(const TqrPreparedReport &Report)
{
    QString out;
    for (const TqrPage &page : Report.Pages)
        for (const QStringList &linha : Linhas(page)) {
            QStringList cells;
            for (QString c : linha) cells << QLatin1Char('"') + c.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
            out += cells.join(QLatin1Char(';')) + QStringLiteral("\r\n");
        }
    return out.toUtf8();
}

QByteArray TqrExportFilters::Texto(const TqrPreparedReport &Report)
{
    // One character of the text file per 6 report pixels keeps the columns.
    constexpr int kPixelsPorCaractere = 6;
    QString out;
    for (size_t p = 0; p < Report.Pages.size(); ++p) {
        if (p > 0) out += QLatin1Char('\f');
        for (const auto &itens : Report.Pages[p].TextRows()) {
            QString linha;
            for (const TqrPageItem *item : itens) {
                const int coluna = item->Rect.left() / kPixelsPorCaractere;
                if (linha.size() < coluna) linha = linha.leftJustified(coluna);
                else if (!linha.isEmpty()) linha += QLatin1Char(' ');
                linha += Celula(item->Text);
            }
            out += linha + QStringLiteral("\r\n");
        }
    }
    return out.toUtf8();
}

QByteArray TqrExportFilters::Html(const TqrPreparedReport &Report)
{
    QString out = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title>"
                                 "<style>body{background:#888}.p{position:relative;background:#fff;margin:8px auto}"
                                 ".i{position:absolute;overflow:hidden;font-family:'Liberation Sans',Arial,sans-serif}"
                                 "</style></head><body>\n")
                      .arg(EscapaHtml(Report.Title));
    for (const TqrPage &page : Report.Pages) {
        out += QStringLiteral("<div class=\"p\" style=\"width:%1px;height:%2px\">\n")
                   .arg(page.Size.width())
                   .arg(page.Size.height());
        for (const TqrPageItem &item : page.Items) {
            if (item.ItemKind != TqrPageItem::TextItem) continue;
            const QFont &fonte = page.Font(item);
            QString estilo = QStringLiteral("left:%1px;top:%2px;width:%3px;height:%4px;font-size:%5pt;")
                                 .arg(item.Rect.left())
                                 .arg(item.Rect.top())
                                 .arg(item.Rect.width())
                                 .arg(item.Rect.height())
                                 .arg(fonte.pointSizeF());
            if (fonte.bold()) estilo += QStringLiteral("font-weight:bold;");
            if (!item.Transparent) estilo += QStringLiteral("background:%1;").arg(item.Color.name());
            if (item.Alignment & Qt::AlignHCenter) estilo += QStringLiteral("text-align:center;");
            else if (item.Alignment & Qt::AlignRight) estilo += QStringLiteral("text-align:right;");
            if (!item.WordWrap) estilo += QStringLiteral("white-space:pre;");
            for (const auto &[lado, css] : {std::pair{frTop, "top"}, {frBottom, "bottom"}, {frLeft, "left"}, {frRight, "right"}})
                if (item.Frame & lado) estilo += QStringLiteral("border-%1:1px solid #000;").arg(QLatin1String(css));
            out += QStringLiteral("<div class=\"i\" style=\"%1\">%2</div>\n").arg(estilo, EscapaHtml(item.Text));
        }
        out += QStringLiteral("</div>\n");
    }
    out += QStringLiteral("</body></html>\n");
    return out.toUtf8();
}

QByteArray TqrExportFilters::Rtf(const TqrPreparedReport &Report)
{
    const bool paisagem = Report.Layout.orientation() == QPageLayout::Landscape;
    QString out = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Liberation Sans;}}\\paperw%1\\paperh%2%3\\fs14\n")
                      .arg(paisagem ? 16838 : 11906)
                      .arg(paisagem ? 11906 : 16838)
                      .arg(paisagem ? QStringLiteral("\\landscape") : QString());
    for (size_t p = 0; p < Report.Pages.size(); ++p) {
        if (p > 0) out += QStringLiteral("\\page\n");
        for (const QStringList &linha : Linhas(Report.Pages[p])) {
            QStringList cells;
            for (const QString &c : linha) cells << EscapaRtf(c);
            out += cells.join(QStringLiteral("\\tab ")) + QStringLiteral("\\par\n");
        }
    }
    out += QStringLiteral("}\n");
    return out.toLatin1();
}

void TqrExportFilters::Xlsx(const TqrPreparedReport &Report, const QString &FileName)
{
    // The library writes the whole file at close; it goes to a temporary
    // name first so a failure never leaves half a spreadsheet.
    const QString temporario = FileName + QStringLiteral(".part");
    lxw_workbook *book = workbook_new(QFile::encodeName(temporario).constData());
    if (!book) throw EVelmorante(QStringLiteral("Não foi possível gravar %1").arg(FileName));
    for (size_t p = 0; p < Report.Pages.size(); ++p) {
        const QByteArray nome = QStringLiteral("Página %1").arg(p + 1).toUtf8();
        lxw_worksheet *sheet = workbook_add_worksheet(book, nome.constData());
        const QList<QStringList> linhas = Linhas(Report.Pages[p]);
        for (int r = 0; r < linhas.size(); ++r)
            for (int c = 0; c < linhas[r].size(); ++c)
                worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), linhas[r][c].toUtf8().constData(), nullptr);
    }
    const lxw_error erro = workbook_close(book);
    if (erro != LXW_NO_ERROR) {
        QFile::remove(temporario);
        throw EVelmorante(QStringLiteral("Não foi possível gravar %1: %2").arg(FileName, QString::fromUtf8(lxw_strerror(erro))));
    }
    QFile::remove(FileName);
    if (!QFile::rename(temporario, FileName)) {
        QFile::remove(temporario);
        throw EVelmorante(QStringLiteral("Não foi possível gravar %1").arg(FileName));
    }
}

void TqrExportFilters::Exporta(const TqrPreparedReport &Report, const QString &FileName)
{
    const QString ext = QFileInfo(FileName).suffix().toLower();
    if (ext == u"csv") Grava(FileName, Csv(Report));
    else if (ext == u"txt") Grava(FileName, Texto(Report));
    else if (ext == u"html" || ext == u"htm") Grava(FileName, Html(Report));
    else if (ext == u"rtf") Grava(FileName, Rtf(Report));
    else if (ext == u"xlsx") Xlsx(Report, FileName);
    else TqrRenderer::SavePdf(Report, FileName);
}
