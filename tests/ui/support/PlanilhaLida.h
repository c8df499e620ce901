/*
 * Reads the sheet, the shared strings and the styles out of the zip, parses them with pugixml and
 * joins them into a map from cell reference to value and format. Le follows two indirections: a
 * shared text is an index into the string table, and a cell's style is an index into cellXfs,
 * which holds the number format id. Failures raise no error: without the string table the shared
 * texts are empty, without the styles each format is General, and without the sheet the map is
 * empty.
 */
#pragma once
// A spreadsheet written by the program, read back as the spreadsheet program
// reads it: the cells of one sheet by reference ("B3"), each a number or a
// text, with the number format of its style.

#include <QString>
#include <map>
#include <pugixml.hpp>
#include <zip.h>

struct CelulaLida {
    bool Numero = false;
    QString Valor;     // a number as written ("100.3"), a text resolved from the shared strings
    QString Formato;   // "General", "0", "#,##0.00", ...
};

namespace PlanilhaLida {

inline QByteArray Membro(zip_t *z, const char *nome)
{
    zip_stat_t st;
    if (zip_stat(z, nome, 0, &st) != 0) return {};
    zip_file_t *f = zip_fopen(z, nome, 0);
    if (!f) return {};
    QByteArray bytes(qsizetype(st.size), Qt::Uninitialized);
    // st.size is the uncompressed size, so one read should fill the buffer; a short read counts as
    // a missing member, and no half XML reaches the parser.
    const zip_int64_t lidos = zip_fread(f, bytes.data(), st.size);
    zip_fclose(f);
    return lidos == zip_int64_t(st.size) ? bytes : QByteArray();
}

// Built-in formats are known by id alone and have no numFmt entry in the file, so their codes are
// spelled out here. An id not listed stays visible in a failed comparison, as "numFmt 9".
inline QString FormatoEmbutido(int id)
{
    switch (id) {
    case 0: return QStringLiteral("General");
    case 1: return QStringLiteral("0");
    case 2: return QStringLiteral("0.00");
    case 3: return QStringLiteral("#,##0");
    case 4: return QStringLiteral("#,##0.00");
    case 14: return QStringLiteral("dd/mm/yyyy");
    default: return QStringLiteral("numFmt %1").arg(id);
    }
}

// The cells of sheet N (counted from 1); empty when the file or the sheet cannot be read.
inline std::map<QString, CelulaLida> Le(const QString &Arquivo, int Folha = 1)
{
    std::map<QString, CelulaLida> celulas;
    int erro = 0;
    zip_t *z = zip_open(QFile::encodeName(Arquivo).constData(), ZIP_RDONLY, &erro);
    if (!z) return celulas;
    const QByteArray folha = Membro(z, QStringLiteral("xl/worksheets/sheet%1.xml").arg(Folha).toUtf8().constData());
    const QByteArray textos = Membro(z, "xl/sharedStrings.xml");
    const QByteArray estilos = Membro(z, "xl/styles.xml");
    // Membro copied the bytes, so the archive can close before the parsing.
    zip_close(z);

    pugi::xml_document dTextos, dEstilos, dFolha;
    std::vector<QString> compartilhados;
    if (dTextos.load_buffer(textos.constData(), size_t(textos.size())))
        for (pugi::xml_node si : dTextos.child("sst").children("si")) {
            QString t;
            // A text with mixed formatting is split into runs, each with its own t element; "ab"
            // and "cd" are joined to "abcd".
            for (const pugi::xpath_node &n : si.select_nodes(".//t")) t += QString::fromUtf8(n.node().text().get());
            compartilhados.push_back(t);
        }
    std::map<int, QString> proprios;
    // Kept in file order, since a cell names its style by position in this list.
    std::vector<int> xfs;
    if (dEstilos.load_buffer(estilos.constData(), size_t(estilos.size()))) {
        for (pugi::xml_node f : dEstilos.child("styleSheet").child("numFmts").children("numFmt"))
            proprios[f.attribute("numFmtId").as_int()] = QString::fromUtf8(f.attribute("formatCode").value());
        for (pugi::xml_node xf : dEstilos.child("styleSheet").child("cellXfs").children("xf"))
            xfs.push_back(xf.attribute("numFmtId").as_int());
    }
    if (!dFolha.load_buffer(folha.constData(), size_t(folha.size()))) return celulas;
    for (pugi::xml_node row : dFolha.child("worksheet").child("sheetData").children("row"))
        for (pugi::xml_node c : row.children("c")) {
            CelulaLida cel;
            const QString tipo = QString::fromUtf8(c.attribute("t").value());
            const QString v = QString::fromUtf8(c.child("v").text().get());
            // An index past the table gives an empty text.
            if (tipo == u"s") cel.Valor = compartilhados.size() > size_t(v.toInt()) ? compartilhados[size_t(v.toInt())] : QString();
            else if (tipo == u"inlineStr") cel.Valor = QString::fromUtf8(c.child("is").child("t").text().get());
            else if (tipo == u"str") cel.Valor = v;
            else {
                // A cell without a t attribute is a number; an empty cell that has only a style
                // lands here too, with an empty Valor.
                cel.Numero = true;
                cel.Valor = v;
            }
            // With xfs {0, 4}, s="1" gives id 4 and so "#,##0.00". A missing s reads as 0, the
            // first style.
            const size_t s = size_t(c.attribute("s").as_int());
            const int id = s < xfs.size() ? xfs[s] : 0;
            // The file's own formats are looked up before the built-in ones.
            cel.Formato = proprios.count(id) ? proprios[id] : FormatoEmbutido(id);
            celulas[QString::fromUtf8(c.attribute("r").value())] = cel;
        }
    return celulas;
}

// "B3" as column "B" and row 3.
inline QString Coluna(const QString &Ref)
{
    QString c;
    // Gathers the letters, so "AB12" gives "AB".
    for (QChar ch : Ref)
        if (ch.isLetter()) c += ch;
    return c;
}
// Skips as many characters as the column has letters: "AB12" drops 2 and gives 12. A reference
// without digits gives 0.
inline int Linha(const QString &Ref) { return Ref.mid(Coluna(Ref).size()).toInt(); }

} // namespace PlanilhaLida
