// Reading the eligibility answer (SITUACAO_ELEGIBILIDADE), the notice
// receipt (RECIBO_COMUNICACAO) and the annex receipt protocol
// (PROTOCOLO_RECEBIMENTO_ANEXO) in every version, with their error answers.

#include "RespostasFixture.h"
#include "tiss/readers/uErrosLeitura.h"
#include "tiss/readers/uRecibosXMLReader.h"

using namespace Resposta;

TEST(RecibosLeitura, ElegibilidadeEmCadaVersaoEOErroDeCadaForma)
{
    for (const int v : VersoesTISS()) {
        SCOPED_TRACE(v);
        const auto doc = MENSAGEM_VALIDA(MensagemOperadora(v, "SITUACAO_ELEGIBILIDADE", RespostaElegibilidade(v)), v);
        TRespostaElegibilidade r;
        // Set to the opposite of the expected answer, so the check for false below proves the
        // decoder wrote the field and did not merely leave a default.
        r.Resposta = true;
        TRespostaElegibilidadeDecoder(*doc, &r).Decode();
        EXPECT_EQ(r.RegistroANS, 5711);
        EXPECT_EQ(r.Beneficiario.NumeroCarteira, "0001234500");
        EXPECT_EQ(r.Beneficiario.ValidadeCarteira, QDate(2027, 1, 31));
        EXPECT_EQ(r.Beneficiario.Nome, "MARIA DA SILVA");
        // The social name is expected from 400 on, next to the ordinary name, which in this answer
        // is present in all versions tested.
        EXPECT_EQ(r.Beneficiario.NomeSocial, v >= 400 ? "MARIA S" : "");
        // Both validation fields are expected from 340 on; below that they keep 0 and an empty
        // string.
        EXPECT_EQ(r.AusenciaCodigoValidacao, v >= 340 ? 2 : 0);
        EXPECT_EQ(r.CodigoValidacao, v >= 340 ? "VAL7" : "");
        EXPECT_FALSE(r.Resposta);
        ASSERT_EQ(r.MotivosNegacao.Count(), 2);
        EXPECT_EQ(r.MotivosNegacao[1]->Codigo, "1006");
        EXPECT_EQ(r.MotivosNegacao[1]->Descricao, "DESLIGADO");

        // 4.00.00 names the error by its bare code, the others by mensagemErro.
        const auto erro = MENSAGEM_VALIDA(
            MensagemOperadora(v, "SITUACAO_ELEGIBILIDADE", E("respostaElegibilidade", ErroDaVersao(v))), v);
        TRespostaElegibilidade e;
        TRespostaElegibilidadeDecoder(*erro, &e).Decode();
        // An error answer is treated as a refusal: Resposta is false and the error becomes the
        // single negation reason, with no beneficiary filled in.
        EXPECT_FALSE(e.Resposta);
        EXPECT_TRUE(e.Beneficiario.NumeroCarteira.isEmpty());
        ASSERT_EQ(e.MotivosNegacao.Count(), 1);
        EXPECT_EQ(e.MotivosNegacao[0]->Codigo, "1001");
        // With a bare code there is no text in the message to copy, so at 400 the accented wording
        // is expected; elsewhere the unaccented text is the one sent in mensagemErro.
        EXPECT_EQ(e.MotivosNegacao[0]->Descricao,
                  v == 400 ? QStringLiteral("NÚMERO DA CARTEIRA INVÁLIDO") : "NUMERO DA CARTEIRA INVALIDO");
    }
    // At 3.02.00 every child of motivosNegativa is a reason; later only motivoNegativa ones.
    for (const int v : {320, 321}) {
        QString corpo = RespostaElegibilidade(v);
        // Adds one child with another name after the two reasons already there. It counts at 320,
        // giving 3, and is passed over at 321, giving 2.
        corpo.replace("</ans:motivosNegativa>", "<ans:outro><ans:codigoGlosa>1301</ans:codigoGlosa></ans:outro></ans:motivosNegativa>");
        const auto doc = DocumentoDe(MensagemOperadora(v, "SITUACAO_ELEGIBILIDADE", corpo));
        TRespostaElegibilidade r;
        TRespostaElegibilidadeDecoder(*doc, &r).Decode();
        EXPECT_EQ(r.MotivosNegacao.Count(), v == 320 ? 3 : 2);
    }
    // With neither an answer nor an error inside, the decoder must throw, and the path it reports
    // is that of mensagemErro.
    const auto vazio = DocumentoDe(MensagemOperadora(430, "SITUACAO_ELEGIBILIDADE", E("respostaElegibilidade", "")));
    TRespostaElegibilidade r;
    try {
        TRespostaElegibilidadeDecoder(*vazio, &r).Decode();
        // Reached only if Decode returns, which would mean the absence went unnoticed.
        ADD_FAILURE();
    } catch (const EElementoAusente &e) {
        EXPECT_EQ(e.Caminho(), "ans:mensagemTISS/ans:operadoraParaPrestador/ans:respostaElegibilidade/ans:mensagemErro");
    }
}

