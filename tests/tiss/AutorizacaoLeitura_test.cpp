// Reading the insurer's authorisations (RESPOSTA_SOLICITACAO and
// STATUS_AUTORIZACAO): each answer kind in every version, the error answer,
// the dental shapes and the path rule.

#include "RespostasFixture.h"
#include "tiss/readers/uErrosLeitura.h"
#include "tiss/readers/uRespostaSolicitacaoDecoder.h"

namespace {

using namespace Resposta;

// Builds the answer's outer element, named by the container, around XML that is already written.
// The two-argument form of arg fills both placeholders in one pass, so a percent sign inside the
// answer text is not taken for another placeholder.
QString Corpo(const char *container, const QString &resposta)
{
    return QStringLiteral("<ans:%1>%2</ans:%1>").arg(QLatin1String(container), resposta);
}

// Runs one decoder over the document into a fresh model and returns the model by value. The
// decoder writes through the pointer, so it is used up within the one statement while the model is
// alive. Exceptions pass through, which is why the tests that expect one call Decode themselves.
template <typename TDecoder>
TAutorizacao Decodificar(const TDocumentoTISS &doc)
{
    TAutorizacao a;
    TDecoder(doc, &a).Decode();
    return a;
}

// What CorpoAutorizacao wrote, as version v carries it.
void ConferirCorpo(const TAutorizacao &a, int v)
{
    EXPECT_EQ(a.NumeroGuiaPrestador, "G-1001");
    EXPECT_EQ(a.NumeroGuiaOperadora, "OP-77");
    // The version is a plain integer, so the thresholds compare directly. A field that a version
    // does not carry is expected at its empty value, so both sides are checked: version 320 must
    // leave 0 here and version 350 must give 1.
    EXPECT_EQ(a.AusenciaCodValidacao, v >= 340 ? 1 : 0);
    EXPECT_EQ(a.CodValidacao, v >= 340 ? "VAL99" : "");
    EXPECT_EQ(a.DataAutorizacao, QDate(2026, 3, 1));
    EXPECT_EQ(a.Senha, "SENHA42");
    EXPECT_EQ(a.DataValidadeSenha, QDate(2026, 4, 1));
    EXPECT_EQ(a.TipoEtapaAutorizacao, v >= 340 ? 2 : 0);
    EXPECT_EQ(a.Beneficiario.NumeroCarteira, "0001234500");
    EXPECT_EQ(a.Beneficiario.AtendimentoRN, "N");
    EXPECT_EQ(a.Beneficiario.Nome, "MARIA DA SILVA");
    // Version 400 moves fields in both directions: the social name appears, while the CNS number
    // and the contracted party's name go away. The comparison therefore flips between these lines.
    EXPECT_EQ(a.Beneficiario.NomeSocial, v >= 400 ? "MARIA S" : "");
    EXPECT_EQ(a.Beneficiario.NumeroCNS, v < 400 ? "898001234567890" : "");
    EXPECT_EQ(a.CoberturaEspecial, v >= 420 ? 2 : 0);
    EXPECT_EQ(a.Contratado.CodigoOperadora, "4068");
    EXPECT_EQ(a.Contratado.Nome, v < 400 ? "CLINICA BOA VISTA" : "");
    EXPECT_EQ(a.Contratado.CNES, "7654321");
    EXPECT_EQ(a.StatusSolicitacao, 3);
    // A failed ASSERT returns from this helper only, so the calling test goes on with its next
    // checks. It is needed before the indexing below, which relies on both entries being there.
    ASSERT_EQ(a.Glosas.Count(), 2);
    EXPECT_EQ(a.Glosas[0]->Codigo, "1001");
    EXPECT_EQ(a.Glosas[1]->Codigo, "1801");
    // Bare codes take their text from the glosa table.
    EXPECT_EQ(a.Glosas[0]->Descricao, v >= 400 ? QStringLiteral("NÚMERO DA CARTEIRA INVÁLIDO") : "CARTEIRA INVALIDA");
    ASSERT_EQ(a.ProcedimentosAutorizados.Count(), 2);
    const TItemAutorizacao &i = *a.ProcedimentosAutorizados[0];
    EXPECT_EQ(i.Sequencia, v >= 340 ? 1 : 0);
    EXPECT_EQ(i.Procedimento.Tabela, 22);
    EXPECT_EQ(i.Procedimento.Codigo, "10101012");
    // Quantities are Currency values just like the amounts. Asked and authorised figures differ on
    // purpose-built data, 2 against 1 and 150 against 75, so a decoder that swaps the two fields
    // fails here.
    EXPECT_EQ(i.QuantidadeSolicitada, Currency::fromUnits(2));
    EXPECT_EQ(i.QuantidadeAutorizada, Currency::fromUnits(1));
    EXPECT_EQ(i.ValorSolicitado, Currency::fromUnits(150));
    EXPECT_EQ(i.ValorAutorizado, Currency::fromUnits(75));
    EXPECT_EQ(i.OpcaoFabricante, 1);
    EXPECT_EQ(i.RegistroANVISA, "ANV1");
    EXPECT_EQ(i.CodigoFabricante, "REF1");
    EXPECT_EQ(i.AutorizacaoFuncionamento, "AF1");
    // An item keeps its own refusal reasons apart from those of the whole authorisation. This one
    // holds the single code 1802, while the list checked above holds 1001 and 1801.
    ASSERT_EQ(i.Glosas.Count(), 1);
    EXPECT_EQ(i.Glosas[0]->Codigo, "1802");
    EXPECT_EQ(i.Glosas[0]->Descricao, "QUANTIDADE ACIMA");
    EXPECT_EQ(a.ProcedimentosAutorizados[1]->Sequencia, v >= 340 ? 2 : 0);
    EXPECT_EQ(a.Observacao, "AUTORIZADO EM PARTE");
    // An ordinary answer leaves the error code empty. The error test below checks the reverse,
    // with the code filled and the guide number empty.
    EXPECT_TRUE(a.MensagemErro.Codigo.isEmpty());
}

// Checks the chemotherapy and radiotherapy annexes, which the service answer carries in addition
// to the common body. The version matters here at 331 instead of 340: before it the tumour, unit
// and current cycle days stay at 0. Every annex has its own copy of the beneficiary, so those
// values are checked again.
void ConferirAnexos(const TAutorizacao &a, int v)
{
    const TAnexoQuimioterapia &q = a.AnexoQuimioterapia;
    EXPECT_EQ(q.NumeroGuiaPrestador, "G-1001");
    EXPECT_EQ(q.Senha, "SENHA42");
    EXPECT_EQ(q.StatusSolicitacao, 1);
    EXPECT_EQ(q.Beneficiario.NumeroCarteira, "0001234500");
    EXPECT_EQ(q.Beneficiario.Nome, "MARIA DA SILVA");
    EXPECT_EQ(q.Beneficiario.Peso, Currency::parse("70.50").value());
    EXPECT_EQ(q.Beneficiario.SuperficieCorporal, Currency::parse("1.80").value());
    EXPECT_EQ(q.Beneficiario.Idade, 45);
    EXPECT_EQ(q.Beneficiario.Sexo, "3");
    EXPECT_EQ(q.Prestador.Nome, "DR JOSE");
    EXPECT_EQ(q.Prestador.Telefone, "1133334444");
    EXPECT_EQ(q.Prestador.Email, "jose@ex.com");
    EXPECT_EQ(q.DataDiagnostico, QDate(2026, 1, 10));
    EXPECT_EQ(q.Diagnostico, QStringList({"C50", "C51"}));
    EXPECT_EQ(q.Estadiamento, 2);
    EXPECT_EQ(q.Historico, "CARCINOMA");
    EXPECT_EQ(q.Tumor, v >= 331 ? 1 : 0);
    EXPECT_EQ(q.TipoQuimio, 1);
    EXPECT_EQ(q.PlanoTerapeutico, "PLANO A");
    ASSERT_EQ(q.DrogasSolicitadas.Count(), 1);
    EXPECT_EQ(q.DrogasSolicitadas[0]->Procedimento.Codigo, "90000001");
    // A fractional quantity has to survive the read: 2.5 must not become 2.
    EXPECT_EQ(q.DrogasSolicitadas[0]->Quantidade, Currency::parse("2.5").value());
    EXPECT_EQ(q.DrogasSolicitadas[0]->Unidade, v >= 331 ? 1 : 0);
    EXPECT_EQ(q.DrogasSolicitadas[0]->ViaAdministracao, "01");
    EXPECT_EQ(q.Cirurgia, "MASTECTOMIA");
    EXPECT_EQ(q.DataCirurgia, QDate(2025, 12, 1));
    EXPECT_EQ(q.NumeroCiclos, 6);
    EXPECT_EQ(q.DiasCicloAtual, v >= 331 ? 21 : 0);
    EXPECT_EQ(q.IntervaloCiclos, 21);
    const TAnexoRadioterapia &r = a.AnexoRadioterapia;
    EXPECT_EQ(r.StatusSolicitacao, 2);
    EXPECT_EQ(r.Beneficiario.Idade, 45);
    EXPECT_EQ(r.Beneficiario.Nome, "MARIA DA SILVA");
    EXPECT_EQ(r.DiagnosticoImagem, 1);
    EXPECT_EQ(r.Quimioterapia, "FOLFOX");
    // This list runs against the other version checks of the annexes: it has one procedure before
    // 331 and none from 331 on.
    EXPECT_EQ(r.ProcedimentosComplementares.Count(), v < 331 ? 1 : 0);
    EXPECT_EQ(r.NumeroCampos, 2);
    EXPECT_EQ(r.DoseTotal, 200);
    EXPECT_EQ(r.Duracao, 10);
    EXPECT_EQ(r.DataInicioPrevisto, QDate(2026, 3, 8));
}

} // namespace

