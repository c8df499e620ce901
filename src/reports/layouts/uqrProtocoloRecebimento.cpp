/*
 * Declares the printed forms for a protocol's receipt and for its status, each in a medical and a
 * dental version, as tables of bands whose labels are placed across the page in millimetres.
 * TProtocolo holds what both versions share: access to the model through the record cursor, the
 * header and guide bands, and the mapping of list rows to procedures and reasons. Medicas and
 * Odonto add their own item and total bands, and Tabela builds each table once and keeps it for
 * the four constructors at the end. The value functions read the model through the cursor alone,
 * so one table can serve successive forms.
 */
#include "reports/layouts/uqrProtocoloRecebimento.h"

#include "reports/uVisualizadorUtils.h"

#include <cmath>

using namespace layout;

namespace {

constexpr auto L = TAlinhamento::L;
constexpr auto Ce = TAlinhamento::C;
constexpr auto R = TAlinhamento::R;
constexpr int kLinha = 14;   // a row of the designed bands
constexpr int kAltura = 12;  // one text line

// Millimetres to whole pixels at 96 per inch, rounded to the nearest: 17 mm is 64.25, so 64; 277
// mm is 1046.9, so 1047.
int mm(double v) { return int(std::lround(v * 96.0 / 25.4)); }
// x and w are millimetres while y is already in pixels, so rows are stepped with kLinha and not
// with mm().
QRect Em(double x, int y, double w) { return QRect(mm(x), y, mm(w), kAltura); }

// Whether a form is the receipt's or the status's, medical or dental.
enum class TForma { Recebimento, Situacao };

// Works for both protocol models: the guide and procedure types are taken from what their lists'
// Items return, inside decltype, so nothing is constructed or called. A model needs Guias, and its
// guide type Procedimentos, for this to compile.
template <typename M>
struct TProtocolo {
    using G = TCursorResposta<M>;
    using P = TPassos<G>;
    using TGuiaT = std::remove_pointer_t<decltype(std::declval<M>().Guias.Items(0))>;
    using TItemT = std::remove_pointer_t<decltype(std::declval<TGuiaT>().Procedimentos.Items(0))>;

    // Registros points Modelo at the form's model or at an empty one, so there is an object to
    // read even when no model was set.
    static const M &m(const G &c) { return *c.Modelo; }
    // An index outside the list, such as the -1 of an answer without guides, gives a shared empty
    // guide, so the value functions need no test of their own.
    static const TGuiaT &g(const G &c)
    {
        static const TGuiaT vazia;
        return c.Indice >= 0 && c.Indice < m(c).Guias.Count() ? *m(c).Guias[c.Indice] : vazia;
    }
    // Same rule for the procedure: Item starts at -1 and is set by Aponta for a row; until then
    // the empty procedure is returned.
    static const TItemT &i(const G &c)
    {
        static const TItemT vazio;
        const auto &lista = g(c).Procedimentos;
        return c.Item >= 0 && c.Item < lista.Count() ? *lista[c.Item] : vazio;
    }
    // True for a procedure's own row; on a reason's row Sub is the reason's index, 0 or more.
    static bool Linha(const G &c) { return c.Sub < 0; }

    // A fixed bold text with neither a name nor a value function, unlike Valor, whose function is
    // given the cursor.
    static TPassoLayout<G> Legenda(double x, int y, double w, const QString &texto, TAlinhamento a = L)
    {
        return P::Rotulo(Em(x, y, w), {}, {}, a, true, texto);
    }
    static TPassoLayout<G> Valor(double x, int y, double w, const QString &nome, typename P::V v, TAlinhamento a = L,
                                 bool negrito = false)
    {
        return P::Rotulo(Em(x, y, w), nome, std::move(v), a, negrito);
    }
    static TPassoLayout<G> Coluna(double x, int y, double w, const QString &texto, TAlinhamento a = L)
    {
        TPassoLayout<G> p = P::Rotulo(Em(x, y, w), {}, {}, a, true, texto);
        p.Quadro = frBottom;
        return p;
    }
    // The shading of a guide's bands, under the band's labels.
    static TPassoLayout<G> Fundo(const QString &banda, int altura)
    {
        // Put first in the lists that use it, so the labels that follow are painted over it. It
        // spans the 277 mm of the bands, and its empty value adds no text.
        return P::Rotulo(QRect(0, 0, mm(277), altura), banda + QStringLiteral("Fundo"), [](const G &) { return QString(); });
    }

