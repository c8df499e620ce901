// The paper forms bound to lots of guides: which text prints in which box,
// for the guides the selection flags and for no other, and nothing of one
// guide or row in the next.
#include "LayoutsFixture.h"

#include "reports/layouts/uqrAnexoOutrasDespesas.h"
#include "reports/layouts/uqrAnexoSituacaoInicial.h"

#include <gtest/gtest.h>

using namespace layouts_teste;

namespace {

// The text of a box on each page, in page order.
QStringList PorPagina(const TqrPreparedReport &r, const QString &nome)
{
    QStringList out;
    for (const TqrPage &p : r.Pages) {
        const TqrPageItem *i = p.Item(nome);
        // A page without the box gives a marker instead of being skipped, so the list keeps one
        // entry per page and a missing box can't pass for one printed blank.
        out << (i ? i->Text : QStringLiteral("<ausente>"));
    }
    return out;
}

// Builds the expected list. The literals are read as UTF-8 because several hold accented letters.
QStringList L(std::initializer_list<const char *> textos)
{
    QStringList out;
    for (const char *t : textos) out << QString::fromUtf8(t);
    return out;
}

} // namespace

TEST(LayoutsVinculo, SPSADTImprimeSoAsGuiasMarcadasCadaUmaEmPaginaPropria)
{
    TGuiaSPSADTList guias;
    // Two procedures and two expenses, with codes 1 and 3. Guide 2 also carries an expense but is
    // left unflagged below, so anything of it that leaked would show in the texts or totals.
    SPSADT(guias, 1, 2, {1, 3});
    SPSADT(guias, 2, 1, {2});
    SPSADT(guias, 3, 1);
    // Guide 3 follows a filled guide with a zero quantity and no patient name, the cases where a
    // value left from guide 1 would be seen.
    guias[2]->Procedimentos[0]->QuantidadeExecutada = Currency();
    guias[2]->Beneficiario.Nome.clear();
    // Flags go by position in the list: {1, 0, 1} keeps guides 1 and 3. Two layouts come back, the
    // guide form first and its expenses annex second.
    auto layouts = LayoutsDoLote(TTipoGuia::tgSPSADT, guias, {1, 0, 1});
    ASSERT_EQ(layouts.size(), 2u);
    const TqrPreparedReport r = layouts[0]->Prepare();
    ASSERT_EQ(r.PageCount(), 2);
    EXPECT_EQ(PorPagina(r, QStringLiteral("Campo2")), L({"SP1", "SP3"}));
    // A guide without a patient name prints the box blank, not the name before it.
    EXPECT_EQ(PorPagina(r, QStringLiteral("Campo10")), L({"PACIENTE 1", ""}));
    for (const TqrPage &p : r.Pages) EXPECT_FALSE(p.Texts().join(u'|').contains(QStringLiteral("SP2")));
    // Members numbered over the guide's procedures, again from 1 on the next guide.
    EXPECT_EQ(Textos(r, QStringLiteral("Campo48")), L({"1", "2", "3", "1", "2"}));
    EXPECT_EQ(Textos(r, QStringLiteral("Campo51")),
              L({"MEMBRO 1.1.1", "MEMBRO 1.1.2", "MEMBRO 1.2.1", "MEMBRO 3.1.1", "MEMBRO 3.1.2"}));
    // Quantity 0 prints an empty box; quantities print their decimals, money "1.234,56".
    EXPECT_EQ(Textos(r, QStringLiteral("Campo42")), L({"1", "1", ""}));
    EXPECT_EQ(Textos(r, QStringLiteral("Campo46")), L({"12,35", "12,35", "12,35"}));
    // The row number has two digits and starts again at 01 on the next guide's page.
    EXPECT_EQ(Textos(r, QStringLiteral("Campo36")), L({"01 03/05/2026", "02 04/05/2026", "01 03/05/2026"}));
    // The totals add the expenses; a total of nothing prints 0,00.
    EXPECT_EQ(PorPagina(r, QStringLiteral("Campo61")), L({"21,00", "0,00"}));
    EXPECT_EQ(PorPagina(r, QStringLiteral("Campo64")), L({"10,50", "0,00"}));
    // For guide 1, two procedures of 12,35 make 24,70, and the expenses add 21,00 and 10,50: 56,20
    // in all. Guide 3 has one procedure and no expense, hence 12,35.
    EXPECT_EQ(PorPagina(r, QStringLiteral("Campo65")), L({"56,20", "12,35"}));
    EXPECT_EQ(PorPagina(r, QStringLiteral("Campo16")), L({"CRM", "CRM"}));
    EXPECT_EQ(PorPagina(r, QStringLiteral("Campo18")), L({"SP", "SP"}));
    // Two rows of five numbered slots, whatever the guide holds.
    const QStringList serie = Textos(r, QStringLiteral("Campo56"));
    // Two rows on each of the two pages. It has to hold before serie[0] and serie[1] are read.
    ASSERT_EQ(serie.size(), 4);
    // The slots are numbered down the columns: 01 is followed by 03 on the first row, while 02
    // opens the second row and 10 stands on it.
    EXPECT_TRUE(serie[0].startsWith(QStringLiteral("01 - ___/___/______ _____________________ 03 - ")));
    EXPECT_TRUE(serie[1].startsWith(QStringLiteral("02 - ")) && serie[1].contains(QStringLiteral("10 - ")));

    // Printed again (a second preview or an export), the same pages.
    EXPECT_EQ(layouts[0]->Prepare().Pages[1].Texts(), r.Pages[1].Texts());
}