// Sends the three medical answer kinds through both message types in each version. The common body
// is checked the same way for all of them, then the fields that belong to one kind. The trace
// entries put the version and message type into a failure's output.
TEST(AutorizacaoLeitura, CadaRespostaMedicaEmCadaVersaoEmAmbasAsMensagens)
{
    for (const int v : VersoesTISS()) {
        SCOPED_TRACE(v);
        for (const auto &[tipo, container] : {std::pair{"RESPOSTA_SOLICITACAO", "autorizacaoServicos"},
                                              std::pair{"STATUS_AUTORIZACAO", "situacaoAutorizacao"}}) {
            SCOPED_TRACE(tipo);
            // The pair holds character pointers, so strcmp compares the text; comparing with ==
            // would compare addresses.
            const bool resposta = std::strcmp(container, "autorizacaoServicos") == 0;
            const auto servico = MENSAGEM_VALIDA(MensagemOperadora(v, tipo, Corpo(container, AutorizacaoServico(v))), v);
            // Both message types fill the same model, so one set of checks serves both. They need
            // separate decoders because each looks for its answer under its own container element.
            const TAutorizacao s = resposta ? Decodificar<TRespostaSolicitacaoServicoDecoder>(*servico)
                                            : Decodificar<TSituacaoAutorizacaoServicoDecoder>(*servico);
            ConferirCorpo(s, v);
            ConferirAnexos(s, v);

            const auto internacao = MENSAGEM_VALIDA(MensagemOperadora(v, tipo, Corpo(container, AutorizacaoInternacao(v))), v);
            const TAutorizacao i = resposta ? Decodificar<TRespostaSolicitacaoInternacaoDecoder>(*internacao)
                                            : Decodificar<TSituacaoAutorizacaoInternacaoDecoder>(*internacao);
            ConferirCorpo(i, v);
            EXPECT_EQ(i.DataProvavelInternacao, QDate(2026, 3, 10));
            EXPECT_EQ(i.DiariasAutorizadas, 3);
            EXPECT_EQ(i.AcomodacaoAutorizada, "02");
            // An admission answer brings no annexes, so this part of the model must stay empty.
            EXPECT_TRUE(i.AnexoQuimioterapia.NumeroGuiaPrestador.isEmpty());

            const auto prorrogacao = MENSAGEM_VALIDA(MensagemOperadora(v, tipo, Corpo(container, AutorizacaoProrrogacao(v))), v);
            const TAutorizacao p = resposta ? Decodificar<TRespostaSolicitacaoProrrogacaoDecoder>(*prorrogacao)
                                            : Decodificar<TSituacaoAutorizacaoProrrogacaoDecoder>(*prorrogacao);
            ConferirCorpo(p, v);
            // The extension answer fills the same two fields as the admission answer but with
            // other values, 2 days and "09" against 3 days and "02". Only the extension is checked
            // for a justification.
            EXPECT_EQ(p.DiariasAutorizadas, 2);
            EXPECT_EQ(p.AcomodacaoAutorizada, "09");
            EXPECT_EQ(p.Justificativa, "PRORROGADO");
        }
    }
}

