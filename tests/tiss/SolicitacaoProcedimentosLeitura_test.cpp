// Reading of the procedure requests and of the annex lots: what the writers
// here produce reads back as written, in every version, under any prefix.

#include "LeituraFixture.h"
#include "SolicitacoesTeste.h"
#include "tiss/model/uVersaoTISS.h"
#include "tiss/readers/uErrosLeitura.h"
#include "tiss/readers/uLoteAnexosDecoder.h"
#include "tiss/readers/uSolicitacaoProcedimentoXMLReader.h"
#include "tiss/writers/uLoteAnexosEncoder.h"
#include "tiss/writers/uLoteGuiasEncoder.h"
#include "tiss/writers/uSituacaoInicialGuiaXmlWriter.h"
#include "tiss/writers/uSolicitacaoXmlWriter.h"

#include <functional>

namespace {

using SolicitacoesTeste::Contexto;
using SolicitacoesTeste::Envelope;



// corpo is the XML that one of the request writers made for the same versao; the encoder supplies
// the message around it. Use one version for both, or the message and its body will disagree and
// the schema check will fail.
QString pedido(int versao, const QString &corpo)
{
    TSolicitacaoProcedimentosEncoder e(Contexto(versao));
    e.GuiasTISS = corpo;
    return Envelope(e);
}

// anexos must already carry the element that wraps each annex, for example
// ans:anexoSolicitacaoQuimio, because the annex writers give the inside and the callers add the
// wrapper. Several annexes may be joined in one string.
QString loteAnexos(int versao, const QString &anexos)
{
    TLoteAnexosEncoder e(Contexto(versao));
    e.NumeroLote = 15;
    e.AnexosTISS = anexos;
    return Envelope(e);
}

// The parse result is dereferenced at once, so t has to be a literal that parses, such as "70.50".
Currency dinheiro(const char *t) { return *Currency::parse(QString::fromLatin1(t)); }

// The code is plain ASCII, but the description goes through fromUtf8 because callers pass accented
// text such as "Consulta odontológica", which fromLatin1 would garble.
TProcedimento procedimento(int tabela, const char *codigo, const char *descricao)
{
    TProcedimento p;
    p.Tabela = tabela;
    p.Codigo = QString::fromLatin1(codigo);
    p.Descricao = QString::fromUtf8(descricao);
    return p;
}

// The name mixes accents with &, < and >. A writer that did not escape them, or a reader that did
// not turn them back, would break the round trip. The other sample texts in these helpers use the
// same trick.
TPrestadorServico profissional()
{
    TPrestadorServico p;
    p.Nome = QStringLiteral("Dra. Lúcia & <Sá>");
    p.SiglaConselho = QStringLiteral("CRM");
    p.NumeroConselho = QStringLiteral("12345");
    p.UFConselho = QStringLiteral("SP");
    p.CBOS = QStringLiteral("225125");
    return p;
}

// Fills what the three kinds of annex share. numero is the annex's own number and differs by kind
// (AQ-1, AR-1, AO-1), so a mix-up between the annexes of one request shows in the text.
void preencherBase(TAnexoBase &a, const char *numero)
{
    a.RegistroANS = 309222;
    a.NumeroGuiaAnexo = QString::fromLatin1(numero);
    a.NumeroGuiaReferenciada = QStringLiteral("G&<1");
    a.NumeroGuiaOperadora = QStringLiteral("OP-9");
    a.DataSolicitacao = QDate(2026, 11, 2);
    a.Senha = QStringLiteral("S&<1");
    a.DataAutorizacao = QDate(2026, 11, 3);
    // The cast assigns the TBeneficiario part alone. The annex's beneficiary is a wider type, and
    // the fields it adds keep their values.
    static_cast<TBeneficiario &>(a.Beneficiario) = SolicitacoesTeste::Beneficiario();
    a.Prestador.Nome = QStringLiteral("Dr. Ênio & <Filho>");
    a.Prestador.Telefone = QStringLiteral("1133334444");
    a.Prestador.Email = QStringLiteral("enio@example.com");
}

// Shared by the chemotherapy and radiotherapy annexes. It takes the common TAnexo base, so a field
// set here has to be one that both kinds have.
void preencherOncologico(TAnexo &a)
{
    a.DataDiagnostico = QDate(2026, 10, 1);
    // Two codes, not one, so that a reader that keeps just the first or the last diagnosis fails.
    a.Diagnostico = QStringList{QStringLiteral("C50"), QStringLiteral("C77")};
    a.Estadiamento = 2;
    a.Finalidade = 1;
    a.ECOG = 1;
    a.Historico = QStringLiteral("Carcinoma & <ductal>");
    a.Informacoes = QStringLiteral("Sem alergias");
    a.Cirurgia = QStringLiteral("Mastectomia");
    a.DataCirurgia = QDate(2026, 9, 1);
    a.Beneficiario.Peso = dinheiro("70.50");
    a.Beneficiario.Altura = dinheiro("165.00");
    a.Beneficiario.SuperficieCorporal = dinheiro("1.78");
    a.Beneficiario.Idade = 52;
    a.Beneficiario.Sexo = QStringLiteral("3");
}

// The preencher overloads are chosen by model type, which lets the templates below fill any model
// with the same call. Lists are filled with Add, so a second call on a model that was not emptied
// doubles its items; the tests depend on that to notice a decoder that forgets to clear.
void preencher(TAnexoQuimioterapia &a)
{
    preencherBase(a, "AQ-1");
    preencherOncologico(a);
    a.Tumor = 2;
    a.Nodulo = 1;
    a.Metastase = 3;   // the schema's codes are 1, 2, 3 (8 and 9 later)
    a.TipoQuimio = 1;
    a.PlanoTerapeutico = QStringLiteral("AC-T & <dose densa>");
    // The two drugs differ in date, code and quantity: the first is 90000001 on 10 November with
    // 1.50, the second 90000002 on 11 November with 2.25. Swapped or repeated entries therefore
    // change the written text.
    for (int k = 0; k < 2; ++k) {
        TItemAnexoQuimioterapia *d = a.DrogasSolicitadas.Add();
        d->Data = QDate(2026, 11, 10 + k);
        d->Procedimento = procedimento(20, k ? "90000002" : "90000001", "Doxorrubicina");
        d->Quantidade = dinheiro(k ? "2.25" : "1.50");
        d->Unidade = 3;
        d->ViaAdministracao = QStringLiteral("06");
        d->Frequencia = 2;
    }
    a.AreaIrradiada = QStringLiteral("Mama");
    a.DataIrradiacao = QDate(2026, 8, 1);
    a.NumeroCiclos = 6;
    a.CicloAtual = 1;
    a.DiasCicloAtual = 21;
    a.IntervaloCiclos = 21;
    a.Observacao = QStringLiteral("Obs & <q>");
}

void preencher(TAnexoRadioterapia &a)
{
    preencherBase(a, "AR-1");
    preencherOncologico(a);
    a.DiagnosticoImagem = 2;
    a.Quimioterapia = QStringLiteral("AC");
    a.DataQuimioterapia = QDate(2026, 7, 1);
    // This list is the one subject to a version cut: the test of special cases reads it at 3.20
    // and expects it to be ignored once the message names 3.03.01.
    TItemAnexoRadioterapia *p = a.ProcedimentosComplementares.Add();
    p->Data = QDate(2026, 11, 20);
    p->Procedimento = procedimento(22, "41001010", "Planejamento");
    p->Quantidade = dinheiro("1.00");
    a.NumeroCampos = 4;
    a.DoseCampo = 200;
    a.DoseTotal = 5000;
    a.Duracao = 25;
    a.DataInicioPrevisto = QDate(2026, 12, 1);
    a.Observacao = QStringLiteral("Radio & <r>");
}

void preencher(TAnexoOrteseProteseMedicamento &a)
{
    preencherBase(a, "AO-1");
    a.Justificativa = QStringLiteral("Fratura & <exposta>");
    a.Especificacao = QStringLiteral("Placa de titânio");
    TItemAnexoOrteseProteseMedicamento *i = a.OrteseProteseMedicamentoSolicitadas.Add();
    i->Procedimento = procedimento(19, "70000001", "Placa");
    i->OpcaoFabricante = 1;
    i->QuantidadeSolicitada = dinheiro("2.00");
    i->ValorSolicitado = dinheiro("1500.75");
    i->RegistroANVISA = QStringLiteral("80000000001");
    i->CodigoFabricante = QStringLiteral("REF&<1");
    i->AutorizacaoFuncionamento = QStringLiteral("AF123");
    a.Observacao = QStringLiteral("OPME & <o>");
}

// Items 0 and 2 share the code 40301010 and differ by quantity (1 and 3), while item 1 has
// 40302016 and quantity 2. A reader that merged equal codes or changed the order would be caught.
void preencherItens(TItemSolicitacaoList &l)
{
    for (int k = 0; k < 3; ++k) {
        TItemSolicitacao *i = l.Add();
        i->Procedimento = procedimento(22, k == 1 ? "40302016" : "40301010", "Hemograma & <completo>");
        i->Quantidade = Currency::fromUnits(k + 1);
    }
}

// Fills all three annexes as well. The tests that drop containers need this, because
// cabecalhoAnexo and diagQuimio are in the message just when the annexes are.
void preencher(TSolicitacaoSPSADT &s)
{
    s.RegistroANS = 309222;
    s.NumeroGuiaPrestador = QStringLiteral("G&<1");
    s.GuiaPrincipal = QStringLiteral("P-7");
    s.CodValidacao = QStringLiteral("COD123");
    s.TipoEtapaAutorizacao = 1;
    s.Beneficiario = SolicitacoesTeste::Beneficiario();
    s.ContratadoSolicitante = SolicitacoesTeste::Prestador();
    s.ProfissionalSolicitante = profissional();
    s.CaraterAtendimento = QStringLiteral("1");
    s.DataSolicitacao = QDate(2026, 11, 1);
    s.IndicacaoClinica = QStringLiteral("Dor & <febre>");
    s.CoberturaEspecial = 1;
    preencherItens(s.Procedimentos);
    s.Executante.CodigoOperadora = QStringLiteral("88");
    s.Executante.Nome = QStringLiteral("Laboratório & <Lab>");
    s.Executante.CNES = QStringLiteral("1234567");
    preencher(s.AnexoQuimioterapia);
    preencher(s.AnexoRadioterapia);
    preencher(s.AnexoOrteseProteseMedicamento);
    s.Observacao = QStringLiteral("Observação & <x>");
}

// The OPME indicator is true and the chemotherapy one false, and the OPME annex is the one annex
// filled. Later cases change the indicator and the annex's container separately to show that they
// are read independently.
void preencher(TSolicitacaoInternacao &s)
{
    s.RegistroANS = 309222;
    s.NumeroGuiaPrestador = QStringLiteral("I&<1");
    s.CodValidacao = QStringLiteral("COD9");
    s.TipoEtapaAutorizacao = 2;
    s.Beneficiario = SolicitacoesTeste::Beneficiario();
    s.ContratadoSolicitante = SolicitacoesTeste::Prestador();
    s.ProfissionalSolicitante = profissional();
    s.HospitalSolicitado.CodigoOperadora = QStringLiteral("H1");
    s.HospitalSolicitado.Nome = QStringLiteral("Hospital & <Central>");
    s.DataProvavelInternacao = QDate(2026, 11, 5);
    s.CaraterAtendimento = QStringLiteral("1");
    s.TipoInternacao = QStringLiteral("2");
    s.RegimeInternacao = QStringLiteral("1");
    s.QtdeDiariasSolicitadas = 3;
    s.IndicadorOPME = true;
    s.IndicadorQuimio = false;
    s.IndicacaoClinica = QStringLiteral("Cirurgia & <eletiva>");
    s.Diagnostico = QStringList{QStringLiteral("K40"), QStringLiteral("K41")};
    s.IndicadorAcidente = QStringLiteral("9");
    preencherItens(s.Procedimentos);
    s.DataSolicitacao = QDate(2026, 11, 1);
    s.Observacao = QStringLiteral("Obs & <i>");
    preencher(s.AnexoOrteseProteseMedicamento);
}

void preencher(TSolicitacaoProrrogacao &s)
{
    s.Origem.RegistroANS = 309222;
    s.NumeroGuiaPrestador = QStringLiteral("PR&<1");
    s.NumeroGuiaPrincipal = QStringLiteral("I&<1");
    s.Beneficiario = SolicitacoesTeste::Beneficiario();
    // These two resets must come after the beneficiary is copied from the shared sample, since
    // that assignment overwrites the whole object.
    s.Beneficiario.AtendimentoRN.clear();
    s.Beneficiario.ValidadeCarteira = QDate();
    s.ContratadoSolicitante = SolicitacoesTeste::Prestador();
    s.ProfissionalSolicitante = profissional();
    s.QtdeDiarias = 2;
    s.TipoAcomodacao = 2;   // "01" is no code of the schema
    s.IndicacaoClinica = QStringLiteral("Complicação & <pós>");
    preencherItens(s.Procedimentos);
    s.DataSolicitacao = QDate(2026, 11, 8);
    s.Observacao = QStringLiteral("Obs & <p>");
    preencher(s.AnexoQuimioterapia);
}

// n goes into the numbers and the observation, so each situation has its own text: n = 2 gives
// SI-2, O&<2, OP2 and "Obs & <2>". Order and identity can then be checked from the written text.
void preencher(TSituacaoInicial &s, int n)
{
    s.RegistroANS = 309222;
    s.NumeroGuiaAnexo = QStringLiteral("SI-%1").arg(n);
    s.NumeroGuiaReferenciada = QStringLiteral("O&<%1").arg(n);
    s.NumeroGuiaOperadora = QStringLiteral("OP%1").arg(n);
    s.Beneficiario = SolicitacoesTeste::Beneficiario();
    // Two teeth, 11 before 21. The tests count on exactly two, both for the held list and for a
    // walk that has to stop after the first.
    for (const char *dente : {"11", "21"}) {
        TSituacaoClinica *c = s.SituacaoClinica.Add();
        c->ElementoDentario = QString::fromLatin1(dente);
        c->CondicaoClinica = QStringLiteral("C");
    }
    // The reader keeps the file's "true"/"false" where a stored annex has "S": the round trip uses "false".
    s.doencaPeriodontal = QStringLiteral("N");
    s.alteracaoTecidoMole = QStringLiteral("N");
    s.observacao = QStringLiteral("Obs & <%1>").arg(n);
}

void preencher(TSolicitacaoOdonto &s)
{
    s.RegistroANS = 309222;
    s.NumeroGuiaPrestador = QStringLiteral("OD&<1");
    s.NumeroGuiaPrincipal = QStringLiteral("OD0");
    s.CodValidacao = QStringLiteral("C77");
    TBeneficiarioOdonto &b = s.BeneficiarioOdonto;
    // Only the TBeneficiario part comes from the shared sample; plan, company, telephone and
    // holder belong to the dental type and are set below.
    static_cast<TBeneficiario &>(b) = SolicitacoesTeste::Beneficiario();
    b.ValidadeCarteira = QDate();
    b.Plano = QStringLiteral("Plano & <Ouro>");
    b.Empresa = QStringLiteral("Empresa & <SA>");
    b.Telefone = QStringLiteral("1199998888");
    b.Titular = QStringLiteral("Titular & <T>");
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
    // The first item names a tooth and a face, the second a region alone, so both forms of
    // denteRegiao are covered. Values are 100.00 and 50.00 with a franchise of 10.00 each, and
    // just the first is authorized; the total checked later rests on these numbers.
    for (int k = 0; k < 2; ++k) {
        TItemSolicitacaoOdonto *i = s.Procedimentos.Add();
        i->Procedimento = procedimento(22, "81000065", "Consulta odontológica");
        i->CodDente = k ? QString() : QStringLiteral("11");
        i->CodRegiao = k ? QStringLiteral("AS") : QString();
        i->Face = k ? QString() : QStringLiteral("OV");
        i->Quantidade = Currency::fromUnits(1);
        i->QuantidadeUS = dinheiro(k ? "3.00" : "12.50");
        i->ValorProcedimento = dinheiro(k ? "50.00" : "100.00");
        i->ValorFranquia = dinheiro("10.00");
        i->Autorizado = k == 0;
        i->DataExecucao = QDate(2026, 11, 12);
    }
    s.DataTerminoTratamento = QDate(2026, 12, 20);
    s.TipoAtendimento = QStringLiteral("1");
    s.Observacao = QStringLiteral("Obs & <o>");
    preencher(s.SituacaoInicial, 1);
}

// Writes the bare body of a model for version v, without the message around it. TFactory is one of
// the small structs below. Comparing such texts is how the round trips compare models, so a field
// that a version does not write is left out on both sides.
template <typename TModel, typename TFactory>
QString escrever(int v, const TModel &m)
{
    return TFactory::Novo(Contexto(v), &m)->AsXML();
}
// The writer factories each name their creating method differently. These structs give them one
// name, Novo, with the same arguments, so that escrever can be a single template.
struct ESPSADT {
    static auto Novo(const TStrategyContext &c, const TSolicitacaoSPSADT *m) { return TSolicitacaoSPSADTXMLWriterFactory::NewSolicitacaoSPSADTXMLWriter(c, m); }
};
struct EInternacao {
    static auto Novo(const TStrategyContext &c, const TSolicitacaoInternacao *m) { return TSolicitacaoInternacaoXmlWriterFactory::NewSolicitacaoInternacaoXmlWriter(c, m); }
};
struct EProrrogacao {
    static auto Novo(const TStrategyContext &c, const TSolicitacaoProrrogacao *m) { return TSolicitacaoProrrogacaoXMLWriterFactory::NewSolicitacaoProrrogacaoXMLWriter(c, m); }
};
struct EOdonto {
    static auto Novo(const TStrategyContext &c, const TSolicitacaoOdonto *m) { return TSolicitacaoOdontoXmlWriterFactory::NewSolicitacaoOdontoXmlWriter(c, m); }
};
struct EQuimio {
    static auto Novo(const TStrategyContext &c, const TAnexoQuimioterapia *m) { return TAnexoQuimioterapiaXmlWriterFactory::NewAnexoQuimioterapiaXmlWriter(c, m); }
};
struct ERadio {
    static auto Novo(const TStrategyContext &c, const TAnexoRadioterapia *m) { return TAnexoRadioterapiaXmlWriterFactory::NewAnexoRadioterapiaXmlWriter(c, m); }
};
struct EOPME {
    static auto Novo(const TStrategyContext &c, const TAnexoOrteseProteseMedicamento *m)
    {
        return TAnexoOrteseProteseMedicamentoXmlWriterFactory::NewAnexoOrteseProteseMedicamentoXmlWriter(c, m);
    }
};

// The document and the flag are set before Decode, and SetSolicitacao empties the model it is
// given. With itensNoDocumento the procedures stay in the document instead of being held in the
// model, so the tests that pass true keep the document in a named variable while they use the
// items.
template <typename TDecoder, typename TModel>
void decodificarPedido(const TDocumentoTISS &doc, TModel &m, bool itensNoDocumento = false)
{
    TDecoder d;
    d.SetItensNoDocumento(itensNoDocumento);
    d.setXmlDocument(doc);
    d.SetSolicitacao(&m);
    d.Decode();
}

// Annex decoders take the document and the target in the constructor, unlike the request decoders
// above. TModel may also be a list, as with TSituacaoInicialList, which receives every situation
// of the lot.
template <typename TDecoder, typename TModel>
void decodificarLote(const TDocumentoTISS &doc, TModel &m)
{
    TDecoder d(doc, &m);
    d.Decode();
}

// The same message under another prefix, in the default namespace, with CRLF line ends.
QString comPrefixo(QString xml, const QString &prefixo)
{
    // prefixo comes with its colon, because the tags need it, and chopped(1) takes it off for the
    // declaration: "tiss:" gives xmlns:tiss= and an empty prefix gives xmlns=.
    xml.replace(QStringLiteral("xmlns:ans="), prefixo.isEmpty() ? QStringLiteral("xmlns=") : QStringLiteral("xmlns:") + prefixo.chopped(1) + u'=');
    // The match includes the angle bracket, so an "ans:" inside an element's text is left as it
    // is. One of the annex tests has such a text.
    xml.replace(QStringLiteral("<ans:"), u'<' + prefixo);
    xml.replace(QStringLiteral("</ans:"), QStringLiteral("</") + prefixo);
    return xml;
}
// White space goes in only where one tag follows another directly, so values such as "Obs & <q>"
// are not altered.
QString comCRLF(QString xml) { return xml.replace(QStringLiteral("><"), QStringLiteral(">\r\n  <")); }

// The position in this list is the "forma" number in the failure traces: 0 as written, 1 with the
// tiss prefix, 2 in the default namespace, 3 with CRLF and indentation. The tests work out their
// expected count from its size, so a new form is picked up without other changes.
const QList<std::function<QString(const QString &)>> &formas()
{
    static const QList<std::function<QString(const QString &)>> f = {
        [](const QString &x) { return x; },
        [](const QString &x) { return comPrefixo(x, QStringLiteral("tiss:")); },
        [](const QString &x) { return comPrefixo(x, QString()); },
        [](const QString &x) { return comCRLF(x); },
    };
    return f;
}

// Written, read in each form, written again: the same text.
template <typename TModel, typename TWriter, typename TDecoder>
int idaEVoltaPedido(const char *nome)
{
    // One filled model is written anew for each version. The body just written is also the
    // expected value, which spares the test from knowing what each version leaves out.
    TModel escrito;
    preencher(escrito);
    int lidas = 0;
    for (int v : VersoesTISS()) {
        const QString corpo = escrever<TModel, TWriter>(v, escrito);
        const QString xml = pedido(v, corpo);
        EXPECT_EQ(ErrosXSD(xml, VersaoTISSArquivo(v)), QString()) << nome << " em " << v;
        for (int f = 0; f < formas().size(); ++f) {
            SCOPED_TRACE(testing::Message() << nome << " em " << v << ", forma " << f);
            TModel lido;
            // The target is filled before reading on purpose. If the decoder did not empty it, the
            // items already there would stay beside the ones read and the text would differ.
            preencher(lido);
            decodificarPedido<TDecoder>(*DocumentoDe(formas()[f](xml)), lido);
            // The extra parentheses are needed: without them the macro would split its arguments
            // at the comma between the template parameters.
            EXPECT_EQ((escrever<TModel, TWriter>(v, lido)), corpo);
            // Read once (the export's road), the request gives the same model.
            const auto unico = DocumentoDe(formas()[f](xml));
            // The flag has to be set before decoding, and on a document parsed for this purpose,
            // since a document in this mode gives up its content as it is read.
            unico->SetLeituraUnica(true);
            TModel lidoUmaVez;
            decodificarPedido<TDecoder>(*unico, lidoUmaVez);
            EXPECT_EQ((escrever<TModel, TWriter>(v, lidoUmaVez)), corpo);
            // The count lets the caller check that the loops really ran. With an empty list of
            // versions no expectation here would fail, but the total would still be compared.
            ++lidas;
        }
    }
    return lidas;
}

// elemento includes the ans: prefix, because the lot is put together in the written form first and
// the layouts are derived from it afterwards.
template <typename TModel, typename TWriter, typename TDecoder>
int idaEVoltaAnexo(const char *nome, const char *elemento)
{
    TModel escrito;
    preencher(escrito);
    int lidas = 0;
    for (int v : VersoesTISS()) {
        const QString corpo = escrever<TModel, TWriter>(v, escrito);
        const QString el = QString::fromLatin1(elemento);
        // Two annexes of the kind: the first is read.
        TModel outro;
        preencher(outro);
        // The second annex differs from the first by its number alone. Reading the last one, or
        // letting it overwrite the first, would put OUTRO in the text.
        outro.NumeroGuiaAnexo = QStringLiteral("OUTRO");
        const QString xml = loteAnexos(v, u'<' + el + u'>' + corpo + QStringLiteral("</") + el + u'>' + u'<' + el + u'>' +
                                              escrever<TModel, TWriter>(v, outro) + QStringLiteral("</") + el + u'>');
        // The lot the writers make holds one; the second is there only to be left unread.
        EXPECT_EQ(ErrosXSD(loteAnexos(v, u'<' + el + u'>' + corpo + QStringLiteral("</") + el + u'>'), VersaoTISSArquivo(v)),
                  QString())
            << nome << " em " << v;
        for (int f = 0; f < formas().size(); ++f) {
            SCOPED_TRACE(testing::Message() << nome << " em " << v << ", forma " << f);
            TModel lido;
            preencher(lido);
            decodificarLote<TDecoder>(*DocumentoDe(formas()[f](xml)), lido);
            EXPECT_EQ((escrever<TModel, TWriter>(v, lido)), corpo);
            ++lidas;
        }
    }
    return lidas;
}

} // namespace

