#pragma once
// What the two dental screens (odontologia guide, dental treatment
// request) share on the guide pattern: the pages "Procedimentos" and
// "Anexo Situação Inicial" with the tooth chart, its legend and state
// menu, the state painting of every mode but delete, the item check that
// the item guard leaves out, and ShowSI, which shows the annex page alone
// and read-only (the annex lot manager uses it).

#include "screens/guides/ufrmGuiaBaseCRUDView.h"

class QToolButton;
class TfrmItensPresenter;
class TOdontogramaGuia;

namespace DeclDental {
// The sections of the annex page around the chart.
QList<TSectionDecl> SecoesAnexo(const QString &Pagina);
} // namespace DeclDental

class TfrmGuiaDentalBaseCRUDView : public TfrmGuiaBaseCRUDView {
    Q_OBJECT
public:
    // PaginaGeral: caption of the first page; Itens: caption of the item list label.
    TfrmGuiaDentalBaseCRUDView(const QString &Caption, const QString &Name, const QList<TSectionDecl> &Secoes,
                               const QString &PaginaGeral, const QString &Itens, QWidget *parent = nullptr);

    QWidget *tbsGeral = nullptr;
    QWidget *tbsProcedimentos = nullptr;
    QWidget *tbsAnexo = nullptr;
    QLabel *lblITENS = nullptr;
    QWidget *pnlItens = nullptr;          // where the procedure list goes
    QLabel *lblANEXO_DENTES = nullptr;
    QWidget *pnlOdontograma = nullptr;
    QWidget *pnlStatus = nullptr;
    QToolButton *btnCalcularProcedimentos = nullptr;

    static const QString &PaginaProcedimentos();
    static const QString &PaginaAnexo();
};

class TfrmGuiaDentalBaseCRUDPresenter : public TfrmGuiaBaseCRUDPresenter {
public:
    TfrmGuiaDentalBaseCRUDPresenter(std::unique_ptr<TdmGUIA> Model, std::unique_ptr<TfrmGuiaDentalBaseCRUDView> View);
    ~TfrmGuiaDentalBaseCRUDPresenter() override;

    // Only the annex page, read-only, with the stored states.
    void ShowSI(int aID_GUIA);

    TfrmGuiaDentalBaseCRUDView &DentalView() const;
    TOdontogramaGuia &Odontograma() const { return *FOdontograma; }
    TfrmItensPresenter &Procedimentos() const { return *FItensGuiaProcedimento; }

protected:
    void Aberta(TCRUDOperation Mode) override;
    // The procedure list of the screen on pnlItens, kept by the presenter.
    void DefineProcedimentos(std::unique_ptr<TfrmItensPresenter> Lista);

private:
    std::unique_ptr<TOdontogramaGuia> FOdontograma;
    std::unique_ptr<TfrmItensPresenter> FItensGuiaProcedimento;
    bool FSomenteSI = false;
};