// Checks the dental answer in each version through the reply message. Its items differ from the
// medical ones in that they carry tooth, region, face and a yes or no for the authorisation.
TEST(AutorizacaoLeitura, RespostaOdontologicaEmCadaVersaoComOsMotivosDoItem)
{
    for (const int v : VersoesTISS()) {
        SCOPED_TRACE(v);
        const auto doc = MENSAGEM_VALIDA(
            MensagemOperadora(v, "RESPOSTA_SOLICITACAO", Corpo("autorizacaoServicos", AutorizacaoOdonto(v))), v);
        const TAutorizacao a = Decodificar<TRespostaSolicitacaoServicoOdontoDecoder>(*doc);
        EXPECT_EQ(a.NumeroGuiaPrestador, "G-1001");
        EXPECT_EQ(a.CodValidacao, v >= 340 ? "VAL99" : "");
        EXPECT_EQ(a.Beneficiario.NumeroCarteira, "0001234500");
        EXPECT_EQ(a.Beneficiario.Nome, "JOAO DENTE");
        EXPECT_EQ(a.Beneficiario.NomeSocial, v >= 400 ? "JOAO D" : "");
        EXPECT_EQ(a.StatusSolicitacao, 1);
        EXPECT_EQ(a.Contratado.CodigoOperadora, "4068");
        ASSERT_EQ(a.Glosas.Count(), 1);
        EXPECT_EQ(a.Glosas[0]->Codigo, "1001");
        ASSERT_EQ(a.ProcedimentosAutorizados.Count(), 2);
        // These are references into the answer's list, so they hold only while that model lives
        // and its list is unchanged. The first item is given by tooth and the second by region,
        // and the field not used must be empty in each.
        const TItemAutorizacao &d = *a.ProcedimentosAutorizados[0], &r = *a.ProcedimentosAutorizados[1];
        EXPECT_EQ(d.Sequencia, v >= 340 ? 1 : 0);
        EXPECT_EQ(d.Procedimento.Codigo, "81000065");
        EXPECT_EQ(d.CodDente, "11");
        EXPECT_EQ(d.CodRegiao, "");
        EXPECT_EQ(r.CodDente, "");
        EXPECT_EQ(r.CodRegiao, "AS");
        EXPECT_EQ(d.Face, "OL");
        EXPECT_EQ(d.QuantidadeAutorizada, Currency::fromUnits(2));
        EXPECT_EQ(d.QuantidadeUS, Currency::parse("12.50").value());
        EXPECT_EQ(d.ValorAutorizado, Currency::fromUnits(80));
        EXPECT_EQ(d.ValorFranquia, Currency::fromUnits(10));
        // The two items take opposite values, so a decoder that sets the flag to a constant fails
        // one of these lines.
        EXPECT_TRUE(d.Autorizado);
        EXPECT_FALSE(r.Autorizado);
        // The item's reasons, in each of the version's shapes (none before 3.02.02).
        ASSERT_EQ(d.Glosas.Count(), v >= 322 ? 2 : 0);
        // Before 322 the list is empty, and indexing it would go past its end. For 1802 the text
        // only has to be present, so this check does not depend on the exact wording.
        if (v >= 322) {
            EXPECT_EQ(d.Glosas[0]->Codigo, "1801");
            EXPECT_EQ(d.Glosas[1]->Codigo, "1802");
            EXPECT_FALSE(d.Glosas[1]->Descricao.isEmpty());
        }
    }
}

