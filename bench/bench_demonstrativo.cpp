// Decoding a payment statement of about 50 MB (4.03.00: payment dates, each
// with its protocols and the guides of each lot) from its file, on the
// viewer's road (the document kept for the inspector and the XML view) and
// on the export's (read once), both decoded by the statement's preview as
// the program does, each against pugixml's own parse of the same file, in
// turns (CaminhosDeLeitura.h). Targets: at most twice the parse's
// time, and a peak memory of at most three times the file. The viewer's
// pages and first paint are timed by bench_demonstrativo_viewer.

#include "tiss/readers/uDemonstrativoPagamentoXMLReader.h"
#include "viewer/uDemonstrativosPreview.h"

#include "AmostraDemonstrativo.h"
#include "CaminhosDeLeitura.h"

#include <QApplication>
#include <QTemporaryDir>

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("demonstrativo.xml"));
    {
        QFile f(arquivo);
        const QByteArray texto = amostra_demonstrativo::DemonstrativoDeTamanho(50 * 1024 * 1024);
        if (!f.open(QIODevice::WriteOnly) || f.write(texto) != texto.size()) qFatal("cannot write the sample");
    }
    LidoPeloViewer viewer;
    auto fabrica = [](const TDocumentoTISS &) -> std::unique_ptr<IPreviewStrategy> {
        return std::make_unique<TDemonstrativoPagamentoPreview>();
    };
    std::optional<TDocumentoTISS> doc;
    std::unique_ptr<IPreviewStrategy> exportado;
    const bool ok = ComparaLeituras(
        "Payment statement", arquivo,
        {{"viewer's road (document kept)", [&] { LePeloViewer(arquivo, fabrica, viewer); }, [&] { viewer.Libera(); }},
         {"export's road (read once)",
          [&] {
              static const TDocumentoTISS semResposta;
              CarregaUmaVez(arquivo, doc);
              exportado = fabrica(*doc);
              exportado->setXml(*doc, semResposta);
          },
          [&] {
              exportado.reset();
              doc.reset();
          }}},
        9);
    return ok ? 0 : 1;
}