    // The protocol's error, then its reasons.
    static QString GlosasProtocolo(const G &c, bool comTexto)
    {
        // Both texts start with a blank, which the comma below relies on: error "10 Lote" with
        // codes 20 and 30 gives " 10 Lote, 20, 30". With no reasons the count test keeps a comma
        // from trailing after the error.
        const QString glosas = comTexto ? TextoGlosas(m(c).Glosas) : TextoCodigosGlosa(m(c).Glosas);
        const QString erro = TextoErro(m(c).MensagemErro);
        if (erro.isEmpty()) return glosas;
        return QStringLiteral(" ") + erro + (m(c).Glosas.Count() > 0 ? QStringLiteral(",") + glosas : QString());
    }

    static std::vector<TPassoLayout<G>> Cabecalho(TForma forma, bool medica)
    {
        std::vector<TPassoLayout<G>> s = {
            Legenda(0, 0, 17, QStringLiteral("Registro ANS:")),
            Valor(17, 0, 19, QStringLiteral("qrlRegistroANS"), [](const G &c) { return FormatarRegistroANS(c.Registro(m(c).RegistroANS)); }),
            Legenda(37, 0, 15, QStringLiteral("Contratado:")),
            Valor(52, 0, 17, QStringLiteral("qrlContratado"), [](const G &c) { return FormatarCodigoPrestador(m(c).Prestador); }),
            Legenda(69.2, 0, 22, QStringLiteral("Nome Contratado:")),
            Valor(91.5, 0, 180, QStringLiteral("qrlNomeContratado"), [](const G &c) { return m(c).Prestador.Nome; }),
            Legenda(10.6, kLinha, 8, QStringLiteral("Lote:")),
            Valor(18.6, kLinha, 24, QStringLiteral("qrlLote"), [](const G &c) { return m(c).NumeroLote; }),
            Legenda(43, kLinha, 15, QStringLiteral("Envio Lote:")),
            Valor(58, kLinha, 17, QStringLiteral("qrlDataEnvioLote"), [](const G &c) { return FormatarData(m(c).DataEnvioLote); }),
            Legenda(76, kLinha, 14, QStringLiteral("Protocolo:")),
            Valor(90, kLinha, 30, QStringLiteral("qrlNumeroProtocolo"), [](const G &c) { return m(c).Numero; }),
        };
        // x is where the next caption goes. The status form uses 22 mm for its field, moving the
        // reasons from 121 to 143; the width 267 - x then makes the value end at 277 in both
        // cases: 131 + 146 or 153 + 124.
        double x = 121;
        if (forma == TForma::Situacao) {
            s.push_back(Legenda(x, kLinha, 10, QStringLiteral("Status:")));
            s.push_back(Valor(x + 10, kLinha, 10, QStringLiteral("qrlStatusProtocolo"),
                              [](const G &c) { return QString::number(m(c).Status); }));
            x += 22;
        }
        s.push_back(Legenda(x, kLinha, 10, QStringLiteral("Glosas:")));
        // Only the medical receipt spells the reasons out; the other three forms print their codes
        // alone, though an error keeps its text.
        if (medica && forma == TForma::Recebimento)
            s.push_back(Valor(x + 10, kLinha, 267 - x, QStringLiteral("qrlCodigoGlosaProtocolo"),
                              [](const G &c) { return GlosasProtocolo(c, true); }));
        else
            s.push_back(Valor(x + 10, kLinha, 267 - x, QStringLiteral("qrlCodigoGlosaProtocolo"),
                              [](const G &c) { return GlosasProtocolo(c, false); }));
        // The guide columns, then the procedure columns.
        const int y3 = 2 * kLinha + 4, y4 = 3 * kLinha + 4;
        // y3 is 2 * 14 + 4 = 32 and y4 is 46, one row lower. These headings stand in the band of
        // the first record, not in the guide's, and Guia repeats their x positions: a column moved
        // here must be moved there too.
        s.insert(s.end(), {Coluna(10.6, y3, 17.2, QStringLiteral("Guia Prestador")),
                           Coluna(29.1, y3, 19.4, QStringLiteral("Guia Operadora")),
                           Coluna(49.8, y3, 17.2, QStringLiteral("Realização")),
                           Coluna(68.4, y3, 111.6, QStringLiteral("Beneficiário")),
                           Coluna(181.2, y3, 95.0, QStringLiteral("Glosas"))});
        // Procedure columns start 4 mm further in than guide columns. They mirror the item bands,
        // where one heading can cover two values: "Procedimento" runs from 52.0 to 127.0, over the
        // code at 52.0 and the description that ends at 65.9 + 61.1 = 127.0.
        s.push_back(Coluna(14.6, y4, 13.2, QStringLiteral("Realização")));
        if (medica) {
            s.insert(s.end(), {Coluna(29.1, y4, 21.6, QStringLiteral("Hora Ini/Fim")),
                               Coluna(52.0, y4, 75.0, QStringLiteral("Procedimento")),
                               Coluna(128.3, y4, 6.6, QStringLiteral("Und"), Ce), Coluna(136.3, y4, 6.6, QStringLiteral("V.A."), Ce),
                               Coluna(144.2, y4, 6.6, QStringLiteral("T.U."), Ce),
                               Coluna(152.1, y4, 6.6, QStringLiteral("Desp."), Ce),
                               Coluna(160.1, y4, 17.4, QStringLiteral("V. Unitário"), R),
                               Coluna(178.8, y4, 7.5, QStringLiteral("Qtde."), Ce),
                               Coluna(187.6, y4, 17.4, QStringLiteral("V. Total"), R),
                               Coluna(206.4, y4, 7.5, QStringLiteral("%"), Ce)});
            // The receipt gives reasons rows of their own, so it needs no column for them; the
            // status lists their codes in one at the right.
            if (forma == TForma::Recebimento) s.push_back(Coluna(215.0, y4, 17.5, QStringLiteral("V. Glosa"), R));
            else
                s.insert(s.end(), {Coluna(215.2, y4, 17.4, QStringLiteral("V. Glosa"), R),
                                   Coluna(233.9, y4, 42.3, QStringLiteral("Glosas"))});
        } else {
            s.insert(s.end(), {Coluna(29.1, y4, 21.6, QStringLiteral("Dente/Região/Face")),
                               Coluna(52.0, y4, 75.0, QStringLiteral("Procedimento")),
                               Coluna(128.3, y4, 7.5, QStringLiteral("Qtde."), Ce), Coluna(137.1, y4, 7.5, QStringLiteral("US"), Ce),
                               Coluna(146.0, y4, 17.4, QStringLiteral("V. Franquia"), R),
                               Coluna(164.7, y4, 17.4, QStringLiteral("V. Procedto."), R),
                               Coluna(183.4, y4, 7.5, QStringLiteral("Aut."), Ce),
                               Coluna(192.3, y4, 17.4, QStringLiteral("V. Glosa"), R),
                               Coluna(211.0, y4, 65.3, QStringLiteral("Glosas"))});
        }
        s.push_back(P::Ajustar());
        return s;
    }

