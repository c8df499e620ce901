// Readers of the SP/SADT and consulta guides and their lot decoders over
// hand-built lots that validate against the schema of their version, and
// the cases where a lot is incomplete or mixed.
#include "LeituraFixture.h"
#include "tiss/readers/uErrosLeitura.h"
#include "tiss/readers/uIdentificadorMensagem.h"

namespace {

// Appends the guide piece by piece in document order and returns the text, which still needs a lot
// around it. The integer stands for the schema version, as in 331 for 3.03.01. Each version check
// decides whether an element is present, where it sits or how its code is written. The first test
// validates the result against the schema before reading it, so an element placed under the wrong
// threshold shows up there.
QString GuiaSPSADT(int versao)
{
    const bool v400 = versao >= 400, v340 = versao >= 340;
    QString g = QStringLiteral(
        "<ans:guiaSP-SADT><ans:cabecalhoGuia><ans:registroANS>309222</ans:registroANS>"
        "<ans:numeroGuiaPrestador>G1</ans:numeroGuiaPrestador><ans:guiaPrincipal>GP</ans:guiaPrincipal></ans:cabecalhoGuia>"
        "<ans:dadosAutorizacao><ans:numeroGuiaOperadora>OP7</ans:numeroGuiaOperadora>"
        "<ans:dataAutorizacao>2024-02-29</ans:dataAutorizacao><ans:senha>SEN</ans:senha>"
        "<ans:dataValidadeSenha>2024-03-30</ans:dataValidadeSenha>");
    if (v340) g += QStringLiteral("<ans:ausenciaCodValidacao>01</ans:ausenciaCodValidacao>");
    g += QStringLiteral("</ans:dadosAutorizacao><ans:dadosBeneficiario><ans:numeroCarteira>123</ans:numeroCarteira>"
                        "<ans:atendimentoRN>N</ans:atendimentoRN>");
    // From 400 on the beneficiary has an identifier type and an encoded identifier instead of a
    // name. The test expects IdentificadorTexto() to give back ID-ÁB, and the name to stay empty
    // for these versions.
    g += v400 ? QStringLiteral("<ans:tipoIdent>01</ans:tipoIdent><ans:identificadorBeneficiario>SUQtw4FC"
                               "</ans:identificadorBeneficiario>")
              : QStringLiteral("<ans:nomeBeneficiario>ANA</ans:nomeBeneficiario>");
    g += QStringLiteral("</ans:dadosBeneficiario><ans:dadosSolicitante><ans:contratadoSolicitante>"
                        "<ans:cnpjContratado>11444777000161</ans:cnpjContratado>");
    // Before 400 the requester's name sits inside contratadoSolicitante; from 400 on it follows
    // the closing tag under a name of its own. The two checks must stay opposite, or a guide would
    // carry both names or neither.
    if (!v400) g += QStringLiteral("<ans:nomeContratado>SOLIC</ans:nomeContratado>");
    g += QStringLiteral("</ans:contratadoSolicitante>");
    if (v400) g += QStringLiteral("<ans:nomeContratadoSolicitante>SOLIC</ans:nomeContratadoSolicitante>");
    // The arg() call works on this literal alone, before it is appended, so it touches nothing
    // already in the text. It writes the council code as "6" before 331 and "06" from then on, and
    // the reader must turn both into CRM.
    g += QStringLiteral("<ans:profissionalSolicitante><ans:nomeProfissional>DR</ans:nomeProfissional>"
                        "<ans:conselhoProfissional>%1</ans:conselhoProfissional>"
                        "<ans:numeroConselhoProfissional>99</ans:numeroConselhoProfissional><ans:UF>35</ans:UF>"
                        "<ans:CBOS>225125</ans:CBOS></ans:profissionalSolicitante></ans:dadosSolicitante>"
                        "<ans:dadosSolicitacao><ans:dataSolicitacao>2024-02-28</ans:dataSolicitacao>"
                        "<ans:caraterAtendimento>2</ans:caraterAtendimento><ans:indicacaoClinica>DOR</ans:indicacaoClinica>")
             .arg(versao >= 331 ? "06" : "6");
    if (v400) g += QStringLiteral("<ans:indCobEspecial>01</ans:indCobEspecial>");
    g += QStringLiteral("</ans:dadosSolicitacao><ans:dadosExecutante><ans:contratadoExecutante>"
                        "<ans:codigoPrestadorNaOperadora>4068</ans:codigoPrestadorNaOperadora>");
    if (!v400) g += QStringLiteral("<ans:nomeContratado>EXEC</ans:nomeContratado>");
    g += QStringLiteral("</ans:contratadoExecutante><ans:CNES>2297795</ans:CNES></ans:dadosExecutante>"
                        "<ans:dadosAtendimento><ans:tipoAtendimento>04</ans:tipoAtendimento>"
                        "<ans:indicacaoAcidente>9</ans:indicacaoAcidente><ans:tipoConsulta>2</ans:tipoConsulta>");
    // These two follow tipoConsulta here, while indCobEspecial went into dadosSolicitacao above.
    // Together they are the three values the test expects as 2, 3 and 1 from 400 on and as 0
    // before.
    if (v400) g += QStringLiteral("<ans:regimeAtendimento>02</ans:regimeAtendimento><ans:saudeOcupacional>03</ans:saudeOcupacional>");
    g += QStringLiteral("</ans:dadosAtendimento><ans:procedimentosExecutados>");
    // The two procedures differ in sequence number, code and description, and only the first has a
    // team, so a reader that mixes them up is caught.
    for (int i = 1; i <= 2; ++i) {
        g += QStringLiteral("<ans:procedimentoExecutado>");
        // Numbering runs on across the guide: the procedures take 1 and 2, and the expense further
        // down takes 3. Before 340 the element is left out and the test expects a sequence of 0.
        if (v340) g += QStringLiteral("<ans:sequencialItem>%1</ans:sequencialItem>").arg(i);
        // arg(i) fills every %1 at once, so the first pass gives code 40301631 with EXAME 1 and
        // the second 40301632 with EXAME 2. The amounts agree with each other: 2 x 10.50 = 21.00.
        g += QStringLiteral("<ans:dataExecucao>2024-02-29</ans:dataExecucao><ans:horaInicial>10:30:00</ans:horaInicial>"
                            "<ans:horaFinal>11:00:00</ans:horaFinal><ans:procedimento><ans:codigoTabela>22</ans:codigoTabela>"
                            "<ans:codigoProcedimento>4030163%1</ans:codigoProcedimento>"
                            "<ans:descricaoProcedimento>EXAME %1</ans:descricaoProcedimento></ans:procedimento>"
                            "<ans:quantidadeExecutada>2</ans:quantidadeExecutada><ans:viaAcesso>2</ans:viaAcesso>"
                            "<ans:tecnicaUtilizada>3</ans:tecnicaUtilizada><ans:reducaoAcrescimo>1.00</ans:reducaoAcrescimo>"
                            "<ans:valorUnitario>10.50</ans:valorUnitario><ans:valorTotal>21.00</ans:valorTotal>")
                 .arg(i);
        // Three members with different CPFs show that repeated equipeSadt elements are all read
        // and kept in order. The second procedure gets none, so its team must come out empty
        // rather than inherit the first one's.
        if (i == 1)
            for (const char *cpf : {"11111111111", "22222222222", "33333333333"})
                g += QStringLiteral("<ans:equipeSadt><ans:grauPart>12</ans:grauPart><ans:codProfissional>"
                                    "<ans:cpfContratado>%1</ans:cpfContratado></ans:codProfissional>"
                                    "<ans:nomeProf>MEMBRO</ans:nomeProf><ans:conselho>%2</ans:conselho>"
                                    "<ans:numeroConselhoProfissional>1</ans:numeroConselhoProfissional>"
                                    "<ans:UF>33</ans:UF><ans:CBOS>225125</ans:CBOS></ans:equipeSadt>")
                         .arg(QLatin1String(cpf), versao >= 331 ? QStringLiteral("06") : QStringLiteral("6"));
        g += QStringLiteral("</ans:procedimentoExecutado>");
    }
    g += QStringLiteral("</ans:procedimentosExecutados><ans:outrasDespesas><ans:despesa>");
    if (v340) g += QStringLiteral("<ans:sequencialItem>3</ans:sequencialItem>");
    // The expense holds its code directly but its date, times, quantity and amounts one level
    // down, in servicosExecutados. The quantity is fractional on purpose of the check: 1.5 x 4.00
    // = 6.00.
    g += QStringLiteral("<ans:codigoDespesa>03</ans:codigoDespesa><ans:servicosExecutados>"
                        "<ans:dataExecucao>2024-02-29</ans:dataExecucao><ans:horaInicial>12:00:00</ans:horaInicial>"
                        "<ans:horaFinal>12:10:00</ans:horaFinal><ans:codigoTabela>19</ans:codigoTabela>"
                        "<ans:codigoProcedimento>90000001</ans:codigoProcedimento>"
                        "<ans:quantidadeExecutada>1.5</ans:quantidadeExecutada><ans:unidadeMedida>036</ans:unidadeMedida>"
                        "<ans:reducaoAcrescimo>1.00</ans:reducaoAcrescimo><ans:valorUnitario>4.00</ans:valorUnitario>"
                        "<ans:valorTotal>6.00</ans:valorTotal>");
    // centroConsumo goes between valorTotal and the description, inside servicosExecutados, while
    // itemVinculado comes after that block closes. Both exist from 430 only, so 350 must read them
    // as 0.
    if (versao >= 430) g += QStringLiteral("<ans:centroConsumo>2</ans:centroConsumo>");
    g += QStringLiteral("<ans:descricaoProcedimento>LUVA</ans:descricaoProcedimento>"
                        "<ans:registroANVISA>80000000001</ans:registroANVISA></ans:servicosExecutados>");
    if (versao >= 430) g += QStringLiteral("<ans:itemVinculado>1</ans:itemVinculado>");
    // The grand total matches the parts: two procedures of 21.00 plus one expense of 6.00 make
    // 48.00. Changing an amount above means changing this one too if the guide is to stay
    // consistent.
    g += QStringLiteral("</ans:despesa></ans:outrasDespesas><ans:observacao>OBS</ans:observacao>"
                        "<ans:valorTotal><ans:valorTotalGeral>48.00</ans:valorTotalGeral></ans:valorTotal></ans:guiaSP-SADT>");
    return g;
}

// Builds a consulta guide the same way, with version checks at 331, 340 and 400. The number is a
// parameter so that several guides in one lot can be told apart, as the mixed lot test does with A
// and B.
QString GuiaConsulta(int versao, const QString &numero = QStringLiteral("C1"))
{
    const bool v400 = versao >= 400;
    QString g = QStringLiteral("<ans:guiaConsulta><ans:cabecalhoConsulta><ans:registroANS>005711</ans:registroANS>"
                               "<ans:numeroGuiaPrestador>%1</ans:numeroGuiaPrestador></ans:cabecalhoConsulta>"
                               "<ans:numeroGuiaOperadora>OPC</ans:numeroGuiaOperadora>")
                    .arg(numero);
    if (versao >= 340)
        g += QStringLiteral("<ans:ausenciaCodValidacao>02</ans:ausenciaCodValidacao><ans:codValidacao>V1</ans:codValidacao>");
    g += QStringLiteral("<ans:dadosBeneficiario><ans:numeroCarteira>777</ans:numeroCarteira>"
                        "<ans:atendimentoRN>S</ans:atendimentoRN>");
    // From 400 on the beneficiary's name is dropped and, unlike in the SP/SADT guide above, no
    // identifier takes its place here.
    if (!v400) g += QStringLiteral("<ans:nomeBeneficiario>BIA</ans:nomeBeneficiario>");
    g += QStringLiteral("</ans:dadosBeneficiario><ans:contratadoExecutante><ans:cpfContratado>12345678909</ans:cpfContratado>");
    if (!v400) g += QStringLiteral("<ans:nomeContratado>CLINICA</ans:nomeContratado>");
    g += QStringLiteral("<ans:CNES>1234567</ans:CNES></ans:contratadoExecutante><ans:profissionalExecutante>"
                        "<ans:nomeProfissional>DRA</ans:nomeProfissional><ans:conselhoProfissional>%1</ans:conselhoProfissional>"
                        "<ans:numeroConselhoProfissional>5</ans:numeroConselhoProfissional><ans:UF>33</ans:UF>"
                        "<ans:CBOS>225125</ans:CBOS></ans:profissionalExecutante><ans:indicacaoAcidente>2</ans:indicacaoAcidente>"
                        "<ans:dadosAtendimento>")
             .arg(versao >= 331 ? "06" : "6");
    // The three elements from 400 on come first in dadosAtendimento, ahead of the date. A later
    // test puts this same text into a 331 lot to see that they are passed over.
    if (v400)
        g += QStringLiteral("<ans:coberturaEspecial>01</ans:coberturaEspecial><ans:regimeAtendimento>03</ans:regimeAtendimento>"
                            "<ans:saudeOcupacional>02</ans:saudeOcupacional>");
    g += QStringLiteral("<ans:dataAtendimento>2024-02-29</ans:dataAtendimento><ans:tipoConsulta>1</ans:tipoConsulta>"
                        "<ans:procedimento><ans:codigoTabela>22</ans:codigoTabela>"
                        "<ans:codigoProcedimento>10101012</ans:codigoProcedimento>"
                        "<ans:valorProcedimento>110.25</ans:valorProcedimento></ans:procedimento></ans:dadosAtendimento>"
                        "<ans:observacao>RETORNO</ans:observacao></ans:guiaConsulta>");
    return g;
}

} // namespace

