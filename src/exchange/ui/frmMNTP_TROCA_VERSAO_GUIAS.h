#pragma once
// The window "Trocar Versão de Guias": sets the TISS version of every guide
// in no lot yet, of all insurers or of one.

#include <QDialog>

class QComboBox;
class QPushButton;

class TfrmMNT_TROCA_VERSAO_GUIAS : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMNT_TROCA_VERSAO_GUIAS(QWidget *parent = nullptr);
    void btnExecutarClick();

    QComboBox *edOperadoras;
    QComboBox *cbVersaoTiss;
    QPushButton *btnExecutar;
};
