#pragma once
// One element of the tooth chart: a tooth (root and five crown faces), the
// frame of the whole mouth, an arch or half an arch, drawn from polygons
// that keep the colours they were last painted with. A click counts only
// on the element's polygons, so the mouth frame never takes the clicks
// that miss the teeth inside it.

#include "screens/guides/Poligonos.h"

#include <QWidget>
#include <array>
#include <memory>

enum class TRegiaoDente { rdDente, rdRaiz, rdRaiz1, rdRaiz2, rdRaiz3, rdFaces, rdFace1, rdFace2, rdFace3, rdFace4, rdFace5 };
enum class TFaceDente { fdOclusal, fdIncisal, fdMesial, fdDistal, fdVestibular, fdPalatino, fdLingual, fdCervical };

class TPainelDente : public QWidget {
    Q_OBJECT
public:
    ~TPainelDente() override;

    int NumeroDente() const { return FNumeroDente; }
    void SetNumeroDente(int v);

    // Colours the polygons the region selects; they keep them for later repaints.
    void PintarRegiao(TRegiaoDente Regiao, const QColor &BrushColor, const QColor &PenColor, int PenWidth = 1);
    // The region of an anatomical face by the tooth's quadrant; nothing on 90 to 96.
    void PintarFace(TFaceDente Face, const QColor &BrushColor, const QColor &PenColor);
    static TRegiaoDente RegiaoDaFace(int NumeroDente, TFaceDente Face, bool *Existe = nullptr);

    // The polygons in paint order (Raiz1, Raiz2, Raiz3, Face1 .. Face5); null where the shape has none.
    TPoligono *Poligono(int Indice) const;
    TPoligono *Raiz1() const { return FPoligonos[0].get(); }
    TPoligono *Face(int n) const { return FPoligonos[2 + static_cast<size_t>(n)].get(); }
    // The polygon (0 .. 7, paint order) that holds the point, the last painted
    // one where they share an edge; -1 when none does.
    int PoligonoNoPonto(int x, int y) const;
    // Where the number is written: teeth of the chart's right half on the
    // right edge, lower teeth on the bottom edge.
    QPoint PosicaoNumero() const;

signals:
    void Clicado(TPainelDente *Elemento);

protected:
    explicit TPainelDente(QWidget *parent);
    // Builds the polygons and sizes the box; each shape calls its own from its constructor.
    virtual void ConfigurarRegioes() = 0;
    // A polygon from points relative to the origin (Ox, Oy); widens the box.
    void Cria(int Indice, std::initializer_list<QPoint> Pontos, int Ox = 0, int Oy = 0);
    void Termina();

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    static bool Seleciona(int Indice, TRegiaoDente Regiao);
    QFont FonteNumero() const;
    std::array<std::unique_ptr<TPoligono>, 8> FPoligonos;
    int FNumeroDente = 0;
    int FLargura = 0;
    int FAltura = 0;
    bool FPressionado = false;
};

// An upper tooth: root above, crown below.
class TDenteSuperior5Faces : public TPainelDente {
    Q_OBJECT
public:
    explicit TDenteSuperior5Faces(QWidget *parent = nullptr);

protected:
    void ConfigurarRegioes() override;
};

// A lower tooth: crown above, root below.
class TDenteInferior5Faces : public TPainelDente {
    Q_OBJECT
public:
    explicit TDenteInferior5Faces(QWidget *parent = nullptr);

protected:
    void ConfigurarRegioes() override;
};

// The frame of the whole mouth.
class TBoca4Faces : public TPainelDente {
    Q_OBJECT
public:
    explicit TBoca4Faces(QWidget *parent = nullptr);

protected:
    void ConfigurarRegioes() override;
};

class TArcada : public TPainelDente {
    Q_OBJECT
public:
    explicit TArcada(QWidget *parent = nullptr);

protected:
    void ConfigurarRegioes() override;
};

class THemiArcada : public TPainelDente {
    Q_OBJECT
public:
    explicit THemiArcada(QWidget *parent = nullptr);

protected:
    void ConfigurarRegioes() override;
};