// The receipt sits in an inner reciboComunicacao under an outer element of the same name, while an
// error stands directly in the outer one. Status tells the two apart.
TEST(RecibosLeitura, ReciboDeComunicacaoEmCadaVersaoEOErroDeCadaForma)
{
    for (const int v : VersoesTISS()) {
        SCOPED_TRACE(v);
        const auto doc = MENSAGEM_VALIDA(MensagemOperadora(v, "RECIBO_COMUNICACAO", ReciboComunicacao(v)), v);
        TReciboComunicacao r;
        TReciboComunicacaoDecoder(*doc, &r).Decode();
        EXPECT_TRUE(r.Status);
        EXPECT_EQ(r.Beneficiario.NumeroCarteira, "0001234500");
        EXPECT_EQ(r.Beneficiario.Nome, "MARIA DA SILVA");
        EXPECT_EQ(r.Beneficiario.NomeSocial, v >= 400 ? "MARIA S" : "");
        // The event date is expected only below 400. After that the field must equal a default
        // QDate, which is a null date.
        EXPECT_EQ(r.DataEvento, v < 400 ? QDate(2026, 3, 2) : QDate());
        EXPECT_EQ(r.TipoEvento, "A");
        // This sample carries an ending reason and no admission type, so the latter stays 0.
        EXPECT_EQ(r.MotivoEncerramento, 12);
        EXPECT_EQ(r.TipoInternacao, 0);
        // The receipt's own error: mensagemErro up to 3.05.00, a bare code after.
        EXPECT_EQ(r.MensagemErro.Codigo, "1801");

        const auto erro = MENSAGEM_VALIDA(MensagemOperadora(v, "RECIBO_COMUNICACAO", E("reciboComunicacao", ErroDaVersao(v))), v);
        TReciboComunicacao e;
        TReciboComunicacaoDecoder(*erro, &e).Decode();
        // Status separates failure from success, not the presence of an error: the good receipt
        // above has Status true and still fills MensagemErro.
        EXPECT_FALSE(e.Status);
        EXPECT_EQ(e.MensagemErro.Codigo, "1001");
        EXPECT_TRUE(e.Beneficiario.NumeroCarteira.isEmpty());
    }
    // dadosInternacao is required in the receipt.
    QString corpo = ReciboComunicacao(350);
    // Renames the start and end tags together, so the document still parses and only the expected
    // element is absent.
    corpo.replace("dadosInternacao>", "internacao>");
    const auto doc = DocumentoDe(MensagemOperadora(350, "RECIBO_COMUNICACAO", corpo));
    TReciboComunicacao r;
    try {
        TReciboComunicacaoDecoder(*doc, &r).Decode();
        ADD_FAILURE();
    } catch (const EElementoAusente &e) {
        EXPECT_EQ(e.Caminho(), "ans:mensagemTISS/ans:operadoraParaPrestador/ans:reciboComunicacao/ans:reciboComunicacao/"
                               "ans:beneficiarioComunicacao/ans:dadosInternacao");
    }
}

