#include "core/uUtilTexto.h"

namespace {
const QString &acentuadas()
{
    static const QString s = QStringLiteral("áàâãäéèêëíìîïóòôõöúùûüçñÁÀÂÃÄÉÈÊËÍÌÎÏÓÒÔÕÖÚÙÛÜÇÑ");
    return s;
}
const QString &semAcento()
{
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

QString EscapaLike(const QString &Texto)
{
    QString r;
    r.reserve(Texto.size());
    for (const QChar c : Texto) {
        if (c == u'\\' || c == u'%' || c == u'_') r += u'\\';
        r += c;
    }
    return r;
}
