/*
 * Wraps one annex writer per kind code: NewAnexoWriter picks the wrapper, whose constructor builds
 * its writer from the same code. The broker goes in through setDatasetBroker before AsXML asks the
 * writer for the text.
 */
#include "exchange/AnexoUtilsRavendiloNovo.h"

TbaseAnexoTISSWriter::TbaseAnexoTISSWriter(const QString &Tipo) : FWriter(TWriterAnexosFactory320::NewLoteAnexos(Tipo)) {}

TbaseAnexoTISSWriter::~TbaseAnexoTISSWriter() = default;

void TbaseAnexoTISSWriter::setDatasetBroker(std::shared_ptr<IDSEnvioAnexo> DatasetAnexo)
{
    FDataset = std::move(DatasetAnexo);
    // Passes the member, since the move above has emptied the parameter.
    FWriter->setDataBroker(FDataset);
}

void TbaseAnexoTISSWriter::AsXML(QString &Text) { Text = FWriter->GetXML(); }

QString TbaseAnexoTISSWriter::AsXML()
{
    QString t;
    AsXML(t);
    return t;
}

std::unique_ptr<TbaseAnexoTISSWriter> TAnexoWriterFactory::NewAnexoWriter(const QString &Tipo)
{
    if (Tipo == u"RAD") return std::make_unique<TAnexoRadioterapiaWriter>();
    if (Tipo == u"QUI") return std::make_unique<TAnexoQuimioterapiaWriter>();
    if (Tipo == u"SID") return std::make_unique<TAnexoOdontologicoWriter>();
    if (Tipo == u"OPM") return std::make_unique<TAnexoOPMEWriter>();
    return nullptr;
}