// Each helper must report versions times forms. The counter goes up once per form, although each
// form is read twice, from a kept document and from one read once.
TEST(SolicitacaoProcedimentosLeitura, IdaEVoltaDeCadaPedidoEmCadaVersaoEForma)
{
    const int n = int(VersoesTISS().size() * formas().size());
    EXPECT_EQ((idaEVoltaPedido<TSolicitacaoSPSADT, ESPSADT, TSolicitacaoSPSADTDecoder>("sp-sadt")), n);
    EXPECT_EQ((idaEVoltaPedido<TSolicitacaoInternacao, EInternacao, TSolicitacaoInternacaoDecoder>("internacao")), n);
    EXPECT_EQ((idaEVoltaPedido<TSolicitacaoProrrogacao, EProrrogacao, TSolicitacaoProrrogacaoDecoder>("prorrogacao")), n);
    EXPECT_EQ((idaEVoltaPedido<TSolicitacaoOdonto, EOdonto, TSolicitacaoOdontologiaDecoder>("odonto")), n);
}

TEST(SolicitacaoProcedimentosLeitura, IdaEVoltaDeCadaLoteDeAnexos)
{
    const int n = int(VersoesTISS().size() * formas().size());
    EXPECT_EQ((idaEVoltaAnexo<TAnexoQuimioterapia, EQuimio, TLoteAnexoQuimioterapiaDecoder>("quimio", "ans:anexoSolicitacaoQuimio")), n);
    EXPECT_EQ((idaEVoltaAnexo<TAnexoRadioterapia, ERadio, TLoteAnexoRadioterapiaDecoder>("radio", "ans:anexoSolicitacaoRadio")), n);
    EXPECT_EQ((idaEVoltaAnexo<TAnexoOrteseProteseMedicamento, EOPME, TLoteAnexoOPMEDecoder>("opme", "ans:anexoSolicitacaoOPME")), n);

    // Situations: every one in order, a child of another name skipped.
    for (int v : VersoesTISS()) {
        SCOPED_TRACE(v);
        // One writer per version serves all the situations, the copies included. Its text stands
        // in for a comparison field by field.
        auto writer = TSituacaoInicialAnexoXmlWriterFactory::NewSituacaoInicialAnexoXmlWriter(Contexto(v));
        QString anexos, validos;
        QStringList textos;
        for (int k = 1; k <= 3; ++k) {
            TSituacaoInicial s;
            preencher(s, k);
            textos << TextoDe(*writer, s);
            const QString anexo = QStringLiteral("<ans:anexoSituacaoInicial>") + textos.last() + QStringLiteral("</ans:anexoSituacaoInicial>");
            anexos += anexo;
            validos += anexo;
            // Placed between the first and second situations, this child has the wanted element's
            // name as its text. A decoder that matched on content, or that stopped at the first
            // unknown child, would fail here.
            if (k == 1) anexos += QStringLiteral("<ans:outroAnexo>ans:anexoSituacaoInicial</ans:outroAnexo>");
        }
        // The lot the writers make is valid; the odd child is there only to be skipped.
        EXPECT_EQ(ErrosXSD(loteAnexos(v, validos), VersaoTISSArquivo(v)), QString());
        for (const auto &forma : formas()) {
            TSituacaoInicialList lista;
            // An entry put in beforehand shows that the decoder empties the list: with it left in,
            // the count would be 4 and not 3.
            lista.Add()->NumeroGuiaAnexo = QStringLiteral("antes");
            decodificarLote<TLoteAnexoOdontoDecoder>(*DocumentoDe(forma(loteAnexos(v, anexos))), lista);
            // An ASSERT, because the loop after it indexes the list and must not run on a shorter
            // one. The same holds for the other counts asserted in these tests.
            ASSERT_EQ(lista.Count(), 3);
            for (int k = 0; k < 3; ++k) EXPECT_EQ(TextoDe(*writer, *lista[k]), textos[k]);

            // The viewer's road: the teeth stay in the document it keeps, and
            // whoever walks them (the writer, a copy) finds the same teeth in
            // the same order; a walk stops when told to.
            const auto comItensNoDocumento = [](const TDocumentoTISS &doc, TSituacaoInicialList &l) {
                TLoteAnexoOdontoDecoder d(doc, &l);
                d.SetItensNoDocumento(true);
                d.Decode();
            };
            // Declared before the list that reads from it, so it is destroyed after that list.
            // Keep this order.
            const auto mantido = DocumentoDe(forma(loteAnexos(v, anexos)));
            TSituacaoInicialList noDocumento;
            comItensNoDocumento(*mantido, noDocumento);
            ASSERT_EQ(noDocumento.Count(), 3);
            for (int k = 0; k < 3; ++k) {
                const TSituacaoInicial &s = *noDocumento[k];
                // Count() tells how many teeth the model holds decoded, here none, while the
                // writer still puts both into the text. Code that needs the teeth in this mode has
                // to walk them with ParaCada and not rely on Count().
                EXPECT_EQ(s.SituacaoClinica.Count(), 0);
                EXPECT_EQ(TextoDe(*writer, s), textos[k]);
                TSituacaoInicial copia;
                // Assign has to carry over the way to the teeth in the document, or the copy would
                // be written without them.
                copia.Assign(s);
                EXPECT_EQ(TextoDe(*writer, copia), textos[k]);
                int vistos = 0;
                // The callback returns false to end the walk. On the first tooth ++vistos is 1 and
                // 1 < 1 is false, so the count stays at 1 although there are two teeth.
                s.SituacaoClinica.ParaCada([&vistos](const TSituacaoClinica &) { return ++vistos < 1; });
                EXPECT_EQ(vistos, 1);
                copia.Clear();
                vistos = 0;
                // This callback asks to go on each time, so a count of 0 means there was no tooth
                // to visit: Clear also drops the link to the document, not just the held list.
                copia.SituacaoClinica.ParaCada([&vistos](const TSituacaoClinica &) { return ++vistos > 0; });
                EXPECT_EQ(vistos, 0);
            }
            // A document read once frees what it has read: its teeth are held.
            const auto unico = DocumentoDe(forma(loteAnexos(v, anexos)));
            unico->SetLeituraUnica(true);
            TSituacaoInicialList lidos;
            comItensNoDocumento(*unico, lidos);
            ASSERT_EQ(lidos.Count(), 3);
            for (int k = 0; k < 3; ++k) {
                // The request to leave the teeth in the document gives way to the document's
                // read-once mode, so here Count() is 2 even though the flag was set.
                EXPECT_EQ(lidos[k]->SituacaoClinica.Count(), 2);
                EXPECT_EQ(TextoDe(*writer, *lidos[k]), textos[k]);
            }
        }
    }
}

