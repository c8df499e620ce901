#pragma once
// Which guides of a lot to print: all of them, or those of an interval
// text such as "1;3;5-10".

#include "reports/uqrLayoutsLote.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TfrmSelecaoGuias : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSelecaoGuias(QWidget *parent = nullptr);

    void SetTotalGuias(int n);
    int TotalGuias() const { return FTotalGuias; }
    // Guides of the lot that were not read (of another type): counted apart.
    void SetGuiasIgnoradas(int n);
    int GuiasIgnoradas() const { return FGuiasIgnoradas; }
    bool ImprimirTodas() const;
    bool ImprimirIntervalo() const;
    // The flags of the interval text: one per guide, 1 = print.
    TIntegerArray Intervalo() const { return FIntervalo; }
    TIntegerArray GetIntervalo();
    // The parser alone, for a text and a number of guides.
    static TIntegerArray ParseIntervalo(const QString &Texto, int TotalGuias);

    void accept() override;

private:
    void rbtnTodosClick();

    int FTotalGuias = 0;
    int FGuiasIgnoradas = 0;
    QLabel *lblIgnoradas;
    TIntegerArray FIntervalo;
    QGroupBox *GroupBox1;
    QRadioButton *rbtnTodos;
    QRadioButton *rbtnGuias;
    QLineEdit *edIntervalo;
    QLabel *Label1;
    QPushButton *btnOk;
};
