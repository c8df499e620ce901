/*
 * Builds test guides by adding them to a list the caller owns, filling them with fixed values and
 * returning a reference to the new entry. Each guide builder first calls Comuns for the fields
 * that all guide types share, then sets or overrides its own, and takes its rows from
 * Procedimento, Membro and Despesa. A filled list can go through IdaEVolta, which writes it as
 * XML, checks it against the schema and decodes it into a second list. LayoutsDoLote binds a list
 * to the layouts registered for its guide type, ready to be prepared. The list must outlive those
 * layouts, since they are given its address.
 */
#pragma once
// Guides of every billing type as a lot carries them, for the paper forms:
// each guide's values differ from the next one's (number, names, rows), so a
// value left over from one guide shows in the next; and the lots those
// guides make when the project's writers write them and its decoders read
// them back.

#include "tiss/LeituraFixture.h"
#include "tiss/writers/uGuiaHonorarioIndividualListXmlWriter.h"
#include "tiss/writers/uGuiaOdontoListXmlWriter.h"
#include "tiss/writers/uGuiaResumoInternacaoListXmlWriter.h"


#include <vector>

// GoogleTest finds this by argument-dependent lookup, so it must stand in the global namespace,
// where Qt's types live, and not in layouts_teste. With it a failed comparison shows the strings
// as readable text between bars.
inline void PrintTo(const QStringList &l, std::ostream *os) { *os << '[' << l.join(QStringLiteral(" | ")).toStdString() << ']'; }

