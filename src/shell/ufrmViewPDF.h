#pragma once
// Shows a PDF document that lies beside the program (shown not modal; the
// window frees itself when closed).

#include <QString>
#include <QWidget>

class QLabel;
class QScrollArea;

class TfrmViewPDF : public QWidget {
    Q_OBJECT
public:
    explicit TfrmViewPDF(QWidget *parent = nullptr);

    // The document's file name relative to the program folder.
    const QString &FileName() const { return FFileName; }
    void SetFileName(const QString &nome) { FFileName = nome; }
    // Number of pages shown (0 when the file was not found or not readable).
    int Paginas() const { return m_paginas; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    void Carrega();

    QString FFileName;
    QScrollArea *wb1;
    QLabel *lblNoFile;
    bool m_carregado = false;
    int m_paginas = 0;
};
