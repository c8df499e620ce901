#pragma once
// The window "Gerar Anexos": the clinical annexes of one kind in no lot,
// filtered by insurer and by the beginning of the guide number, become
// annex lots and files in the chosen folder; the files of insurers with a
// 'Lote Anexo' endpoint can go to the send window at once. The program
// menu sets the kind (property FTipoAnexo: "tpSID", "tpRAD", "tpQUI", "tpOPM").

#include "exchange/uGeraLotesAnexos.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

class TfrmViewGerarAnexos : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString FTipoAnexo READ TipoAnexoTexto WRITE SetTipoAnexoTexto)
public:
    explicit TfrmViewGerarAnexos(QWidget *parent = nullptr);

    GerarAnexos::TTipoAnexo TipoAnexo() const { return FTipoAnexo; }
    void SetTipoAnexo(GerarAnexos::TTipoAnexo Tipo);
    QString TipoAnexoTexto() const;
    void SetTipoAnexoTexto(const QString &Texto);

    void AtualizarAnexos();
    void FiltrarAnexos();
    void btnGerarClick();
    void edUltimoLoteExit();
    // The rows the list shows (those the run takes), the files of the last run and its lots.
    const QList<TAnexoParaLote> &AnexosFiltrados() const { return FFiltrados; }
    const QStringList &Files() const { return FFiles; }
    const QList<TLoteAnexoGerado> &Lotes() const { return FLotes; }

    QTableWidget *dbgridLista;
    QTreeWidget *TreViewStatus;
    QLineEdit *edDiretorio;
    QPushButton *btnSelectDir;
    QGroupBox *grp1;
    QComboBox *edOperadoras;
    QLineEdit *edNroGuia;
    QSpinBox *edUltimoLote;
    QCheckBox *chkWSDL;
    QPushButton *btnGerar;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void btnSelectDirClick();
    void MostraLista();

    GerarAnexos::TTipoAnexo FTipoAnexo = GerarAnexos::TTipoAnexo::tpSID;
    int FUltimoLoteConfirmado = 0;
    QList<TAnexoParaLote> FAnexos;
    QList<TAnexoParaLote> FFiltrados;
    QStringList FFiles;
    QList<TLoteAnexoGerado> FLotes;
};