TEST(LayoutsVinculo, GuiaSemLinhasImprimeOsCabecalhosDasColunasENenhumaLinha)
{
    TGuiaSPSADTList guias;
    SPSADT(guias, 1, 0);
    // With no flags passed, the guide still prints: leaving them out selects the whole list,
    // unlike the {0} used further down.
    auto layouts = LayoutsDoLote(TTipoGuia::tgSPSADT, guias);
    const TqrPreparedReport r = layouts[0]->Prepare();
    ASSERT_EQ(r.PageCount(), 1);
    // The headers belong to the page and not to the rows, so they must print even when the guide
    // has no procedure or member.
    EXPECT_TRUE(r.Pages[0].Item(QStringLiteral("Column36")));
    EXPECT_TRUE(r.Pages[0].Item(QStringLiteral("Column48")));
    EXPECT_TRUE(Textos(r, QStringLiteral("Campo36")).isEmpty());
    EXPECT_TRUE(Textos(r, QStringLiteral("Campo48")).isEmpty());
    EXPECT_EQ(Textos(r, QStringLiteral("Campo59")), L({"0,00"}));

    // No flag set: no guide prints.
    layouts = LayoutsDoLote(TTipoGuia::tgSPSADT, guias, {0});
    const TqrPreparedReport nenhuma = layouts[0]->Prepare();
    // An unflagged guide leaves neither its first box nor a total, whereas the guide without rows
    // above still printed its 0,00.
    EXPECT_TRUE(Textos(nenhuma, QStringLiteral("Campo1")).isEmpty());
    EXPECT_TRUE(Textos(nenhuma, QStringLiteral("Campo59")).isEmpty());
}

