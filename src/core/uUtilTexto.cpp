/*
 * Cleans typed text and builds the pieces of a LIKE search that ignores case and accents. The
 * cleaning routines stack: NomeArquivoValido starts from RemoveAcentos, and SomenteNumeros from
 * RemoveEspacos. CondicaoContem and ContemParametro belong together, since the condition declares
 * the backslash as escape character and the parameter text is escaped with it.
 */
#include "core/uUtilTexto.h"

namespace {
const QString &acentuadas()
{
    static const QString s = QStringLiteral("áàâãäéèêëíìîïóòôõöúùûüçñÁÀÂÃÄÉÈÊËÍÌÎÏÓÒÔÕÖÚÙÛÜÇÑ");
    return s;
}
const QString &semAcento()
{
    // Matched by position with acentuadas, so both strings must keep the same length and order:
    // "ç" is at index 22 there and "c" at index 22 here.
    static const QString s = QStringLiteral("aaaaaeeeeiiiiooooouuuucnAAAAAEEEEIIIIOOOOOUUUUCN");
    return s;
}
} // namespace

QString RemoveAcentos(const QString &Texto)
{
    QString r = Texto;
    for (QChar &c : r) {
        if (c.unicode() < 0xC0) continue;
        const qsizetype i = acentuadas().indexOf(c);
        if (i >= 0) c = semAcento().at(i);
    }
    return r;
}

QString NomeArquivoValido(const QString &Texto)
{
    static const QString proibidos = QStringLiteral("\\/?\"*:|<>");
    QString r = RemoveAcentos(Texto);
    for (QChar &c : r)
        if (proibidos.contains(c)) c = u'#';
    return r;
}

QString RemoveEspacos(const QString &Texto)
{
    QString r = Texto.trimmed();
    r.remove(u' ');
    return r;
}

QString SomenteNumeros(const QString &Texto)
{
    const QString t = RemoveEspacos(Texto);
    QString r;
    r.reserve(t.size());
    for (QChar c : t)
        if (c >= u'0' && c <= u'9') r.append(c);
    return r;
}

QString CondicaoContem(const QString &Coluna, const QString &Parametro)
{
    // The database text is Latin-1; the Unicode collation that folds case and accents is reached through UTF8.
    return QStringLiteral("CAST(%1 AS VARCHAR(1024) CHARACTER SET UTF8) COLLATE UNICODE_CI_AI "
                          "LIKE CAST(%2 AS VARCHAR(1024) CHARACTER SET UTF8) ESCAPE '\\'")
        .arg(Coluna, Parametro);
}

QString ContemParametro(const QString &Texto) { return u'%' + EscapaLike(Texto) + u'%'; }

QString EscapaLike(const QString &Texto)
{
    QString r;
    r.reserve(Texto.size());
    for (const QChar c : Texto) {
        // The backslash is escaped too, or a typed one would act on the character after it: 5%_a
        // becomes 5\%\_a.
        if (c == u'\\' || c == u'%' || c == u'_') r += u'\\';
        r += c;
    }
    return r;
}
