#pragma once
// The executed procedures and their teams, as the SP/SADT, honorário and
// resumo forms print them: the same twelve and eight columns, numbered from
// where each form starts them, with the form's width for the description or
// name and its own number form. C is the form's record, with Guia, Item,
// Membro and Linha.

#include "reports/layouts/uCursorGuias.h"
#include "reports/layouts/uFormatosLayout.h"
#include "reports/layouts/uLayoutDeclarado.h"
#include "reports/uVisualizadorUtils.h"
#include "tiss/writers/uConversoesTISS.h"

namespace layout {

inline QString Legenda(int Numero, const char *Texto) { return QStringLiteral("%1 - %2").arg(Numero).arg(QString::fromUtf8(Texto)); }

struct TColunasProcedimentos {
    int Primeiro;                 // the number of the date column
    int LarguraDescricao;
    QString (*Numero)(Currency);  // quantities and factors; money always prints "1.234,56"
};

inline const char *const kProcedimentos[] = {"Data", "H. Inicial", "H. Final", "Tabela", "Codigo    ", "Descricao",
                                             "Qtde", "Via", "Téc.", "Fator Red/Acres.", "Valor Unitário", "Valor Total"};

// The column headers of the procedures, on the band before the rows.
template <typename C>
void CabecalhosProcedimentos(std::vector<TPassoLayout<C>> &Passos, const TColunasProcedimentos &c)
{
    for (int k = 0; k < 12; ++k)
        Passos.push_back(TPassos<C>::Coluna(Legenda(c.Primeiro + k, kProcedimentos[k]),
                                            k == 0 ? TLargura(65) : k == 5 ? TLargura(c.LarguraDescricao) : TLargura()));
}

// One row per procedure of the list.
template <typename C>
TBandaLayout<C> BandaProcedimentos(const TColunasProcedimentos &c,
                                   const TItemGuiaEquipeList &(*Lista)(const C &))
{
    using P = TPassos<C>;
    constexpr auto L = TAlinhamento::L;
    constexpr auto Ce = TAlinhamento::C;
    constexpr auto R = TAlinhamento::R;
    const auto n = c.Numero;
    const int p = c.Primeiro;
    const auto cap = [p](int k) { return Legenda(p + k, kProcedimentos[k]); };
    TBandaLayout<C> b(QStringLiteral("qrItensExecucao"), TRepeticao::Lista, {
        P::Reiniciar(),
        P::Campo(cap(0), L, 65, [](const C &x) { return DoisDigitos(x.Linha + 1) + u' ' + FormatarData(x.Item->DataExecucao); }),
        P::Campo(cap(1), Ce, {}, [](const C &x) { return Hora(x.Item->HoraIni); }),
        P::Campo(cap(2), Ce, {}, [](const C &x) { return Hora(x.Item->HoraFim); }),
        P::Campo(cap(3), Ce, {}, [](const C &x) { return DoisDigitos(x.Item->Procedimento.Tabela); }),
        P::Campo(cap(4), Ce, {}, [](const C &x) { return x.Item->Procedimento.Codigo; }),
        Quebrando(P::Campo(cap(5), L, c.LarguraDescricao, [](const C &x) { return x.Item->Procedimento.Descricao; })),
        P::Campo(cap(6), Ce, {}, [n](const C &x) { return n(x.Item->QuantidadeExecutada); }),
        P::Campo(cap(7), Ce, {}, [](const C &x) { return x.Item->ViaAcesso; }),
        P::Campo(cap(8), Ce, {}, [](const C &x) { return x.Item->TecnicaUtilizada; }),
        P::Campo(cap(9), R, {}, [n](const C &x) { return n(x.Item->ReducaoAcrescimo); }),
        P::Campo(cap(10), R, {}, [](const C &x) { return FormatarValor(x.Item->ValorUnitario); }),
        P::Campo(cap(11), R, {}, [](const C &x) { return FormatarValor(x.Item->ValorTotal); }),
        P::Ajustar(),
    });
    b.Linhas = [Lista](const C &x) { return Lista(x).Count(); };
    b.Linha = [Lista](C &x, int r) { x.Item = Lista(x)[r]; };
    b.MenosMargem = true;
    return b;
}

struct TColunasEquipe {
    int Primeiro;          // the number of the sequence column
    int LarguraNome;
    const char *Codigo;    // the code column's caption
};

inline const char *const kEquipe[] = {"Seq.", "Grau Part.", nullptr, "Nome Profissional", "Conselho", "Número", "UF", "CBO"};

inline QString LegendaEquipe(const TColunasEquipe &c, int k) { return Legenda(c.Primeiro + k, k == 2 ? c.Codigo : kEquipe[k]); }

template <typename C>
void CabecalhosEquipe(std::vector<TPassoLayout<C>> &Passos, const TColunasEquipe &c)
{
    for (int k = 0; k < 8; ++k)
        Passos.push_back(TPassos<C>::Coluna(LegendaEquipe(c, k), k == 3 ? TLargura(c.LarguraNome) : TLargura()));
}

// One row per team member over all procedures, numbered from 1 in the guide.
template <typename C>
TBandaLayout<C> BandaEquipe(const TColunasEquipe &c, const TItemGuiaEquipeList &(*Lista)(const C &))
{
    using P = TPassos<C>;
    constexpr auto L = TAlinhamento::L;
    constexpr auto Ce = TAlinhamento::C;
    const auto m = [](const C &x) -> const TPrestadorServico & { return x.Membro->Profissional; };
    TBandaLayout<C> b(QStringLiteral("qrMembrosEquipe"), TRepeticao::Lista, {
        P::Reiniciar(),
        P::Campo(LegendaEquipe(c, 0), Ce, {}, [](const C &x) { return QString::number(x.Linha + 1); }),
        P::Campo(LegendaEquipe(c, 1), Ce, {}, [](const C &x) { return x.Membro->GrauParticipacao; }),
        P::Campo(LegendaEquipe(c, 2), L, {}, [m](const C &x) { return FormatarCodigoPrestador(m(x)); }),
        P::Campo(LegendaEquipe(c, 3), L, c.LarguraNome, [m](const C &x) { return m(x).Nome; }),
        P::Campo(LegendaEquipe(c, 4), Ce, {}, [m](const C &x) { return Memorizado<CodigoParaSiglaConselho>(m(x).SiglaConselho); }),
        P::Campo(LegendaEquipe(c, 5), Ce, {}, [m](const C &x) { return m(x).NumeroConselho; }),
        P::Campo(LegendaEquipe(c, 6), Ce, {}, [m](const C &x) { return Memorizado<CodigoIBGEParaUF>(m(x).UFConselho); }),
        P::Campo(LegendaEquipe(c, 7), Ce, {}, [m](const C &x) { return m(x).CBOS; }),
        P::Ajustar(),
    });
    b.Linhas = [Lista](const C &x) { return ContarEquipe(Lista(x)); };
    b.Linha = [Lista](C &x, int r) { x.Membro = MembroDaEquipe(Lista(x), r); };
    b.MenosMargem = true;
    return b;
}

} // namespace layout
