/*
 * Draws a frameless menu whose rows open maintenance windows as modal children. A double click on
 * the list runs the handler, which picks the window by row position, and the menu is still there
 * when that window closes. The close button and Esc both end in accept().
 */
#include "exchange/ui/frmMNUP_MANUTENCOES_ESPECIFICAS.h"

#include "exchange/ui/frmMNTP_TROCA_VERSAO_GUIAS.h"
#include "ui/uRegistroTelas.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

static const TRegistroTela<TfrmMNU_MANUTENCOES_ESPECIFICAS> registro("TfrmMNU_MANUTENCOES_ESPECIFICAS");

TfrmMNU_MANUTENCOES_ESPECIFICAS::TfrmMNU_MANUTENCOES_ESPECIFICAS(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmMNU_MANUTENCOES_ESPECIFICAS"));
    // Without this the strips that paintEvent leaves unpainted beside the shadow would not show
    // the desktop behind.
    setAttribute(Qt::WA_TranslucentBackground);
    resize(360, 220);
    btnFechar = new QToolButton(this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    btnFechar->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    btnFechar->setAutoRaise(true);
    connect(btnFechar, &QToolButton::clicked, this, &QDialog::accept);
    lbList = new QListWidget(this);
    lbList->setObjectName(QStringLiteral("lbList"));
    lbList->setFrameShape(QFrame::NoFrame);
    lbList->setStyleSheet(QStringLiteral("QListWidget { background: #DEE3ED; }"));
    lbList->addItem(QStringLiteral("01 - Trocar Versão de Guias"));
    connect(lbList, &QListWidget::itemDoubleClicked, this, &TfrmMNU_MANUTENCOES_ESPECIFICAS::lbListDblClick);
    auto *layout = new QVBoxLayout(this);
    // The right and bottom margins are 8 plus the 3 pixels of shadow, so the list sits evenly
    // inside the panel at the sides.
    layout->setContentsMargins(8, 4, 11, 11);
    layout->addWidget(btnFechar, 0, Qt::AlignRight);
    layout->addWidget(lbList, 1);
}

void TfrmMNU_MANUTENCOES_ESPECIFICAS::lbListDblClick()
{
    // The row is the position in which the constructor added the item: "01" is row 0. A new or
    // reordered item needs its own case here.
    if (lbList->currentRow() != 0) return;
    TfrmMNT_TROCA_VERSAO_GUIAS versao(this);
    versao.exec();
}

void TfrmMNU_MANUTENCOES_ESPECIFICAS::keyPressEvent(QKeyEvent *event)
{
    // QDialog would answer Esc with reject(); this gives the same result as the close button.
    if (event->key() == Qt::Key_Escape) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Its own frame: the panel with its outline and a 3-pixel shadow at the right and at the bottom.
void TfrmMNU_MANUTENCOES_ESPECIFICAS::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // A one-pixel outline makes drawRect cover one pixel more than the rectangle's size. At a
    // width of 360 the panel is 356 wide and paints columns 0 to 356; its shadow, moved by 3, ends
    // at 359, the last column.
    const QRect painel = rect().adjusted(0, 0, -4, -4);
    p.setPen(QColor(0x23, 0x35, 0x67));
    p.setBrush(QColor(0x32, 0x3F, 0x4A));
    p.drawRect(painel.translated(3, 3));
    p.setPen(QColor(0x04, 0x10, 0x31));
    p.setBrush(QColor(0xDE, 0xE3, 0xED));
    p.drawRect(painel);
}
