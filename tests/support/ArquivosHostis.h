#pragma once
// Hostile XML files, written as they are made (the largest is 200 MB, never
// held whole): for the tests of the limits every XML from outside meets,
// and their benchmark.

#include <QByteArray>
#include <QCryptographicHash>
#include <QIODevice>
#include <QString>
#include <functional>
#include <vector>

namespace ArquivosHostis {

// A TISS message of version 4.03.00 around Corpo, with its hash right: the
// checks go past the hash to the schema.
inline const QByteArray kInicio = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
                                  "<ans:mensagemTISS xmlns:ans=\"http://www.ans.gov.br/padroes/tiss/schemas\">\n"
                                  "<ans:cabecalho><ans:versaoPadrao>4.03.00</ans:versaoPadrao></ans:cabecalho>\n";

inline QByteArray Fim(const QByteArray &Textos = {})
{
    const QByteArray hash = QCryptographicHash::hash("4.03.00" + Textos, QCryptographicHash::Md5).toHex();
    return "\n<ans:epilogo><ans:hash>" + hash + "</ans:hash></ans:epilogo></ans:mensagemTISS>\n";
}

// Writes Vezes copies of Parte in blocks of about a megabyte.
inline bool Repete(QIODevice &Saida, const QByteArray &Parte, qint64 Vezes)
{
    const qint64 porBloco = qMax<qint64>(1, (1024 * 1024) / qMax<qsizetype>(1, Parte.size()));
    const QByteArray bloco = Parte.repeated(qsizetype(qMin(Vezes, porBloco)));
    for (qint64 feitas = 0; feitas < Vezes;) {
        const qint64 n = qMin(porBloco, Vezes - feitas);
        const QByteArray b = n == porBloco ? bloco : Parte.repeated(qsizetype(n));
        if (Saida.write(b) != b.size()) return false;
        feitas += n;
    }
    return true;
}

struct Caso {
    const char *Nome;
    qint64 Tamanho;   // bytes, about
    // The reason every road gives; empty: within the limits (its own
    // check tells what is wrong with it).
    const char *Motivo;
    std::function<bool(QIODevice &)> Escrever;
};

inline bool Atributos(QIODevice &s, qint64 n)
{
    // Numbered names: every attribute its own, as a parser requires.
    if (s.write(kInicio + "<ans:prestadorParaOperadora") < 0) return false;
    QByteArray bloco;
    for (qint64 i = 0; i < n; ++i) {
        bloco += " a" + QByteArray::number(i) + "=\"1\"";
        if (bloco.size() >= 1024 * 1024 || i + 1 == n) {
            if (s.write(bloco) != bloco.size()) return false;
            bloco.clear();
        }
    }
    return s.write("/>" + Fim()) > 0;
}

inline std::vector<Caso> Casos()
{
    return {
        // Within the limit: each attribute is one schema error, past the errors kept.
        {"atributos-250", 3'000, "", [](QIODevice &s) { return Atributos(s, 250); }},
        {"atributos-100000", 1'300'000, "mais de 256 atributos", [](QIODevice &s) { return Atributos(s, 100'000); }},
        {"atributos-1000000", 14'000'000, "mais de 256 atributos", [](QIODevice &s) { return Atributos(s, 1'000'000); }},
        {"niveis-200000", 1'400'000, "mais de 256 níveis",
         [](QIODevice &s) {
             return s.write(kInicio) > 0 && Repete(s, "<ans:a>", 200'000) && Repete(s, "</ans:a>", 200'000) && s.write(Fim()) > 0;
         }},
        {"irmaos-2000000", 18'000'000, "",
         [](QIODevice &s) { return s.write(kInicio) > 0 && Repete(s, "<ans:a/>", 2'000'000) && s.write(Fim()) > 0; }},
        {"texto-200MB", 200 * 1024 * 1024, "acima do limite",
         [](QIODevice &s) {
             return s.write(kInicio + "<ans:prestadorParaOperadora>") > 0 && Repete(s, QByteArray(1024, 'x'), 200 * 1024)
                    && s.write("</ans:prestadorParaOperadora>" + Fim()) > 0;
         }},
        {"entidades-risos", 400, "DOCTYPE",
         [](QIODevice &s) {
             return s.write("<?xml version=\"1.0\"?>\n<!DOCTYPE ans:mensagemTISS [<!ENTITY a \"aaaaaaaaaa\">"
                            "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
                            "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]>\n"
                            "<ans:mensagemTISS xmlns:ans=\"http://www.ans.gov.br/padroes/tiss/schemas\">&d;&d;&d;</ans:mensagemTISS>\n")
                    > 0;
         }},
        {"entidades-quadratica", 110'000, "DOCTYPE",
         [](QIODevice &s) {
             return s.write("<!DOCTYPE m [<!ENTITY x \"" + QByteArray(10'000, 'x') + "\">]>\n<m>") > 0 && Repete(s, "&x;", 30'000)
                    && s.write("</m>\n") > 0;
         }},
        {"entidade-externa", 200, "DOCTYPE",
         [](QIODevice &s) {
             return s.write("<?xml version=\"1.0\"?>\n<!DOCTYPE m [<!ENTITY senha SYSTEM \"file:///etc/passwd\">]>\n"
                            "<m>&senha;</m>\n")
                    > 0;
         }},
        {"entidade-parametro", 200, "DOCTYPE",
         [](QIODevice &s) {
             return s.write("<?xml version=\"1.0\"?>\n<!DOCTYPE m [<!ENTITY % p SYSTEM \"http://127.0.0.1:9/p.dtd\"> %p;]>\n"
                            "<m/>\n")
                    > 0;
         }},
        {"dtd-externo", 200, "DOCTYPE",
         [](QIODevice &s) {
             return s.write("<?xml version=\"1.0\"?>\n<!DOCTYPE m SYSTEM \"http://127.0.0.1:9/m.dtd\">\n<m>&e;</m>\n") > 0;
         }},
        {"dtd-publico", 200, "DOCTYPE",
         [](QIODevice &s) {
             return s.write("<?xml version=\"1.0\"?>\n<!DOCTYPE m PUBLIC \"-//X//DTD m//EN\" \"file:///etc/m.dtd\">\n<m/>\n") > 0;
         }},
    };
}

} // namespace ArquivosHostis
