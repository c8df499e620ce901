// Readers of the individual fee, hospital-stay summary and dental guides
// over hand-built lots that validate against the schema of their version,
// their required parents, the lists they take and the real resumo lot.
#include "LeituraFixture.h"
#include "tiss/readers/uErrosLeitura.h"
#include "tiss/readers/uIdentificadorMensagem.h"

namespace {

// Children of the beneficiary element. From 400 on the name gives way to an identifier type and an
// identifier, so the tests expect an empty name there.
QString Beneficiario(int versao)
{
    QString b = QStringLiteral("<ans:numeroCarteira>123</ans:numeroCarteira><ans:atendimentoRN>N</ans:atendimentoRN>");
    b += versao >= 400 ? QStringLiteral("<ans:tipoIdent>01</ans:tipoIdent><ans:identificadorBeneficiario>SUQtw4FC"
                                        "</ans:identificadorBeneficiario>")
                       : QStringLiteral("<ans:nomeBeneficiario>ANA</ans:nomeBeneficiario>");
    return b;
}

// The council code gains a leading zero from 331 on. The readers have to turn "6" and "06" alike
// into CRM.
QString Conselho(int versao) { return versao >= 331 ? QStringLiteral("06") : QStringLiteral("6"); }

// The leaves every executed procedure has, the times under horaInicial/horaFinal.
QString Procedimento(int versao, int seq, const QString &depois = {})
{
    // seq ends the day and the procedure code: 1 gives 2024-02-11 and 31009331. It has to stay a
    // single digit, as 10 would make the date 2024-02-110.
    QString p;
    // The item number exists from 340 on and comes first; before that the tests expect Sequencia
    // to stay 0.
    if (versao >= 340) p += QStringLiteral("<ans:sequencialItem>%1</ans:sequencialItem>").arg(seq);
    // The arg call binds to this literal alone, so the text already in p is not searched for
    // markers.
    p += QStringLiteral("<ans:dataExecucao>2024-02-1%1</ans:dataExecucao><ans:horaInicial>10:30:00</ans:horaInicial>"
                        "<ans:horaFinal>11:00:00</ans:horaFinal><ans:procedimento><ans:codigoTabela>22</ans:codigoTabela>"
                        "<ans:codigoProcedimento>3100933%1</ans:codigoProcedimento>"
                        "<ans:descricaoProcedimento>CIRURGIA %1</ans:descricaoProcedimento></ans:procedimento>"
                        "<ans:quantidadeExecutada>2</ans:quantidadeExecutada><ans:viaAcesso>2</ans:viaAcesso>"
                        "<ans:tecnicaUtilizada>3</ans:tecnicaUtilizada><ans:reducaoAcrescimo>1.00</ans:reducaoAcrescimo>"
                        "<ans:valorUnitario>250.00</ans:valorUnitario><ans:valorTotal>500.00</ans:valorTotal>")
             .arg(seq);
    // Children that differ by guide, such as the team, go in last, after the values.
    return p + depois;
}

// Builds a whole fee guide for one version. Names of the beneficiary and the executing party
// disappear at 400, and caraterAtendimento appears at 430. The number can be set so that guides in
// one lot can be told apart.
QString GuiaHonorario(int versao, const QString &numero = QStringLiteral("H1"))
{
    const bool v400 = versao >= 400;
    QString g = QStringLiteral("<ans:guiaHonorarios><ans:cabecalhoGuia><ans:registroANS>005711</ans:registroANS>"
                               "<ans:numeroGuiaPrestador>%1</ans:numeroGuiaPrestador></ans:cabecalhoGuia>"
                               "<ans:guiaSolicInternacao>SI1</ans:guiaSolicInternacao><ans:senha>SEN</ans:senha>"
                               "<ans:numeroGuiaOperadora>OPH</ans:numeroGuiaOperadora><ans:beneficiario>"
                               "<ans:numeroCarteira>123</ans:numeroCarteira>")
                    .arg(numero);
    if (!v400) g += QStringLiteral("<ans:nomeBeneficiario>ANA</ans:nomeBeneficiario>");
    // The place of execution is identified by CNPJ and the executing party by a code, so the test
    // sees two kinds of identification in one guide.
    g += QStringLiteral("<ans:atendimentoRN>S</ans:atendimentoRN></ans:beneficiario><ans:localContratado><ans:codigoContratado>"
                        "<ans:cnpjLocalExecutante>11444777000161</ans:cnpjLocalExecutante></ans:codigoContratado>"
                        "<ans:nomeContratado>HOSPITAL</ans:nomeContratado><ans:cnes>1234567</ans:cnes></ans:localContratado>"
                        "<ans:dadosContratadoExecutante><ans:codigonaOperadora>CE9</ans:codigonaOperadora>");
    if (!v400) g += QStringLiteral("<ans:nomeContratadoExecutante>EQUIPE</ans:nomeContratadoExecutante>");
    g += QStringLiteral("<ans:cnesContratadoExecutante>7654321</ans:cnesContratadoExecutante></ans:dadosContratadoExecutante>"
                        "<ans:dadosInternacao><ans:dataInicioFaturamento>2024-02-01</ans:dataInicioFaturamento>"
                        "<ans:dataFimFaturamento>2024-02-29</ans:dataFimFaturamento>");
    if (versao >= 430) g += QStringLiteral("<ans:caraterAtendimento>1</ans:caraterAtendimento>");
    g += QStringLiteral("</ans:dadosInternacao><ans:procedimentosRealizados><ans:procedimentoRealizado>");
    // The team is collected first because it goes inside the procedure, as the last argument of
    // Procedimento.
    QString equipe;
    // Two members alike except for how they are identified, one by CPF and one by the code at the
    // insurer, so that each way is read once.
    for (const char *cod : {"<ans:cpfContratado>11111111111</ans:cpfContratado>",
                            "<ans:codigoPrestadorNaOperadora>777</ans:codigoPrestadorNaOperadora>"})
        equipe += QStringLiteral("<ans:profissionais><ans:grauParticipacao>00</ans:grauParticipacao><ans:codProfissional>"
                                 "%1</ans:codProfissional><ans:nomeProfissional>DR</ans:nomeProfissional>"
                                 "<ans:conselhoProfissional>%2</ans:conselhoProfissional>"
                                 "<ans:numeroConselhoProfissional>1</ans:numeroConselhoProfissional><ans:UF>33</ans:UF>"
                                 "<ans:CBO>225125</ans:CBO></ans:profissionais>")
                      .arg(QLatin1String(cod), Conselho(versao));
    g += Procedimento(versao, 1, equipe);
    g += QStringLiteral("</ans:procedimentoRealizado></ans:procedimentosRealizados><ans:observacao>OBS</ans:observacao>"
                        "<ans:valorTotalHonorarios>500.00</ans:valorTotalHonorarios>"
                        "<ans:dataEmissaoGuia>2024-03-01</ans:dataEmissaoGuia></ans:guiaHonorarios>");
    return g;
}

// One team member under the element names of the summary guide: grauPart, nomeProf, conselho and
// CBOS, where the fee guide has grauParticipacao, nomeProfissional, conselhoProfissional and CBO.
// The CPF tells the members apart.
QString Membro(int versao, const char *cpf)
{
    return QStringLiteral("<ans:grauPart>12</ans:grauPart><ans:codProfissional><ans:cpfContratado>%1</ans:cpfContratado>"
                          "</ans:codProfissional><ans:nomeProf>MEMBRO</ans:nomeProf><ans:conselho>%2</ans:conselho>"
                          "<ans:numeroConselhoProfissional>1</ans:numeroConselhoProfissional><ans:UF>35</ans:UF>"
                          "<ans:CBOS>225125</ans:CBOS>")
        .arg(QLatin1String(cpf), Conselho(versao));
}

// Builds a whole stay summary for one version: two declarations, three diagnoses, two procedures
// of which only the first has a team, and one expense.
QString GuiaResumo(int versao, const QString &numero = QStringLiteral("R1"))
{
    const bool v400 = versao >= 400;
    QString g = QStringLiteral("<ans:guiaResumoInternacao><ans:cabecalhoGuia><ans:registroANS>005711</ans:registroANS>"
                               "<ans:numeroGuiaPrestador>%1</ans:numeroGuiaPrestador></ans:cabecalhoGuia>"
                               "<ans:numeroGuiaSolicitacaoInternacao>SI9</ans:numeroGuiaSolicitacaoInternacao>"
                               "<ans:dadosAutorizacao><ans:numeroGuiaOperadora>OPR</ans:numeroGuiaOperadora>"
                               "<ans:dataAutorizacao>2024-02-01</ans:dataAutorizacao><ans:senha>SR</ans:senha>"
                               "<ans:dataValidadeSenha>2024-03-01</ans:dataValidadeSenha>")
                    .arg(numero);
    // Has to stay the last child of dadosAutorizacao with exactly this text: the test of the
    // validation codes finds it together with the closing tag in order to move it.
    if (versao >= 340) g += QStringLiteral("<ans:codValidacao>CV7</ans:codValidacao>");
    g += QStringLiteral("</ans:dadosAutorizacao><ans:dadosBeneficiario>") + Beneficiario(versao);
    g += QStringLiteral("</ans:dadosBeneficiario><ans:dadosExecutante><ans:contratadoExecutante>"
                        "<ans:codigoPrestadorNaOperadora>4068</ans:codigoPrestadorNaOperadora>");
    if (!v400) g += QStringLiteral("<ans:nomeContratado>EXEC</ans:nomeContratado>");
    // The two declaracoes elements carry different children, one a birth and one a death, so the
    // test can see that each becomes an entry of its own.
    g += QStringLiteral("</ans:contratadoExecutante><ans:CNES>2297795</ans:CNES></ans:dadosExecutante><ans:dadosInternacao>"
                        "<ans:caraterAtendimento>1</ans:caraterAtendimento><ans:tipoFaturamento>4</ans:tipoFaturamento>"
                        "<ans:dataInicioFaturamento>2024-02-01</ans:dataInicioFaturamento>"
                        "<ans:horaInicioFaturamento>07:00:00</ans:horaInicioFaturamento>"
                        "<ans:dataFinalFaturamento>2024-02-10</ans:dataFinalFaturamento>"
                        "<ans:horaFinalFaturamento>18:00:00</ans:horaFinalFaturamento><ans:tipoInternacao>3</ans:tipoInternacao>"
                        "<ans:regimeInternacao>1</ans:regimeInternacao><ans:declaracoes>"
                        "<ans:declaracaoNascido>11111111111</ans:declaracaoNascido></ans:declaracoes><ans:declaracoes>"
                        "<ans:diagnosticoObito>A01</ans:diagnosticoObito><ans:declaracaoObito>22222222222</ans:declaracaoObito>"
                        "<ans:indicadorDORN>N</ans:indicadorDORN></ans:declaracoes></ans:dadosInternacao>"
                        "<ans:dadosSaidaInternacao><ans:diagnostico>K35</ans:diagnostico><ans:diagnostico>K37</ans:diagnostico>"
                        "<ans:diagnostico>R10</ans:diagnostico><ans:indicadorAcidente>9</ans:indicadorAcidente>"
                        "<ans:motivoEncerramento>12</ans:motivoEncerramento></ans:dadosSaidaInternacao>"
                        "<ans:procedimentosExecutados><ans:procedimentoExecutado>");
    QString equipe;
    // The consumption centre goes before the team members, and only from 430 on.
    if (versao >= 430) equipe += QStringLiteral("<ans:centroConsumo>1</ans:centroConsumo>");
    // Each member has its own identEquipe, so a reader that took only the first would lose the
    // second CPF.
    for (const char *cpf : {"11111111111", "22222222222"})
        equipe += QStringLiteral("<ans:identEquipe><ans:identificacaoEquipe>") + Membro(versao, cpf)
                  + QStringLiteral("</ans:identificacaoEquipe></ans:identEquipe>");
    g += Procedimento(versao, 1, equipe) + QStringLiteral("</ans:procedimentoExecutado><ans:procedimentoExecutado>");
    // No third argument here, so this procedure has no team. The grand total adds up: two
    // procedures of 500.00 and an expense of 6.00 make 1006.00.
    g += Procedimento(versao, 2) + QStringLiteral("</ans:procedimentoExecutado></ans:procedimentosExecutados>"
                                                  "<ans:valorTotal><ans:valorTotalGeral>1006.00</ans:valorTotalGeral></ans:valorTotal>"
                                                  "<ans:outrasDespesas><ans:despesa>");
    // Continues the numbering of the two procedures above, hence 3.
    if (versao >= 340) g += QStringLiteral("<ans:sequencialItem>3</ans:sequencialItem>");
    // The amounts agree: 1.5 units at 4.00 give 6.00, the figure the test later expects from
    // TotalDiarias.
    g += QStringLiteral("<ans:codigoDespesa>05</ans:codigoDespesa><ans:servicosExecutados>"
                        "<ans:dataExecucao>2024-02-02</ans:dataExecucao><ans:codigoTabela>18</ans:codigoTabela>"
                        "<ans:codigoProcedimento>60000775</ans:codigoProcedimento>"
                        "<ans:quantidadeExecutada>1.5</ans:quantidadeExecutada><ans:unidadeMedida>036</ans:unidadeMedida>"
                        "<ans:reducaoAcrescimo>1.00</ans:reducaoAcrescimo><ans:valorUnitario>4.00</ans:valorUnitario>"
                        "<ans:valorTotal>6.00</ans:valorTotal><ans:descricaoProcedimento>DIARIA</ans:descricaoProcedimento>"
                        "</ans:servicosExecutados></ans:despesa></ans:outrasDespesas><ans:observacao>OBS</ans:observacao>"
                        "</ans:guiaResumoInternacao>");
    return g;
}

// Builds a whole dental guide for one version. Register and number stand directly under the guide,
// without a cabecalhoGuia. The validation reason appears at 340; telephone, holder and the
// executing party's name disappear at 400.
QString GuiaOdonto(int versao, const QString &numero = QStringLiteral("O1"))
{
    const bool v400 = versao >= 400;
    QString g = QStringLiteral("<ans:guiaOdonto><ans:registroANS>005711</ans:registroANS>"
                               "<ans:numeroGuiaPrestador>%1</ans:numeroGuiaPrestador>"
                               "<ans:numeroGuiaPrincipal>OP1</ans:numeroGuiaPrincipal>"
                               "<ans:dataAutorizacao>2024-02-01</ans:dataAutorizacao><ans:senhaAutorizacao>SO</ans:senhaAutorizacao>"
                               "<ans:validadeSenha>2024-03-01</ans:validadeSenha><ans:numeroGuiaOperadora>OPO</ans:numeroGuiaOperadora>")
                    .arg(numero);
    if (versao >= 340) g += QStringLiteral("<ans:ausenciaCodValidacao>01</ans:ausenciaCodValidacao>");
    g += QStringLiteral("<ans:dadosBeneficiario>") + Beneficiario(versao)
         + QStringLiteral("</ans:dadosBeneficiario><ans:planoBeneficiario>PLANO</ans:planoBeneficiario>"
                          "<ans:nomeEmpresa>EMPRESA</ans:nomeEmpresa>");
    if (!v400) g += QStringLiteral("<ans:numeroTelefone>1133334444</ans:numeroTelefone><ans:nomeTitular>TIT</ans:nomeTitular>");
    g += QStringLiteral("<ans:dadosProfissionaisResponsaveis><ans:nomeProfSolic>DR S</ans:nomeProfSolic>"
                        "<ans:croSolic>111</ans:croSolic><ans:ufSolic>35</ans:ufSolic><ans:cbosSolic>223208</ans:cbosSolic>"
                        "<ans:codigoProfExec>EX1</ans:codigoProfExec>");
    // nomeProfExec belongs to the executing party, while nomeProfExec2 further on belongs to the
    // professional. The reader has to keep the two apart, also when the first is missing.
    if (!v400) g += QStringLiteral("<ans:nomeProfExec>CLINICA</ans:nomeProfExec>");
    g += QStringLiteral("<ans:croExec>222</ans:croExec><ans:ufExec>31</ans:ufExec><ans:cnesExec>1234567</ans:cnesExec>"
                        "<ans:nomeProfExec2>DRA E</ans:nomeProfExec2><ans:croExec2>333</ans:croExec2>"
                        "<ans:ufExec2>33</ans:ufExec2><ans:cbosExec2>223208</ans:cbosExec2></ans:dadosProfissionaisResponsaveis>");
    // Three ways to state the place of a procedure: a tooth with its faces, a region, or nothing
    // at all.
    const char *dentes[] = {"<ans:denteRegiao><ans:codDente>11</ans:codDente></ans:denteRegiao><ans:denteFace>OV</ans:denteFace>",
                            "<ans:denteRegiao><ans:codRegiao>AS</ans:codRegiao></ans:denteRegiao>", ""};
    // k runs from 0 while number and quantity run from 1. For k = 1 that gives item 2, code
    // 81000491, quantity 2, date 2024-02-11 and the only "false" in autorizado.
    for (int k = 0; k < 3; ++k) {
        g += QStringLiteral("<ans:procedimentosExecutados>");
        if (versao >= 340) g += QStringLiteral("<ans:sequencialItem>%1</ans:sequencialItem>").arg(k + 1);
        // The order of the arg calls matters: each fills the lowest marker still left, so k goes
        // to every %1, the tooth or region to %2, the quantity to %3 and the boolean to %4.
        g += QStringLiteral("<ans:procSolic><ans:codigoTabela>22</ans:codigoTabela>"
                            "<ans:codigoProcedimento>8100049%1</ans:codigoProcedimento>"
                            "<ans:descricaoProcedimento>RESTAURACAO %1</ans:descricaoProcedimento></ans:procSolic>%2"
                            "<ans:qtdProc>%3</ans:qtdProc><ans:qtdUS>12.50</ans:qtdUS><ans:valorProc>89.90</ans:valorProc>"
                            "<ans:valorFranquia>5.00</ans:valorFranquia><ans:autorizado>%4</ans:autorizado>"
                            "<ans:dataRealizacao>2024-02-1%1</ans:dataRealizacao></ans:procedimentosExecutados>")
                 .arg(k)
                 .arg(QLatin1String(dentes[k]))
                 .arg(k + 1)
                 .arg(k == 1 ? "false" : "true");
    }
    // The totals follow from three procedures: 3 times 12.50 is 37.50 and 3 times 89.90 is 269.70.
    // Changing the loop above means changing them too.
    g += QStringLiteral("<ans:dataTerminoTrat>2024-02-20</ans:dataTerminoTrat><ans:tipoAtendimento>2</ans:tipoAtendimento>"
                        "<ans:tipoFaturamento>4</ans:tipoFaturamento><ans:qtdTotalUS>37.50</ans:qtdTotalUS>"
                        "<ans:valorTotalProc>269.70</ans:valorTotalProc><ans:observacao>OBS</ans:observacao>"
                        "<ans:odontoInicial><ans:numeroGuiaAnexo>AN1</ans:numeroGuiaAnexo>"
                        "<ans:numeroGuiaReferenciada>O1</ans:numeroGuiaReferenciada><ans:ct_situacaoInicial>"
                        "<ans:situacaoClinica><ans:dentes><ans:elementoDentario>11</ans:elementoDentario>"
                        "<ans:condicaoClinica>A</ans:condicaoClinica></ans:dentes><ans:dentes>"
                        "<ans:elementoDentario>48</ans:elementoDentario><ans:condicaoClinica>E</ans:condicaoClinica>"
                        "</ans:dentes></ans:situacaoClinica><ans:doencaPeriodontal>true</ans:doencaPeriodontal>"
                        "<ans:alteracaoTecidoMole>false</ans:alteracaoTecidoMole><ans:observacao>GENGIVA</ans:observacao>"
                        "</ans:ct_situacaoInicial></ans:odontoInicial></ans:guiaOdonto>");
    return g;
}

// The guide with one element renamed, so that it is missing.
QString SemElemento(QString guia, const char *elemento)
{
    // guia is taken by value, so the caller's text stays intact and can be used for the next
    // element.
    const QString tag = QString::fromLatin1(elemento);
    // The whole tag up to ">" is matched, so dadosInternacao does not touch dadosSaidaInternacao.
    // Opening and closing tags are both renamed to keep the XML well formed: cabecalhoGuia becomes
    // xcabecalhoGuia. Every occurrence in the guide is renamed.
    guia.replace(QStringLiteral("<ans:") + tag + u'>', QStringLiteral("<ans:x") + tag + u'>');
    guia.replace(QStringLiteral("</ans:") + tag + u'>', QStringLiteral("</ans:x") + tag + u'>');
    return guia;
}

// Decoding the lot of a good guide and then the guide given stops at the
// second naming the path of the element that is missing.
template <typename TDecoder, typename TList>
void FaltaObrigatorio(const QString &boa, const char *elemento, const char *caminho)
{
    // Adds the element's name to a failure, since one test calls this function several times.
    SCOPED_TRACE(elemento);
    TList l;
    try {
        // The lot is always of version 430, so boa has to be built for 430 as well.
        DecodificarLote<TDecoder>(*LoteMontado(430, boa + SemElemento(boa, elemento)), l);
        // Reached only when the incomplete guide was read without an error. The failure is
        // recorded and the count below is still checked.
        ADD_FAILURE() << "lido";
    } catch (const EElementoAusente &e) {
        // Only the end of the path is compared, so a caller gives just the last steps that
        // identify the element.
        EXPECT_TRUE(e.Caminho().endsWith(QString::fromLatin1(caminho))) << e.Caminho().toStdString();
    }
    // The good guide stays in the list, and so does the second one, which was added before its
    // missing element was noticed.
    EXPECT_EQ(l.Count(), 2);
}

} // namespace

