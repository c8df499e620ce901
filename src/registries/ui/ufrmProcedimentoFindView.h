#pragma once
// "Consultar Procedimento": the procedures of one table; on the large
// tables (materials, medications) a search of one or two characters reads
// its rows from the database first. Also the procedure-table finder and the
// F4 search of the procedure-code fields of the guide and annex screens.

#include "registries/udmProcedimento.h"
#include "ui/ufrmTemplateFindView.h"

#include <QPointer>
#include <memory>

class TdmInternalTabelaProcedimento;

class TfrmProcedimentoFindView : public TfrmTemplateFindView {
    Q_OBJECT
public:
    explicit TfrmProcedimentoFindView(QWidget *parent = nullptr);
    ~TfrmProcedimentoFindView() override;

    // The table of the finder, when its rows are empty.
    QString FTabela;

protected:
    void FormShow() override;
    void TrocaLinhas(const QString &Texto) override;

private:
    void PesquisaNoBanco();
    // The rows of the table whose text or code holds Texto, shown in the finder.
    void LeDoBanco(const QString &Tabela, const QString &Texto, Dataset *Atual);
    std::unique_ptr<TdmProcedimento> FPesquisa;   // rows read by the search
    QPointer<Dataset> FOriginal;                  // the rows the finder was given
    std::unique_ptr<TdmProcedimento> FProprio;    // rows of a finder opened by class name
};

class TfrmProcedimentoFindPresenter {
public:
    TfrmProcedimentoFindPresenter(const QString &tabela, const QString &Default, const QString &StartValue);
    ~TfrmProcedimentoFindPresenter();

    // Shows the finder modally; both empty without a choice.
    void getCodigoProcedimento(TCodigoProcedimento &Codigo);

    TdmProcedimento &Model() const { return *FModel; }
    TfrmProcedimentoFindView &View() const { return *FView; }

private:
    std::unique_ptr<TdmProcedimento> FModel;
    std::unique_ptr<TfrmProcedimentoFindView> FView;
};

// "Consultar Tabela de Procedimento".
class TfrmTabelaProcedimentoFindPresenter {
public:
    TfrmTabelaProcedimentoFindPresenter();
    ~TfrmTabelaProcedimentoFindPresenter();

    // Shows the finder modally: the chosen code, empty without a choice.
    QString getCodigo();

    TfrmTemplateFindView &View() const { return *FView; }

private:
    std::unique_ptr<TdmInternalTabelaProcedimento> FModel;
    std::unique_ptr<TfrmTemplateFindView> FView;
};

// F4 or a typed letter in a procedure-code edit of a guide, item or annex.
void ChamaFindProcedimento(QObject *Sender, const QString &Default);
