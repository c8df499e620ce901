#include "reports/layouts/uqrAnexoSituacaoInicial.h"

#include "reports/layouts/uFormatosLayout.h"
#include "reports/uVisualizadorUtils.h"

using namespace layout;

namespace {

using P = TPassos<TCursorSituacaoInicial>;
using S = TCursorSituacaoInicial;
constexpr auto L = TAlinhamento::L;
constexpr auto C = TAlinhamento::C;

const TSituacaoInicial &s(const S &c) { return *c.Situacao; }

// The four rows of the chart: first tooth's left, top, height and teeth.
struct TLinhaDentes {
    int Esquerda;
    int Topo;
    int Altura;
    std::vector<int> Dentes;
};

const std::vector<TLinhaDentes> &LinhasDentes()
{
    static const std::vector<TLinhaDentes> linhas = {
        {81, 17, 12, {18, 17, 16, 15, 14, 13, 12, 11, 21, 22, 23, 24, 25, 26, 27, 28}},
        {205, 29, 14, {55, 54, 53, 52, 51, 61, 62, 63, 64, 65}},
        {205, 43, 13, {85, 84, 83, 82, 81, 71, 72, 73, 74, 75}},
        {81, 56, 13, {48, 47, 46, 45, 44, 43, 42, 41, 31, 32, 33, 34, 35, 36, 37, 38}},
    };
    return linhas;
}

std::vector<TBandaLayout<S>> Bandas()
{
    std::vector<TBandaLayout<S>> b;
    b.push_back({QStringLiteral("qrDetalhe"), TRepeticao::Detalhe, {
        P::Reiniciar(),
        P::Caixa(QStringLiteral("1 - Registro ANS"), C, {}, [](const S &c) { return FormatarRegistroANS(c.RegistroANS); }),
        P::Caixa(QStringLiteral("3 - Número da Guia de Tratamento Odontológico"), C, 250,
                 [](const S &c) { return s(c).NumeroGuiaReferenciada; }),
        P::Caixa(QStringLiteral("4 - Número da Guia Atribuído pela Operadora"), C, 250,
                 [](const S &c) { return s(c).NumeroGuiaOperadora; }),
        P::NovaLinha(), P::Secao(QStringLiteral("Dados do Beneficiário")), P::NovaLinha(),
        P::Caixa(QStringLiteral("17 - Nome Social"), L, 690, [](const S &c) { return c.NomeSocial; }),
        P::NovaLinha(),
        P::Caixa(QStringLiteral("5 - Nome"), L, 690, [](const S &c) { return c.Nome; }),
        P::Caixa(QStringLiteral("6 - Número da Carteira"), C, {}, [](const S &c) { return c.NumeroCarteira; }),
        P::NovaLinha(), P::Secao(QStringLiteral("Situação Inicial")),
        P::Ajustar(),
    }});

    std::vector<TPassoLayout<S>> grafico;
    const struct {
        int Topo;
        const char *Texto;
    } legendas[] = {{4, " Situação Inicial"}, {17, " Permanentes"}, {29, " Decíduos"},
                    {43, " Decíduos"},         {56, " Permanentes"}, {69, " Situação Inicial"}};
    for (const auto &legenda : legendas)
        grafico.push_back(P::Fixo(QRect(3, legenda.Topo, 756, 12), QString::fromUtf8(legenda.Texto)));
    for (const TLinhaDentes &linha : LinhasDentes()) {
        int esquerda = linha.Esquerda;
        for (size_t k = 0; k < linha.Dentes.size(); ++k) {
            const int largura = k == 0 ? 42 : 41;
            const int dente = linha.Dentes[k];
            grafico.push_back(P::Celula(QRect(esquerda, linha.Topo, largura, linha.Altura),
                                        QStringLiteral("Dente%1").arg(dente),
                                        [dente](const S &c) { return TextoDente(c, dente); }));
            esquerda += largura;
        }
    }
    // The legend's title runs over the column of boxes 9 and 10, which start below it.
    grafico.push_back(P::Fixo(QRect(764, 4, 280, 12), QStringLiteral("LEGENDA E OBSERVAÇÕES SOBRE A SITUAÇÃO INICIAL")));
    int topo = 17;
    for (const char *legenda : {"A - Ausente", "E - Extração Indicada", "H - Hígido", "C - Cariado", "R - Restaurado"}) {
        grafico.push_back(P::Fixo(QRect(764, topo, 130, 12), QString::fromUtf8(legenda)));
        topo += 13;
    }
    grafico.push_back(P::Reiniciar());
    grafico.push_back(P::Cursor(900, 18));
    grafico.push_back(P::Caixa(QStringLiteral("9 - Doença Periodontal"), C, 130,
                               [](const S &c) { return FormatarBooleanTexto(s(c).doencaPeriodontal); }));
    grafico.push_back(P::Cursor(900, [](const TMedidas &x) {
        return 18 + x.AlturaCaixa(QStringLiteral("Campo9")) + x.Margem();
    }));
    grafico.push_back(P::Caixa(QStringLiteral("10 - Alteração Tecido Mole"), C, 130,
                               [](const S &c) { return FormatarBooleanTexto(s(c).alteracaoTecidoMole); }));
    grafico.push_back(P::Ajustar());
    b.push_back({QStringLiteral("qrSituacaoInicial"), TRepeticao::UmaVez, std::move(grafico)});

    b.push_back({QStringLiteral("qrObservacao"), TRepeticao::UmaVez, {
        P::Reiniciar(), P::NovaLinha(),
        P::Memo(QStringLiteral("11 - Observação"), L, [](const TMedidas &x) { return x.LarguraBanda() - 2 * x.Margem(); },
                [](const S &c) { return s(c).observacao; }),
        P::Ajustar(),
    }});

    const auto data = [](const S &) { return QStringLiteral("__/__/____"); };
    b.push_back({QStringLiteral("qrAssinaturas"), TRepeticao::UmaVez, {
        P::Reiniciar(),
        P::Caixa(QStringLiteral("12 - Local e Data"), L, 250, data),
        P::Caixa(QStringLiteral("13 - Assinatura do Cirurgião Dentista"), C, 250, {}),
        P::Caixa(QStringLiteral("16 - Local, Data e Carimbo da Empresa"), L,
                 [](const TMedidas &x) { return x.LarguraBanda() - 4 * x.Margem() - 500; }, data),
        P::DobrarAltura(),
        P::NovaLinha(),
        P::Caixa(QStringLiteral("14 - Local e Data"), L, 250, data),
        P::Caixa(QStringLiteral("15 - Assinatura do Beneficiário / Responsável"), C, 250, {}),
        P::Ajustar(),
    }});
    return b;
}

} // namespace

