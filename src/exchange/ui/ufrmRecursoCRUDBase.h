#pragma once
// What the appeal edit screens share (the appeal, an appealed guide, an
// appealed item, a defence): a view of declared fields with its tab pages
// in a titled panel, and the presenter of one operation with the checks
// run when a field is left, the full check in the screen's order, the
// close rule (delete asks first; a refused save keeps the screen), the
// guard that stores a new record before its embedded lists take a row,
// and the removal of a record the guard stored and the user left unsaved.

#include "screens/guides/ufrmGuiaBaseCRUDView.h"
#include "screens/guides/ufrmGuiaItemBaseCRUD.h"
#include "screens/guides/ufrmItensGuiaPresenter.h"

#include <QPointer>
#include <QSet>
#include <memory>
#include <vector>

class TdmBaseDataAccess;
class TdmBaseInternalDataset;

class TfrmRecursoCRUDView : public TfrmGuiaItemBaseCRUDView {
    Q_OBJECT
public:
    TfrmRecursoCRUDView(const QString &Caption, const QString &Name, const QList<TSectionDecl> &Secoes,
                        const QString &PrimeiroControle, QWidget *parent = nullptr);
    // A tab page of the screen, named; the first call puts the pages in a panel of that caption.
    QWidget *Pagina(const QString &Painel, const QString &Caption, const QString &Name);
    // The label atop a page whose list the full check looks at ("lblITENS" and the
    // page's name without "tbs"): a message there blocks the save, not the guard.
    QLabel *RotuloDaPagina(QWidget *Pagina, const QString &Caption);
    QGroupBox *PainelAbas = nullptr;
};

class TRecursoCRUDPresenter : public TItemCRUDPresenter {
public:
    // Chave: the record's key field (0 or empty while it was never stored).
    TRecursoCRUDPresenter(std::unique_ptr<TdmBaseDataAccess> Model, std::unique_ptr<TfrmRecursoCRUDView> View,
                          const QString &Chave);
    ~TRecursoCRUDPresenter() override;
    TRecursoCRUDPresenter(const TRecursoCRUDPresenter &) = delete;
    TRecursoCRUDPresenter &operator=(const TRecursoCRUDPresenter &) = delete;

    void InsertNew() override;
    void Update(int Chave) override;
    void Delete(int Chave) override;
    void Show(int Chave) override;

    // The full check in its order, each message at its label; then no label may carry one.
    bool FieldsOk(bool Externos = true);
    // Before an embedded list takes its first row: a record never stored
    // must pass the full check (else raises with Prefixo and the messages,
    // one a line) and is stored, staying in edit.
    void Guarda(const QString &Prefixo);

    TfrmRecursoCRUDView &View() const { return *FView; }
    TdmBaseDataAccess &ModeloBase() const { return *FModel; }

protected:
    // Opens the record of a key (-1: none, for an insert).
    virtual void Abre(int Chave) = 0;
    // After the insert: the keys and defaults of a new record.
    virtual void Novo() {}
    // Deletes the current record with what hangs below it.
    virtual void Exclui();
    // Handlers of insert and update beyond the checks (finders).
    virtual void BindExtra() {}
    // After the record is opened, before the view shows (the embedded lists).
    virtual void Aberta(TCRUDOperation) {}
    void Report(const TCheckGuia &c);
    // The checks of leaving that control, run now (a finder wrote its value).
    void ReportControl(const QString &Control);
    TField &Campo(const QString &Nome) const;
    // A lookup combo filled from a code list the presenter keeps.
    void Lista(const QString &Control, std::unique_ptr<TdmBaseInternalDataset> Lista,
               const QString &Chave = QStringLiteral("Codigo"), const QString &Mostra = QStringLiteral("Descricao"));
    // F4 in the edit runs Acao while the record is inserted or updated.
    void LigaF4(const QString &Control, std::function<void()> Acao);
    // A second record edited on the screen (the item's defence): its changes
    // count as the record's own, for the save button and the cancel prompt.
    void AcompanhaTambem(const QString &DataSourceName);

    QList<TCheckGuia> FAoSair;     // run when the control is left
    QList<TCheckGuia> FCompleto;   // the full check, in its order
    Dataset &FRegistro;
    // Rows the embedded lists store below the record at once: table, key, and
    // the condition (one parameter, the record's key) that finds them. What
    // they added while the record was edited goes when the edit is cancelled.
    struct TLinhasDaLista {
        QString Tabela;
        QString Chave;
        QString Condicao;
    };
    QList<TLinhasDaLista> FLinhasDasListas;

private:
    QList<QSet<int>> LinhasGravadas() const;
    void ExcluiLinhasNovas(const QList<QSet<int>> &Antes);
    void Executa(TCRUDOperation Mode);
    void BindHandlers(bool On);
    bool CloseCheck(int Result);
    // What is stored is shown as stored, its check refusing it: a code its
    // list no longer offers, a text longer than its editor takes.
    void MostraComoGravado();
    QStringList Retrato() const;
    bool Modificado() const;

    std::unique_ptr<TdmBaseDataAccess> FModel;
    std::unique_ptr<TfrmRecursoCRUDView> FView;
    QString FChave;
    std::vector<std::unique_ptr<TdmBaseInternalDataset>> FListas;
    QStringList FControlesLista;
    std::vector<std::pair<QString, std::function<void()>>> FTeclas;
    std::vector<std::unique_ptr<TTeclaF4>> FF4;
    bool FGuardada = false;
    QPointer<TDataSource> FOutro;
    QStringList FRetratoOutro;
    QList<QSet<int>> FLinhasAntes;   // the lists' rows when the edit began
};
