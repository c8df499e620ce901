/*
 * Tests the definition scanner on the program's real src folder, on a small tree written to a
 * temporary folder and on short texts held in a table. The two folder tests go through scan,
 * grouping by name and report, and compare the report's exact text, so file order, line numbers
 * and layout are all fixed by them. The table test hands each text straight to the scanner and
 * compares only the names it collects.
 */
#include "definicoes/VarreduraDefinicoes.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace DefinicaoUnica;

namespace {
// Only the names are kept, in the order the text gives them, so the file name passed here does not
// affect the result.
std::vector<std::string> nomes(const std::string &texto)
{
    std::vector<std::string> r;
    for (const TDefinicao &d : Definicoes(texto, "x.h")) r.push_back(d.Nome);
    return r;
}

// The parent folders come first because opening a QFile for writing does not create them. The file
// is closed when f leaves scope, so the bytes are written out before the scan reads them. The
// return type must stay void for ASSERT_TRUE to compile.
void grava(const QString &arquivo, const QByteArray &texto)
{
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto);
}
} // namespace

// The check CI runs: the program's sources define each namespace-scope type once.
TEST(DefinicaoUnica, OProgramaDefineCadaNomeUmaVez)
{
    const std::string src = (TestEnv::SourceDir() + QStringLiteral("/src")).toStdString();
    const std::vector<TDefinicao> d = DefinicoesDaPasta(src);
    // A folder without sources would have no clashes and pass the next check for nothing, so a
    // minimum count is required first.
    ASSERT_GT(d.size(), 500u) << "the scan found too few definitions under " << src;
    const std::vector<TConflito> c = Conflitos(d);
    EXPECT_TRUE(c.empty()) << "Names defined in more than one file (put one side in a namespace of its own):\n" << Relatorio(c);

    // A class planted beside them with a name the TISS model already uses is caught.
    std::vector<TDefinicao> plantado = d;
    // No file is written: the text is scanned in memory and the path is just a label. The class
    // keyword is on the text's first line, hence uNovo.h:1 in the report.
    const auto novo = Definicoes("class TAnexosClinicos {\npublic:\n    virtual ~TAnexosClinicos();\n};\n", "models/uNovo.h");
    plantado.insert(plantado.end(), novo.begin(), novo.end());
    const std::vector<TConflito> achados = Conflitos(plantado);
    ASSERT_EQ(achados.size(), 1u) << Relatorio(achados);
    EXPECT_EQ(achados[0].Nome, "TAnexosClinicos");
    // The report names the model's own line, wherever the header has it now.
    int linha = 0;
    {
        // Lines are counted from 1, as the scanner does; linha stays 0 when no line starts with
        // the struct, and the ASSERT_GT below then stops the test.
        QFile h(TestEnv::SourceDir() + QStringLiteral("/src/tiss/model/uSolicitacao.h"));
        ASSERT_TRUE(h.open(QIODevice::ReadOnly));
        for (int n = 1; !h.atEnd(); ++n)
            if (h.readLine().startsWith("struct TAnexosClinicos")) linha = n;
    }
    ASSERT_GT(linha, 0);
    // models/ sorts before tiss/, although the planted definition was appended last.
    EXPECT_EQ(Relatorio(achados), "TAnexosClinicos: models/uNovo.h:1 (class), tiss/model/uSolicitacao.h:" +
                                      std::to_string(linha) + " (struct)\n");
}

// Two small headers of a fixture tree with one class name, as the reports'
// and the guide model's TAssinaturaDigital were; the namespaced pair is no clash.
TEST(DefinicaoUnica, UmConflitoPlantadoNumaArvoreEAchado)
{
    QTemporaryDir dir;
    grava(dir.filePath("reports/AssinaturaDigital.h"),
          "#pragma once\nclass TAssinaturaDigital {\npublic:\n    virtual ~TAssinaturaDigital();\n    virtual void Clear();\n    QString PFXPassword;\n};\n");
    grava(dir.filePath("tiss/model/uAssinaturaDigital.h"),
          "#pragma once\n// a comment\n\nclass TAssinaturaDigital {\npublic:\n    virtual void Clear() { Vishi.clear(); }\n    QString Vishi;\n};\n");
    // This one is collected as Escrita::TTipoAnexo and the next as plain TTipoAnexo, two different
    // keys.
    grava(dir.filePath("exchange/A.h"), "namespace Escrita { enum class TTipoAnexo { taA }; }\n");
    grava(dir.filePath("tiss/readers/B.h"), "enum class TTipoAnexo { taB };\n");
    // TLocal repeats in two .cpp files, but both sit in unnamed namespaces and are not collected.
    grava(dir.filePath("tiss/readers/B.cpp"), "#include \"B.h\"\nnamespace { struct TLocal { int x; }; }\n");
    grava(dir.filePath("exchange/C.cpp"), "namespace { struct TLocal { int y; }; }\n");

    const std::vector<TConflito> c = Conflitos(DefinicoesDaPasta(dir.path().toStdString()));
    ASSERT_EQ(c.size(), 1u) << Relatorio(c);
    EXPECT_EQ(Relatorio(c), "TAssinaturaDigital: reports/AssinaturaDigital.h:2 (class), tiss/model/uAssinaturaDigital.h:4 (class)\n");
}

// What counts as a namespace-scope definition, and what does not.
TEST(DefinicaoUnica, OQueContaComoDefinicao)
{
    struct Caso {
        const char *texto;
        std::vector<std::string> esperado;
    };
    // The names are expected in order of appearance. The #ifdef text must stay at index 6, because
    // the check after the loop reads it as casos[6].
    const Caso casos[] = {
        {"class A; struct B; enum class C : int; enum D : char;", {}},
        {"class A { class Dentro { }; struct { int x; } y; }; struct B final : public Base<X, Y>, private Z { };", {"A", "B"}},
        {"namespace n { namespace m { struct A {}; } enum class E : quint8 { a, b }; } namespace p::q { union U {}; }",
         {"n::m::A", "n::E", "p::q::U"}},
        {"namespace { struct Oculta {}; } void f() { struct Local {}; } inline namespace v1 { }", {}},
        {"template <class T, typename U = int> class Lista { friend class Outra; }; template <> struct std::hash<Lista<int>> { };"
         " template <> struct Lista<char> { };",
         {"Lista"}},
        {"// class Comentario {};\n/* struct Bloco {}; */ const char *s = \"class Texto {\"; auto r = R\"x(struct Cru { })x\";\n"
         "#define M struct Macro {};\nchar c = '{'; int n = 1'000;\nstruct Depois {};",
         {"Depois"}},
        {"#ifdef _WIN32\nclass Ramo { int a; };\n#else\nclass Ramo { int b; };\n#endif\n", {"Ramo", "Ramo"}},
        {"class Q_DECL_EXPORT Exportada : public QObject { Q_OBJECT };", {"Exportada"}},
        {"extern \"C\" { struct EmC { int x; }; }  typedef struct Velha { int x; } TVelha; struct stat st; void g(struct X *p);",
         {"EmC", "Velha"}},
        {"struct alignas(16) [[nodiscard]] Alinhada { }; enum [[deprecated]] Antiga { x };", {"Alinhada", "Antiga"}},
        {"class Fora::Aninhada { }; struct A a = {1}; enum E e{};", {}},
    };
    for (const Caso &c : casos) EXPECT_EQ(nomes(c.texto), c.esperado) << c.texto;
    // Two definitions in one file are the branches of a conditional, not a clash.
    EXPECT_TRUE(Conflitos(Definicoes(casos[6].texto, "x.h")).empty());
}