QString TextoDente(const TCursorSituacaoInicial &Registro, int Dente)
{
    if (!Registro.Dentes) {
        // The teeth may stay in the viewer's document: each walk reads them from it.
        auto dentes = std::make_shared<QHash<int, QString>>();
        Registro.Situacao->SituacaoClinica.ParaCada([&](const TSituacaoClinica &e) {
            bool ok = false;
            const int n = e.ElementoDentario.toInt(&ok);
            if (ok && !dentes->contains(n)) dentes->insert(n, QStringLiteral("- ") + e.CondicaoClinica);
            return true;
        });
        Registro.Dentes = std::move(dentes);
    }
    return DoisDigitos(Dente) + u' ' + Registro.Dentes->value(Dente);
}

const std::vector<TBandaLayout<TCursorSituacaoInicial>> &BandasAnexoSituacaoInicial()
{
    static const std::vector<TBandaLayout<TCursorSituacaoInicial>> bandas = Bandas();
    return bandas;
}

namespace {
const layout::TCabecalhoLayout kCabecalho{QStringLiteral("Anexo Tratamento Odontológico - SI"),
                                          QStringLiteral("ANEXO GUIA TRATAMENTO ODONTOLÓGICO"),
                                          {QStringLiteral("SITUAÇÃO INICIAL")}};

// Blanks and control characters at both ends do not make an annex number.
bool TemNumeroAnexo(const TSituacaoInicial &s)
{
    QString n = s.NumeroGuiaAnexo;
    while (!n.isEmpty() && n.front().unicode() <= 32) n.remove(0, 1);
    while (!n.isEmpty() && n.back().unicode() <= 32) n.chop(1);
    return !n.isEmpty();
}
} // namespace

TqrAnexoSituacaoInicial::TqrAnexoSituacaoInicial() : TqrLayoutDeclarado(BandasAnexoSituacaoInicial())
{
    PreparaPagina(*this, kCabecalho);
}

void TqrAnexoSituacaoInicial::BuildCabecalho() { ConstroiCabecalho(*this, kCabecalho); }

void TqrAnexoSituacaoInicial::PreencheCabecalho(const TCursorSituacaoInicial &c)
{
    SetValue(QStringLiteral("Campo2"), c.Situacao->NumeroGuiaAnexo);
}

std::vector<TCursorSituacaoInicial> TqrAnexoSituacaoInicialSolicitacao::Registros() const
{
    if (!FModel) return {};
    TCursorSituacaoInicial c;
    c.Situacao = FModel;
    c.RegistroANS = FModel->RegistroANS;
    c.NomeSocial = FModel->Beneficiario.NomeSocial;
    c.Nome = FModel->Beneficiario.Nome;
    c.NumeroCarteira = FModel->Beneficiario.NumeroCarteira;
    return {c};
}

std::vector<TCursorSituacaoInicial> TqrAnexoSituacaoInicialLote::Registros() const
{
    return layout::RegistrosMarcados<TCursorSituacaoInicial>(
        FGuias, FIntervalo, [](const TGuiaOdonto &g) -> std::optional<TCursorSituacaoInicial> {
            // A guide without the annex's number has no initial situation to print.
            if (!TemNumeroAnexo(g.SituacaoInicial)) return std::nullopt;
            TCursorSituacaoInicial c;
            c.Situacao = &g.SituacaoInicial;
            c.RegistroANS = g.RegistroANS;
            c.Nome = g.BeneficiarioOdonto.Nome;
            c.NumeroCarteira = g.BeneficiarioOdonto.NumeroCarteira;
            return c;
        });
}

namespace {
const TRegistraLayoutLote registro(TTipoGuia::tgOdonto, 20, [] { return std::make_unique<TqrAnexoSituacaoInicialLote>(); });
} // namespace