// An error answer replaces the normal answer inside the container. Medical and dental decoders of
// the same message type must both read it from the same document, and three versions stand for the
// range.
TEST(AutorizacaoLeitura, RespostaDeErroEmCadaMensagemECadaDecoder)
{
    for (const int v : {320, 350, 430}) {
        for (const auto &[tipo, container] : {std::pair{"RESPOSTA_SOLICITACAO", "autorizacaoServicos"},
                                              std::pair{"STATUS_AUTORIZACAO", "situacaoAutorizacao"}}) {
            const auto doc = MENSAGEM_VALIDA(MensagemOperadora(v, tipo, Corpo(container, Erro())), v);
            const bool resposta = std::strcmp(container, "autorizacaoServicos") == 0;
            // The braced list holds both decoded models for the whole loop, so the reference stays
            // valid in its body. The conditional picks the decoder pair that matches the
            // container.
            for (const TAutorizacao &a :
                 {resposta ? Decodificar<TRespostaSolicitacaoServicoDecoder>(*doc)
                           : Decodificar<TSituacaoAutorizacaoServicoDecoder>(*doc),
                  resposta ? Decodificar<TRespostaSolicitacaoServicoOdontoDecoder>(*doc)
                           : Decodificar<TSituacaoAutorizacaoServicoOdontoDecoder>(*doc)}) {
                EXPECT_EQ(a.MensagemErro.Codigo, "1001") << tipo << v;
                // The text comes from the message itself: it has no accents, unlike the table text
                // expected for the same code 1001 in ConferirCorpo from version 400 on.
                EXPECT_EQ(a.MensagemErro.Descricao, "NUMERO DA CARTEIRA INVALIDO");
                EXPECT_TRUE(a.NumeroGuiaPrestador.isEmpty());
            }
        }
    }
}

