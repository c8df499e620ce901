/*
 * Builds annex messages as XML text and shows them in an installed viewer. Each message function
 * gets a writer from Wrapper, opens a broker for the guide or lot, attaches it and returns the
 * writer's text; the printing methods pass that text to Mostra. The viewer is shared by all
 * printers and must be installed before printing, while the message functions work without it.
 */
#include "exchange/AnexoUtilsRavendilo.h"

#include "exchange/AnexoUtilsRavendiloNovo.h"
#include "exchange/uDatasetAnexoRavendilo.h"
#include "platform/Errors.h"

namespace {

TAnexoPrinter::Preview &preview()
{
    // Created on first use, so SetPreview can run during another unit's static initialisation.
    static TAnexoPrinter::Preview p;
    return p;
}

std::unique_ptr<TbaseAnexoTISSWriter> Wrapper(const QString &Tipo)
{
    auto w = TAnexoWriterFactory::NewAnexoWriter(Tipo);
    // An unknown type stops here, before a broker is created.
    if (!w) throw EVelmorante(QStringLiteral("Tipo de anexo desconhecido: \"%1\"").arg(Tipo));
    // A preview or a check is not a message sent: it takes no number of the sequence.
    w->setIncrementaSequencial(false);
    return w;
}

} // namespace

void TAnexoPrinter::SetPreview(Preview p) { preview() = std::move(p); }

QString TAnexoPrinter::MensagemDoAnexo(const QString &TipoAnexo, int ID_GUIA, const QString &Numero, int Sequencia)
{
    auto writer = Wrapper(TipoAnexo);
    auto broker = TDSEnvioAnexoFactory::NewEnvioAnexoNumero(TipoAnexo);
    broker->Open(ID_GUIA, Numero, Sequencia);
    writer->setDatasetBroker(broker);
    return writer->AsXML();
}

QString TAnexoPrinter::MensagemDoLote(const QString &TipoAnexo, const QString &Lote)
{
    auto writer = Wrapper(TipoAnexo);
    auto broker = TDSEnvioAnexoFactory::NewEnvioAnexoLote(TipoAnexo);
    broker->Open(Lote);
    writer->setDatasetBroker(broker);
    return writer->AsXML();
}

void TAnexoPrinter::Mostra(const QString &Xml)
{
    if (!preview()) throw EVelmorante(QStringLiteral("A visualização de anexos não está disponível nesta versão do programa."));
    preview()(Xml);
}

void TAnexoPrinter::ImprimirGuia(int ID_GUIA, const QString &Numero, int Sequencia)
{
    Mostra(MensagemDoAnexo(FTipoAnexo, ID_GUIA, Numero, Sequencia));
}

void TAnexoPrinter::ImprimirLote(const QString &Lote) { Mostra(MensagemDoLote(FTipoAnexo, Lote)); }
