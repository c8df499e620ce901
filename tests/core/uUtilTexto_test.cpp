#include "core/uUtilTexto.h"

#include <gtest/gtest.h>

TEST(UtilTexto, RemoveAcentosFoldsEveryLetterOfTheSetAndKeepsOthers)
{
    EXPECT_EQ(RemoveAcentos(QStringLiteral("áàâãäéèêëíìîïóòôõöúùûüçñÁÀÂÃÄÉÈÊËÍÌÎÏÓÒÔÕÖÚÙÛÜÇÑ")),
              QStringLiteral("aaaaaeeeeiiiiooooouuuucnAAAAAEEEEIIIIOOOOOUUUUCN"));
    // Letters outside the set (ý, ø, ß) and punctuation stay as they are.
    EXPECT_EQ(RemoveAcentos(QStringLiteral("João ý ø ß 1-2/")), QStringLiteral("Joao ý ø ß 1-2/"));
    EXPECT_EQ(RemoveAcentos(QString()), QString());
}

TEST(UtilTexto, NomeArquivoValido)
{
    struct Case { const char *in; const char *out; };
    const Case cases[] = {
        {"Saúde/ES: Plano?", "Saude#ES# Plano#"},
        {"a\\b\"c*d|e<f>g", "a#b#c#d#e#f#g"},
        {"UNIMED São José", "UNIMED Sao Jose"},
        {"..", ".."},   // dots are kept: the callers add their own prefix and extension
    };
    for (const auto &c : cases)
        EXPECT_EQ(NomeArquivoValido(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(UtilTexto, SomenteNumerosAndRemoveEspacos)
{
    EXPECT_EQ(SomenteNumeros(QStringLiteral("  12.345-6  ")), QStringLiteral("123456"));
    EXPECT_EQ(SomenteNumeros(QStringLiteral("12 34\t5")), QStringLiteral("12345"));
    EXPECT_EQ(SomenteNumeros(QStringLiteral("abc")), QString());
    // Only ASCII digits: other decimal digits (Arabic-Indic) are dropped.
    EXPECT_EQ(SomenteNumeros(QString::fromUtf8("1٢3")), QStringLiteral("13"));
    EXPECT_EQ(RemoveEspacos(QStringLiteral("  a b  c ")), QStringLiteral("abc"));
}
