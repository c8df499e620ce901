/*
 * Exports a prepared report to a file whose format is chosen by the extension of its name. CSV,
 * text, HTML and RTF are built whole in memory and handed to Grava; a spreadsheet is written by
 * the document library to a draft that then replaces the target, and the renderer makes the PDF.
 * Csv and Rtf take their cells from Linhas, while Texto and Xlsx read the page's text rows
 * themselves because they need the left edge of each text. Exporta looks only at the file name, so
 * the extension of the chosen filter has to be put on it, with ExtensaoDoFiltro and
 * NomeComExtensao, before the call.
 */
#include "reports/uqrExportFilters.h"

#include "platform/ArquivoInteiro.h"
#include "platform/Errors.h"
#include "platform/ModuloDocumentos.h"
#include "reports/uqrRenderer.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <vector>

namespace {

// Nome is UTF-8 and has to be read with fromUtf8, or its accents break. Extensao is lower case
// without the dot, as Exporta compares it.
struct Filtro {
    const char *Nome;
    const char *Extensao;
};
// Filtros returns the names in this order. A new entry also needs its branch in Exporta, otherwise
// its extension ends up as a PDF.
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

// A line break inside a text becomes a space, so one printed row stays one line in the formats
// built from rows.
QString Celula(QString t)
{
    t = t.trimmed();
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t;
}

// Escaping comes first; the other way round the "<br>" itself would be escaped and shown as text.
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

// The name must match exactly; an unknown one gives "pdf", the same fallback as in Exporta.
QString TqrExportFilters::ExtensaoDoFiltro(const QString &Nome)
{
    for (const Filtro &f : kFiltros)
        if (Nome == QString::fromUtf8(f.Nome)) return QLatin1String(f.Extensao);
    return QStringLiteral("pdf");
}

// A row has one cell per printed text and no placeholder for a blank, so the same index in two
// rows may belong to different columns. Xlsx works from the left edges for that reason.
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
            // Every cell is quoted and inner quotes are doubled, so a semicolon in a text does not
            // split it: a"b becomes "a""b". The loop takes each cell by value because replace
            // changes it in place.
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
        // A form feed stands between pages, with none before the first or after the last.
        if (p > 0) out += QLatin1Char('\f');
        for (const auto &itens : Report.Pages[p].TextRows()) {
            QString linha;
            for (const TqrPageItem *item : itens) {
                const int coluna = item->Rect.left() / kPixelsPorCaractere;
                // A text at pixel 120 belongs at column 20: a line of 12 characters is padded to
                // 20. If the line already reaches that column, a single space keeps the two texts
                // apart and the rest of the row shifts right instead of overwriting.
                if (linha.size() < coluna) linha = linha.leftJustified(coluna);
                else if (!linha.isEmpty()) linha += QLatin1Char(' ');
                linha += Celula(item->Text);
            }
            out += linha + QStringLiteral("\r\n");
        }
    }
    return out.toUtf8();
}

// Keeps the printed layout: each page is a box of the page's size in pixels, and each text is
// placed in it by its own rectangle.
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
            // Only texts are exported; other kinds of item on the page are left out.
            if (item.ItemKind != TqrPageItem::TextItem) continue;
            const QFont &fonte = page.Font(item);
            QString estilo = QStringLiteral("left:%1px;top:%2px;width:%3px;height:%4px;font-size:%5pt;")
                                 .arg(item.Rect.left())
                                 .arg(item.Rect.top())
                                 .arg(item.Rect.width())
                                 .arg(item.Rect.height())
                                 .arg(fonte.pointSizeF());
            if (fonte.bold()) estilo += QStringLiteral("font-weight:bold;");
            // A transparent item gets no background, so whatever lies behind it stays visible.
            if (!item.Transparent) estilo += QStringLiteral("background:%1;").arg(item.Color.name());
            if (item.Alignment & Qt::AlignHCenter) estilo += QStringLiteral("text-align:center;");
            else if (item.Alignment & Qt::AlignRight) estilo += QStringLiteral("text-align:right;");
            // Without word wrap the text must stay on its line and keep its runs of spaces, which
            // HTML would otherwise collapse.
            if (!item.WordWrap) estilo += QStringLiteral("white-space:pre;");
            // Frame is a set of flags, so each side is tested on its own and an item may have
            // several borders.
            for (const auto &[lado, css] : {std::pair{frTop, "top"}, {frBottom, "bottom"}, {frLeft, "left"}, {frRight, "right"}})
                if (item.Frame & lado) estilo += QStringLiteral("border-%1:1px solid #000;").arg(QLatin1String(css));
            // Both values go in with one arg call, so a "%1" or "%2" printed in the report is not
            // taken for a placeholder.
            out += QStringLiteral("<div class=\"i\" style=\"%1\">%2</div>\n").arg(estilo, EscapaHtml(item.Text));
        }
        out += QStringLiteral("</div>\n");
    }
    out += QStringLiteral("</body></html>\n");
    return out.toUtf8();
}

