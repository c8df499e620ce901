// Element rules of the SP/SADT, consulta, request and annex writers on models built in memory.
#include "TissTestSupport.h"
#include "tiss/writers/uGuiaConsultaXmlWriter.h"
#include "tiss/writers/uGuiaSPSADTListXmlWriter.h"
#include "tiss/writers/uSolicitacaoXmlWriter.h"

#include <gtest/gtest.h>

namespace {
// Leaves the other fields of the context at their defaults, so the version is the one thing these
// tests choose a writer by. It is a compact integer: 4.03.00 is 430.
TStrategyContext contexto(int versao)
{
    TStrategyContext c;
    c.FVersao = versao;
    return c;
}

// The content of the last element of that name.
QString elemento(const QString &xml, const QString &tag)
{
    // The closing '>' belongs to the search text, so "valorTotal" does not stop at
    // <ans:valorTotalGeral>. An element written with attributes or self-closed does not match
    // either and counts as absent.
    const QString a = QStringLiteral("<ans:") + tag + u'>';
    const int i = xml.lastIndexOf(a);
    // The marker keeps an absent element apart from an empty one, which gives an empty string.
    if (i < 0) return QStringLiteral("<none>");
    const int j = xml.indexOf(QStringLiteral("</ans:") + tag + u'>', i);
    // Nested markup comes back untouched. For <ans:x>ab</ans:x>, i is 0, the opening tag has 7
    // characters and j is 9, so 2 characters are taken from position 7: "ab".
    return xml.mid(i + a.size(), j - i - a.size());
}
} // namespace

TEST(GuiaSPSADTXmlWriter, BlocoDeAutorizacaoSoComDataOuSenha)
{
    const struct {
        QDate data;
        const char *senha;
        const char *bloco;
    } casos[] = {
        {QDate(), "", "<none>"},
        {QDate(1899, 12, 30), "", "<none>"},
        {QDate(2026, 1, 2), "", "<ans:dataAutorizacao>2026-01-02</ans:dataAutorizacao>"},
        {QDate(2026, 1, 2), "S1", "<ans:dataAutorizacao>2026-01-02</ans:dataAutorizacao><ans:senha>S1</ans:senha>"},
    };
    for (const auto &c : casos) {
        TGuiaSPSADT g;
        g.DataAutorizacao = c.data;
        g.Senha = QString::fromLatin1(c.senha);
        // The writer receives the address of g, not a copy, so g has to outlive it. Here the
        // writer is a temporary that ends with this statement.
        const QString xml = TGuiaSPSADTXmlWriterFactory::NewGuiaSPSADTXmlWriter(contexto(430), &g)->AsXML();
        EXPECT_EQ(elemento(xml, QStringLiteral("dadosAutorizacao")), QString::fromLatin1(c.bloco));
        // A zero date is never written.
        EXPECT_FALSE(xml.contains(QStringLiteral("1899-12-30")));
    }
}

// Pins the order of preference among three identifiers: code at the insurer, then CPF, then CNPJ.
// All three start filled and are cleared one at a time from the most preferred down, so the next
// in line must take over at each step.
TEST(GuiaSPSADTXmlWriter, IdentificacaoDoContratadoEDaEquipe)
{
    TPrestadorServico p;
    p.CodigoOperadora = QStringLiteral("C1");
    p.CPF = QStringLiteral("12345678909");
    p.CNPJ = QStringLiteral("11222333000181");
    // One writer serves all four calls while p changes between them, so the text must come from
    // the argument and not from anything kept from an earlier call.
    auto solicitante = TContratadoSolicitanteXmlWriterFactory::NewContratadoSolicitanteXmlWriter(contexto(400));
    EXPECT_EQ(TextoDe(*solicitante, p), QStringLiteral("<ans:codigoPrestadorNaOperadora>C1</ans:codigoPrestadorNaOperadora>"));
    p.CodigoOperadora.clear();
    EXPECT_EQ(TextoDe(*solicitante, p), QStringLiteral("<ans:cpfContratado>12345678909</ans:cpfContratado>"));
    p.CPF.clear();
    EXPECT_EQ(TextoDe(*solicitante, p), QStringLiteral("<ans:cnpjContratado>11222333000181</ans:cnpjContratado>"));
    p.CNPJ.clear();
    // With no identifier left nothing is written, not even an empty cnpjContratado.
    EXPECT_EQ(TextoDe(*solicitante, p), QString());

    // A team member without code at the insurer is named by its CPF, even an empty one.
    TMembroEquipe m;
    // Only the CNPJ is filled. The requester above falls back to cnpjContratado with the same
    // data; a team member must not.
    m.Profissional.CNPJ = QStringLiteral("11222333000181");
    const QString membro = TMembroEquipeXmlWriterFactory::NewMembroEquipeXmlWriter(contexto(430), &m)->AsXML();
    EXPECT_EQ(elemento(membro, QStringLiteral("codProfissional")), QStringLiteral("<ans:cpfContratado></ans:cpfContratado>"));
    EXPECT_FALSE(membro.contains(QStringLiteral("grauPart")));
}