// Separates what a decoder may find missing from what it must report. Another answer kind in the
// right container, or an absent item list or annex, gives empty results. A missing required
// element throws with its full path, and a null model throws before anything can be written to it.
TEST(AutorizacaoLeitura, CaminhosOpcionaisEObrigatorios)
{
    const int v = 430;
    const auto texto = [&](const QString &resposta) {
        return MensagemOperadora(v, "RESPOSTA_SOLICITACAO", Corpo("autorizacaoServicos", resposta));
    };
    // A model handed in full is reset before the read.
    TAutorizacao a;
    a.Senha = "VELHA";
    a.ProcedimentosAutorizados.Add();
    // The container is right but holds an admission answer, so the service decoder finds nothing
    // of its own. That is no error: Decode returns normally, and the old password and item must be
    // gone.
    const auto outraResposta = DocumentoDe(texto(AutorizacaoInternacao(v)));
    TRespostaSolicitacaoServicoDecoder(*outraResposta, &a).Decode();
    EXPECT_TRUE(a.Senha.isEmpty());
    EXPECT_EQ(a.ProcedimentosAutorizados.Count(), 0);

    // Each case renames one element so that the decoder cannot find it, and names the path the
    // exception must report. The last case turns the reply container into the status one, which
    // shows that the reply decoder does not accept the other message's container.
    const struct {
        const char *caso;
        const char *de, *para;   // a tag renamed
        QString caminho;   // "" when the read succeeds
    } casos[] = {
        {"sem dadosAutorizacao", "dadosAutorizacao", "outro",
         "ans:mensagemTISS/ans:operadoraParaPrestador/ans:autorizacaoServicos/ans:autorizacaoServico/ans:dadosAutorizacao"},
        {"sem dadosContratado", "dadosContratado", "x",
         "ans:mensagemTISS/ans:operadoraParaPrestador/ans:autorizacaoServicos/ans:autorizacaoServico/"
         "ans:prestadorAutorizado/ans:dadosContratado"},
        {"sem diagQuimio", "diagQuimio", "semDiag",
         "ans:mensagemTISS/ans:operadoraParaPrestador/ans:autorizacaoServicos/ans:autorizacaoServico/"
         "ans:autorizacaoQuimio/ans:diagnosticoOncologicoQuimioterapia/ans:diagQuimio"},
        {"sem o corpo", "autorizacaoServicos", "situacaoAutorizacao",
         "ans:mensagemTISS/ans:operadoraParaPrestador/ans:autorizacaoServicos"},
    };
    for (const auto &c : casos) {
        QString xml = texto(AutorizacaoServico(v));
        // Opening and closing tags are both renamed, or the XML would no longer be well formed.
        // The closing angle bracket is part of the search, so a longer name that merely starts the
        // same is left alone.
        for (const char *abre : {"<ans:", "</ans:"})
            xml.replace(QLatin1String(abre) + c.de + u'>', QLatin1String(abre) + c.para + u'>');
        // With a tag renamed the message no longer follows the schema, so it is parsed by
        // DocumentoDe and not through MENSAGEM_VALIDA.
        const auto doc = DocumentoDe(xml);
        TAutorizacao m;
        try {
            // The failure on the next line is reached only if Decode returns, so a decoder that
            // silently accepts the gap cannot pass.
            TRespostaSolicitacaoServicoDecoder(*doc, &m).Decode();
            ADD_FAILURE() << c.caso << ": sem erro";
        } catch (const EElementoAusente &e) {
            EXPECT_EQ(e.Caminho(), c.caminho) << c.caso;
        }
    }
    // Without servicosAutorizados and annexes: empty lists and annexes.
    QString semItens = CorpoAutorizacao(v, false);
    // The dot does not match a line break by default, so this removal needs the whole block on one
    // line. If it matched nothing, the items would remain and the count of 0 below would fail.
    semItens.remove(QRegularExpression("<ans:servicosAutorizados>.*</ans:servicosAutorizados>"));
    const auto doc = MENSAGEM_VALIDA(texto(E("autorizacaoServico", semItens)), v);
    const TAutorizacao s = Decodificar<TRespostaSolicitacaoServicoDecoder>(*doc);
    EXPECT_EQ(s.ProcedimentosAutorizados.Count(), 0);
    EXPECT_TRUE(s.AnexoRadioterapia.NumeroGuiaPrestador.isEmpty());

    // The document holds a service answer, not an extension, yet the expected error is about the
    // missing model. Construction and decoding both lie inside the try, so the check holds
    // whichever of them throws.
    TAutorizacao *nenhum = nullptr;
    try {
        TRespostaSolicitacaoProrrogacaoDecoder(*doc, nenhum).Decode();
        ADD_FAILURE();
    } catch (const EVelmorante &e) {
        EXPECT_EQ(e.message(), "System Error: FRespostaSolicitacaoProrrogacao not assigned");
    }
}

