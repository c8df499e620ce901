#pragma once
// Opens TISS XML files: one directly, several through a file list.

#include <QObject>
#include <QString>

class QWidget;

class TfrmSelectViewFilesTiss : public QObject {
    Q_OBJECT
public:
    // Shows one file; returns when the viewer closes. Files that are not
    // TISS messages show nothing.
    void ShowFile(const QString &FileName, QWidget *Caller);
};
