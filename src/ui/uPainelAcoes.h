#pragma once
// The row of action buttons at the foot of the find and list screens.

#include <QString>

class QFrame;
class QHBoxLayout;
class QPushButton;
class QWidget;

struct TPainelAcoes {
    QFrame *painel = nullptr;
    QHBoxLayout *layout = nullptr;

    explicit TPainelAcoes(QWidget *parent);
    // A button that never takes Enter as the default button (Enter moves or selects).
    QPushButton *Botao(const char *name, const QString &caption);
};
