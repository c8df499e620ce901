/*
 * Shows one of six bitmaps according to the paint state and turns mouse events into callbacks and
 * a click. Mouse handlers go through setPaintState, which stores the state and lets updateActual
 * pick the bitmap that paintEvent draws. Being disabled overrides the stored state without
 * changing it, so the enabled flag and FPaintState together decide what is shown.
 */
#include "ui/ButtonComps.h"

#include <QBitmap>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

TImageButton::TImageButton(QWidget *parent) : QWidget(parent)
{
    resize(50, 50);
    setBackgroundRole(QPalette::Button);
}

void TImageButton::setBitmap(const QPixmap &Value)
{
    Bmp = Value;
    // Only the base bitmap sets the size; the bitmaps of the other states are drawn at 0,0 in that
    // same area.
    if (!Bmp.isNull()) setFixedSize(Bmp.size());
    updateActual();
}
void TImageButton::setBitmapOver(const QPixmap &Value) { MOver = Value; updateActual(); }
void TImageButton::setBitmapDown(const QPixmap &Value) { MDown = Value; updateActual(); }
void TImageButton::setBitmapUp(const QPixmap &Value) { MUp = Value; updateActual(); }
void TImageButton::setBitmapDisabled(const QPixmap &Value) { BmpDAble = Value; updateActual(); }
void TImageButton::setBitmapChecked(const QPixmap &Value) { BmpChecked = Value; updateActual(); }

void TImageButton::ReEnable()
{
    // An enabled button keeps its present state, so a call here does not reset a hover or a
    // checked look.
    if (isEnabled()) return;
    setEnabled(true);
    setPaintState(TPaintState::psDefault);
}

void TImageButton::setPaintState(TPaintState State)
{
    FPaintState = State;
    updateActual();
}

void TImageButton::updateActual()
{
    const QPixmap *p = &Bmp;
    switch (isEnabled() ? FPaintState : TPaintState::psDisabled) {
    case TPaintState::psDefault: p = &Bmp; break;
    case TPaintState::psMouseOver: p = &MOver; break;
    case TPaintState::psMouseUp: p = &MUp; break;
    case TPaintState::psMouseDown: p = &MDown; break;
    case TPaintState::psDisabled: p = &BmpDAble; break;
    case TPaintState::psChecked: p = &BmpChecked; break;
    }
    // A state without its own bitmap falls back to the base one.
    m_actual = p->isNull() ? Bmp : *p;
    update();
}

void TImageButton::paintEvent(QPaintEvent *)
{
    if (m_actual.isNull()) return;
    // The mask goes on a copy, so ActualBmp still returns the bitmap as it was set.
    QPixmap shown = m_actual;
    // Transparent colour: the pixel at 1,1.
    if (shown.width() > 1 && shown.height() > 1) {
        const QImage img = shown.toImage();
        shown.setMask(QBitmap::fromImage(img.createMaskFromColor(img.pixel(1, 1), Qt::MaskInColor)));
    }
    QPainter(this).drawPixmap(0, 0, shown);
}

void TImageButton::enterEvent(QEnterEvent *)
{
    if (!isEnabled()) return;
    setPaintState(TPaintState::psMouseOver);
    if (OnMouseEnter) OnMouseEnter();
}

void TImageButton::leaveEvent(QEvent *)
{
    if (!isEnabled()) return;
    setPaintState(TPaintState::psDefault);
    if (OnMouseLeave) OnMouseLeave();
}

void TImageButton::mousePressEvent(QMouseEvent *event)
{
    if (!isEnabled() || event->button() != Qt::LeftButton) return;
    if (OnMouseDown) OnMouseDown();
    setPaintState(TPaintState::psMouseDown);
}

void TImageButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (!isEnabled() || event->button() != Qt::LeftButton) return;
    if (OnMouseUp) OnMouseUp();
    const bool over = rect().contains(event->position().toPoint());
    // Without an "up" bitmap, a release inside goes back to the hover look. A release outside
    // gives the default look and no click.
    setPaintState(over ? (MUp.isNull() ? TPaintState::psMouseOver : TPaintState::psMouseUp) : TPaintState::psDefault);
    if (over) Click();
}

void TImageButton::Click()
{
    update();
    // Checked again because OnMouseUp, which runs before this, may have disabled the button.
    if (!isEnabled()) return;
    emit clicked();
    if (OnClick) OnClick();
}

void TImageButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) updateActual();
    QWidget::changeEvent(event);
}
