#pragma once
// The one entry through which the program shows, prints or exports a TISS
// message: it parses the text, reads the transaction type by namespace and
// local name and picks the preview of its family, or the foreign-XML
// preview for every other message.

#include "tiss/readers/uDocumentoTISS.h"
#include "viewer/VisualizadorInterfaces.h"

#include <QString>
#include <memory>
#include <vector>

class TMensagemPreview {
public:
    void setShowXmlView(bool Value) { FShowXmlView = Value; }
    // Parses the answer (when given) and then the message, as the two calls
    // below do, without showing anything.
    void Carrega(const QString &XML, const QString &XMLResponse = QString());
    // An empty answer leaves the answer document as it was.
    void PreviewFromString(const QString &XML, const QString &XMLResponse = QString());
    // A file's bytes as they are: the document decides their encoding.
    void PreviewFromBytes(const QByteArray &Bytes);
    // A document already parsed: shown as it is, kept while the viewer is open.
    void PreviewFromDocumento(std::shared_ptr<TDocumentoTISS> Documento);
    void PreviewFromFile(const QString &FileName);
    // One PDF per layout. The message's document is read once: after this
    // Xml() holds what the decoder left of it, not the whole message.
    void SavePdfFromString(std::vector<QByteArray> &Streams, const QString &XML,
                           const QString &XMLResponse = QString());

    // The root element's prefix with its ":", empty without one.
    static QString XmlRootNameSpace(const TDocumentoTISS &Document);
    // The TISS cabecalho / identificacaoTransacao / tipoTransacao, whatever
    // the prefixes; empty when any of them is missing (a root of another
    // namespace has none). Never fails.
    static QString XmlTipoTransacao(const TDocumentoTISS &Document);
    // The preview of the parsed message; never null.
    std::unique_ptr<IPreviewStrategy> NewPreview() const;
    const TDocumentoTISS &Xml() const { return *FXml; }

private:
    void ShowPreview();
    void ExportPreview(std::vector<QByteArray> &Streams);

    bool FShowXmlView = true;
    std::shared_ptr<TDocumentoTISS> FXml = std::make_shared<TDocumentoTISS>();
    TDocumentoTISS FXmlResponse;
};

// Makes the viewer the program's door for TISS files on disk (done at start).
void InstalaVisualizadorTISS();

// A text as the bytes of a document: declared and encoded as UTF-8, so no
// character is lost on the way to the parser.
QByteArray BytesDoTexto(const QString &XML);
