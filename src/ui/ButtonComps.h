#pragma once
// A button drawn from bitmaps, one per state (the main window's buttons).

#include <QPixmap>
#include <QWidget>
#include <functional>

enum class TPaintState { psDefault, psMouseOver, psMouseUp, psMouseDown, psDisabled, psChecked };

class TImageButton : public QWidget {
    Q_OBJECT
public:
    explicit TImageButton(QWidget *parent = nullptr);

    void setBitmap(const QPixmap &Value);        // also sizes the button to the bitmap
    void setBitmapOver(const QPixmap &Value);
    void setBitmapDown(const QPixmap &Value);
    void setBitmapUp(const QPixmap &Value);
    void setBitmapDisabled(const QPixmap &Value);
    void setBitmapChecked(const QPixmap &Value);
    const QPixmap &Bitmap() const { return Bmp; }

    // Enabled again after a disable, back to the default state.
    void ReEnable();
    void setPaintState(TPaintState State);
    TPaintState PaintState() const { return FPaintState; }
    // The bitmap the button shows now.
    const QPixmap &ActualBmp() const { return m_actual; }
    void Click();

    std::function<void()> OnClick, OnMouseDown, OnMouseUp, OnMouseEnter, OnMouseLeave;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void updateActual();
    QPixmap Bmp, MOver, MUp, MDown, BmpDAble, BmpChecked;
    QPixmap m_actual;
    TPaintState FPaintState = TPaintState::psDefault;
};
