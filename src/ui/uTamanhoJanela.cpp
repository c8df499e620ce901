/*
 * Fits a top-level window, frame included, into its screen's available area: the minimum size is
 * lowered first, then the size, then the position is corrected. It also turns a number of
 * characters into a box width.
 */
#include "ui/uTamanhoJanela.h"

#include <QFontMetrics>
#include <QScreen>
#include <QWidget>

void AjustaJanelaNaTela(QWidget *Janela)
{
    if (!Janela || !Janela->isWindow() || Janela->isMaximized() || Janela->isFullScreen()) return;
    // Menus, drop-down lists and tips place themselves.
    const Qt::WindowType tipo = Janela->windowType();
    if (tipo == Qt::Popup || tipo == Qt::ToolTip || tipo == Qt::Desktop || tipo == Qt::SplashScreen) return;
    QScreen *tela = Janela->screen();
    if (!tela) return;
    const QRect area = tela->availableGeometry();
    const QRect moldura = Janela->frameGeometry();
    // width() leaves the frame out, so the difference is what the frame adds on both sides.
    const int bordaX = moldura.width() - Janela->width();
    const int bordaY = moldura.height() - Janela->height();
    const int largura = qMax(1, area.width() - bordaX);
    const int altura = qMax(1, area.height() - bordaY);
    // A layout's minimum never holds a window past the screen.
    if (Janela->minimumWidth() > largura || Janela->minimumHeight() > altura)
        Janela->setMinimumSize(qMin(Janela->minimumWidth(), largura), qMin(Janela->minimumHeight(), altura));
    if (Janela->width() > largura || Janela->height() > altura)
        Janela->resize(qMin(Janela->width(), largura), qMin(Janela->height(), altura));
    const QRect agora = Janela->frameGeometry();
    QPoint p = agora.topLeft();
    // QRect::right() is left + width - 1, hence the + 1: area right 1919 and frame width 800 give
    // x = 1120.
    if (agora.right() > area.right()) p.setX(area.right() - agora.width() + 1);
    if (agora.bottom() > area.bottom()) p.setY(area.bottom() - agora.height() + 1);
    // Left and top are applied last, so a window that still does not fit keeps its upper left
    // corner visible.
    p.setX(qMax(p.x(), area.left()));
    p.setY(qMax(p.y(), area.top()));
    if (p != agora.topLeft()) Janela->move(p);
}

int LarguraEmCaracteres(const QWidget *Caixa, int Caracteres)
{
    if (!Caixa) return 0;
    // Frame and the edit's inner margins on both sides.
    return Caixa->fontMetrics().averageCharWidth() * Caracteres + 12;
}
