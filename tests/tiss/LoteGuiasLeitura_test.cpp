// Lots written by the project's own writers, in every version written, read
// back field by field; the real lots of other programs read in full.
#include "LeituraFixture.h"
#include "tiss/readers/uIdentificadorMensagem.h"
#include "tiss/readers/uTissEnumerations.h"

namespace {

// Adds one filled SP/SADT guide to the list and returns the pointer the list handed out, so the
// caller can still change it before the lot is written. versao is the version as an integer, such
// as 400 for 4.00.00, and decides which fields get a value; n gives the guide its number and picks
// how the requesting and the executing party are identified.
TGuiaSPSADT *NovaSPSADT(TGuiaSPSADTList &lista, int versao, int n)
{
    TGuiaSPSADT &g = *lista.Add();
    g.RegistroANS = 309222;
    // Padded with zeros to four digits: n = 1 gives SP0001 and n = 2 gives SP0002, which tells the
    // two guides of a lot apart.
    g.NumeroGuiaPrestador = QStringLiteral("SP%1").arg(n, 4, 10, QLatin1Char('0'));
    g.GuiaPrincipal = QStringLiteral("P1");
    g.NumeroGuiaOperadora = QStringLiteral("OP99");
    g.DataAutorizacao = QDate(2026, 5, 2);
    g.Senha = QStringLiteral("S123");
    g.DataValidadeSenha = QDate(2026, 6, 1);
    // SoOQueAVersaoLeva does not clear this field, so a value set below 340 would stay in the
    // expected guide whether or not the lot carries it. The other version checks in this function
    // guard their fields in the same way.
    if (versao >= 340) {
        g.AusenciaCodValidacao = 1;
    }
    g.Beneficiario.NumeroCarteira = QStringLiteral("0012345");
    g.Beneficiario.AtendimentoRN = QStringLiteral("N");
    // The accents put letters outside ASCII in the lot, so an encoding mistake on the way out or
    // back shows as a different name in the versions that write it.
    g.Beneficiario.Nome = QStringLiteral("MARIA DA CONCEIÇÃO");
    g.Beneficiario.NumeroCNS = QStringLiteral("123456789012345");
    if (versao >= 400) {
        g.Beneficiario.TipoIdentificador = 1;
        // Given as UTF-8 bytes, not as text. The Á takes two bytes, so the five characters make
        // six bytes.
        g.Beneficiario.Identificador = QStringLiteral("ID-ÁB").toUtf8();
    }
    // The parties by code in the first guide, by CNPJ and by CPF in the second.
    if (n == 1) g.ContratadoSolicitante.CodigoOperadora = QStringLiteral("4068");
    else g.ContratadoSolicitante.CNPJ = QStringLiteral("11444777000161");
    g.ContratadoSolicitante.Nome = QStringLiteral("CLINICA SOLICITANTE");
    g.ProfissionalSolicitante.Nome = QStringLiteral("DR JOSÉ");
    g.ProfissionalSolicitante.SiglaConselho = QStringLiteral("CRM");
    g.ProfissionalSolicitante.NumeroConselho = QStringLiteral("12345");
    g.ProfissionalSolicitante.UFConselho = QStringLiteral("SP");
    g.ProfissionalSolicitante.CBOS = QStringLiteral("225125");
    g.DataSolicitacao = QDate(2026, 5, 1);
    g.CaraterAtendimento = QStringLiteral("1");
    g.IndicacaoClinica = QStringLiteral("DOR ABDOMINAL");
    if (n == 1) g.Executante.CodigoOperadora = QStringLiteral("4069");
    else g.Executante.CPF = QStringLiteral("12345678909");
    g.Executante.Nome = QStringLiteral("HOSPITAL EXECUTANTE");
    g.Executante.CNES = QStringLiteral("1234567");
    g.TipoAtendimento = QStringLiteral("04");
    g.IndicacaoAcidente = QStringLiteral("9");
    g.TipoConsulta = 1;
    g.MotivoEncerramento = 41;
    if (versao >= 400) {
        g.CoberturaEspecial = 1;
        g.RegimeAtendimento = 1;
        g.SaudeOcupacional = 2;
    }
    // Two procedures with the codes 40301630 and 40301631. From 340 on their Sequencia is 1 and 2,
    // and the expenses further down continue from 3.
    for (int k = 0; k < 2; ++k) {
        TItemGuiaEquipe &i = *g.Procedimentos.Add();
        if (versao >= 340) i.Sequencia = k + 1;
        i.DataExecucao = QDate(2026, 5, 3);
        i.HoraIni = QTime(8, 0, 0);
        // Seconds other than zero, so a reader or writer that keeps just hours and minutes fails
        // the comparison.
        i.HoraFim = QTime(9, 30, 15);
        i.Procedimento.Tabela = 22;
        i.Procedimento.Codigo = QStringLiteral("4030163%1").arg(k);
        i.Procedimento.Descricao = QStringLiteral("HEMOGRAMA Nº %1").arg(k);
        i.QuantidadeExecutada = Currency::fromUnits(2);
        i.ViaAcesso = QStringLiteral("U");
        i.TecnicaUtilizada = QStringLiteral("C");
        i.ReducaoAcrescimo = Currency::fromUnits(1);
        // fromScaled takes the digits and the number of decimals: 1050 with 2 is 10.50. With
        // quantity 2 and factor 1 the total is 21.00, the 2100 of the next line.
        i.ValorUnitario = Currency::fromScaled(1050, 2);
        i.ValorTotal = Currency::fromScaled(2100, 2);
        // The first procedure has a team and the second has none, so both shapes are read from the
        // same guide.
        if (k == 0) {
            TMembroEquipe &m = *i.Equipe.Add();
            m.GrauParticipacao = QStringLiteral("12");
            m.Profissional.CodigoOperadora = QStringLiteral("777");
            m.Profissional.Nome = QStringLiteral("DRA ANA");
            m.Profissional.SiglaConselho = QStringLiteral("CRM");
            m.Profissional.NumeroConselho = QStringLiteral("555");
            m.Profissional.UFConselho = QStringLiteral("RJ");
            m.Profissional.CBOS = QStringLiteral("225125");
        }
    }
    TItemDespesa &d = *g.Despesas.Add();
    // Follows the two procedures, which hold 1 and 2: procedures and expenses of a guide share one
    // run of numbers here.
    if (versao >= 340) d.Sequencia = 3;
    d.Codigo = 3;
    d.DataExecucao = QDate(2026, 5, 3);
    d.HoraIni = QTime(10, 0, 0);
    d.HoraFim = QTime(10, 15, 0);
    d.Procedimento.Tabela = 19;
    d.Procedimento.Codigo = QStringLiteral("90000001");
    d.Procedimento.Descricao = QStringLiteral("LUVA DE PROCEDIMENTO");
    // 15 with one decimal is 1.5, and 1.5 at 4 each gives the total of 6 set below.
    d.QuantidadeExecutada = Currency::fromScaled(15, 1);
    d.UnidadeMedida = QStringLiteral("036");
    d.ReducaoAcrescimo = Currency::fromUnits(1);
    d.ValorUnitario = Currency::fromUnits(4);
    d.ValorTotal = Currency::fromUnits(6);
    d.RegistroANVISA = QStringLiteral("80000000001");
    d.CodigoFabricante = QStringLiteral("REF-1");
    d.AutorizacaoFuncionamento = QStringLiteral("AF1");
    // These two are filled from 4.30.00 on; in older versions they keep the value of a new
    // expense, which is then also what the comparison expects back.
    if (versao >= 430) {
        d.CentroConsumo = 2;
        d.ItemVinculado = 1;
    }
    // An expense of four-decimal quantity, with times at midnight.
    TItemDespesa &gas = *g.Despesas.Add();
    if (versao >= 340) gas.Sequencia = 4;
    gas.Codigo = 1;
    gas.DataExecucao = QDate(2026, 5, 3);
    // QTime(0, 0, 0) is a valid time, unlike a default-built QTime. Code that took midnight for
    // "no time" would drop the element, which the test of the written text looks for; the expenses
    // of the loop below leave both times unset.
    gas.HoraIni = QTime(0, 0, 0);
    gas.HoraFim = QTime(0, 0, 0);
    gas.Procedimento.Tabela = 18;
    gas.Procedimento.Codigo = QStringLiteral("60000015");
    gas.Procedimento.Descricao = QStringLiteral("OXIGÊNIO");
    // 1250 with four decimals is 0.1250, and at 80 each that gives the total of 10. Rounded to two
    // decimals the quantity would be 0.13 and no longer match.
    gas.QuantidadeExecutada = Currency::fromScaled(1250, 4);
    gas.UnidadeMedida = QStringLiteral("036");
    gas.ReducaoAcrescimo = Currency::fromUnits(1);
    gas.ValorUnitario = Currency::fromUnits(80);
    gas.ValorTotal = Currency::fromUnits(10);
    // One expense of each other kind, so every total of the guide has a value.
    for (const int codigo : {2, 5, 7, 8}) {
        TItemDespesa &e = *g.Despesas.Add();
        // Codes 2, 5, 7 and 8 give 5, 8, 10 and 11: with gaps, but ascending and distinct from the
        // 1 to 4 already used in the guide.
        if (versao >= 340) e.Sequencia = 3 + codigo;
        e.Codigo = codigo;
        e.DataExecucao = QDate(2026, 5, 4);
        // Code 2 goes under table 20, code 8 under 19, and the remaining 5 and 7 under 18.
        e.Procedimento.Tabela = codigo == 2 ? 20 : codigo == 8 ? 19 : 18;
        e.Procedimento.Codigo = QStringLiteral("7000000%1").arg(codigo);
        e.Procedimento.Descricao = QStringLiteral("DESPESA DE CÓDIGO %1").arg(codigo);
        e.QuantidadeExecutada = Currency::fromUnits(codigo);
        e.UnidadeMedida = QStringLiteral("036");
        e.ReducaoAcrescimo = Currency::fromUnits(1);
        e.ValorUnitario = Currency::fromScaled(125, 2);
        // Worked in hundredths: the unit value is 1.25, so code 2 with quantity 2 gives 250, that
        // is 2.50, and code 8 gives 10.00.
        e.ValorTotal = Currency::fromScaled(125 * codigo, 2);
    }
    // The & and the < have to be escaped in the XML and come back as the plain characters; left
    // unescaped they would make the lot malformed.
    g.Observacao = QStringLiteral("SEM INTERCORRÊNCIAS & <OK>");
    return &g;
}

// What the lot of that version carries of an SP/SADT guide: the names of the
// beneficiary and the executant are not written from 4.00.00 on.
void SoOQueAVersaoLeva(TGuiaSPSADT &g, int versao)
{
    // NumeroCNS goes together with the names. The name of the requesting party is not cleared, so
    // it is expected back in every version. Call this on the expected copy, since it empties the
    // fields for good.
    if (versao >= 400) {
        g.Beneficiario.Nome.clear();
        g.Beneficiario.NumeroCNS.clear();
        g.Executante.Nome.clear();
    }
}

// The consultation counterpart of NovaSPSADT, with the same use of versao and n. The contracted
// party is identified by CNPJ whatever n is, so the guides differ just in their two numbers, such
// as CS1 and OP1.
TGuiaConsulta *NovaConsulta(TGuiaConsultaList &lista, int versao, int n)
{
    TGuiaConsulta &g = *lista.Add();
    g.RegistroANS = 309222;
    g.NumeroGuiaPrestador = QStringLiteral("CS%1").arg(n);
    g.NumeroGuiaOperadora = QStringLiteral("OP%1").arg(n);
    if (versao >= 340) {
        g.AusenciaCodValidacao = 2;
    }
    g.Beneficiario.NumeroCarteira = QStringLiteral("998877");
    g.Beneficiario.AtendimentoRN = QStringLiteral("S");
    g.Beneficiario.Nome = QStringLiteral("JOÃO PEREIRA");
    if (versao >= 400) {
        // TipoIdentificador stays unset here, unlike in the SP/SADT guide, so the identifier is
        // also tried without its type.
        g.Beneficiario.Identificador = QStringLiteral("XYZ").toUtf8();
    }
    g.Contratado.CNPJ = QStringLiteral("11444777000161");
    g.Contratado.Nome = QStringLiteral("CLÍNICA CONTRATADA");
    g.Contratado.CNES = QStringLiteral("7654321");
    g.Executante.Nome = QStringLiteral("DR CARLOS");
    g.Executante.SiglaConselho = QStringLiteral("CRO");
    g.Executante.NumeroConselho = QStringLiteral("4321");
    g.Executante.UFConselho = QStringLiteral("MG");
    g.Executante.CBOS = QStringLiteral("223208");
    g.IndicacaoAcidente = QStringLiteral("2");
    g.DataAtendimento = QDate(2026, 2, 28);
    g.TipoConsulta = QStringLiteral("1");
    if (versao >= 400) {
        g.CoberturaEspecial = 1;
        g.RegimeAtendimento = 1;
        g.SaudeOcupacional = 3;
    }
    g.Procedimento.Tabela = 22;
    g.Procedimento.Codigo = QStringLiteral("10101012");
    // 12345 with two decimals is 123.45.
    g.ValorProcedimento = Currency::fromScaled(12345, 2);
    g.Observacao = QStringLiteral("RETORNO EM 30 DIAS");
    return &g;
}

// The overload for consultations. NovaConsulta fills no NumeroCNS, so there is none to clear, and
// the name of the executing professional is still expected back.
void SoOQueAVersaoLeva(TGuiaConsulta &g, int versao)
{
    if (versao >= 400) {
        g.Beneficiario.Nome.clear();
        g.Contratado.Nome.clear();
    }
}

} // namespace

