#include "ui/uCaixaExibicao.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {
// QLineEdit's own margin between its frame and its text.
constexpr int kMargem = 2;
} // namespace

QRect TCaixaExibicao::areaDoTexto() const
{
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    const QMargins m = textMargins();
    return style()->subElementRect(QStyle::SE_LineEditContents, &opt, this)
        .adjusted(m.left() + kMargem, m.top(), -m.right() - kMargem, -m.bottom());
}

QString TCaixaExibicao::TextoVisivel() const
{
    return fontMetrics().elidedText(text(), Qt::ElideRight, areaDoTexto().width());
}

void TCaixaExibicao::paintEvent(QPaintEvent *event)
{
    const QString visivel = TextoVisivel();
    if (visivel == text()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter p(this);
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &opt, &p, this);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    p.drawText(areaDoTexto(), int(Qt::AlignLeft | Qt::AlignVCenter) | Qt::TextSingleLine, visivel);
}
