#pragma once
// Base of the small windows that are not record screens: Enter moves to the
// next control, Esc to the previous one and leaves from the first.

#include <QDialog>

class TQFHTPL_FORMULARIO : public QDialog {
    Q_OBJECT
public:
    explicit TQFHTPL_FORMULARIO(QWidget *parent = nullptr);
    // Empties plain edits and sets combo boxes to no selection.
    void ClearAll();

protected:
    void keyPressEvent(QKeyEvent *e) override;
};