TEST(LeituraLoteGuias, SPSADTDeCadaVersaoVoltaComoFoiEscrita)
{
    // Every version goes through the same round: fill, write, check against the schema, read,
    // compare. The trace puts the version number in the message of a failure inside the helpers.
    for (int versao : VersoesTISS()) {
        SCOPED_TRACE(versao);
        TGuiaSPSADTList escritas;
        NovaSPSADT(escritas, versao, 1);
        // The second guide loses its expenses, so a guide without any follows one that has six.
        // Expenses carried over from one guide to the next while reading would show in the
        // comparison.
        NovaSPSADT(escritas, versao, 2)->Despesas.Clear();
        const QString xml = LoteSPSADT(versao, escritas);
        // The expense quantity keeps its four decimals; a given midnight is written.
        EXPECT_TRUE(xml.contains(QStringLiteral("<ans:quantidadeExecutada>0.1250</ans:quantidadeExecutada>")));
        EXPECT_TRUE(xml.contains(QStringLiteral("<ans:horaInicial>00:00:00</ans:horaInicial>")));
        SalvarMensagemDoTeste(xml, QString::number(versao));
        // An empty string means the schema found no error. The check comes before the reading, so
        // an invalid lot stops the test as a writer's error and is not mistaken for a reader's.
        ASSERT_EQ(ErrosXSD(xml, VersaoTISSArquivo(versao)), QString());

        const auto doc = DocumentoDe(xml);
        // The kind of guide is recognised from the document alone; the decoder is then the one
        // made for that kind.
        ASSERT_EQ(TIdentificadorMensagem::TipoGuia(*doc), TTipoGuia::tgSPSADT);
        TGuiaSPSADTList lidas;
        DecodificarLote<TEnvioLoteGuiasSPSADTDecoder>(*doc, lidas);
        // Fatal on purpose of the loop below, which indexes both guides and could not go on with
        // fewer.
        ASSERT_EQ(lidas.Count(), 2);
        // The guides just read go back through the writer and are held against the first text,
        // which is a second check beside the comparison of fields.
        ReescritoIgual<TGuiaSPSADTList, EscritorSPSADT>(versao, xml, lidas);
        for (int i = 0; i < 2; ++i) {
            TGuiaSPSADTList esperadas;
            TGuiaSPSADT &e = *esperadas.Add();
            // The expected guide is a copy in a list of its own, so clearing what the version does
            // not carry leaves the written guide as it was.
            e.Assign(*escritas[i]);
            SoOQueAVersaoLeva(e, versao);
            CompararSPSADT(e, *lidas[i]);
        }
        // Read once (the export's road), the lot gives the same guides.
        const auto unico = DocumentoDe(xml);
        // Has to be set before decoding, and on a document of its own: a single reading gives up
        // the guides' nodes, so the document cannot be decoded a second time.
        unico->SetLeituraUnica(true);
        TGuiaSPSADTList lidasUmaVez;
        DecodificarLote<TEnvioLoteGuiasSPSADTDecoder>(*unico, lidasUmaVez);
        ASSERT_EQ(lidasUmaVez.Count(), 2);
        // Compared with the guides of the ordinary reading, which were already checked against the
        // expected ones above.
        for (int i = 0; i < 2; ++i) CompararSPSADT(*lidas[i], *lidasUmaVez[i]);
        // After the single reading guiasTISS has no child left, which shows that the nodes were
        // really released and not just read.
        EXPECT_FALSE(Filho(Filho(Filho(unico->Raiz(), "prestadorParaOperadora"), "loteGuias"), "guiasTISS").first_child());
    }
}

