/*
 * Checks the numbers of a TISS message against the digits its schema version allows and words the
 * refusal with the guide, item and field. A table maps guide element, path and version to a schema
 * type name, and the digit limits are computed from that name. ExigeValoresDaMensagem parses a
 * finished message, finds guides and annexes, walks them down to their leaf elements and throws
 * ECampoMensagem on a refusal. Callers holding a single value can use the same lookup and test
 * through LimiteValorTISS and RecusaValorTISS.
 */
#include "tiss/writers/uValoresMensagemTISS.h"

#include "tiss/model/uVersaoTISS.h"
#include "tiss/writers/uExigenciasXmlWriter.h"

#include <pugixml.hpp>

#include <QList>

#include <cstring>

namespace {

// One step in the history of a field's type. It holds from Desde until the next entry of its list,
// so a list must ascend by version. An empty Tipo stands for versions in which the field has no
// type.
struct TCorte {
    int Desde;   // first version of the type (codes of uVersaoTISS)
    const char *Tipo;
};

// Guia and Caminho together are the key. The lookup takes the first row that matches, so a second
// row with the same key would have no effect. Cortes must have at least one entry, because the
// lookup calls first() on it.
struct TLinha {
    QString Guia;
    QString Caminho;   // from the guide element, by local names
    const char *Campo;
    QList<TCorte> Cortes;
};

// Values of 8 digits until 4.02.00 widened them to 10.
const QList<TCorte> kValor{{320, "st_decimal8-2"}, {420, "st_decimal10-2"}};
// The first number of a decimal type counts all digits and the second those after the point. So
// 10-2 leaves 8 whole digits, 99.999.999,99 at most, and the 3-2 below leaves one, 9,99 at most.
const QList<TCorte> kTotal{{320, "st_decimal10-2"}};
const QList<TCorte> kFator{{320, "st_decimal3-2"}};
const QList<TCorte> kQuantidadeProcedimento{{320, "st_numerico3"}};
// 7-4 leaves 3 whole digits (999,9999); from 400 on, 9-4 leaves 5 (99.999,9999).
const QList<TCorte> kQuantidadeDespesa{{320, "st_decimal7-4"}, {400, "st_decimal9-4"}};

// Built on the first call and kept until the program ends, so references to its rows stay valid.
// The lists above are themselves filled at program start, so a static initialiser in another unit
// must not be the first caller.
const QList<TLinha> &Tabela()
{
    static const QList<TLinha> t = [] {
        QList<TLinha> l;
        // The four rows an executed procedure has in each of three guides. item is the path of the
        // repeated element, to which each row adds its leaf name. Only the factor's type differs
        // between the guides, hence the parameter.
        auto procedimentos = [&](const char *guia, const char *item, const QList<TCorte> &fator) {
            const QString g = QString::fromLatin1(guia), base = QString::fromLatin1(item) + u'/';
            l << TLinha{g, base + QStringLiteral("quantidadeExecutada"), "Quantidade", kQuantidadeProcedimento}
              << TLinha{g, base + QStringLiteral("reducaoAcrescimo"), "Redução/Acréscimo", fator}
              << TLinha{g, base + QStringLiteral("valorUnitario"), "Valor Unitário", kValor}
              << TLinha{g, base + QStringLiteral("valorTotal"), "Valor Total", kValor};
        };
        // On this guide the factor had 3 whole digits until 331 cut them to one: 12.50 passes in
        // 320 and is refused from 331 on.
        procedimentos("guiaSP-SADT", "procedimentosExecutados/procedimentoExecutado",
                      {{320, "st_decimal5-2"}, {331, "st_decimal3-2"}});
        procedimentos("guiaResumoInternacao", "procedimentosExecutados/procedimentoExecutado", kFator);
        procedimentos("guiaHonorarios", "procedimentosRealizados/procedimentoRealizado", kFator);
        // valorTotal plays two parts here: under servicosExecutados it is the value of one
        // expense, directly under the guide it is the element that holds the totals. The full path
        // keeps the two apart.
        for (const QString &guia : {QStringLiteral("guiaSP-SADT"), QStringLiteral("guiaResumoInternacao")}) {
            l << TLinha{guia, QStringLiteral("outrasDespesas/despesa/servicosExecutados/quantidadeExecutada"), "Quantidade",
                        kQuantidadeDespesa}
              << TLinha{guia, QStringLiteral("outrasDespesas/despesa/servicosExecutados/reducaoAcrescimo"), "Redução/Acréscimo", kFator}
              << TLinha{guia, QStringLiteral("outrasDespesas/despesa/servicosExecutados/valorUnitario"), "Valor Unitário", kValor}
              << TLinha{guia, QStringLiteral("outrasDespesas/despesa/servicosExecutados/valorTotal"), "Valor Total", kValor}
              << TLinha{guia, QStringLiteral("valorTotal/valorProcedimentos"), "Total de Procedimentos", kTotal}
              << TLinha{guia, QStringLiteral("valorTotal/valorDiarias"), "Total de Diárias", kTotal}
              << TLinha{guia, QStringLiteral("valorTotal/valorTaxasAlugueis"), "Total de Taxas e Aluguéis", kTotal}
              << TLinha{guia, QStringLiteral("valorTotal/valorMateriais"), "Total de Materiais", kTotal}
              << TLinha{guia, QStringLiteral("valorTotal/valorMedicamentos"), "Total de Medicamentos", kTotal}
              << TLinha{guia, QStringLiteral("valorTotal/valorOPME"), "Total de OPME", kTotal}
              << TLinha{guia, QStringLiteral("valorTotal/valorGasesMedicinais"), "Total de Gases Medicinais", kTotal}
              << TLinha{guia, QStringLiteral("valorTotal/valorTotalGeral"), "Total Geral", kTotal};
        }
        // In guiaOdonto procedimentosExecutados repeats once per procedure, with no inner element,
        // so these paths are one level shorter than those of the other guides.
        l << TLinha{QStringLiteral("guiaHonorarios"), QStringLiteral("valorTotalHonorarios"), "Total", kTotal}
          << TLinha{QStringLiteral("guiaConsulta"), QStringLiteral("dadosAtendimento/procedimento/valorProcedimento"), "Valor do Procedimento", kValor}
          << TLinha{QStringLiteral("guiaOdonto"), QStringLiteral("procedimentosExecutados/qtdProc"), "Quantidade", {{320, "st_numerico2"}}}
          << TLinha{QStringLiteral("guiaOdonto"), QStringLiteral("procedimentosExecutados/qtdUS"), "Quantidade US",
                    {{320, "st_decimal8-2"}, {420, "st_decimal7-2"}}}
          << TLinha{QStringLiteral("guiaOdonto"), QStringLiteral("procedimentosExecutados/valorProc"), "Valor", kValor}
          << TLinha{QStringLiteral("guiaOdonto"), QStringLiteral("procedimentosExecutados/valorFranquia"), "Franquia/Coparticipação", kValor}
          << TLinha{QStringLiteral("guiaOdonto"), QStringLiteral("qtdTotalUS"), "Total Quantidade US", {{320, "st_decimal8-2"}}}
          << TLinha{QStringLiteral("guiaOdonto"), QStringLiteral("valorTotalProc"), "Valor Total", kTotal}
          << TLinha{QStringLiteral("guiaOdonto"), QStringLiteral("valorTotalFranquia"), "Valor Total Franquia", kTotal};
        // Requests: quantities and, for a dental treatment, its values.
        for (const char *guia : {"solicitacaoSP-SADT", "solicitacaoInternacao"})
            l << TLinha{QString::fromLatin1(guia), QStringLiteral("procedimentosSolicitados/quantidadeSolicitada"), "Quantidade",
                        kQuantidadeProcedimento};
        // An admission takes 2 digits of days, up to 99, and an extension 3, up to 999.
        l << TLinha{QStringLiteral("solicitacaoInternacao"), QStringLiteral("dadosInternacao/qtDiariasSolicitadas"),
                    "Diárias Solicitadas", {{320, "st_numerico2"}}}
          << TLinha{QStringLiteral("solicitacaoProrrogacao"), QStringLiteral("procedimentosAdicionais/quantidadeSolicitada"),
                    "Quantidade", kQuantidadeProcedimento}
          << TLinha{QStringLiteral("solicitacaoProrrogacao"), QStringLiteral("dadosInternacao/qtDiariasAdicionais"),
                    "Diárias Adicionais", {{320, "st_numerico3"}}}
          << TLinha{QStringLiteral("solicitacaoOdontologia"), QStringLiteral("procedimentosSolicitados/qtdProc"), "Quantidade",
                    {{320, "st_numerico2"}}}
          << TLinha{QStringLiteral("solicitacaoOdontologia"), QStringLiteral("procedimentosSolicitados/qtdUS"), "Quantidade US",
                    {{320, "st_decimal7-2"}}}
          << TLinha{QStringLiteral("solicitacaoOdontologia"), QStringLiteral("procedimentosSolicitados/valorProc"), "Valor", kValor}
          << TLinha{QStringLiteral("solicitacaoOdontologia"), QStringLiteral("procedimentosSolicitados/valorFranquia"),
                    "Franquia/Coparticipação", kValor}
          << TLinha{QStringLiteral("solicitacaoOdontologia"), QStringLiteral("qtdTotalUS"), "Total Quantidade US",
                    {{320, "st_decimal8-2"}}}
          << TLinha{QStringLiteral("solicitacaoOdontologia"), QStringLiteral("valorTotalProc"), "Valor Total", kValor}
          << TLinha{QStringLiteral("solicitacaoOdontologia"), QStringLiteral("valorTotalFranquia"), "Valor Total Franquia", kValor};
        // The clinical annexes, each in a lot of annexes and inside a request.
        for (const char *anexo : {"anexoSolicitacaoOPME", "solicitacaoOPME"})
            l << TLinha{QString::fromLatin1(anexo), QStringLiteral("opmeSolicitadas/opmeSolicitada/quantidadeSolicitada"),
                        "Quantidade", kQuantidadeProcedimento}
              << TLinha{QString::fromLatin1(anexo), QStringLiteral("opmeSolicitadas/opmeSolicitada/valorSolicitado"), "Valor",
                        {{320, "st_decimal10-2"}, {322, "st_decimal8-2"}, {420, "st_decimal10-2"}}};
        // Doses went from 3 whole digits to 5 in 331. Both names need the same rows, since a path
        // is counted from whichever element holds the annex.
        for (const char *anexo : {"anexoSolicitacaoQuimio", "solicitacaoQuimioterapia"})
            l << TLinha{QString::fromLatin1(anexo), QStringLiteral("drogasSolicitadas/drogaSolicitada/qtDoses"), "Dosagem",
                        {{320, "st_decimal5-2"}, {331, "st_decimal7-2"}}}
              << TLinha{QString::fromLatin1(anexo), QStringLiteral("drogasSolicitadas/drogaSolicitada/frequencia"), "Frequência",
                        {{320, "st_numerico2"}}};
        // The chemotherapy annex's measures, age and cycles; the days of the current cycle since 3.03.01.
        for (const char *anexo : {"anexoSolicitacaoQuimio", "solicitacaoQuimioterapia"})
            l << TLinha{QString::fromLatin1(anexo), QStringLiteral("dadosComplementaresBeneficiario/peso"), "Peso",
                        {{320, "st_decimal5-2"}}}
              << TLinha{QString::fromLatin1(anexo), QStringLiteral("dadosComplementaresBeneficiario/altura"), "Altura",
                        {{320, "st_decimal5-2"}}}
              << TLinha{QString::fromLatin1(anexo), QStringLiteral("dadosComplementaresBeneficiario/superficieCorporal"),
                        "Superfície Corporal", {{320, "st_decimal4-2"}}}
              << TLinha{QString::fromLatin1(anexo), QStringLiteral("dadosComplementaresBeneficiario/idade"), "Idade",
                        {{320, "st_numerico3"}}}
              << TLinha{QString::fromLatin1(anexo), QStringLiteral("numeroCiclos"), "Ciclos Previstos", {{320, "st_numerico2"}}}
              << TLinha{QString::fromLatin1(anexo), QStringLiteral("cicloAtual"), "Ciclo Atual", {{320, "st_numerico2"}}}
              << TLinha{QString::fromLatin1(anexo), QStringLiteral("diasCicloAtual"), "Nº Dias Ciclo Atual",
                        {{320, ""}, {331, "st_numerico3"}}}
              << TLinha{QString::fromLatin1(anexo), QStringLiteral("intervaloCiclos"), "Intervalo entre Ciclos (em dias)",
                        {{320, "st_numerico3"}}};
        // The radiotherapy annex lists its procedures only until 3.03.01 dropped them; its age as the
        // chemotherapy's.
        for (const char *anexo : {"anexoSolicitacaoRadio", "solicitacaoRadioterapia"})
            l << TLinha{QString::fromLatin1(anexo),
                        QStringLiteral("procedimentosComplementares/procedimentoComplementar/quantidade"), "Quantidade",
                        {{320, "st_decimal5-2"}, {331, ""}}}
              << TLinha{QString::fromLatin1(anexo), QStringLiteral("dadosComplementaresBeneficiario/idade"), "Idade",
                        {{320, "st_numerico3"}}}
              << TLinha{QString::fromLatin1(anexo), QStringLiteral("numeroCampos"), "Nro. Campos", {{320, "st_numerico3"}}}
              << TLinha{QString::fromLatin1(anexo), QStringLiteral("doseCampo"), "Dose por dia (em Gy)", {{320, "st_numerico4"}}}
              << TLinha{QString::fromLatin1(anexo), QStringLiteral("doseTotal"), "Dose Total (em Gy)", {{320, "st_numerico4"}}}
              << TLinha{QString::fromLatin1(anexo), QStringLiteral("nrDias"), "Nro. Dias", {{320, "st_numerico3"}}};
        return l;
    }();
    return t;
}

// Reads the limits out of the type name: st_numerico3 gives 3 whole digits and no decimals,
// st_decimal8-2 gives 2 decimals and 8 - 2 = 6 whole digits. An empty name takes the second branch
// and gives zero for both.
TLimiteValor DoTipo(const QString &tipo, const char *campo)
{
    TLimiteValor l;
    l.Tipo = tipo;
    // The labels carry accents and are decoded as UTF-8; type names are plain ASCII.
    l.Campo = QString::fromUtf8(campo);
    if (tipo.startsWith(u"st_numerico")) {
        // 11 is the length of "st_numerico", as 10 below is that of "st_decimal".
        l.Inteiros = tipo.mid(11).toInt();
    } else {
        const QStringList d = tipo.mid(10).split(u'-');
        l.Decimais = d.value(1).toInt();
        l.Inteiros = d.value(0).toInt() - l.Decimais;
    }
    return l;
}

// Ending for a refusal. A version code that VersoesTISS does not list gives an empty text, and the
// sentence still reads whole.
QString NaVersao(int Versao)
{
    return VersoesTISS().contains(Versao) ? QStringLiteral(" na versão %1 da TISS").arg(VersaoTISSTexto(Versao)) : QString();
}

// The largest value the type takes, as the screens show money: "999.999,99".
QString Maximo(const TLimiteValor &l)
{
    QString inteiros(l.Inteiros, u'9');
    // Working from the right keeps the positions still to come unchanged: 8 nines get a point at 5
    // and then at 2, giving 99.999.999. Stopping before 0 keeps 6 nines from starting with a
    // point.
    for (int i = inteiros.size() - 3; i > 0; i -= 3) inteiros.insert(i, u'.');
    return l.Decimais ? inteiros + u',' + QString(l.Decimais, u'9') : inteiros;
}

// Significant digits of an xs:decimal before and after the point, and its
// sign; false when the text is no decimal at all.
bool Digitos(QStringView t, bool &negativo, int &inteiros, int &decimais)
{
    t = t.trimmed();
    negativo = false;
    if (!t.isEmpty() && (t[0] == u'-' || t[0] == u'+')) {
        negativo = t[0] == u'-';
        t = t.mid(1);
    }
    // Without a point the whole text is the integer part. One side may be empty, as in "5." or
    // ".5", but not both.
    const qsizetype ponto = t.indexOf(u'.');
    QStringView i = ponto < 0 ? t : t.left(ponto);
    QStringView f = ponto < 0 ? QStringView() : t.mid(ponto + 1);
    if (i.isEmpty() && f.isEmpty()) return false;
    for (QChar c : i) if (!c.isDigit()) return false;
    for (QChar c : f) if (!c.isDigit()) return false;
    while (!i.isEmpty() && i[0] == u'0') i = i.mid(1);
    while (!f.isEmpty() && f.back() == u'0') f.chop(1);
    // Leading zeros of the integer part and trailing zeros of the fraction are gone by now, so
    // only digits that need room count: "-0012.5000" gives 2 and 1, and "0.00" gives 0 and 0.
    inteiros = int(i.size());
    decimais = int(f.size());
    if (inteiros == 0 && decimais == 0) negativo = false;   // -0 is 0
    return true;
}

// Tests sign, decimals and whole digits in that order and words only the first failure; an empty
// result means accepted. Counting digits is enough for the maximum, because the largest value of a
// type is all nines: with 6 whole digits 999999.99 passes, while 1000000 has 7.
QString Recusa(const TLimiteValor &l, bool negativo, int inteiros, int decimais, int Versao)
{
    if (negativo) return QStringLiteral("%1 não pode ser negativo").arg(l.Campo);
    if (decimais > l.Decimais) {
        if (l.Decimais == 0) return QStringLiteral("%1 deve ser um número inteiro%2").arg(l.Campo, NaVersao(Versao));
        return QStringLiteral("%1 tem mais de %2 casas decimais%3").arg(l.Campo).arg(l.Decimais).arg(NaVersao(Versao));
    }
    if (inteiros > l.Inteiros)
        return QStringLiteral("%1 acima do máximo de %2%3").arg(l.Campo, Maximo(l), NaVersao(Versao));
    return QString();
}

// The name without its namespace prefix, so that ans:guiaConsulta is compared as guiaConsulta,
// whichever prefix the message uses.
QString Local(const pugi::xml_node &n)
{
    const char *nome = n.name();
    const char *dois = std::strchr(nome, ':');
    return QString::fromUtf8(dois ? dois + 1 : nome);
}

// Looks at direct children only, unlike NumeroAbaixo. A missing child and a blank one both give an
// empty text.
QString TextoFilho(const pugi::xml_node &n, const char *local)
{
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && Local(c) == QLatin1String(local))
            return QString::fromUtf8(c.child_value()).trimmed();
    return QString();
}

