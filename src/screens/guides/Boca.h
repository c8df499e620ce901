#pragma once
// The layout of a whole mouth on a panel: the frame (90), the arches (91,
// 92), the half arches (93 to 96) and the 52 permanent and deciduous teeth
// in their rows, each bound to its guide column ("DENTE" and its number)
// through the map built here.

#include <QList>
#include <QPointer>
#include <QString>
#include <map>

class QWidget;
class TPainelDente;

class TBoca {
public:
    // The elements belong to AParent (and die with it); this object only knows them.
    explicit TBoca(QWidget *AParent);

    // Numbers of the rows, left to right.
    static const QList<int> &DeciduosSuperiores();
    static const QList<int> &PermanentesSuperiores();
    static const QList<int> &PermanentesInferiores();
    static const QList<int> &DeciduosInferiores();

    // The guide column of an element.
    static QString Coluna(int NumeroDente) { return QStringLiteral("DENTE%1").arg(NumeroDente); }

    // Every element in creation order.
    const QList<TPainelDente *> &Elementos() const { return FElementos; }
    // The element of a number; null when the chart has none.
    TPainelDente *Elemento(int NumeroDente) const;

private:
    QList<TPainelDente *> FElementos;
    std::map<int, QPointer<TPainelDente>> FPorNumero;
};