QByteArray TqrExportFilters::Rtf(const TqrPreparedReport &Report)
{
    // Landscape swaps the two paper measures and adds \landscape as well.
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
            // The space after \tab ends the control word; without it the first letters of the next
            // cell would be read as part of its name. The line break does the same for \par.
            out += cells.join(QStringLiteral("\\tab ")) + QStringLiteral("\\par\n");
        }
    }
    out += QStringLiteral("}\n");
    // Latin-1 loses nothing here, since EscapaRtf has already turned every cell into ASCII.
    return out.toLatin1();
}

// Tells whether a printed text can be stored as a number, and whether it has decimals. "1.234,56"
// gives 1234.56 with decimals and "15" gives 15 without; "007" and "1.234" give nothing and remain
// text.
std::optional<TqrExportFilters::TNumeroImpresso> TqrExportFilters::NumeroImpresso(const QString &Texto)
{
    // The one money formatter's form ("1.234,56") and plain whole numbers;
    // a code with leading zeros, a grouped or longer number stays text.
    static const QRegularExpression valor(QStringLiteral("^(-?)(\\d{1,3}(?:\\.\\d{3})*),(\\d{2})$"));
    static const QRegularExpression inteiro(QStringLiteral("^-?(?:0|[1-9]\\d{0,14})$"));
    const QString t = Texto.trimmed();
    if (const QRegularExpressionMatch m = valor.match(t); m.hasMatch()) {
        const QString digitos = m.captured(2).remove(u'.') + m.captured(3);
        // Up to 15 digits a double holds the integer exactly. The amount is read as whole cents
        // and divided once, so "1.234,56" goes through 123456.
        if (digitos.size() > 15) return std::nullopt;
        const qint64 centavos = digitos.toLongLong();
        return TNumeroImpresso{(m.captured(1).isEmpty() ? 1 : -1) * double(centavos) / 100.0, true};
    }
    if (inteiro.match(t).hasMatch()) return TNumeroImpresso{double(t.toLongLong()), false};
    return std::nullopt;
}

