#pragma once
// What every item screen of a guide shares (procedure, expense lines): the
// detail screen's operations, checks and close rule on a guide line, the
// line total and the prefill of a value from earlier lines.

#include "platform/Currency.h"
#include "screens/guides/ufrmDetalheCRUDPresenter.h"
#include "screens/guides/ufrmGuiaBaseCRUDView.h"
#include "screens/guides/ufrmItensGuiaPresenter.h"

class TdmGUIA_ITEM;

// The line total: quantity times unit value rounded half up to the two
// decimals of the message's valorTotal; an empty operand counts as 0.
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

class TfrmGuiaItemBaseCRUDPresenter : public TItemCRUDPresenter, public TfrmDetalheCRUDPresenter {
public:
    TfrmGuiaItemBaseCRUDPresenter(int aID_GUIA, const QString &aTIPO_GUIA, std::unique_ptr<TdmGUIA_ITEM> Model,
                                  std::unique_ptr<TfrmGuiaItemBaseCRUDView> View);
    ~TfrmGuiaItemBaseCRUDPresenter() override;

    void InsertNew() override;
    void Update(int aID_GUIA_ITEM) override;
    void Delete(int aID_GUIA_ITEM) override;
    void Show(int aID_GUIA_ITEM) override;

    TdmGUIA_ITEM &Model() const;
    TfrmGuiaItemBaseCRUDView &View() const { return FView; }

protected:
    // The line stored by the guard and left unsaved goes, with its team.
    void RemoveGuardado() override;
    void Lookup(const QString &Control, Dataset &Lista, const QString &Chave = QStringLiteral("Codigo"),
                const QString &Mostra = QStringLiteral("Descricao"));
    // VALOR_TOTAL from the quantity field and VALOR_UNITARIO.
    void CalculaTotal(const QString &CampoQuantidade);
    // Entering a value field while it is 0: the newest value of the same procedure.
    void PrefillValor(const QString &Controle, const QString &Coluna, const QString &Via, const QString &Tecnica);
    int FID_Guia;
};
