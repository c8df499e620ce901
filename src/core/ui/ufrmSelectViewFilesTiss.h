#pragma once
// The door to the TISS viewer for files on disk: one file opens directly
// (ShowFile), several dropped files are listed and opened one by one.

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>

class QListWidget;
class QListWidgetItem;
class TBotaoFigura;

// The bytes of a file when it exists and its extension is ".XML" (any
// letter case); empty otherwise. Never decoded here: the parse entry decides
// the encoding.
QByteArray LeArquivoXML(const QString &NomeArquivo);

// Shows a TISS message from its file's bytes; returns when the viewer
// closes. The TISS viewer installs its preview here (this layer cannot reach it).
using TPreviewTISS = std::function<void(const QByteArray &Bytes, QWidget *Chamador)>;
// Installs a preview; returns the previous one.
TPreviewTISS InstalaPreviewTISS(TPreviewTISS preview);
// Raises EVelmorante when no preview is installed.
void MostraPreviewTISS(const QByteArray &Bytes, QWidget *Chamador);
// Why a file's bytes cannot be shown as a TISS message ("não é um XML
// válido ..." with the parse entry's reason, an encoding error included);
// empty when its root is a TISS message under any prefix.
QString MotivoNaoETISS(const QByteArray &Bytes);

class TfrmSelectViewFilesTiss : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSelectViewFilesTiss(QWidget *parent = nullptr);

    // Shows one file; returns when the viewer closes. A file that cannot be
    // shown (missing, not XML, not a TISS message, refused by the viewer)
    // gets a message that says why.
    void ShowFile(const QString &NameFile, QWidget *Caller);

    // Adds a file to the list: its full path and its numbered line.
    void AdicionaArquivo(const QString &Caminho);
    const QStringList &ListFiles() const { return FListFiles; }
    QListWidget *ListBoxFiles() const { return m_lista; }

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;

private:
    void ListBoxFilesClick(QListWidgetItem *item);

    QStringList FListFiles;
    QListWidget *m_lista;
    TBotaoFigura *btnFechar;
};
