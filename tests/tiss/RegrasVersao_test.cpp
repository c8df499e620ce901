// Every family of guide writers at the versions where some of them change,
// through the text they write.
#include "TissTestSupport.h"
#include "tiss/writers/uGuiaConsultaXmlWriter.h"
#include "tiss/writers/uGuiaHonorarioIndividualXmlWriter.h"
#include "tiss/writers/uGuiaOdontoXmlWriter.h"
#include "tiss/writers/uGuiaResumoInternacaoXmlWriter.h"
#include "tiss/writers/uGuiaSPSADTXmlWriter.h"
#include "tiss/writers/uSolicitacaoXmlWriter.h"

#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Only the version is set; the other fields of the context keep their defaults, so differences in
// the text come from the version alone.
TStrategyContext contexto(int versao)
{
    TStrategyContext c;
    c.FVersao = versao;
    return c;
}

// Has both CPF and CNPJ but no CodigoOperadora. The expected texts therefore identify the
// contractor by cpfContratado, which also pins that the CPF goes before the CNPJ when both are
// given. Tests that need the insurer's code set it on their own copy.
TPrestadorServico profissional()
{
    TPrestadorServico p;
    p.Nome = QStringLiteral("Ana");
    p.SiglaConselho = QStringLiteral("CRM");
    p.NumeroConselho = QStringLiteral("123");
    p.UFConselho = QStringLiteral("SP");
    p.CBOS = QStringLiteral("225125");
    p.CPF = QStringLiteral("12345678909");
    p.CNPJ = QStringLiteral("11222333000181");
    p.CNES = QStringLiteral("1234567");
    return p;
}

// Fills a guide with one procedure and one expense, giving small numbers that the writers pad:
// CoberturaEspecial 2 is expected as 02, RegimeAtendimento 1 as 01 and the expense code 3 as 03.
void guiaSP(TGuiaSPSADT &g)
{
    g.RegistroANS = 5711;
    g.NumeroGuiaPrestador = QStringLiteral("1");
    g.Beneficiario.NumeroCarteira = QStringLiteral("99");
    g.Beneficiario.Nome = QStringLiteral("Bia");
    g.Beneficiario.TipoIdentificador = 1;
    g.ContratadoSolicitante = profissional();
    g.ProfissionalSolicitante = profissional();
    g.Executante = profissional();
    g.CoberturaEspecial = 2;
    g.RegimeAtendimento = 1;
    g.DataAutorizacao = QDate(2026, 1, 2);
    g.CodValidacao = QStringLiteral("V1");
    TItemGuiaEquipe *p = g.Procedimentos.Add();
    p->Sequencia = 7;
    p->Procedimento.Tabela = 22;
    p->Equipe.Add()->Profissional = profissional();
    TItemDespesa *d = g.Despesas.Add();
    d->Sequencia = 8;
    d->Codigo = 3;
    d->CentroConsumo = 4;
    // Points to the procedure whose Sequencia is 7, and 7 is what itemVinculado must hold in the
    // text from 430.
    d->ItemVinculado = 7;
}

} // namespace

