/*
 * Keeps a polygon's vertex list and its largest coordinates in step while points are added or
 * moved, and feeds the same vertices to the painter and to the hit test.
 */
#include "screens/guides/Poligonos.h"

#include <QPainter>
#include <algorithm>

void TPontos::Remove(const TPoint2 *Point)
{
    fItems.erase(std::remove_if(fItems.begin(), fItems.end(), [Point](const auto &p) { return p.get() == Point; }),
                 fItems.end());
}

QPolygon TPontos::asArray() const
{
    QPolygon r;
    r.reserve(Count());
    for (const auto &p : fItems) r << QPoint(p->X(), p->Y());
    return r;
}

void TPontos::Deslocar(int Dx, int Dy)
{
    for (auto &p : fItems) {
        p->SetX(p->X() + Dx);
        p->SetY(p->Y() + Dy);
    }
}

TPoligono::TPoligono() : FPen(Qt::black, 1), FBrush(Qt::white, Qt::SolidPattern) {}

void TPoligono::AddPonto(int x, int y)
{
    FPontos.Add(std::make_unique<TPoint2>(x, y));
    FMaxX = std::max(FMaxX, x);
    FMaxY = std::max(FMaxY, y);
}

void TPoligono::Deslocar(int Dx, int Dy)
{
    FPontos.Deslocar(Dx, Dy);
    FMaxX += Dx;
    FMaxY += Dy;
}

void TPoligono::Paint(QPainter &Canvas) const
{
    Canvas.setBrush(FBrush);
    Canvas.setPen(FPen);
    Canvas.drawPolygon(FPontos.asArray(), Qt::OddEvenFill);
}

// Each edge takes its upper end but not its lower one, so a vertex shared by two edges is not
// counted twice. A horizontal edge never crosses, which also keeps the divisor from being zero. In
// a square from 0 to 10, the point (5, 5) flips only on the right edge (5 < 10), so it is inside.
bool TPoligono::isPointIn(int x, int y) const
{
    const int n = FPontos.Count();
    bool dentro = false;
    for (int i = 0, j = n - 1; i < n; j = i++) {
        const TPoint2 &pi = FPontos.GetItem(i);
        const TPoint2 &pj = FPontos.GetItem(j);
        const bool cruza = (pi.Y() <= y && y < pj.Y()) || (pj.Y() <= y && y < pi.Y());
        if (cruza && x < double(pj.X() - pi.X()) * double(y - pi.Y()) / double(pj.Y() - pi.Y()) + pi.X())
            dentro = !dentro;
    }
    return dentro;
}
