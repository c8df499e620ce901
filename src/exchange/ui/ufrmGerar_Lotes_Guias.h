#pragma once
// The window "Gerar Lotes de Guias": the guides in no lot, of one TISS
// version and optionally of one insurer and of the ticked types, become lots
// and files in the chosen folder; the files of insurers with an endpoint can
// go to the send window at once.

#include "exchange/uGeraLotesGuias.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;

class TFrmGerar_Lotes_Guias : public QDialog {
    Q_OBJECT
public:
    explicit TFrmGerar_Lotes_Guias(QWidget *parent = nullptr);

    void btnGerarClick();
    void edUltimoLoteExit();
    // Files written by the last run (names without folder) and its lots.
    const QStringList &Files() const { return FFiles; }
    const QList<TLoteGerado> &Lotes() const { return FLotes; }

    QLineEdit *edDiretorio;
    QPushButton *btnSelectDir;
    QPushButton *btnGerar;
    QSpinBox *edUltimoLote;
    QGroupBox *grp1;
    QComboBox *edOperadoras;
    QComboBox *cbVersaoTiss;
    QList<QCheckBox *> TiposGuia;   // chkA ... chkRI, the type code in the tool tip
    QCheckBox *chkWSDL;
    QTreeWidget *TreViewStatus;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void btnSelectDirClick();
    QTreeWidgetItem *NoGuia(const TGuiaParaLote &Guia) const;
    QTreeWidgetItem *NoOperadora(int IdOperadora) const;

    int FUltimoLoteConfirmado = 0;   // the last number confirmed
    QStringList FFiles;
    QStringList FFilesWSDL;
    QList<TLoteGerado> FLotes;
};
