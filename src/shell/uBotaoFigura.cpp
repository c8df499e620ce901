#include "shell/uBotaoFigura.h"

#include <QGuiApplication>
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
    QSvgRenderer r(svg);
    if (!r.isValid()) return {};
    const qreal dpr = qMax<qreal>(1.0, QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->devicePixelRatio() : 1.0);
    QPixmap p(size() * dpr);
    p.setDevicePixelRatio(dpr);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    r.render(&painter, QRectF(QPointF(0, 0), QSizeF(size())));
    return p;
}

void TBotaoFigura::SetFiguras(const QString &normal, const QString &sobre, const QString &pressionado, const QString &desabilitado)
{
    m_svg[Normal] = normal;
    m_svg[Sobre] = sobre;
    m_svg[Pressionado] = pressionado;
    m_svg[Desabilitado] = desabilitado;
    for (int i = 0; i < NEstados; ++i) m_fig[i] = desenha(m_svg[i]);
    update();
}

void TBotaoFigura::DesenhaTextoBotao(const QString &texto, const QString &fonte, int tamanho)
{
    setText(texto);
    QFont f(fonte);
    f.setPointSize(tamanho);
    for (int i = 0; i < NEstados; ++i) {
        m_fig[i] = desenha(m_svg[i]);
        if (m_fig[i].isNull()) continue;
        QPainter p(&m_fig[i]);
        p.setFont(f);
        p.setPen(QColor(234, 234, 235));
        const int d = (i == Pressionado || i == Desabilitado) ? 1 : 0;
        p.drawText(QRect(QPoint(d, d), size()), Qt::AlignCenter | Qt::TextShowMnemonic, texto);
    }
    update();
}

void TBotaoFigura::paintEvent(QPaintEvent *)
{
    int estado = Normal;
    if (!isEnabled()) estado = Desabilitado;
    else if (isDown()) estado = Pressionado;
    else if (underMouse()) estado = Sobre;
    const QPixmap &fig = m_fig[estado].isNull() ? m_fig[Normal] : m_fig[estado];
    QPainter p(this);
    if (!fig.isNull()) p.drawPixmap(0, 0, fig);
    else p.drawText(rect(), Qt::AlignCenter | Qt::TextShowMnemonic, text());
    if (hasFocus()) {
        // Where the keyboard is.
        QPen pen(QColor(234, 234, 235), 1, Qt::DotLine);
        p.setPen(pen);
        p.drawRect(rect().adjusted(6, 6, -7, -7));
    }
}
