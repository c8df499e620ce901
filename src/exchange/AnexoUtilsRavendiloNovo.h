#pragma once
// The annex writer wrappers: the ENVIO_ANEXO message of an opened annex
// broker as text, one wrapper per annex kind. A message that cannot be
// written raises EVelmorante with the reason (the caller tells the user).

#include "exchange/AnexoUtilsRavendilo.h"
#include "exchange/WriterAnexosZvq.h"

#include <memory>

class TbaseAnexoTISSWriter : public IAnexoSerializer {
public:
    ~TbaseAnexoTISSWriter() override;
    // The broker, already opened; kept alive by the wrapper.
    void setDatasetBroker(std::shared_ptr<IDSEnvioAnexo> DatasetAnexo);
    // False: no transaction sequence number is drawn (printing, checking).
    void setIncrementaSequencial(bool Value) { FWriter->IncrementaSequencial = Value; }
    // The message, written once and kept.
    void AsXML(QString &Text) override;
    QString AsXML();

protected:
    explicit TbaseAnexoTISSWriter(const QString &Tipo);

    std::shared_ptr<IDSEnvioAnexo> FDataset;
    std::unique_ptr<TWriterAnexos320> FWriter;
};

class TAnexoRadioterapiaWriter : public TbaseAnexoTISSWriter {
public:
    TAnexoRadioterapiaWriter() : TbaseAnexoTISSWriter(QStringLiteral("RAD")) {}
};

class TAnexoQuimioterapiaWriter : public TbaseAnexoTISSWriter {
public:
    TAnexoQuimioterapiaWriter() : TbaseAnexoTISSWriter(QStringLiteral("QUI")) {}
};

class TAnexoOdontologicoWriter : public TbaseAnexoTISSWriter {
public:
    TAnexoOdontologicoWriter() : TbaseAnexoTISSWriter(QStringLiteral("SID")) {}
};

class TAnexoOPMEWriter : public TbaseAnexoTISSWriter {
public:
    TAnexoOPMEWriter() : TbaseAnexoTISSWriter(QStringLiteral("OPM")) {}
};

struct TAnexoWriterFactory {
    // "RAD", "QUI", "SID", "OPM" (exactly); null for any other code.
    static std::unique_ptr<TbaseAnexoTISSWriter> NewAnexoWriter(const QString &Tipo);
};