// Builds, validates and decodes one guide per version, then compares fields. The versions fall on
// different sides of the thresholds: 322 is below all of them, 350 lies between 340 and 400, and
// 430 reaches the last. Where a version lacks an element, the expected value is 0 or an empty
// string.
TEST(GuiaSPSADTXMLReader, LotesMontadosDeTresVersoes)
{
    for (int versao : {322, 350, 430}) {
        // Adds the version to the message of any failure in this pass; without it the three passes
        // would look alike in the output.
        SCOPED_TRACE(versao);
        const QString xml = Lote(versao, GuiaSPSADT(versao));
        // Validation comes before decoding, so a mistake in the hand-built text is reported as
        // such and not as a reader failure. ASSERT leaves the whole test, so the versions after a
        // failing one are not run.
        ASSERT_EQ(ErrosXSD(xml, VersaoTISSArquivo(versao)), QString());
        TGuiaSPSADTList l;
        DecodificarLote<TEnvioLoteGuiasSPSADTDecoder>(*DocumentoDe(xml), l);
        ASSERT_EQ(l.Count(), 1);
        const TGuiaSPSADT &g = *l[0];
        EXPECT_EQ(g.RegistroANS, 309222);
        EXPECT_EQ(g.GuiaPrincipal, QStringLiteral("GP"));
        EXPECT_EQ(g.NumeroGuiaOperadora, QStringLiteral("OP7"));
        EXPECT_EQ(g.DataAutorizacao, QDate(2024, 2, 29));
        EXPECT_EQ(g.Senha, QStringLiteral("SEN"));
        EXPECT_EQ(g.DataValidadeSenha, QDate(2024, 3, 30));
        // The validation code, where the version has it, is kept.
        EXPECT_EQ(g.AusenciaCodValidacao, versao >= 340 ? 1 : 0);
        EXPECT_EQ(g.Beneficiario.Nome, versao < 400 ? QStringLiteral("ANA") : QString());
        EXPECT_EQ(g.Beneficiario.TipoIdentificador, versao < 400 ? 0 : 1);
        EXPECT_EQ(g.Beneficiario.IdentificadorTexto(), versao < 400 ? QString() : QStringLiteral("ID-ÁB"));
        EXPECT_EQ(g.ContratadoSolicitante.CNPJ, QStringLiteral("11444777000161"));
        // The council and state arrive as codes and are kept as abbreviations: 6 or 06 becomes
        // CRM, 35 becomes SP, and 33 in the team below becomes RJ.
        EXPECT_EQ(g.ProfissionalSolicitante.SiglaConselho, QStringLiteral("CRM"));
        EXPECT_EQ(g.ProfissionalSolicitante.UFConselho, QStringLiteral("SP"));
        EXPECT_EQ(g.CaraterAtendimento, QStringLiteral("2"));
        EXPECT_EQ(g.Executante.CodigoOperadora, QStringLiteral("4068"));
        EXPECT_EQ(g.Executante.CNES, QStringLiteral("2297795"));
        EXPECT_EQ(g.TipoConsulta, 2);
        // Only a 4.00.00 guide on carries these three, and only its reader reads them.
        EXPECT_EQ(g.CoberturaEspecial, versao >= 400 ? 1 : 0);
        EXPECT_EQ(g.RegimeAtendimento, versao >= 400 ? 2 : 0);
        EXPECT_EQ(g.SaudeOcupacional, versao >= 400 ? 3 : 0);
        // The count is asserted, not just expected, because the lines below index into the list.
        ASSERT_EQ(g.Procedimentos.Count(), 2);
        const TItemGuiaEquipe &p = *g.Procedimentos[0];
        EXPECT_EQ(p.Sequencia, versao >= 340 ? 1 : 0);
        EXPECT_EQ(p.HoraIni, QTime(10, 30));
        EXPECT_EQ(p.QuantidadeExecutada, Currency::fromUnits(2));
        // Access route and technique are translated as well: code 2 is kept as M and code 3 as R.
        EXPECT_EQ(p.ViaAcesso, QStringLiteral("M"));
        EXPECT_EQ(p.TecnicaUtilizada, QStringLiteral("R"));
        EXPECT_EQ(p.Procedimento.Descricao, QStringLiteral("EXAME 1"));
        ASSERT_EQ(p.Equipe.Count(), 3);
        EXPECT_EQ(p.Equipe[2]->Profissional.CPF, QStringLiteral("33333333333"));
        EXPECT_EQ(p.Equipe[0]->Profissional.SiglaConselho, QStringLiteral("CRM"));
        EXPECT_EQ(p.Equipe[0]->Profissional.UFConselho, QStringLiteral("RJ"));
        EXPECT_EQ(g.Procedimentos[1]->Equipe.Count(), 0);
        ASSERT_EQ(g.Despesas.Count(), 1);
        const TItemDespesa &d = *g.Despesas[0];
        EXPECT_EQ(d.Codigo, 3);
        EXPECT_EQ(d.HoraIni, QTime(12, 0));
        EXPECT_EQ(d.HoraFim, QTime(12, 10));
        // fromScaled takes the digits and the number of decimal places, so 15 with 1 place is 1.5,
        // the quantity in the guide.
        EXPECT_EQ(d.QuantidadeExecutada, Currency::fromScaled(15, 1));
        EXPECT_EQ(d.UnidadeMedida, QStringLiteral("036"));
        EXPECT_EQ(d.Procedimento.Descricao, QStringLiteral("LUVA"));
        EXPECT_EQ(d.CentroConsumo, versao >= 430 ? 2 : 0);
        EXPECT_EQ(d.ItemVinculado, versao >= 430 ? 1 : 0);
        // The only expense has code 3 and a total of 6.00, so this also shows that code 3 counts
        // among the materials.
        EXPECT_EQ(g.Despesas.TotalMateriais(), Currency::fromUnits(6));
        EXPECT_EQ(g.Observacao, QStringLiteral("OBS"));
    }
}

