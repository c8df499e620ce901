#pragma once
// The window that lists the errors found in a TISS XML file, over the text
// that was checked; choosing an error takes the text to its line.

#include "tiss/xml/uValidadorXSD.h"

#include <QDialog>
#include <QList>

class QLabel;
class QPlainTextEdit;
class QTreeWidget;

class TXKTCON_ERROS_XML : public QDialog {
    Q_OBJECT
public:
    explicit TXKTCON_ERROS_XML(QWidget *parent = nullptr);

    // The text checked; its line numbers are the ones of the errors.
    void SetXML(const QString &xml);
    // Rows of the error list; the first one is selected.
    void SetErros(const QList<TErroXML> &erros);
    // Hides the text and its label (the list of errors stays).
    void SetMostrarXML(bool mostrar);

    QTreeWidget *Erros() const { return m_erros; }
    QPlainTextEdit *TextoXml() const { return m_xml; }
    // Where a double click in the text saves it.
    static QString ArquivoDebug();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void IrParaLinha(int linha);
    void SalvarDebug();

    QLabel *m_label1;
    QLabel *m_label2;
    QTreeWidget *m_erros;
    QPlainTextEdit *m_xml;
};
