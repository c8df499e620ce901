/*
 * Answers notifications with Qt windows: a modal box for each message and one reusable waiting
 * window for status texts. message translates icon and buttons to Qt's values and the pressed
 * button back; status makes the window on first need and then hides or reopens it.
 */
#include "ui/uNotifyDialogs.h"

#include "ui/uMensagemKind.h"
#include "ui/ufrmStatusLoad.h"

#include <QApplication>
#include <QMessageBox>

namespace {
QMessageBox::Icon iconOf(NotifyIcon i)
{
    switch (i) {
    case NotifyIcon::Information: return QMessageBox::Information;
    case NotifyIcon::Warning: return QMessageBox::Warning;
    case NotifyIcon::Error: return QMessageBox::Critical;
    case NotifyIcon::Question: return QMessageBox::Question;
    default: return QMessageBox::NoIcon;
    }
}

QMessageBox::StandardButton buttonOf(NotifyButton b)
{
    switch (b) {
    case NotifyButton::Ok: return QMessageBox::Ok;
    case NotifyButton::Cancel: return QMessageBox::Cancel;
    case NotifyButton::Yes: return QMessageBox::Yes;
    case NotifyButton::No: return QMessageBox::No;
    }
    return QMessageBox::Ok;
}
} // namespace

// The window is created without a parent, so this sink deletes it; the QPointer is null if it is
// already gone.
TNotifyDialogs::~TNotifyDialogs() { delete m_status.data(); }

NotifyButton TNotifyDialogs::message(const NotifyRequest &r)
{
    auto *owner = static_cast<QWidget *>(r.owner);
    if (!owner) owner = QApplication::activeWindow();
    QMessageBox box(iconOf(r.icon), r.title, RemoveMarcadores(r.text), QMessageBox::NoButton, owner);
    box.setObjectName(QStringLiteral("MessageBox"));
    // r.buttons is a bit mask of NotifyButton values, so each button is tested by its own bit.
    for (NotifyButton b : {NotifyButton::Yes, NotifyButton::No, NotifyButton::Ok, NotifyButton::Cancel})
        if (r.buttons & int(b)) box.addButton(buttonOf(b));
    box.setDefaultButton(buttonOf(r.defaultButton));
    const int result = box.exec();
    for (NotifyButton b : {NotifyButton::Yes, NotifyButton::No, NotifyButton::Ok, NotifyButton::Cancel})
        if (result == buttonOf(b)) return b;
    // The result matched no button, so the answer is the most cautious one offered: Cancel, then
    // No, then Ok.
    return (r.buttons & int(NotifyButton::Cancel)) ? NotifyButton::Cancel
           : (r.buttons & int(NotifyButton::No))   ? NotifyButton::No
                                                   : NotifyButton::Ok;
}

void TNotifyDialogs::status(const QString &text)
{
    if (text.isEmpty()) {
        if (m_status) m_status->hide();
        return;
    }
    // The program's one waiting window.
    if (!m_status) m_status = new TfrmStatusLoad;
    m_status->Open(text);
}

void TNotifyDialogs::installForApplication() { Notify::install(std::make_shared<TNotifyDialogs>()); }