TEST(GuiaHonorarioIndividualXMLReader, LotesMontadosDeTresVersoes)
{
    // One version for each layout of the builder: 321 has names but no item number, 350 has both,
    // and 430 has no names but adds caraterAtendimento.
    for (int versao : {321, 350, 430}) {
        SCOPED_TRACE(versao);
        const QString xml = Lote(versao, GuiaHonorario(versao));
        // The built lot is validated first, so a mistake in the builder is not taken for one in
        // the reader. ASSERT ends the whole test, including the versions still to come.
        ASSERT_EQ(ErrosXSD(xml, VersaoTISSArquivo(versao)), QString());
        TGuiaHonorarioIndividualList l;
        DecodificarLote<TEnvioLoteGuiasHonorarioIndividualDecoder>(*DocumentoDe(xml), l);
        ASSERT_EQ(l.Count(), 1);
        const TGuiaHonorarioIndividual &g = *l[0];
        // The register is held as a number, so 005711 loses its leading zeros.
        EXPECT_EQ(g.RegistroANS, 5711);
        EXPECT_EQ(g.NumeroGuiaPrestador, QStringLiteral("H1"));
        EXPECT_EQ(g.GuiaSolicInternacao, QStringLiteral("SI1"));
        EXPECT_EQ(g.Senha, QStringLiteral("SEN"));
        EXPECT_EQ(g.NumeroGuiaOperadora, QStringLiteral("OPH"));
        EXPECT_EQ(g.Beneficiario.Nome, versao < 400 ? QStringLiteral("ANA") : QString());
        EXPECT_EQ(g.Beneficiario.AtendimentoRN, QStringLiteral("S"));
        EXPECT_EQ(g.LocalContratado.CNPJ, QStringLiteral("11444777000161"));
        // codigoContratado holds only a CNPJ here, so the field for the code has to stay empty.
        EXPECT_EQ(g.LocalContratado.CodigoOperadora, QString());
        EXPECT_EQ(g.LocalContratado.Nome, QStringLiteral("HOSPITAL"));
        EXPECT_EQ(g.LocalContratado.CNES, QStringLiteral("1234567"));
        // The element in this guide is spelled codigonaOperadora, with a small n.
        EXPECT_EQ(g.ContratadoExecutante.CodigoOperadora, QStringLiteral("CE9"));
        EXPECT_EQ(g.ContratadoExecutante.Nome, versao < 400 ? QStringLiteral("EQUIPE") : QString());
        EXPECT_EQ(g.ContratadoExecutante.CNES, QStringLiteral("7654321"));
        EXPECT_EQ(g.DataIniFaturamento, QDate(2024, 2, 1));
        EXPECT_EQ(g.DataFimFaturamento, QDate(2024, 2, 29));
        EXPECT_EQ(g.DataEmissaoGuia, QDate(2024, 3, 1));
        EXPECT_EQ(g.Observacao, QStringLiteral("OBS"));
        // Nothing of the validation codes or authorisation dates is in this guide.
        EXPECT_EQ(g.AusenciaCodValidacao, 0);
        EXPECT_FALSE(g.DataAutorizacao.isValid());
        ASSERT_EQ(g.ProcedimentosRealizados.Count(), 1);
        const TItemGuiaEquipe &p = *g.ProcedimentosRealizados[0];
        // The item's sequence, where the version has it, is kept.
        EXPECT_EQ(p.Sequencia, versao >= 340 ? 1 : 0);
        EXPECT_EQ(g.CaraterAtendimento, versao >= 430 ? QStringLiteral("1") : QString());
        EXPECT_EQ(p.HoraIni, QTime(10, 30));
        EXPECT_EQ(p.QuantidadeExecutada, Currency::fromUnits(2));
        // The schema's digits become letters in the model: viaAcesso 2 is read as M and, on the
        // next line, tecnicaUtilizada 3 as R.
        EXPECT_EQ(p.ViaAcesso, QStringLiteral("M"));
        EXPECT_EQ(p.TecnicaUtilizada, QStringLiteral("R"));
        EXPECT_EQ(p.Procedimento.Descricao, QStringLiteral("CIRURGIA 1"));
        EXPECT_EQ(p.ValorTotal, Currency::fromUnits(500));
        ASSERT_EQ(p.Equipe.Count(), 2);
        // The degree of participation stays text, so "00" keeps both zeros.
        EXPECT_EQ(p.Equipe[0]->GrauParticipacao, QStringLiteral("00"));
        EXPECT_EQ(p.Equipe[0]->Profissional.CPF, QStringLiteral("11111111111"));
        EXPECT_EQ(p.Equipe[1]->Profissional.CodigoOperadora, QStringLiteral("777"));
        EXPECT_EQ(p.Equipe[1]->Profissional.Nome, QStringLiteral("DR"));
        // Comes from the code 6 or 06, depending on the version; on the next line UF 33 becomes
        // RJ.
        EXPECT_EQ(p.Equipe[1]->Profissional.SiglaConselho, QStringLiteral("CRM"));
        EXPECT_EQ(p.Equipe[1]->Profissional.UFConselho, QStringLiteral("RJ"));
        EXPECT_EQ(p.Equipe[1]->Profissional.CBOS, QStringLiteral("225125"));
    }
}

