// The tooth chart: shapes, hit test, number placement, region painting and
// the layout of the whole mouth.
#include "screens/guides/Boca.h"
#include "screens/guides/PainelDente.h"

#include <QFontMetrics>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(Poligono, EvenOddRuleAndEmptyPolygon)
{
    TPoligono vazio;
    EXPECT_FALSE(vazio.isPointIn(0, 0));
    EXPECT_EQ(vazio.ID(), -1);
    TPoligono quadrado;
    for (auto [x, y] : {std::pair{0, 0}, {10, 0}, {10, 10}, {0, 10}}) quadrado.AddPonto(x, y);
    EXPECT_EQ(quadrado.MaxX(), 10);
    EXPECT_EQ(quadrado.MaxY(), 10);
    EXPECT_TRUE(quadrado.isPointIn(5, 5));
    EXPECT_TRUE(quadrado.isPointIn(0, 0)) << "the top-left edge belongs to the polygon";
    EXPECT_FALSE(quadrado.isPointIn(10, 10));
    EXPECT_FALSE(quadrado.isPointIn(11, 5));
    quadrado.Deslocar(5, 5);
    EXPECT_EQ(quadrado.MaxX(), 15);
    EXPECT_FALSE(quadrado.isPointIn(2, 2));
    EXPECT_TRUE(quadrado.isPointIn(14, 14));
}

TEST(PainelDente, ShapesHaveTheirSizes)
{
    const struct {
        std::unique_ptr<TPainelDente> e;
        int w, h, poligonos;
    } casos[] = {{std::make_unique<TDenteSuperior5Faces>(), 25, 73, 6}, {std::make_unique<TDenteInferior5Faces>(), 25, 73, 6},
                 {std::make_unique<TBoca4Faces>(), 553, 425, 4},        {std::make_unique<TArcada>(), 521, 9, 1},
                 {std::make_unique<THemiArcada>(), 257, 9, 1}};
    for (const auto &c : casos) {
        EXPECT_EQ(c.e->width(), c.w);
        EXPECT_EQ(c.e->height(), c.h);
        int n = 0;
        for (int i = 0; i < 8; ++i) n += c.e->Poligono(i) ? 1 : 0;
        EXPECT_EQ(n, c.poligonos);
        EXPECT_EQ(c.e->Poligono(1), nullptr) << "only Raiz1 among the roots";
    }
}

TEST(PainelDente, HitTestOfTheFaces)
{
    TDenteSuperior5Faces sup;
    TDenteInferior5Faces inf;
    // Polygon index: 0 Raiz1, 3..7 Face1..Face5.
    const struct {
        TPainelDente *e;
        int x, y, esperado;
    } casos[] = {
        {&sup, 12, 60, 7}, {&sup, 1, 60, 6},  {&sup, 12, 47, 0},  {&sup, 12, 49, 3}, {&sup, 23, 60, 4},
        {&sup, 12, 71, 5}, {&sup, 1, 2, -1},  {&sup, 24, 72, -1}, {&inf, 12, 12, 7}, {&inf, 12, 1, 3},
        {&inf, 12, 40, 0}, {&inf, 1, 70, -1}, {&inf, 30, 10, -1},
    };
    for (const auto &c : casos)
        EXPECT_EQ(c.e->PoligonoNoPonto(c.x, c.y), c.esperado) << c.e->metaObject()->className() << " " << c.x << "," << c.y;
    // (12, 47) lies only in the root.
    EXPECT_TRUE(sup.Raiz1()->isPointIn(12, 47));
    for (int f = 0; f < 5; ++f) EXPECT_FALSE(sup.Face(f + 1)->isPointIn(12, 47)) << f;
}

TEST(PainelDente, NumberPlacement)
{
    QFont f;
    f.setPointSize(6);
    const QFontMetrics fm(f);
    const int direita = 25 - fm.horizontalAdvance(QLatin1Char('W')) - 1;
    const int baixo = 73 - fm.height();
    const struct {
        bool superior;
        int numero, x, y;
    } casos[] = {{true, 18, 0, 0}, {true, 21, direita, 0}, {false, 48, 0, baixo}, {false, 38, direita, baixo},
                 {true, 55, 0, 0}, {true, 65, direita, 0}, {false, 85, 0, baixo}, {false, 75, direita, baixo}};
    for (const auto &c : casos) {
        std::unique_ptr<TPainelDente> e;
        if (c.superior) e = std::make_unique<TDenteSuperior5Faces>();
        else e = std::make_unique<TDenteInferior5Faces>();
        e->SetNumeroDente(c.numero);
        EXPECT_EQ(e->PosicaoNumero(), QPoint(c.x, c.y)) << c.numero;
    }
    THemiArcada h;
    h.SetNumeroDente(93);
    EXPECT_EQ(h.PosicaoNumero(), QPoint(0, 0));
}

QColor Cor(const TPoligono *p) { return p ? p->Brush().color() : QColor(); }

