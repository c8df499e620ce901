#pragma once
// The special maintenance menu: a borderless list of maintenance windows,
// opened by a double click; Esc and the close button leave it.

#include <QDialog>

class QListWidget;
class QToolButton;

class TfrmMNU_MANUTENCOES_ESPECIFICAS : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMNU_MANUTENCOES_ESPECIFICAS(QWidget *parent = nullptr);
    void lbListDblClick();

    QListWidget *lbList;
    QToolButton *btnFechar;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};