// Rewrites one message in ways that mean the same in XML and expects the same model each time. It
// guards against decoders that match the literal prefix or take the white space between elements
// for content.
TEST(AutorizacaoLeitura, OutrosPrefixosNamespacePadraoCRLFEUmaLinha)
{
    const int v = 350;
    const QString base = MensagemOperadora(v, "RESPOSTA_SOLICITACAO", Corpo("autorizacaoServicos", AutorizacaoServico(v)));
    QString tiss = base;
    // Two replacements are needed because the declaration has an equals sign after the prefix, not
    // a colon, and so the first one misses it.
    tiss.replace("ans:", "tiss:").replace("xmlns:ans=", "xmlns:tiss=");
    QString padrao = base;
    // Tags lose their prefix and the declaration becomes the default namespace, which keeps every
    // element in the namespace it had.
    padrao.replace("<ans:", "<").replace("</ans:", "</").replace("xmlns:ans=", "xmlns=");
    QString crlf = base;
    // The line break and indent go only between adjoining tags, so text values are not altered.
    crlf.replace("><", ">\r\n  <");
    for (const QString &xml : {tiss, padrao, crlf, base}) {
        // An empty result means no schema errors. Checking this for each variant tells a bad
        // rewrite apart from a decoder that cannot read a good one.
        EXPECT_EQ(ErrosXSD(xml, VersaoTISSArquivo(v)), QString());
        const auto doc = DocumentoDe(xml);
        const TAutorizacao a = Decodificar<TRespostaSolicitacaoServicoDecoder>(*doc);
        ConferirCorpo(a, v);
        ConferirAnexos(a, v);
    }
}
