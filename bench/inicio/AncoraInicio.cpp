// The start-up benchmark's anchors, built outside the program's code: a bare
// Qt Widgets window (one QMainWindow), and with ANCORA_COM_BANCO the same
// window shown only after the embedded database named by the first argument
// is attached through the Firebird client library and one SYS_CONFIG row read.

#include "ProntoInicio.h"

#include <QMainWindow>

#ifdef ANCORA_COM_BANCO
#include "LeituraFirebird.h"
#endif

MARCA_BIBLIOTECAS_CARREGADAS

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    MarcaInicio("aplicacao criada");
#ifdef ANCORA_COM_BANCO
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <database>\n", argv[0]);
        return 2;
    }
    LeVersaoPeloCliente(argv[1]);
#endif
    InstalaProntoInicio();
    QMainWindow w;
    w.resize(640, 480);
    MarcaInicio("janela construida");
    w.show();
    return app.exec();
}
