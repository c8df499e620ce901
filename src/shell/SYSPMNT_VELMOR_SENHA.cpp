/*
 * Asks for a user name and a password and keeps both in its edits. The caller runs the dialog and,
 * if it was accepted, reads them through the getters while the object still exists. Esc is split
 * over two handlers: the press is swallowed and the release rejects.
 */
#include "shell/SYSPMNT_VELMOR_SENHA.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TSYSMNT_VELMOR_SENHA::TSYSMNT_VELMOR_SENHA(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SYSMNT_VELMOR_SENHA"));
    setWindowTitle(QStringLiteral("Informar Senha"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    UserName = new QLineEdit(this);
    UserName->setObjectName(QStringLiteral("UserName"));
    Password = new QLineEdit(this);
    Password->setObjectName(QStringLiteral("Password"));
    // Hides only what is drawn; text() still returns the typed characters.
    Password->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Nome do Usuário:"), UserName);
    form->addRow(QStringLiteral("Senha:"), Password);
    layout->addLayout(form);
    OKBtn = new QPushButton(QStringLiteral("&Ok"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    // As the default button, it lets Enter in either edit accept the dialog. Empty fields are
    // accepted as well.
    OKBtn->setDefault(true);
    layout->addWidget(OKBtn, 0, Qt::AlignRight);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
}

QString TSYSMNT_VELMOR_SENHA::getUserName() const { return UserName->text(); }

QString TSYSMNT_VELMOR_SENHA::getPassword() const { return Password->text(); }

void TSYSMNT_VELMOR_SENHA::keyPressEvent(QKeyEvent *e)
{
    // Esc acts on its release.
    if (e->key() == Qt::Key_Escape) return e->accept();
    QDialog::keyPressEvent(e);
}

void TSYSMNT_VELMOR_SENHA::keyReleaseEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyReleaseEvent(e);
}
