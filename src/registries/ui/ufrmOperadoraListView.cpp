/*
 * Lists the insurers of a module that the view owns and sends insert, change and delete to the
 * insurer's edit presenter. The three buttons share one handler, which tells them apart by object
 * name, runs the modal screen and then reads the list again.
 */
#include "registries/ui/ufrmOperadoraListView.h"

#include "registries/ui/ufrmOperadoraCRUDView.h"
#include "registries/udmOperadora.h"
#include "ui/uDataSource.h"
#include "ui/uRegistroTelas.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

static const TRegistroTela<TfrmOperadoraListView> registro("TfrmOperadoraListView");

TfrmOperadoraListView::TfrmOperadoraListView(QWidget *parent)
    : TfrmTemplateLista(parent), FModel(std::make_unique<TdmOperadora>())
{
    setObjectName(QStringLiteral("frmOperadoraListView"));
    setWindowTitle(QStringLiteral("Lista de Operadoras"));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The wait cursor is an application-wide stack, so it must be restored on the failure path too
    // before the exception goes on.
    try {
        FModel->OpenAll(true);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    dsLista->SetDataSet(&FModel->DataSet());
    AddColumn(QStringLiteral("ATIVO"), QStringLiteral("ATIVO"), Qt::AlignLeft, true, 50);
    AddColumn(QStringLiteral("A.N.S."), QStringLiteral("REGISTRO_ANS"));
    AddColumn(QStringLiteral("Nome Fantasia"), QStringLiteral("NOME_FANTASIA"));
    AddColumn(QStringLiteral("C.N.P.J."), QStringLiteral("CNPJ"));
    AddColumn(QStringLiteral("SITE"), QStringLiteral("SITE"));
    pnlFilters->setVisible(false);
    for (QPushButton *b : {btnIncluir, btnAlterar, btnExcluir})
        connect(b, &QPushButton::clicked, this, [this, b] { Click(b->objectName()); });
}

TfrmOperadoraListView::~TfrmOperadoraListView()
{
    // FModel is destroyed before the base class part that holds dsLista, so the source lets go of
    // the dataset first.
    dsLista->SetDataSet(nullptr);
}

void TfrmOperadoraListView::UpdateButtons()
{
    // Change and delete act on the current row: the search may show none.
    const Dataset &ds = FModel->DataSet();
    btnIncluir->setEnabled(true);
    btnAlterar->setEnabled(ds.Active() && !ds.IsEmpty());
    btnExcluir->setEnabled(btnAlterar->isEnabled());
}

void TfrmOperadoraListView::Click(const QString &Botao)
{
    Dataset &ds = FModel->DataSet();
    // The key is taken before any screen opens; -1 stands for no current row, which still allows
    // an insert but ends a change or delete at once.
    const int id = ds.Active() && !ds.IsEmpty() ? ds.FieldByName(QStringLiteral("ID_OPERADORA")).AsInteger() : -1;
    {
        TfrmOperadoraCRUDPresenter p;
        if (Botao == QLatin1String("btnIncluir")) p.InsertNew();
        else if (id < 0) return;
        else if (Botao == QLatin1String("btnAlterar")) p.Update(id);
        else if (Botao == QLatin1String("btnExcluir")) p.Delete(id);
    }
    // The edit presenter is already destroyed here, so the list is read again after its work has
    // ended, even when the user cancelled.
    ReabrirLista();
    FModel->SetupFields();
}
