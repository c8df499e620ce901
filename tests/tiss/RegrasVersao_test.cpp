// Every family of guide writers at the versions where some of them change,
// through the text they write.
#include "TissTestSupport.h"
#include "tiss/writers/uGuiaConsultaXmlWriter.h"
#include "tiss/writers/uGuiaHonorarioIndividualXmlWriter.h"
#include "tiss/writers/uGuiaOdontoXmlWriter.h"
#include "tiss/writers/uGuiaResumoInternacaoXmlWriter.h"
#include "tiss/writers/uGuiaSPSADTXmlWriter.h"

#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>

namespace {

TStrategyContext contexto(int versao)
{
    TStrategyContext c;
    c.FVersao = versao;
    return c;
}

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
    TItemGuiaEquipe *p = g.Procedimentos.Add();
    p->Sequencia = 7;
    p->Procedimento.Tabela = 22;
    p->Equipe.Add()->Profissional = profissional();
    TItemDespesa *d = g.Despesas.Add();
    d->Sequencia = 8;
    d->Codigo = 3;
    d->CentroConsumo = 4;
    d->ItemVinculado = 7;
}

} // namespace

TEST(RegrasVersao, CadaFamiliaMudaNaSuaVersao)
{
    TGuiaSPSADT sp;
    guiaSP(sp);
    TGuiaConsulta cs;
    cs.Contratado = profissional();
    cs.Contratado.CodigoOperadora.clear();
    cs.Executante = profissional();
    cs.RegimeAtendimento = 0;
    const TPrestadorServico prof = profissional();

    using Texto = std::function<QString(int)>;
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
    ri.Procedimentos.Add()->Assign(*sp.Procedimentos[0]);
    ri.Procedimentos[0]->CentroConsumo = 3;
    const Texto internacao = [&](int v) {
        return TGuiaResumoInternacaoXmlWriterFactory::NewGuiaResumoInternacaoXmlWriter(contexto(v), &ri)->AsXML();
    };
    TGuiaHonorarioIndividual hi;
    hi.Beneficiario = sp.Beneficiario;
    hi.ContratadoExecutante = profissional();
    hi.ContratadoExecutante.CodigoOperadora = QStringLiteral("77");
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
    TItemGuiaOdonto *dental = od.Procedimentos.Add();
    dental->Sequencia = 5;
    dental->CodDente = QStringLiteral("11");
    const Texto odonto = [&](int v) { return TGuiaOdontoXmlWriterFactory::NewGuiaOdontoXmlWriter(contexto(v), &od)->AsXML(); };

    struct Caso {
        const char *familia;
        Texto texto;
        const char *trecho;
        int desde;   // first version whose text holds it
        int ate;     // last version whose text holds it
    };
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
    for (const int v : {320, 321, 322, 331, 333, 340, 350, 400, 420, 430}) {
        for (const Caso &c : casos) {
            const QString texto = c.texto(v);
            const bool tem = texto.contains(QRegularExpression(QString::fromUtf8(c.trecho)));
            EXPECT_EQ(tem, v >= c.desde && v <= c.ate) << c.familia << " at " << v << ": " << c.trecho << "\n"
                                                       << texto.toStdString();
        }
    }
}

TEST(RegrasVersao, FabricasDaConsultaEscolhemAClasseDaVersao)
{
    const std::pair<int, int> casos[] = {{320, 320}, {321, 331}, {322, 331}, {350, 331}, {400, 400}, {430, 400}};
    for (const auto &[versao, classe] : casos)
        EXPECT_EQ(TGuiaConsultaXmlWriterFactory::NewGuiaConsultaXmlWriter(contexto(versao))->VersaoRegras(), classe) << versao;
    // Sub-writers choose their own class by the same version: an SP/SADT
    // guide of 3.05.00 is written with the 3.02.00 beneficiary.
    auto w = TGuiaSPSADTXmlWriterFactory::NewGuiaSPSADTXmlWriter(contexto(350));
    EXPECT_EQ(w->VersaoRegras(), 320);
}
