#pragma once
// The prompt for the download area's account when none is configured.

#include <QDialog>

class QLineEdit;
class QPushButton;

class TSYSMNT_VELMOR_SENHA : public QDialog {
    Q_OBJECT
public:
    explicit TSYSMNT_VELMOR_SENHA(QWidget *parent = nullptr);
    QString getUserName() const;
    QString getPassword() const;

protected:
    void keyReleaseEvent(QKeyEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    QLineEdit *UserName;
    QLineEdit *Password;
    QPushButton *OKBtn;
};