TEST(GuiaConsultaXMLReader, LotesMontadosDeTresVersoes)
{
    for (int versao : {320, 350, 430}) {
        SCOPED_TRACE(versao);
        const QString xml = Lote(versao, GuiaConsulta(versao));
        ASSERT_EQ(ErrosXSD(xml, VersaoTISSArquivo(versao)), QString());
        TGuiaConsultaList l;
        DecodificarLote<TEnvioLoteGuiasConsultaDecoder>(*DocumentoDe(xml), l);
        ASSERT_EQ(l.Count(), 1);
        const TGuiaConsulta &g = *l[0];
        // The registration is kept as a number, so 005711 in the guide loses its leading zeros.
        EXPECT_EQ(g.RegistroANS, 5711);
        EXPECT_EQ(g.NumeroGuiaOperadora, QStringLiteral("OPC"));
        EXPECT_EQ(g.AusenciaCodValidacao, versao >= 340 ? 2 : 0);
        EXPECT_EQ(g.CodValidacao, versao >= 340 ? QStringLiteral("V1") : QString());
        EXPECT_EQ(g.Beneficiario.AtendimentoRN, QStringLiteral("S"));
        EXPECT_EQ(g.Contratado.CPF, QStringLiteral("12345678909"));
        EXPECT_EQ(g.Contratado.Nome, versao < 400 ? QStringLiteral("CLINICA") : QString());
        EXPECT_EQ(g.Contratado.CNES, QStringLiteral("1234567"));
        EXPECT_EQ(g.Executante.SiglaConselho, QStringLiteral("CRM"));
        EXPECT_EQ(g.Executante.UFConselho, QStringLiteral("RJ"));
        // The consulta guide keeps this as text, whereas the SP/SADT guide above keeps it as a
        // number.
        EXPECT_EQ(g.TipoConsulta, QStringLiteral("1"));
        EXPECT_EQ(g.Procedimento.Codigo, QStringLiteral("10101012"));
        // The guide gives a table and a code but no description, so the field must stay empty.
        EXPECT_EQ(g.Procedimento.Descricao, QString());
        EXPECT_EQ(g.ValorProcedimento, Currency::fromScaled(11025, 2));
        EXPECT_EQ(g.CoberturaEspecial, versao >= 400 ? 1 : 0);
        EXPECT_EQ(g.RegimeAtendimento, versao >= 400 ? 3 : 0);
        EXPECT_EQ(g.SaudeOcupacional, versao >= 400 ? 2 : 0);
    }
    // A 3.03.01 guide that carries the 4.00.00 elements all the same does not get them.
    QString g = GuiaConsulta(430);
    TGuiaConsultaList l;
    // The version of the lot selects the reader, not the elements found in the guide:
    // coberturaEspecial is there with 01, yet the result is 0.
    DecodificarLote<TEnvioLoteGuiasConsultaDecoder>(*LoteMontado(331, g), l);
    EXPECT_EQ(l[0]->CoberturaEspecial, 0);
}

