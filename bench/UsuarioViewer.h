#pragma once
// The user at the viewer window, for the benchmarks that open a file as the
// program does ("velmorante arquivo.xml", TfrmSelectViewFilesTiss::ShowFile):
// answers the guide selection with "all", notes when the first page is
// painted and, when asked, presses "Última Página" and notes when the last
// page is painted; then closes the window.

#include "reports/uqrPreview.h"
#include "tiss/readers/uDocumentoTISS.h"
#include "shell/ufrmSelectViewFilesTiss.h"
#include "viewer/ufrmPreview.h"
#include "viewer/ufrmSelecaoGuias.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTabWidget>
#include <QTimer>
#include <optional>
#include <pugixml.hpp>

class UsuarioViewer : public QObject {
public:
    QElapsedTimer Relogio;
    double MsPrimeiraPagina = -1;
    double MsUltimaPagina = -1;
    int Paginas = 0;              // laid out when the first page showed
    int PaginasNoFim = 0;         // every page of the first tab, with AteAUltima
    int ItensDaPrimeira = 0;      // text boxes of the first page
    bool InspetorVisivel = false; // the "Inspetor" tab offered when the first page showed
    QSize Tamanho;                // of the viewer window

    explicit UsuarioViewer(bool AteAUltima = false) : FAteAUltima(AteAUltima)
    {
        FTimer.setInterval(1);
        connect(&FTimer, &QTimer::timeout, this, [] {
            if (auto *d = qobject_cast<TfrmSelecaoGuias *>(QApplication::activeModalWidget())) d->accept();
        });
        FTimer.start();
        qApp->installEventFilter(this);
    }
    ~UsuarioViewer() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::Paint || o->objectName() != u"qrPagina") return false;
        auto *w = qobject_cast<QWidget *>(o);
        auto *janela = w ? qobject_cast<TfrmPreview *>(w->window()) : nullptr;
        TqrPreview *preview = janela ? janela->PreviewAtivo() : nullptr;
        if (!preview) return false;
        if (MsPrimeiraPagina < 0) {
            MsPrimeiraPagina = double(Relogio.nsecsElapsed()) / 1e6;
            Tamanho = janela->size();
            // What was laid out before it, without laying out the rest.
            Paginas = preview->Prontas() ? preview->Prontas()->PageCount() : 0;
            if (auto *abas = janela->findChild<QTabWidget *>(QStringLiteral("pgcBrowser")))
                if (QWidget *inspetor = janela->findChild<QWidget *>(QStringLiteral("tbsInspetor")))
                    InspetorVisivel = abas->isTabVisible(abas->indexOf(inspetor));
            if (const TqrPreparedReport *r = preview->Prontas(); r && !r->Pages.empty())
                for (const TqrPageItem &i : r->Pages.front().Items) ItensDaPrimeira += i.ItemKind == TqrPageItem::TextItem;
            if (!FAteAUltima) {
                QTimer::singleShot(0, janela, &QDialog::reject);
                return false;
            }
            QTimer::singleShot(0, janela, [janela] {
                if (auto *a = janela->findChild<QAction *>(QStringLiteral("actLastPage"))) a->trigger();
            });
            return false;
        }
        if (MsUltimaPagina < 0 && FAteAUltima && preview->CountKnown() && preview->PageNumber() == preview->PageCount()) {
            MsUltimaPagina = double(Relogio.nsecsElapsed()) / 1e6;
            PaginasNoFim = preview->PageCount();
            QTimer::singleShot(0, janela, &QDialog::reject);
        }
        return false;
    }

private:
    bool FAteAUltima;
    QTimer FTimer;
};

// The file opened as "velmorante <file>" opens it, until the user closes the viewer.
inline void AbreNoViewer(const QString &Arquivo, UsuarioViewer &Usuario)
{
    Usuario.Relogio.start();
    {
        TfrmSelectViewFilesTiss door;
        door.ShowFile(Arquivo, nullptr);
    }
    if (Usuario.MsPrimeiraPagina < 0) qFatal("the viewer showed no page of %s", qPrintable(Arquivo));
}

// Milliseconds from the file to its first page on screen (or to its last,
// with AteAUltima).
inline double MsNoViewer(const QString &Arquivo, bool AteAUltima = false)
{
    UsuarioViewer u(AteAUltima);
    AbreNoViewer(Arquivo, u);
    if (AteAUltima && u.MsUltimaPagina < 0) qFatal("the last page of %s never showed", qPrintable(Arquivo));
    return AteAUltima ? u.MsUltimaPagina : u.MsPrimeiraPagina;
}

// The anchor: pugixml's own parse of the file (load_file), in milliseconds;
// the document is freed outside the clock.
inline double MsDoParseDoArquivo(const QString &Arquivo)
{
    std::optional<pugi::xml_document> doc;
    QElapsedTimer t;
    t.start();
    if (!doc.emplace().load_file(QFile::encodeName(Arquivo).constData(), kOpcoesLeituraTISS)) qFatal("parse failed");
    return double(t.nsecsElapsed()) / 1e6;
}
