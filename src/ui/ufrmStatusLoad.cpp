/*
 * Draws a frameless waiting window that stays on top and repaints during long work, because
 * setting the text or making a step lets pending events run. g_instance follows the window last
 * built or opened.
 */
#include "ui/ufrmStatusLoad.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStyle>
#include <QVBoxLayout>

namespace {
QPointer<TfrmStatusLoad> g_instance;
}

TfrmStatusLoad *frmStatusLoad() { return g_instance.data(); }

TfrmStatusLoad::TfrmStatusLoad(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmStatusLoad"));
    auto *frame = new QHBoxLayout(this);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_BrowserReload).pixmap(32, 32));
    frame->addWidget(Image1);
    auto *column = new QVBoxLayout;
    lblStatus = new QLabel(QStringLiteral("Aguarde.."), this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setMinimumWidth(260);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setVisible(false);
    column->addWidget(lblStatus);
    column->addWidget(ProgressBar1);
    frame->addLayout(column);
    g_instance = this;
}

TfrmStatusLoad::~TfrmStatusLoad()
{
    // Only the registered window clears the pointer, so destroying an older one leaves a newer one
    // registered.
    if (g_instance == this) g_instance = nullptr;
}

void TfrmStatusLoad::Open(const QString &Text)
{
    g_instance = this;
    ProgressBar1->setVisible(false);
    show();
    raise();
    SetCaption(Text);
}

void TfrmStatusLoad::SetCaption(const QString &Text)
{
    lblStatus->setText(Text);
    // User input stays queued here, so a click cannot start another action in the middle of the
    // work; timers and other events still run.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmStatusLoad::SetMaxProgress(int Max)
{
    ProgressBar1->setRange(0, Max);
    ProgressBar1->setValue(0);
    ProgressBar1->setVisible(true);
}

void TfrmStatusLoad::ProgressStepIt()
{
    // With a maximum of 3 the third step reaches 3 and hides the bar.
    ProgressBar1->setValue(ProgressBar1->value() + 1);
    if (ProgressBar1->value() >= ProgressBar1->maximum()) ProgressBar1->setVisible(false);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
