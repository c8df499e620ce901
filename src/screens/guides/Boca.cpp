/*
 * Builds the dental chart as a stack of rows on one parent widget. A table in the constructor
 * gives each row's shape, numbers and starting place, and two nested loops create the elements,
 * move them into position and record them in a list and in a map by number. Each shape fixes its
 * own size while it is constructed, which is what lets a row be placed from the height of the one
 * before.
 */
#include "screens/guides/Boca.h"

#include "screens/guides/PainelDente.h"

#include <functional>

namespace {

// One row of the chart: its shape, numbers, first left and top. The top is
// absolute, or the gap under the element created before.
struct TLinhaBoca {
    std::function<TPainelDente *(QWidget *)> Cria;
    QList<int> Numeros;
    int Esquerda;
    int Topo;
    bool AbaixoDoAnterior;
};

// Gives every shape the same signature, so that a table row can hold its constructor.
template <class T>
TPainelDente *Novo(QWidget *p)
{
    return new T(p);
}

// Boxes along a row start this far after the previous one.
const int kEspaco = 8;

} // namespace

const QList<int> &TBoca::DeciduosSuperiores()
{
    static const QList<int> n{55, 54, 53, 52, 51, 61, 62, 63, 64, 65};
    return n;
}

const QList<int> &TBoca::PermanentesSuperiores()
{
    static const QList<int> n{18, 17, 16, 15, 14, 13, 12, 11, 21, 22, 23, 24, 25, 26, 27, 28};
    return n;
}

const QList<int> &TBoca::PermanentesInferiores()
{
    static const QList<int> n{48, 47, 46, 45, 44, 43, 42, 41, 31, 32, 33, 34, 35, 36, 37, 38};
    return n;
}

const QList<int> &TBoca::DeciduosInferiores()
{
    static const QList<int> n{85, 84, 83, 82, 81, 71, 72, 73, 74, 75};
    return n;
}

TBoca::TBoca(QWidget *AParent)
{
    // The frame comes first because Qt stacks later siblings above earlier ones; created last, it
    // would cover the teeth and take their clicks.
    const QList<TLinhaBoca> linhas{
        {&Novo<TBoca4Faces>, {90}, 8, 8, false},
        {&Novo<TArcada>, {91}, 24, 24, false},
        {&Novo<THemiArcada>, {93, 94}, 24, 40, false},
        {&Novo<TDenteSuperior5Faces>, DeciduosSuperiores(), 120, 8, true},
        {&Novo<TDenteSuperior5Faces>, PermanentesSuperiores(), 24, 8, true},
        {&Novo<TDenteInferior5Faces>, PermanentesInferiores(), 24, 16, true},
        {&Novo<TDenteInferior5Faces>, DeciduosInferiores(), 120, 8, true},
        {&Novo<THemiArcada>, {95, 96}, 24, 8, true},
        {&Novo<TArcada>, {92}, 24, 8, true},
    };
    TPainelDente *anterior = nullptr;
    for (const TLinhaBoca &l : linhas) {
        // The half arches at 40 are 9 high, so the row starting with 55 gets 40 + 9 + 8 = 57.
        const int topo = l.AbaixoDoAnterior && anterior ? anterior->y() + anterior->height() + l.Topo : l.Topo;
        int esquerda = l.Esquerda;
        for (int numero : l.Numeros) {
            TPainelDente *e = l.Cria(AParent);
            e->setObjectName(QStringLiteral("Dente%1").arg(numero));
            e->SetNumeroDente(numero);
            e->move(esquerda, topo);
            e->setToolTip(QString::number(numero));
            e->setCursor(Qt::PointingHandCursor);
            esquerda += e->width() + kEspaco;
            FElementos << e;
            FPorNumero[numero] = e;
            anterior = e;
        }
    }
    // The frame's 553 by 425 pixels plus a margin of 8 on each side.
    if (AParent) AParent->setMinimumSize(8 + 553 + 8, 8 + 425 + 8);
}

TPainelDente *TBoca::Elemento(int NumeroDente) const
{
    // The map holds QPointers, so an element already destroyed with its parent also comes back as
    // null.
    const auto it = FPorNumero.find(NumeroDente);
    return it == FPorNumero.end() ? nullptr : it->second.data();
}
