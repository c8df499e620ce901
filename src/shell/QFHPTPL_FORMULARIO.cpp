/*
 * Gives derived dialogs keyboard movement between their controls and a way to empty them. Keys
 * reach keyPressEvent when the focused control leaves them unhandled.
 */
#include "shell/QFHPTPL_FORMULARIO.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

TQFHTPL_FORMULARIO::TQFHTPL_FORMULARIO(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("TEMPLATE FORMULARIO"));
}

void TQFHTPL_FORMULARIO::ClearAll()
{
    // The line edit inside an editable combo box is skipped here, because the index of -1 set
    // below deals with the box as a whole.
    for (auto *e : findChildren<QLineEdit *>())
        if (!qobject_cast<QComboBox *>(e->parentWidget())) e->clear();
    for (auto *c : findChildren<QComboBox *>()) c->setCurrentIndex(-1);
}

void TQFHTPL_FORMULARIO::keyPressEvent(QKeyEvent *e)
{
    QWidget *atual = focusWidget();
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // In multi-line editors Enter is not turned into a focus move.
        if (qobject_cast<QPlainTextEdit *>(atual) || qobject_cast<QTextEdit *>(atual)) return QDialog::keyPressEvent(e);
        focusNextChild();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        // Walks the focus chain to the first visible control that Tab can reach; coming back to
        // the window means there is none. Esc closes the dialog from that control, with nothing
        // focused or with none found, and otherwise steps back.
        QWidget *primeiro = nextInFocusChain();
        while (primeiro && primeiro != this && !(primeiro->isVisible() && (primeiro->focusPolicy() & Qt::TabFocus)))
            primeiro = primeiro->nextInFocusChain();
        if (!atual || atual == primeiro || primeiro == this) reject();
        else focusPreviousChild();
        return;
    }
    QDialog::keyPressEvent(e);
}
