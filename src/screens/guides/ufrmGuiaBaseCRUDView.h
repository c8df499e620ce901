#pragma once
// What every guide edit screen shares: the view with the guide's key, lot
// number and sent-guide image above its declared sections, "Gravar e
// Visualizar", the panels of TISS 4 that follow the guide's version; and
// the presenter of one operation (insert, update, delete, show) with the
// card handler, the F4 contratado search, the last charged value, the close
// rule, the full check in the screen's order, the item guard and the
// removal of a new guide that the guard stored and the user left.
//
// A guide screen is its table of sections plus two tables of checks (what
// runs when a field is left, and the full check's order) and its finders.

#include "platform/Dataset.h"
#include "ui/ufrmTemplateCRUDView.h"

#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QToolButton;
class TdmGUIA;
class TfrmItensPresenter;
class TdmInternalVersaoTiss;
class TdmBaseInternalDataset;

// Doors to screens that other parts of the program supply when they load.
namespace GuiaPortas {
// The guides' lot manager, showing the guides of one lot.
using TAbreLote = std::function<void(int ID_LOTE)>;
void RegistrarGerenciadorLotes(TAbreLote Porta);
// Opens the lot manager on the lot; says so when it is not available.
void AbreGerenciadorLotes(int ID_LOTE);
} // namespace GuiaPortas

// F4 alone in an edit opens a search; typed letters stay in the edit.
class TTeclaF4 : public QObject {
public:
    TTeclaF4(QWidget *Edit, std::function<void()> Acao);
    ~TTeclaF4() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> FEdit;
    std::function<void()> FAcao;
};

class TfrmGuiaBaseCRUDView : public TfrmTemplateCRUDView {
    Q_OBJECT
public:
    // Paineis400: the panels shown only for a TISS version above 399.
    TfrmGuiaBaseCRUDView(const QString &Caption, const QString &Name, const QList<TSectionDecl> &Secoes,
                         const QStringList &Paineis400, QWidget *parent = nullptr);

    QPushButton *btnGravaEVisualiza = nullptr;
    QLabel *imgEnviado = nullptr;
    // Runs when the view becomes the active window.
    std::function<void()> OnActivate;
    std::function<void()> OnImgEnviadoDblClick;

    // The label of a page's list (its messages count only with Externos),
    // above the list; it leads the focus to the page.
    QLabel *LabelDaPagina(QWidget *Page, const QString &Caption, const QString &Name = QStringLiteral("lblITENS"));

    // "Auto Somar Itens" at the end of the line Linha of the totals section.
    QToolButton *BotaoSomar(const QString &Secao, int Linha = 0);
    // A tab page of the screen's page control "pgcPrincipal".
    QWidget *Pagina(const QString &Caption, const QString &Name);

    // The TISS 4 panels follow the version combo.
    void AtualizaPaineis400();
    // A section (by name) shown only for a guide of that TISS version or later.
    void PainelDesde(const QString &Painel, int Versao);
    // The image and the lot number follow ID_LOTE.
    void AtualizaEnviado();

protected:
    void FormShow() override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<std::pair<QString, int>> FPaineisVersao;
};

// One check of a guide screen: the control whose leaving runs it, the
// label that shows its message, and the check.
struct TCheckGuia {
    QString control;
    QString label;
    std::function<QString()> check;
};

// F4 in each of these CID edits opens the CID-10 finder; a chosen code runs
// the checks of AoSair on that edit. The keys go to Teclas.
void LigaTeclasCID(TfrmTemplateCRUDView &View, const QStringList &Controls, const QList<TCheckGuia> &AoSair,
                   std::vector<std::unique_ptr<TTeclaF4>> &Teclas);

class TfrmGuiaBaseCRUDPresenter {
public:
    TfrmGuiaBaseCRUDPresenter(std::unique_ptr<TdmGUIA> Model, std::unique_ptr<TfrmGuiaBaseCRUDView> View);
    virtual ~TfrmGuiaBaseCRUDPresenter();
    TfrmGuiaBaseCRUDPresenter(const TfrmGuiaBaseCRUDPresenter &) = delete;
    TfrmGuiaBaseCRUDPresenter &operator=(const TfrmGuiaBaseCRUDPresenter &) = delete;

    void InsertNew();
    void Update(int aID_GUIA);
    void Delete(int aID_GUIA);
    void Show(int aID_GUIA);