TEST(LayoutsVinculo, AnexoDeOutrasDespesasUmBlocoPorGuiaMarcadaEOcultoSemDespesas)
{
    TGuiaSPSADTList guias;
    SPSADT(guias, 1, 1, {1, 3});
    SPSADT(guias, 2, 1);
    SPSADT(guias, 3, 1, {8});
    // A unit code that has no abbreviation to print: the box is expected to show the code itself,
    // 999, where the other rows show UN.
    guias[2]->Despesas[0]->UnidadeMedida = QStringLiteral("999");
    auto layouts = LayoutsDoLote(TTipoGuia::tgSPSADT, guias);
    // Pins the annex to the second place in the list and gives access to CountDespesas. The ASSERT
    // stops the test before a null pointer is used.
    auto *anexo = dynamic_cast<TqrAnexoOutrasDespesasSPSADT *>(layouts[1].get());
    ASSERT_TRUE(anexo);
    const TqrPreparedReport r = anexo->Prepare();
    EXPECT_FALSE(anexo->isEmpty());
    // Two expenses of SP1, none of SP2 and one of SP3.
    EXPECT_EQ(anexo->CountDespesas(), 3);
    // The blocks follow one another on the page.
    ASSERT_EQ(r.PageCount(), 1);
    // SP2 has no expenses but still gets its block, because the other flagged guides keep the
    // annex visible.
    EXPECT_EQ(Textos(r, QStringLiteral("Campo2")), L({"SP1", "SP2", "SP3"}));
    EXPECT_EQ(Textos(r, QStringLiteral("Campo4")), L({"HOSPITAL 1", "HOSPITAL 2", "HOSPITAL 3"}));
    // Rows are numbered within a block, so SP3 starts again at 01.
    EXPECT_EQ(Textos(r, QStringLiteral("Campo_")), L({"01", "02", "01"}));
    EXPECT_EQ(Textos(r, QStringLiteral("Campo13")), L({"UN", "UN", "999"}));
    EXPECT_EQ(Textos(r, QStringLiteral("Campo20")), L({"DESPESA 1.1", "DESPESA 1.2", "DESPESA 3.1"}));
    // One entry per block, not per row. An expense adds to the box of its own code, so SP3's 10,50
    // of code 8 stands in Campo24 and leaves Campo23 at 0,00, and SP2's block prints zeros.
    EXPECT_EQ(Textos(r, QStringLiteral("Campo23")), L({"21,00", "0,00", "0,00"}));
    EXPECT_EQ(Textos(r, QStringLiteral("Campo24")), L({"0,00", "0,00", "10,50"}));
    // The sum over all codes: SP1 has 21,00 in Campo23 and another 10,50 in a box not compared
    // here, 31,50 together.
    EXPECT_EQ(Textos(r, QStringLiteral("Campo27")), L({"31,50", "0,00", "10,50"}));
    EXPECT_EQ(Textos(r, QStringLiteral("Campo3")), L({"401", "402", "403"}));
    // Expense and table codes keep their two digits.
    EXPECT_EQ(Textos(r, QStringLiteral("Campo6")), L({"01", "03", "08"}));

    // Only the guide without expenses: its block without rows, and the annex hidden.
    layouts = LayoutsDoLote(TTipoGuia::tgSPSADT, guias, {0, 1, 0});
    const TqrPreparedReport so2 = layouts[1]->Prepare();
    EXPECT_EQ(PorPagina(so2, QStringLiteral("Campo2")), L({"SP2"}));
    EXPECT_TRUE(Textos(so2, QStringLiteral("Campo_")).isEmpty());
    // isEmpty tells whether there are expenses, not whether anything was laid out: SP2's block was
    // prepared just above and the annex still counts as empty.
    EXPECT_TRUE(layouts[1]->isEmpty());
    // The guide layout takes the same flags: SP1 and SP3 are missing from both.
    EXPECT_EQ(PorPagina(layouts[0]->Prepare(), QStringLiteral("Campo2")), L({"SP2"}));
}

TEST(LayoutsVinculo, ConsultaEmRetratoComValoresNoFormatoDeDinheiro)
{
    TGuiaConsultaList guias;
    Consulta(guias, 1);
    // A zero amount of money prints 0,00, unlike the zero quantity of the SP/SADT form, which
    // prints blank.
    Consulta(guias, 2).ValorProcedimento = Currency();
    // The second argument is the number of decimals: 12345005 with one decimal is 1234500,5,
    // printed as 1.234.500,50. That exercises both thousands separators and the padding to two
    // decimals.
    guias[0]->ValorProcedimento = Currency::fromScaled(12345005, 1);
    auto layouts = LayoutsDoLote(TTipoGuia::tgConsulta, guias);
    // A consultation has no annex, so the guide form is the only layout.
    ASSERT_EQ(layouts.size(), 1u);
    EXPECT_EQ(layouts[0]->PageLayout.orientation(), QPageLayout::Portrait);
    const TqrPreparedReport r = layouts[0]->Prepare();
    ASSERT_EQ(r.PageCount(), 2);
    EXPECT_EQ(PorPagina(r, QStringLiteral("Campo22")), L({"1.234.500,50", "0,00"}));
    EXPECT_EQ(PorPagina(r, QStringLiteral("Campo9")), L({"11.444.777/0001-61", "11.444.777/0001-61"}));
    EXPECT_EQ(PorPagina(r, QStringLiteral("Campo12")), L({"DR CONSULTA 1", "DR CONSULTA 2"}));
    EXPECT_EQ(PorPagina(r, QStringLiteral("Campo15")), L({"MG", "MG"}));
    EXPECT_EQ(PorPagina(r, QStringLiteral("Campo18")), L({"28/02/2026", "27/02/2026"}));
    // The two line breaks are part of the box's text and come before the observation.
    EXPECT_EQ(PorPagina(r, QStringLiteral("Campo23")), L({"\n\nOBSERVAÇÃO DA GUIA 1", "\n\nOBSERVAÇÃO DA GUIA 2"}));
}

