// Lots of individual fee, hospital-stay summary and dental guides written by
// the project's own writers, in every version written, read back field by
// field; the real resumo lot of another program read in full.
#include "LeituraFixture.h"
#include "tiss/readers/uIdentificadorMensagem.h"

namespace {

// Appends a member whose values all derive from k. It must be a single digit: the degree is then
// two characters, and ten ones plus k make the eleven digits of a CPF, as in 11111111112 for k =
// 2.
TMembroEquipe &NovoMembro(TMembroEquipeList &equipe, int k)
{
    TMembroEquipe &m = *equipe.Add();
    m.GrauParticipacao = QStringLiteral("0%1").arg(k);
    // One member named by the code at the insurer, the next by the CPF.
    if (k % 2) m.Profissional.CodigoOperadora = QStringLiteral("77%1").arg(k);
    else m.Profissional.CPF = QStringLiteral("1111111111%1").arg(k);
    m.Profissional.Nome = QStringLiteral("DRA ÂNGELA %1").arg(k);
    m.Profissional.SiglaConselho = QStringLiteral("CRM");
    m.Profissional.NumeroConselho = QStringLiteral("55%1").arg(k);
    m.Profissional.UFConselho = QStringLiteral("RJ");
    m.Profissional.CBOS = QStringLiteral("225125");
    return m;
}

// Two procedures, the first with a team of two, the second of one.
void NovosProcedimentos(TItemGuiaEquipeList &lista, int versao)
{
    // Every value varies with k, so procedures read back in the wrong order or mixed with each
    // other would not compare equal.
    for (int k = 0; k < 2; ++k) {
        TItemGuiaEquipe &i = *lista.Add();
        // Set only from 340 on. In earlier versions it keeps its default, which is also what the
        // comparison then expects.
        if (versao >= 340) i.Sequencia = k + 1;
        i.DataExecucao = QDate(2026, 5, 3 + k);
        i.HoraIni = QTime(8, 0, 0);
        i.HoraFim = QTime(9, 30, 15);
        i.Procedimento.Tabela = 22;
        i.Procedimento.Codigo = QStringLiteral("3101%1012").arg(k);
        i.Procedimento.Descricao = QStringLiteral("PROCEDIMENTO Nº %1").arg(k);
        i.QuantidadeExecutada = Currency::fromUnits(1 + k);
        i.ViaAcesso = QStringLiteral("U");
        i.TecnicaUtilizada = QStringLiteral("V");
        i.ReducaoAcrescimo = Currency::fromUnits(1);
        i.ValorUnitario = Currency::fromScaled(15075, 2);
        // Kept consistent with the quantity: 1 × 150.75 for the first procedure and 2 × 150.75 =
        // 301.50 for the second.
        i.ValorTotal = Currency::fromScaled(15075 * (1 + k), 2);
        if (versao >= 430) i.CentroConsumo = 3;
        // Runs twice for k = 0 and once for k = 1. Since members count from 1, only the first team
        // has one identified by CPF.
        for (int m = 0; m < 2 - k; ++m) NovoMembro(i.Equipe, m + 1);
    }
}

// The individual fee guide's procedures carry no consumption centre.
void SemCentro(TItemGuiaEquipeList &lista)
{
    // Undoes in the expected copy what NovosProcedimentos sets from 430 on, so that the shared
    // builder can serve this guide too.
    for (TItemGuiaEquipe *i : lista) i->CentroConsumo = 0;
}

// Builds one guide for the given version. n starts at 1 and both marks the guide's number and
// picks which way the local is identified, so a lot needs two guides to cover both.
TGuiaHonorarioIndividual &NovaHonorario(TGuiaHonorarioIndividualList &lista, int versao, int n)
{
    TGuiaHonorarioIndividual &g = *lista.Add();
    g.RegistroANS = 309222;
    g.NumeroGuiaPrestador = QStringLiteral("HI%1").arg(n);
    g.GuiaSolicInternacao = QStringLiteral("SI77");
    g.Senha = QStringLiteral("S9");
    g.NumeroGuiaOperadora = QStringLiteral("OP5");
    g.Beneficiario.NumeroCarteira = QStringLiteral("0012345");
    g.Beneficiario.Nome = QStringLiteral("JOSÉ DA SILVA");
    g.Beneficiario.AtendimentoRN = QStringLiteral("N");
    // The local named by its code in one guide, by its CNPJ in the other.
    if (n == 1) g.LocalContratado.CodigoOperadora = QStringLiteral("L1");
    else g.LocalContratado.CNPJ = QStringLiteral("11444777000161");
    g.LocalContratado.Nome = QStringLiteral("HOSPITAL SÃO LUCAS");
    g.LocalContratado.CNES = QStringLiteral("7654321");
    g.ContratadoExecutante.CodigoOperadora = QStringLiteral("CE1");
    g.ContratadoExecutante.Nome = QStringLiteral("EQUIPE CIRÚRGICA");
    g.ContratadoExecutante.CNES = QStringLiteral("1111111");
    g.DataIniFaturamento = QDate(2026, 5, 1);
    g.DataFimFaturamento = QDate(2026, 5, 9);
    // Filled only where the version carries it; otherwise it would be expected back from a lot
    // that never had it.
    if (versao >= 430) g.CaraterAtendimento = QStringLiteral("1");
    NovosProcedimentos(g.ProcedimentosRealizados, versao);
    // Accents, an ampersand and angle brackets together test the encoding and the escaping on the
    // way out and back.
    g.Observacao = QStringLiteral("PÓS-OPERATÓRIO & <ALTA>");
    g.DataEmissaoGuia = QDate(2026, 5, 10);
    return g;
}

// Reduces an expected guide to what the version's lot can give back. It changes its argument, so
// IdaEVolta calls it on a copy and never on the guide that was written.
void SoOQueAVersaoLeva(TGuiaHonorarioIndividual &g, int versao)
{
    SemCentro(g.ProcedimentosRealizados);
    // From 400 on these two names do not come back. The name of the local and those of the team
    // members are still expected in every version.
    if (versao >= 400) {
        g.Beneficiario.Nome.clear();
        g.ContratadoExecutante.Nome.clear();
    }
}

// Fills the summary guide with both kinds of declaration, several diagnoses, procedures and one
// expense, so that each nested list makes the round trip.
TGuiaResumoInternacao &NovaResumo(TGuiaResumoInternacaoList &lista, int versao, int n)
{
    TGuiaResumoInternacao &g = *lista.Add();
    g.RegistroANS = 309222;
    g.NumeroGuiaPrestador = QStringLiteral("RI%1").arg(n);
    g.NumeroGuiaSolicitacao = QStringLiteral("SOL%1").arg(n);
    g.NumeroGuiaOperadora = QStringLiteral("OPR%1").arg(n);
    g.DataAutorizacao = QDate(2026, 4, 30);
    g.Senha = QStringLiteral("SENHA%1").arg(n);
    g.DataValidadeSenha = QDate(2026, 5, 30);
    if (versao >= 340) {
        // The two are alternatives: the first guide states that the validation code is absent, the
        // second brings one.
        if (n == 1) g.AusenciaCodValidacao = 1;
        else g.CodValidacao = QStringLiteral("V12");
    }
    g.Beneficiario.NumeroCarteira = QStringLiteral("0099887");
    g.Beneficiario.AtendimentoRN = QStringLiteral("S");
    g.Beneficiario.Nome = QStringLiteral("ANA MARIA");
    g.Beneficiario.NumeroCNS = QStringLiteral("123456789012345");
    g.Beneficiario.TipoIdentificador = 1;
    // The identifier is held as bytes, not as text, so the accented letter is stored in its UTF-8
    // form and has to come back byte for byte.
    g.Beneficiario.Identificador = QStringLiteral("ID-ÁB").toUtf8();
    g.Executante.CodigoOperadora = QStringLiteral("4069");
    g.Executante.Nome = QStringLiteral("HOSPITAL EXECUTANTE");
    g.Executante.CNES = QStringLiteral("1234567");
    g.CaraterAtendimento = QStringLiteral("1");
    g.TipoFaturamento = QStringLiteral("4");
    g.DataIniFaturamento = QDate(2026, 5, 1);
    g.HoraIniFaturamento = QTime(7, 15, 0);
    g.DataFimFaturamento = QDate(2026, 5, 9);
    g.HoraFimFaturamento = QTime(18, 45, 30);
    g.TipoInternacao = QStringLiteral("2");
    g.RegimeInternacao = QStringLiteral("1");
    // The birth and the death go in separate entries, each with the other's fields left empty, so
    // a decoder that carried values over from one entry to the next would be caught.
    TDeclaracaoInternacao &nascido = *g.Declaracoes.Add();
    nascido.DeclaracaoNascido = QStringLiteral("12345678901");
    TDeclaracaoInternacao &obito = *g.Declaracoes.Add();
    obito.DiagnosticoObito = QStringLiteral("A01");
    obito.DeclaracaoObito = QStringLiteral("98765432101");
    obito.IndicacaoDORN = QStringLiteral("N");
    g.Diagnostico = {QStringLiteral("K35"), QStringLiteral("K37"), QStringLiteral("R10")};
    g.IndicadorAcidente = QStringLiteral("9");
    g.MotivoEncerramento = QStringLiteral("12");
    NovosProcedimentos(g.Procedimentos, versao);
    TItemDespesa &d = *g.Despesas.Add();
    // Continues the numbering of the two procedures, which took 1 and 2.
    if (versao >= 340) d.Sequencia = 3;
    d.Codigo = 5;
    d.DataExecucao = QDate(2026, 5, 2);
    d.HoraIni = QTime(10, 0, 0);
    d.HoraFim = QTime(10, 15, 0);
    d.Procedimento.Tabela = 18;
    d.Procedimento.Codigo = QStringLiteral("60000775");
    d.Procedimento.Descricao = QStringLiteral("DIÁRIA DE ENFERMARIA");
    d.QuantidadeExecutada = Currency::fromUnits(8);
    d.UnidadeMedida = QStringLiteral("036");
    d.ReducaoAcrescimo = Currency::fromUnits(1);
    d.ValorUnitario = Currency::fromUnits(250);
    // Agrees with the lines above: 8 units at 250 make 2000.
    d.ValorTotal = Currency::fromUnits(2000);
    // Both fields belong to 430 and are left at their defaults before it.
    if (versao >= 430) {
        d.CentroConsumo = 1;
        d.ItemVinculado = 1;
    }
    g.Observacao = QStringLiteral("ALTA MELHORADO & <SEM INTERCORRÊNCIAS>");
    return g;
}

// Same duty as the fee guide's overload. Here the consumption centre is kept, because this guide
// does carry it from 430 on.
void SoOQueAVersaoLeva(TGuiaResumoInternacao &g, int versao)
{
    // The builder sets the identifier's type in every version, but a lot before 340 does not bring
    // it back.
    if (versao < 340) g.Beneficiario.TipoIdentificador = 0;
    if (versao >= 400) {
        g.Beneficiario.Nome.clear();
        // The CNS number goes away at 400 together with the names, so it is expected only in the
        // earlier versions.
        g.Beneficiario.NumeroCNS.clear();
        g.Executante.Nome.clear();
    }
}

// Builds a dental guide with three differing procedures; n decides whether it also has an initial
// situation. The requester, the executing provider and the executing professional get distinct
// council numbers and states, so a swap between them shows.
TGuiaOdonto &NovaOdonto(TGuiaOdontoList &lista, int versao, int n)
{
    TGuiaOdonto &g = *lista.Add();
    g.RegistroANS = 309222;
    g.NumeroGuiaPrestador = QStringLiteral("OD%1").arg(n);
    g.NumeroGuiaPrincipal = QStringLiteral("ODP%1").arg(n);
    g.DataAutorizacao = QDate(2026, 3, 1);
    g.Senha = QStringLiteral("S%1").arg(n);
    g.DataValidadeSenha = QDate(2026, 4, 1);
    g.NumeroGuiaOperadora = QStringLiteral("OPO%1").arg(n);
    if (versao >= 340) g.AusenciaCodValidacao = 2;
    TBeneficiarioOdonto &b = g.BeneficiarioOdonto;
    b.NumeroCarteira = QStringLiteral("5544332211");
    b.AtendimentoRN = QStringLiteral("N");
    b.Nome = QStringLiteral("JOÃO SORRISO");
    b.TipoIdentificador = 2;
    b.Identificador = QStringLiteral("CARTÃO 77").toUtf8();
    b.Plano = QStringLiteral("PLANO ODONTO TOTAL");
    b.Empresa = QStringLiteral("EMPRESA & FILHOS");
    b.Telefone = QStringLiteral("1133334444");
    b.Titular = QStringLiteral("MARIA SORRISO");
    g.ProfissionalSolicitante.Nome = QStringLiteral("DR SOLICITANTE");
    g.ProfissionalSolicitante.NumeroConselho = QStringLiteral("CRO1");
    g.ProfissionalSolicitante.UFConselho = QStringLiteral("SP");
    g.ProfissionalSolicitante.CBOS = QStringLiteral("223208");
    g.Executante.CodigoOperadora = QStringLiteral("EX9");
    g.Executante.Nome = QStringLiteral("CLÍNICA DENTAL");
    g.Executante.NumeroConselho = QStringLiteral("CRO2");
    g.Executante.UFConselho = QStringLiteral("MG");
    g.Executante.CNES = QStringLiteral("2222222");
    g.ProfissionalExecutante.Nome = QStringLiteral("DRA EXECUTANTE");
    g.ProfissionalExecutante.NumeroConselho = QStringLiteral("CRO3");
    g.ProfissionalExecutante.UFConselho = QStringLiteral("RJ");
    g.ProfissionalExecutante.CBOS = QStringLiteral("223208");
    // The init part of the range-for sets the requester's council once, and the loop then sets it
    // on the other two, so all three end up with CRO.
    for (g.ProfissionalSolicitante.SiglaConselho = QStringLiteral("CRO"); TPrestadorServico *p : {&g.Executante, &g.ProfissionalExecutante})
        p->SiglaConselho = QStringLiteral("CRO");
    // One row for each way to place a procedure: a tooth with its faces, a region of the mouth,
    // and no place at all. The second is also the one not authorized.
    const struct {
        const char *dente, *regiao, *face;
        bool autorizado;
    } itens[] = {{"11", "", "OV", true}, {"", "AS", "", false}, {"", "", "", true}};
    for (int k = 0; k < 3; ++k) {
        TItemGuiaOdonto &i = *g.Procedimentos.Add();
        if (versao >= 340) i.Sequencia = k + 1;
        i.Procedimento.Tabela = 22;
        i.Procedimento.Codigo = QStringLiteral("8100049%1").arg(k);
        i.Procedimento.Descricao = QStringLiteral("RESTAURAÇÃO %1").arg(k);
        i.CodDente = QString::fromLatin1(itens[k].dente);
        i.CodRegiao = QString::fromLatin1(itens[k].regiao);
        i.Face = QString::fromLatin1(itens[k].face);
        i.QuantidadeExecutada = 1 + k;
        i.QuantidadeUS = Currency::fromScaled(1250, 2);
        i.ValorProcedimento = Currency::fromScaled(8990, 2);
        // Together with the flag below this gives three cases: five units stated for k = 0, zero
        // stated for k = 1, and nothing stated for k = 2.
        i.ValorFranquia = k == 0 ? Currency::fromUnits(5) : Currency();
        // The second item states a franchise of zero: it is an element of the lot too.
        i.FranquiaInformada = k <= 1;
        i.Autorizado = itens[k].autorizado;
        i.DataExecucao = QDate(2026, 3, 10 + k);
    }
    g.DataTerminoTratamento = QDate(2026, 3, 20);
    g.TipoAtendimento = QStringLiteral("1");
    g.TipoFaturamento = QStringLiteral("4");
    g.Observacao = QStringLiteral("TRATAMENTO CONCLUÍDO");
    // The second guide goes without its initial situation.
    if (n == 1) {
        TSituacaoInicial &s = g.SituacaoInicial;
        s.NumeroGuiaAnexo = QStringLiteral("AN1");
        // Points back to the guide itself, so it must come after NumeroGuiaPrestador has been set.
        s.NumeroGuiaReferenciada = g.NumeroGuiaPrestador;
        s.NumeroGuiaOperadora = QStringLiteral("OPA");
        for (const auto &[dente, condicao] : {std::pair{"11", "A"}, std::pair{"12", "E"}, std::pair{"48", "H"}}) {
            TSituacaoClinica &c = *s.SituacaoClinica.Add();
            c.ElementoDentario = QString::fromLatin1(dente);
            c.CondicaoClinica = QString::fromLatin1(condicao);
        }
        // Written as S but expected back as true, a change SoOQueAVersaoLeva makes. The soft
        // tissue field is left empty on purpose of the same conversion, which turns it into false.
        s.doencaPeriodontal = QStringLiteral("S");
        s.observacao = QStringLiteral("GENGIVITE");
    }
    return g;
}

// Besides dropping what the version leaves out, it rewrites the situation's flags in the form the
// reader yields.
void SoOQueAVersaoLeva(TGuiaOdonto &g, int versao)
{
    if (versao < 340) g.BeneficiarioOdonto.TipoIdentificador = 0;
    if (versao >= 400) {
        // Plano and Empresa are not cleared, so they are expected back in every version.
        g.BeneficiarioOdonto.Nome.clear();
        g.BeneficiarioOdonto.Telefone.clear();
        g.BeneficiarioOdonto.Titular.clear();
        g.Executante.Nome.clear();
    }
    // The situation is kept as the message's logical texts, which is how the
    // layouts print it; the annex in a guide has no register nor beneficiary.
    TSituacaoInicial &s = g.SituacaoInicial;
    // The annex number tells whether the guide has a situation. Without this test the second guide
    // would be expected to hold "false" in both fields instead of staying empty.
    if (!s.NumeroGuiaAnexo.isEmpty()) {
        s.doencaPeriodontal = s.doencaPeriodontal == u"S" ? QStringLiteral("true") : QStringLiteral("false");
        s.alteracaoTecidoMole = s.alteracaoTecidoMole == u"S" ? QStringLiteral("true") : QStringLiteral("false");
    }
}

// Writes the lot of each version, checks it against the schema, decodes it
// and compares every guide with the one written, as that version carries it.
template <typename TList, typename TEscritor, typename TDecoder, typename Nova, typename Comparar>
void IdaEVolta(TTipoGuia tipo, int guiasPorLote, Nova nova, Comparar comparar)
{
    // An ASSERT that fails returns from this function, so the versions after the failing one are
    // not run; SCOPED_TRACE tells which version it was.
    for (int versao : VersoesTISS()) {
        SCOPED_TRACE(versao);
        TList escritas;
        for (int n = 1; n <= guiasPorLote; ++n) nova(escritas, versao, n);
        const QString xml = LoteEscrito<TList, TEscritor>(versao, escritas);
        // Done before the schema check, so the message has already been handed over when that
        // check fails and leaves the function.
        SalvarMensagemDoTeste(xml, QString::number(versao));
        ASSERT_EQ(ErrosXSD(xml, VersaoTISSArquivo(versao)), QString());

        const auto doc = DocumentoDe(xml);
        // The kind is recognised from the document alone, so each lot also tests the
        // identification a reader needs before choosing its decoder.
        ASSERT_EQ(TIdentificadorMensagem::TipoGuia(*doc), tipo);
        TList lidas;
        QStringList ignoradas;
        DecodificarLote<TDecoder>(*doc, lidas, &ignoradas);
        // A lot from the project's own writers should hold nothing the decoder passes over, so a
        // single entry here fails the test.
        EXPECT_TRUE(ignoradas.isEmpty());
        // Must be an ASSERT: the loop below indexes lidas up to guiasPorLote and would run past
        // the end of a shorter list.
        ASSERT_EQ(lidas.Count(), guiasPorLote);
        ReescritoIgual<TList, TEscritor>(versao, xml, lidas);
        for (int i = 0; i < guiasPorLote; ++i) {
            SCOPED_TRACE(testing::Message() << "guia " << i);
            // The expected guide is a copy in a list of its own, so trimming it leaves escritas as
            // it was written.
            TList esperadas;
            auto &e = *esperadas.Add();
            e.Assign(*escritas[i]);
            // The overload is chosen by the guide's type, so another kind of guide needs its own
            // overload declared above this template.
            SoOQueAVersaoLeva(e, versao);
            comparar(e, *lidas[i]);
        }
    }
}

} // namespace