TEST(LeituraLoteGuias, ConsultaDeCadaVersaoVoltaComoFoiEscrita)
{
    for (int versao : VersoesTISS()) {
        SCOPED_TRACE(versao);
        TGuiaConsultaList escritas;
        // Three guides, CS1 to CS3, that differ in little but their numbers; a guide lost,
        // repeated or out of order shows by its number.
        for (int n = 1; n <= 3; ++n) NovaConsulta(escritas, versao, n);
        const QString xml = LoteConsulta(versao, escritas);
        SalvarMensagemDoTeste(xml, QString::number(versao));
        ASSERT_EQ(ErrosXSD(xml, VersaoTISSArquivo(versao)), QString());

        const auto doc = DocumentoDe(xml);
        ASSERT_EQ(TIdentificadorMensagem::TipoGuia(*doc), TTipoGuia::tgConsulta);
        TGuiaConsultaList lidas;
        DecodificarLote<TEnvioLoteGuiasConsultaDecoder>(*doc, lidas);
        ASSERT_EQ(lidas.Count(), 3);
        ReescritoIgual<TGuiaConsultaList, EscritorConsulta>(versao, xml, lidas);
        for (int i = 0; i < 3; ++i) {
            TGuiaConsultaList esperadas;
            TGuiaConsulta &e = *esperadas.Add();
            e.Assign(*escritas[i]);
            // Picks the overload for consultations by the type of e.
            SoOQueAVersaoLeva(e, versao);
            CompararConsulta(e, *lidas[i]);
        }
    }
}