TEST(GuiaSPSADTXmlWriter, TotaisZeradosFicamDeFora)
{
    TGuiaSPSADT g;
    const QString vazio = TGuiaSPSADTXmlWriterFactory::NewGuiaSPSADTXmlWriter(contexto(320), &g)->AsXML();
    // The general total is written even at zero, while the partial totals disappear.
    EXPECT_EQ(elemento(vazio, QStringLiteral("valorTotal")), QStringLiteral("<ans:valorTotalGeral>0.00</ans:valorTotalGeral>"));
    EXPECT_FALSE(vazio.contains(QStringLiteral("procedimentosExecutados")));
    EXPECT_FALSE(vazio.contains(QStringLiteral("outrasDespesas")));

    // Stored totals win over the sums of the items.
    TItemGuiaEquipe *p = g.Procedimentos.Add();
    p->Procedimento.Tabela = 22;
    // The parse result is dereferenced without a check, so the literal must be a number that parse
    // accepts.
    p->ValorTotal = *Currency::parse(QStringLiteral("10.01"));
    g.Despesas.Add()->ValorTotal = *Currency::parse(QStringLiteral("2"));
    g.Despesas[0]->Codigo = 2;
    // The stored total differs on purpose from the single expense of 2, so the output shows which
    // was used. valorMedicamentos takes the stored 3.00, but valorTotalGeral still adds the items:
    // 10.01 + 2.00 = 12.01, not 13.01.
    g.Despesas.SetTotalMedicamentos(*Currency::parse(QStringLiteral("3")));
    const QString xml = TGuiaSPSADTXmlWriterFactory::NewGuiaSPSADTXmlWriter(contexto(320), &g)->AsXML();
    EXPECT_EQ(elemento(xml, QStringLiteral("valorTotal")),
              QStringLiteral("<ans:valorProcedimentos>10.01</ans:valorProcedimentos>"
                             "<ans:valorMedicamentos>3.00</ans:valorMedicamentos>"
                             "<ans:valorTotalGeral>12.01</ans:valorTotalGeral>"));
}

TEST(GuiaSPSADTListXmlWriter, UmaGuiaPorElementoNaOrdemDaLista)
{
    TGuiaSPSADTList lista;
    // "B" goes in before "A" so that a writer sorting by number would fail the order check below.
    lista.Add()->NumeroGuiaPrestador = QStringLiteral("B");
    lista.Add()->NumeroGuiaPrestador = QStringLiteral("A");
    const QString xml = TGuiaSPSADTListXmlWriterFactory::NewGuiaSPSADTListXmlWriter(contexto(350), &lista)->AsXML();
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<ans:guiasTISS><ans:guiaSP-SADT>")));
    EXPECT_EQ(xml.count(QStringLiteral("<ans:guiaSP-SADT>")), 2);
    EXPECT_LT(xml.indexOf(QStringLiteral(">B<")), xml.indexOf(QStringLiteral(">A<")));
}

