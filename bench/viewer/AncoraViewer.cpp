// The viewer benchmark's anchor, built outside the program's code from Qt
// Widgets and the Firebird client library: the embedded database attached
// and one SYS_CONFIG row read, the report fonts (Liberation) registered as
// the reports do, one A4 page image at 96 dpi drawn with as many framed text
// boxes as the program's first page holds, shown in a document-mode tab
// widget in a window of the viewer's size; once the page has painted and the
// event loop is idle, the mark, the peak memory and "PRONTO".
// Arguments: <database> <boxes> <window width> <window height> <landscape 0|1>.

#include "../inicio/LeituraFirebird.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

__attribute__((constructor(101))) static void MarcaBibliotecas() { MarcaInicio("bibliotecas carregadas"); }

namespace {

void RegistraFontes()
{
    const QStringList familias = QFontDatabase::families();
    if (familias.contains(QStringLiteral("Liberation Sans"))) return;
    for (const QString &pasta : {QStringLiteral("/usr/share/fonts/truetype/liberation2"),
                                 QStringLiteral("/usr/share/fonts/truetype/liberation")}) {
        const QDir dir(pasta);
        for (const QString &arquivo : dir.entryList({QStringLiteral("Liberation*.ttf")}, QDir::Files))
            QFontDatabase::addApplicationFont(dir.filePath(arquivo));
    }
}

QImage Pagina(int Caixas, bool Paisagem)
{
    // A4 at 96 dpi.
    QImage img(Paisagem ? QSize(1123, 794) : QSize(794, 1123), QImage::Format_ARGB32_Premultiplied);
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    img.fill(Qt::white);
    QPainter p(&img);
    QFont fonte(QStringLiteral("Liberation Sans"));
    fonte.setPointSizeF(7);
    fonte.setHintingPreference(QFont::PreferNoHinting);
    fonte.setKerning(false);
    p.setFont(fonte);
    const int colunas = 8, largura = (img.width() - 76) / colunas, altura = 18, linhas = (img.height() - 76) / altura;
    for (int i = 0; i < Caixas; ++i) {
        const QRect r(38 + (i % colunas) * largura, 38 + (i / colunas % linhas) * altura, largura, altura);
        p.drawRect(r);
        p.drawText(r.adjusted(2, 1, -2, -1), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("%1 - Campo %2").arg(i).arg(i * 37));
    }
    return img;
}

class TPintada : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::Paint || FPintou) return false;
        FPintou = true;
        QTimer::singleShot(0, qApp, [] {
            MarcaInicio("primeira pagina");
            ImprimePicoDoProcesso();
            std::printf("PRONTO\n");
            std::fflush(stdout);
            QApplication::quit();
        });
        return false;
    }

private:
    bool FPintou = false;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 6) {
        std::fprintf(stderr, "usage: %s <database> <boxes> <width> <height> <landscape>\n", argv[0]);
        return 2;
    }
    LeVersaoPeloCliente(argv[1]);
    RegistraFontes();
    QWidget janela;
    janela.resize(std::atoi(argv[3]), std::atoi(argv[4]));
    auto *abas = new QTabWidget(&janela);
    abas->setDocumentMode(true);
    auto *area = new QScrollArea;
    auto *pagina = new QLabel;
    pagina->setAlignment(Qt::AlignCenter);
    pagina->setPixmap(QPixmap::fromImage(Pagina(std::atoi(argv[2]), std::atoi(argv[5]) != 0)));
    pagina->installEventFilter(new TPintada(&app));
    area->setWidget(pagina);
    area->setAlignment(Qt::AlignCenter);
    abas->addTab(area, QStringLiteral("Página"));
    (new QVBoxLayout(&janela))->addWidget(abas);
    janela.show();
    return app.exec();
}