TEST(LeituraLoteGuias, LotesReaisDeOutrosProgramas)
{
    {
        // Each block takes one sample file, has its kind recognised, decodes it into a fresh list
        // and spot-checks fields whose values are known from the file.
        const auto doc = DocumentoDaAmostra(QStringLiteral("lote-sadt-3.02.02.xml"));
        ASSERT_EQ(TIdentificadorMensagem::TipoGuia(*doc), TTipoGuia::tgSPSADT);
        TGuiaSPSADTList g;
        DecodificarLote<TEnvioLoteGuiasSPSADTDecoder>(*doc, g);
        ASSERT_EQ(g.Count(), 2);
        const TGuiaSPSADT &p = *g[0];
        EXPECT_EQ(p.NumeroGuiaPrestador, QStringLiteral("025770200041"));
        EXPECT_EQ(p.DataValidadeSenha, QDate(2019, 12, 29));
        EXPECT_EQ(p.Beneficiario.Nome, QStringLiteral("JOAO COSTA"));
        EXPECT_EQ(p.ProfissionalSolicitante.SiglaConselho, QStringLiteral("CRM"));
        EXPECT_EQ(p.ProfissionalSolicitante.UFConselho, QStringLiteral("RJ"));
        EXPECT_EQ(p.Executante.CNES, QStringLiteral("2297795"));
        ASSERT_EQ(p.Procedimentos.Count(), 1);
        // Without seconds QTime takes zero, so this is 09:14:00.
        EXPECT_EQ(p.Procedimentos[0]->HoraIni, QTime(9, 14));
        // 6068 with two decimals is 60.68.
        EXPECT_EQ(p.Procedimentos[0]->ValorTotal, Currency::fromScaled(6068, 2));
        ASSERT_EQ(p.Procedimentos[0]->Equipe.Count(), 1);
        EXPECT_EQ(p.Procedimentos[0]->Equipe[0]->Profissional.CPF, QStringLiteral("73835967593"));
        EXPECT_EQ(p.Procedimentos[0]->Equipe[0]->Profissional.SiglaConselho, QStringLiteral("CRP"));
    }
    {
        const auto doc = DocumentoDaAmostra(QStringLiteral("lote-sadt-80-guias-3.02.02.xml"));
        ASSERT_EQ(TIdentificadorMensagem::TipoGuia(*doc), TTipoGuia::tgSPSADT);
        TGuiaSPSADTList g;
        DecodificarLote<TEnvioLoteGuiasSPSADTDecoder>(*doc, g);
        // Not fatal, unlike the other counts: the loop below walks whatever was read and indexes
        // nothing.
        EXPECT_EQ(g.Count(), 80);
        // Declared ISO-8859-1, written in UTF-8: read as what it holds, and said so.
        EXPECT_FALSE(doc->AvisoCodificacao().isEmpty());
        // The º is two bytes in UTF-8. Read as the declared ISO-8859-1 it would become two
        // characters, "3Âº", the search would find nothing and the count would be 0 instead of 1.
        int comOrdinal = 0;
        for (const TGuiaSPSADT *guia : g)
            if (guia->IndicacaoClinica.contains(QStringLiteral("3º QUIRODACTILO"))) ++comOrdinal;
        EXPECT_EQ(comOrdinal, 1);
    }
    {
        const auto doc = DocumentoDaAmostra(QStringLiteral("lote-consulta-4.01.00.xml"));
        ASSERT_EQ(TIdentificadorMensagem::TipoGuia(*doc), TTipoGuia::tgConsulta);
        TGuiaConsultaList g;
        DecodificarLote<TEnvioLoteGuiasConsultaDecoder>(*doc, g);
        ASSERT_EQ(g.Count(), 26);
        // The field is a number, so leading zeros in the file do not survive the reading.
        EXPECT_EQ(g[0]->RegistroANS, 5711);
        EXPECT_EQ(g[0]->Contratado.CodigoOperadora, QStringLiteral("783099"));
        EXPECT_EQ(g[0]->Executante.SiglaConselho, QStringLiteral("CRM"));
        EXPECT_EQ(g[0]->RegimeAtendimento, 1);
        EXPECT_EQ(g[0]->ValorProcedimento, Currency::fromUnits(110));
        // A field of the second guide, to show that the list does not just repeat the first.
        EXPECT_EQ(g[1]->NumeroGuiaPrestador, QStringLiteral("115535955"));
    }
    {
        // Elements without a prefix read like those under "ans:".
        const auto doc = DocumentoDaAmostra(QStringLiteral("lote-exemplo-4.03.00.xml"));
        ASSERT_EQ(TIdentificadorMensagem::TipoGuia(*doc), TTipoGuia::tgConsulta);
        TGuiaConsultaList g;
        DecodificarLote<TEnvioLoteGuiasConsultaDecoder>(*doc, g);
        ASSERT_EQ(g.Count(), 1);
        EXPECT_EQ(g[0]->Contratado.CNPJ, QStringLiteral("11444777000161"));
        EXPECT_EQ(g[0]->Executante.SiglaConselho, QStringLiteral("CRAS"));
        EXPECT_EQ(g[0]->Executante.UFConselho, QStringLiteral("SP"));
        EXPECT_EQ(g[0]->DataAtendimento, QDate(2026, 6, 12));
        EXPECT_EQ(g[0]->ValorProcedimento, Currency::fromUnits(150));
    }
}