// A consulta without its procedure never reaches the writer: its reader stops
// (DadosObrigatorios.CadaValorRetiradoParaAGuiaENomeiaOCampo). Without the optional values:
TEST(GuiaConsultaXmlWriter, ConsultaSemValoresOpcionais)
{
    TGuiaConsulta g;
    g.Procedimento.Tabela = 22;
    g.Procedimento.Codigo = QStringLiteral("10101012");
    // One version on each side of the change: 320 has no regimeAtendimento, while 400 writes it
    // even when unset, as the two digits "00".
    for (const int v : {320, 400}) {
        const QString xml = TGuiaConsultaXmlWriterFactory::NewGuiaConsultaXmlWriter(contexto(v), &g)->AsXML();
        EXPECT_EQ(elemento(xml, QStringLiteral("procedimento")),
                  QStringLiteral("<ans:codigoTabela>22</ans:codigoTabela><ans:codigoProcedimento>10101012</ans:codigoProcedimento>"
                                 "<ans:valorProcedimento>0.00</ans:valorProcedimento>"))
            << v;
        EXPECT_EQ(xml.contains(QStringLiteral("<ans:regimeAtendimento>00</ans:regimeAtendimento>")), v >= 400);
        EXPECT_FALSE(xml.contains(QStringLiteral("coberturaEspecial")));
        EXPECT_FALSE(xml.contains(QStringLiteral("saudeOcupacional")));
        EXPECT_FALSE(xml.contains(QStringLiteral("assinaturaDigital")));
    }
}

TEST(SolicitacaoXmlWriter, AnexosPresentesCodigosEDentes)
{
    TSolicitacaoSPSADT sp;
    // Captures sp by reference and builds a new writer per call, so each call shows the request as
    // it is then. A string already returned does not follow later changes.
    auto pedido = [&](int v) { return TSolicitacaoSPSADTXMLWriterFactory::NewSolicitacaoSPSADTXMLWriter(contexto(v), &sp)->AsXML(); };
    EXPECT_FALSE(pedido(430).contains(QStringLiteral("anexoClinico"))) << "no annex is present";
    sp.AnexoOrteseProteseMedicamento.NumeroGuiaAnexo = QStringLiteral("O-1");
    sp.AnexoOrteseProteseMedicamento.OrteseProteseMedicamentoSolicitadas.Add()->QuantidadeSolicitada = Currency::fromUnits(2);
    sp.AusenciaCodValidacao = 5;
    QString xml = pedido(430);
    EXPECT_TRUE(xml.contains(QStringLiteral("<ans:anexoClinico><ans:solicitacaoOPME><ans:cabecalhoAnexo>")));
    EXPECT_FALSE(xml.contains(QStringLiteral("solicitacaoQuimioterapia")));
    // A whole quantity is padded to three digits without decimals: 2 becomes 002.
    EXPECT_EQ(elemento(xml, QStringLiteral("quantidadeSolicitada")), QStringLiteral("002"));
    // A fraction stored goes as it is, for the schema check to refuse: never rounded to 003.
    sp.AnexoOrteseProteseMedicamento.OrteseProteseMedicamentoSolicitadas[0]->QuantidadeSolicitada = *Currency::parse(QStringLiteral("2.5"));
    EXPECT_EQ(elemento(pedido(430), QStringLiteral("quantidadeSolicitada")), QStringLiteral("2.5"));
    // Puts the whole quantity back. The checks on xml below still look at the text made before the
    // fraction was stored.
    sp.AnexoOrteseProteseMedicamento.OrteseProteseMedicamentoSolicitadas[0]->QuantidadeSolicitada = Currency::fromUnits(2);
    EXPECT_FALSE(xml.contains(QStringLiteral("valorSolicitado"))) << "a zero amount is left out";
    EXPECT_FALSE(xml.contains(QStringLiteral("dataAutorizacao"))) << "no authorisation date, no element";
    EXPECT_EQ(elemento(xml, QStringLiteral("ausenciaCodValidacao")), QStringLiteral("05"));
    // The value 5 is still set; version 333 alone makes the element go away.
    EXPECT_FALSE(pedido(333).contains(QStringLiteral("ausenciaCodValidacao")));

    TSolicitacaoProrrogacao spr;
    spr.TipoAcomodacao = 2;
    // The annex number is the only annex field filled, and it is enough for the annex block to
    // appear.
    spr.AnexoRadioterapia.NumeroGuiaAnexo = QStringLiteral("R-1");
    xml = TSolicitacaoProrrogacaoXMLWriterFactory::NewSolicitacaoProrrogacaoXMLWriter(contexto(350), &spr)->AsXML();
    EXPECT_EQ(elemento(xml, QStringLiteral("tipoAcomodacaoSolicitada")), QStringLiteral("02"));
    EXPECT_FALSE(xml.contains(QStringLiteral("qtDiariasAdicionais")));
    // lastIndexOf takes the final dataSolicitacao, the one that has to follow the annex, whatever
    // earlier element shares the name.
    EXPECT_LT(xml.indexOf(QStringLiteral("</ans:anexoClinicoProrrogacao>")), xml.lastIndexOf(QStringLiteral("<ans:dataSolicitacao>")));

    TSolicitacaoOdonto so;
    so.Executante.UFConselho = QStringLiteral("SP");
    // The first item has both a tooth and a region, the second neither. The amounts differ so that
    // the totals below can only match if both items are added.
    for (const auto &[dente, regiao, us, valor, franquia] :
         {std::tuple{"11", "AS", 2, "100.00", "0"}, std::tuple{"", "", 0, "50.00", "10.00"}}) {
        TItemSolicitacaoOdonto *i = so.Procedimentos.Add();
        i->CodDente = QString::fromLatin1(dente);
        i->CodRegiao = QString::fromLatin1(regiao);
        i->QuantidadeUS = Currency::fromUnits(us);
        i->ValorProcedimento = *Currency::parse(QString::fromLatin1(valor));
        i->ValorFranquia = *Currency::parse(QString::fromLatin1(franquia));
    }
    xml = TSolicitacaoOdontoXmlWriterFactory::NewSolicitacaoOdontoXmlWriter(contexto(430), &so)->AsXML();
    EXPECT_EQ(xml.count(QStringLiteral("<ans:denteRegiao>")), 1);
    // The tooth wins over the region: "AS" was given for the same item and is not written.
    EXPECT_TRUE(xml.contains(QStringLiteral("<ans:denteRegiao><ans:codDente>11</ans:codDente></ans:denteRegiao>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<ans:qtdUS>2.00</ans:qtdUS>"))) << "a decimal in the schema, as the guide writes it";
    EXPECT_EQ(elemento(xml, QStringLiteral("qtdTotalUS")), QStringLiteral("2.00"));
    // Sums over both items: 100.00 + 50.00 here, 0 + 10.00 for the franquia and 2 + 0 for the US
    // quantity.
    EXPECT_EQ(elemento(xml, QStringLiteral("valorTotalProc")), QStringLiteral("150.00"));
    EXPECT_EQ(elemento(xml, QStringLiteral("valorTotalFranquia")), QStringLiteral("10.00"));
    // The state letters are turned into the numeric IBGE code, 35 for SP.
    EXPECT_EQ(elemento(xml, QStringLiteral("ufExec")), QStringLiteral("35"));
    EXPECT_FALSE(xml.contains(QStringLiteral("odontoInicial"))) << "no initial situation";
}

