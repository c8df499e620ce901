// Linked into the program's own main for the viewer's benchmark, which
// starts it as "velmorante <file>": the guide selection answered with
// "all", and once the viewer's first page has painted and the event loop is
// idle, the mark of that moment, the process's peak memory, what the page
// holds (for the anchor to draw as much) and "PRONTO"; then the viewer is
// closed.

#include "../inicio/RelogioInicio.h"

#include "reports/uqrPreview.h"
#include "viewer/ufrmPreview.h"
#include "viewer/ufrmSelecaoGuias.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

namespace {

class TPrimeiraPagina : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::Paint || FPintou || o->objectName() != u"qrPagina") return false;
        auto *w = qobject_cast<QWidget *>(o);
        auto *janela = w ? qobject_cast<TfrmPreview *>(w->window()) : nullptr;
        TqrPreview *preview = janela ? janela->PreviewAtivo() : nullptr;
        const TqrPreparedReport *r = preview ? preview->Prontas() : nullptr;
        if (!r || r->Pages.empty()) return false;
        FPintou = true;
        int caixas = 0;
        for (const TqrPageItem &i : r->Pages.front().Items) caixas += i.ItemKind == TqrPageItem::TextItem;
        const QSize pagina = r->Pages.front().Size;
        QTimer::singleShot(0, janela, [janela, caixas, pagina] {
            MarcaInicio("primeira pagina");
            ImprimePicoDoProcesso();
            std::printf("CAIXAS %d\nJANELA %d %d\nPAGINA %d %d\nPRONTO\n", caixas, janela->width(), janela->height(),
                        pagina.width(), pagina.height());
            std::fflush(stdout);
            janela->reject();
        });
        return false;
    }

private:
    bool FPintou = false;
};

void AoCriarAplicacao()
{
    qApp->installEventFilter(new TPrimeiraPagina(qApp));
    // The guide selection of a lot, answered as the user who takes all.
    auto *seletor = new QTimer(qApp);
    seletor->setInterval(1);
    QObject::connect(seletor, &QTimer::timeout, qApp, [] {
        if (auto *d = qobject_cast<TfrmSelecaoGuias *>(QApplication::activeModalWidget())) d->accept();
    });
    seletor->start();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(AoCriarAplicacao)