// Collects single cases that a round trip cannot show. The messages xmlOdonto and xmlSP are built
// once for version 4.30, and each block alters its own copy, so the blocks do not depend on one
// another.
TEST(SolicitacaoProcedimentosLeitura, CasosDosPedidosEAnexos)
{
    TSolicitacaoOdonto odonto;
    preencher(odonto);
    const QString xmlOdonto = pedido(430, escrever<TSolicitacaoOdonto, EOdonto>(430, odonto));
    {
        TSolicitacaoOdonto lido;
        decodificarPedido<TSolicitacaoOdontologiaDecoder>(*DocumentoDe(xmlOdonto), lido);
        ASSERT_EQ(lido.Procedimentos.Count(), 2);
        EXPECT_EQ(lido.Procedimentos[0]->QuantidadeUS, dinheiro("12.50")) << "a decimal quantity is kept";
        EXPECT_EQ(lido.Procedimentos[1]->CodDente, QString()) << "only the region in denteRegiao";
        EXPECT_EQ(lido.Procedimentos[1]->CodRegiao, QStringLiteral("AS"));
        EXPECT_TRUE(lido.Procedimentos[0]->Autorizado);
        // 100.00 + 50.00. The franchises of 10.00 are not taken off, and the second item counts
        // although it is not authorized.
        EXPECT_EQ(lido.Procedimentos.TotalProcedimentos(), dinheiro("150.00"));
        EXPECT_EQ(lido.ProfissionalExecutante.SiglaConselho, QStringLiteral("CRO"));
        EXPECT_EQ(lido.SituacaoInicial.SituacaoClinica.Count(), 2);
    }
    // A dental request without its professionals raises; what came before stays.
    {
        QString semProfissionais = xmlOdonto;
        const int i = semProfissionais.indexOf(QStringLiteral("<ans:dadosProfissionaisResponsaveis>"));
        const QString fim = QStringLiteral("</ans:dadosProfissionaisResponsaveis>");
        // The length runs from the opening tag to the end of the closing one, hence the closing
        // tag's size added to its position. The element goes with all its children.
        semProfissionais.remove(i, semProfissionais.indexOf(fim) + fim.size() - i);
        TSolicitacaoOdonto lido;
        try {
            decodificarPedido<TSolicitacaoOdontologiaDecoder>(*DocumentoDe(semProfissionais), lido);
            ADD_FAILURE() << "no error";
        } catch (const EElementoAusente &e) {
            EXPECT_TRUE(e.Caminho().endsWith(QStringLiteral("dadosProfissionaisResponsaveis"))) << e.Caminho().toStdString();
        }
        // The guide number and the beneficiary are decoded before the missing container is
        // reached, and the exception does not undo them. A caller that catches the error is left
        // with a partly filled model.
        EXPECT_EQ(lido.NumeroGuiaPrestador, QStringLiteral("OD&<1"));
        EXPECT_EQ(lido.BeneficiarioOdonto.Plano, odonto.BeneficiarioOdonto.Plano);
    }

    TSolicitacaoSPSADT sp;
    preencher(sp);
    const QString xmlSP = pedido(430, escrever<TSolicitacaoSPSADT, ESPSADT>(430, sp));
    {
        TSolicitacaoSPSADT lido;
        decodificarPedido<TSolicitacaoSPSADTDecoder>(*DocumentoDe(xmlSP), lido);
        EXPECT_EQ(lido.ContratadoSolicitante.Nome, sp.ContratadoSolicitante.Nome) << "nomeContratadoSolicitante";
        EXPECT_EQ(lido.CoberturaEspecial, 1);
        EXPECT_EQ(lido.Procedimentos[2]->Quantidade, Currency::fromUnits(3));
        EXPECT_EQ(lido.AnexoOrteseProteseMedicamento.OrteseProteseMedicamentoSolicitadas[0]->RegistroANVISA, QStringLiteral("80000000001"));
    }
    // Many items, past the first two dozen children, in any inner order: each
    // read by name, in document order, the one of a foreign namespace skipped,
    // and what follows the items still found.
    {
        QString xml = xmlSP;
        QString itens;
        // In each item the quantity comes before the procedure and the description before the
        // code, the reverse of the usual order. The first has code 91, table 98 and quantity " 1
        // ", the second code 92, table 22 and quantity " 2 ". The spaces around the number must
        // not spoil the conversion.
        for (int k = 0; k < 40; ++k) {
            itens += QStringLiteral("<ans:procedimentosSolicitados><ans:quantidadeSolicitada> %1 </ans:quantidadeSolicitada>"
                                    "<ans:procedimento><ans:descricaoProcedimento>Exame &amp; %1</ans:descricaoProcedimento>"
                                    "<ans:codigoProcedimento>9%1</ans:codigoProcedimento><ans:codigoTabela>%2</ans:codigoTabela>"
                                    "</ans:procedimento></ans:procedimentosSolicitados>")
                         .arg(k + 1)
                         .arg(k % 2 ? 22 : 98);
            // Same local name, but bound to another namespace, right after the 31st item. If it
            // were taken for an item, the total would be 44 instead of 43 and the checks from
            // index 31 on would be off by one.
            if (k == 30)
                itens += QStringLiteral("<x:procedimentosSolicitados xmlns:x=\"urn:outro\"><x:quantidadeSolicitada>7"
                                        "</x:quantidadeSolicitada></x:procedimentosSolicitados>");
        }
        // Inserting before the first original item puts the 40 new ones at indexes 0 to 39 and the
        // three original ones at 40 to 42.
        const int i = xml.indexOf(QStringLiteral("<ans:procedimentosSolicitados>"));
        ASSERT_GE(i, 0);
        xml.insert(i, itens);
        TSolicitacaoSPSADT lido;
        decodificarPedido<TSolicitacaoSPSADTDecoder>(*DocumentoDe(xml), lido);
        ASSERT_EQ(lido.Procedimentos.Count(), 40 + sp.Procedimentos.Count());
        for (int k = 0; k < 40; ++k) {
            SCOPED_TRACE(k);
            const TItemSolicitacao &it = *lido.Procedimentos[k];
            EXPECT_EQ(it.Quantidade, Currency::fromUnits(k + 1));
            EXPECT_EQ(it.Procedimento.Tabela, k % 2 ? 22 : 98);
            EXPECT_EQ(it.Procedimento.Codigo, QStringLiteral("9%1").arg(k + 1));
            EXPECT_EQ(it.Procedimento.Descricao, QStringLiteral("Exame & %1").arg(k + 1));
        }
        for (int k = 0; k < sp.Procedimentos.Count(); ++k) {
            EXPECT_EQ(lido.Procedimentos[40 + k]->Procedimento.Codigo, sp.Procedimentos[k]->Procedimento.Codigo);
            EXPECT_EQ(lido.Procedimentos[40 + k]->Quantidade, sp.Procedimentos[k]->Quantidade);
        }
        // The same message without the added items gives the reference for the fields that come
        // after them. The check that the code is not empty keeps two empty values from passing as
        // equal.
        TSolicitacaoSPSADT semItens;
        decodificarPedido<TSolicitacaoSPSADTDecoder>(*DocumentoDe(xmlSP), semItens);
        EXPECT_FALSE(semItens.Executante.CodigoOperadora.isEmpty());
        EXPECT_EQ(lido.Executante.CodigoOperadora, semItens.Executante.CodigoOperadora);
        EXPECT_EQ(lido.Executante.CNES, semItens.Executante.CNES);
        EXPECT_EQ(lido.Observacao, sp.Observacao);
        EXPECT_EQ(lido.CoberturaEspecial, 1);
    }
    // Another kind of request leaves the model empty, whatever it held; SetSolicitacao alone empties it.
    {
        TSolicitacaoInternacao internacao;
        preencher(internacao);
        // The message holds an SP/SADT request and the decoder wants an admission. This is not an
        // error: the model just comes out empty, so the caller has to look at the model to know
        // that nothing was found.
        decodificarPedido<TSolicitacaoInternacaoDecoder>(*DocumentoDe(xmlSP), internacao);
        EXPECT_TRUE(internacao.NumeroGuiaPrestador.isEmpty());
        EXPECT_EQ(internacao.Procedimentos.Count(), 0);
        EXPECT_FALSE(internacao.AlgumPresente());
        preencher(internacao);
        TSolicitacaoInternacaoDecoder d;
        // No Decode is called here. Handing over the model is enough to lose its content, so a
        // caller must not pass one whose values it still needs.
        d.SetSolicitacao(&internacao);
        EXPECT_EQ(internacao.RegistroANS, 0);
    }
    // Required containers missing raise the typed error with their path.
    const struct {
        const char *remover;
        const char *ausente;
    } obrigatorios[] = {
        {"ans:cabecalhoSolicitacao", "cabecalhoSolicitacao"},
        {"ans:dadosSolicitante", "dadosSolicitante"},
        {"ans:cabecalhoAnexo", "cabecalhoAnexo"},
        {"ans:diagQuimio", "diagQuimio"},
        {"ans:solicitacaoProcedimento", "solicitacaoProcedimento"},
    };
    for (const auto &o : obrigatorios) {
        SCOPED_TRACE(o.remover);
        QString xml = xmlSP;
        const QString abre = u'<' + QString::fromLatin1(o.remover) + u'>';
        const QString fecha = QStringLiteral("</") + QString::fromLatin1(o.remover) + u'>';
        const int i = xml.indexOf(abre);
        // Keep the children, drop the container.
        xml.remove(xml.indexOf(fecha, i), fecha.size());
        xml.remove(i, abre.size());
        TSolicitacaoSPSADT lido;
        try {
            decodificarPedido<TSolicitacaoSPSADTDecoder>(*DocumentoDe(xml), lido);
            ADD_FAILURE() << "no error";
        } catch (const EElementoAusente &e) {
            EXPECT_TRUE(e.Caminho().endsWith(QString::fromLatin1(o.ausente))) << e.Caminho().toStdString();
        }
    }

    // The version cuts of the annexes, by the version the message names.
    const auto emVersao = [](QString xml, int de, const char *para) {
        return xml.replace(u'>' + VersaoTISSTexto(de) + QStringLiteral("</ans:Padrao>"), u'>' + QString::fromLatin1(para) + QStringLiteral("</ans:Padrao>"))
            .replace(u'>' + VersaoTISSTexto(de) + QStringLiteral("</ans:versaoPadrao>"), u'>' + QString::fromLatin1(para) + QStringLiteral("</ans:versaoPadrao>"));
    };
    TAnexoQuimioterapia q;
    preencher(q);
    const QString loteQ331 = loteAnexos(331, QStringLiteral("<ans:anexoSolicitacaoQuimio>") + escrever<TAnexoQuimioterapia, EQuimio>(331, q) +
                                                 QStringLiteral("</ans:anexoSolicitacaoQuimio>"));
    {
        TAnexoQuimioterapia lido;
        decodificarLote<TLoteAnexoQuimioterapiaDecoder>(*DocumentoDe(emVersao(loteQ331, 331, "3.02.01")), lido);
        // The tumour and the days of the cycle are in the text, since the lot was written for
        // 3.31, but they stay 0 because the message claims 3.02.01.
        EXPECT_EQ(lido.Tumor, 0) << "3.02.01: the 3.02 annex reader";
        EXPECT_EQ(lido.DiasCicloAtual, 0);
        EXPECT_EQ(lido.DrogasSolicitadas[0]->Unidade, 3) << "3.02.01: the drugs' unit is read";
        decodificarLote<TLoteAnexoQuimioterapiaDecoder>(*DocumentoDe(emVersao(loteQ331, 331, "3.02.00")), lido);
        // lido still held unit 3 from the reading before. The 0 shows both that 3.02.00 does not
        // read the unit and that the decoder starts from an emptied annex.
        EXPECT_EQ(lido.DrogasSolicitadas[0]->Unidade, 0);
        decodificarLote<TLoteAnexoQuimioterapiaDecoder>(*DocumentoDe(loteQ331), lido);
        EXPECT_EQ(lido.Tumor, 2);
        EXPECT_EQ(lido.DiasCicloAtual, 21);
    }
    TAnexoRadioterapia r;
    preencher(r);
    const QString loteR320 = loteAnexos(320, QStringLiteral("<ans:anexoSolicitacaoRadio>") + escrever<TAnexoRadioterapia, ERadio>(320, r) +
                                                 QStringLiteral("</ans:anexoSolicitacaoRadio>"));
    {
        TAnexoRadioterapia lido;
        decodificarLote<TLoteAnexoRadioterapiaDecoder>(*DocumentoDe(loteR320), lido);
        EXPECT_EQ(lido.ProcedimentosComplementares.Count(), 1);
        decodificarLote<TLoteAnexoRadioterapiaDecoder>(*DocumentoDe(emVersao(loteR320, 320, "3.03.01")), lido);
        EXPECT_EQ(lido.ProcedimentosComplementares.Count(), 0) << "from 3.03.01 the list is not read even when present";
        // The age proves that the annex itself was read and that just the list was passed over.
        EXPECT_EQ(lido.Beneficiario.Idade, 52);
    }
    // What only an insurer's copy of an annex carries is read where it is.
    {
        QString copia = loteR320;
        // The fields are slipped in at the end of the header and, below, the denials at the end of
        // the annex. The lot names version 3.20, so reading them does not wait for a newer
        // version.
        copia.replace(QStringLiteral("</ans:cabecalhoAnexo>"), QStringLiteral("<ans:numeroGuiaPrestador>GP&amp;1</ans:numeroGuiaPrestador>"
                                                                              "<ans:dataValidadeSenha>2026-12-31</ans:dataValidadeSenha></ans:cabecalhoAnexo>"));
        copia.replace(QStringLiteral("</ans:anexoSolicitacaoRadio>"),
                      QStringLiteral("<ans:motivosNegativa><ans:motivoNegativa><ans:codigoGlosa>1801</ans:codigoGlosa>"
                                     "<ans:descricaoGlosa>Sem cobertura</ans:descricaoGlosa></ans:motivoNegativa></ans:motivosNegativa></ans:anexoSolicitacaoRadio>"));
        TAnexoRadioterapia lido;
        decodificarLote<TLoteAnexoRadioterapiaDecoder>(*DocumentoDe(copia), lido);
        EXPECT_EQ(lido.NumeroGuiaPrestador, QStringLiteral("GP&1"));
        EXPECT_EQ(lido.DataValidadeSenha, QDate(2026, 12, 31));
        ASSERT_EQ(lido.Glosas.Count(), 1);
        EXPECT_EQ(lido.Glosas[0]->Codigo, QStringLiteral("1801"));
    }
    // The OPME observation is spelled with a capital O; a lower-case one is not read.
    TAnexoOrteseProteseMedicamento o;
    preencher(o);
    QString loteO = loteAnexos(430, QStringLiteral("<ans:anexoSolicitacaoOPME>") + escrever<TAnexoOrteseProteseMedicamento, EOPME>(430, o) +
                                        QStringLiteral("</ans:anexoSolicitacaoOPME>"));
    {
        TAnexoOrteseProteseMedicamento lido;
        decodificarLote<TLoteAnexoOPMEDecoder>(*DocumentoDe(loteO), lido);
        EXPECT_EQ(lido.Observacao, o.Observacao);
        // The pattern leaves out the angle bracket, so it renames the opening and the closing tag
        // together. replace works on loteO itself, which keeps the lower-case spelling from here
        // on; the case further down that uses it again does not look at the observation.
        decodificarLote<TLoteAnexoOPMEDecoder>(*DocumentoDe(loteO.replace(QStringLiteral("ans:Observacao>"), QStringLiteral("ans:observacao>"))), lido);
        EXPECT_TRUE(lido.Observacao.isEmpty());
        // A lot of another kind: an empty annex.
        preencher(lido);
        // The annex is filled again first, so that an empty result comes from this decoding and
        // not from the one before.
        decodificarLote<TLoteAnexoOPMEDecoder>(*DocumentoDe(loteR320), lido);
        EXPECT_FALSE(lido.Presente());
    }
    // No model: the decoders' own texts.
    try {
        TLoteAnexoOPMEDecoder d(*DocumentoDe(loteO), nullptr);
        d.Decode();
        ADD_FAILURE();
    } catch (const EVelmorante &e) {
        // The whole text is compared, so rewording the message in the decoder breaks this test.
        // The same goes for the request decoder below, whose message says List although the model
        // is a single request.
        EXPECT_EQ(e.message(), QStringLiteral("System Error: FAnexo not assigned"));
    }
    try {
        TSolicitacaoSPSADTDecoder d;
        d.setXmlDocument(*DocumentoDe(xmlSP));
        d.Decode();
        ADD_FAILURE();
    } catch (const EVelmorante &e) {
        EXPECT_EQ(e.message(), QStringLiteral("System Error: FSolicitacaoSPSADTList not assigned"));
    }
}

