#pragma once
// Streaming reading of TISS messages that come from outside: no tree is
// built, so a message of any size or nesting costs little memory, and what
// cannot be a TISS message (a DOCTYPE, entity declarations, too deep a
// nesting, bytes outside the declared encoding, too large a text) is refused
// with a message of its own before it can cost anything.

#include "tiss/xml/uLimitesXML.h"

#include <QByteArray>
#include <QList>
#include <QString>

struct _xmlTextReader;

// A message as the parser gets it: the bytes of a file, read by the encoding
// their declaration names, or a decoded text handed over as UTF-8 (its
// declaration's encoding no longer applies).
class TTextoXML {
public:
    static TTextoXML DeArquivo(const QByteArray &Bytes);
    static TTextoXML DeTexto(const QString &Texto);
    // A file's bytes known to be UTF-8 (without a byte-order mark), whatever
    // their declaration says.
    static TTextoXML DeBytesUTF8(const QByteArray &Bytes);

    const QByteArray &Bytes() const { return m_bytes; }
    // The encoding forced on the parser; nullptr: the declaration's.
    const char *Codificacao() const { return m_utf8 ? "UTF-8" : nullptr; }

private:
    QByteArray m_bytes;
    bool m_utf8 = false;
};

// Raises EVelmorante when the text passes one of the limits of every XML
// from outside (VerificarLimitesBytesXML).
void VerificarPrologoXML(const TTextoXML &Texto);

// What one pass over a message finds.
struct TResumoMensagemTISS {
    QString RaizNome;        // local name of the document element
    QString RaizNamespace;
    QString Versao;          // file form ("4_03_00"); empty when none
    bool TemHash = false;    // an element named hash exists
    QString HashArmazenado;  // its text, blanks trimmed
    // MD5 of the texts of the elements (the hash element left out), upper case.
    QString HashASCII;
    QString HashLatin1;
    QString HashUtf8;

    bool EhMensagemTISS() const { return RaizNome == QLatin1String("mensagemTISS"); }
    // The stored hash, upper-cased, equals one of the three forms.
    bool HashConfere() const;
};

// Reads the whole message, elements found by local name whatever their
// prefix. Raises EVelmorante with a message of its own for a text that is
// refused (see VerificarPrologoXML), too deeply nested, not in its encoding
// or not well formed.
TResumoMensagemTISS ExaminarMensagemTISS(const TTextoXML &Texto);

// The TISS version of the message in file form, from the first of the
// elements versaoPadrao, versao and Padrao (in that order of preference) by
// local name; the reading stops at the end of the header when one was
// found there. A text broken before the version was read has it looked up
// by its tag in the text's start. Empty when none or when the text is refused.
QString VersaoMensagemTISS(const TTextoXML &Texto);

// Raises EVelmorante (as ExaminarMensagemTISS) unless the text is read to its
// end within the limits.
void VerificarLimitesXML(const TTextoXML &Texto);

// One error met while reading, at its line and column.
struct TErroLeitura {
    int Linha = 0;
    int Coluna = 0;
    int Codigo = 0;
    QString Mensagem;   // as the program tells it
    qint64 Posicao = -1; // bytes of the text read when a validity error was met; -1 unknown
};

// Validates the text against a compiled schema (an xmlSchemaPtr) in one SAX
// pass, the parser's events going straight to the validator: the errors of
// form and of validity in the order met, each as the program tells it, none
// when the text is valid; past the first kErrosMaximosXMLTISS they are
// counted in one last line, "… e mais N erros" (the error that stopped the
// reading, if any, after it). Raises EVelmorante as VerificarPrologoXML does.
QList<TErroLeitura> ValidarFluxoXML(const TTextoXML &Texto, void *Schema);

// The streaming reader the functions above share. Nothing outside the text is ever loaded.
class TLeitorXML {
public:
    // Raises EVelmorante as VerificarPrologoXML does.
    explicit TLeitorXML(const TTextoXML &Texto);
    ~TLeitorXML();
    TLeitorXML(const TLeitorXML &) = delete;
    TLeitorXML &operator=(const TLeitorXML &) = delete;

    _xmlTextReader *Reader() const { return m_reader; }
    // The next node: true when one was read; false at the end or after an
    // error (the nesting limit included), which Erros() then holds.
    bool Ler();
    bool Falhou() const { return m_falhou; }
    // Parse errors in the order met: the first kErrosMaximosXMLTISS, and the one that stopped the reading.
    const QList<TErroLeitura> &Erros() const { return m_erros; }
    // Raises EVelmorante with the first error when the reading failed.
    void LevantarSeFalhou() const;

    int Tipo() const;
    int Profundidade() const;
    bool Vazio() const;
    QString NomeLocal() const;
    QString Namespace() const;
    // The node's value as UTF-8 bytes, without a copy.
    const char *ValorUtf8() const;

    static void Coletar(void *leitor, void *erro);

private:
    _xmlTextReader *m_reader = nullptr;
    QList<TErroLeitura> m_erros;
    bool m_falhou = false;
};