// The first guide sets the type of the lot. Guides of that type are read in order, and one of
// another type is skipped and noted in the optional list instead of stopping the lot.
TEST(EnvioLoteGuiasDecoder, LoteMistoLidoPeloTipoDaPrimeira)
{
    const QString guias = GuiaConsulta(430, "A") + GuiaSPSADT(430) + GuiaConsulta(430, "B");
    const auto doc = LoteMontado(430, guias);
    ASSERT_EQ(TIdentificadorMensagem::TipoGuia(*doc), TTipoGuia::tgConsulta);
    TGuiaConsultaList l;
    QStringList ignoradas;
    DecodificarLote<TEnvioLoteGuiasConsultaDecoder>(*doc, l, &ignoradas);
    ASSERT_EQ(l.Count(), 2);
    EXPECT_EQ(l[0]->NumeroGuiaPrestador, QStringLiteral("A"));
    EXPECT_EQ(l[1]->NumeroGuiaPrestador, QStringLiteral("B"));
    ASSERT_EQ(ignoradas.size(), 1);
    // The note counts positions from 1 over the whole lot, so the SP/SADT guide between A and B is
    // number 2.
    EXPECT_TRUE(ignoradas[0].contains(QStringLiteral("Guia 2 (ans:guiaSP-SADT)"))) << ignoradas[0].toStdString();
}