TEST(GuiaHonorarioIndividualXMLReader, ListasEObrigatorios)
{
    // Only profissionais are members; a guide without procedures has none.
    QString g = GuiaHonorario(430);
    // Puts an unknown empty element before each of the two members. The team still has to count 2.
    g.replace(QStringLiteral("<ans:profissionais>"), QStringLiteral("<ans:outro/><ans:profissionais>"));
    QString semProcedimentos = GuiaHonorario(430, QStringLiteral("H2"));
    const qsizetype a = semProcedimentos.indexOf(QStringLiteral("<ans:procedimentosRealizados>"));
    // 30 is the length of the closing tag, so f lies just past it and the removal takes out the
    // whole element.
    const qsizetype f = semProcedimentos.indexOf(QStringLiteral("</ans:procedimentosRealizados>")) + 30;
    semProcedimentos.remove(a, f - a);
    TGuiaHonorarioIndividualList l;
    DecodificarLote<TEnvioLoteGuiasHonorarioIndividualDecoder>(*LoteMontado(430, g + semProcedimentos), l);
    ASSERT_EQ(l.Count(), 2);
    EXPECT_EQ(l[0]->ProcedimentosRealizados[0]->Equipe.Count(), 2);
    EXPECT_EQ(l[1]->ProcedimentosRealizados.Count(), 0);
    // The total of an empty list is zero and not an error.
    EXPECT_EQ(l[1]->ProcedimentosRealizados.TotalGeral(), Currency());
    // The issue date comes after the block that was removed, so this shows that reading went on
    // past the gap.
    EXPECT_EQ(l[1]->DataEmissaoGuia, QDate(2024, 3, 1));

    using D = TEnvioLoteGuiasHonorarioIndividualDecoder;
    using L = TGuiaHonorarioIndividualList;
    // Built afresh because g was changed above. The calls below each rename one element and expect
    // its path under the parent that is still there.
    const QString boa = GuiaHonorario(430);
    FaltaObrigatorio<D, L>(boa, "cabecalhoGuia", "ans:guiaHonorarios/ans:cabecalhoGuia");
    FaltaObrigatorio<D, L>(boa, "localContratado", "ans:guiaHonorarios/ans:localContratado");
    // codigoContratado is looked for under localContratado, so the path ends with that parent and
    // not with the guide.
    FaltaObrigatorio<D, L>(boa, "codigoContratado", "ans:localContratado/ans:codigoContratado");
    FaltaObrigatorio<D, L>(boa, "dadosContratadoExecutante", "ans:guiaHonorarios/ans:dadosContratadoExecutante");
    FaltaObrigatorio<D, L>(boa, "dadosInternacao", "ans:guiaHonorarios/ans:dadosInternacao");
}