TEST(LayoutsVinculo, ConsultaDeVersaoAnteriorA400LidaDaMensagemImprimeZeroNosCamposNovos)
{
    TGuiaConsultaList escritas, lidas;
    // The three fields get values other than zero before writing, so a 0 on paper shows that the
    // value didn't survive the trip through the message.
    Consulta(escritas, 1).RegimeAtendimento = 1;
    escritas[0]->SaudeOcupacional = 2;
    escritas[0]->CoberturaEspecial = 1;
    // Writes the guides as a version 331 message and reads them back into lidas; only the guides
    // read back are printed.
    IdaEVolta<TEnvioLoteGuiasConsultaDecoder, EscritorConsulta>(escritas, lidas, 331);
    // The list of layouts lives only until the end of this statement. The report is held by value,
    // so it can still be read below.
    const TqrPreparedReport r = LayoutsDoLote(TTipoGuia::tgConsulta, lidas)[0]->Prepare();
    for (const char *campo : {"Campo27", "Campo28", "Campo29"}) EXPECT_EQ(Textos(r, QString::fromLatin1(campo)), L({"0"}));
}

TEST(LayoutsVinculo, HonorarioComQuantidadesEmQuatroCasasEDataDeEmissaoVazia)
{
    TGuiaHonorarioIndividualList guias;
    Honorario(guias, 1, 2);
    // A guide without procedures after one with two: its total has to fall back to 0,00 and its
    // date to the empty mask.
    Honorario(guias, 2, 0);
    auto layouts = LayoutsDoLote(TTipoGuia::tgHonorarioIndividual, guias);
    ASSERT_EQ(layouts.size(), 1u);
    const TqrPreparedReport r = layouts[0]->Prepare();
    ASSERT_EQ(r.PageCount(), 2);
    // Quantities on this form print two decimals, so one is 1,00 here and plain 1 on the SP/SADT
    // form.
    EXPECT_EQ(Textos(r, QStringLiteral("Campo23")), L({"1,00", "1,00"}));
    EXPECT_EQ(Textos(r, QStringLiteral("Campo27")), L({"12,35", "12,35"}));
    EXPECT_EQ(Textos(r, QStringLiteral("Campo29")), L({"1", "2"}));
    EXPECT_EQ(Textos(r, QStringLiteral("Campo32")), L({"CIRURGIÃO 1.1", "CIRURGIÃO 1.2"}));
    // Guide 1 adds two procedures of 12,35 into 24,70.
    EXPECT_EQ(PorPagina(r, QStringLiteral("Campo38")), L({"24,70", "0,00"}));
    EXPECT_EQ(PorPagina(r, QStringLiteral("Campo39")), L({"06/04/2026", "__/__/____"}));
    EXPECT_EQ(PorPagina(r, QStringLiteral("Campo10")), L({"HOSPITAL LOCAL 1", "HOSPITAL LOCAL 2"}));
    EXPECT_EQ(PorPagina(r, QStringLiteral("QRLabel1")),
              L({"(Somente para pacientes internados)", "(Somente para pacientes internados)"}));
}

