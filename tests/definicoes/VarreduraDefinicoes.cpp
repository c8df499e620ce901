/*
 * Finds type definitions in C++ text without a compiler and reports names that several files
 * define. The text is first cut into pieces, dropping whatever could hold misleading braces or
 * keywords; a walk over the pieces then keeps a stack of open scopes and records a type only where
 * that stack allows it. The folder scan feeds each source file through this walk, and the results
 * are grouped by qualified name and printed. Preprocessor conditions are not evaluated, so the
 * code of every branch is read.
 */
#include "definicoes/VarreduraDefinicoes.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace DefinicaoUnica {
namespace {

// Keywords are Identificador as well. Texto stands for string and character literals, while
// numbers produce no piece at all.
enum class TToken { Identificador, Texto, Pontuacao };

// Valor is empty for a Texto piece; Linha is the line where the piece starts, counted from 1.
struct TPeca {
    TToken Tipo;
    std::string Valor;
    int Linha;
};

// The cast matters because the <cctype> functions are undefined for negative char values, which
// bytes of accented letters can be.
bool inicioIdent(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool parteIdent(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Q_DECL_EXPORT and the like.
bool macro(const std::string &s)
{
    // Both conditions are needed: Q_DECL_EXPORT passes, while an all-capitals name without an
    // underscore counts as an ordinary type name.
    return s.find('_') != std::string::npos &&
           std::none_of(s.begin(), s.end(), [](char c) { return std::islower(static_cast<unsigned char>(c)); });
}

// Comments, preprocessor lines, literals and numbers never carry a definition.
std::vector<TPeca> Pecas(const std::string &s)
{
    std::vector<TPeca> r;
    int linha = 1;
    // Stays true through leading blanks, so an indented # still opens a directive, and turns false
    // at the first other character.
    bool inicioLinha = true;
    size_t i = 0;
    const size_t n = s.size();
    // Moves i forward while counting the newlines passed. It stops at the end of the text, so
    // callers may pass a position beyond it.
    auto avanca = [&](size_t ate) {
        for (; i < ate && i < n; ++i)
            if (s[i] == '\n') ++linha;
    };
    while (i < n) {
        const char c = s[i];
        if (c == '\n') {
            ++linha;
            ++i;
            inicioLinha = true;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        // A directive is skipped whole, with its continuation lines and any block comment opened
        // on it, so braces inside a #define cannot upset the scope stack.
        if (c == '#' && inicioLinha) {
            size_t j = i;
            while (j < n && s[j] != '\n') {
                if (s[j] == '\\' && j + 1 < n && s[j + 1] == '\n') ++j;
                else if (s[j] == '/' && j + 1 < n && s[j + 1] == '*') {
                    const size_t f = s.find("*/", j + 2);
                    // f + 1 is the comment's closing slash, and the ++j below steps past it.
                    j = f == std::string::npos ? n : f + 1;
                }
                ++j;
            }
            // Stops on the newline itself, which the main loop then counts and uses to set
            // inicioLinha again.
            avanca(j);
            continue;
        }
        inicioLinha = false;
        if (c == '/' && i + 1 < n && s[i + 1] == '/') {
            avanca(s.find('\n', i) == std::string::npos ? n : s.find('\n', i));
            continue;
        }
        if (c == '/' && i + 1 < n && s[i + 1] == '*') {
            const size_t f = s.find("*/", i + 2);
            avanca(f == std::string::npos ? n : f + 2);
            continue;
        }
        if (inicioIdent(c)) {
            size_t j = i;
            while (j < n && parteIdent(s[j])) ++j;
            const std::string id = s.substr(i, j - i);
            // Raw strings: R"x(...)x", also with an encoding prefix.
            if (j < n && s[j] == '"' && (id == "R" || id == "u8R" || id == "uR" || id == "UR" || id == "LR")) {
                const size_t abre = s.find('(', j);
                if (abre != std::string::npos) {
                    // The delimiter between the quote and the parenthesis is part of the ending:
                    // for R"x(...)x" it is x, so fim is )x" and a plain )" inside the string does
                    // not close it.
                    const std::string fim = ")" + s.substr(j + 1, abre - j - 1) + "\"";
                    const size_t f = s.find(fim, abre);
                    // Saved before moving on, since the literal may span several lines.
                    const int l = linha;
                    avanca(f == std::string::npos ? n : f + fim.size());
                    r.push_back({TToken::Texto, {}, l});
                    continue;
                }
            }
            // The prefix is dropped and the next round reads the quote as an ordinary literal.
            if (j < n && (s[j] == '"' || s[j] == '\'') && (id == "u8" || id == "u" || id == "U" || id == "L")) {
                i = j;   // the literal follows
                continue;
            }
            r.push_back({TToken::Identificador, id, linha});
            i = j;
            continue;
        }
        // The whole number is consumed, digit separators included; otherwise the quote in 1'000
        // would open a character literal. A sign belongs to it only after an exponent letter, as
        // in 1e-5.
        if (std::isdigit(static_cast<unsigned char>(c)) || (c == '.' && i + 1 < n && std::isdigit(static_cast<unsigned char>(s[i + 1])))) {
            size_t j = i + 1;
            while (j < n && (parteIdent(s[j]) || s[j] == '.' || s[j] == '\'' ||
                             ((s[j] == '+' || s[j] == '-') && (s[j - 1] == 'e' || s[j - 1] == 'E' || s[j - 1] == 'p' || s[j - 1] == 'P'))))
                ++j;
            i = j;
            continue;
        }
        if (c == '"' || c == '\'') {
            const int l = linha;
            // A backslash skips the character after it, so \" does not end the literal. An
            // unclosed quote ends at the line's end instead of swallowing the rest of the text.
            size_t j = i + 1;
            while (j < n && s[j] != c && s[j] != '\n') j += s[j] == '\\' ? 2 : 1;
            avanca(j + 1);
            r.push_back({TToken::Texto, {}, l});
            continue;
        }
        // Kept as one piece, so that a single ":" can only mean a base list or an enum's
        // underlying type to the code below.
        if (c == ':' && i + 1 < n && s[i + 1] == ':') {
            r.push_back({TToken::Pontuacao, "::", linha});
            i += 2;
            continue;
        }
        r.push_back({TToken::Pontuacao, std::string(1, c), linha});
        ++i;
    }
    return r;
}

// Transparente is an extern "C" block, which neither hides its types nor adds to their names.
// Outro is any other brace, such as a class, function or initialiser, and hides what is inside.
struct TEscopo {
    enum { Namespace, Transparente, Outro } Tipo;
    std::string Nome;   // of a namespace; empty when unnamed
};

} // namespace

std::vector<TDefinicao> Definicoes(const std::string &Texto, const std::string &Arquivo)
{
    const std::vector<TPeca> p = Pecas(Texto);
    std::vector<TDefinicao> r;
    std::vector<TEscopo> escopos;
    // False beyond the last piece, so the code can look ahead without checking bounds, and false
    // for literals.
    auto e = [&](size_t k, const char *v) { return k < p.size() && p[k].Tipo != TToken::Texto && p[k].Valor == v; };
    auto id = [&](size_t k) { return k < p.size() && p[k].Tipo == TToken::Identificador; };
    // One unnamed namespace or other brace anywhere in the stack is enough to hide a type, however
    // deep the named namespaces inside it.
    auto noNamespace = [&] {
        for (const TEscopo &s : escopos)
            if (s.Tipo == TEscopo::Outro || (s.Tipo == TEscopo::Namespace && s.Nome.empty())) return false;
        return true;
    };
    // Open scopes n and m give "n::m::"; a scope opened as p::q is a single entry and gives
    // "p::q::".
    auto prefixo = [&] {
        std::string q;
        for (const TEscopo &s : escopos)
            if (s.Tipo == TEscopo::Namespace) q += s.Nome + "::";
        return q;
    };

    for (size_t i = 0; i < p.size(); ++i) {
        if (e(i, "{")) {
            escopos.push_back({TEscopo::Outro, {}});
            continue;
        }
        if (e(i, "}")) {
            // The stack can already be empty, for instance when both branches of a conditional
            // close the same brace.
            if (!escopos.empty()) escopos.pop_back();
            continue;
        }
        if (e(i, "extern") && i + 2 < p.size() && p[i + 1].Tipo == TToken::Texto && e(i + 2, "{")) {
            escopos.push_back({TEscopo::Transparente, {}});
            i += 2;
            continue;
        }
        if (e(i, "namespace")) {
            std::string nome;
            size_t j = i + 1;
            for (; j < p.size() && (id(j) || e(j, "::")); ++j)
                if (!e(j, "inline")) nome += p[j].Valor;
            // Without a brace this is an alias or a using directive and opens nothing. With one, i
            // moves onto the brace so that the loop does not push it again as Outro.
            if (e(j, "{")) {
                escopos.push_back({TEscopo::Namespace, nome});
                i = j;
            }
            continue;
        }
        const bool classe = e(i, "class") || e(i, "struct") || e(i, "union");
        if (!classe && !e(i, "enum")) continue;
        // "enum class" is one; "friend class" and a template's "class T" are no definitions.
        if (classe && i > 0 && e(i - 1, "enum")) continue;
        if (i > 0 && e(i - 1, "friend")) continue;
        if (!noNamespace()) continue;
        std::string tipo = p[i].Valor;
        size_t j = i + 1;
        if (tipo == "enum" && (e(j, "class") || e(j, "struct"))) ++j;
        std::string nome;
        bool qualificado = false, outro = false;
        // Reads up to the first piece that cannot belong to the type's head, keeping the last
        // identifier as the name. In "class Q_DECL_EXPORT Exportada :" the macro is replaced by
        // Exportada; in "struct A a = {1}" A is no macro, so outro marks a variable.
        for (; j < p.size(); ++j) {
            // Depth for [[nodiscard]] goes 1, 2, 1, 0, and the loop leaves on the last bracket, so
            // the attribute's words are not taken for the name.
            if (e(j, "[") && e(j + 1, "[")) {
                int prof = 0;
                for (; j < p.size(); ++j) {
                    if (e(j, "[")) ++prof;
                    else if (e(j, "]") && --prof == 0) break;
                }
                continue;
            }
            if (e(j, "alignas") && e(j + 1, "(")) {
                int prof = 0;
                for (++j; j < p.size(); ++j) {
                    if (e(j, "(")) ++prof;
                    else if (e(j, ")") && --prof == 0) break;
                }
                continue;
            }
            if (e(j, "::")) {
                qualificado = true;
                continue;
            }
            if (!id(j)) break;
            if (e(j, "final")) continue;
            // Only an export macro may come before the name: "struct X x{}" is a variable.
            if (!nome.empty() && !macro(nome)) outro = true;
            nome = p[j].Valor;
        }
        if (nome.empty() || outro || qualificado || e(j, "<")) continue;   // unnamed, a variable, a nested class, a specialisation
        bool define = e(j, "{");
        // A colon opens a base list or an underlying type, and only a "{" after it makes a
        // definition: "enum class C : int;" ends at the semicolon. Angle brackets and parentheses
        // are counted so that a brace inside Base<...> is not taken for the body.
        if (e(j, ":")) {
            int prof = 0;
            for (++j; j < p.size() && !define; ++j) {
                if (e(j, "<") || e(j, "(")) ++prof;
                else if (e(j, ">") || e(j, ")")) --prof;
                else if (e(j, ";") || e(j, "}")) break;
                else if (e(j, "{") && prof <= 0) define = true;
            }
        }
        // i stays on the keyword, so the loop still meets the body's "{" and pushes it as Outro,
        // which keeps nested types out.
        if (define) r.push_back({prefixo() + nome, tipo, Arquivo, p[i].Linha});
    }
    return r;
}

// Throws std::filesystem::filesystem_error when the folder cannot be opened.
std::vector<TDefinicao> DefinicoesDaPasta(const std::string &Pasta)
{
    namespace fs = std::filesystem;
    std::vector<std::string> arquivos;
    for (const auto &a : fs::recursive_directory_iterator(Pasta)) {
        if (!a.is_regular_file()) continue;
        const std::string ext = a.path().extension().string();
        if (ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc") arquivos.push_back(a.path().string());
    }
    // Directory iteration has no fixed order; sorting makes the result the same on each run.
    std::sort(arquivos.begin(), arquivos.end());
    std::vector<TDefinicao> r;
    for (const std::string &a : arquivos) {
        std::ifstream f(a, std::ios::binary);
        std::stringstream texto;
        texto << f.rdbuf();
        // generic_string gives forward slashes on each platform, so reports can be compared as
        // text.
        const std::vector<TDefinicao> d = Definicoes(texto.str(), fs::relative(a, Pasta).generic_string());
        r.insert(r.end(), d.begin(), d.end());
    }
    return r;
}

std::vector<TConflito> Conflitos(const std::vector<TDefinicao> &Definicoes)
{
    // The map also puts the clashes in name order.
    std::map<std::string, std::vector<TDefinicao>> porNome;
    for (const TDefinicao &d : Definicoes) {
        auto &lista = porNome[d.Nome];
        if (std::none_of(lista.begin(), lista.end(), [&](const TDefinicao &x) { return x.Arquivo == d.Arquivo; })) lista.push_back(d);
    }
    std::vector<TConflito> r;
    for (auto &[nome, lista] : porNome) {
        if (lista.size() < 2) continue;
        // The input may arrive in any file order, for example with definitions appended after a
        // scan.
        std::sort(lista.begin(), lista.end(), [](const TDefinicao &a, const TDefinicao &b) { return a.Arquivo < b.Arquivo; });
        r.push_back({nome, lista});
    }
    return r;
}

std::string Relatorio(const std::vector<TConflito> &Conflitos)
{
    std::string r;
    for (const TConflito &c : Conflitos) {
        r += c.Nome + ":";
        for (size_t k = 0; k < c.Definicoes.size(); ++k)
            r += (k ? ", " : " ") + c.Definicoes[k].Arquivo + ":" + std::to_string(c.Definicoes[k].Linha) + " (" + c.Definicoes[k].Tipo + ")";
        r += "\n";
    }
    return r;
}

} // namespace DefinicaoUnica
