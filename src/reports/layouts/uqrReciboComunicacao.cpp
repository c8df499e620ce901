/*
 * Lays out the receipt of an admission or discharge notice as one band, printed on the cursor's
 * first record. Its steps run in order through the beneficiary, the event and the status with its
 * error, each section opened on a line of its own. Values are read from the model by lambdas that
 * receive the cursor, and numeric codes pass through ComDescricao to gain their text.
 */
#include "reports/layouts/uqrReciboComunicacao.h"

#include "reports/uVisualizadorUtils.h"
#include "tiss/writers/uConversoesTISS.h"

using namespace layout;

namespace {

using G = TCursorResposta<TReciboComunicacao>;
using P = TPassos<G>;
constexpr auto L = TAlinhamento::L;
constexpr auto Ce = TAlinhamento::C;

const TReciboComunicacao &r(const G &c) { return *c.Modelo; }
// Four boxes and five margins fill a line: a band of 1045 with a margin of 5 gives (1045 - 25) / 4
// = 255.
int W4(const TMedidas &x) { return (x.LarguraBanda() - 5 * x.Margem()) / 4; }
// The number is turned into text once, for both the lookup and the prefix: 12 prints as "12 - "
// and its description. An empty description leaves the dash. The function pointer is called
// unchecked, so it must not be null.
QString ComDescricao(int codigo, QString (*Descricao)(const QString &))
{
    const QString texto = QString::number(codigo);
    return texto + QStringLiteral(" - ") + Descricao(texto);
}

std::vector<TBandaLayout<G>> Bandas()
{
    std::vector<TBandaLayout<G>> b;
    // The event type is joined to its description directly, as it is text already. Box 11 takes
    // its width from Restante with the number of box 10, so renumbering one means changing both.
    b.push_back(BandaQuando<G>(QStringLiteral("qrDetalheRecibo"), [](const G &c) { return c.Primeiro; }, {
        P::Reiniciar(), P::Secao(QStringLiteral("Dados do Beneficiário")), P::NovaLinha(),
        P::Caixa(QStringLiteral("1 - Nome"), L, 353, [](const G &c) { return r(c).Beneficiario.Nome; }),
        P::Caixa(QStringLiteral("2 - Número da Carteira"), Ce, {}, [](const G &c) { return r(c).Beneficiario.NumeroCarteira; }),
        P::Caixa(QStringLiteral("4 - Cartão Nacional de Saúde"), Ce, {}, [](const G &c) { return r(c).Beneficiario.NumeroCNS; }, true),
        P::Caixa(QStringLiteral("5 - Recém Nascido"), Ce, {}, [](const G &c) { return r(c).Beneficiario.AtendimentoRN; }),
        P::NovaLinha(), P::Secao(QStringLiteral("Dados da Internação / Alta")), P::NovaLinha(),
        P::Caixa(QStringLiteral("6 - Data Evento"), Ce, W4, [](const G &c) { return FormatarData(r(c).DataEvento); }),
        P::Caixa(QStringLiteral("7 - Tipo Evento"), Ce, W4,
                 [](const G &c) { return r(c).TipoEvento + QStringLiteral(" - ") + TipoEventoDescricao(r(c).TipoEvento); }),
        P::Caixa(QStringLiteral("8 - Tipo Encerramento"), Ce, W4,
                 [](const G &c) { return ComDescricao(r(c).MotivoEncerramento, &MotivoEncerramentoDescricao); }),
        P::Caixa(QStringLiteral("9 - Tipo Internacao"), Ce, W4,
                 [](const G &c) { return ComDescricao(r(c).TipoInternacao, &TipoInternacaoDescricao); }),
        P::NovaLinha(), P::Secao(QStringLiteral("Status da Comunicação")), P::NovaLinha(),
        P::Caixa(QStringLiteral("10 - Status"), Ce, {},
                 [](const G &c) { return r(c).Status ? QStringLiteral("SIM") : QStringLiteral("NÃO"); }),
        P::Caixa(QStringLiteral("11 - Erro"), L,
                 Restante(QStringLiteral("Campo10")),
                 [](const G &c) { return r(c).MensagemErro.Codigo + u' ' + r(c).MensagemErro.Descricao; }),
        P::Ajustar(),
    }));
    return b;
}

} // namespace

TqrReciboComunicacao::TqrReciboComunicacao()
    : TqrLayoutResposta(Tabela<G, &Bandas>(), {QStringLiteral("Recibo Comunicação de Internação"), QStringLiteral("Recibo Comunicação Internação"),
                                   {}, QPageLayout::Portrait})
{
}