TEST(AnexoXmlWriter, DiagnosticoETratamentosAnteriores)
{
    TAnexoQuimioterapia q;
    // Empty entries stand between the codes and at the end. They must be skipped without ending
    // the list, so four entries give two elements.
    q.Diagnostico << QStringLiteral("C50") << QString() << QStringLiteral("C77") << QString();
    q.DataCirurgia = QDate(2026, 1, 2);
    auto texto = [&] { return TAnexoQuimioterapiaXmlWriterFactory::NewAnexoQuimioterapiaXmlWriter(contexto(430), &q)->AsXML(); };
    QString xml = texto();
    EXPECT_EQ(xml.count(QStringLiteral("<ans:diagnosticoCID>")), 2);
    EXPECT_FALSE(xml.contains(QStringLiteral("dataDiagnostico")));
    EXPECT_FALSE(xml.contains(QStringLiteral("tratamentosAnteriores"))) << "a surgery date alone opens no block";
    // Weight is written even at zero, unlike the date and the block checked above.
    EXPECT_TRUE(xml.contains(QStringLiteral("<ans:peso>0.00</ans:peso>")));
    // The area opens the block and brings the surgery date with it, ahead of the area. Its text
    // holds &, < and > to show that they are escaped.
    q.AreaIrradiada = QStringLiteral("Mama & <D>");
    xml = texto();
    EXPECT_TRUE(xml.contains(QStringLiteral("<ans:tratamentosAnteriores><ans:datacirurgia>2026-01-02</ans:datacirurgia>"
                                            "<ans:areaIrradiada>Mama &amp; &lt;D&gt;</ans:areaIrradiada></ans:tratamentosAnteriores>")));
}