// RegistroDe, Varre and ElementoDeGuia all go by this list. A new annex needs its names here as
// well as its rows in Tabela.
bool ElementoDeAnexo(const QString &nome)
{
    static const QStringList anexos{QStringLiteral("anexoSolicitacaoOPME"), QStringLiteral("solicitacaoOPME"),
                                    QStringLiteral("anexoSolicitacaoQuimio"), QStringLiteral("solicitacaoQuimioterapia"),
                                    QStringLiteral("anexoSolicitacaoRadio"), QStringLiteral("solicitacaoRadioterapia")};
    return anexos.contains(nome);
}

// The first element of that name below n.
QString NumeroAbaixo(const pugi::xml_node &n, const char *nome)
{
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        if (Local(c) == QLatin1String(nome)) return QString::fromUtf8(c.child_value()).trimmed();
        const QString r = NumeroAbaixo(c, nome);
        // An empty result counts as not found, so a branch without the number, or with a blank
        // one, does not end the search.
        if (!r.isEmpty()) return r;
    }
    return QString();
}

// The record by its number, wherever its version puts it: "a guia SP-1", "o anexo O-1".
QString RegistroDe(const pugi::xml_node &n)
{
    if (!ElementoDeAnexo(Local(n))) return QStringLiteral("na guia ") + NumeroAbaixo(n, "numeroGuiaPrestador");
    QString numero = NumeroAbaixo(n, "numeroGuiaAnexo");
    // An annex without a number of its own is named by the provider's guide number.
    if (numero.isEmpty()) numero = NumeroAbaixo(n, "numeroGuiaPrestador");
    return QStringLiteral("no anexo ") + numero;
}

