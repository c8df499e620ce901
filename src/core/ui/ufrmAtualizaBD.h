#pragma once
// The schema-upgrade window: brings an older database to the current schema.

#include <QDialog>

class TfrmAtualizaBD : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAtualizaBD(QWidget *parent = nullptr);
};
