/*
 * Draws one element of the chart from up to eight polygons and turns a click on them into a
 * signal. Each shape's constructor fills polygon slots through Cria and ends with Termina, which
 * fixes the widget's size from the largest coordinates seen. Colouring a region or a face only
 * changes the pen and brush kept in the chosen polygons and asks for a repaint, and paintEvent
 * draws from that state. Slots 0 to 2 are roots and 3 to 7 are faces, a split the region selection
 * depends on.
 */
#include "screens/guides/PainelDente.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

TPainelDente::TPainelDente(QWidget *parent) : QWidget(parent)
{
    // The polygons leave parts of the rectangle bare, and the parent's background has to show
    // there.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setAutoFillBackground(false);
}

TPainelDente::~TPainelDente() = default;

void TPainelDente::SetNumeroDente(int v)
{
    FNumeroDente = v;
    update();
}

TPoligono *TPainelDente::Poligono(int Indice) const
{
    return Indice >= 0 && Indice < 8 ? FPoligonos[static_cast<size_t>(Indice)].get() : nullptr;
}

// Indice must be 0 to 7, as the slot is written unchecked. The offset is added before measuring,
// so it counts towards the widget's size.
void TPainelDente::Cria(int Indice, std::initializer_list<QPoint> Pontos, int Ox, int Oy)
{
    auto p = std::make_unique<TPoligono>();
    p->SetID(Indice);
    for (const QPoint &v : Pontos) p->AddPonto(v.x() + Ox, v.y() + Oy);
    FLargura = std::max(FLargura, p->MaxX());
    FAltura = std::max(FAltura, p->MaxY());
    FPoligonos[static_cast<size_t>(Indice)] = std::move(p);
}

void TPainelDente::Termina()
{
    // Coordinates start at 0, so a polygon reaching x = 24 needs 25 pixels.
    setFixedSize(FLargura + 1, FAltura + 1);
}

// Relies on the root and face values of the enum being consecutive: slot 5 answers to rdFace1 + (5
// - 3), which is rdFace3, as well as to rdFaces and rdDente.
bool TPainelDente::Seleciona(int Indice, TRegiaoDente Regiao)
{
    using R = TRegiaoDente;
    if (Regiao == R::rdDente) return true;
    if (Indice < 3) return Regiao == R::rdRaiz || int(Regiao) == int(R::rdRaiz1) + Indice;
    return Regiao == R::rdFaces || int(Regiao) == int(R::rdFace1) + (Indice - 3);
}

void TPainelDente::PintarRegiao(TRegiaoDente Regiao, const QColor &BrushColor, const QColor &PenColor, int PenWidth)
{
    for (int i = 0; i < 8; ++i) {
        TPoligono *p = Poligono(i);
        if (!p || !Seleciona(i, Regiao)) continue;
        p->Brush().setColor(BrushColor);
        p->Brush().setStyle(Qt::SolidPattern);
        p->Pen().setColor(PenColor);
        p->Pen().setWidth(PenWidth);
    }
    update();
}

// Faces are numbered by their place on the screen, so the anatomical name depends on the quadrant,
// the tens digit. Tooth 11 stands left of the midline and its mesial side is the right one,
// rdFace2; for 21 it is the left one, rdFace4. Numbers with tens digit 0 or 9 still get a region
// back, so a caller must look at Existe.
TRegiaoDente TPainelDente::RegiaoDaFace(int NumeroDente, TFaceDente Face, bool *Existe)
{
    const int q = NumeroDente / 10;
    const bool tem = q != 0 && q != 9;
    if (Existe) *Existe = tem;
    const bool mesialEsquerda = q == 1 || q == 4 || q == 5 || q == 8;
    const bool superior = q == 1 || q == 2 || q == 5 || q == 6;
    switch (Face) {
    case TFaceDente::fdMesial: return mesialEsquerda ? TRegiaoDente::rdFace2 : TRegiaoDente::rdFace4;
    case TFaceDente::fdDistal: return mesialEsquerda ? TRegiaoDente::rdFace4 : TRegiaoDente::rdFace2;
    case TFaceDente::fdVestibular: return superior ? TRegiaoDente::rdFace1 : TRegiaoDente::rdFace3;
    case TFaceDente::fdPalatino:
    case TFaceDente::fdLingual: return superior ? TRegiaoDente::rdFace3 : TRegiaoDente::rdFace1;
    case TFaceDente::fdCervical: return TRegiaoDente::rdRaiz;
    case TFaceDente::fdOclusal:
    case TFaceDente::fdIncisal: break;
    }
    return TRegiaoDente::rdFace5;
}

void TPainelDente::PintarFace(TFaceDente Face, const QColor &BrushColor, const QColor &PenColor)
{
    bool existe = false;
    const TRegiaoDente r = RegiaoDaFace(FNumeroDente, Face, &existe);
    if (existe) PintarRegiao(r, BrushColor, PenColor, 1);
}

// Goes through the slots in the reverse of the painting order, so where two polygons both claim a
// point the one drawn on top wins.
int TPainelDente::PoligonoNoPonto(int x, int y) const
{
    for (int i = 7; i >= 0; --i)
        if (const TPoligono *p = Poligono(i); p && p->isPointIn(x, y)) return i;
    return -1;
}

QFont TPainelDente::FonteNumero() const
{
    QFont f = font();
    f.setPointSize(6);
    return f;
}