// Runs each writer at ten versions and compares its text with a table of first and last versions.
// The same objects serve all versions, so a fragment that comes or goes does so because of the
// version's rules.
TEST(RegrasVersao, CadaFamiliaMudaNaSuaVersao)
{
    TGuiaSPSADT sp;
    guiaSP(sp);
    TGuiaConsulta cs;
    cs.Contratado = profissional();
    // With no code at the insurer the consultation has to identify its contractor by CPF, as the
    // table expects both below 400 and from it on.
    cs.Contratado.CodigoOperadora.clear();
    cs.Executante = profissional();
    // Zero is a value to be written here, not an absent one: the table expects regimeAtendimento
    // 00 from 400.
    cs.RegimeAtendimento = 0;
    cs.CodValidacao = QStringLiteral("V1");
    const TPrestadorServico prof = profissional();

    using Texto = std::function<QString(int)>;
    // The lambdas hold references to the objects of this test, so those must stay alive until the
    // last row has run. Each call goes through the factory again with a context of its own, so the
    // version asked decides the class every time.
    const Texto beneficiario = [&](int v) {
        return TBeneficiarioXmlWriterFactory::NewBeneficiarioXmlWriter(contexto(v), &sp.Beneficiario)->AsXML();
    };
    const Texto solicitante = [&](int v) {
        return TContratadoSolicitanteXmlWriterFactory::NewContratadoSolicitanteXmlWriter(contexto(v), &prof)->AsXML();
    };
    const Texto profissionalSol = [&](int v) {
        return TProfissionalSolicitanteXmlWriterFactory::NewProfissionalSolicitanteXmlWriter(contexto(v), &prof)->AsXML();
    };
    const Texto executanteSP = [&](int v) {
        return TContratadoExecutanteSPXmlWriterFactory::NewContratadoExecutanteSPXmlWriter(contexto(v), &prof)->AsXML();
    };
    const Texto membro = [&](int v) {
        return TMembroEquipeXmlWriterFactory::NewMembroEquipeXmlWriter(contexto(v), sp.Procedimentos[0]->Equipe[0])->AsXML();
    };
    const Texto procedimento = [&](int v) {
        return TItemGuiaEquipeXmlWriterFactory::NewItemGuiaEquipeXmlWriter(contexto(v), sp.Procedimentos[0])->AsXML();
    };
    const Texto despesa = [&](int v) {
        return TItemDespesaXmlWriterFactory::NewItemDespesaXmlWriter(contexto(v), sp.Despesas[0])->AsXML();
    };
    const Texto guiaSPSADT = [&](int v) { return TGuiaSPSADTXmlWriterFactory::NewGuiaSPSADTXmlWriter(contexto(v), &sp)->AsXML(); };
    const Texto executante = [&](int v) {
        return TContratadoExecutanteXmlWriterFactory::NewContratadoExecutanteXmlWriter(contexto(v), &prof)->AsXML();
    };
    const Texto consulta = [&](int v) { return TGuiaConsultaXmlWriterFactory::NewGuiaConsultaXmlWriter(contexto(v), &cs)->AsXML(); };

    TGuiaResumoInternacao ri;
    ri.Beneficiario = sp.Beneficiario;
    ri.Executante = profissional();
    ri.CaraterAtendimento = QStringLiteral("N");
    ri.DataAutorizacao = QDate(2026, 1, 2);
    ri.CodValidacao = QStringLiteral("V1");
    // Copies the SP/SADT procedure with its team, which is why sequence 7 and the council code are
    // expected here too.
    ri.Procedimentos.Add()->Assign(*sp.Procedimentos[0]);
    // Set on the copy only; the value 3, not the 4 of the expense, tells where a centroConsumo in
    // the text came from.
    ri.Procedimentos[0]->CentroConsumo = 3;
    const Texto internacao = [&](int v) {
        return TGuiaResumoInternacaoXmlWriterFactory::NewGuiaResumoInternacaoXmlWriter(contexto(v), &ri)->AsXML();
    };
    TGuiaHonorarioIndividual hi;
    hi.Beneficiario = sp.Beneficiario;
    hi.ContratadoExecutante = profissional();
    // This party does have a code, so from 400 codigonaOperadora 77 is expected where the
    // consultation shows a CPF.
    hi.ContratadoExecutante.CodigoOperadora = QStringLiteral("77");
    // R is expected in the text as 2, and from 430 only: below it caraterAtendimento must not
    // follow dataFimFaturamento.
    hi.CaraterAtendimento = QStringLiteral("R");
    hi.ProcedimentosRealizados.Add()->Assign(*sp.Procedimentos[0]);
    const Texto honorario = [&](int v) {
        return TGuiaHonorarioIndividualXmlWriterFactory::NewGuiaHonorarioIndividualXmlWriter(contexto(v), &hi)->AsXML();
    };
    TGuiaOdonto od;
    od.BeneficiarioOdonto.NumeroCarteira = QStringLiteral("99");
    od.BeneficiarioOdonto.Telefone = QStringLiteral("1133");
    od.BeneficiarioOdonto.Titular = QStringLiteral("Tito");
    od.Executante = profissional();
    od.CodValidacao = QStringLiteral("V1");
    TItemGuiaOdonto *dental = od.Procedimentos.Add();
    dental->Sequencia = 5;
    dental->CodDente = QStringLiteral("11");
    const Texto odonto = [&](int v) { return TGuiaOdontoXmlWriterFactory::NewGuiaOdontoXmlWriter(contexto(v), &od)->AsXML(); };

    // One expectation: the fragment is in the text at versions from desde to ate, both included,
    // and absent at the others tested. Both sides are checked, so a rule applied one version too
    // early fails as surely as one left out.
    struct Caso {
        const char *familia;
        Texto texto;
        // Read as a regular expression: ^ and $ tie the fragment to the start and end of the whole
        // text, which pins what the first or last element is.
        const char *trecho;
        int desde;   // first version whose text holds it
        int ate;     // last version whose text holds it
    };
    // 0 and 999 mean no lower or upper bound, and 1000 to 0 is a range no version fits, so that
    // fragment must never appear. Many fragments run across two tags, to pin order as well as
    // presence. Where a form changes, two rows meet: the council code is 6 up to 322 and 06 from
    // 331.
    const Caso casos[] = {
        {"beneficiario", beneficiario, "<ans:nomeBeneficiario>Bia<", 0, 350},
        {"beneficiario", beneficiario, "<ans:tipoIdent>01<", 340, 999},
        {"contratado solicitante", solicitante, "<ans:nomeContratado>Ana<", 0, 350},
        {"contratado solicitante", solicitante, "<ans:codigoPrestadorNaOperadora>", 1000, 0},
        {"contratado solicitante", solicitante, "<ans:cpfContratado>12345678909<", 0, 999},
        {"profissional solicitante", profissionalSol, "<ans:conselhoProfissional>6<", 0, 322},
        {"profissional solicitante", profissionalSol, "<ans:conselhoProfissional>06<", 331, 999},
        {"executante SP/SADT", executanteSP, "<ans:nomeContratado>Ana</ans:nomeContratado></ans:contratadoExecutante><ans:CNES>", 0, 350},
        {"executante SP/SADT", executanteSP, "<ans:cpfContratado>12345678909</ans:cpfContratado></ans:contratadoExecutante><ans:CNES>", 400, 999},
        {"membro da equipe", membro, "<ans:conselho>6<", 0, 322},
        {"membro da equipe", membro, "<ans:conselho>06<", 331, 999},
        {"procedimento", procedimento, "^<ans:sequencialItem>7</ans:sequencialItem><ans:dataExecucao>", 340, 999},
        {"procedimento", procedimento, "^<ans:dataExecucao>", 0, 333},
        {"despesa", despesa, "^<ans:sequencialItem>8</ans:sequencialItem><ans:codigoDespesa>03<", 340, 999},
        {"despesa", despesa, "^<ans:codigoDespesa>03<", 0, 333},
        {"despesa", despesa, "</ans:valorTotal><ans:centroConsumo>4</ans:centroConsumo>", 430, 999},
        {"despesa", despesa, "</ans:servicosExecutados><ans:itemVinculado>7</ans:itemVinculado>$", 430, 999},
        {"guia SP/SADT", guiaSPSADT, "</ans:contratadoSolicitante><ans:nomeContratadoSolicitante>Ana<", 400, 999},
        {"guia SP/SADT", guiaSPSADT, "<ans:indCobEspecial>02</ans:indCobEspecial></ans:dadosSolicitacao>", 400, 999},
        {"guia SP/SADT", guiaSPSADT, "<ans:regimeAtendimento>01</ans:regimeAtendimento></ans:dadosAtendimento>", 400, 999},
        {"guia SP/SADT", guiaSPSADT, "<ans:nomeContratado>Ana</ans:nomeContratado></ans:contratadoSolicitante>", 0, 350},
        {"executante da consulta", executante, "^<ans:codigonaOperadora></ans:codigonaOperadora><ans:nomeContratado>Ana<", 0, 350},
        {"executante da consulta", executante, "^<ans:cpfContratado>12345678909</ans:cpfContratado>$", 400, 999},
        {"guia de consulta", consulta, "<ans:contratadoExecutante><ans:cpfContratado>12345678909</ans:cpfContratado><ans:nomeContratado>Ana<", 0, 350},
        {"guia de consulta", consulta, "<ans:contratadoExecutante><ans:cpfContratado>12345678909</ans:cpfContratado><ans:CNES>", 400, 999},
        {"guia de consulta", consulta, "<ans:dadosAtendimento><ans:regimeAtendimento>00</ans:regimeAtendimento><ans:dataAtendimento>", 400, 999},
        {"guia de consulta", consulta, "<ans:dadosAtendimento><ans:dataAtendimento>", 0, 350},
        {"guia de consulta", consulta, "<ans:conselhoProfissional>06<", 331, 999},
        {"guia de consulta", consulta, "<ans:codValidacao>V1<", 340, 999},
        {"guia SP/SADT", guiaSPSADT, "<ans:codValidacao>V1<", 340, 999},
        {"resumo de internação", internacao, "<ans:codValidacao>V1<", 340, 999},
        {"odontologia", odonto, "<ans:codValidacao>V1<", 340, 999},
        {"resumo de internação", internacao, "<ans:procedimentoExecutado><ans:sequencialItem>7<", 340, 999},
        {"resumo de internação", internacao, "<ans:procedimentoExecutado><ans:dataExecucao>", 0, 333},
        {"resumo de internação", internacao, "</ans:valorTotal><ans:centroConsumo>3</ans:centroConsumo><ans:identEquipe>", 430, 999},
        {"resumo de internação", internacao, "<ans:conselho>06<", 331, 999},
        {"resumo de internação", internacao, "<ans:conselho>6<", 0, 322},
        {"honorário individual", honorario, "<ans:nomeBeneficiario>Bia<", 0, 350},
        {"honorário individual", honorario, "<ans:nomeContratadoExecutante>Ana<", 0, 350},
        {"honorário individual", honorario, "<ans:codigonaOperadora>77</ans:codigonaOperadora><ans:cnesContratadoExecutante>", 400, 999},
        {"honorário individual", honorario, "<ans:conselhoProfissional>06<", 331, 999},
        {"honorário individual", honorario, "<ans:conselhoProfissional>6<", 0, 322},
        {"honorário individual", honorario, "<ans:procedimentoRealizado><ans:sequencialItem>7<", 340, 999},
        {"honorário individual", honorario, "</ans:dataFimFaturamento><ans:caraterAtendimento>2</ans:caraterAtendimento>", 430, 999},
        {"odontologia", odonto, "<ans:numeroTelefone>1133</ans:numeroTelefone><ans:nomeTitular>Tito<", 0, 350},
        {"odontologia", odonto, "<ans:nomeProfExec>Ana<", 0, 350},
        {"odontologia", odonto, "</ans:codigoProfExec><ans:croExec>123<", 400, 999},
        {"odontologia", odonto, "<ans:procedimentosExecutados><ans:sequencialItem>5<", 340, 999},
        {"odontologia", odonto, "<ans:procedimentosExecutados><ans:procSolic>", 0, 333},
    };
    // The versions lie on both sides of each limit in the table: 322 and 331, 333 and 340, 350 and
    // 400, 420 and 430. A limit at any other version needs that version and its neighbour added
    // here to be seen.
    for (const int v : {320, 321, 322, 331, 333, 340, 350, 400, 420, 430}) {
        for (const Caso &c : casos) {
            const QString texto = c.texto(v);
            // The fragments are plain tags apart from the anchors, so no escaping is done; one
            // holding a dot, bracket or plus would be read as a pattern.
            const bool tem = texto.contains(QRegularExpression(QString::fromUtf8(c.trecho)));
            // With 350 as ate the fragment is expected at 350 and not at 400. EXPECT lets the
            // remaining rows run, so one wrong rule shows all the versions it touches.
            EXPECT_EQ(tem, v >= c.desde && v <= c.ate) << c.familia << " at " << v << ": " << c.trecho << "\n"
                                                       << texto.toStdString();
        }
    }
}

