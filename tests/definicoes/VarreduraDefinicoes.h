#pragma once
// The program's one-definition check: every class, struct, union and
// enumeration defined at namespace scope in the sources, by qualified name.
// Two definitions of one name in different files are a clash the linker
// would merge silently (one class's virtual functions bound to the other's).
// Types inside an unnamed namespace, a function or a class have no such
// reach and are left out; two definitions in one file are taken as the
// branches of a conditional.

#include <string>
#include <vector>

namespace DefinicaoUnica {

struct TDefinicao {
    std::string Nome;     // qualified: "uDocumento::TDocumento"
    std::string Tipo;     // "class", "struct", "union", "enum"
    std::string Arquivo;  // relative to the folder scanned
    int Linha = 0;
};

struct TConflito {
    std::string Nome;
    std::vector<TDefinicao> Definicoes;   // one per file, by file name
};

// The definitions of one source text.
std::vector<TDefinicao> Definicoes(const std::string &Texto, const std::string &Arquivo);
// Every .h, .hpp, .cpp and .cc under the folder.
std::vector<TDefinicao> DefinicoesDaPasta(const std::string &Pasta);
// The names defined in more than one file.
std::vector<TConflito> Conflitos(const std::vector<TDefinicao> &Definicoes);
// "Nome: a.h:3, b.h:9", one line per clash.
std::string Relatorio(const std::vector<TConflito> &Conflitos);

} // namespace DefinicaoUnica