// The item an element belongs to: its sequencialItem, else its place among its siblings.
QString ItemDe(pugi::xml_node n, const pugi::xml_node &guia)
{
    // Climbs from the field towards the guide and stops before reaching it. A procedure's
    // valorUnitario meets procedimentoExecutado one step up; an expense's passes
    // servicosExecutados before it meets despesa. When no repeated element is met the result is
    // empty, which Varre takes as the sign of a total.
    for (; n && n != guia; n = n.parent()) {
        const QString nome = Local(n);
        // procedimentosExecutados counts as an item only in guiaOdonto. In the other guides it
        // wraps the whole list, and accepting it there would number the wrapper instead of the
        // procedure.
        if (nome != u"procedimentoExecutado" && nome != u"procedimentoRealizado" && nome != u"despesa"
            && nome != u"procedimentosSolicitados" && nome != u"procedimentosAdicionais" && nome != u"opmeSolicitada"
            && nome != u"drogaSolicitada" && nome != u"procedimentoComplementar"
            && !(nome == u"procedimentosExecutados" && Local(guia) == u"guiaOdonto"))
            continue;
        QString seq = TextoFilho(n, "sequencialItem");
        if (seq.isEmpty()) {
            // Counts earlier siblings of the same name, starting at 1: the third opmeSolicitada
            // has two before it and becomes item 3.
            int i = 1;
            for (pugi::xml_node p = n.previous_sibling(); p; p = p.previous_sibling())
                if (p.type() == pugi::node_element && Local(p) == nome) ++i;
            seq = QString::number(i);
        }
        return QStringLiteral(", item %1%2").arg(seq, nome == u"despesa" ? QStringLiteral(" (despesa)") : QString());
    }
    return QString();
}

