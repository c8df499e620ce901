#pragma once
// The door to the TISS viewer for files on disk: one file opens directly
// (ShowFile), several dropped files are listed and opened one by one.

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QListWidget;
class QListWidgetItem;
class TBotaoFigura;
class TDocumentoTISS;

// The bytes of a file when it exists and its extension is ".XML" (any
// letter case); empty otherwise. Never decoded here: the parse entry decides
// the encoding.
QByteArray LeArquivoXML(const QString &NomeArquivo);

// A file on its way to the viewer: its bytes and the document the door
// parsed from them, so the file is parsed once on the whole road. Reads as
// its bytes where only they are wanted.
struct TArquivoTISS {
    // Empty once the document was parsed in them; read again from Caminho
    // for a preview that wants them.
    mutable QByteArray Bytes;
    std::shared_ptr<TDocumentoTISS> Documento = {};   // null: not parsed yet
    QString Caminho = {};
    operator const QByteArray &() const
    {
        if (Bytes.isEmpty() && Documento && !Caminho.isEmpty()) Bytes = LeArquivoXML(Caminho);
        return Bytes;
    }
};

// Shows a TISS message from its file; returns when the viewer closes. The
// TISS viewer installs its preview here (this layer cannot reach it).
using TPreviewTISS = std::function<void(const TArquivoTISS &Arquivo, QWidget *Chamador)>;
// Installs a preview; returns the previous one.
TPreviewTISS InstalaPreviewTISS(TPreviewTISS preview);
// Raises EVelmorante when no preview is installed.
void MostraPreviewTISS(const TArquivoTISS &Arquivo, QWidget *Chamador);
// Why a file's bytes cannot be shown as a TISS message ("não é um XML
// válido ..." with the parse entry's reason, an encoding error included);
// empty when its root is a TISS message under any prefix. Lido, when given,
// receives the parsed document.
QString MotivoNaoETISS(const QByteArray &Bytes, std::shared_ptr<TDocumentoTISS> *Lido = nullptr);
// The same, the document taking the bytes over (parsed where they are).
QString MotivoNaoETISS(QByteArray &&Bytes, std::shared_ptr<TDocumentoTISS> *Lido = nullptr);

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
