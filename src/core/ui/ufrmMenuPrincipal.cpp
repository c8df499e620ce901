/*
 * Builds the main window with the application title at its centre, and can bring it back to the
 * front.
 */
#include "core/ui/ufrmMenuPrincipal.h"

#include "core/uGlobal.h"

#include <QLabel>
#include <QStatusBar>

TfrmMenuPrincipal::TfrmMenuPrincipal(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMenuPrincipal"));
    setWindowTitle(AppTitle());
    auto *label = new QLabel(AppTitle(), this);
    label->setAlignment(Qt::AlignCenter);
    setCentralWidget(label);
    statusBar();
    resize(640, 420);
}

void TfrmMenuPrincipal::TrazerParaFrente()
{
    // show() alone would leave a minimised window minimised.
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
}