// The real lots of other programs, read and written back at their version by
// the project's writers: valid against their schema, and every element that
// has a value still there with that value.
TEST(LeituraLoteGuias, LotesReaisReescritosGuardamCadaElemento)
{
    // The writers take the version as an integer, while the document gives it as text. Each lot is
    // written back at the version it declares itself, so its own schema applies.
    const auto versaoDe = [](const TDocumentoTISS &d) {
        return CodigoVersaoTISSInteiro(TIdentificadorMensagem::Versao(d));
    };
    // Gives the sample as text, decoded from its bytes by the document class, because the
    // comparison needs the original text and not the parsed tree. The check is an EXPECT because
    // the fatal ASSERT forms cannot stand in a function that returns a value.
    const auto texto = [](const char *nome) {
        QFile f(TestEnv::SharedDir() + QStringLiteral("/samples/") + QLatin1String(nome));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return TDocumentoTISS::TextoDosBytes(f.readAll());
    };
    for (const char *nome : {"lote-sadt-3.02.02.xml", "lote-sadt-80-guias-3.02.02.xml"}) {
        SCOPED_TRACE(nome);
        const auto doc = DocumentoDaAmostra(QString::fromLatin1(nome));
        TGuiaSPSADTList g;
        DecodificarLote<TEnvioLoteGuiasSPSADTDecoder>(*doc, g);
        ReescritoIgual<TGuiaSPSADTList, EscritorSPSADT>(versaoDe(*doc), texto(nome), g);
    }
    // The same round for consultations, which need their own list, decoder and writer types.
    for (const char *nome : {"lote-consulta-4.01.00.xml", "lote-exemplo-4.03.00.xml"}) {
        SCOPED_TRACE(nome);
        const auto doc = DocumentoDaAmostra(QString::fromLatin1(nome));
        TGuiaConsultaList g;
        DecodificarLote<TEnvioLoteGuiasConsultaDecoder>(*doc, g);
        ReescritoIgual<TGuiaConsultaList, EscritorConsulta>(versaoDe(*doc), texto(nome), g);
    }
    {
        // The hospital summary has no field-by-field test in this file; its reading is checked
        // here through the rewritten lot alone.
        const auto doc = DocumentoDaAmostra(QStringLiteral("lote-resumo-internacao-3.02.01.xml"));
        TGuiaResumoInternacaoList g;
        DecodificarLote<TEnvioLoteGuiasResumoInternacaoDecoder>(*doc, g);
        ReescritoIgual<TGuiaResumoInternacaoList, EscritorResumo>(versaoDe(*doc),
                                                                 texto("lote-resumo-internacao-3.02.01.xml"), g);
    }
}
