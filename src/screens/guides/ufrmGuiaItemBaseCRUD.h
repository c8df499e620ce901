#pragma once
// What every item screen of a guide shares (procedure, expense lines): one
// operation per instance, a modal view of declared fields, the checks run
// when a field is left and the full check in the screen's order, the close
// rule, the full check whenever an existing line's screen becomes active,
// the line total and the prefill of a value from earlier lines.

#include "platform/Currency.h"
#include "screens/guides/ufrmGuiaBaseCRUDView.h"
#include "screens/guides/ufrmItensGuiaPresenter.h"

class TdmGUIA_ITEM;

// The line total: quantity times unit value, exact; an empty operand counts as 0.
Currency TotalDaLinha(const TField &Quantidade, const TField &ValorUnitario);

class TfrmGuiaItemBaseCRUDView : public TfrmTemplateCRUDView {
    Q_OBJECT
public:
    TfrmGuiaItemBaseCRUDView(const QString &Caption, const QString &Name, const QList<TSectionDecl> &Secoes,
                             QWidget *parent = nullptr);
    QString FTipo_Guia;
    std::function<void()> OnActivate;

protected:
    void FormShow() override;
    void changeEvent(QEvent *event) override;
};

class TfrmGuiaItemBaseCRUDPresenter : public TItemCRUDPresenter {
public:
    TfrmGuiaItemBaseCRUDPresenter(int aID_GUIA, const QString &aTIPO_GUIA, std::unique_ptr<TdmGUIA_ITEM> Model,
                                  std::unique_ptr<TfrmGuiaItemBaseCRUDView> View);
    ~TfrmGuiaItemBaseCRUDPresenter() override;

    void InsertNew() override;
    void Update(int aID_GUIA_ITEM) override;
    void Delete(int aID_GUIA_ITEM) override;
    void Show(int aID_GUIA_ITEM) override;

    // The screen's checks in order; Externos also counts the checks of the
    // line's own lists (the team).
    bool FieldsOk(bool Externos);

    TdmGUIA_ITEM &Model() const { return *FModel; }
    TfrmGuiaItemBaseCRUDView &View() const { return *FView; }

protected:
    QList<TCheckGuia> FAoSair;       // a check run when its control is left
    QList<TCheckGuia> FCompleto;     // the full check, in its order
    QList<TCheckGuia> FExternos;     // the checks that count only with Externos
    // Handlers of insert and update beyond the checks (finders, totals).
    virtual void BindExtra() {}
    // After the line is opened, before the view shows.
    virtual void Aberta(TCRUDOperation) {}
    TField &Campo(const QString &Nome) const;
    void Lookup(const QString &Control, Dataset &Lista, const QString &Chave = QStringLiteral("Codigo"),
                const QString &Mostra = QStringLiteral("Descricao"));
    // VALOR_TOTAL from the quantity field and VALOR_UNITARIO.
    void CalculaTotal(const QString &CampoQuantidade);
    // Entering a value field while it is 0: the newest value of the same procedure.
    void PrefillValor(const QString &Controle, const QString &Coluna, const QString &Via, const QString &Tecnica);
    // Stored before its own lists took rows; removed when left unsaved.
    bool FGuardada = false;
    int FID_Guia;
    void Report(const TCheckGuia &c);

private:
    void BindHandlers(bool On);
    bool CloseCheck(int Result);
    int Run(TCRUDOperation Mode);

    std::unique_ptr<TdmGUIA_ITEM> FModel;
    std::unique_ptr<TfrmGuiaItemBaseCRUDView> FView;
};
