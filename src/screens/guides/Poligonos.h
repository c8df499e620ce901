#pragma once
// Filled polygons with their own pen and brush, the pieces of the tooth
// chart: a vertex list, the largest coordinates (which size the box that
// holds them) and the even-odd test of a point.

#include <QBrush>
#include <QPen>
#include <QPoint>
#include <QPolygon>
#include <memory>
#include <vector>

class QPainter;

class TPoint2 {
public:
    TPoint2(int x, int y) : FX(x), FY(y) {}
    int X() const { return FX; }
    int Y() const { return FY; }
    void SetX(int v) { FX = v; }
    void SetY(int v) { FY = v; }

private:
    int FX;
    int FY;
};

// The vertices of a polygon, in order; owns them.
class TPontos {
public:
    void Add(std::unique_ptr<TPoint2> Point) { fItems.push_back(std::move(Point)); }
    void Remove(const TPoint2 *Point);
    void Clear() { fItems.clear(); }
    TPoint2 &GetItem(int i) const { return *fItems.at(static_cast<size_t>(i)); }
    int Count() const { return static_cast<int>(fItems.size()); }
    QPolygon asArray() const;
    void Deslocar(int Dx, int Dy);

private:
    std::vector<std::unique_ptr<TPoint2>> fItems;
};

class TPoligono {
public:
    TPoligono();

    void AddPonto(int x, int y);
    void AddPonto(const TPoint2 &p) { AddPonto(p.X(), p.Y()); }
    void Deslocar(int Dx, int Dy);
    void Paint(QPainter &Canvas) const;
    // Even-odd rule over the edges; an empty polygon holds no point.
    bool isPointIn(int x, int y) const;

    int ID() const { return FID; }
    void SetID(int v) { FID = v; }
    int MaxX() const { return FMaxX; }
    int MaxY() const { return FMaxY; }
    QPen &Pen() { return FPen; }
    QBrush &Brush() { return FBrush; }
    const QPen &Pen() const { return FPen; }
    const QBrush &Brush() const { return FBrush; }

private:
    TPontos FPontos;
    QPen FPen;
    QBrush FBrush;
    int FMaxX = 0;
    int FMaxY = 0;
    int FID = -1;
};
