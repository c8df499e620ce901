// Reading a lot of about 50 MB (the guides of a real 80-guide SP/SADT lot
// repeated) from its file: on the viewer's road (the document kept for the
// inspector and the XML view, the lot decoded by its preview) and on the
// export's (read once, identified and decoded), each against pugixml's own
// parse of the same file, in turns (CaminhosDeLeitura.h). Targets: at most
// twice the parse's time, and a peak memory of at most three times the
// file. The sample folder is VELMORANTE_SHARED_DIR/samples (default
// ../shared beside the project).

#include "tiss/readers/uEnvioLoteGuiasDecoder.h"
#include "tiss/readers/uIdentificadorMensagem.h"
#include "viewer/uLoteGuiasPreview.h"

#include "AmostraSADT.h"
#include "CaminhosDeLeitura.h"

#include <QApplication>
#include <QTemporaryDir>

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("lote.xml"));
    {
        QFile f(arquivo);
        const QByteArray lote = LoteSADTRepetido(0, 50 * 1024 * 1024);
        if (!f.open(QIODevice::WriteOnly) || f.write(lote) != lote.size()) qFatal("cannot write the sample");
    }
    LidoPeloViewer viewer;
    std::optional<TDocumentoTISS> doc;
    TGuiaSPSADTList guias;
    const bool ok = ComparaLeituras(
        "Lot of SP/SADT guides", arquivo,
        {{"viewer's road (document kept)",
          [&] { LePeloViewer(arquivo, &TLoteGuiasPreviewFactory::NewLoteGuiasPreview, viewer); }, [&] { viewer.Libera(); }},
         {"export's road (read once)",
          [&] {
              CarregaUmaVez(arquivo, doc);
              if (TIdentificadorMensagem::TipoGuia(*doc) != TTipoGuia::tgSPSADT) qFatal("lot not recognised");
              TEnvioLoteGuiasSPSADTDecoder d;
              d.setXmlDocument(*doc);
              d.SetGuias(&guias);
              d.Decode();
          },
          [&] {
              doc.reset();
              guias.Clear();
          }}},
        9);
    return ok ? 0 : 1;
}