// Puts the number in the outer corner beside the root's tip: top left for 18, top right for 28,
// bottom right for 38, bottom left for 48. Numbers outside the quadrants, such as 90, go to the
// top left.
QPoint TPainelDente::PosicaoNumero() const
{
    const QFontMetrics fm(FonteNumero());
    const int q = FNumeroDente / 10;
    const int x = (q == 2 || q == 3 || q == 6 || q == 7) ? width() - fm.horizontalAdvance(QLatin1Char('W')) - 1 : 0;
    const int y = (q == 3 || q == 4 || q == 7 || q == 8) ? height() - fm.height() : 0;
    return {x, y};
}

void TPainelDente::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setFont(FonteNumero());
    p.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics fm(p.font());
    const QPoint pos = PosicaoNumero();
    p.drawText(QRect(pos.x(), pos.y(), width(), fm.height()), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
               QString::number(FNumeroDente));
    // Drawn after the number, so a filled polygon covers any part of it that it overlaps.
    for (int i = 0; i < 8; ++i)
        if (const TPoligono *poli = Poligono(i)) poli->Paint(p);
}

void TPainelDente::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    // A press on a bare part of the rectangle is ignored, which lets Qt offer it to the parent.
    FPressionado = event->button() == Qt::LeftButton && PoligonoNoPonto(at.x(), at.y()) >= 0;
    if (FPressionado) event->accept();
    else event->ignore();
}

void TPainelDente::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    // Qt sends the release to the widget that was pressed even if the pointer has left it, so the
    // position is tested again. The two points may lie in different polygons of the same element.
    const bool clique = FPressionado && event->button() == Qt::LeftButton && PoligonoNoPonto(at.x(), at.y()) >= 0;
    FPressionado = false;
    if (!clique) {
        event->ignore();
        return;
    }
    event->accept();
    emit Clicado(this);
}

// ---------------------------------------------------------------- shapes

namespace {
// The faces start at 3 to agree with Seleciona; slots 1 and 2 stay empty in the shapes below.
enum { kRaiz1 = 0, kFace1 = 3, kFace2, kFace3, kFace4, kFace5 };
} // namespace

TDenteSuperior5Faces::TDenteSuperior5Faces(QWidget *parent) : TPainelDente(parent) { ConfigurarRegioes(); }

// The root takes y 0 to 48 and the crown 48 to 72, giving a widget of 25 by 73.
void TDenteSuperior5Faces::ConfigurarRegioes()
{
    Cria(kRaiz1, {{0, 48}, {12, 0}, {24, 48}});
    // The crown under the root: the origin moves down by the root's height.
    const int oy = 48;
    Cria(kFace1, {{0, 0}, {24, 0}, {16, 8}, {8, 8}}, 0, oy);
    Cria(kFace2, {{24, 0}, {24, 24}, {16, 16}, {16, 8}}, 0, oy);
    Cria(kFace3, {{24, 24}, {0, 24}, {8, 16}, {16, 16}}, 0, oy);
    Cria(kFace4, {{0, 24}, {0, 0}, {8, 8}, {8, 16}}, 0, oy);
    Cria(kFace5, {{8, 8}, {16, 8}, {16, 16}, {8, 16}}, 0, oy);
    Termina();
}

TDenteInferior5Faces::TDenteInferior5Faces(QWidget *parent) : TPainelDente(parent) { ConfigurarRegioes(); }

// The crown is on top and the root hangs below it, down to y = 72, so the size equals that of an
// upper tooth. Face 1 is still the top one.
void TDenteInferior5Faces::ConfigurarRegioes()
{
    Cria(kFace1, {{0, 0}, {24, 0}, {16, 8}, {8, 8}});
    Cria(kFace2, {{24, 0}, {24, 24}, {16, 16}, {16, 8}});
    Cria(kFace3, {{24, 24}, {0, 24}, {8, 16}, {16, 16}});
    Cria(kFace4, {{0, 24}, {0, 0}, {8, 8}, {8, 16}});
    Cria(kFace5, {{8, 8}, {16, 8}, {16, 16}, {8, 16}});
    Cria(kRaiz1, {{0, 24}, {12, 72}, {24, 24}});
    Termina();
}

TBoca4Faces::TBoca4Faces(QWidget *parent) : TPainelDente(parent) { ConfigurarRegioes(); }

// A ring 8 pixels thick around an open centre, where a click hits no polygon.
void TBoca4Faces::ConfigurarRegioes()
{
    Cria(kFace1, {{0, 0}, {552, 0}, {544, 8}, {8, 8}});
    Cria(kFace2, {{552, 0}, {552, 424}, {544, 416}, {544, 8}});
    Cria(kFace3, {{0, 424}, {552, 424}, {544, 416}, {8, 416}});
    Cria(kFace4, {{0, 0}, {0, 424}, {8, 416}, {8, 8}});
    Termina();
}

TArcada::TArcada(QWidget *parent) : TPainelDente(parent) { ConfigurarRegioes(); }

// The single bar sits in the first face's slot, so rdFace1, rdFaces and rdDente all colour it.
void TArcada::ConfigurarRegioes()
{
    Cria(kFace1, {{0, 0}, {520, 0}, {520, 8}, {0, 8}});
    Termina();
}

THemiArcada::THemiArcada(QWidget *parent) : TPainelDente(parent) { ConfigurarRegioes(); }

void THemiArcada::ConfigurarRegioes()
{
    Cria(kFace1, {{0, 0}, {256, 0}, {256, 8}, {0, 8}});
    Termina();
}