TEST(LayoutsVinculo, ResumoComDiagnosticosDaPropriaGuiaEPrimeiraDeclaracao)
{
    TGuiaResumoInternacaoList guias;
    // Four diagnoses and three birth declarations, against two and none on guide 2. The fuller
    // guide comes first so that leftovers would show on the second page.
    Resumo(guias, 1, 4, 3);
    Resumo(guias, 2, 2, 0, {5});
    auto layouts = LayoutsDoLote(TTipoGuia::tgResumoInternacao, guias);
    ASSERT_EQ(layouts.size(), 2u);
    const TqrPreparedReport r = layouts[0]->Prepare();
    ASSERT_EQ(r.PageCount(), 2);
    EXPECT_EQ(PorPagina(r, QStringLiteral("Campo24")), L({"K10", "K20"}));
    EXPECT_EQ(PorPagina(r, QStringLiteral("Campo25")), L({"K11", "K21"}));
    // Guide 2 stops at its second diagnosis, so the third and fourth boxes must be blank and not
    // repeat K12 and K13.
    EXPECT_EQ(PorPagina(r, QStringLiteral("Campo26")), L({"K12", ""}));
    EXPECT_EQ(PorPagina(r, QStringLiteral("Campo27")), L({"K13", ""}));
    // Of guide 1's three declarations only the first prints, and a guide without any leaves the
    // box blank.
    EXPECT_EQ(PorPagina(r, QStringLiteral("Campo30")), L({"DN10", ""}));
    EXPECT_EQ(PorPagina(r, QStringLiteral("Campo32")), L({"DO10", ""}));
    // A daily rate of 100 among the expenses, no procedure of tables 18 to 20.
    EXPECT_EQ(PorPagina(r, QStringLiteral("Campo55")), L({"0,00", "100,00"}));
    EXPECT_EQ(PorPagina(r, QStringLiteral("Campo56")), L({"0,00", "0,00"}));
    // Guide 2 adds the daily rate to its procedure: 12,35 and 100,00 make 112,35.
    EXPECT_EQ(PorPagina(r, QStringLiteral("Campo61")), L({"12,35", "112,35"}));
    EXPECT_EQ(PorPagina(r, QStringLiteral("Campo19")), L({"07:00:00", "07:00:00"}));
    EXPECT_EQ(Textos(r, QStringLiteral("Campo49")), L({"CLÍNICO 1", "CLÍNICO 2"}));
    // Its annex: the resumo's expenses.
    const TqrPreparedReport a = layouts[1]->Prepare();
    // Both guides get a block in the annex, though only the second has an expense, the single 05
    // checked next.
    EXPECT_EQ(Textos(a, QStringLiteral("Campo2")), L({"RI1", "RI2"}));
    EXPECT_EQ(Textos(a, QStringLiteral("Campo6")), L({"05"}));
    EXPECT_FALSE(layouts[1]->isEmpty());
}

TEST(LayoutsVinculo, OdontoComDenteOuRegiaoAutorizacaoETotais)
{
    TGuiaOdontoList guias;
    Odonto(guias, 1, true);
    // Odonto returns the guide it adds, so its procedures can be cleared at once. The row checks
    // below then see guide 1 alone, while the page checks see both.
    Odonto(guias, 2, false).Procedimentos.Clear();
    auto layouts = LayoutsDoLote(TTipoGuia::tgOdonto, guias);
    ASSERT_EQ(layouts.size(), 2u);
    const TqrPreparedReport r = layouts[0]->Prepare();
    ASSERT_EQ(r.PageCount(), 2);
    EXPECT_EQ(Textos(r, QStringLiteral("Campo99")), L({"01", "02"}));
    // One box serves both cases: the first row prints a tooth number, the second a region code.
    EXPECT_EQ(Textos(r, QStringLiteral("Campo33")), L({"11", "AS"}));
    EXPECT_EQ(Textos(r, QStringLiteral("Campo39")), L({"S", "N"}));
    EXPECT_EQ(Textos(r, QStringLiteral("Campo40")), L({"", ""}));
    EXPECT_EQ(Textos(r, QStringLiteral("Campo35")), L({"1,00", "1,00"}));
    EXPECT_EQ(Textos(r, QStringLiteral("Campo42")), L({"____________________", "____________________"}));
    EXPECT_EQ(PorPagina(r, QStringLiteral("Campo13")), L({"SORRISO 1", "SORRISO 2"}));
    // The second page proves that the totals restart: without procedures, guide 2 prints 0,00
    // where guide 1 had 25,00 and 179,80.
    EXPECT_EQ(PorPagina(r, QStringLiteral("Campo46")), L({"25,00", "0,00"}));
    EXPECT_EQ(PorPagina(r, QStringLiteral("Campo47")), L({"179,80", "0,00"}));
    EXPECT_EQ(PorPagina(r, QStringLiteral("Campo48")), L({"0,00", "0,00"}));
    EXPECT_EQ(PorPagina(r, QStringLiteral("Campo50")), L({"__/__/____", "__/__/____"}));
}

