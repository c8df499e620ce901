#pragma once
// Picture button of the borderless windows: one picture per state (normal,
// mouse over, pressed, disabled), with an optional caption drawn on them.

#include <QAbstractButton>
#include <QPixmap>

class TBotaoFigura : public QAbstractButton {
public:
    explicit TBotaoFigura(QWidget *parent = nullptr);

    // Pictures drawn from SVG resources at the button's size; a missing
    // over, pressed or disabled picture falls back to the normal one.
    void SetFiguras(const QString &normal, const QString &sobre, const QString &pressionado, const QString &desabilitado);
    // Draws the caption centred on every picture; on the pressed and the
    // disabled pictures one pixel to the right and one down.
    void DesenhaTextoBotao(const QString &texto, const QString &fonte, int tamanho);
    // Enables a disabled button again (its normal picture comes back).
    void ReEnable() { setEnabled(true); update(); }

    QSize sizeHint() const override { return size(); }

protected:
    void paintEvent(QPaintEvent *) override;
    void enterEvent(QEnterEvent *) override { update(); }
    void leaveEvent(QEvent *) override { update(); }
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override { QAbstractButton::focusInEvent(e); update(); }
    void focusOutEvent(QFocusEvent *e) override { QAbstractButton::focusOutEvent(e); update(); }

private:
    enum { Normal, Sobre, Pressionado, Desabilitado, NEstados };
    QPixmap desenha(const QString &svg) const;
    // A state's picture, drawn when first shown: the over, pressed and
    // disabled ones are rarely needed, and start-up drew them all twice.
    const QPixmap &Figura(int estado) const;
    QString m_svg[NEstados];
    mutable QPixmap m_fig[NEstados];
    mutable bool m_feita[NEstados] = {};
    QString m_texto;
    QFont m_fonteTexto;
};