TEST(GuiaResumoInternacaoXMLReader, LotesMontadosDeTresVersoes)
{
    // 322 has neither item number nor validation code, 350 has both of them and still the names,
    // and 430 has the identifier and the consumption centre.
    for (int versao : {322, 350, 430}) {
        SCOPED_TRACE(versao);
        const QString xml = Lote(versao, GuiaResumo(versao));
        ASSERT_EQ(ErrosXSD(xml, VersaoTISSArquivo(versao)), QString());
        TGuiaResumoInternacaoList l;
        DecodificarLote<TEnvioLoteGuiasResumoInternacaoDecoder>(*DocumentoDe(xml), l);
        ASSERT_EQ(l.Count(), 1);
        const TGuiaResumoInternacao &g = *l[0];
        EXPECT_EQ(g.RegistroANS, 5711);
        EXPECT_EQ(g.NumeroGuiaSolicitacao, QStringLiteral("SI9"));
        EXPECT_EQ(g.NumeroGuiaOperadora, QStringLiteral("OPR"));
        EXPECT_EQ(g.DataAutorizacao, QDate(2024, 2, 1));
        EXPECT_EQ(g.Senha, QStringLiteral("SR"));
        EXPECT_EQ(g.DataValidadeSenha, QDate(2024, 3, 1));
        // Where the schema has it: inside dadosAutorizacao.
        EXPECT_EQ(g.CodValidacao, versao >= 340 ? QStringLiteral("CV7") : QString());
        EXPECT_EQ(g.Beneficiario.Nome, versao < 400 ? QStringLiteral("ANA") : QString());
        // From 400 on the identifier is written in encoded form, and IdentificadorTexto has to
        // give it back as readable text, accent included.
        EXPECT_EQ(g.Beneficiario.IdentificadorTexto(), versao < 400 ? QString() : QStringLiteral("ID-ÁB"));
        EXPECT_EQ(g.Executante.CodigoOperadora, QStringLiteral("4068"));
        EXPECT_EQ(g.Executante.CNES, QStringLiteral("2297795"));
        EXPECT_EQ(g.CaraterAtendimento, QStringLiteral("1"));
        EXPECT_EQ(g.TipoFaturamento, QStringLiteral("4"));
        EXPECT_EQ(g.HoraIniFaturamento, QTime(7, 0));
        EXPECT_EQ(g.DataFimFaturamento, QDate(2024, 2, 10));
        EXPECT_EQ(g.HoraFimFaturamento, QTime(18, 0));
        EXPECT_EQ(g.TipoInternacao, QStringLiteral("3"));
        EXPECT_EQ(g.RegimeInternacao, QStringLiteral("1"));
        // One entry for each declaracoes element. The birth and the death stay in separate
        // entries, in document order.
        ASSERT_EQ(g.Declaracoes.Count(), 2);
        EXPECT_EQ(g.Declaracoes[0]->DeclaracaoNascido, QStringLiteral("11111111111"));
        EXPECT_EQ(g.Declaracoes[1]->DiagnosticoObito, QStringLiteral("A01"));
        EXPECT_EQ(g.Declaracoes[1]->DeclaracaoObito, QStringLiteral("22222222222"));
        // The element is called indicadorDORN, the field IndicacaoDORN.
        EXPECT_EQ(g.Declaracoes[1]->IndicacaoDORN, QStringLiteral("N"));
        // The repeated diagnostico elements are all collected, in the order of the document.
        EXPECT_EQ(g.Diagnostico, QStringList({QStringLiteral("K35"), QStringLiteral("K37"), QStringLiteral("R10")}));
        EXPECT_EQ(g.IndicadorAcidente, QStringLiteral("9"));
        EXPECT_EQ(g.MotivoEncerramento, QStringLiteral("12"));
        ASSERT_EQ(g.Procedimentos.Count(), 2);
        const TItemGuiaEquipe &p = *g.Procedimentos[0];
        // The sequence and the consumption centre, where the version has them, are kept.
        EXPECT_EQ(p.Sequencia, versao >= 340 ? 1 : 0);
        EXPECT_EQ(p.CentroConsumo, versao >= 430 ? 1 : 0);
        // The schema's horaInicial, where the summary's items have their times.
        EXPECT_EQ(p.HoraIni, QTime(10, 30));
        EXPECT_EQ(p.HoraFim, QTime(11, 0));
        EXPECT_EQ(p.ViaAcesso, QStringLiteral("M"));
        // Every identEquipe is one member, not only the first.
        ASSERT_EQ(p.Equipe.Count(), 2);
        // The builder gives the second member a different CPF, so this fails if the first member
        // were read twice.
        EXPECT_EQ(p.Equipe[1]->Profissional.CPF, QStringLiteral("22222222222"));
        EXPECT_EQ(p.Equipe[1]->Profissional.SiglaConselho, QStringLiteral("CRM"));
        EXPECT_EQ(p.Equipe[1]->Profissional.UFConselho, QStringLiteral("SP"));
        // A procedure without identEquipe gets an empty team, not the one of the procedure before
        // it.
        EXPECT_EQ(g.Procedimentos[1]->Equipe.Count(), 0);
        ASSERT_EQ(g.Despesas.Count(), 1);
        // The expense code is held as a number, so "05" becomes 5.
        EXPECT_EQ(g.Despesas[0]->Codigo, 5);
        // fromScaled takes the digits and the number of decimals: 15 with 1 decimal is 1.5.
        EXPECT_EQ(g.Despesas[0]->QuantidadeExecutada, Currency::fromScaled(15, 1));
        // The single expense, of code 5, counts as a daily rate, so its 6.00 is the whole total.
        EXPECT_EQ(g.Despesas.TotalDiarias(), Currency::fromUnits(6));
        EXPECT_EQ(g.Observacao, QStringLiteral("OBS"));
    }
}