// Pins the class picked, not the text: VersaoRegras tells which rules serve a version that has
// none of its own, so 350 falls back to 331 and 430 to 400. At 321 the class is already 331,
// though the table above expects the council code 06 only from 331; the class alone does not
// settle the text.
TEST(RegrasVersao, FabricasDaConsultaEscolhemAClasseDaVersao)
{
    const std::pair<int, int> casos[] = {{320, 320}, {321, 331}, {322, 331}, {350, 331}, {400, 400}, {430, 400}};
    for (const auto &[versao, classe] : casos)
        EXPECT_EQ(TGuiaConsultaXmlWriterFactory::NewGuiaConsultaXmlWriter(contexto(versao))->VersaoRegras(), classe) << versao;
    // Sub-writers choose their own class by the same version: an SP/SADT
    // guide of 3.05.00 is written with the 3.02.00 beneficiary.
    auto w = TGuiaSPSADTXmlWriterFactory::NewGuiaSPSADTXmlWriter(contexto(350));
    // The same version 350 gives 331 in the consultation family, so limits have to be kept per
    // family.
    EXPECT_EQ(w->VersaoRegras(), 320);
}

// Does for requests and annexes what the first test does for guides, with one beneficiary copied
// into those checked for it, so that rows of different families can look for the same values.
TEST(RegrasVersao, FamiliasDosPedidosEAnexosMudamNaSuaVersao)
{
    const TPrestadorServico prof = profissional();
    TBeneficiario ben;
    ben.NumeroCarteira = QStringLiteral("99");
    ben.Nome = QStringLiteral("Bia");
    ben.NumeroCNS = QStringLiteral("700");
    ben.TipoIdentificador = 1;
    // Kept as raw bytes; the table looks for them in base64, where 12345 becomes MTIzNDU=.
    ben.Identificador = QStringLiteral("12345").toUtf8();

    TAnexoQuimioterapia qui;
    qui.NumeroGuiaAnexo = QStringLiteral("Q1");
    // Assigns through the base type, so only the TBeneficiario part is copied and whatever the
    // annex's own type adds stays at its defaults.
    static_cast<TBeneficiario &>(qui.Beneficiario) = ben;
    // Tumor and DiasCicloAtual are expected in the text from 331. The cycle number is left unset
    // and still expected, as 0, in front of diasCicloAtual.
    qui.Tumor = 2;
    qui.DiasCicloAtual = 5;
    // One drug is added so that there is a unidadeMedida to look for; its unit 1 is expected as
    // 001.
    qui.DrogasSolicitadas.Add()->Unidade = 1;
    TAnexoRadioterapia rad;
    rad.NumeroGuiaAnexo = QStringLiteral("R1");
    // A procedure left blank is enough for the container to be expected up to 322. From 331 not
    // even the outer tag may appear, which is why the table has a second, shorter row for it.
    rad.ProcedimentosComplementares.Add();
    TSituacaoInicial sid;
    sid.RegistroANS = 1;
    sid.Beneficiario = ben;

    TSolicitacaoSPSADT sp;
    sp.Beneficiario = ben;
    sp.ContratadoSolicitante = prof;
    sp.Executante = prof;
    sp.TipoEtapaAutorizacao = 1;
    // Only the SP/SADT requests get an annex, so anexoClinico is expected in this one at all
    // versions and never in the admission request, which has none.
    sp.AnexoQuimioterapia.Assign(qui);
    TSolicitacaoInternacao si;
    si.Beneficiario = ben;
    si.TipoEtapaAutorizacao = 1;
    TSolicitacaoProrrogacao spr;
    spr.Beneficiario = ben;
    spr.ContratadoSolicitante = prof;
    TSolicitacaoOdonto so;
    static_cast<TBeneficiario &>(so.BeneficiarioOdonto) = ben;
    so.BeneficiarioOdonto.Telefone = QStringLiteral("1133");
    so.BeneficiarioOdonto.Titular = QStringLiteral("Tito");
    so.Executante = prof;

    using Texto = std::function<QString(int)>;
    const Texto quimio = [&](int v) { return TAnexoQuimioterapiaXmlWriterFactory::NewAnexoQuimioterapiaXmlWriter(contexto(v), &qui)->AsXML(); };
    const Texto radio = [&](int v) { return TAnexoRadioterapiaXmlWriterFactory::NewAnexoRadioterapiaXmlWriter(contexto(v), &rad)->AsXML(); };
    const Texto situacao = [&](int v) {
        return TSituacaoInicialAnexoXmlWriterFactory::NewSituacaoInicialAnexoXmlWriter(contexto(v), &sid)->AsXML();
    };
    const Texto pedidoSP = [&](int v) { return TSolicitacaoSPSADTXMLWriterFactory::NewSolicitacaoSPSADTXMLWriter(contexto(v), &sp)->AsXML(); };
    TSolicitacaoSPSADT spExecutante;
    // Copied from sp before the code is set, so the two requests differ in that single field and
    // the presence of dadosExecutante can be laid to it alone.
    spExecutante.Assign(sp);
    spExecutante.Executante.CodigoOperadora = QStringLiteral("EX1");
    const Texto pedidoSPExecutante = [&](int v) {
        return TSolicitacaoSPSADTXMLWriterFactory::NewSolicitacaoSPSADTXMLWriter(contexto(v), &spExecutante)->AsXML();
    };
    const Texto internacao = [&](int v) {
        return TSolicitacaoInternacaoXmlWriterFactory::NewSolicitacaoInternacaoXmlWriter(contexto(v), &si)->AsXML();
    };
    const Texto prorrogacao = [&](int v) {
        return TSolicitacaoProrrogacaoXMLWriterFactory::NewSolicitacaoProrrogacaoXMLWriter(contexto(v), &spr)->AsXML();
    };
    const Texto odonto = [&](int v) { return TSolicitacaoOdontoXmlWriterFactory::NewSolicitacaoOdontoXmlWriter(contexto(v), &so)->AsXML(); };

    struct Caso {
        const char *familia;
        Texto texto;
        const char *trecho;
        int desde;
        int ate;
    };
    // The chemotherapy annex is checked alone and again inside the SP/SADT request. Rows that hold
    // two neighbouring tags and end at 350 say only that the pair no longer stands together from
    // 400; the name in it may have moved instead of gone.
    const Caso casos[] = {
        {"quimioterapia", quimio, "</ans:diagQuimio><ans:tumor>2</ans:tumor><ans:nodulo>", 331, 999},
        {"quimioterapia", quimio, "</ans:diagQuimio><ans:tipoQuimioterapia>", 0, 322},
        {"quimioterapia", quimio, "<ans:cicloAtual>0</ans:cicloAtual><ans:diasCicloAtual>5<", 331, 999},
        {"quimioterapia", quimio, "<ans:unidadeMedida>001</ans:unidadeMedida>", 331, 999},
        {"beneficiário do anexo", quimio, "<ans:nomeBeneficiario>Bia</ans:nomeBeneficiario><ans:numeroCNS>700<", 0, 350},
        {"beneficiário do anexo", quimio, "<ans:tipoIdent>01</ans:tipoIdent>", 340, 999},
        {"beneficiário do anexo", quimio, "<ans:identificadorBeneficiario>MTIzNDU=</ans:identificadorBeneficiario>", 0, 999},
        {"radioterapia", radio, "<ans:procedimentosComplementares><ans:procedimentoComplementar>", 0, 322},
        {"radioterapia", radio, "<ans:procedimentosComplementares>", 0, 322},
        {"situação inicial", situacao, "<ans:nomeBeneficiario>Bia</ans:nomeBeneficiario><ans:numeroCarteira>", 0, 350},
        {"pedido SP/SADT", pedidoSP, "<ans:tipoEtapaAutorizacao>1</ans:tipoEtapaAutorizacao><ans:dadosBeneficiario>", 340, 999},
        {"pedido SP/SADT", pedidoSP, "</ans:contratadoSolicitante><ans:nomeContratadoSolicitante>Ana<", 400, 999},
        // Without its code at the insurer the optional executing party is left out, never written empty.
        {"pedido SP/SADT", pedidoSP, "<ans:dadosExecutante>", 1000, 0},
        {"pedido SP/SADT com executante", pedidoSPExecutante,
         "<ans:dadosExecutante><ans:codigonaOperadora>EX1</ans:codigonaOperadora><ans:CNES>1234567<", 400, 999},
        {"pedido SP/SADT com executante", pedidoSPExecutante,
         "<ans:dadosExecutante><ans:codigonaOperadora>EX1</ans:codigonaOperadora><ans:nomeContratado>Ana<", 0, 350},
        {"pedido SP/SADT", pedidoSP, "<ans:anexoClinico><ans:solicitacaoQuimioterapia>", 0, 999},
        {"pedido de internação", internacao, "<ans:tipoEtapaAutorizacao>1</ans:tipoEtapaAutorizacao><ans:dadosBeneficiario>", 340, 999},
        {"pedido de internação", internacao, "<ans:anexoClinico>", 1000, 0},
        {"prorrogação", prorrogacao, "<ans:numeroCarteira>99</ans:numeroCarteira><ans:nomeBeneficiario>Bia<", 0, 350},
        {"prorrogação", prorrogacao, "<ans:tipoIdent>01</ans:tipoIdent><ans:identificadorBeneficiario>MTIzNDU=<", 340, 999},
        {"prorrogação", prorrogacao, "</ans:dadosContratadoSolicitante><ans:nomeContratadoSolicitante>Ana<", 400, 999},
        {"pedido odontológico", odonto, "<ans:nomeBeneficiario>Bia</ans:nomeBeneficiario><ans:atendimentoRN>", 0, 350},
        {"pedido odontológico", odonto, "<ans:numeroTelefone>1133</ans:numeroTelefone><ans:nomeTitular>Tito<", 0, 350},
        {"pedido odontológico", odonto, "</ans:codigoProfExec><ans:nomeProfExec>Ana<", 0, 350},
        {"pedido odontológico", odonto, "</ans:codigoProfExec><ans:croExec>", 400, 999},
    };
    for (const int v : {320, 321, 322, 331, 333, 340, 350, 400, 420, 430}) {
        for (const Caso &c : casos) {
            const QString texto = c.texto(v);
            const bool tem = texto.contains(QRegularExpression(QString::fromUtf8(c.trecho)));
            EXPECT_EQ(tem, v >= c.desde && v <= c.ate) << c.familia << " at " << v << ": " << c.trecho << "\n"
                                                       << texto.toStdString();
        }
    }
}