TEST(RecibosLeitura, ProtocoloDeAnexosDeCadaEspecieEmCadaVersao)
{
    for (const int v : VersoesTISS()) {
        SCOPED_TRACE(v);
        // Reads a protocol around the given annexes, checks the header fields common to all kinds
        // and hands the model back. The document is local and gone on return, so the checks that
        // follow rest on the model alone. Only EXPECT checks are written here because gtest's
        // ASSERT forms need a function returning void.
        const auto ler = [&](const QString &anexos) {
            const auto doc = MENSAGEM_VALIDA(
                MensagemOperadora(v, "PROTOCOLO_RECEBIMENTO_ANEXO", ProtocoloRecebimentoAnexo(v, anexos)), v);
            TProtocoloRecebimentoAnexo p;
            TProtocoloRecebimentoAnexoDecoder(*doc, &p).Decode();
            EXPECT_EQ(p.NumeroProtocolo, "12345678901");
            EXPECT_EQ(p.DataEnvioLote, QDate(2026, 2, 21));
            EXPECT_EQ(p.NumeroLote, "LA-5");
            EXPECT_EQ(p.RegistroANS, 5711);
            EXPECT_EQ(p.Prestador.CodigoOperadora, "4068");
            // Stored as read, not compared with the annexes present.
            EXPECT_EQ(p.QtdeAnexos, 7);
            EXPECT_EQ(p.Observacao, "RECEBIDO");
            return p;
        };
        const TProtocoloRecebimentoAnexo opme = ler(AnexoOPME(v));
        EXPECT_EQ(opme.AnexoOPME.NumeroGuiaPrestador, "G-1001");
        EXPECT_EQ(opme.AnexoOPME.Beneficiario.Nome, "MARIA DA SILVA");
        EXPECT_EQ(opme.AnexoOPME.StatusSolicitacao, 1);
        EXPECT_EQ(opme.AnexoOPME.Prestador.CodigoOperadora, "4068");
        // Two items are expected, and the first is compared in detail.
        ASSERT_EQ(opme.AnexoOPME.OrteseProteseMedicamentoSolicitadas.Count(), 2);
        const TItemAnexoOrteseProteseMedicamento &i = *opme.AnexoOPME.OrteseProteseMedicamentoSolicitadas[0];
        EXPECT_EQ(i.Procedimento.Codigo, "70000001");
        EXPECT_EQ(i.QuantidadeAutorizada, Currency::fromUnits(1));
        EXPECT_EQ(i.ValorAutorizado, Currency::fromUnits(450));
        EXPECT_EQ(i.RegistroANVISA, "ANV9");
        // The kinds not sent must remain untouched; an empty provider guide number serves as the
        // sign of that.
        EXPECT_TRUE(opme.AnexoQuimio.NumeroGuiaPrestador.isEmpty());

        const TProtocoloRecebimentoAnexo quimio = ler(AnexoQuimio(v, "anexoQuimio"));
        EXPECT_EQ(quimio.AnexoQuimio.PlanoTerapeutico, "PLANO A");
        EXPECT_EQ(quimio.AnexoQuimio.DrogasSolicitadas.Count(), 1);
        EXPECT_TRUE(quimio.AnexoOPME.NumeroGuiaPrestador.isEmpty());
        EXPECT_TRUE(quimio.AnexoRadio.NumeroGuiaPrestador.isEmpty());
        EXPECT_EQ(quimio.AnexoSituacaoInicial.Count(), 0);

        const TProtocoloRecebimentoAnexo radio = ler(AnexoRadio(v, "anexoRadio"));
        EXPECT_EQ(radio.AnexoRadio.DoseCampo, 100);
        // Complementary procedures are expected in the radiotherapy annex only below 331; from
        // there on the list must stay empty.
        EXPECT_EQ(radio.AnexoRadio.ProcedimentosComplementares.Count(), v < 331 ? 1 : 0);

        // Initial situations are the kind that can repeat, so they go into a list, unlike the
        // single object used for each of the other three. Reading A3 at index 2 shows that all
        // were kept in order.
        const TProtocoloRecebimentoAnexo odonto =
            ler(SituacaoInicialAnexo(v, "A1") + SituacaoInicialAnexo(v, "A2") + SituacaoInicialAnexo(v, "A3"));
        ASSERT_EQ(odonto.AnexoSituacaoInicial.Count(), 3);
        EXPECT_EQ(odonto.AnexoSituacaoInicial[2]->NumeroGuiaAnexo, "A3");
        EXPECT_EQ(odonto.AnexoSituacaoInicial[0]->Beneficiario.Nome, "JOAO DENTE");
        EXPECT_EQ(odonto.AnexoSituacaoInicial[0]->SituacaoClinica.Count(), 1);

        const auto erro = MENSAGEM_VALIDA(MensagemOperadora(v, "PROTOCOLO_RECEBIMENTO_ANEXO", E("recebimentoAnexo", Erro())), v);
        TProtocoloRecebimentoAnexo e;
        TProtocoloRecebimentoAnexoDecoder(*erro, &e).Decode();
        // The error that replaces the whole protocol lands in Glosa in this model, not in a
        // MensagemErro as in the communication receipt.
        EXPECT_EQ(e.Glosa.Codigo, "1001");
        EXPECT_EQ(e.Glosa.Descricao, "NUMERO DA CARTEIRA INVALIDO");
    }
}

