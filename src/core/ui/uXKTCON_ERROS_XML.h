#pragma once
// The window that lists the errors found in a TISS XML file.

#include <QDialog>

class QPlainTextEdit;
class QTreeWidget;

class TXKTCON_ERROS_XML : public QDialog {
    Q_OBJECT
public:
    explicit TXKTCON_ERROS_XML(QWidget *parent = nullptr);

    QTreeWidget *Erros() const { return m_erros; }
    QPlainTextEdit *TextoXml() const { return m_xml; }

private:
    QTreeWidget *m_erros;
    QPlainTextEdit *m_xml;
};
