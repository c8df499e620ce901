#pragma once
// Fills the document of the documents message from the document query
// (TDatasetDocumentoRavendilo): the stored file goes in as Base64.

#include "tiss/model/uDocumento.h"

class Dataset;

class TDocumentoDatasetReader {
public:
    TDocumentoDatasetReader() = default;
    // Stores the model (not owned) and clears it.
    explicit TDocumentoDatasetReader(uDocumento::TDocumento *ADocumento) { setDocumento(ADocumento); }
    virtual ~TDocumentoDatasetReader() = default;
    void setDocumento(uDocumento::TDocumento *ADocumento);
    // From the current row; an empty dataset raises "O arquivo de documentos está vazio".
    virtual void Read(const Dataset &dsDocumento) = 0;

protected:
    uDocumento::TDocumento *FDocumento = nullptr;
};

class TDocumentoDatasetReader4NN : public TDocumentoDatasetReader {
public:
    using TDocumentoDatasetReader::TDocumentoDatasetReader;
    void Read(const Dataset &dsDocumento) override;
};

// The documents message of one stored document, to the insurer of the row
// in its TISS version (4.03.00 when it has none). With IncrementaSequencial
// the message gets a sequence number, is checked against its XSD and saved
// into TRANSMISSAO: the file's name comes back. Without it, the text comes
// back (sequence number 0). Raises EVelmorante with the reason otherwise.
QString GerarXmlDocumento(int ID_DOCUMENTO, bool IncrementaSequencial);
// The insurer's key of a stored document; 0 when it has none.
int OperadoraDoDocumento(int ID_DOCUMENTO);