TEST(GuiaResumoInternacaoXMLReader, CodigosDeValidacaoHorasListasEObrigatorios)
{
    // Validation codes beside dadosAutorizacao are read with it and without it.
    QString g = GuiaResumo(430);
    // Takes CV7 out of dadosAutorizacao and puts both codes after it as siblings. The search text
    // includes the closing tag, so it depends on the order used in GuiaResumo.
    g.replace(QStringLiteral("<ans:codValidacao>CV7</ans:codValidacao></ans:dadosAutorizacao>"),
              QStringLiteral("</ans:dadosAutorizacao><ans:ausenciaCodValidacao>02</ans:ausenciaCodValidacao>"
                             "<ans:codValidacao>CV8</ans:codValidacao>"));
    // Copied after the replacement, so both guides have the codes in the new place and differ in
    // whether dadosAutorizacao exists.
    QString semAutorizacao = g;
    const qsizetype a = semAutorizacao.indexOf(QStringLiteral("<ans:dadosAutorizacao>"));
    // 23 is the length of the closing tag, so the element is removed together with both its tags.
    const qsizetype f = semAutorizacao.indexOf(QStringLiteral("</ans:dadosAutorizacao>")) + 23;
    semAutorizacao.remove(a, f - a);
    // horaIni, where an item has it, comes before horaInicial; other children
    // of the stay and of its exit are no declaration and no diagnosis.
    semAutorizacao.replace(QStringLiteral("<ans:horaInicial>10:30:00</ans:horaInicial>"),
                           QStringLiteral("<ans:horaInicial>10:30:00</ans:horaInicial><ans:horaIni>09:15:00</ans:horaIni>"));
    // The unknown element is put before both declarations, and the number of entries must still be
    // 2.
    semAutorizacao.replace(QStringLiteral("<ans:declaracoes>"), QStringLiteral("<ans:outra/><ans:declaracoes>"));
    // This one holds text, so it would show up as a fourth diagnosis if the reader took every
    // child.
    semAutorizacao.replace(QStringLiteral("<ans:indicadorAcidente>"), QStringLiteral("<ans:outro>X</ans:outro><ans:indicadorAcidente>"));
    TGuiaResumoInternacaoList l;
    DecodificarLote<TEnvioLoteGuiasResumoInternacaoDecoder>(*LoteMontado(430, g + semAutorizacao), l);
    ASSERT_EQ(l.Count(), 2);
    for (const TGuiaResumoInternacao *r : l) {
        // "02" is read as the number 2.
        EXPECT_EQ(r->AusenciaCodValidacao, 2);
        EXPECT_EQ(r->CodValidacao, QStringLiteral("CV8"));
        EXPECT_EQ(r->Declaracoes.Count(), 2);
        EXPECT_EQ(r->Diagnostico.size(), 3);
    }
    EXPECT_EQ(l[0]->Senha, QStringLiteral("SR"));
    // Without dadosAutorizacao its fields stay empty. They do not keep the values of the first
    // guide, which has "SR" here.
    EXPECT_EQ(l[1]->Senha, QString());
    EXPECT_EQ(l[1]->NumeroGuiaOperadora, QString());
    EXPECT_FALSE(l[1]->DataAutorizacao.isValid());
    EXPECT_EQ(l[0]->Procedimentos[0]->HoraIni, QTime(10, 30));
    // This item has both times, with horaIni standing second, so the choice goes by name and not
    // by position. The first guide has only horaInicial and gives 10:30.
    EXPECT_EQ(l[1]->Procedimentos[0]->HoraIni, QTime(9, 15));

    using D = TEnvioLoteGuiasResumoInternacaoDecoder;
    using L = TGuiaResumoInternacaoList;
    // A fresh guide, with the validation code back inside dadosAutorizacao and no foreign
    // elements.
    const QString boa = GuiaResumo(430);
    FaltaObrigatorio<D, L>(boa, "cabecalhoGuia", "ans:guiaResumoInternacao/ans:cabecalhoGuia");
    FaltaObrigatorio<D, L>(boa, "dadosInternacao", "ans:guiaResumoInternacao/ans:dadosInternacao");
    FaltaObrigatorio<D, L>(boa, "dadosSaidaInternacao", "ans:guiaResumoInternacao/ans:dadosSaidaInternacao");
    FaltaObrigatorio<D, L>(boa, "contratadoExecutante", "ans:dadosExecutante/ans:contratadoExecutante");
    // This parent is needed per expense, so the path ends in despesa, deeper than the blocks
    // directly under the guide.
    FaltaObrigatorio<D, L>(boa, "servicosExecutados", "ans:despesa/ans:servicosExecutados");
}

