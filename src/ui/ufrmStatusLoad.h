#pragma once
// The small waiting window: one line of text and an optional progress bar.

#include <QDialog>
#include <QPointer>

class QLabel;
class QProgressBar;

class TfrmStatusLoad : public QDialog {
    Q_OBJECT
public:
    explicit TfrmStatusLoad(QWidget *parent = nullptr);
    ~TfrmStatusLoad() override;

    // Hides the progress bar, shows the window in front and sets the text.
    void Open(const QString &Text);
    // Sets the text and lets the screen show it during long work.
    void SetCaption(const QString &Text);
    // Shows the progress bar with that maximum at position 0.
    void SetMaxProgress(int Max);
    // One step; at the maximum the progress bar hides itself.
    void ProgressStepIt();

    QLabel *lblStatus = nullptr;
    QLabel *Image1 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
};

// The one instance at a time (the unit's form variable): set while a window lives.
TfrmStatusLoad *frmStatusLoad();