    // One row per guide, for both versions. The beneficiary heading, from 68.4 to 180.0, is split
    // here between the card number and the name.
    static std::vector<TPassoLayout<G>> Guia(bool medica, bool comTexto)
    {
        std::vector<TPassoLayout<G>> s = {
            Fundo(QStringLiteral("qrsubGuia"), kLinha),
            Valor(10.6, 1, 17.2, QStringLiteral("qrlNumeroGuiaPrestador"), [](const G &c) { return g(c).NumeroGuiaPrestador; }),
            Valor(29.1, 1, 19.4, QStringLiteral("qrlNumeroGuiaOperadora"), [](const G &c) { return g(c).NumeroGuiaOperadora; }),
            Valor(49.8, 1, 17.2, QStringLiteral("qrlDataRealizacaoGuia"), [](const G &c) { return FormatarData(g(c).DataRealizacao); }),
            Valor(68.4, 1, 23.2, QStringLiteral("qrlNumeroCarteira"), [](const G &c) { return g(c).Beneficiario.NumeroCarteira; }),
            Valor(92.8, 1, 87.1, QStringLiteral("qrlNomeBeneficiario"), [](const G &c) { return g(c).Beneficiario.Nome; }),
        };
        // comTexto has effect on medical guides alone; a dental guide prints codes whatever it
        // says.
        if (medica && comTexto)
            s.push_back(Valor(181.2, 1, 95.0, QStringLiteral("qrlGlosasGuia"), [](const G &c) { return TextoGlosas(g(c).Glosas); }));
        else
            s.push_back(
                Valor(181.2, 1, 95.0, QStringLiteral("qrlGlosasGuia"), [](const G &c) { return TextoCodigosGlosa(g(c).Glosas); }));
        s.push_back(P::Ajustar());
        return s;
    }