TEST(GuiaOdontoXMLReader, LotesMontadosDeTresVersoes)
{
    // 320 stands for the layout without item numbers or validation reason, 350 adds both, and 430
    // swaps the names for the identifier.
    for (int versao : {320, 350, 430}) {
        SCOPED_TRACE(versao);
        const QString xml = Lote(versao, GuiaOdonto(versao));
        ASSERT_EQ(ErrosXSD(xml, VersaoTISSArquivo(versao)), QString());
        TGuiaOdontoList l;
        DecodificarLote<TEnvioLoteGuiasOdontoDecoder>(*DocumentoDe(xml), l);
        ASSERT_EQ(l.Count(), 1);
        const TGuiaOdonto &g = *l[0];
        EXPECT_EQ(g.RegistroANS, 5711);
        EXPECT_EQ(g.NumeroGuiaPrestador, QStringLiteral("O1"));
        EXPECT_EQ(g.NumeroGuiaPrincipal, QStringLiteral("OP1"));
        EXPECT_EQ(g.DataAutorizacao, QDate(2024, 2, 1));
        EXPECT_EQ(g.Senha, QStringLiteral("SO"));
        EXPECT_EQ(g.DataValidadeSenha, QDate(2024, 3, 1));
        EXPECT_EQ(g.NumeroGuiaOperadora, QStringLiteral("OPO"));
        // Read from "01", which the builder writes only from 340 on; a missing element leaves 0.
        EXPECT_EQ(g.AusenciaCodValidacao, versao >= 340 ? 1 : 0);
        const TBeneficiarioOdonto &b = g.BeneficiarioOdonto;
        EXPECT_EQ(b.NumeroCarteira, QStringLiteral("123"));
        EXPECT_EQ(b.Nome, versao < 400 ? QStringLiteral("ANA") : QString());
        // tipoIdent "01" becomes 1; below 400 the element is absent and the value stays 0.
        EXPECT_EQ(b.TipoIdentificador, versao < 400 ? 0 : 1);
        EXPECT_EQ(b.Plano, QStringLiteral("PLANO"));
        EXPECT_EQ(b.Empresa, QStringLiteral("EMPRESA"));
        EXPECT_EQ(b.Titular, versao < 400 ? QStringLiteral("TIT") : QString());
        // The guide's own beneficiary is the dental one.
        EXPECT_EQ(g.Beneficiario.NumeroCarteira, QString());
        // The dental guide has no element for the council's name, only the numbers croSolic,
        // croExec and croExec2, so the reader itself has to supply CRO for all three.
        for (const TPrestadorServico *p : {&g.ProfissionalSolicitante, &g.Executante, &g.ProfissionalExecutante})
            EXPECT_EQ(p->SiglaConselho, QStringLiteral("CRO"));
        // Comes from code 35. Further down 31 gives MG and 33 gives RJ, so each of the three
        // people has a different state and a mix-up would show.
        EXPECT_EQ(g.ProfissionalSolicitante.UFConselho, QStringLiteral("SP"));
        EXPECT_EQ(g.ProfissionalSolicitante.NumeroConselho, QStringLiteral("111"));
        EXPECT_EQ(g.Executante.CodigoOperadora, QStringLiteral("EX1"));
        // Empty from 400 on, although nomeProfExec2 is still present: the professional's name must
        // not slip into this field.
        EXPECT_EQ(g.Executante.Nome, versao < 400 ? QStringLiteral("CLINICA") : QString());
        EXPECT_EQ(g.Executante.UFConselho, QStringLiteral("MG"));
        EXPECT_EQ(g.Executante.CNES, QStringLiteral("1234567"));
        EXPECT_EQ(g.ProfissionalExecutante.Nome, QStringLiteral("DRA E"));
        EXPECT_EQ(g.ProfissionalExecutante.UFConselho, QStringLiteral("RJ"));
        EXPECT_EQ(g.ProfissionalExecutante.CBOS, QStringLiteral("223208"));
        ASSERT_EQ(g.Procedimentos.Count(), 3);
        for (int k = 0; k < 3; ++k) {
            const TItemGuiaOdonto &p = *g.Procedimentos[k];
            EXPECT_EQ(p.Sequencia, versao >= 340 ? k + 1 : 0);
            // k is the last digit of the code, so this also proves the procedures keep the order
            // of the document.
            EXPECT_EQ(p.Procedimento.Codigo, QStringLiteral("8100049%1").arg(k));
            // Compared with a plain whole number, while the quantities of the other two guides are
            // compared as Currency.
            EXPECT_EQ(p.QuantidadeExecutada, k + 1);
            // 1250 with two decimals is 12.50.
            EXPECT_EQ(p.QuantidadeUS, Currency::fromScaled(1250, 2));
            EXPECT_EQ(p.ValorProcedimento, Currency::fromScaled(8990, 2));
            EXPECT_EQ(p.ValorFranquia, Currency::fromUnits(5));
            // Only the middle procedure was written with "false".
            EXPECT_EQ(p.Autorizado, k != 1);
            // The builder puts k after "2024-02-1", which gives the days 10, 11 and 12.
            EXPECT_EQ(p.DataExecucao, QDate(2024, 2, 10 + k));
        }
        EXPECT_EQ(g.Procedimentos[0]->CodDente, QStringLiteral("11"));
        EXPECT_EQ(g.Procedimentos[0]->Face, QStringLiteral("OV"));
        EXPECT_EQ(g.Procedimentos[1]->CodRegiao, QStringLiteral("AS"));
        // The last procedure has neither tooth nor region: both fields stay empty and reading does
        // not fail.
        EXPECT_EQ(g.Procedimentos[2]->CodDente, QString());
        EXPECT_EQ(g.Procedimentos[2]->CodRegiao, QString());
        EXPECT_EQ(g.DataTerminoTratamento, QDate(2024, 2, 20));
        EXPECT_EQ(g.TipoAtendimento, QStringLiteral("2"));
        EXPECT_EQ(g.TipoFaturamento, QStringLiteral("4"));
        EXPECT_EQ(g.Observacao, QStringLiteral("OBS"));
        const TSituacaoInicial &s = g.SituacaoInicial;
        EXPECT_EQ(s.NumeroGuiaAnexo, QStringLiteral("AN1"));
        EXPECT_EQ(s.NumeroGuiaReferenciada, QStringLiteral("O1"));
        ASSERT_EQ(s.SituacaoClinica.Count(), 2);
        EXPECT_EQ(s.SituacaoClinica[1]->ElementoDentario, QStringLiteral("48"));
        EXPECT_EQ(s.SituacaoClinica[1]->CondicaoClinica, QStringLiteral("E"));
        // Kept as the text of the element, unlike autorizado, which is read as a boolean.
        EXPECT_EQ(s.doencaPeriodontal, QStringLiteral("true"));
        EXPECT_EQ(s.alteracaoTecidoMole, QStringLiteral("false"));
        EXPECT_EQ(s.observacao, QStringLiteral("GENGIVA"));
    }
}

