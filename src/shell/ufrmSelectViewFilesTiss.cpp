/*
 * Checks that a file is a readable TISS document and hands it to the preview installed for the
 * program. ShowFile does the whole job for one path: it tests the file, parses it, and reports
 * either the reason for refusal or the preview's failure. The dialog around it lists several files
 * and calls ShowFile for the one clicked, but ShowFile also works while the dialog is not shown. A
 * preview must be installed first, or showing a file ends in an error message.
 */
#include "shell/ufrmSelectViewFilesTiss.h"

#include "shell/uBotaoFigura.h"
#include "platform/Errors.h"
#include "platform/Notify.h"

#include <QApplication>
#include "tiss/readers/uDocumentoTISS.h"
#include "tiss/xml/uLimitesXML.h"

#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QSvgRenderer>
#include <QVBoxLayout>
#include <QWindow>

namespace {
TPreviewTISS &previewAtual()
{
    static TPreviewTISS p;
    return p;
}
} // namespace

// An empty result covers every failure: not a file, another extension, or an EVelmorante from the
// limited read. A caller that must name the reason has to test for it beforehand, as ShowFile
// does.
QByteArray LeArquivoXML(const QString &NomeArquivo)
{
    const QFileInfo fi(NomeArquivo);
    if (!fi.isFile() || fi.suffix().toUpper() != u"XML") return {};
    try {
        return LerArquivoXMLLimitado(NomeArquivo);
    } catch (const EVelmorante &) {
        return {};
    }
}

// Returns the preview that was in place, so that a caller can restore it.
TPreviewTISS InstalaPreviewTISS(TPreviewTISS preview)
{
    TPreviewTISS anterior = previewAtual();
    previewAtual() = std::move(preview);
    return anterior;
}

void MostraPreviewTISS(const TArquivoTISS &Arquivo, QWidget *Chamador)
{
    if (!previewAtual()) throw EVelmorante(QStringLiteral("O visualizador TISS não está disponível."));
    previewAtual()(Arquivo, Chamador);
}

namespace {

// Returns an empty string when the bytes are a TISS document, otherwise the end of a sentence that
// starts with the file name. Lido may be null and is written only on success. Forwarding lets one
// body serve both overloads, copying or moving as the caller's argument allows.
template <typename Bytes>
QString MotivoNaoETISSDe(Bytes &&bytes, std::shared_ptr<TDocumentoTISS> *Lido)
{
    auto doc = std::make_shared<TDocumentoTISS>();
    try {
        doc->Carregar(std::forward<Bytes>(bytes));
    } catch (const EVelmorante &e) {
        return QStringLiteral("não é um XML válido (%1)").arg(e.message());
    }
    // A TISS message or an ANS monitoring file, under any prefix.
    QString raiz = QString::fromUtf8(doc->Raiz().name());
    // Drops the namespace prefix: "ans:mensagemTISS" has its colon at 3 and is cut from 4. Without
    // a colon indexOf gives -1, so the cut starts at 0 and keeps the whole name.
    raiz = raiz.mid(raiz.indexOf(QLatin1Char(':')) + 1);
    if (raiz != u"mensagemTISS" && raiz != u"mensagemEnvioANS")
        return QStringLiteral("não é uma mensagem TISS (o elemento raiz é \"%1\").").arg(raiz);
    if (Lido) *Lido = std::move(doc);
    return QString();
}

} // namespace

QString MotivoNaoETISS(const QByteArray &Bytes, std::shared_ptr<TDocumentoTISS> *Lido)
{
    return MotivoNaoETISSDe(Bytes, Lido);
}

// Gives the buffer up to the parser; the caller must not count on its contents afterwards.
QString MotivoNaoETISS(QByteArray &&Bytes, std::shared_ptr<TDocumentoTISS> *Lido)
{
    return MotivoNaoETISSDe(std::move(Bytes), Lido);
}

TfrmSelectViewFilesTiss::TfrmSelectViewFilesTiss(QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
{
    setObjectName(QStringLiteral("frmSelectViewFilesTiss"));
    setWindowTitle(QStringLiteral("Visualizar Arquivos XML"));
    setAttribute(Qt::WA_TranslucentBackground);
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
    const QString titulo = QStringLiteral("Visualizar Arquivos XML");
    const QFileInfo fi(NameFile);
    QString motivo;
    TArquivoTISS arquivo;
    // The tests run from cheap to costly, and size comes before reading so that the message can
    // name it; LeArquivoXML would only return nothing. A file of blanks alone counts as empty.
    if (!fi.isFile()) motivo = QStringLiteral("não foi encontrado.");
    else if (fi.suffix().toUpper() != u"XML") motivo = QStringLiteral("não é um arquivo XML.");
    else if (fi.size() > TamanhoMaximoArquivoXML())
        motivo = MotivoTamanhoArquivoXML(fi.size());
    else if (QByteArrayView(arquivo.Bytes = LeArquivoXML(NameFile)).trimmed().isEmpty()) motivo = QStringLiteral("está vazio ou não pôde ser lido.");
    else {
        // The file is not kept beside its document: it is parsed where it was read.
        arquivo.Caminho = NameFile;
        motivo = MotivoNaoETISS(std::move(arquivo.Bytes), &arquivo.Documento);
    }
    if (!motivo.isEmpty()) {
        Notify::warning(titulo, QStringLiteral("O arquivo \"%1\" %2").arg(fi.fileName(), motivo));
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The failure is kept until the wait cursor is gone, so that the message box does not appear
    // under it.
    QString falha;
    try {
        MostraPreviewTISS(arquivo, Caller);
    } catch (const std::exception &e) {
        falha = MensagemDe(e);
    }
    QApplication::restoreOverrideCursor();
    if (!falha.isEmpty())
        Notify::error(titulo, QStringLiteral("Não foi possível mostrar o arquivo \"%1\":\n%2").arg(fi.fileName(), falha));
}

void TfrmSelectViewFilesTiss::AdicionaArquivo(const QString &Caminho)
{
    // Both lists grow together, so a row number is also the index of its path. The size after
    // adding gives the number shown: the first file reads "1. name".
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
    // Escape would reject a QDialog by default; here it accepts, like the close button.
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TfrmSelectViewFilesTiss::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QSvgRenderer(QStringLiteral(":/imagens/arquivos.svg")).render(&p, QRectF(rect()));
}

void TfrmSelectViewFilesTiss::mousePressEvent(QMouseEvent *e)
{
    // Stands in for the missing title bar. The window handle is null until the native window
    // exists.
    if (e->button() == Qt::LeftButton && windowHandle()) windowHandle()->startSystemMove();
    QDialog::mousePressEvent(e);
}
