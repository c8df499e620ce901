/*
 * Checks how TCPF and TCNPJ clean, validate, format and convert a document number. One table of
 * cases runs through the shared TDocumento interface, with Novo() choosing the class. The mask and
 * the numeric value have tests of their own.
 */
#include "registries/class_Documento.h"

#include <gtest/gtest.h>

#include <memory>

using namespace class_Documento;

namespace {

struct CasoDocumento {
    bool cnpj;
    const char *entrada;
    const char *numero;   // what Numero keeps
    bool valido;
};

// Cleaning drops punctuation and a small x but keeps a capital X. Eleven zeros satisfy the CPF
// check-digit sums and are still refused, while eleven ones pass. Fourteen ones fail as a CNPJ
// because the digits due are 80.
const CasoDocumento kCasos[] = {
    {false, "123.456.789-09", "12345678909", true},
    {false, "12345678909", "12345678909", true},
    {false, "00000000000", "00000000000", false},
    {false, "11111111111", "11111111111", true},
    {false, "12345678900", "12345678900", false},
    {false, "123", "123", false},
    // would pass as 00000000191 if short numbers were padded
    {false, "191", "191", false},
    {false, "012345678909", "012345678909", false},
    {false, "1234567890X", "1234567890X", false},
    {false, "1234567890x", "1234567890", false},
    {false, "", "", false},
    {true, "12.345.678/0001-95", "12345678000195", true},
    {true, "12345678000195", "12345678000195", true},
    {true, "12345678000100", "12345678000100", false},
    {true, "11111111111111", "11111111111111", false},
    {true, "11111111111180", "11111111111180", true},
    {true, "00000000000000", "00000000000000", false},
    {true, "1234567800019", "1234567800019", false},
    {true, "", "", false},
};

std::unique_ptr<TDocumento> Novo(bool cnpj)
{
    if (cnpj) return std::make_unique<TCNPJ>();
    return std::make_unique<TCPF>();
}

} // namespace

TEST(TDocumento, TabelaDeCasos)
{
    for (const CasoDocumento &c : kCasos) {
        auto d = Novo(c.cnpj);
        d->SetNumero(QString::fromUtf8(c.entrada));
        // Compared before validity, since the check works on the cleaned number.
        EXPECT_EQ(d->Numero(), QString::fromUtf8(c.numero)) << c.entrada;
        EXPECT_EQ(d->DigitoEstaCorreto(), c.valido) << (c.cnpj ? "CNPJ " : "CPF ") << c.entrada;
    }
}

TEST(TDocumento, NumeroFormatadoPelaMascara)
{
    TCPF cpf;
    cpf.SetNumero(QStringLiteral("12345678909"));
    EXPECT_EQ(cpf.GetNumeroFormatado(), QStringLiteral("123.456.789-09"));
    cpf.SetNumero(QStringLiteral("123"));
    // Short numbers fill the mask from the right, leaving underscores in the empty places.
    EXPECT_EQ(cpf.GetNumeroFormatado(), QStringLiteral("___.___.__1-23"));
    TCNPJ cnpj;
    cnpj.SetNumero(QStringLiteral("12345678000195"));
    EXPECT_EQ(cnpj.GetNumeroFormatado(), QStringLiteral("12.345.678/0001-95"));
}

TEST(TDocumento, AsNumeric)
{
    TCPF cpf;
    cpf.SetNumero(QStringLiteral("012.345.678-90"));
    // The leading zero is lost in the number: 01234567890 becomes 1234567890.
    EXPECT_EQ(cpf.AsNumeric(), 1234567890.0);
    cpf.SetNumero(QStringLiteral("1234X"));
    // The X is kept by SetNumero, so the text is no number and gives 0, as an empty one does.
    EXPECT_EQ(cpf.AsNumeric(), 0.0);
    cpf.SetNumero(QString());
    EXPECT_EQ(cpf.AsNumeric(), 0.0);
}