TEST(RecibosLeitura, PrecedenciaDasEspeciesDeAnexo)
{
    // The schema allows one kind; a file with several reads the first of OPME, chemotherapy, radiotherapy, initial situations.
    const int v = 430;
    // Where kinds are mixed, the annexes are written in the reverse of their precedence, so a
    // decoder that took the first one in the file would fail. In the first row the initial
    // situation comes first and OPME last, yet only OPME may be read. The last row puts a foreign
    // element between two situations, and both must still be found.
    const struct {
        QString anexos;
        bool opme, quimio, radio;
        int situacoes;
    } casos[] = {
        {SituacaoInicialAnexo(v, "A1") + AnexoRadio(v, "anexoRadio") + AnexoOPME(v), true, false, false, 0},
        {AnexoRadio(v, "anexoRadio") + AnexoQuimio(v, "anexoQuimio"), false, true, false, 0},
        {SituacaoInicialAnexo(v, "A1") + AnexoRadio(v, "anexoRadio"), false, false, true, 0},
        {SituacaoInicialAnexo(v, "A1") + E("outro", "x") + SituacaoInicialAnexo(v, "A2"), false, false, false, 2},
    };
    for (const auto &c : casos) {
        // These bodies mix kinds the schema does not allow together, so they are loaded with
        // DocumentoDe and not through MENSAGEM_VALIDA as in the tests by version.
        const auto doc = DocumentoDe(MensagemOperadora(v, "PROTOCOLO_RECEBIMENTO_ANEXO", ProtocoloRecebimentoAnexo(v, c.anexos)));
        TProtocoloRecebimentoAnexo p;
        TProtocoloRecebimentoAnexoDecoder(*doc, &p).Decode();
        // A non-empty provider guide number shows that the annex was read. Checking all three
        // flags and the count also proves that the kinds passed over left nothing behind.
        EXPECT_EQ(!p.AnexoOPME.NumeroGuiaPrestador.isEmpty(), c.opme);
        EXPECT_EQ(!p.AnexoQuimio.NumeroGuiaPrestador.isEmpty(), c.quimio);
        EXPECT_EQ(!p.AnexoRadio.NumeroGuiaPrestador.isEmpty(), c.radio);
        // Must be 0 when another kind wins, even though the first and third rows do contain an
        // initial situation.
        EXPECT_EQ(p.AnexoSituacaoInicial.Count(), c.situacoes);
    }
    QString sem = ProtocoloRecebimentoAnexo(v, AnexoOPME(v));
    // Renaming the group that holds the annexes makes it absent, which is an error and not an
    // empty protocol. Only the exception type is checked here, not the path.
    sem.replace("anexosClinicos>", "anexos>");
    const auto doc = DocumentoDe(MensagemOperadora(v, "PROTOCOLO_RECEBIMENTO_ANEXO", sem));
    TProtocoloRecebimentoAnexo p;
    EXPECT_THROW(TProtocoloRecebimentoAnexoDecoder(*doc, &p).Decode(), EElementoAusente);
}