// Admissions and extensions look alike but differ in the names of their item and annex containers
// and in which parts are required. These cases pin the differences, each by editing a message that
// was read correctly first.
TEST(SolicitacaoProcedimentosLeitura, CasosDaInternacaoEDaProrrogacao)
{
    TSolicitacaoInternacao internacao;
    preencher(internacao);
    const QString xmlI = pedido(430, escrever<TSolicitacaoInternacao, EInternacao>(430, internacao));
    const auto lerI = [](const QString &xml) {
        TSolicitacaoInternacao m;
        decodificarPedido<TSolicitacaoInternacaoDecoder>(*DocumentoDe(xml), m);
        return m;
    };
    // The first row replaces the element with itself and is the control. The OPME annex stays in
    // the message in all three rows, so false in the other two shows that the indicator comes from
    // its own element and is not inferred from the annex.
    const struct {
        const char *de;
        const char *para;
        bool opme;
    } indicadores[] = {
        {"<ans:indicadorOPME>S</ans:indicadorOPME>", "<ans:indicadorOPME>S</ans:indicadorOPME>", true},
        {"<ans:indicadorOPME>S</ans:indicadorOPME>", "<ans:indicadorOPME>N</ans:indicadorOPME>", false},
        {"<ans:indicadorOPME>S</ans:indicadorOPME>", "", false},
    };
    for (const auto &c : indicadores) {
        SCOPED_TRACE(c.para);
        QString xml = xmlI;
        // Without this a change in how the writer spells the element would make the replacement do
        // nothing, and the row would test the wrong text.
        ASSERT_TRUE(xml.contains(QString::fromLatin1(c.de)));
        EXPECT_EQ(lerI(xml.replace(QString::fromLatin1(c.de), QString::fromLatin1(c.para))).IndicadorOPME, c.opme);
    }
    {
        QString xml = xmlI;
        xml.replace(QStringLiteral("<ans:diagnosticoCID>K41</ans:diagnosticoCID>"),
                    QStringLiteral("<ans:diagnosticoCID>K41</ans:diagnosticoCID><ans:outroCID>Z00</ans:outroCID><ans:diagnosticoCID>K42</ans:diagnosticoCID>"));
        EXPECT_EQ(lerI(xml).Diagnostico, (QStringList{QStringLiteral("K40"), QStringLiteral("K41"), QStringLiteral("K42")}));
    }
    {
        QString xml = xmlI;
        const int i = xml.indexOf(QStringLiteral("<ans:hipotesesDiagnosticas>"));
        const QString fim = QStringLiteral("</ans:hipotesesDiagnosticas>");
        xml.remove(i, xml.indexOf(fim) + fim.size() - i);
        const TSolicitacaoInternacao m = lerI(xml);
        // Unlike the required containers, this one may be missing: its fields stay empty, no error
        // is raised, and the hospital and the three items are still read.
        EXPECT_TRUE(m.Diagnostico.isEmpty());
        EXPECT_TRUE(m.IndicadorAcidente.isEmpty());
        EXPECT_EQ(m.HospitalSolicitado.Nome, internacao.HospitalSolicitado.Nome);
        EXPECT_EQ(m.Procedimentos.Count(), 3);
    }
    {
        // An admission's annexes under the extension's container are not read.
        QString xml = xmlI;
        EXPECT_TRUE(lerI(xml).AnexoOrteseProteseMedicamento.Presente());
        // Without the angle bracket in the pattern, both tags of the container are renamed at once
        // and the message stays well formed.
        xml.replace(QStringLiteral("ans:anexoClinico>"), QStringLiteral("ans:anexoClinicoProrrogacao>"));
        EXPECT_FALSE(lerI(xml).AnexoOrteseProteseMedicamento.Presente());
    }

    TSolicitacaoProrrogacao prorrogacao;
    preencher(prorrogacao);
    const QString xmlP = pedido(430, escrever<TSolicitacaoProrrogacao, EProrrogacao>(430, prorrogacao));
    const auto lerP = [](const QString &xml) {
        TSolicitacaoProrrogacao m;
        decodificarPedido<TSolicitacaoProrrogacaoDecoder>(*DocumentoDe(xml), m);
        return m;
    };
    EXPECT_EQ(lerP(xmlP).Procedimentos.Count(), 3);
    EXPECT_TRUE(lerP(xmlP).AnexoQuimioterapia.Presente());
    QString soSolicitados = xmlP;
    // The items are all still there under the name that other requests use. replace changes the
    // string in place and returns it, which is why the test first makes a copy of xmlP.
    EXPECT_EQ(lerP(soSolicitados.replace(QStringLiteral("ans:procedimentosAdicionais>"), QStringLiteral("ans:procedimentosSolicitados>"))).Procedimentos.Count(), 0)
        << "only procedimentosAdicionais are an extension's items";
    QString anexoErrado = xmlP;
    EXPECT_FALSE(lerP(anexoErrado.replace(QStringLiteral("ans:anexoClinicoProrrogacao>"), QStringLiteral("ans:anexoClinico>"))).AnexoQuimioterapia.Presente());
    QString semInternacao = xmlP;
    const int i = semInternacao.indexOf(QStringLiteral("<ans:dadosInternacao>"));
    const QString fim = QStringLiteral("</ans:dadosInternacao>");
    semInternacao.remove(i, semInternacao.indexOf(fim) + fim.size() - i);
    // An extension cannot be read without its admission data, so the decoder raises the typed
    // error instead of returning a model with blanks.
    EXPECT_THROW(lerP(semInternacao), EElementoAusente);
}

