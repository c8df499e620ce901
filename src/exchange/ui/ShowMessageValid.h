#pragma once
// The small window that tells a TISS message passed its XSD check.

#include <QDialog>

class QLabel;
class QPushButton;

class TfrmShowMessageValid : public QDialog {
    Q_OBJECT
public:
    explicit TfrmShowMessageValid(QWidget *parent = nullptr);

    QPushButton *BotaoOk() const { return m_btn1; }

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override;   // Esc presses "Ok"

private:
    QLabel *m_img1;
    QLabel *m_pnl1;
    QPushButton *m_btn1;
};