TEST(GuiaOdontoXMLReader, SemSituacaoInicialValoresRuinsEObrigatorios)
{
    // Without odontoInicial the situation stays cleared, also after a guide that had one.
    QString sem = GuiaOdonto(430, QStringLiteral("O2"));
    // Cuts from the opening tag to just past the closing one, whose length is 20. The arguments
    // are worked out before the text changes, so the positions agree.
    sem.remove(sem.indexOf(QStringLiteral("<ans:odontoInicial>")),
               sem.indexOf(QStringLiteral("</ans:odontoInicial>")) + 20 - sem.indexOf(QStringLiteral("<ans:odontoInicial>")));
    TGuiaOdontoList l;
    // The guide with the initial situation goes first, so anything left over from it would show in
    // the second.
    DecodificarLote<TEnvioLoteGuiasOdontoDecoder>(*LoteMontado(430, GuiaOdonto(430) + sem), l);
    ASSERT_EQ(l.Count(), 2);
    EXPECT_EQ(l[0]->SituacaoInicial.SituacaoClinica.Count(), 2);
    EXPECT_EQ(l[1]->SituacaoInicial.NumeroGuiaAnexo, QString());
    EXPECT_EQ(l[1]->SituacaoInicial.SituacaoClinica.Count(), 0);

    // "autorizado" takes the words of a boolean and nothing else.
    QString ruim = GuiaOdonto(430);
    // Only the procedure with k = 1 has "false", so exactly one value in the guide becomes
    // unreadable.
    ruim.replace(QStringLiteral("<ans:autorizado>false</ans:autorizado>"), QStringLiteral("<ans:autorizado>talvez</ans:autorizado>"));
    try {
        DecodificarLote<TEnvioLoteGuiasOdontoDecoder>(*LoteMontado(430, ruim), l);
        ADD_FAILURE();
    } catch (const EConversaoTISS &e) {
        // The error carries the path of the element and, on the next line, the text as it was
        // found, so the bad value can be located in a large lot.
        EXPECT_TRUE(e.Elemento().endsWith(QStringLiteral("ans:procedimentosExecutados/ans:autorizado")));
        EXPECT_EQ(e.Texto(), QStringLiteral("talvez"));
    }

    using D = TEnvioLoteGuiasOdontoDecoder;
    using L = TGuiaOdontoList;
    const QString boa = GuiaOdonto(430);
    FaltaObrigatorio<D, L>(boa, "dadosProfissionaisResponsaveis", "ans:guiaOdonto/ans:dadosProfissionaisResponsaveis");
    // odontoInicial may be missing altogether, as shown above, but once it is there it has to
    // contain ct_situacaoInicial, which in turn needs situacaoClinica.
    FaltaObrigatorio<D, L>(boa, "ct_situacaoInicial", "ans:odontoInicial/ans:ct_situacaoInicial");
    FaltaObrigatorio<D, L>(boa, "situacaoClinica", "ans:ct_situacaoInicial/ans:situacaoClinica");
}