TEST(EnvioLoteGuiasDecoder, PrefixosListasVaziasEErros)
{
    // The same lot under another prefix, or none, reads the same guides.
    for (const QString &p : {QStringLiteral("tiss:"), QString()}) {
        TGuiaSPSADTList l;
        DecodificarLote<TEnvioLoteGuiasSPSADTDecoder>(*LoteMontado(430, GuiaSPSADT(430), p), l);
        ASSERT_EQ(l.Count(), 1);
        // The team and the linked item lie deep in the guide, so these two checks show that the
        // prefix is handled at the lower levels too and not only at the lot.
        EXPECT_EQ(l[0]->Procedimentos[0]->Equipe.Count(), 3);
        EXPECT_EQ(l[0]->Despesas[0]->ItemVinculado, 1);
    }
    // No guiasTISS, or one without guides: an empty list; the list given is emptied first.
    {
        TGuiaConsultaList l;
        // The guide added beforehand makes the check meaningful: on a list already empty, a count
        // of 0 would not show that decoding clears it. It is added again below because the first
        // decoding has removed it.
        l.Add();
        DecodificarLote<TEnvioLoteGuiasConsultaDecoder>(*DocumentoDe(LoteDeGuias(430, QString())), l);
        EXPECT_EQ(l.Count(), 0);
        l.Add();
        DecodificarLote<TEnvioLoteGuiasConsultaDecoder>(*DocumentoDe(Lote(430, QString())), l);
        EXPECT_EQ(l.Count(), 0);
    }
    // No list: the decoder says so before reading.
    {
        // The decoder is used directly here because the helper used elsewhere is given a list, and
        // the case needs one that was never set.
        TEnvioLoteGuiasConsultaDecoder d;
        d.setXmlDocument(*LoteMontado(430, GuiaConsulta(430)));
        try {
            d.Decode();
            // Reached only if Decode() returns without throwing. An exception of another type
            // passes this catch and GoogleTest fails the test for it.
            ADD_FAILURE();
        } catch (const EVelmorante &e) {
            EXPECT_EQ(e.message(), QStringLiteral("System Error: FGuiasConsultaList not assigned"));
        }
    }
    // A required parent missing stops the lot and names it; guides before it stay read.
    const struct {
        // Name of the element to hide in the second guide, without prefix.
        const char *semElemento;
        // End of the path the exception must report. It includes the parent, so the test also
        // checks where the element was looked for.
        const char *caminho;
    } obrigatorios[] = {
        {"cabecalhoGuia", "ans:guiaSP-SADT/ans:cabecalhoGuia"},
        {"dadosSolicitante", "ans:guiaSP-SADT/ans:dadosSolicitante"},
        {"dadosSolicitacao", "ans:guiaSP-SADT/ans:dadosSolicitacao"},
        {"dadosAtendimento", "ans:guiaSP-SADT/ans:dadosAtendimento"},
        {"contratadoExecutante", "ans:dadosExecutante/ans:contratadoExecutante"},
        {"servicosExecutados", "ans:despesa/ans:servicosExecutados"},
    };
    for (const auto &c : obrigatorios) {
        QString segunda = GuiaSPSADT(430);
        const QString tag = QString::fromLatin1(c.semElemento);
        // Renaming hides the element while its content stays in place: cabecalhoGuia becomes
        // xcabecalhoGuia. Opening and closing tags must both change or the XML would no longer be
        // well formed, and the final > keeps the match to the whole name.
        segunda.replace(QStringLiteral("<ans:") + tag + u'>', QStringLiteral("<ans:x") + tag + u'>');
        segunda.replace(QStringLiteral("</ans:") + tag + u'>', QStringLiteral("</ans:x") + tag + u'>');
        TGuiaSPSADTList l;
        try {
            DecodificarLote<TEnvioLoteGuiasSPSADTDecoder>(*LoteMontado(430, GuiaSPSADT(430) + segunda), l);
            ADD_FAILURE() << c.semElemento;
        } catch (const EElementoAusente &e) {
            EXPECT_TRUE(e.Caminho().endsWith(QString::fromLatin1(c.caminho))) << e.Caminho().toStdString();
        }
        // The count includes the guide that failed: it is already in the list when the exception
        // leaves the decoder, so a caller that catches the error finds a partly read last guide.
        EXPECT_EQ(l.Count(), 2) << c.semElemento;
    }
    // Optional blocks missing leave their parts cleared; a bad leaf names itself.
    {
        QString g = GuiaSPSADT(430);
        for (const char *bloco : {"dadosAutorizacao", "procedimentosExecutados", "outrasDespesas"}) {
            const QString a = QStringLiteral("<ans:%1>").arg(QLatin1String(bloco));
            const QString f = QStringLiteral("</ans:%1>").arg(QLatin1String(bloco));
            // Cuts from the start of the opening tag to the end of the closing one. All positions
            // are worked out before remove() changes the text, and each of these blocks occurs
            // once in the guide.
            g.remove(g.indexOf(a), g.indexOf(f) + f.size() - g.indexOf(a));
        }
        TGuiaSPSADTList l;
        DecodificarLote<TEnvioLoteGuiasSPSADTDecoder>(*LoteMontado(430, g), l);
        EXPECT_EQ(l[0]->Procedimentos.Count(), 0);
        EXPECT_EQ(l[0]->Despesas.Count(), 0);
        // With no expenses the total equals a default Currency, so summing an empty list needs no
        // special care from the caller.
        EXPECT_EQ(l[0]->Despesas.TotalGeral(), Currency());
        EXPECT_FALSE(l[0]->DataAutorizacao.isValid());
        EXPECT_EQ(l[0]->Senha, QString());
    }
    {
        QString g = GuiaSPSADT(430);
        // A decimal comma is refused rather than converted or read as 0. The change reaches both
        // procedures but not the expense, whose unit value is 4.00. The exception carries the
        // element's path and the text as written.
        g.replace(QStringLiteral("<ans:valorUnitario>10.50<"), QStringLiteral("<ans:valorUnitario>10,50<"));
        TGuiaSPSADTList l;
        try {
            DecodificarLote<TEnvioLoteGuiasSPSADTDecoder>(*LoteMontado(430, g), l);
            ADD_FAILURE();
        } catch (const EConversaoTISS &e) {
            EXPECT_TRUE(e.Elemento().endsWith(QStringLiteral("ans:procedimentoExecutado/ans:valorUnitario")));
            EXPECT_EQ(e.Texto(), QStringLiteral("10,50"));
        }
    }
}