TEST(LeituraLoteGuias, HonorarioDeCadaVersaoVoltaComoFoiEscrita)
{
    // The first three template arguments cannot be deduced and are given; the builder and the
    // comparison are deduced from the call. Two guides per lot are needed to reach both branches
    // on n in NovaHonorario.
    IdaEVolta<TGuiaHonorarioIndividualList, EscritorHonorario, TEnvioLoteGuiasHonorarioIndividualDecoder>(
        TTipoGuia::tgHonorarioIndividual, 2, NovaHonorario, CompararHonorario);
}

TEST(LeituraLoteGuias, ResumoInternacaoDeCadaVersaoVoltaComoFoiEscrita)
{
    // The pair covers the guide with its validation code declared absent and the one that carries
    // it, from 340 on.
    IdaEVolta<TGuiaResumoInternacaoList, EscritorResumo, TEnvioLoteGuiasResumoInternacaoDecoder>(
        TTipoGuia::tgResumoInternacao, 2, NovaResumo, CompararResumo);
}

TEST(LeituraLoteGuias, OdontoDeCadaVersaoVoltaComoFoiEscrita)
{
    // The pair puts a guide with an initial situation before one without, which also shows that
    // the first one's situation does not leak into the second.
    IdaEVolta<TGuiaOdontoList, EscritorOdonto, TEnvioLoteGuiasOdontoDecoder>(TTipoGuia::tgOdonto, 2, NovaOdonto,
                                                                             CompararOdonto);
}