namespace layouts_teste {

// The SP/SADT and consulta writers of the lots: EscritorSPSADT, EscritorConsulta (LeituraFixture.h).

inline TMembroEquipe &Membro(TItemGuiaEquipe &item, const QString &nome)
{
    // The member is created inside the item's own team list. The reference returned is to that
    // entry, so a caller can still change a field before the guide is used.
    TMembroEquipe &m = *item.Equipe.Add();
    m.GrauParticipacao = QStringLiteral("12");
    m.Profissional.CPF = QStringLiteral("12345678909");
    m.Profissional.Nome = nome;
    m.Profissional.SiglaConselho = QStringLiteral("6");
    m.Profissional.NumeroConselho = QStringLiteral("5555");
    m.Profissional.UFConselho = QStringLiteral("33");
    m.Profissional.CBOS = QStringLiteral("225125");
    return m;
}

// The number n sets the sequence, the day and the last digit of the code: n = 1 gives 3 May 2026
// and code 40301631. Keep n to one digit, or the code grows past eight digits.
inline TItemGuiaEquipe &Procedimento(TItemGuiaEquipeList &lista, int n, const QString &descricao)
{
    TItemGuiaEquipe &i = *lista.Add();
    i.Sequencia = n;
    // Stays a real date up to n = 29, which is 31 May. A higher n would give an invalid QDate.
    i.DataExecucao = QDate(2026, 5, 2 + n);
    i.HoraIni = QTime(8, 0, 0);
    i.HoraFim = QTime(9, 30, 15);
    i.Procedimento.Tabela = 22;
    i.Procedimento.Codigo = QStringLiteral("4030163%1").arg(n);
    i.Procedimento.Descricao = descricao;
    i.QuantidadeExecutada = Currency::fromUnits(1);
    i.ViaAcesso = QStringLiteral("1");
    i.TecnicaUtilizada = QStringLiteral("1");
    i.ReducaoAcrescimo = Currency::fromUnits(1);
    // 123500 with four decimals is 12.35. The quantity and the factor are both 1, so the unit
    // value and the total must be equal; change one and the others have to follow.
    i.ValorUnitario = Currency::fromScaled(123500, 4);
    i.ValorTotal = Currency::fromScaled(123500, 4);
    return i;
}

inline TItemDespesa &Despesa(TItemDespesaList &lista, int codigo, const QString &descricao, Currency valor)
{
    TItemDespesa &d = *lista.Add();
    // Count is read after Add, so the first expense gets 1. The item code and the manufacturer's
    // reference below use the same count, for example 90000001 and REF-1.
    d.Sequencia = lista.Count();
    d.Codigo = codigo;
    d.DataExecucao = QDate(2026, 5, 3);
    d.HoraIni = QTime(10, 0, 0);
    d.HoraFim = QTime(10, 15, 0);
    d.Procedimento.Tabela = 19;
    d.Procedimento.Codigo = QStringLiteral("9000000%1").arg(lista.Count());
    d.Procedimento.Descricao = descricao;
    d.QuantidadeExecutada = Currency::fromUnits(1);
    d.UnidadeMedida = QStringLiteral("036");
    d.ReducaoAcrescimo = Currency::fromUnits(1);
    // The quantity is 1, so the one amount given serves as unit value and as total.
    d.ValorUnitario = valor;
    d.ValorTotal = valor;
    d.RegistroANVISA = QStringLiteral("80000000001");
    d.CodigoFabricante = QStringLiteral("REF-%1").arg(lista.Count());
    d.AutorizacaoFuncionamento = QStringLiteral("AF1");
    return d;
}

// Guide n of a lot: "<prefix>n" as its number, "PACIENTE n" as its patient.
inline void Comuns(TGuia &g, const QString &prefixo, int n)
{
    // The register is the same for every guide, while the numbers, names and password below carry
    // n. Prefix SP with n = 2, for example, gives SP2, OP2 and SENHA2.
    g.RegistroANS = 309222;
    g.NumeroGuiaPrestador = prefixo + QString::number(n);
    g.NumeroGuiaOperadora = QStringLiteral("OP%1").arg(n);
    g.Senha = QStringLiteral("SENHA%1").arg(n);
    g.DataAutorizacao = QDate(2026, 5, 1);
    g.DataValidadeSenha = QDate(2026, 6, 1);
    g.Beneficiario.NumeroCarteira = QStringLiteral("00123%1").arg(n);
    g.Beneficiario.AtendimentoRN = QStringLiteral("N");
    g.Beneficiario.Nome = QStringLiteral("PACIENTE %1").arg(n);
    // These provider fields are only a starting point: the consulta and honorários builders
    // replace some of them afterwards, so Comuns has to run before a builder's own assignments.
    g.Executante.CodigoOperadora = QStringLiteral("40%1").arg(n);
    g.Executante.Nome = QStringLiteral("HOSPITAL %1").arg(n);
    g.Executante.CNES = QStringLiteral("123456%1").arg(n);
    g.Observacao = QStringLiteral("OBSERVAÇÃO DA GUIA %1").arg(n);
}

// SP/SADT n: procedures with teams of two and one (guide 1), none (others
// but the first) and an expense of each given kind.
inline TGuiaSPSADT &SPSADT(TGuiaSPSADTList &lista, int n, int procedimentos, std::vector<int> despesas = {})
{
    TGuiaSPSADT &g = *lista.Add();
    // Must come first, as it also writes fields that a builder may want to set differently.
    Comuns(g, QStringLiteral("SP"), n);
    g.GuiaPrincipal = QStringLiteral("PRINC%1").arg(n);
    g.ContratadoSolicitante.CodigoOperadora = QStringLiteral("4068");
    g.ContratadoSolicitante.Nome = QStringLiteral("CLINICA SOLICITANTE %1").arg(n);
    g.ProfissionalSolicitante.Nome = QStringLiteral("DR SOLICITANTE %1").arg(n);
    g.ProfissionalSolicitante.SiglaConselho = QStringLiteral("6");
    g.ProfissionalSolicitante.NumeroConselho = QStringLiteral("12345");
    g.ProfissionalSolicitante.UFConselho = QStringLiteral("35");
    g.ProfissionalSolicitante.CBOS = QStringLiteral("225125");
    g.DataSolicitacao = QDate(2026, 5, 1);
    g.CaraterAtendimento = QStringLiteral("1");
    g.IndicacaoClinica = QStringLiteral("INDICAÇÃO %1").arg(n);
    g.TipoAtendimento = QStringLiteral("04");
    g.IndicacaoAcidente = QStringLiteral("9");
    g.TipoConsulta = 1;
    g.MotivoEncerramento = 0;
    g.RegimeAtendimento = 1;
    for (int k = 1; k <= procedimentos; ++k) {
        // The text carries the guide and the row, so EXAME 2.1 can only be the first procedure of
        // guide 2.
        TItemGuiaEquipe &i = Procedimento(g.Procedimentos, k, QStringLiteral("EXAME %1.%2").arg(n).arg(k));
        // The team size follows from the row k: the first procedure gets two members, the second
        // gets one, and the third and later get none. The guide number n only enters the names.
        for (int m = 0; m < 3 - k && m < 2; ++m) Membro(i, QStringLiteral("MEMBRO %1.%2.%3").arg(n).arg(k).arg(m + 1));
    }
    // Adds one expense per code, in the order given, and nothing for an empty list. k starts at 1
    // because it is also the number in the text and the factor of the price: 10.50 for the first,
    // 21.00 for the second. The cast gives the product a signed type.
    for (size_t k = 1; k <= despesas.size(); ++k)
        Despesa(g.Despesas, despesas[k - 1], QStringLiteral("DESPESA %1.%2").arg(n).arg(k),
                Currency::fromScaled(1050 * int64_t(k), 2));
    return g;
}

inline TGuiaConsulta &Consulta(TGuiaConsultaList &lista, int n)
{
    TGuiaConsulta &g = *lista.Add();
    Comuns(g, QStringLiteral("CS"), n);
    g.Contratado.CNPJ = QStringLiteral("11444777000161");
    g.Contratado.Nome = QStringLiteral("CLÍNICA %1").arg(n);
    g.Contratado.CNES = QStringLiteral("7654321");
    // Undoes the operator code that Comuns has just set, so here the executant is known by name
    // and council data. Moving this above the Comuns call would bring the code back.
    g.Executante.CodigoOperadora.clear();
    g.Executante.Nome = QStringLiteral("DR CONSULTA %1").arg(n);
    g.Executante.SiglaConselho = QStringLiteral("6");
    g.Executante.NumeroConselho = QStringLiteral("4321");
    g.Executante.UFConselho = QStringLiteral("31");
    g.Executante.CBOS = QStringLiteral("225125");
    g.IndicacaoAcidente = QStringLiteral("2");
    // Odd guides fall on 28 February and even ones on the 27th. 2026 is not a leap year, so the
    // 28th is the last day this can reach.
    g.DataAtendimento = QDate(2026, 2, 27 + n % 2);
    g.TipoConsulta = QStringLiteral("1");
    g.Procedimento.Tabela = 22;
    g.Procedimento.Codigo = QStringLiteral("10101012");
    // One decimal place: guide 1 is worth 150.50 and guide 2 is worth 301.00, so the values differ
    // between guides.
    g.ValorProcedimento = Currency::fromScaled(1505 * n, 1);
    return g;
}

inline TGuiaHonorarioIndividual &Honorario(TGuiaHonorarioIndividualList &lista, int n, int procedimentos)
{
    TGuiaHonorarioIndividual &g = *lista.Add();
    Comuns(g, QStringLiteral("HI"), n);
    g.GuiaSolicInternacao = QStringLiteral("SOLIC%1").arg(n);
    g.LocalContratado.CodigoOperadora = QStringLiteral("LOC%1").arg(n);
    g.LocalContratado.Nome = QStringLiteral("HOSPITAL LOCAL %1").arg(n);
    g.LocalContratado.CNES = QStringLiteral("1111111");
    g.ContratadoExecutante.CodigoOperadora = QStringLiteral("EXE%1").arg(n);
    g.ContratadoExecutante.Nome = QStringLiteral("EQUIPE EXECUTANTE %1").arg(n);
    g.ContratadoExecutante.CNES = QStringLiteral("2222222");
    g.DataIniFaturamento = QDate(2026, 4, 1);
    g.DataFimFaturamento = QDate(2026, 4, 5);
    // Replaces the hospital that Comuns put there with the executing team. It has to follow the
    // three assignments above, or it would take over empty fields.
    g.Executante = g.ContratadoExecutante;
    g.CaraterAtendimento = QStringLiteral("1");
    for (int k = 1; k <= procedimentos; ++k) {
        TItemGuiaEquipe &i = Procedimento(g.ProcedimentosRealizados, k, QStringLiteral("CIRURGIA %1.%2").arg(n).arg(k));
        // Exactly one member per procedure, named after the guide and the row.
        Membro(i, QStringLiteral("CIRURGIÃO %1.%2").arg(n).arg(k));
    }
    // Only the first guide gets an issue date, so a lot of two or more holds guides with and
    // without one, and a date carried over to the second would show.
    if (n == 1) g.DataEmissaoGuia = QDate(2026, 4, 6);
    return g;
}

inline TGuiaResumoInternacao &Resumo(TGuiaResumoInternacaoList &lista, int n, int diagnosticos, int declaracoes,
                                     std::vector<int> despesas = {})
{
    TGuiaResumoInternacao &g = *lista.Add();
    Comuns(g, QStringLiteral("RI"), n);
    g.NumeroGuiaSolicitacao = QStringLiteral("SOLIC%1").arg(n);
    g.CaraterAtendimento = QStringLiteral("1");
    g.TipoFaturamento = QStringLiteral("4");
    g.DataIniFaturamento = QDate(2026, 3, 1);
    g.HoraIniFaturamento = QTime(7, 0, 0);
    g.DataFimFaturamento = QDate(2026, 3, 4);
    g.HoraFimFaturamento = QTime(12, 0, 0);
    g.TipoInternacao = QStringLiteral("1");
    g.RegimeInternacao = QStringLiteral("1");
    // Guide 1 gets K10, K11 and so on, guide 2 gets K20, K21. The codes stay distinct between
    // guides while both numbers have one digit. A count of 0 leaves the list empty.
    for (int k = 0; k < diagnosticos; ++k) g.Diagnostico << QStringLiteral("K%1%2").arg(n).arg(k);
    for (int k = 0; k < declaracoes; ++k) {
        // One entry per declaration, with its three numbers built from the guide and the row:
        // DN10, R10 and DO10 for the first one of guide 1.
        TDeclaracaoInternacao &d = *g.Declaracoes.Add();
        d.DeclaracaoNascido = QStringLiteral("DN%1%2").arg(n).arg(k);
        d.DiagnosticoObito = QStringLiteral("R%1%2").arg(n).arg(k);
        d.DeclaracaoObito = QStringLiteral("DO%1%2").arg(n).arg(k);
        d.IndicacaoDORN = QStringLiteral("N");
    }
    g.IndicadorAcidente = QStringLiteral("9");
    g.MotivoEncerramento = QStringLiteral("12");
    // The inner call adds the procedure and returns it, and the outer call puts one member in its
    // team. The guide always has this single procedure.
    Membro(Procedimento(g.Procedimentos, 1, QStringLiteral("DIÁRIA %1").arg(n)), QStringLiteral("CLÍNICO %1").arg(n));
    // The amount is 100 for every expense here, so only the text, the kind and the count tell the
    // rows apart.
    for (size_t k = 1; k <= despesas.size(); ++k)
        Despesa(g.Despesas, despesas[k - 1], QStringLiteral("DESPESA %1.%2").arg(n).arg(k), Currency::fromUnits(100));
    return g;
}

// Dental guide n; with an annex number when comAnexo, teeth 18 "A" and 55 "H".
inline TGuiaOdonto &Odonto(TGuiaOdontoList &lista, int n, bool comAnexo)
{
    TGuiaOdonto &g = *lista.Add();
    Comuns(g, QStringLiteral("OD"), n);
    // Comuns filled the general beneficiary, but a dental guide carries its patient in
    // BeneficiarioOdonto. Without this the guide would hold two patients, PACIENTE n and SORRISO
    // n.
    g.Beneficiario.Clear();
    g.NumeroGuiaPrincipal = QStringLiteral("ODP%1").arg(n);
    TBeneficiarioOdonto &b = g.BeneficiarioOdonto;
    b.NumeroCarteira = QStringLiteral("55443%1").arg(n);
    b.AtendimentoRN = QStringLiteral("N");
    b.Nome = QStringLiteral("SORRISO %1").arg(n);
    b.Plano = QStringLiteral("PLANO %1").arg(n);
    b.Empresa = QStringLiteral("EMPRESA %1").arg(n);
    b.Telefone = QStringLiteral("1133334444");
    b.Titular = QStringLiteral("TITULAR %1").arg(n);
    g.ProfissionalExecutante.Nome = QStringLiteral("DRA EXECUTANTE %1").arg(n);
    g.ProfissionalExecutante.NumeroConselho = QStringLiteral("CRO3");
    g.ProfissionalExecutante.UFConselho = QStringLiteral("RJ");
    g.ProfissionalExecutante.CBOS = QStringLiteral("223208");
    g.ProfissionalSolicitante.Nome = QStringLiteral("DR SOLICITANTE %1").arg(n);
    // Only the council data is added. The operator code, name and CNES set by Comuns stay in force
    // for this provider.
    g.Executante.NumeroConselho = QStringLiteral("CRO2");
    g.Executante.UFConselho = QStringLiteral("MG");
    // The two rows are opposites: the first names a tooth and no region and is authorised, the
    // second names a region and no tooth and is not.
    const struct {
        const char *dente, *regiao;
        bool autorizado;
    } itens[] = {{"11", "", true}, {"", "AS", false}};
    for (const auto &it : itens) {
        TItemGuiaOdonto &i = *g.Procedimentos.Add();
        // Read after Add, so the rows count 1 and 2 and their codes end in the same digit:
        // 81000491 and 81000492.
        i.Sequencia = g.Procedimentos.Count();
        i.Procedimento.Tabela = 22;
        i.Procedimento.Codigo = QStringLiteral("8100049%1").arg(i.Sequencia);
        i.Procedimento.Descricao = QStringLiteral("RESTAURAÇÃO %1.%2").arg(n).arg(i.Sequencia);
        i.CodDente = QString::fromLatin1(it.dente);
        i.CodRegiao = QString::fromLatin1(it.regiao);
        i.QuantidadeExecutada = 1;
        i.QuantidadeUS = Currency::fromScaled(1250, 2);
        i.ValorProcedimento = Currency::fromScaled(8990, 2);
        i.Autorizado = it.autorizado;
        i.DataExecucao = QDate(2026, 3, 10);
    }
    g.DataTerminoTratamento = QDate(2026, 3, 20);
    g.TipoAtendimento = QStringLiteral("1");
    g.TipoFaturamento = QStringLiteral("4");
    // Without an annex SituacaoInicial is left as it was created, so a lot can mix guides with and
    // without one.
    if (comAnexo) {
        TSituacaoInicial &s = g.SituacaoInicial;
        s.NumeroGuiaAnexo = QStringLiteral("AN%1").arg(n);
        // Ties the annex to its guide. It reads the number that Comuns set, so it has to come
        // after that call.
        s.NumeroGuiaReferenciada = g.NumeroGuiaPrestador;
        s.NumeroGuiaOperadora = QStringLiteral("OPA%1").arg(n);
        // Adds three records, not two: tooth 18 comes twice, first with A and then with C, and
        // tooth 55 stands between them. A reader of the list therefore meets a repeated tooth that
        // isn't next to its first record.
        for (const auto &[dente, condicao] : {std::pair{"18", "A"}, std::pair{"55", "H"}, std::pair{"18", "C"}}) {
            TSituacaoClinica &c = *s.SituacaoClinica.Add();
            c.ElementoDentario = QString::fromLatin1(dente);
            c.CondicaoClinica = QString::fromLatin1(condicao);
        }
        // Guide 1 writes the flag in lower case and the others with a capital, so a lot of two
        // guides carries both spellings.
        s.doencaPeriodontal = n == 1 ? QStringLiteral("true") : QStringLiteral("True");
        s.alteracaoTecidoMole = QStringLiteral("false");
        s.observacao = QStringLiteral("ANEXO DA GUIA %1").arg(n);
    }
    return g;
}

// Written by the writers of the version and read back by the lot's decoder.
template <typename TDecoder, typename TWriter, typename TList>
void IdaEVolta(const TList &escritas, TList &lidas, int versao = 430)
{
    // The ASSERTs need this function to return void. A failure leaves only this function and the
    // calling test goes on, so a test that then indexes lidas should first check for a fatal
    // failure.
    const QString xml = LoteEscrito<TList, TWriter>(versao, escritas);
    // The schema check comes before decoding, so badly written XML is reported with its schema
    // errors instead of showing up later as missing values.
    ASSERT_TRUE(ErrosXSD(xml, VersaoTISSArquivo(versao)).isEmpty()) << ErrosXSD(xml, VersaoTISSArquivo(versao)).toStdString();
    const auto doc = DocumentoDe(xml);
    DecodificarLote<TDecoder>(*doc, lidas);
    // Only the number of guides is compared here. Whether their fields survived the trip is for
    // the calling test to check.
    ASSERT_EQ(lidas.Count(), escritas.Count());
}

} // namespace layouts_teste