// The first refusal of a line, else the first of a total (a total only
// repeats what a line got wrong).
struct TRecusas {
    QString Linha, Total;
};

// guia is the element whose name selects the table rows, n the element being walked, and caminho
// the path from guia to n, empty at the top. A refused line ends the loop at every level of the
// recursion. A refused total does not, since a refused line may still follow and takes precedence.
void Varre(const pugi::xml_node &guia, const pugi::xml_node &n, const QString &caminho, int Versao, TRecusas &r)
{
    for (pugi::xml_node c = n.first_child(); c && r.Linha.isEmpty(); c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        // A request's annex is a record of its own.
        if (ElementoDeAnexo(Local(c))) {
            // The annex takes the place of guia and the path starts afresh, so its own rows match
            // and a refusal names the annex. r stays shared, so a refused line in the annex also
            // ends the walk of the request around it.
            Varre(c, c, QString(), Versao, r);
            continue;
        }
        // pugixml's default parsing drops comments and whitespace between tags, so an indented
        // container still has an element as its first child, while a leaf has text or nothing.
        if (c.first_child().type() == pugi::node_element) {
            Varre(guia, c, caminho.isEmpty() ? Local(c) : caminho + u'/' + Local(c), Versao, r);
            continue;
        }
        const TLimiteValor l = LimiteValorTISS(Local(guia), caminho, Local(c), Versao);
        if (!l.Conhecido()) continue;
        const QString texto = QString::fromUtf8(c.child_value()).trimmed();
        const QString recusa = RecusaTextoValorTISS(l, texto, Versao);
        if (recusa.isEmpty()) continue;
        const QString item = ItemDe(c, guia);
        QString &onde = item.isEmpty() ? r.Total : r.Linha;
        // Only the first refusal of each kind is kept. A second procedure of guide SP-1 priced
        // 1000000.00 under 8-2 reads "na guia SP-1, item 2, Valor Unitário acima do máximo de
        // 999.999,99", then the version and the text found.
        if (onde.isEmpty()) onde = QStringLiteral("%1%2, %3 (%4)").arg(RegistroDe(guia), item, recusa, texto);
    }
}

