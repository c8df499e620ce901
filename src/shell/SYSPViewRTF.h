#pragma once
// Shows an RTF document stored among the program's resources.

#include <QDialog>
#include <QString>

class QTextBrowser;

class TSYSViewRTF : public QDialog {
    Q_OBJECT
public:
    explicit TSYSViewRTF(QWidget *parent = nullptr);
    QTextBrowser *RichEdit1() const { return m_texto; }
    // Text of an RTF document as HTML: paragraphs kept, web and mail addresses made links.
    static QString RtfParaHtml(const QByteArray &rtf);

protected:
    void keyReleaseEvent(QKeyEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    QTextBrowser *m_texto;
};

// Shows the RTF resource (":/rtf/<name>") modally with the caption; a
// resource that does not exist raises EVelmorante.
void MostraRTF(const QString &NomeRecurso, const QString &Titulo);
