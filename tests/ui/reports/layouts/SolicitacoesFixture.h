/*
 * Builds fixed, repeatable test data for request and annex objects owned by the caller. Small
 * helpers return values by copy, and the larger functions take an object by reference and assign
 * its fields, calling the helpers for the parts that several forms share. Annexes start from one
 * common block, to which the two cancer treatments add a second; the requests draw on the same
 * beneficiary, contractor and professional instead. Item lists are extended through Add and not
 * emptied first, so each object should be fresh: filling one twice would double its items.
 */
#pragma once
// Procedure requests and clinical annexes as the request screens fill them,
// for the paper forms: each value is told apart from the others, names
// carry accents and free texts carry "&" and "<".

#include "tiss/model/uAnexo.h"
#include "tiss/model/uSolicitacao.h"

#include <QDate>

namespace solicitacoes_teste {

// The result of parse is dereferenced at once, so the text must be a number that parses. Callers
// write a decimal point and one or two decimals, as in "1234.5" and "70.50".
inline Currency Valor(const char *t) { return *Currency::parse(QString::fromLatin1(t)); }

// Sets three fields and leaves the rest as the constructor made them. Callers here pass table 20
// for drugs, 19 for the OPME plates and 22 for the other procedures.
inline TProcedimento Procedimento(int tabela, const QString &codigo, const QString &descricao)
{
    TProcedimento p;
    p.Tabela = tabela;
    p.Codigo = codigo;
    p.Descricao = descricao;
    return p;
}

// Derives the identifying texts from numero, so two annexes on one form can be told apart, and so
// can the fields of a single annex: "AQ-1" gives GP-AQ-1, REF-AQ-1, OPE-AQ-1, SENHA-AQ-1 and
// CART-AQ-1. The register, the dates and the provider are the same for each annex.
inline void Base(TAnexoBase &a, const QString &numero)
{
    a.RegistroANS = 309222;
    a.NumeroGuiaAnexo = numero;
    a.NumeroGuiaPrestador = QStringLiteral("GP-") + numero;
    a.NumeroGuiaReferenciada = QStringLiteral("REF-") + numero;
    a.NumeroGuiaOperadora = QStringLiteral("OPE-") + numero;
    a.DataSolicitacao = QDate(2026, 11, 2);
    a.Senha = QStringLiteral("SENHA-") + numero;
    a.DataAutorizacao = QDate(2026, 11, 3);
    a.Beneficiario.NumeroCarteira = QStringLiteral("CART-") + numero;
    a.Beneficiario.Nome = QStringLiteral("Inês Conceição & <Ávila> ") + numero;
    a.Beneficiario.NomeSocial = QStringLiteral("Social ") + numero;
    a.Beneficiario.AtendimentoRN = QStringLiteral("N");
    a.Prestador.Nome = QStringLiteral("Dr. Ênio & <Filho>");
    a.Prestador.Telefone = QStringLiteral("1133334444");
    a.Prestador.Email = QStringLiteral("enio@example.com");
}

// The part shared by chemotherapy and radiotherapy. It touches none of the fields set by Base, so
// the two may run in either order. The diagnosis and surgery dates differ from each other and from
// the request and authorisation dates, so a date printed in the wrong box shows up.
inline void Oncologico(TAnexo &a)
{
    a.DataDiagnostico = QDate(2026, 10, 1);
    a.Diagnostico = QStringList{QStringLiteral("C501"), QStringLiteral("C772")};
    a.Estadiamento = 2;
    a.Finalidade = 1;
    a.ECOG = 3;
    a.Historico = QStringLiteral("Carcinoma & <ductal>");
    a.Informacoes = QStringLiteral("Sem alergias");
    a.Cirurgia = QStringLiteral("Mastectomia");
    a.DataCirurgia = QDate(2026, 9, 1);
    a.Beneficiario.Peso = Valor("70.50");
    a.Beneficiario.Altura = Valor("165.00");
    a.Beneficiario.SuperficieCorporal = Valor("1.78");
    a.Beneficiario.Idade = 52;
    a.Beneficiario.Sexo = QStringLiteral("3");
}

// Drug n is "DROGA n", code 9000000n, dose n,25.
inline void Quimioterapia(TAnexoQuimioterapia &a, int drogas, const QString &numero = QStringLiteral("AQ-1"))
{
    Base(a, numero);
    Oncologico(a);
    // Three different digits, so that boxes printed in the wrong order are noticed.
    a.Tumor = 1;
    a.Nodulo = 2;
    a.Metastase = 3;
    a.TipoQuimio = 2;
    a.PlanoTerapeutico = QStringLiteral("AC-T & <dose densa>");
    for (int k = 1; k <= drogas; ++k) {
        TItemAnexoQuimioterapia *d = a.DrogasSolicitadas.Add();
        // The remainder keeps the day between 10 and 24 however many drugs are asked for, so the
        // date is always valid: drug 1 falls on the 11th, drug 14 on the 24th and drug 15 on the
        // 10th.
        d->Data = QDate(2026, 11, 10 + k % 15);
        // The counter is padded with zeros to seven digits after the 9, which keeps the code at
        // eight digits for long lists too: drug 12 becomes 90000012.
        d->Procedimento = Procedimento(20, QStringLiteral("9%1").arg(k, 7, 10, QLatin1Char('0')),
                                       QStringLiteral("DROGA %1").arg(k));
        // The amount is given as an integer with two decimal places, which avoids floating point:
        // drug 3 gives 325, that is 3.25.
        d->Quantidade = Currency::fromScaled(100 * k + 25, 2);
        d->Unidade = 3;
        d->ViaAdministracao = QStringLiteral("06");
        d->Frequencia = 2;
    }
    a.AreaIrradiada = QStringLiteral("Mama esquerda");
    a.DataIrradiacao = QDate(2026, 8, 1);
    a.NumeroCiclos = 6;
    a.CicloAtual = 1;
    a.DiasCicloAtual = 21;
    a.IntervaloCiclos = 28;
    a.Observacao = QStringLiteral("Obs quimio & <q>");
}

// Fills both shared blocks, then the radiotherapy fields. The earlier chemotherapy appears here as
// a text and a date, not as a list of drugs.
inline void Radioterapia(TAnexoRadioterapia &a, int procedimentos, const QString &numero = QStringLiteral("AR-1"))
{
    Base(a, numero);
    Oncologico(a);
    a.DiagnosticoImagem = 2;
    a.Quimioterapia = QStringLiteral("Esquema AC");
    a.DataQuimioterapia = QDate(2026, 7, 1);
    for (int k = 1; k <= procedimentos; ++k) {
        TItemAnexoRadioterapia *p = a.ProcedimentosComplementares.Add();
        p->Data = QDate(2026, 11, 20);
        // The counter is appended without padding, so the code has eight digits for items 1 to 9
        // only; a tenth would get 410010110.
        p->Procedimento = Procedimento(22, QStringLiteral("4100101%1").arg(k), QStringLiteral("PLANEJAMENTO %1").arg(k));
        p->Quantidade = Currency::fromUnits(k);
    }
    a.NumeroCampos = 4;
    a.DoseCampo = 200;
    a.DoseTotal = 5000;
    a.Duracao = 25;
    a.DataInicioPrevisto = QDate(2026, 12, 1);
    a.Observacao = QStringLiteral("Obs radio & <r>");
}

// Uses Base alone, so the diagnosis, staging and body measurements stay as the caller's object had
// them.
inline void OPME(TAnexoOrteseProteseMedicamento &a, int itens, const QString &numero = QStringLiteral("AO-1"))
{
    Base(a, numero);
    a.Justificativa = QStringLiteral("Fratura & <exposta>");
    a.Especificacao = QStringLiteral("Placa de titânio");
    for (int k = 1; k <= itens; ++k) {
        TItemAnexoOrteseProteseMedicamento *i = a.OrteseProteseMedicamentoSolicitadas.Add();
        // As with radiotherapy, the unpadded counter keeps this code at eight digits up to item 9.
        i->Procedimento = Procedimento(19, QStringLiteral("7000000%1").arg(k), QStringLiteral("PLACA %1").arg(k));
        i->OpcaoFabricante = k;
        // Requested and authorised figures differ in both quantity and value, so a form that swaps
        // the two columns is caught.
        i->QuantidadeSolicitada = Currency::fromUnits(2);
        i->QuantidadeAutorizada = Currency::fromUnits(1);
        i->ValorSolicitado = Valor("1500.75");
        i->ValorAutorizado = Valor("1234.5");
        i->RegistroANVISA = QStringLiteral("8000000000%1").arg(k);
        i->CodigoFabricante = QStringLiteral("REF&<%1").arg(k);
        i->AutorizacaoFuncionamento = QStringLiteral("AF12%1").arg(k);
    }
    a.Observacao = QStringLiteral("Obs opme & <o>");
}

// The requesting professional of the SP/SADT, admission and extension requests. Odonto writes its
// own, with another council.
inline TPrestadorServico Profissional()
{
    TPrestadorServico p;
    p.Nome = QStringLiteral("Dra. Lúcia & <Sá>");
    p.SiglaConselho = QStringLiteral("CRM");
    p.NumeroConselho = QStringLiteral("12345");
    p.UFConselho = QStringLiteral("SP");
    p.CBOS = QStringLiteral("225125");
    return p;
}

// Sets a code and a name only; the council fields stay as constructed, since those belong to
// Profissional.
inline TPrestadorServico Contratado()
{
    TPrestadorServico p;
    p.CodigoOperadora = QStringLiteral("4068");
    p.Nome = QStringLiteral("Clínica São José & <Filhos>");
    return p;
}

// Returns a fresh copy, so a caller may change its own beneficiary without affecting another.
// SituacaoInicial passes a different card number and then replaces the name.
inline TBeneficiario Beneficiario(const QString &carteira = QStringLiteral("0012345678"))
{
    TBeneficiario b;
    b.NumeroCarteira = carteira;
    b.AtendimentoRN = QStringLiteral("N");
    b.Nome = QStringLiteral("Inês Conceição & <Ávila>");
    b.NumeroCNS = QStringLiteral("123456789012345");
    b.ValidadeCarteira = QDate(2027, 12, 31);
    return b;
}

// Item n: "EXAME n", code 4030101n, n of it.
inline void Itens(TItemSolicitacaoList &l, int n)
{
    for (int k = 1; k <= n; ++k) {
        TItemSolicitacao *i = l.Add();
        // Padded like the drug codes: item 1 is 40000001 and item 12 is 40000012.
        i->Procedimento = Procedimento(22, QStringLiteral("4%1").arg(k, 7, 10, QLatin1Char('0')), QStringLiteral("EXAME %1").arg(k));
        // Keeps the quantity between 1 and 99, at most two digits, for a list of any length: item
        // 1 gets 2, item 98 gets 99 and item 99 starts again at 1.
        i->Quantidade = Currency::fromUnits(k % 99 + 1);
    }
}

// The item count is a parameter so that a test can ask for a longer list than the default three.
inline void SPSADT(TSolicitacaoSPSADT &s, int itens = 3)
{
    s.RegistroANS = 309222;
    s.NumeroGuiaPrestador = QStringLiteral("SP&<1");
    s.GuiaPrincipal = QStringLiteral("P-7");
    s.TipoEtapaAutorizacao = 1;
    s.Beneficiario = Beneficiario();
    s.ContratadoSolicitante = Contratado();
    s.ProfissionalSolicitante = Profissional();
    s.CaraterAtendimento = QStringLiteral("1");
    s.DataSolicitacao = QDate(2026, 11, 1);
    s.IndicacaoClinica = QStringLiteral("Dor & <febre>");
    Itens(s.Procedimentos, itens);
    s.Executante.CodigoOperadora = QStringLiteral("88");
    s.Executante.Nome = QStringLiteral("Laboratório & <Lab>");
    s.Executante.CNES = QStringLiteral("1234567");
    s.Observacao = QStringLiteral("Observação & <x>");
}

// The item count is fixed at two. The hospital has a code and name of its own, so it can't be
// mistaken for the requesting contractor.
inline void Internacao(TSolicitacaoInternacao &s)
{
    s.RegistroANS = 309222;
    s.NumeroGuiaPrestador = QStringLiteral("IN&<1");
    s.TipoEtapaAutorizacao = 2;
    s.Beneficiario = Beneficiario();
    s.ContratadoSolicitante = Contratado();
    s.ProfissionalSolicitante = Profissional();
    s.HospitalSolicitado.CodigoOperadora = QStringLiteral("H1");
    s.HospitalSolicitado.Nome = QStringLiteral("Hospital & <Central>");
    s.DataProvavelInternacao = QDate(2026, 11, 5);
    s.CaraterAtendimento = QStringLiteral("1");
    s.TipoInternacao = QStringLiteral("2");
    s.RegimeInternacao = QStringLiteral("1");
    s.QtdeDiariasSolicitadas = 3;
    s.IndicadorOPME = true;
    s.IndicacaoClinica = QStringLiteral("Cirurgia & <eletiva>");
    s.Diagnostico = QStringList{QStringLiteral("K40")};
    s.IndicadorAcidente = QStringLiteral("9");
    Itens(s.Procedimentos, 2);
    s.DataSolicitacao = QDate(2026, 11, 1);
    s.Observacao = QStringLiteral("Obs & <i>");
}

inline void Prorrogacao(TSolicitacaoProrrogacao &s, int itens = 12)
{
    // In this request the register is reached through Origem, unlike the others, which hold it
    // directly.
    s.Origem.RegistroANS = 309222;
    s.NumeroGuiaPrestador = QStringLiteral("PR&<1");
    // The same number that Internacao gives its own guide, so the extension refers to that
    // admission.
    s.NumeroGuiaPrincipal = QStringLiteral("IN&<1");
    s.Beneficiario = Beneficiario();
    s.ContratadoSolicitante = Contratado();
    s.ProfissionalSolicitante = Profissional();
    s.QtdeDiarias = 2;
    s.TipoAcomodacao = 2;
    s.IndicacaoClinica = QStringLiteral("Complicação & <pós>");
    Itens(s.Procedimentos, itens);
    s.DataSolicitacao = QDate(2026, 11, 8);
    s.Observacao = QStringLiteral("Obs & <p>");
}

// The counter n goes into the guide numbers, card, name and note, so several annexes can share a
// test: 1 gives SI-1, OD-1, OP1 and card 771.
inline void SituacaoInicial(TSituacaoInicial &s, int n)
{
    s.RegistroANS = 309222;
    s.NumeroGuiaAnexo = QStringLiteral("SI-%1").arg(n);
    s.NumeroGuiaReferenciada = QStringLiteral("OD-%1").arg(n);
    s.NumeroGuiaOperadora = QStringLiteral("OP%1").arg(n);
    s.Beneficiario = Beneficiario(QStringLiteral("77%1").arg(n));
    s.Beneficiario.Nome = QStringLiteral("Sorriso %1").arg(n);
    // Two teeth with the same condition, so only the tooth number tells the entries apart.
    for (const char *dente : {"11", "21"}) {
        TSituacaoClinica *c = s.SituacaoClinica.Add();
        c->ElementoDentario = QString::fromLatin1(dente);
        c->CondicaoClinica = QStringLiteral("C");
    }
    // These two flags are texts, not booleans, hence the quoted word.
    s.doencaPeriodontal = QStringLiteral("false");
    s.alteracaoTecidoMole = QStringLiteral("false");
    s.observacao = QStringLiteral("Obs anexo %1").arg(n);
}

inline void Odonto(TSolicitacaoOdonto &s)
{
    s.RegistroANS = 309222;
    s.NumeroGuiaPrestador = QStringLiteral("OD&<1");
    s.NumeroGuiaPrincipal = QStringLiteral("OD0");
    TBeneficiarioOdonto &b = s.BeneficiarioOdonto;
    // The cast assigns only the TBeneficiario part of the dental beneficiary. The dental fields
    // below aren't part of that copy and are set one by one.
    static_cast<TBeneficiario &>(b) = Beneficiario();
    // Must follow the copy above, which brings in 31 December 2027; here the card is left with no
    // expiry date.
    b.ValidadeCarteira = QDate();
    b.Plano = QStringLiteral("Plano & <Ouro>");
    b.Empresa = QStringLiteral("Empresa & <SA>");
    b.Telefone = QStringLiteral("1199998888");
    b.Titular = QStringLiteral("Titular & <T>");
    // Requester, executing contractor and executing professional share the council CRO but have
    // numbers 555, 556 and 557 and states RJ, SP and MG, so a mix-up between them shows.
    s.ProfissionalSolicitante.Nome = QStringLiteral("Dr. Dente & <D>");
    s.ProfissionalSolicitante.SiglaConselho = QStringLiteral("CRO");
    s.ProfissionalSolicitante.NumeroConselho = QStringLiteral("555");
    s.ProfissionalSolicitante.UFConselho = QStringLiteral("RJ");
    s.ProfissionalSolicitante.CBOS = QStringLiteral("223208");
    s.Executante.CodigoOperadora = QStringLiteral("E1");
    s.Executante.Nome = QStringLiteral("Clínica & <Sorriso>");
    s.Executante.SiglaConselho = QStringLiteral("CRO");
    s.Executante.NumeroConselho = QStringLiteral("556");
    s.Executante.UFConselho = QStringLiteral("SP");
    s.Executante.CNES = QStringLiteral("7654321");
    s.ProfissionalExecutante.Nome = QStringLiteral("Dra. Raiz & <R>");
    s.ProfissionalExecutante.SiglaConselho = QStringLiteral("CRO");
    s.ProfissionalExecutante.NumeroConselho = QStringLiteral("557");
    s.ProfissionalExecutante.UFConselho = QStringLiteral("MG");
    s.ProfissionalExecutante.CBOS = QStringLiteral("223208");
    for (int k = 0; k < 2; ++k) {
        TItemSolicitacaoOdonto *i = s.Procedimentos.Add();
        // Both items carry the same code; the description, ending in 1 or 2, tells them apart.
        i->Procedimento = Procedimento(22, QStringLiteral("81000065"), QStringLiteral("Consulta odontológica %1").arg(k + 1));
        // The first item names a tooth and faces but no region, the second a region alone, so both
        // ways of filling these columns are covered, blanks included.
        i->CodDente = k ? QString() : QStringLiteral("11");
        i->CodRegiao = k ? QStringLiteral("AS") : QString();
        i->Face = k ? QString() : QStringLiteral("OV");
        i->Quantidade = Currency::fromUnits(1);
        // With a quantity of 1 each, the two items add up to 15.50 US, a value of 1150.00 and a
        // franchise of 20.00.
        i->QuantidadeUS = Valor(k ? "3.00" : "12.50");
        i->ValorProcedimento = Valor(k ? "50.00" : "1100.00");
        i->ValorFranquia = Valor("10.00");
        // Only the first item is authorised, which gives one row of each kind.
        i->Autorizado = k == 0;
        i->DataExecucao = QDate(2026, 11, 12);
    }
    s.DataTerminoTratamento = QDate(2026, 12, 20);
    s.TipoAtendimento = QStringLiteral("1");
    s.Observacao = QStringLiteral("Obs & <o>");
    // Calls the function above on the member of the same name. The annex gets its own beneficiary,
    // "Sorriso 1" with card 771, not the one set on this request.
    SituacaoInicial(s.SituacaoInicial, 1);
}

} // namespace solicitacoes_teste