// The elements at which the search of the message stops and Varre takes over. The names must equal
// the Guia values in Tabela, or the walk finds no row for them.
bool ElementoDeGuia(const QString &nome)
{
    static const QStringList guias{QStringLiteral("guiaSP-SADT"), QStringLiteral("guiaResumoInternacao"),
                                   QStringLiteral("guiaHonorarios"), QStringLiteral("guiaConsulta"),
                                   QStringLiteral("guiaOdonto"), QStringLiteral("solicitacaoSP-SADT"),
                                   QStringLiteral("solicitacaoInternacao"), QStringLiteral("solicitacaoProrrogacao"),
                                   QStringLiteral("solicitacaoOdontologia")};
    return guias.contains(nome) || ElementoDeAnexo(nome);
}

} // namespace

TLimiteValor LimiteValorTISS(QStringView Guia, QStringView Pai, QStringView Elemento, int Versao)
{
    // Pai is the whole path from the guide down to the parent, without prefixes. It is empty for a
    // field directly under the guide, such as qtdTotalUS.
    const QString caminho = Pai.isEmpty() ? Elemento.toString() : Pai.toString() + u'/' + Elemento.toString();
    for (const TLinha &l : Tabela()) {
        if (Guia != l.Guia || caminho != l.Caminho) continue;
        const char *tipo = l.Cortes.first().Tipo;
        // The last entry not above Versao wins. An OPME annex's valorSolicitado is 10-2 in 320,
        // 8-2 from 322 and 10-2 again from 420, so 340 gets 8-2. A version below the first entry
        // keeps the first type.
        for (const TCorte &c : l.Cortes)
            if (Versao >= c.Desde) tipo = c.Tipo;
        return DoTipo(QString::fromLatin1(tipo), l.Campo);
    }
    return {};
}