#include "reports/uqrLayoutsLote.h"

namespace layouts_teste {

// The layouts the lot preview of the type shows, bound to the guides with
// the flags (all guides when none are given), as the preview binds them.
template <typename TLista>
std::vector<std::unique_ptr<TqrTemplate>> LayoutsDoLote(TTipoGuia tipo, TLista &guias, TIntegerArray flags = {})
{
    auto layouts = TRegistroLayoutsLote::Cria(tipo);
    // One flag per guide: a list of three becomes {1, 1, 1}. The array is passed by value, so the
    // caller's own flags don't change. For an empty list it simply stays empty.
    if (flags.empty()) flags.assign(size_t(guias.Count()), 1);
    for (auto &l : layouts) {
        // The layouts arrive as plain templates, and the cast finds the interface for this list
        // type. A layout made for another type gives null, which is recorded as a failure under
        // its title and then skipped, so the remaining layouts are still bound.
        auto *vinculo = dynamic_cast<IqrLayoutLote<TLista> *>(l.get());
        EXPECT_TRUE(vinculo) << l->ReportTitle.toStdString();
        if (!vinculo) continue;
        // The flags are set before the model, so the layout already knows which guides to show
        // when it receives the list.
        vinculo->setIntervalo(flags);
        vinculo->setModel(&guias);
    }
    // The caller owns the layouts but not the guides in them, so guias must still exist when they
    // are prepared. A layout that failed the cast is returned too, unbound.
    return layouts;
}

// The text of every item of the page named so ("Campo10"), in print order.
inline QStringList Textos(const TqrPreparedReport &r, const QString &nome) { return r.TextsOf(nome); }

} // namespace layouts_teste
