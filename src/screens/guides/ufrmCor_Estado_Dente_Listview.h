#pragma once
// The colours of the tooth chart: one row per clinical condition, its
// colour drawn as a swatch; a click on the swatch picks a new colour.

#include <QDialog>
#include <QColor>

class QColorDialog;
class TDataSource;
class TSoftDBGrid;
class TdmCor_Estado_Dente;
class TdmInternalCondicao_Clinica;

class TfrmCor_Estado_Dente_Listview : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCor_Estado_Dente_Listview(QWidget *parent = nullptr);
    ~TfrmCor_Estado_Dente_Listview() override;

    TdmCor_Estado_Dente &Model() const { return *FdmCor; }
    TSoftDBGrid *Grid() const { return FGrid; }
    QColorDialog *ColorDialog() const { return FColorDialog; }

    // The colour value stored in COR (Windows order 0x00BBGGRR) and back.
    static int CorParaValor(const QColor &Cor);
    static QColor ValorParaCor(int Valor);

private:
    void GridCellClick(const QModelIndex &Index);

    TdmInternalCondicao_Clinica *FCondicoes;
    TdmCor_Estado_Dente *FdmCor;
    TDataSource *FDataSource;
    TSoftDBGrid *FGrid;
    QColorDialog *FColorDialog;
};