QString RecusaValorTISS(const TLimiteValor &Limite, Currency Valor, int Versao)
{
    if (!Limite.Conhecido()) return QString();
    // Goes through the text form so that a Currency and a message element are judged by the same
    // digit count. Zeros at the end of the fraction do not count as decimals.
    return RecusaTextoValorTISS(Limite, Valor.toPlain(4), Versao);
}

// An empty result means there is nothing to refuse, which includes an unknown limit and a blank
// text.
QString RecusaTextoValorTISS(const TLimiteValor &Limite, QStringView Lexico, int Versao)
{
    if (!Limite.Conhecido()) return QString();
    bool negativo = false;
    int inteiros = 0, decimais = 0;
    // What is no number at all is the schema's to tell.
    if (!Digitos(Lexico, negativo, inteiros, decimais)) return QString();
    return Recusa(Limite, negativo, inteiros, decimais, Versao);
}

void ExigeValoresDaMensagem(const QString &Xml, int Versao)
{
    // A plain text search spares the parsing of messages that hold none of these names. A match
    // proves nothing yet; the element names decide below.
    if (!Xml.contains(u"guiasTISS") && !Xml.contains(u"solicitacao") && !Xml.contains(u"anexoSolicitacao")) return;
    pugi::xml_document doc;
    const QByteArray bytes = Xml.toUtf8();
    // Text that does not parse ends the check without a refusal.
    if (!doc.load_buffer(bytes.constData(), size_t(bytes.size()), pugi::parse_default, pugi::encoding_utf8)) return;
    // The stack covers the levels above the guides. Its nodes are only handles into doc, which
    // therefore has to outlive them.
    QList<pugi::xml_node> pilha{doc.document_element()};
    while (!pilha.isEmpty()) {
        const pugi::xml_node n = pilha.takeLast();
        for (pugi::xml_node c = n.last_child(); c; c = c.previous_sibling()) {
            if (c.type() != pugi::node_element) continue;
            const QString nome = Local(c);
            // A guide is not pushed on the stack, because Varre has already walked it together
            // with the annexes inside it. The exception carries the refused line if there is one,
            // else the total.
            if (ElementoDeGuia(nome)) {
                TRecusas r;
                Varre(c, c, QString(), Versao, r);
                if (!r.Linha.isEmpty() || !r.Total.isEmpty()) throw ECampoMensagem(r.Linha.isEmpty() ? r.Total : r.Linha);
            }
            else
                pilha << c;
        }
    }
}

// Gives the table's keys in the form LimiteValorTISS takes them, one entry per row.
// valorTotal/valorOPME splits at its last slash into valorTotal and valorOPME. Without a slash
// barra is -1, so the parent is empty and mid(0) returns the whole name.
QList<TLinhaValorTISS> LinhasValoresTISS()
{
    QList<TLinhaValorTISS> r;
    for (const TLinha &l : Tabela()) {
        const qsizetype barra = l.Caminho.lastIndexOf(u'/');
        r << TLinhaValorTISS{l.Guia, barra < 0 ? QString() : l.Caminho.left(barra), l.Caminho.mid(barra + 1)};
    }
    return r;
}
