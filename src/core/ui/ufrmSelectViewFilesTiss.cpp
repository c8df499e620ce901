#include "core/ui/ufrmSelectViewFilesTiss.h"

#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QVBoxLayout>

void TfrmSelectViewFilesTiss::ShowFile(const QString &FileName, QWidget *Caller)
{
    const QFileInfo fi(FileName);
    if (!fi.exists() || fi.suffix().toUpper() != u"XML") return;
    QFile f(FileName);
    if (!f.open(QIODevice::ReadOnly)) return;
    const QByteArray bytes = f.readAll();
    const QString text = bytes.contains("encoding=\"UTF-8\"") || bytes.contains("encoding='UTF-8'")
                             ? QString::fromUtf8(bytes)
                             : QString::fromLatin1(bytes);
    if (!text.contains(QStringLiteral("</ans:registroANS>"))) return;
    QDialog view(Caller);
    view.setObjectName(QStringLiteral("frmVisualizadorXML"));
    view.setWindowTitle(fi.fileName());
    auto *layout = new QVBoxLayout(&view);
    auto *edit = new QPlainTextEdit(&view);
    edit->setObjectName(QStringLiteral("memoXML"));
    edit->setReadOnly(true);
    edit->setPlainText(text);
    layout->addWidget(edit);
    view.resize(900, 700);
    view.exec();
}
