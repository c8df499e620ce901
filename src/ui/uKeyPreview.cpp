#include "ui/uKeyPreview.h"

#include <QScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

TKeyPreview::TKeyPreview(QWidget *window, Handler handler)
    : QObject(window), m_window(window), m_handler(std::move(handler))
{
    qApp->installEventFilter(this);
}

TKeyPreview::~TKeyPreview()
{
    if (qApp) qApp->removeEventFilter(this);
}

bool TKeyPreview::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !m_window || !watched->isWidgetType()) return false;
    auto *w = static_cast<QWidget *>(watched);
    if (w != m_window.data() && !m_window->isAncestorOf(w)) return false;
    // Only the first delivery, to the control with the focus; a key the control
    // ignores travels on to its parents and is not seen twice.
    QWidget *focus = QApplication::focusWidget();
    if (focus && (focus == m_window.data() || m_window->isAncestorOf(focus))) {
        if (w != focus) return false;
    } else if (w != m_window.data()
               && (w->focusPolicy() == Qt::NoFocus || qobject_cast<QScrollArea *>(w))) {
        return false;
    }
    return m_handler(w, static_cast<QKeyEvent *>(event));
}