TEST(PainelDente, RegionsAndFaces)
{
    TDenteSuperior5Faces d;
    d.SetNumeroDente(11);
    d.PintarRegiao(TRegiaoDente::rdFaces, Qt::red, Qt::black);
    EXPECT_EQ(Cor(d.Raiz1()), QColor(Qt::white)) << "the root stays";
    for (int f = 1; f <= 5; ++f) EXPECT_EQ(Cor(d.Face(f)), QColor(Qt::red)) << f;
    d.PintarRegiao(TRegiaoDente::rdDente, Qt::white, Qt::red, 2);
    EXPECT_EQ(d.Raiz1()->Pen().color(), QColor(Qt::red));
    EXPECT_EQ(d.Raiz1()->Pen().width(), 2);

    const struct {
        int numero;
        TFaceDente face;
        int poligono;   // -1: nothing painted
    } casos[] = {{11, TFaceDente::fdMesial, 4},     {21, TFaceDente::fdMesial, 6},  {11, TFaceDente::fdDistal, 6},
                 {36, TFaceDente::fdVestibular, 5}, {16, TFaceDente::fdVestibular, 3}, {46, TFaceDente::fdLingual, 3},
                 {26, TFaceDente::fdPalatino, 5},   {36, TFaceDente::fdOclusal, 7}, {36, TFaceDente::fdCervical, 0},
                 {93, TFaceDente::fdMesial, -1}};
    for (const auto &c : casos) {
        std::unique_ptr<TPainelDente> e;
        if (c.numero == 93) e = std::make_unique<THemiArcada>();
        else if (c.numero / 10 == 3 || c.numero / 10 == 4) e = std::make_unique<TDenteInferior5Faces>();
        else e = std::make_unique<TDenteSuperior5Faces>();
        e->SetNumeroDente(c.numero);
        e->PintarFace(c.face, Qt::blue, Qt::black);
        for (int i = 0; i < 8; ++i)
            if (TPoligono *p = e->Poligono(i)) {
                EXPECT_EQ(Cor(p), i == c.poligono ? QColor(Qt::blue) : QColor(Qt::white)) << c.numero << " polygon " << i;
            }
    }
    THemiArcada h;
    h.PintarRegiao(TRegiaoDente::rdFaces, Qt::green, Qt::black);
    EXPECT_EQ(Cor(h.Face(1)), QColor(Qt::green));
}

TEST(Boca, LayoutOfTheWholeMouth)
{
    QWidget painel;
    TBoca boca(&painel);
    ASSERT_EQ(boca.Elementos().size(), 59);
    EXPECT_EQ(boca.Elementos().first()->NumeroDente(), 90);
    const struct {
        int numero, x, y, w, h;
    } casos[] = {{90, 8, 8, 553, 425},   {91, 24, 24, 521, 9},   {93, 24, 40, 257, 9},   {94, 289, 40, 257, 9},
                 {55, 120, 57, 25, 73},  {65, 120 + 9 * 33, 57, 25, 73},               {18, 24, 138, 25, 73},
                 {11, 24 + 7 * 33, 138, 25, 73},                 {21, 24 + 8 * 33, 138, 25, 73},
                 {28, 24 + 15 * 33, 138, 25, 73},                {48, 24, 227, 25, 73},  {38, 24 + 15 * 33, 227, 25, 73},
                 {85, 120, 308, 25, 73}, {75, 120 + 9 * 33, 308, 25, 73},              {95, 24, 389, 257, 9},
                 {96, 289, 389, 257, 9}, {92, 24, 406, 521, 9}};
    for (const auto &c : casos) {
        TPainelDente *e = boca.Elemento(c.numero);
        ASSERT_TRUE(e) << c.numero;
        EXPECT_EQ(e->geometry(), QRect(c.x, c.y, c.w, c.h)) << c.numero;
        EXPECT_EQ(e->objectName(), QStringLiteral("Dente%1").arg(c.numero));
    }
    EXPECT_EQ(TBoca::Coluna(36), QStringLiteral("DENTE36"));
    EXPECT_EQ(boca.Elemento(19), nullptr);
    int dentes = 0;
    for (const QList<int> *l : {&TBoca::DeciduosSuperiores(), &TBoca::PermanentesSuperiores(),
                                &TBoca::PermanentesInferiores(), &TBoca::DeciduosInferiores()})
        dentes += l->size();
    EXPECT_EQ(dentes, 52);
}

TEST(Boca, AClickCountsOnTheElementsPolygonsOnly)
{
    QWidget painel;
    TBoca boca(&painel);
    painel.resize(600, 460);
    painel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&painel));
    QSignalSpy dente(boca.Elemento(36), &TPainelDente::Clicado);
    QSignalSpy moldura(boca.Elemento(90), &TPainelDente::Clicado);
    QTest::mouseClick(boca.Elemento(36), Qt::LeftButton, {}, QPoint(12, 12));
    EXPECT_EQ(dente.count(), 1);
    QTest::mouseClick(boca.Elemento(36), Qt::LeftButton, {}, QPoint(1, 70));   // beside the root
    EXPECT_EQ(dente.count(), 1);
    QTest::mouseClick(boca.Elemento(90), Qt::LeftButton, {}, QPoint(4, 200));  // the frame's left band
    EXPECT_EQ(moldura.count(), 1);
    QTest::mouseClick(boca.Elemento(90), Qt::LeftButton, {}, QPoint(100, 210)); // between the rows
    EXPECT_EQ(moldura.count(), 1);
}

} // namespace