TEST(GuiaSPSADTXMLReader, ListasHorasDasDespesasEMotivos)
{
    // Lists take element children only; the procedure list takes every one of them,
    // the team only its equipeSadt.
    QString g = GuiaSPSADT(430);
    // Puts loose text, a comment and an unknown element ahead of the two procedures. Only the
    // element counts, which makes the expected count 1 + 2 = 3.
    g.replace(QStringLiteral("<ans:procedimentosExecutados>"),
              QStringLiteral("<ans:procedimentosExecutados>texto solto<!-- nota --><ans:outro/>"));
    g.replace(QStringLiteral("<ans:grauPart>12</ans:grauPart>"), QStringLiteral("<ans:grauPart>12</ans:grauPart>"));
    // Adds a stranger right before the team of the first procedure. It must neither count as a
    // member nor end the team, which stays at 3.
    g.replace(QStringLiteral("<ans:valorTotal>21.00</ans:valorTotal>"),
              QStringLiteral("<ans:valorTotal>21.00</ans:valorTotal><ans:naoMembro/>"));
    // An expense naming its times horaIni/horaFim; "00:00:00" gives way to horaInicial.
    g.replace(QStringLiteral("<ans:horaInicial>12:00:00</ans:horaInicial><ans:horaFinal>12:10:00</ans:horaFinal>"),
              QStringLiteral("<ans:horaIni>00:00:00</ans:horaIni><ans:horaInicial>12:00:00</ans:horaInicial>"
                             "<ans:horaFim>12:20:00</ans:horaFim><ans:horaFinal>12:10:00</ans:horaFinal>"));
    TGuiaSPSADTList l;
    DecodificarLote<TEnvioLoteGuiasSPSADTDecoder>(*LoteMontado(430, g), l);
    ASSERT_EQ(l[0]->Procedimentos.Count(), 3);
    // The unknown element became the first item, with nothing in it, so the real procedures move
    // to positions 1 and 2 and the team is looked up at 1.
    EXPECT_EQ(l[0]->Procedimentos[0]->Procedimento.Codigo, QString());
    EXPECT_EQ(l[0]->Procedimentos[1]->Equipe.Count(), 3);
    EXPECT_EQ(l[0]->Despesas[0]->HoraIni, QTime(12, 0));
    // horaFim holds a real time, so its 12:20 wins over the 12:10 of horaFinal. The start time
    // went the other way because horaIni was zero.
    EXPECT_EQ(l[0]->Despesas[0]->HoraFim, QTime(12, 20));

    // Denial reasons: every child in 3.02.00, only motivoNegativa later.
    const TDocumentoTISS m(QByteArray("<ans:motivosNegativa xmlns:ans=\"http://www.ans.gov.br/padroes/tiss/schemas\"><ans:motivoNegativa><ans:codigoGlosa>1</ans:codigoGlosa>"
                                      "<ans:descricaoGlosa>A</ans:descricaoGlosa></ans:motivoNegativa><ans:outro/>"
                                      "<ans:motivoNegativa><ans:codigoGlosa>2</ans:codigoGlosa></ans:motivoNegativa>"
                                      "</ans:motivosNegativa>"));
    // The element has three children, two motivoNegativa with an outro between them. Version 320
    // reads all three, while 321 and 430 leave out the middle one; 320 and 321 sit on either side
    // of the change.
    for (const auto &[versao, quantos] : {std::pair{320, 3}, std::pair{321, 2}, std::pair{430, 2}}) {
        TStrategyContext c;
        c.FVersao = versao;
        TMotivoGlosaList lista;
        // An entry is there before reading, so the expected counts hold only if Read() empties the
        // list first; otherwise they would be 4 and 3.
        lista.Add();
        TMotivoGlosaListXmlReaderFactory::NewMotivoGlosaListXmlReader(c)->Read(&lista, m.Raiz(), true);
        ASSERT_EQ(lista.Count(), quantos) << versao;
        // The last item is the second reason in both cases: position 2 when outro takes position
        // 1, and position 1 when it is skipped.
        EXPECT_EQ(lista[quantos - 1]->Codigo, quantos == 3 ? QStringLiteral("2") : QStringLiteral("2"));
        EXPECT_EQ(lista[0]->Descricao, QStringLiteral("A"));
    }
}
