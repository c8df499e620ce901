// The viewer's road for payment statements (4.03.00) of about 10 MB and of
// about 50 MB, as the program opens a file ("velmorante demonstrativo.xml",
// TfrmSelectViewFilesTiss::ShowFile): the file read, checked and parsed
// where it was read, the document kept for the inspector and the XML view,
// the statement decoded, its first pages laid out and the first painted in
// the viewer window (offscreen), the "Inspetor" tab offered; in turns with
// pugixml's own parse of the same file (load_file). Target: at most three
// times the parse. Decoding alone and the peak memory are measured by
// bench_demonstrativo.

#include "core/uGlobal.h"

#include "Alternado.h"
#include "AmostraDemonstrativo.h"
#include "BancoClinica.h"
#include "BancoLoteSPSADT.h"
#include "UsuarioViewer.h"

#include <QApplication>
#include <QTemporaryDir>

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The viewer runs on a busy clinic's program database.
    static BancoLoteSPSADT banco(0, 0);
    static BancoClinica::Clinica clinica(100000);
    QTemporaryDir pasta;
    bool ok = true;
    for (const int mb : {10, 50}) {
        const QString arquivo = pasta.filePath(QStringLiteral("demonstrativo_%1.xml").arg(mb));
        {
            QFile f(arquivo);
            const QByteArray texto = amostra_demonstrativo::DemonstrativoDeTamanho(qsizetype(mb) * 1024 * 1024);
            if (!f.open(QIODevice::WriteOnly) || f.write(texto) != texto.size()) qFatal("cannot write the sample");
        }
        UsuarioViewer primeira;
        AbreNoViewer(arquivo, primeira);
        if (!primeira.InspetorVisivel) qFatal("the viewer did not offer its Inspetor tab");
        std::printf("\nPayment statement of %.1f MB (%d pages laid out when the first showed), in turns with the parse:\n",
                    QFileInfo(arquivo).size() / 1e6, primeira.Paginas);
        const QByteArray nome = "statement of " + QByteArray::number(mb) + " MiB, first page";
        const ResultadoAlternado r =
            ComparaAlternadoMedido(nome.constData(), "pugixml load_file", [&] { return MsNoViewer(arquivo); },
                                   [&] { return MsDoParseDoArquivo(arquivo); }, mb > 10 ? 5 : 9, 3.0);
        ok = ok && r.Razao() <= 3.0;
    }
    FreeGlobals();
    return ok ? 0 : 1;
}