TEST(EnvioLoteGuiasDecoder, LotesMistosDosTiposNovosEListaAusente)
{
    // The first guide decides; guides of other types are named, not read as garbage.
    const auto doc = LoteMontado(430, GuiaResumo(430, "A") + GuiaOdonto(430) + GuiaHonorario(430) + GuiaResumo(430, "B"));
    // The lot holds four guides in the order summary, dental, fee, summary, and its type is that
    // of the first.
    ASSERT_EQ(TIdentificadorMensagem::TipoGuia(*doc), TTipoGuia::tgResumoInternacao);
    TGuiaResumoInternacaoList l;
    QStringList ignoradas;
    // The optional third argument collects a note on each guide that is passed over; the other
    // tests leave it out.
    DecodificarLote<TEnvioLoteGuiasResumoInternacaoDecoder>(*doc, l, &ignoradas);
    ASSERT_EQ(l.Count(), 2);
    // Guide B is the fourth of the lot, so reading continued after the two foreign guides.
    EXPECT_EQ(l[1]->NumeroGuiaPrestador, QStringLiteral("B"));
    ASSERT_EQ(ignoradas.size(), 2);
    // The position in the note counts from 1 over all guides of the lot, not only over those read:
    // the dental guide is 2 and the fee guide is 3.
    EXPECT_TRUE(ignoradas[0].contains(QStringLiteral("Guia 2 (ans:guiaOdonto)"))) << ignoradas[0].toStdString();
    EXPECT_TRUE(ignoradas[1].contains(QStringLiteral("Guia 3 (ans:guiaHonorarios)"))) << ignoradas[1].toStdString();

    // Takes any of the decoders by value, gives it the document but no list, and expects Decode to
    // throw. ADD_FAILURE is reached only if it does not.
    const auto semLista = [&](auto decoder, const char *texto) {
        decoder.setXmlDocument(*doc);
        try {
            decoder.Decode();
            ADD_FAILURE() << texto;
        } catch (const EVelmorante &e) {
            // The message names the list that was not set, so each decoder has to report its own
            // field.
            EXPECT_EQ(e.message(), QStringLiteral("System Error: %1 not assigned").arg(QLatin1String(texto)));
        }
    };
    semLista(TEnvioLoteGuiasResumoInternacaoDecoder(), "FGuiasResumoInternacaoList");
    // This decoder and the next get a lot that starts with a summary guide, and it is still the
    // missing list that is reported.
    semLista(TEnvioLoteGuiasHonorarioIndividualDecoder(), "FGuiasHonorarioIndividualList");
    semLista(TEnvioLoteGuiasOdontoDecoder(), "FGuiasOdontoList");
}

TEST(LeituraLoteGuias, LoteRealDeResumoDeInternacao)
{
    // A real lot of version 3.02.01. The figures below are those of the sample file, so they have
    // to change along with it.
    const auto doc = DocumentoDaAmostra(QStringLiteral("lote-resumo-internacao-3.02.01.xml"));
    ASSERT_EQ(TIdentificadorMensagem::TipoGuia(*doc), TTipoGuia::tgResumoInternacao);
    TGuiaResumoInternacaoList l;
    DecodificarLote<TEnvioLoteGuiasResumoInternacaoDecoder>(*doc, l);
    ASSERT_EQ(l.Count(), 1);
    const TGuiaResumoInternacao &g = *l[0];
    EXPECT_EQ(g.RegistroANS, 333051);
    EXPECT_EQ(g.NumeroGuiaPrestador, QStringLiteral("22096880"));
    EXPECT_EQ(g.NumeroGuiaSolicitacao, QStringLiteral("5372568"));
    EXPECT_EQ(g.Senha, QStringLiteral("639316"));
    EXPECT_EQ(g.DataValidadeSenha, QDate(2022, 8, 29));
    EXPECT_EQ(g.Beneficiario.Nome, QStringLiteral("MARIA SILVA"));
    EXPECT_EQ(g.Executante.CodigoOperadora, QStringLiteral("822"));
    EXPECT_EQ(g.Executante.CNES, QStringLiteral("2078015"));
    // The seconds count: the sample starts one second after midnight.
    EXPECT_EQ(g.HoraIniFaturamento, QTime(0, 0, 1));
    EXPECT_EQ(g.DataFimFaturamento, QDate(2022, 8, 28));
    EXPECT_EQ(g.MotivoEncerramento, QStringLiteral("51"));
    ASSERT_EQ(g.Procedimentos.Count(), 31);
    const TItemGuiaEquipe &p = *g.Procedimentos[0];
    EXPECT_EQ(p.HoraIni, QTime(19, 0));
    // 70462 with two decimals is 704.62.
    EXPECT_EQ(p.ValorTotal, Currency::fromScaled(70462, 2));
    ASSERT_EQ(p.Equipe.Count(), 1);
    EXPECT_EQ(p.Equipe[0]->GrauParticipacao, QStringLiteral("13"));
    EXPECT_EQ(p.Equipe[0]->Profissional.SiglaConselho, QStringLiteral("CRM"));
    EXPECT_EQ(p.Equipe[0]->Profissional.UFConselho, QStringLiteral("SP"));
    // Adds up the teams of all 31 procedures. With 15 members in total, at least 16 procedures
    // have none, so the empty team is covered by real data too.
    int membros = 0;
    for (const TItemGuiaEquipe *i : g.Procedimentos) membros += i->Equipe.Count();
    EXPECT_EQ(membros, 15);
    ASSERT_EQ(g.Despesas.Count(), 132);
    EXPECT_EQ(g.Despesas[0]->Codigo, 7);
    EXPECT_EQ(g.Despesas[0]->Procedimento.Descricao, QStringLiteral("ALIMENTACAO ENTERAL, PREPARO, NA UTI/SEMI UTI"));
    // 328185 with two decimals is 3281.85. Looking at the second expense shows that the values
    // belong to their own item and are not those of the first.
    EXPECT_EQ(g.Despesas[1]->ValorTotal, Currency::fromScaled(328185, 2));
}

TEST(TAbstractXMLReader, FabricaComModeloENo)
{
    // The factory's second function sets the reader up, clearing the model; Read then fills it.
    const auto doc = LoteMontado(430, GuiaOdonto(430));
    // Walks from the root down to the first guide. A pugi node is only a handle into the document,
    // so doc has to stay alive while the reader uses it.
    const pugi::xml_node guia = Filho(Filho(Filho(Filho(doc->Raiz(), "prestadorParaOperadora"), "loteGuias"), "guiasTISS"),
                                      "guiaOdonto");
    TStrategyContext c;
    // The version is the only part of the context set here; the readers are used without a
    // transaction type.
    c.FVersao = 430;
    TGuiaOdonto g;
    // Puts a text and an empty item into the model on purpose, so that clearing it can be seen.
    g.Observacao = QStringLiteral("ANTES");
    g.Procedimentos.Add();
    // The third argument asks for the model to be cleared, and that happens in this call: the
    // checks that follow come before Read. The reader works on g through the pointer.
    const auto r = TGuiaOdontoXMLReaderFactory::NewGuiaOdontoXMLReader(c, &g, true, guia);
    EXPECT_EQ(g.Observacao, QString());
    EXPECT_EQ(g.Procedimentos.Count(), 0);
    r->Read();
    EXPECT_EQ(g.Observacao, QStringLiteral("OBS"));
    // 3 and not 4: the item added by hand is gone and only those of the guide are there.
    EXPECT_EQ(g.Procedimentos.Count(), 3);
    // Without clearing, what the reader does not read is kept.
    TBeneficiario b;
    // The builder writes no element for this field, so after the read it can only hold what was
    // put here.
    b.TemplateBiometria = QStringLiteral("BIO");
    // With false the model is not cleared: Read sets the card number and leaves the field above
    // alone. The reader is a temporary and is used up within this statement.
    TBeneficiarioXMLReaderFactory::NewBeneficiarioXMLReader(c, &b, false, Filho(guia, "dadosBeneficiario"))->Read();
    EXPECT_EQ(b.NumeroCarteira, QStringLiteral("123"));
    EXPECT_EQ(b.TemplateBiometria, QStringLiteral("BIO"));
}
