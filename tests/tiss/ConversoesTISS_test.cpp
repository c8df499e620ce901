/*
 * Checks the conversions between the program's values and TISS codes by running tables of inputs
 * against expected outputs. The first table puts one-argument converters behind a common function
 * type and covers both directions for several of them, along with inputs that have no match. The
 * second passes a tooth number and its marked faces to FacesParaTISS, whose letters depend on the
 * tooth as well as on the marks.
 */
#include "TissTestSupport.h"
#include "tiss/writers/uConversoesTISS.h"

#include <functional>
#include <gtest/gtest.h>

TEST(ConversoesTISS, CodesAndDescriptions)
{
    struct Case {
        // A std::function can hold a free function or a lambda, so converters with an extra
        // argument fit the same table once a lambda fixes it.
        std::function<QString(const QString &)> f;
        const char *in;
        const char *out;
    };
    // The flag changes more than the width. With it, CRM gives "06" and an unknown council gives
    // "00"; without it, CRM gives "6" and the unknown "XYZ" comes back as it was.
    auto dois = [](const QString &s) { return SiglaConselhoParaCodigo(s, true); };
    auto um = [](const QString &s) { return SiglaConselhoParaCodigo(s, false); };
    // Matching is exact in case and length: "sp", "m" and "36" come back unchanged, while "SP"
    // gives "35" and "036" gives "UN".
    const Case cases[] = {
        {um, "CRM", "6"}, {dois, "CRM", "06"}, {dois, "OUT", "10"}, {dois, "crm", "00"}, {dois, "", "00"},
        {um, "XYZ", "XYZ"},
        {CodigoParaSiglaConselho, "06", "CRM"}, {CodigoParaSiglaConselho, "10", "OUT"},
        {CodigoParaSiglaConselho, "11", "11"}, {CodigoParaSiglaConselho, "abc", "abc"},
        {UFParaCodigoIBGE, "SP", "35"}, {UFParaCodigoIBGE, "EX", "98"}, {UFParaCodigoIBGE, "sp", "sp"},
        {CodigoIBGEParaUF, "53", "DF"}, {CodigoIBGEParaUF, "99", "99"},
        {TecnicaUtilizadaParaCodigo, "R", "3"}, {CodigoParaTecnicaUtilizada, "2", "V"},
        {ViaAcessoParaCodigo, "D", "3"}, {CodigoParaViaAcesso, "1", "U"},
        {CaraterAtendimentoParaCodigo, "R", "2"}, {CaraterAtendimentoParaCodigo, "E", "E"},
        {SexoParaCodigo, "F", "3"}, {SexoParaCodigo, "m", "m"},
        {TipoEventoDescricao, "I", "Internação"},
        {MotivoEncerramentoDescricao, "23", "Permanencia por impossibilidade sócio-familiar "},
        {MotivoEncerramentoDescricao, "13", "13"}, {MotivoEncerramentoDescricao, "011", "011"},
        {TipoInternacaoDescricao, "5", "Psiquiátrica"},
        {TipoGuiaCancelamentoDescricao, "2", "Faturamento"},
        {TipoDemonstrativoDescricao, "3", "Demonstrativo de Pagamento - Odontologia"},
        {UnidadeMedidaSigla, "036", "UN"}, {UnidadeMedidaSigla, "044", "PÇ"}, {UnidadeMedidaSigla, "36", "36"},
    };
    // Both sides are read as UTF-8 because some expected texts have accents.
    for (const Case &c : cases)
        EXPECT_EQ(c.f(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(ConversoesTISS, FacesDoDente)
{
    const struct {
        const char *dente, *faces, *tiss;
    } cases[] = {
        {"11", "11000", "IM"}, {"46", "00001", "L"}, {"36", "10011", "OVL"}, {"21", "OD", "OD"},
        {"14", "11111", "OMDVP"}, {"33", "00001", "L"},
        // Any text of letters is kept as typed, not only one starting with a face letter.
        {"21", "LP", "LP"}, {"11", " CV ", "CV"},
        // The upper deciduous teeth (quadrants 5 and 6) have a palatal face too.
        {"51", "00001", "P"}, {"64", "10001", "OP"}, {"75", "00001", "L"}, {"83", "10000", "I"},
        {"19", "11111", ""}, {"1", "10000", ""}, {"", "10000", ""}, {"11", "", ""}, {"11", "   ", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FacesParaTISS(QString::fromLatin1(c.dente), QString::fromLatin1(c.faces)), QString::fromLatin1(c.tiss))
            << c.dente << " " << c.faces;
}