void TqrExportFilters::Xlsx(const TqrPreparedReport &Report, const QString &FileName)
{
    // The library writes the whole file at close; it goes to a temporary
    // name first so a failure never leaves half a spreadsheet.
    const QString temporario = FileName + QStringLiteral(".part");
    // The library takes the file name as bytes, hence encodeName. A null result means the draft
    // could not be started.
    const std::unique_ptr<ModuloDocumentos::TPlanilha> book =
        ModuloDocumentos::Funcoes().NovaPlanilha(QFile::encodeName(temporario));
    if (!book) throw EVelmorante(QStringLiteral("Não foi possível gravar %1").arg(FileName));
    // Shown as the report prints them.
    const int fValor = book->Formato("#,##0.00", false);
    const int fInteiro = book->Formato("0", false);
    // A column per left edge of the texts of every page: a value printed in a
    // column lands under that column's header, whatever is blank beside it.
    std::vector<int> bordas;
    for (const TqrPage &page : Report.Pages)
        for (const auto &itens : page.TextRows())
            for (const TqrPageItem *item : itens) bordas.push_back(item->Rect.left());
    std::sort(bordas.begin(), bordas.end());
    // unique removes only neighbouring repeats, so the sort has to come first. What remains is the
    // column list shared by every sheet: with edges 10, 80 and 200, a text at 80 goes to column 1.
    bordas.erase(std::unique(bordas.begin(), bordas.end()), bordas.end());
    std::vector<int> largura(bordas.size(), 0);
    std::vector<int> folhas;
    for (size_t p = 0; p < Report.Pages.size(); ++p) {
        const QByteArray nome = QStringLiteral("Página %1").arg(p + 1).toUtf8();
        const int sheet = book->Folha(nome);
        folhas.push_back(sheet);
        const auto linhas = Report.Pages[p].TextRows();
        for (size_t r = 0; r < linhas.size(); ++r) {
            std::map<size_t, QString> celulas;
            for (const TqrPageItem *item : linhas[r]) {
                // The search always hits exactly, because bordas was built from the same texts.
                const size_t c = size_t(std::lower_bound(bordas.begin(), bordas.end(), item->Rect.left()) - bordas.begin());
                QString &t = celulas[c];
                // Two texts of a row with the same left edge share a cell, joined by a space;
                // writing them separately would put both in one position.
                t = t.isEmpty() ? Celula(item->Text) : t + u' ' + Celula(item->Text);
            }
            for (const auto &[c, texto] : celulas) {
                largura[c] = std::max(largura[c], int(texto.size()));
                // Tested on the joined text, so two numbers sharing a cell stay text. A real
                // number can be summed in the spreadsheet.
                if (const auto n = NumeroImpresso(texto))
                    book->Numero(sheet, quint32(r), quint16(c), n->Valor, n->Decimal ? fValor : fInteiro);
                else
                    book->Texto(sheet, quint32(r), quint16(c), texto.toUtf8(), 0);
            }
        }
    }
    // Widths wait until all pages are read, because each column takes its longest text on any page
    // and is equally wide on every sheet. A longest text of 10 gives 12, and one of 80 is capped
    // to 62.
    for (const int sheet : folhas)
        for (size_t c = 0; c < largura.size(); ++c) book->Largura(sheet, quint16(c), std::min(largura[c], 60) + 2);
    // Fecha returns an error text, empty on success. On failure the draft is removed before the
    // exception and the target file has not been touched.
    if (const QString erro = book->Fecha(); !erro.isEmpty()) {
        QFile::remove(temporario);
        throw EVelmorante(QStringLiteral("Não foi possível gravar %1: %2").arg(FileName, erro));
    }
    // The library's file is not synced nor its size checked: it goes the program's own way.
    GravaArquivoInteiroDoRascunho(FileName, temporario);
}

// With "csv" chosen, "a.CSV" stays as it is, "a.pdf" becomes "a.csv" and "a.v2" becomes
// "a.v2.csv", since "v2" is not one of the formats and counts as part of the name.
QString TqrExportFilters::NomeComExtensao(const QString &FileName, const QString &Extensao)
{
    const QFileInfo info(FileName);
    const QString atual = info.suffix();
    if (Extensao.isEmpty() || atual.compare(Extensao, Qt::CaseInsensitive) == 0) return FileName;
    // The extension of another of the formats (the dialog's "pdf") gives way to the chosen one.
    bool deOutroFormato = false;
    for (const Filtro &f : kFiltros) deOutroFormato |= atual.compare(QLatin1String(f.Extensao), Qt::CaseInsensitive) == 0;
    // Only the suffix is cut; the dot before it stays and serves the new extension.
    if (deOutroFormato) return FileName.chopped(atual.size()) + Extensao;
    return FileName + u'.' + Extensao;
}

void TqrExportFilters::Exporta(const TqrPreparedReport &Report, const QString &FileName)
{
    // Lower case lets ".CSV" match. A name with no extension or an unknown one is saved as PDF
    // under the name given.
    const QString ext = QFileInfo(FileName).suffix().toLower();
    if (ext == u"csv") Grava(FileName, Csv(Report));
    else if (ext == u"txt") Grava(FileName, Texto(Report));
    else if (ext == u"html" || ext == u"htm") Grava(FileName, Html(Report));
    else if (ext == u"rtf") Grava(FileName, Rtf(Report));
    else if (ext == u"xlsx") Xlsx(Report, FileName);
    else TqrRenderer::SavePdf(Report, FileName);
}