TEST(LayoutsVinculo, SituacaoInicialDoLotePulaGuiaSemAnexoESegueComAProxima)
{
    TGuiaOdontoList guias;
    Odonto(guias, 1, true);
    Odonto(guias, 2, false);
    Odonto(guias, 3, true);
    // An annex number made only of spaces and tabs counts as none, so this guide has no annex to
    // print.
    guias[1]->SituacaoInicial.NumeroGuiaAnexo = QStringLiteral(" \t");
    auto layouts = LayoutsDoLote(TTipoGuia::tgOdonto, guias);
    auto *anexo = dynamic_cast<TqrAnexoSituacaoInicialLote *>(layouts[1].get());
    ASSERT_TRUE(anexo);
    const TqrPreparedReport r = anexo->Prepare();
    EXPECT_FALSE(anexo->isEmpty());
    // The skipped guide leaves no blank page and doesn't end the run: AN3 follows AN1 directly.
    EXPECT_EQ(PorPagina(r, QStringLiteral("Campo2")), L({"AN1", "AN3"}));
    EXPECT_EQ(PorPagina(r, QStringLiteral("Campo5")), L({"SORRISO 1", "SORRISO 3"}));
    EXPECT_EQ(PorPagina(r, QStringLiteral("Campo1")), L({"309222", "309222"}));
    // The first entry of a tooth wins; a tooth without entry prints its number and a blank.
    EXPECT_EQ(PorPagina(r, QStringLiteral("Dente18")), L({"18 - A", "18 - A"}));
    EXPECT_EQ(PorPagina(r, QStringLiteral("Dente55")), L({"55 - H", "55 - H"}));
    EXPECT_EQ(PorPagina(r, QStringLiteral("Dente11")), L({"11 ", "11 "}));
    // Only "true" exactly is a yes.
    EXPECT_EQ(PorPagina(r, QStringLiteral("Campo9")), L({"S", "N"}));
    EXPECT_EQ(PorPagina(r, QStringLiteral("Campo10")), L({"N", "N"}));
    EXPECT_EQ(PorPagina(r, QStringLiteral("Campo12")), L({"__/__/____", "__/__/____"}));
    EXPECT_EQ(PorPagina(r, QStringLiteral("QRLabel1")), L({"SITUAÇÃO INICIAL", "SITUAÇÃO INICIAL"}));

    // No flagged guide with an annex: nothing to print, the tab is hidden.
    layouts = LayoutsDoLote(TTipoGuia::tgOdonto, guias, {0, 1, 0});
    layouts[1]->Prepare();
    // The one flagged guide is the one with the blank annex number, so the layout has nothing left
    // after the skip.
    EXPECT_TRUE(layouts[1]->isEmpty());
}

TEST(LayoutsVinculo, SituacaoInicialDeUmaSolicitacao)
{
    TGuiaOdontoList guias;
    Odonto(guias, 1, true);
    // A reference into the list's first guide. The layout is given its address below, so guias has
    // to stay alive while the form is used.
    TSituacaoInicial &s = guias[0]->SituacaoInicial;
    s.RegistroANS = 5711;
    s.Beneficiario.Nome = QStringLiteral("SOLICITANTE");
    s.Beneficiario.NomeSocial = QStringLiteral("NOME SOCIAL");
    TqrAnexoSituacaoInicialSolicitacao layout;
    layout.Build();
    // A form that was built but has no model yet counts as empty; binding one changes that, as
    // checked after Prepare.
    EXPECT_TRUE(layout.isEmpty());
    layout.setModel(&s);
    const TqrPreparedReport r = layout.Prepare();
    EXPECT_FALSE(layout.isEmpty());
    EXPECT_EQ(PorPagina(r, QStringLiteral("Campo1")), L({"005711"}));
    // The social name has a box of its own and doesn't replace the registered name, which still
    // prints in Campo5.
    EXPECT_EQ(PorPagina(r, QStringLiteral("Campo17")), L({"NOME SOCIAL"}));
    EXPECT_EQ(PorPagina(r, QStringLiteral("Campo5")), L({"SOLICITANTE"}));
    EXPECT_EQ(PorPagina(r, QStringLiteral("Campo11")), L({"\n\nANEXO DA GUIA 1"}));
}
