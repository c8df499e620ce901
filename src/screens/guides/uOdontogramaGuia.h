#pragma once
// The tooth chart of the two dental screens bound to the guide record: the
// mouth laid out on its panel, the state legend, the state menu, each
// element coloured by the state code its "DENTE<N>" column holds, and the
// click that edits that column while the record is being edited.

#include <QColor>
#include <QMenu>
#include <QPointer>
#include <QString>
#include <memory>

class QAction;
class QActionGroup;
class QWidget;
class TBoca;
class TdmBaseDataAccess;
class TdmCor_Estado_Dente;
class TdmInternalDente;
class TPainelDente;
class TField;

class TOdontogramaGuia {
public:
    // The elements go on pnlOdontograma, the legend on pnlStatus; the menu belongs to the view.
    TOdontogramaGuia(TdmBaseDataAccess &Guia, QWidget *View, QWidget *pnlOdontograma, QWidget *pnlStatus);
    ~TOdontogramaGuia();
    TOdontogramaGuia(const TOdontogramaGuia &) = delete;
    TOdontogramaGuia &operator=(const TOdontogramaGuia &) = delete;

    // Every element with a column, in the colour of its stored state.
    void PintaEstados();
    // The chart's default look (white, black outline), as on a guide being deleted.
    void PintaBranco();
    // The colour of a state code: its colour, the pale yellow of a state
    // without colour, white for no state or an unknown one.
    QColor CorDoEstado(const QString &Codigo);

    TBoca &Boca() const { return *FBoca; }
    QMenu *mnuEstados() const { return FMenu; }
    // The element being edited (the menu's tag), -1 when none.
    int Tag() const { return FTag; }

private:
    TField *Coluna(int NumeroDente) const;
    void Clique(TPainelDente *Elemento);
    void EscolheEstado(QAction *Item);

    TdmBaseDataAccess &FGuia;
    std::unique_ptr<TdmCor_Estado_Dente> FCor_Estado_Dente;
    std::unique_ptr<TdmInternalDente> FDenteModel;
    std::unique_ptr<TBoca> FBoca;
    QPointer<QMenu> FMenu;
    QActionGroup *FGrupo = nullptr;
    QAction *FSemEstado = nullptr;
    int FTag = -1;
};
