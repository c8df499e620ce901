/*
 * Turns denial reasons and amounts into display text, with the reasons either joined by commas
 * through Juntas or set one to a line by LinhasGlosas.
 */
#include "reports/layouts/uqrLayoutResposta.h"

#include "reports/uVisualizadorUtils.h"

namespace layout {

namespace {

// The result starts with a space even for an empty list; the codes 10 and 20 give a space and then
// "10, 20".
template <typename F>
QString Juntas(const TMotivoGlosaList &Glosas, F Texto)
{
    QString out = QStringLiteral(" ");
    for (int i = 0; i < Glosas.Count(); ++i) {
        if (i > 0) out += QStringLiteral(", ");
        out += Texto(*Glosas[i]);
    }
    return out;
}

} // namespace

QString TextoGlosas(const TMotivoGlosaList &Glosas)
{
    return Juntas(Glosas, [](const TMotivoGlosa &g) { return (g.Codigo + u' ' + g.Descricao).trimmed(); });
}

QString TextoCodigosGlosa(const TMotivoGlosaList &Glosas)
{
    return Juntas(Glosas, [](const TMotivoGlosa &g) { return g.Codigo.trimmed(); });
}

QString LinhasGlosas(const TMotivoGlosaList &Glosas)
{
    // An empty list gives empty text here, without the leading space that Juntas puts in.
    QStringList linhas;
    for (int i = 0; i < Glosas.Count(); ++i)
        linhas << QStringLiteral("%1 - %2").arg(Glosas[i]->Codigo, Glosas[i]->Descricao);
    return linhas.join(u'\n');
}

QString TextoErro(const TMotivoGlosa &Erro) { return (Erro.Codigo + u' ' + Erro.Descricao).trimmed(); }

QString Quantidade(Currency Valor) { return TextoDecimal(Valor, 2, 4, true); }

QString Fator(Currency Valor) { return TextoDecimal(Valor, 1, 4, true); }

} // namespace layout