    // Each procedure line; on the receipt of medical guides, each of its reasons on a row of its own under it.
    static int Linhas(const G &c, bool razoes)
    {
        // With reasons counted, a procedure with two reasons followed by one with none gives 3 + 1
        // = 4 rows; without them, 2. A record with no guide counts 0, so the item band has nothing
        // to print.
        int n = 0;
        for (int k = 0; k < g(c).Procedimentos.Count(); ++k) n += 1 + (razoes ? g(c).Procedimentos[k]->Glosas.Count() : 0);
        return n;
    }
    static void Aponta(G &c, int linha, bool razoes)
    {
        // The inverse of Linhas, so both must get the same razoes. For those two procedures, row 0
        // gives Item 0 and Sub -1; rows 1 and 2 give Sub 0 and 1; row 3 passes the first
        // procedure's 3 rows and gives Item 1 and Sub -1. A row beyond the count leaves the cursor
        // as it was.
        for (int k = 0; k < g(c).Procedimentos.Count(); ++k) {
            const int n = 1 + (razoes ? g(c).Procedimentos[k]->Glosas.Count() : 0);
            if (linha < n) {
                c.Item = k;
                c.Sub = linha - 1;
                return;
            }
            linha -= n;
        }
    }
};

// ----- medical -----

using PM = TProtocolo<TProtocoloRecebimentoMedico>;
using GM = PM::G;

std::vector<TBandaLayout<GM>> Medicas(TForma forma)
{
    using X = PM;
    const bool recebimento = forma == TForma::Recebimento;
    // On the receipt a reason's row uses this same band, so each of these values tests Linha;
    // without the test the procedure's data would be printed again beside each of its reasons. The
    // x positions follow the headings of Cabecalho.
    std::vector<TPassoLayout<GM>> linha = {
        X::Fundo(QStringLiteral("qrsubItemGuia"), kLinha),
        X::Valor(14.6, 1, 13.2, QStringLiteral("qrlDataRealizacao"),
                 [](const GM &c) { return X::Linha(c) ? FormatarData(X::i(c).DataExecucao) : QString(); }),
        X::Valor(29.1, 1, 10.1, QStringLiteral("qrlHoraIniFaturamento"),
                 [](const GM &c) { return X::Linha(c) ? FormatarHora(X::i(c).HoraIni) : QString(); }),
        X::Valor(40.6, 1, 10.1, QStringLiteral("qrlHoraFimFaturamento"),
                 [](const GM &c) { return X::Linha(c) ? FormatarHora(X::i(c).HoraFim) : QString(); }),
        X::Valor(52.0, 1, 12.6, QStringLiteral("qrlCodigoProcedimento"),
                 [](const GM &c) { return X::Linha(c) ? X::i(c).Procedimento.Codigo : QString(); }),
        X::Valor(65.9, 1, 61.1, QStringLiteral("qrlDescricaoProcedimento"),
                 [](const GM &c) { return X::Linha(c) ? X::i(c).Procedimento.Descricao : QString(); }),
        X::Valor(128.3, 1, 6.6, QStringLiteral("qrlUnidadeMedida"),
                 [](const GM &c) { return X::Linha(c) ? X::i(c).UnidadeMedida : QString(); }, Ce),
        X::Valor(136.3, 1, 6.6, QStringLiteral("qrlViaAcesso"),
                 [](const GM &c) { return X::Linha(c) ? X::i(c).ViaAcesso : QString(); }, Ce),
        X::Valor(144.2, 1, 6.6, QStringLiteral("qrlTecnicaUtilizada"),
                 [](const GM &c) { return X::Linha(c) ? X::i(c).TecnicaUtilizada : QString(); }, Ce),
        X::Valor(152.1, 1, 6.6, QStringLiteral("qrlCodigoDespesa"),
                 [](const GM &c) { return X::Linha(c) ? X::i(c).CodigoDespesa : QString(); }, Ce),
        X::Valor(160.1, 1, 17.4, QStringLiteral("qrlValorUnitario"),
                 [](const GM &c) { return X::Linha(c) ? FormatarValor(X::i(c).ValorUnitario) : QString(); }, R),
        X::Valor(178.8, 1, 7.5, QStringLiteral("qrlQuantidade"),
                 [](const GM &c) { return X::Linha(c) ? Quantidade(X::i(c).QuantidadeExecutada) : QString(); }, Ce),
        X::Valor(187.6, 1, 17.4, QStringLiteral("qrlValorTotal"),
                 [](const GM &c) { return X::Linha(c) ? FormatarValor(X::i(c).ValorTotal) : QString(); }, R),
        X::Valor(206.4, 1, 7.5, QStringLiteral("qrlFatorReducaoAcrescimo"),
                 [](const GM &c) { return X::Linha(c) ? Fator(X::i(c).ReducaoAcrescimo) : QString(); }, Ce),
    };
    if (recebimento) {
        linha.push_back(X::Valor(215.0, 1, 17.5, QStringLiteral("qrlValorGlosaItemGuia"),
                                 [](const GM &c) { return X::Linha(c) ? FormatarValor(X::i(c).ValorGlosa) : QString(); }, R));
        // A reason's row: code and text under the procedure's description.
        linha.push_back(X::Valor(66.0, 1, 200, QStringLiteral("qrlGlosasItemGuia"), [](const GM &c) {
            // Tested first because Sub is -1 on a procedure's row and must not index the list; on
            // a reason's row Aponta has kept it below the count.
            if (X::Linha(c)) return QString();
            const TMotivoGlosa &r = *X::i(c).Glosas[c.Sub];
            return r.Codigo + u' ' + r.Descricao;
        }));
    } else {
        // No Linha test here: on the status Aponta gets razoes false, so Sub stays -1 and each row
        // is a procedure.
        linha.push_back(X::Valor(215.2, 1, 17.4, QStringLiteral("qrlValorGlosaItemGuia"),
                                 [](const GM &c) { return FormatarValor(X::i(c).ValorGlosa); }, R));
        linha.push_back(X::Valor(233.9, 1, 42.3, QStringLiteral("qrlGlosasItemGuia"),
                                 [](const GM &c) { return TextoCodigosGlosa(X::i(c).Glosas); }));
    }

    // Each total with its caption, under "V. Total".
    const auto rotulado = [](int linha, const char *legenda, const QString &nome, std::function<QString(const GM &)> v) {
        // linha is the row inside the band: 0, 1 and 2 give y 1, 15 and 29, within the 42 pixels
        // shaded for three rows. The caption is right-aligned to 187.0, just short of the value at
        // 187.6.
        return std::vector<TPassoLayout<GM>>{X::Legenda(145.5, 1 + linha * kLinha, 41.5, QString::fromUtf8(legenda), R),
                                             X::Valor(187.6, 1 + linha * kLinha, 17.4, nome, std::move(v), R)};
    };
    std::vector<TPassoLayout<GM>> total = {X::Fundo(QStringLiteral("qrsubTotalGuia"), 3 * kLinha)};
    for (auto &&p : {rotulado(0, "Valor Processado Guia:", QStringLiteral("qrlTotalSolicitadoGuia"),
                              [](const GM &c) { return FormatarValor(X::g(c).ValorSolicitado); }),
                     rotulado(1, "Valor Liberado Guia:", QStringLiteral("qrlTotalPagoGuia"),
                              [](const GM &c) { return FormatarValor(X::g(c).ValorPago); }),
                     rotulado(2, "Valor Glosa Guia:", QStringLiteral("qrlTotalGlosaGuia"),
                              [](const GM &c) { return FormatarValor(X::g(c).ValorGlosa); })})
        total.insert(total.end(), p.begin(), p.end());
    std::vector<TPassoLayout<GM>> protocolo;
    if (recebimento) {
        protocolo = {X::Legenda(145.5, 2, 41.5, QStringLiteral("Total Protocolo:"), R),
                     X::Valor(187.6, 2, 17.4, QStringLiteral("qrlTotalProtocolo"),
                              [](const GM &c) { return FormatarValor(X::m(c).ValorTotalSolicitado); }, R, true)};
    } else {
        // The status carries the lot's requested, payable and refused totals.
        const struct {
            // Each entry ties a caption and a label name to the field it shows, given as a pointer
            // to a member of TProtocoloRecebimento that is later applied to the medical model. The
            // three rows fall at y 2, 16 and 30.
            const char *legenda, *nome;
            Currency TProtocoloRecebimento::*valor;
        } linhas[] = {{"Valor Processado Protocolo:", "qrlTotalProtocolo", &TProtocoloRecebimento::ValorTotalSolicitado},
                      {"Valor Liberado Protocolo:", "qrlTotalPagarProtocolo", &TProtocoloRecebimento::ValorTotalPagar},
                      {"Valor Glosa Protocolo:", "qrlTotalGlosaProtocolo", &TProtocoloRecebimento::ValorTotalGlosa}};
        int k = 0;
        for (const auto &l : linhas) {
            // Copied so the closure owns the member pointer: linhas is local and is gone by the
            // time the table's values are read.
            const auto campo = l.valor;
            protocolo.push_back(X::Legenda(145.5, 2 + k * kLinha, 41.5, QString::fromUtf8(l.legenda), R));
            protocolo.push_back(X::Valor(187.6, 2 + k * kLinha, 17.4, QLatin1String(l.nome),
                                         [campo](const GM &c) { return FormatarValor(X::m(c).*campo); }, R, true));
            ++k;
        }
    }

    linha.push_back(X::P::Ajustar());
    total.push_back(X::P::Ajustar());
    protocolo.push_back(X::P::Ajustar());
    std::vector<TBandaLayout<GM>> b;
    // Bands are pushed in print order. A protocol without guides still has one record, which is
    // both first and last, so its header and protocol total print with no guide band between them.
    b.push_back(BandaQuando<GM>(QStringLiteral("qrDetalheProtocolo"), [](const GM &c) { return c.Primeiro; },
                                X::Cabecalho(forma, true)));
    b.push_back(BandaQuando<GM>(QStringLiteral("qrsubGuia"), [](const GM &c) { return c.Indice >= 0; }, X::Guia(true, recebimento)));
    // Both closures take the same flag by value; a different one in either would make rows point
    // at the wrong procedure.
    b.push_back(BandaLista<GM>(QStringLiteral("qrsubItemGuia"), [recebimento](const GM &c) { return X::Linhas(c, recebimento); },
                               [recebimento](GM &c, int k) { X::Aponta(c, k, recebimento); }, linha));
    b.push_back(BandaQuando<GM>(QStringLiteral("qrsubTotalGuia"), [](const GM &c) { return c.Indice >= 0; }, total));
    b.push_back(BandaQuando<GM>(QStringLiteral("qrsubTotalProtocolo"), [](const GM &c) { return c.Ultimo; }, protocolo));
    return b;
}

// ----- dental -----

using PO = TProtocolo<TProtocoloRecebimentoOdonto>;
using GO = PO::G;

std::vector<TBandaLayout<GO>> Odonto(TForma forma)
{
    using X = PO;
    // Dental items have one row each, so the values need no Linha test. Tooth and region are
    // joined in one label. The executed quantity is turned into a Currency with fromUnits because
    // Quantidade takes that type, while QuantidadeUS is passed as it is.
    std::vector<TPassoLayout<GO>> linha = {
        X::Fundo(QStringLiteral("qrsubItemGuia"), kLinha),
        X::Valor(14.6, 1, 13.2, QStringLiteral("qrlDataRealizacao"), [](const GO &c) { return FormatarData(X::i(c).DataExecucao); }),
        X::Valor(29.1, 1, 10.1, QStringLiteral("qrlDenteRegiao"), [](const GO &c) { return X::i(c).CodDente + X::i(c).CodRegiao; }),
        X::Valor(40.6, 1, 10.1, QStringLiteral("qrlDenteFace"), [](const GO &c) { return X::i(c).Face; }),
        X::Valor(52.0, 1, 12.6, QStringLiteral("qrlCodigoProcedimento"), [](const GO &c) { return X::i(c).Procedimento.Codigo; }),
        X::Valor(65.9, 1, 61.1, QStringLiteral("qrlDescricaoProcedimento"), [](const GO &c) { return X::i(c).Procedimento.Descricao; }),
        X::Valor(128.3, 1, 7.5, QStringLiteral("qrlQuantidade"),
                 [](const GO &c) { return Quantidade(Currency::fromUnits(X::i(c).QuantidadeExecutada)); }, Ce),
        X::Valor(137.1, 1, 7.5, QStringLiteral("qrlQuantidadeUS"), [](const GO &c) { return Quantidade(X::i(c).QuantidadeUS); }, Ce),
        X::Valor(146.0, 1, 17.4, QStringLiteral("qrlValorFranquia"), [](const GO &c) { return FormatarValor(X::i(c).ValorFranquia); }, R),
        X::Valor(164.7, 1, 17.4, QStringLiteral("qrlValorProcedimento"),
                 [](const GO &c) { return FormatarValor(X::i(c).ValorProcedimento); }, R),
        X::Valor(183.4, 1, 7.5, QStringLiteral("qrlAutorizado"), [](const GO &c) { return FormatarBoolean(X::i(c).Autorizado); }, Ce),
        X::Valor(192.3, 1, 17.4, QStringLiteral("qrlValorGlosaItemGuia"), [](const GO &c) { return FormatarValor(X::i(c).ValorGlosa); }, R),
        X::Valor(211.0, 1, 65.3, QStringLiteral("qrlGlosasItemGuia"), [](const GO &c) { return TextoCodigosGlosa(X::i(c).Glosas); }),
    };
    // The order here is processed, refused, released, while the medical band puts released second;
    // captions and values must be moved together.
    std::vector<TPassoLayout<GO>> total = {
        X::Fundo(QStringLiteral("qrsubTotalGuia"), 3 * kLinha),
        X::Legenda(113.6, 1, 30, QStringLiteral("Valor Processado Guia:"), R),
        X::Valor(144.9, 1, 17.4, QStringLiteral("qrlTotalSolicitadoGuia"), [](const GO &c) { return FormatarValor(X::g(c).ValorSolicitado); }, R),
        X::Legenda(113.6, 1 + kLinha, 30, QStringLiteral("Valor Glosa Guia:"), R),
        X::Valor(144.9, 1 + kLinha, 17.4, QStringLiteral("qrlTotalGlosaGuia"), [](const GO &c) { return FormatarValor(X::g(c).ValorGlosa); }, R),
        X::Legenda(113.6, 1 + 2 * kLinha, 30, QStringLiteral("Valor Liberado Guia:"), R),
        X::Valor(144.9, 1 + 2 * kLinha, 17.4, QStringLiteral("qrlTotalPagoGuia"), [](const GO &c) { return FormatarValor(X::g(c).ValorPago); }, R),
    };
    std::vector<TPassoLayout<GO>> protocolo = {
        X::Legenda(113.6, 2, 30, QStringLiteral("Valor total protocolo:"), R),
        X::Valor(144.9, 2, 17.4, QStringLiteral("qrlTotalProtocolo"),
                 [](const GO &c) { return FormatarValor(X::m(c).ValorTotalSolicitado); }, R, true),
    };
    // The receipt stops at the requested total; the status adds the payable and refused ones at y
    // 16 and 30.
    if (forma == TForma::Situacao)
        protocolo.insert(protocolo.end(),
                         {X::Legenda(113.6, 2 + kLinha, 30, QStringLiteral("Valor liberado protocolo:"), R),
                          X::Valor(144.9, 2 + kLinha, 17.4, QStringLiteral("qrlTotalPagarProtocolo"),
                                   [](const GO &c) { return FormatarValor(X::m(c).ValorTotalPagar); }, R, true),
                          X::Legenda(113.6, 2 + 2 * kLinha, 30, QStringLiteral("Valor glosa protocolo:"), R),
                          X::Valor(144.9, 2 + 2 * kLinha, 17.4, QStringLiteral("qrlTotalGlosaProtocolo"),
                                   [](const GO &c) { return FormatarValor(X::m(c).ValorTotalGlosa); }, R, true)});

    linha.push_back(X::P::Ajustar());
    total.push_back(X::P::Ajustar());
    protocolo.push_back(X::P::Ajustar());
    std::vector<TBandaLayout<GO>> b;
    b.push_back(BandaQuando<GO>(QStringLiteral("qrDetalheProtocolo"), [](const GO &c) { return c.Primeiro; },
                                X::Cabecalho(forma, false)));
    b.push_back(BandaQuando<GO>(QStringLiteral("qrsubGuia"), [](const GO &c) { return c.Indice >= 0; }, X::Guia(false, false)));
    // false in both calls keeps the count and the mapping in step: one row per procedure, with its
    // reasons' codes in the last column.
    b.push_back(BandaLista<GO>(QStringLiteral("qrsubItemGuia"), [](const GO &c) { return X::Linhas(c, false); },
                               [](GO &c, int k) { X::Aponta(c, k, false); }, linha));
    b.push_back(BandaQuando<GO>(QStringLiteral("qrsubTotalGuia"), [](const GO &c) { return c.Indice >= 0; }, total));
    b.push_back(BandaQuando<GO>(QStringLiteral("qrsubTotalProtocolo"), [](const GO &c) { return c.Ultimo; }, protocolo));
    return b;
}

template <typename B>
const B &Tabela(TForma forma, B (*Monta)(TForma))
{
    // Statics of a function template belong to its instantiation, which B alone decides: the
    // medical and dental vectors differ in type and so get a pair each. A second builder with the
    // same B would be handed the tables of whichever ran first. Both forms are built at the first
    // call, whichever one is asked for.
    static const B recebimento = Monta(TForma::Recebimento);
    static const B situacao = Monta(TForma::Situacao);
    return forma == TForma::Recebimento ? recebimento : situacao;
}

// Landscape is needed for the columns, which run to 276.3 mm across, wider than an upright A4 page
// of 210.
TCabecalhoLayout Titulos(const QString &relatorio, const QString &titulo)
{
    return {relatorio, titulo, {}, QPageLayout::Landscape};
}

} // namespace

