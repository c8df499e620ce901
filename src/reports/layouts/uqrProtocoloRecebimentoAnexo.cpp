/*
 * Lays out the receipt of a lot of annexes as three bands, each pairing a condition on the cursor
 * with a list of layout steps, and turns a receipt's initial dental situations into cursors for
 * their own form. The steps' lambdas read the model through the cursor they are given, so the
 * table itself holds no receipt data. The heading needs the first record, the error band needs a
 * non-empty error text and the observation needs the last record.
 */
#include "reports/layouts/uqrProtocoloRecebimentoAnexo.h"

#include "reports/uVisualizadorUtils.h"

using namespace layout;

namespace {

using G = TCursorResposta<TProtocoloRecebimentoAnexo>;
using P = TPassos<G>;
constexpr auto L = TAlinhamento::L;
constexpr auto Ce = TAlinhamento::C;

const TProtocoloRecebimentoAnexo &r(const G &c) { return *c.Modelo; }
// Five equal boxes share what six margins leave of the band: a width of 1030 with a margin of 5
// gives (1030 - 30) / 5 = 200. The division drops any remainder, so a few units may stay free at
// the right.
int W5(const TMedidas &x) { return (x.LarguraBanda() - 6 * x.Margem()) / 5; }

std::vector<TBandaLayout<G>> Bandas()
{
    std::vector<TBandaLayout<G>> b;
    b.push_back(BandaQuando<G>(QStringLiteral("qrDetalheAnexo"), [](const G &c) { return c.Primeiro; }, {
        P::Reiniciar(),
        P::Caixa(QStringLiteral("1 - Registro ANS"), Ce, W5, [](const G &c) { return FormatarRegistroANS(c.Registro(r(c).RegistroANS)); }),
        P::Caixa(QStringLiteral("2 - Número Protocolo"), Ce, W5, [](const G &c) { return r(c).NumeroProtocolo; }),
        P::Caixa(QStringLiteral("3 - Data Envio"), Ce, W5, [](const G &c) { return FormatarData(r(c).DataEnvioLote); }),
        P::Caixa(QStringLiteral("4 - Número Lote"), Ce, W5, [](const G &c) { return r(c).NumeroLote; }),
        P::Caixa(QStringLiteral("5 - Qtde Anexos"), Ce, W5, [](const G &c) { return QString::number(r(c).QtdeAnexos); }),
        P::NovaLinha(), P::Secao(QStringLiteral("Dados do Prestador Autorizado")), P::NovaLinha(),
        P::Caixa(QStringLiteral("6- Código"), Ce, 100, [](const G &c) { return FormatarCodigoPrestador(r(c).Prestador); }),
        P::Caixa(QStringLiteral("7 - Nome do Contratado"), Ce, 600, [](const G &c) { return r(c).Prestador.Nome; }),
        P::NovaLinha(),
        P::Ajustar(),
    }));
    // The error the insurer answered with in place of the receipt.
    b.push_back(BandaQuando<G>(QStringLiteral("qrsubErro"), [](const G &c) { return !TextoErro(r(c).Glosa).isEmpty(); }, {
        P::Reiniciar(), P::Secao(QStringLiteral("Mensagem de Erro")), P::NovaLinha(),
        P::Caixa(QStringLiteral("9 - Código Glosa"), Ce, {}, [](const G &c) { return r(c).Glosa.Codigo; }),
        P::Caixa(QStringLiteral("10 - Descrição Glosa"), L,
                 Restante(QStringLiteral("Campo9")),
                 [](const G &c) { return r(c).Glosa.Descricao; }),
        P::NovaLinha(),
        P::Ajustar(),
    }));
    // Tests the position only, so an empty observation still prints its box.
    b.push_back(BandaQuando<G>(QStringLiteral("qrsubObservacao"), [](const G &c) { return c.Ultimo; }, {
        P::Reiniciar(), P::NovaLinha(),
        P::Memo(QStringLiteral("8 - Observação"), L, [](const TMedidas &x) { return x.LarguraBanda() - 2 * x.Margem(); },
                [](const G &c) { return r(c).Observacao; }),
        P::Ajustar(),
    }));
    return b;
}

} // namespace

TqrProtocoloRecebimentoAnexo::TqrProtocoloRecebimentoAnexo()
    : TqrLayoutResposta(Tabela<G, &Bandas>(), {QStringLiteral("Protocolo Recebimento Anexo"), QStringLiteral("Protocolo Recebimento Anexo"), {},
                                   QPageLayout::Portrait})
{
}

void TqrProtocoloRecebimentoAnexo::BuildCabecalho()
{
    // The base header is built first, so the flag set next has the last word.
    TqrLayoutResposta::BuildCabecalho();
    FDisplayPageFooter = true;
}

std::vector<TCursorSituacaoInicial> TqrAnexoSituacaoInicialRecebimento::Registros() const
{
    std::vector<TCursorSituacaoInicial> out;
    // With no list set the result is empty, in step with isEmpty.
    if (!FModel) return out;
    for (int i = 0; i < FModel->Count(); ++i) {
        const TSituacaoInicial &s = *(*FModel)[i];
        // A new cursor for each situation keeps values of the previous one from carrying over.
        TCursorSituacaoInicial c;
        // Points into the list, which must therefore outlive the returned cursors.
        c.Situacao = &s;
        c.RegistroANS = s.RegistroANS;
        c.NomeSocial = s.Beneficiario.NomeSocial;
        c.Nome = s.Beneficiario.Nome;
        c.NumeroCarteira = s.Beneficiario.NumeroCarteira;
        out.push_back(c);
    }
    return out;
}
