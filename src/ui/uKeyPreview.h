#pragma once
// Key preview of a window: its handler sees each key press of the window's
// controls before the control does, and may consume it.

#include <QObject>
#include <QPointer>
#include <functional>

class QKeyEvent;
class QWidget;

class TKeyPreview : public QObject {
    Q_OBJECT
public:
    // Handler: the control that has the focus (the window itself when none) and the key; true consumes it.
    using Handler = std::function<bool(QWidget *target, QKeyEvent *key)>;
    TKeyPreview(QWidget *window, Handler handler);
    ~TKeyPreview() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_window;
    Handler m_handler;
};
