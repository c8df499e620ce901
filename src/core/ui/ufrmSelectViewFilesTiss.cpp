/*
 * Lists TISS XML files in a frameless window and previews the one clicked. A click leads from the
 * list row to the path in FListFiles, then through ShowFile to LeArquivoXML for the decoded text
 * and MostraPreviewTISS for the display. The preview is a replaceable function shared by the whole
 * program, with a plain text dialog used while none is installed.
 */
#include "core/ui/ufrmSelectViewFilesTiss.h"

#include "core/ui/uBotaoFigura.h"

#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QVBoxLayout>
#include <QWindow>

namespace {
// Until the TISS viewer is installed the message is shown as its XML text.
void MostraTextoXML(const QString &texto, QWidget *chamador)
{
    QDialog view(chamador);
    view.setObjectName(QStringLiteral("frmVisualizadorXML"));
    view.setWindowTitle(QStringLiteral("Visualizar Arquivo XML"));
    auto *layout = new QVBoxLayout(&view);
    auto *edit = new QPlainTextEdit(&view);
    edit->setObjectName(QStringLiteral("memoXML"));
    edit->setReadOnly(true);
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit->setPlainText(texto);
    layout->addWidget(edit);
    view.resize(900, 700);
    // Blocks until the dialog is closed, which is why it can live on the stack.
    view.exec();
}

TPreviewTISS &previewAtual()
{
    static TPreviewTISS p;
    return p;
}
} // namespace

QString LeArquivoXML(const QString &NomeArquivo)
{
    const QFileInfo fi(NomeArquivo);
    // A missing file, another extension or a failed open all give empty text; the extension may be
    // in either case.
    if (!fi.isFile() || fi.suffix().toUpper() != u"XML") return {};
    QFile f(NomeArquivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = f.readAll();
    // The three bytes of the UTF-8 mark settle the encoding and are dropped, so that they do not
    // end up as a character before the declaration.
    if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes.mid(3));
    // The declaration is ASCII in either encoding.
    static const QRegularExpression decl(QStringLiteral("^\\s*<\\?xml[^>]*encoding\\s*=\\s*[\"']([A-Za-z0-9._-]+)[\"']"));
    // Latin-1 maps every byte to a character, so this trial decoding cannot fail. Only the first
    // 200 bytes are searched for the declaration.
    const auto m = decl.match(QString::fromLatin1(bytes.left(200)));
    // A file with no declaration, or with one naming another encoding, is read as Latin-1.
    if (m.hasMatch() && m.captured(1).compare(u"UTF-8", Qt::CaseInsensitive) == 0) return QString::fromUtf8(bytes);
    return QString::fromLatin1(bytes);
}

// Hands back the earlier function so that the caller can restore it. Installing an empty one
// brings the plain text dialog back.
TPreviewTISS InstalaPreviewTISS(TPreviewTISS preview)
{
    TPreviewTISS anterior = previewAtual();
    previewAtual() = std::move(preview);
    return anterior;
}

void MostraPreviewTISS(const QString &Texto, QWidget *Chamador)
{
    if (previewAtual()) previewAtual()(Texto, Chamador);
    else MostraTextoXML(Texto, Chamador);
}

TfrmSelectViewFilesTiss::TfrmSelectViewFilesTiss(QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
{
    setObjectName(QStringLiteral("frmSelectViewFilesTiss"));
    setWindowTitle(QStringLiteral("Visualizar Arquivos XML"));
    setAttribute(Qt::WA_TranslucentBackground);
    // The children are placed by fixed coordinates, so the window must not be resized.
    setFixedSize(420, 320);

    auto *titulo = new QLabel(QStringLiteral("Visualizar Arquivos XML"), this);
    titulo->setObjectName(QStringLiteral("lblTitulo"));
    titulo->setGeometry(16, 10, 340, 24);
    titulo->setStyleSheet(QStringLiteral("color: #eaeaeb; font-weight: bold;"));

    btnFechar = new TBotaoFigura(this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    btnFechar->setGeometry(380, 6, 32, 32);
    btnFechar->SetFiguras(QStringLiteral(":/imagens/fechar.svg"), QStringLiteral(":/imagens/fechar_sobre.svg"), {}, {});
    connect(btnFechar, &QAbstractButton::clicked, this, &QDialog::accept);

    m_lista = new QListWidget(this);
    m_lista->setObjectName(QStringLiteral("ListBoxFiles"));
    m_lista->setGeometry(12, 52, 396, 256);
    connect(m_lista, &QListWidget::itemClicked, this, &TfrmSelectViewFilesTiss::ListBoxFilesClick);
}

void TfrmSelectViewFilesTiss::ShowFile(const QString &NameFile, QWidget *Caller)
{
    const QString texto = LeArquivoXML(NameFile);
    // Stops empty text from a failed read as well as XML that is not a TISS message with the "ans"
    // prefix.
    if (!texto.contains(QStringLiteral("</ans:registroANS>"))) return;
    try {
        MostraPreviewTISS(texto, Caller);
    } catch (...) {
        // a message that cannot be previewed shows nothing
    }
}

void TfrmSelectViewFilesTiss::AdicionaArquivo(const QString &Caminho)
{
    // The path goes in first because the new size numbers the entry: the first file shows as "1.
    // name.xml". Row and path share one index, so entries must not be sorted or removed in just
    // one of the two lists.
    FListFiles << Caminho;
    m_lista->addItem(QStringLiteral("%1. %2").arg(FListFiles.size()).arg(QFileInfo(Caminho).fileName()));
}

void TfrmSelectViewFilesTiss::ListBoxFilesClick(QListWidgetItem *item)
{
    const int i = item ? m_lista->row(item) : -1;
    if (i < 0 || i >= FListFiles.size()) return;
    ShowFile(FListFiles.at(i), this);
}

void TfrmSelectViewFilesTiss::keyPressEvent(QKeyEvent *e)
{
    // Escape is caught here because QDialog would reject on it; this way it ends with the same
    // accepted result as the close button.
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TfrmSelectViewFilesTiss::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The window is translucent and has no frame, so this picture, stretched over the whole area,
    // is its visible background.
    QSvgRenderer(QStringLiteral(":/imagens/arquivos.svg")).render(&p, QRectF(rect()));
}

void TfrmSelectViewFilesTiss::mousePressEvent(QMouseEvent *e)
{
    // Without a title bar the window is dragged by its own surface. The handle is null until the
    // native window exists, hence the test.
    if (e->button() == Qt::LeftButton && windowHandle()) windowHandle()->startSystemMove();
    QDialog::mousePressEvent(e);
}
