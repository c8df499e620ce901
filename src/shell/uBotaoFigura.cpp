/*
 * Draws a button from up to four SVG figures, one for each state, with an optional caption. The
 * setters only record names and mark the figures as not made; paintEvent picks the state and asks
 * Figura, which renders on first use through desenha and its cache shared by all buttons.
 */
#include "shell/uBotaoFigura.h"

#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>

TBotaoFigura::TBotaoFigura(QWidget *parent) : QAbstractButton(parent)
{
    resize(50, 50);
    setCursor(Qt::PointingHandCursor);
    // Reached by Tab and pressed by Space or Enter, as any button.
    setFocusPolicy(Qt::StrongFocus);
}

void TBotaoFigura::keyPressEvent(QKeyEvent *e)
{
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

QPixmap TBotaoFigura::desenha(const QString &svg) const
{
    if (svg.isEmpty()) return {};
    const qreal dpr = qMax<qreal>(1.0, QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->devicePixelRatio() : 1.0);
    // The buttons of a window share their pictures: each is drawn once per size.
    static QHash<QString, QPixmap> desenhadas;
    // The key holds all that changes the pixels: file, size and screen ratio, as in
    // "a.svg|50x50|2". A figure that cannot be read is not stored.
    const QString chave = QStringLiteral("%1|%2x%3|%4").arg(svg).arg(width()).arg(height()).arg(dpr);
    const auto it = desenhadas.constFind(chave);
    if (it != desenhadas.cend()) return *it;
    QSvgRenderer r(svg);
    if (!r.isValid()) return {};
    // At a ratio of 2 a 50 by 50 button gets 100 by 100 pixels, while painting still uses the
    // button's own coordinates.
    QPixmap p(size() * dpr);
    p.setDevicePixelRatio(dpr);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    r.render(&painter, QRectF(QPointF(0, 0), QSizeF(size())));
    painter.end();
    desenhadas.insert(chave, p);
    return p;
}

const QPixmap &TBotaoFigura::Figura(int estado) const
{
    if (m_feita[estado]) return m_fig[estado];
    // Marked even when the result is null, so an empty or unreadable figure is not tried at every
    // paint.
    m_feita[estado] = true;
    m_fig[estado] = desenha(m_svg[estado]);
    if (!m_texto.isEmpty() && !m_fig[estado].isNull()) {
        // Painting detaches this pixmap from the shared cached one, so the caption stays on this
        // button alone.
        QPainter p(&m_fig[estado]);
        p.setFont(m_fonteTexto);
        p.setPen(QColor(234, 234, 235));
        // Moves the caption one pixel down and right when pressed or disabled.
        const int d = (estado == Pressionado || estado == Desabilitado) ? 1 : 0;
        p.drawText(QRect(QPoint(d, d), size()), Qt::AlignCenter | Qt::TextShowMnemonic, m_texto);
    }
    return m_fig[estado];
}

void TBotaoFigura::SetFiguras(const QString &normal, const QString &sobre, const QString &pressionado, const QString &desabilitado)
{
    m_svg[Normal] = normal;
    m_svg[Sobre] = sobre;
    m_svg[Pressionado] = pressionado;
    m_svg[Desabilitado] = desabilitado;
    for (int i = 0; i < NEstados; ++i) m_feita[i] = false;
    update();
}

void TBotaoFigura::DesenhaTextoBotao(const QString &texto, const QString &fonte, int tamanho)
{
    setText(texto);
    m_texto = texto;
    m_fonteTexto = QFont(fonte);
    m_fonteTexto.setPointSize(tamanho);
    for (int i = 0; i < NEstados; ++i) m_feita[i] = false;
    update();
}

void TBotaoFigura::paintEvent(QPaintEvent *)
{
    int estado = Normal;
    // Disabled wins over pressed, and pressed over hovered.
    if (!isEnabled()) estado = Desabilitado;
    else if (isDown()) estado = Pressionado;
    else if (underMouse()) estado = Sobre;
    // A state without a figure uses the normal one; if that is missing too, the plain text is
    // drawn.
    const QPixmap &fig = Figura(estado).isNull() ? Figura(Normal) : Figura(estado);
    QPainter p(this);
    if (!fig.isNull()) p.drawPixmap(0, 0, fig);
    else p.drawText(rect(), Qt::AlignCenter | Qt::TextShowMnemonic, text());
    if (hasFocus()) {
        // Where the keyboard is.
        QPen pen(QColor(234, 234, 235), 1, Qt::DotLine);
        p.setPen(pen);
        // The extra pixel makes up for the width of the pen: on a 50 pixel button the frame runs
        // from 6 to 43, leaving 6 pixels on each side.
        p.drawRect(rect().adjusted(6, 6, -7, -7));
    }
}
