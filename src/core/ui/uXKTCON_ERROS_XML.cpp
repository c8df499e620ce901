/*
 * Lays out a dialog with a tree of errors above a read-only XML text; both start empty, and the
 * caller fills them through the accessors.
 */
#include "core/ui/uXKTCON_ERROS_XML.h"

#include <QPlainTextEdit>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

TXKTCON_ERROS_XML::TXKTCON_ERROS_XML(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("XKTCON_ERROS_XML"));
    setWindowTitle(QStringLiteral("Erros no arquivo XML TISS"));
    auto *layout = new QVBoxLayout(this);
    auto *split = new QSplitter(Qt::Vertical, this);
    // Being created as children of the splitter places the panes, so creation order decides which
    // is on top.
    m_erros = new QTreeWidget(split);
    m_erros->setObjectName(QStringLiteral("tvErros"));
    m_erros->setHeaderLabels({QStringLiteral("Linha"), QStringLiteral("Erro")});
    m_xml = new QPlainTextEdit(split);
    m_xml->setObjectName(QStringLiteral("memoXML"));
    m_xml->setReadOnly(true);
    layout->addWidget(split);
    resize(800, 600);
}