// A long request is read by several threads on the viewer's road (document
// kept): the same items in the same order as the export's road reads them
// in one, and of two bad values the first in the document is the one told.
TEST(SolicitacaoProcedimentosLeitura, PedidoLongoLidoComoEmUmaSo)
{
    TSolicitacaoSPSADT sp;
    preencher(sp);
    const QString base = pedido(430, escrever<TSolicitacaoSPSADT, ESPSADT>(430, sp));
    // The size is taken from the reader's own constant, so the request stays well above it if
    // someone changes that number.
    const int n = int(TProcedimentosSolicitadosXMLReader::kItensEmParalelo) * 2 + 777;
    // Builds a message with n items in front of the three that the writer made, which therefore
    // end up at indexes n to n + 2. The quantity comes from the caller as text, so that values
    // that are not numbers can be planted too.
    auto comItens = [&](const std::function<QString(int)> &quantidade) {
        QString itens;
        for (int k = 0; k < n; ++k)
            itens += QStringLiteral("<ans:procedimentosSolicitados><ans:procedimento><ans:codigoTabela>22</ans:codigoTabela>"
                                    "<ans:codigoProcedimento>%1</ans:codigoProcedimento>"
                                    "<ans:descricaoProcedimento>Exame %1 &#xe7;</ans:descricaoProcedimento></ans:procedimento>"
                                    "<ans:quantidadeSolicitada>%2</ans:quantidadeSolicitada></ans:procedimentosSolicitados>")
                         .arg(40000000 + k)
                         .arg(quantidade(k));
        QString xml = base;
        xml.insert(xml.indexOf(QStringLiteral("<ans:procedimentosSolicitados>")), itens);
        return xml;
    };
    // Quantities run from 1 to 97 and start over, so an item that lands in the wrong place is very
    // likely to show a wrong quantity: item 1023 has 54 and item 1024 has 55.
    const QString xml = comItens([](int k) { return QString::number(k % 97 + 1); });
    TSolicitacaoSPSADT mantido, unico;
    decodificarPedido<TSolicitacaoSPSADTDecoder>(*DocumentoDe(xml), mantido);
    const auto umaVez = DocumentoDe(xml);
    umaVez->SetLeituraUnica(true);
    decodificarPedido<TSolicitacaoSPSADTDecoder>(*umaVez, unico);
    ASSERT_EQ(mantido.Procedimentos.Count(), n + sp.Procedimentos.Count());
    // The whole text is compared, so one item out of place among the threads' results is enough to
    // fail. The indexes checked below then help to tell where the damage is.
    EXPECT_EQ((escrever<TSolicitacaoSPSADT, ESPSADT>(430, mantido)), (escrever<TSolicitacaoSPSADT, ESPSADT>(430, unico)));
    for (int k : {0, 1023, 1024, n / 2, n - 1}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(mantido.Procedimentos[k]->Procedimento.Codigo, QString::number(40000000 + k));
        // The description was written with the character reference &#xe7;, so this also checks
        // that references are resolved in items read by the threads.
        EXPECT_EQ(mantido.Procedimentos[k]->Procedimento.Descricao, QStringLiteral("Exame %1 ç").arg(40000000 + k));
        EXPECT_EQ(mantido.Procedimentos[k]->Quantidade, Currency::fromUnits(k % 97 + 1));
    }
    EXPECT_EQ(mantido.Procedimentos[n]->Procedimento.Codigo, sp.Procedimentos[0]->Procedimento.Codigo);

    // The viewer's own road leaves the items in the document it keeps: none
    // held decoded, each read as asked for, the same as the export's.
    const auto guardado = DocumentoDe(xml);
    TSolicitacaoSPSADT noDocumento;
    decodificarPedido<TSolicitacaoSPSADTDecoder>(*guardado, noDocumento, true);
    // In this mode Count() covers held items and is 0, while Total() covers those in the document
    // as well. Item(k) works on either kind of model and returns the item by value.
    EXPECT_EQ(noDocumento.Procedimentos.Count(), 0);
    ASSERT_EQ(noDocumento.Procedimentos.Total(), unico.Procedimentos.Count());
    for (int k = 0; k < unico.Procedimentos.Total(); ++k) {
        const TItemSolicitacao a = noDocumento.Procedimentos.Item(k), b = unico.Procedimentos.Item(k);
        ASSERT_EQ(a.Procedimento.Tabela, b.Procedimento.Tabela) << k;
        ASSERT_EQ(a.Procedimento.Codigo, b.Procedimento.Codigo) << k;
        ASSERT_EQ(a.Procedimento.Descricao, b.Procedimento.Descricao) << k;
        ASSERT_EQ(a.Quantidade, b.Quantidade) << k;
    }
    // Out of order and again: each read anew from the document.
    EXPECT_EQ(noDocumento.Procedimentos.Item(n - 1).Procedimento.Codigo, QString::number(40000000 + n - 1));
    EXPECT_EQ(noDocumento.Procedimentos.Item(3).Procedimento.Codigo, QString::number(40000003));
    // The index equals Total(), one past the last item, and must raise rather than give back an
    // empty item.
    EXPECT_THROW(noDocumento.Procedimentos.Item(n + sp.Procedimentos.Count()), EVelmorante);
    // A copy of the model reads from the same document.
    TSolicitacaoSPSADT copia;
    copia.Assign(noDocumento);
    EXPECT_EQ(copia.Procedimentos.Total(), noDocumento.Procedimentos.Total());
    // Index n is the first of the original items, so the copy reaches past the inserted ones and
    // still finds the right place.
    EXPECT_EQ(copia.Procedimentos.Item(n).Procedimento.Codigo, sp.Procedimentos[0]->Procedimento.Codigo);

    // Bad values near the end and in the middle: the middle one is told, on both roads.
    const QString ruim = comItens([&](int k) {
        return k == n - 5 ? QStringLiteral("fim") : k == n / 2 ? QStringLiteral("meio") : QStringLiteral("1");
    });
    // On the viewer's road too, which leaves the items in the document: a
    // bad value is told as the file opens, not when its page is laid out,
    // in a short request (read in one thread) as in a long one.
    QString curto = base;
    // The class [^<]* cannot run past the end of an element, so each quantity is replaced on its
    // own. The whole short request ends up with "meio" as its quantities.
    curto.replace(QRegularExpression(QStringLiteral("<ans:quantidadeSolicitada>[^<]*</ans:quantidadeSolicitada>")),
                  QStringLiteral("<ans:quantidadeSolicitada>meio</ans:quantidadeSolicitada>"));
    ASSERT_NE(curto, base);
    for (const QString &texto : {ruim, curto}) {
        const auto doc = DocumentoDe(texto);
        TSolicitacaoSPSADT lido;
        try {
            // With the items left in the document, a conversion on demand would fail much later.
            // Decode therefore has to check the quantities itself, even though it keeps none of
            // the items.
            decodificarPedido<TSolicitacaoSPSADTDecoder>(*doc, lido, true);
            ADD_FAILURE() << "a bad quantity was left for the layout";
        } catch (const EConversaoTISS &e) {
            EXPECT_EQ(e.Texto(), QStringLiteral("meio"));
        }
    }
    // false keeps the document, true reads it once. Both must name the same value and the same
    // element, so that the user sees one message whichever way the file was opened.
    for (bool leituraUnica : {false, true}) {
        SCOPED_TRACE(leituraUnica);
        const auto doc = DocumentoDe(ruim);
        doc->SetLeituraUnica(leituraUnica);
        TSolicitacaoSPSADT lido;
        try {
            decodificarPedido<TSolicitacaoSPSADTDecoder>(*doc, lido);
            ADD_FAILURE() << "a bad quantity was read";
        } catch (const EConversaoTISS &e) {
            EXPECT_EQ(e.Texto(), QStringLiteral("meio"));
            EXPECT_TRUE(e.Elemento().endsWith(QStringLiteral("quantidadeSolicitada"))) << e.Elemento().toStdString();
        }
    }
}
