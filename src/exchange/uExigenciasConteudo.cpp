/*
 * Tests the loaded data of an appeal, a document, a guide cancellation and a status request, and
 * throws ECampoMensagem at the first breach, so a caller learns of one problem at a time, in the
 * order the tests stand. Nothing is changed or queried: an entry function reads only the object it
 * is given, and a normal return means its tests passed. The small helpers build the pieces of the
 * Portuguese error texts, such as the caption of the field to correct.
 */
#include "exchange/uExigenciasConteudo.h"

#include "tiss/model/uRecursoGlosa.h"
#include "tiss/model/uSolicitacaoCancelaGuia.h"
#include "tiss/model/uSolicitacaoStatusRecursoGlosa.h"
#include "tiss/writers/uExigenciasXmlWriter.h"


namespace ExigenciasConteudo {

namespace {

QString campo(const char *Legenda) { return QStringLiteral(" (campo \"%1\")").arg(QString::fromUtf8(Legenda)); }

QString daGuia(const TGuiaRecursoGlosa &g)
{
    const QString n = g.NumeroGuiaPrestador.trimmed();
    return n.isEmpty() ? QStringLiteral("da guia sem número") : QStringLiteral("da guia ") + n;
}

// A positive whole number, as typed (no sign, no blanks, no letters).
bool numeroPositivo(const QString &Texto)
{
    const QString t = Texto.trimmed();
    if (t.isEmpty()) return false;
    // Digits are examined one by one instead of converted, so a long number cannot overflow. "007"
    // passes; "000" is all digits but is refused, because zeros stays true.
    bool zeros = true;
    for (QChar c : t) {
        if (c < u'0' || c > u'9') return false;
        if (c != u'0') zeros = false;
    }
    return !zeros;
}

QString dinheiro(const Currency &v) { return v.toBrazilian(2); }

} // namespace

void Recurso(const TRecursoGlosa &r, bool Odonto)
{
    // Objeto 1 is an appeal of the protocol, 2 one of guides. Rows stored for the other kind are
    // refused, because the message would silently leave them out. daGuia begins with "da ", so
    // mid(3) turns "da guia 123" into "guia 123".
    if (r.Objeto == 1 && r.Guias.Count() > 0)
        throw ECampoMensagem(QStringLiteral("o recurso é do protocolo, mas tem %1 guia(s) gravada(s) (a primeira, %2), que a "
                                            "mensagem do protocolo não leva: exclua as guias ou recorra das guias")
                                 .arg(r.Guias.Count())
                                 .arg(daGuia(*r.Guias.First()).mid(3)) +
                             campo("Objeto do Recurso:"));
    if (r.Objeto == 2 && r.DefesasProtocolo > 0)
        throw ECampoMensagem(QStringLiteral("o recurso é de guias, mas tem defesa do protocolo gravada (código de glosa \"%1\"), "
                                            "que a mensagem de guias não leva: exclua a defesa ou recorra do protocolo")
                                 .arg(r.GlosaProtocolo.Codigo.trimmed()) +
                             campo("Objeto do Recurso:"));
    // Needed only for Objeto 1: with Objeto 2 the test above already refuses a count above 0.
    if (r.Objeto == 1 && r.DefesasProtocolo > 1)
        throw ECampoMensagem(QStringLiteral("o protocolo tem %1 defesas gravadas, e a mensagem leva uma só").arg(r.DefesasProtocolo) +
                             campo("Cód. Glosa:"));
    // Currency() is zero, so a total of exactly 0,00 passes.
    if (r.ValorTotalRecursado < Currency())
        throw ECampoMensagem(QStringLiteral("o valor total recursado %1 é negativo").arg(dinheiro(r.ValorTotalRecursado)) +
                             campo("Total Recursado:"));
    // A protocol appeal that gets this far has no guides, so the loop is then empty.
    for (const TGuiaRecursoGlosa *g : r.Guias) {
        // The dental guide carries one defence of the whole guide.
        if (Odonto && g->Glosas.Count() > 1)
            throw ECampoMensagem(QStringLiteral("a guia %1 tem %2 defesas da guia inteira gravadas, e a mensagem odontológica leva uma só")
                                     .arg(g->NumeroGuiaPrestador.trimmed())
                                     .arg(g->Glosas.Count()) +
                                 campo("Cód. Glosa:"));
        for (const TItemGuiaRecursoGlosa *i : g->ItensGuiaRecurso) {
            const QString quem = QStringLiteral("do item %1 ").arg(i->Sequencia) + daGuia(*g);
            if (i->Defesas > 1)
                throw ECampoMensagem(QStringLiteral("o item %1 %2 tem %3 defesas gravadas, e a mensagem leva uma por item")
                                         .arg(i->Sequencia)
                                         .arg(daGuia(*g))
                                         .arg(i->Defesas) +
                                     campo("Código Glosa:"));
            // Dental only: 1 and 99 pass, 0 and 100 are refused.
            if (Odonto && (i->Quantidade < 1 || i->Quantidade > 99))
                throw ECampoMensagem(QStringLiteral("a quantidade %1 %2 não é de 1 a 99").arg(i->Quantidade).arg(quem) +
                                     campo("Quantidade:"));
            // Compared only when both dates are set. A period that starts and ends on the same day
            // passes.
            if (!Odonto && i->DataFim.isValid() && i->DataInicio.isValid() && i->DataFim < i->DataInicio)
                throw ECampoMensagem(QStringLiteral("o período %1 termina (%2) antes de começar (%3)")
                                         .arg(quem, i->DataFim.toString(QStringLiteral("dd/MM/yyyy")),
                                              i->DataInicio.toString(QStringLiteral("dd/MM/yyyy"))) +
                                     campo("Data Final período:"));
            if (i->ValorRecursado < Currency())
                throw ECampoMensagem(QStringLiteral("o valor recursado %1 %2 é negativo").arg(dinheiro(i->ValorRecursado), quem) +
                                     campo("Valor Recursado:"));
        }
    }
}

void Documento(const uDocumento::TDocumento &d)
{
    // The lot's key, when it is one: never 0 nor below.
    bool numero = false;
    // Text that is no number, empty included, leaves numero false and passes; "0" and "-5" are
    // refused.
    const qint64 lote = d.NumeroLote.trimmed().toLongLong(&numero);
    if (numero && lote <= 0)
        throw ECampoMensagem(QStringLiteral("o lote \"%1\" do documento não é um número positivo").arg(d.NumeroLote.trimmed()) +
                             campo("Lote/Protocolo:"));
}

void CancelaGuia(const TSolicitacaoCancelaGuia &c, bool PorLote)
{
    // An empty lot number passes, and without PorLote nothing is tested. "0012" passes; "-12" and
    // "12a" are refused.
    if (PorLote && !c.NumeroLote.trimmed().isEmpty() && !numeroPositivo(c.NumeroLote))
        throw ECampoMensagem(QStringLiteral("o número do lote \"%1\" a cancelar não é um número positivo").arg(c.NumeroLote.trimmed()));
}

void StatusRecurso(const TSolicitacaoStatusRecursoGlosa &s)
{
    // An empty protocol passes, as the loop has nothing to test. The comparison with '0' to '9' is
    // narrower than QChar::isDigit, which also accepts digits of other scripts.
    const QString p = s.NumeroProtocolo.trimmed();
    for (QChar c : p)
        if (c < u'0' || c > u'9')
            throw ECampoMensagem(QStringLiteral("o número do protocolo \"%1\" tem caracteres que não são dígitos").arg(p));
}

} // namespace ExigenciasConteudo
