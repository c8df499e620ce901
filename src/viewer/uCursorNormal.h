#pragma once
// While the user works in a dialog of the viewer, a busy cursor its caller
// set for the loading is lifted; it comes back when the dialog closes.

#include <QApplication>
#include <QCursor>
#include <QList>

class TCursorNormal {
public:
    TCursorNormal()
    {
        while (const QCursor *c = QApplication::overrideCursor()) {
            FGuardados.prepend(*c);
            QApplication::restoreOverrideCursor();
        }
    }
    ~TCursorNormal()
    {
        for (const QCursor &c : FGuardados) QApplication::setOverrideCursor(c);
    }
    TCursorNormal(const TCursorNormal &) = delete;
    TCursorNormal &operator=(const TCursorNormal &) = delete;

private:
    QList<QCursor> FGuardados;
};
