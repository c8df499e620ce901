#pragma once
// The one door through which a TISS message enters the readers: the raw
// bytes, read in the encoding decided from the mark, the declaration and the
// content, parsed with pugixml. A document type declaration is refused (nothing is ever fetched
// or expanded); every failure is an EXmlInvalido with a clear text.

#include <QByteArray>
#include <QString>
#include <pugixml.hpp>

// How a message is parsed. An element's first piece of text is kept in the
// element itself: one node less per value, the most numerous nodes of a
// message. (The benchmarks' pugixml anchor parses the same way.)
inline constexpr unsigned kOpcoesLeituraTISS = pugi::parse_default | pugi::parse_doctype | pugi::parse_embed_pcdata;

// How a message's bytes are read, decided from the byte-order mark, the
// declaration and the bytes themselves.
struct TCodificacaoTISS {
    QString Nome;       // "UTF-8", "ISO-8859-1" or "UTF-16"
    QString Aviso;      // set when the declaration was not the file's own encoding
    qsizetype Inicio = 0;   // bytes of the UTF-8 byte-order mark skipped
};

class TDocumentoTISS {
public:
    // The one decision on a file's encoding; raises EXmlInvalido for an
    // empty file, an unsupported encoding or a byte the encoding cannot hold.
    static TCodificacaoTISS Codificacao(const QByteArray &Bytes);
    // The file's text, decoded by that decision (raises as Codificacao).
    static QString TextoDosBytes(const QByteArray &Bytes);
    // The same text as UTF-8, made where the bytes are (no text between).
    static QByteArray UTF8DosBytes(QByteArray Bytes);

    TDocumentoTISS() = default;
    explicit TDocumentoTISS(const QByteArray &Bytes) { Carregar(Bytes); }
    explicit TDocumentoTISS(QByteArray &&Bytes) { Carregar(std::move(Bytes)); }
    TDocumentoTISS(const TDocumentoTISS &) = delete;
    TDocumentoTISS &operator=(const TDocumentoTISS &) = delete;

    // Replaces the document; on failure the document is left empty.
    void Carregar(const QByteArray &Bytes);
    // The same, taking the bytes over: the document is parsed where they
    // are, without a copy, when nothing else shares them.
    void Carregar(QByteArray &&Bytes);
    void CarregarArquivo(const QString &NomeArquivo);

    pugi::xml_node Raiz() const { return FDoc.document_element(); }
    const pugi::xml_document &Documento() const { return FDoc; }
    // The encoding the bytes were read in: "UTF-8", "ISO-8859-1" or "UTF-16".
    const QString &Codificacao() const { return FCodificacao; }
    // Set when the declared encoding was not the file's own and the file's
    // was used instead (a file declared ISO-8859-1 that holds UTF-8).
    const QString &AvisoCodificacao() const { return FAviso; }
    // The owner says it will not read the document again after one decode
    // (an export that drops it): the decoders then free each repeated
    // element once read. A document kept for display must never set it.
    // It holds across Carregar.
    void SetLeituraUnica(bool Value) { FLeituraUnica = Value; }
    bool LeituraUnica() const { return FLeituraUnica; }

private:
    // Raises for a document type declaration (the document is emptied).
    void RecusaDoctype();
    // Parses UTF-8 or UTF-16 bytes the caller keeps, once their encoding is known.
    void CarregarDe(const QByteArray &Bytes, const TCodificacaoTISS &Decisao);
    // Parses the text converted into Buffer (from the parser's allocator),
    // which the document takes over.
    void CarregarConvertido(char *Buffer, size_t Tamanho, const TCodificacaoTISS &Decisao);

    pugi::xml_document FDoc;
    QByteArray FBytes;   // the bytes the document was parsed in, when it took them
    QString FCodificacao;
    QString FAviso;
    bool FLeituraUnica = false;
};