// The table is a static inside Tabela, so the reference passed on stays valid after the
// constructor and a form need not own its bands.
TqrProtocoloRecebimentoMedico::TqrProtocoloRecebimentoMedico()
    : TqrLayoutProtocolo(Tabela(TForma::Recebimento, &Medicas),
                         Titulos(QStringLiteral("Protocolo Recebimento"), QStringLiteral("Protocolo de Recebimento Médico")))
{
}
TqrProtocoloRecebimentoOdonto::TqrProtocoloRecebimentoOdonto()
    : TqrLayoutProtocolo(Tabela(TForma::Recebimento, &Odonto),
                         Titulos(QStringLiteral("Protocolo Recebimento"), QStringLiteral("Protocolo de Recebimento Odontológico")))
{
}
// Same builder as the receipt with the other forma, which changes the item columns, the way
// reasons are shown and the protocol totals.
TqrSituacaoProtocoloMedico::TqrSituacaoProtocoloMedico()
    : TqrLayoutProtocolo(Tabela(TForma::Situacao, &Medicas),
                         Titulos(QStringLiteral("Situação Protocolo Médico"), QStringLiteral("Situação Protocolo Médico")))
{
}
TqrSituacaoProtocoloOdonto::TqrSituacaoProtocoloOdonto()
    : TqrLayoutProtocolo(Tabela(TForma::Situacao, &Odonto),
                         Titulos(QStringLiteral("Situação Protocolo Odonto"), QStringLiteral("Situação Protocolo Odontológico")))
{
}
