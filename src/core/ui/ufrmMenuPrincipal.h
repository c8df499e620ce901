#pragma once
// The main window of the application.

#include <QMainWindow>

class TfrmMenuPrincipal : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmMenuPrincipal(QWidget *parent = nullptr);

public slots:
    // Restores the window when minimised and brings it to the front.
    void TrazerParaFrente();
};
