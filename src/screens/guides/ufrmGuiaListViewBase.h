#pragma once
// What the nine guide list windows share: the filters (beginning of the
// beneficiary's name, insurer, sent state), the grid, new / change /
// delete through the type's edit screen, print, check and export of the
// current or selected guides, and for the requests the cancellation of an
// export and the billing guide made from a request. Each window is its
// declaration (TGuiaListaDecl) on this base.

#include "ui/uDataSource.h"
#include "ui/ufrmTemplateLista.h"

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class TdmGUIA;
class TdmOperadora;

// An operation of a guide's edit screen.
enum class TAcaoGuia { agIncluir, agAlterar, agExcluir, agMostrar };
// Opens a guide's edit screen in one operation; the guide key is ignored by agIncluir.
using TAbreGuia = std::function<void(TAcaoGuia Acao, int ID_GUIA)>;

// The door of an edit presenter class (InsertNew, Update, Delete, Show).
template <class TPresenter>
TAbreGuia AbreGuia()
{
    return [](TAcaoGuia Acao, int ID_GUIA) {
        TPresenter p;
        switch (Acao) {
        case TAcaoGuia::agIncluir: p.InsertNew(); break;
        case TAcaoGuia::agAlterar: p.Update(ID_GUIA); break;
        case TAcaoGuia::agExcluir: p.Delete(ID_GUIA); break;
        case TAcaoGuia::agMostrar: p.Show(ID_GUIA); break;
        }
    };
}

// What the enable rules of a list look at.
struct TLinhaLista {
    bool Aberta = false;            // the list is open
    bool TemLinha = false;          // it has a current row
    int ID_LOTE = 0;
    int ID_GUIA_REFERENCIA = 0;     // on a billing guide: the request it was made from
    int ID_GUIA_REFERENCIADA = 0;   // on a request: the billing guide made from it
    int Selecionadas = 0;           // rows selected in the grid
};

struct TBotoesLista {
    bool Incluir = false, Alterar = false, Excluir = false, Imprimir = false, Validar = false, Enviar = false;
    bool Solicitacao = false, CancelaEnvio = false, Faturamento = false;
    bool FaturamentoNegrito = false;   // the request was billed already
    bool operator==(const TBotoesLista &) const = default;
};

// The enable state of every action button of the list of a guide type.
TBotoesLista RegrasBotoesLista(const QString &TipoGuia, const TLinhaLista &Linha);

struct TGuiaListaDecl {
    QString Nome{};           // objectName of the window
    QString Caption{};
    QString TipoGuia{};
    std::function<std::unique_ptr<TdmGUIA>()> CriaModelo{};
    TAbreGuia Edicao{};       // the type's edit screen; empty: not available yet
    TAbreGuia Solicitacao{};  // OD, SP: the request a billing guide was made from
    TAbreGuia Faturada{};     // A, SO: the billing guide made from a request
    QString CaptionEnviar = QStringLiteral("&6. Exportar xml");
    QString HintEnviar = QStringLiteral("Exporta xml das guias selecionadas que ainda não foram exportadas");
    // The extension-request list always exports the current guide alone.
    bool EnviaSoAtual = false;
    bool FocoNoNome = false;
};

class TfrmGuiaListViewBase : public TfrmTemplateLista {
    Q_OBJECT
public:
    // Rows read at a time from the list's query: about what the grid shows
    // at once, since each row read runs the row's own subqueries (the grid
    // reads on by itself while its last row is in view).
    static constexpr int kLinhasPorPagina = 40;

    explicit TfrmGuiaListViewBase(TGuiaListaDecl Decl, QWidget *parent = nullptr);
    ~TfrmGuiaListViewBase() override;

    void UpdateButtons() override;
    void ReabrirLista() override;
    // Runs the search with the filters as they stand.
    void Procura();

    TdmGUIA &Model() const { return *FModel; }
    TdmOperadora &Operadoras() const { return *FOperadoras; }
    const TGuiaListaDecl &Decl() const { return FDecl; }
    // The keys of the selected rows, in the grid's order.
    QList<int> GuiasSelecionadas() const;

    QLabel *Label2 = nullptr;
    QLineEdit *edNome = nullptr;
    QLabel *Label4 = nullptr;
    QComboBox *cbOperadoras = nullptr;
    QComboBox *cbEnviadas = nullptr;
    QPushButton *btnProcura = nullptr;
    QPushButton *btnImprimir = nullptr;
    QPushButton *btnValidar = nullptr;
    QPushButton *btnEnviar = nullptr;
    QPushButton *btnSolicitacao = nullptr;    // OD, SP
    QPushButton *btnCancelaEnvio = nullptr;   // A, SI, SO, SPR
    QPushButton *btnFaturamento = nullptr;    // A, SO

protected:
    void FormShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TLinhaLista Linha() const;
    int Coluna(const QString &Campo) const;
    void btnIncluirClick(const QString &Botao);
    void btnImprimirClick();
    void btnValidarClick();
    void btnEnviarClick();
    void btnCancelaEnvioClick();
    void btnFaturamentoClick();
    void btnSolicitacaoClick();
    void Posiciona(int Linha);

    TGuiaListaDecl FDecl;
    bool FDataLoaded = false;
    std::unique_ptr<TdmGUIA> FModel;
    std::unique_ptr<TdmOperadora> FOperadoras;
};