    // Every check of the full check in its order, each message at its label;
    // then no label may carry a message. Externos also runs and counts the
    // checks of the guide's lists (FExternos).
    bool FieldsOk(bool Externos = true);
    // Before the first item of a new guide: the guide must be valid (else
    // raises with its messages) and is stored, so the item can refer to it.
    void AntesIncluirItem();
    // Before the first annex of a new request: the same, its lists included.
    void AntesIncluirAnexo();

    TdmGUIA &Model() const { return *FModel; }
    TfrmGuiaBaseCRUDView &View() const { return *FView; }

    // An embedded list takes changes only while the guide does (insert, update).
    static void ListaEditavel(TfrmItensPresenter &Lista, TCRUDOperation Mode);
    // The messages of the view's labels, one a line, without the F4 note;
    // SemListas leaves out those of the lists' labels (they count only with Externos).
    static QString ListaDeErros(const TfrmTemplateCRUDView &View, bool SemListas = false);

protected:
    // The screen's declarations, set by its constructor.
    QList<TCheckGuia> FAoSair;     // run when the control is left
    QList<TCheckGuia> FCompleto;   // the full check, in its order
    QString FLabelCarteira = QStringLiteral("lblID_Beneficiario");
    // The checks of the guide's lists: each runs when its page is left and
    // counts only in a full check with Externos.
    QList<TCheckGuia> FExternos;
    // The item guard's text before the messages, and whether it counts the lists.
    QString FMensagemGuardaItem = QStringLiteral("Por favor corriga as informações da guia, antes de incluir itens:");
    bool FGuardaItemExternos = true;
    // The F4 searches of insert and update (the contratado's is the base's).
    virtual void BindFinders() {}
    // After the guide is opened, before the view shows (lists, read-only state).
    virtual void Aberta(TCRUDOperation) {}
    // A page the user left in insert or update mode of a screen with lists
    // (the lists' checks are the base's).
    virtual void PaginaDeixada(QWidget *) {}
    // The checks of the guide's lists, each at its label.
    void ReportExternos();
    // The guide's procedure list on "tbsProcedimentos": its item guard leaves
    // the list's own messages out, its check runs when the page is left and
    // after an item is added.
    void DefineProcedimentos(TfrmItensPresenter &Lista);
    // F4 in an edit of insert and update runs Acao (the binding goes with the handlers).
    void LigaF4(const QString &Control, std::function<void()> Acao);
    // F4 in these CID edits opens the CID-10 finder.
    void LigaCIDs(const QStringList &Controls);
    // "Auto Somar Itens" sums the stored items into the totals, in insert and update.
    void LigaSomar(QToolButton *Botao, TCRUDOperation Mode);
    // Fills the combo of a field from a code list (Codigo, Descricao).
    void Lookup(const QString &Control, Dataset &Lista, const QString &Chave = QStringLiteral("Codigo"),
                const QString &Mostra = QStringLiteral("Descricao"));
    // Fills the combo of a field from a code list the presenter keeps.
    void Lista(const QString &Control, std::unique_ptr<TdmBaseInternalDataset> Lista);
    TField &Campo(const QString &Nome) const;
    // The finder of a provider field of the guide (the field's name gives the role).
    static void ChamaFindPrestador(QObject *Sender, const QString &Default);

private:
    void BindHandlers(bool On);
    void CartaoAoSair();
    void ProcuraContratado();
    void GravaEVisualiza();
    void Grava();
    bool CloseCheck(int Result);
    void Ativada();
    int Run(TCRUDOperation Mode);
    void Report(const TCheckGuia &c);
    // A code of the control's list that the guide's TISS version does not accept, named with the version.
    QString CheckCodigoDaVersao(const QString &Control) const;
    void Guarda(bool Externos, const QString &Mensagem);
    // The full check; Texto (when given) gets the messages that make it
    // fail, taken before the focus moves to the first error.
    bool Confere(bool Externos, QString *Texto);
    void PaginaMudou(int Index);

    std::unique_ptr<TdmGUIA> FModel;
    std::unique_ptr<TdmInternalVersaoTiss> FVersaoTiss;
    std::vector<std::unique_ptr<TdmBaseInternalDataset>> FListas;
    std::unique_ptr<TfrmGuiaBaseCRUDView> FView;
    std::unique_ptr<TTeclaF4> FF4Contratado;
    std::vector<std::unique_ptr<TTeclaF4>> FF4;
    // The guard stored the new guide; the user has not saved it.
    bool FGuardada = false;
    // A full check is running: a page change it makes runs no page's checks.
    bool FChecando = false;
    QPointer<QWidget> FPaginaAtual;
    QMetaObject::Connection FPaginas;
};
