#pragma once
// The lot managers: "Gerenciar Lotes XML de Guias" lists the lots of guides
// (newest first) with the guides of the current lot, "Gerenciar Lotes XML de
// Anexos" the annex lots with their annexes. A stored lot is checked,
// viewed, exported as its stored bytes, sent to its own insurer or removed
// (its guides or annexes freed); a guide or annex of it opens read-only.

#include <QDialog>
#include <memory>

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class TDataSource;
class TSoftDBGrid;
class TdmGUIA;
class TdmLote;

class TFrmGerenciarLotesBase : public QDialog {
    Q_OBJECT
public:
    // Lots read at a time from the lot list's query: about what the grid
    // shows at once (it reads on by itself while its last row is in view).
    static constexpr int kLinhasPorPagina = 40;

    ~TFrmGerenciarLotesBase() override;

    // The lot list, its current lot (0 when the list is empty) and the members' count.
    TdmLote &Lotes() const { return *FModel_Lote; }
    int IdLote() const;
    int QtdItens() const { return FQtdItens; }
    // Reopens the lot list (keeping the current lot when it is still there).
    void AtualizaLotes();

    void Validar1Click();
    void VisualizarLotedeGuias1Click();
    void Excluir1Click();
    void ExportarXmlClick();
    void actEnviarClick();
    void dbgLotesDblClick();
    virtual void dbgItensDblClick() = 0;
    virtual void ValidarGuiaClick() = 0;
    virtual void Visualizar1Click() = 0;

    TSoftDBGrid *dbgLotes = nullptr;
    TSoftDBGrid *dbgItens = nullptr;   // dbgGuias or dbgAnexos
    QLabel *lblQtdGuias = nullptr;
    QMenu *popupClick = nullptr;
    QMenu *popup1 = nullptr;
    QAction *Validar1 = nullptr;
    QAction *VisualizarLotedeGuias1 = nullptr;
    QAction *Excluir1 = nullptr;
    QAction *ExportarXml = nullptr;
    QAction *actEnviar = nullptr;
    QAction *ValidarGuia = nullptr;
    QAction *Visualizar1 = nullptr;

protected:
    TFrmGerenciarLotesBase(const QString &Caption, const QString &Name, const QString &NomeGradeItens,
                           const QString &CaptionItens, const QString &Unidade, QWidget *parent);
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

    // Opens the lot list.
    virtual void AbreLotes() = 0;
    // Opens the members of the lot (-1: none) and binds them; their count.
    virtual int AbreItens(int IdLote) = 0;
    virtual QString PerguntaExclusao(int IdLote) const = 0;
    virtual void AposExclusao() {}
    // The top area of the window (the guide manager's panel), or null.
    virtual QWidget *Cabecalho() { return nullptr; }
    void Monta();
    void dsLotesDataChange();
    void AtualizaAcoes();

    std::unique_ptr<TdmLote> FModel_Lote;
    TDataSource *dsLotes = nullptr;
    TDataSource *dsItens = nullptr;
    QString FUnidade;
    int FQtdItens = 0;
    bool FMontada = false;
    bool FAtualizando = false;   // the lot list is being reopened
};

class TFrmGerenciar_Lotes : public TFrmGerenciarLotesBase {
    Q_OBJECT
public:
    explicit TFrmGerenciar_Lotes(QWidget *parent = nullptr);
    ~TFrmGerenciar_Lotes() override;

    // Only this lot (a lot id, never text); 0 lists every lot.
    int Filter = 0;

    // The unsent-guides panel.
    void AtualizarGuiasNaoEnviadas();
    void btnGerarGuiasClick();
    void dbgItensDblClick() override;
    void ValidarGuiaClick() override;
    void Visualizar1Click() override;

    QGroupBox *pnlSemGuiasParaEnviar = nullptr;
    QWidget *pnlGuiasNaoEnviadas = nullptr;
    QLabel *lblInfoGuiasNaoEnviadas = nullptr;
    QPushButton *btnGerarGuias = nullptr;
    TdmGUIA &Guias() const { return *FModel_Guia; }

protected:
    void AbreLotes() override;
    int AbreItens(int IdLote) override;
    QString PerguntaExclusao(int IdLote) const override;
    void AposExclusao() override { AtualizarGuiasNaoEnviadas(); }
    QWidget *Cabecalho() override;

private:
    std::unique_ptr<TdmGUIA> FModel_Guia;
};

// Opens the guide lot manager on one lot (the guide screens' sent-guide image).
void AbreGerenciadorLotesGuias(int ID_LOTE, QWidget *parent = nullptr);
