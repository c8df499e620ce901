#pragma once
// The one door through which a TISS message enters the readers: the raw
// bytes, decoded by the encoding their declaration names, parsed with
// pugixml. A document type declaration is refused (nothing is ever fetched
// or expanded); every failure is an EXmlInvalido with a clear text.

#include <QByteArray>
#include <QString>
#include <pugixml.hpp>

class TDocumentoTISS {
public:
    TDocumentoTISS() = default;
    explicit TDocumentoTISS(const QByteArray &Bytes) { Carregar(Bytes); }
    TDocumentoTISS(const TDocumentoTISS &) = delete;
    TDocumentoTISS &operator=(const TDocumentoTISS &) = delete;

    // Replaces the document; on failure the document is left empty.
    void Carregar(const QByteArray &Bytes);
    void CarregarArquivo(const QString &NomeArquivo);

    pugi::xml_node Raiz() const { return FDoc.document_element(); }
    const pugi::xml_document &Documento() const { return FDoc; }
    // The encoding the bytes were read in: "UTF-8", "ISO-8859-1" or "UTF-16".
    const QString &Codificacao() const { return FCodificacao; }
    // Set when the declared encoding was not the file's own and the file's
    // was used instead (a file declared ISO-8859-1 that holds UTF-8).
    const QString &AvisoCodificacao() const { return FAviso; }

private:
    pugi::xml_document FDoc;
    QString FCodificacao;
    QString FAviso;
};
