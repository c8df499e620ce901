/*
 * Checks the plain values a TISS message is built from. A context takes its direction from the
 * transaction type, a copy derives that direction again, and the record of a message's origin or
 * destination copies and clears its fields together. The version codes are compared with their
 * dotted texts and their file-name form, and codes outside the table must raise EVelmorante. The
 * tests share no objects and can run in any order.
 */
#include "TissTestSupport.h"
#include "platform/Errors.h"
#include "tiss/model/uOrigemDestino.h"
#include "tiss/model/uStrategyContext.h"
#include "tiss/model/uVersaoTISS.h"

#include <gtest/gtest.h>

TEST(TStrategyContext, DirectionFollowsTheTransactionType)
{
    struct { const char *mensagem; const char *sentido; } cases[] = {
        {"ENVIO_LOTE_GUIAS", "PSOP"}, {"ENVIO_DOCUMENTO", "PSOP"}, {"PROTOCOLO_RECEBIMENTO", "OPPS"},
        {"RECEBIMENTO_DOCUMENTO", "OPPS"}, {"MONITORAMENTO", "OPAN"},
        // Unknown or other-case types keep the previous direction.
        {"envio_lote_guias", "OPAN"}, {"", "OPAN"},
    };
    // One context serves the whole table, so the order of the rows matters: the last two expect
    // OPAN because MONITORAMENTO ran just before them.
    TStrategyContext c;
    for (const auto &k : cases) {
        c.SetMensagem(k.mensagem);
        EXPECT_EQ(c.FMensagem, k.mensagem);
        EXPECT_EQ(c.FSentido, k.sentido) << k.mensagem;
    }
}

TEST(TStrategyContext, AssignCopiesDerivesDirectionAndKeepsPrintFlag)
{
    TStrategyContext src;
    src.FVersao = 430;
    src.FRegistroANS = 123456;
    src.FCNPJ = "11444777000161";
    src.FMensagem = "MONITORAMENTO";
    src.FSentido = "PSOP";   // disagrees with the type
    src.FSomenteImpressao = false;
    src.AddParam("a");
    src.AddParam("b");
    src.AddParam("c");

    TStrategyContext dst;
    dst.AddParam("x");
    dst.AddParam("y");
    dst.FSomenteImpressao = true;
    dst.Assign(src);
    EXPECT_EQ(dst.FVersao, 430);
    EXPECT_EQ(dst.FRegistroANS, 123456);
    EXPECT_EQ(dst.FCNPJ, "11444777000161");
    // This is not the PSOP set by hand above: Assign derives the direction again from
    // MONITORAMENTO, which gives OPAN.
    EXPECT_EQ(dst.FSentido, "OPAN");
    EXPECT_TRUE(dst.FSomenteImpressao);
    // The three parameters of the source replace x and y; appending them would give 5.
    ASSERT_EQ(dst.ParamCount(), 3);
    EXPECT_EQ(dst.ParamByIndex(0), "a");
    EXPECT_EQ(dst.ParamByIndex(2), "c");
    EXPECT_THROW(dst.ParamByIndex(3), EVelmorante);

    dst.Clear();
    EXPECT_EQ(dst.FVersao, 0);
    EXPECT_EQ(dst.ParamCount(), 0);
    EXPECT_TRUE(dst.FSentido.isEmpty());
    EXPECT_TRUE(dst.FSomenteImpressao);
}

TEST(TOrigemDestino, AssignAndClear)
{
    TOrigemDestino a;
    a.RegistroANS = 5;
    a.CNPJ = "1";
    a.CPF = "2";
    a.CodigoNaOperadora = "3";
    a.Nome = "N";
    a.NumeroLote = 7;
    a.EnderecoWebservice = 9;
    TOrigemDestino b;
    b.Assign(a);
    EXPECT_EQ(b.RegistroANS, 5);
    EXPECT_EQ(b.CodigoNaOperadora, "3");
    EXPECT_EQ(b.NumeroLote, 7);
    EXPECT_EQ(b.EnderecoWebservice, 9);
    b.Clear();
    EXPECT_EQ(b.RegistroANS, 0);
    EXPECT_TRUE(b.Nome.isEmpty());
    EXPECT_EQ(b.EnderecoWebservice, 0);
}

TEST(VersaoTISS, TextsOfEveryVersionAndInvalidCodes)
{
    const char *dotted[] = {"3.02.00", "3.02.01", "3.02.02", "3.03.01", "3.03.02", "3.03.03", "3.04.00",
                            "3.04.01", "3.05.00", "4.00.00", "4.00.01", "4.01.00", "4.02.00", "4.03.00"};
    ASSERT_EQ(VersoesTISS().size(), 14);
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(VersaoTISSTexto(VersoesTISS()[i]), dotted[i]);
        EXPECT_EQ(VersaoTISSArquivo(VersoesTISS()[i]), QString(dotted[i]).replace('.', '_'));
    }
    // 323 would read 3.02.03 and 440 would read 4.04.00, and neither is in the table, so a code is
    // not accepted just because it has the right shape.
    for (int bad : {0, 323, 202, 440, -320}) {
        try {
            VersaoTISSTexto(bad);
            ADD_FAILURE() << bad;
        } catch (const EVelmorante &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8("Versão inválida"));
        }
        EXPECT_THROW(VersaoTISSArquivo(bad), EVelmorante);
    }
}
