/*
 * Lets a window take files dragged onto it and passes their local paths to one handler shared by
 * the whole program. Each accepting window gets a named event filter as its child, and the filter
 * looks the handler up at each drop, so the handler may be installed before or after the windows.
 */
#include "ui/uArquivosArrastados.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QWidget>

namespace {
std::function<void(const QStringList &)> &handler()
{
    static std::function<void(const QStringList &)> h;
    return h;
}

class DropFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::DragEnter) {
            auto *e = static_cast<QDragEnterEvent *>(event);
            if (e->mimeData()->hasUrls()) {
                e->acceptProposedAction();
                return true;
            }
        } else if (event->type() == QEvent::Drop) {
            auto *e = static_cast<QDropEvent *>(event);
            QStringList files;
            for (const QUrl &u : e->mimeData()->urls())
                if (u.isLocalFile()) files << u.toLocalFile();
            // A drop without local files, or with no handler set, is left to the window's own
            // handling.
            if (!files.isEmpty() && handler()) {
                e->acceptProposedAction();
                handler()(files);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

void SetArquivosArrastadosHandler(std::function<void(const QStringList &)> h) { handler() = std::move(h); }

void AceitaArquivosArrastados(QWidget *window, bool on)
{
    if (!window) return;
    static const QString name = QStringLiteral("velmoranteDropFilter");
    // Finding the filter by name among direct children keeps a second call from adding another,
    // which would offer each drop twice.
    QObject *existing = window->findChild<QObject *>(name, Qt::FindDirectChildrenOnly);
    window->setAcceptDrops(on);
    if (on && !existing) {
        auto *f = new DropFilter(window);
        f->setObjectName(name);
        window->installEventFilter(f);
    }
    if (!on && existing) delete existing;
}
