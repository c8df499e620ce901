#pragma once
// The two parties of a message from a guide row, a contratado row or an insurer row.

#include "exchange/uDatasetReaderUtil.h"
#include "tiss/model/uOrigemDestino.h"

class TOrigemDestinoDatasetReader : public TDatasetReaderBase<TOrigemDestino> {
public:
    using TDatasetReaderBase::TDatasetReaderBase;
    void setOrigemDestino(TOrigemDestino *aOrigemDestino) { SetTarget(aOrigemDestino); }
    // From the current row; an empty dataset raises "O arquivo de guias está vazio".
    virtual void Read(const Dataset &dsOrigemDestino) = 0;
};

// The contratado row (CONTRATADO columns).
class TOrigemRavendiloDatasetReader320 : public TOrigemDestinoDatasetReader {
public:
    using TOrigemDestinoDatasetReader::TOrigemDestinoDatasetReader;
    void Read(const Dataset &ds) override;
};

// A guide row of the guide query (CE_ columns).
class TOrigemGuiaRavendiloDatasetReader320 : public TOrigemDestinoDatasetReader {
public:
    using TOrigemDestinoDatasetReader::TOrigemDestinoDatasetReader;
    void Read(const Dataset &ds) override;
};

// The insurer row (OPERADORA columns).
class TDestinoRavendiloDatasetReader320 : public TOrigemDestinoDatasetReader {
public:
    using TOrigemDestinoDatasetReader::TOrigemDestinoDatasetReader;
    void Read(const Dataset &ds) override;
};

// A guide row of the guide query (DESTINO columns).
class TDestinoGuiaRavendiloDatasetReader320 : public TOrigemDestinoDatasetReader {
public:
    using TOrigemDestinoDatasetReader::TOrigemDestinoDatasetReader;
    void Read(const Dataset &ds) override;
};
