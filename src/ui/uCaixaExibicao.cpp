#include "ui/uCaixaExibicao.h"

#include "ui/uTamanhoJanela.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {
// QLineEdit's own margin between its frame and its text.
constexpr int kMargem = 2;
constexpr int kNomeMinimo = 30;
constexpr int kNomeMaximo = 80;
} // namespace

TCaixaExibicao::TCaixaExibicao(QWidget *parent) : QLineEdit(parent)
{
    setSizePolicy(QSizePolicy::Preferred, sizePolicy().verticalPolicy());
    connect(this, &QLineEdit::textChanged, this, [this] { updateGeometry(); });
}

void TCaixaExibicao::SetLarguraMinima(int Largura)
{
    m_minima = Largura;
    updateGeometry();
}

QSize TCaixaExibicao::minimumSizeHint() const
{
    // A box of no declared width shows a name: never fewer than 30 characters.
    const QSize base = QLineEdit::minimumSizeHint();
    const int minima = m_minima > 0 ? m_minima : LarguraEmCaracteres(this, kNomeMinimo);
    return {qMax(base.width(), minima), base.height()};
}

QSize TCaixaExibicao::sizeHint() const
{
    // Room for a 30-character name, or the whole text up to 80 characters,
    // where the screen has it; the window never grows past the screen for it.
    const QSize base = QLineEdit::sizeHint();
    const int minimo = qMax(m_minima, LarguraEmCaracteres(this, kNomeMinimo));
    const int texto = fontMetrics().horizontalAdvance(text()) + 2 * kMargem + 12;
    return {qBound(minimo, texto, qMax(minimo, LarguraEmCaracteres(this, kNomeMaximo))), base.height()};
}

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
