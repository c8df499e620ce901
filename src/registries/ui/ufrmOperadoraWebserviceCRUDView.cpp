/*
 * Edits one web-service endpoint of an insurer in a modal screen. The view declares the fields;
 * the presenter owns the endpoint module, opens the row by insurer and service, binds the field
 * checks for insert and update, and runs the dialog. CloseCheck decides whether the dialog may
 * close, and its result then goes to Grava, which posts or cancels the pending row. Delete acts on
 * the dataset directly after an accepted dialog, and showing writes nothing.
 */
#include "registries/ui/ufrmOperadoraWebserviceCRUDView.h"

#include "registries/udmOperadoraWebservice.h"
#include "ui/uDataSource.h"
#include "ui/uRegistroTelas.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

static const TRegistroTela<TfrmOperadoraWebserviceCRUDView> registro("TfrmOperadoraWebserviceCRUDView");

TfrmOperadoraWebserviceCRUDView::TfrmOperadoraWebserviceCRUDView(QWidget *parent) : TfrmTemplateCRUDView(parent)
{
    setObjectName(QStringLiteral("frmOperadoraWebserviceCRUDView"));
    setWindowTitle(QStringLiteral("Cadastro de Webservice da Operadora"));
    Declare({
        {.caption = QStringLiteral(" Webservice"),
         .fields = {
             {.caption = QStringLiteral("Operadora:"), .control = QStringLiteral("dbtxtOPERADORA"),
              .column = QStringLiteral("OPERADORA"), .kind = TFieldKind::fkDisplay},
             {.caption = QStringLiteral("Serviço:"), .control = QStringLiteral("edSERVICO"),
              .column = QStringLiteral("SERVICO"), .kind = TFieldKind::fkLookup, .required = true},
             {.caption = QStringLiteral("Endereço:"), .control = QStringLiteral("edENDERECO"),
              .column = QStringLiteral("ENDERECO"), .required = true, .width = 60},
             {.caption = QStringLiteral("Observação:"), .control = QStringLiteral("edOBSERVACAO"),
              .column = QStringLiteral("OBSERVACAO"), .kind = TFieldKind::fkMemo,
              .hint = QStringLiteral("Um cabeçalho HTTP por linha: Nome=valor")},
             {.caption = QStringLiteral("Usuário:"), .control = QStringLiteral("edUSER_NAME"),
              .column = QStringLiteral("USER_NAME")},
             {.caption = QStringLiteral("Senha:"), .control = QStringLiteral("edUSER_PASSWORD"),
              .column = QStringLiteral("USER_PASSWORD")},
         }},
    });
    // The field is sent as headers: the clerk reads how beside it, not only in its tip.
    if (QWidget *memo = Control(QStringLiteral("edOBSERVACAO"))) {
        if (auto *grade = qobject_cast<QGridLayout *>(memo->parentWidget()->layout())) {
            int linha = 0, coluna = 0, linhas = 0, colunas = 0;
            // The position has to be read while the memo is still in the grid, since removing it
            // loses its index. A memo at column 1 spanning 3 columns ends up in column 1 alone,
            // with the note in column 2.
            grade->getItemPosition(grade->indexOf(memo), &linha, &coluna, &linhas, &colunas);
            // The memo, last of its row, had the rest of it: it keeps one column, the note the next.
            grade->removeWidget(memo);
            grade->addWidget(memo, linha, coluna);
            colunas = 1;
            auto *nota = new QLabel(QStringLiteral("Um cabeçalho HTTP por linha: Nome=valor"), memo->parentWidget());
            nota->setObjectName(QStringLiteral("lblOBSERVACAO_Nota"));
            nota->setWordWrap(true);
            grade->addWidget(nota, linha, coluna + colunas, Qt::AlignTop | Qt::AlignLeft);
        }
    }
    if (auto *senha = qobject_cast<QLineEdit *>(Control(QStringLiteral("edUSER_PASSWORD")))) {
        // The typed characters are masked, and the field offers no context menu.
        senha->setEchoMode(QLineEdit::Password);
        senha->setContextMenuPolicy(Qt::NoContextMenu);
    }
    setFirstControl(Control(QStringLiteral("edSERVICO")));
}

TfrmOperadoraWebserviceCRUDPresenter::TfrmOperadoraWebserviceCRUDPresenter(int aID_Operadora)
    : FModel(std::make_unique<TdmOperadoraWebservice>()), FView(std::make_unique<TfrmOperadoraWebserviceCRUDView>())
{
    // The insurer's key is given to the module before any row is opened or inserted.
    FModel->FID_Operadora = aID_Operadora;
    FView->dsCadastro->SetDataSet(&FModel->DataSet());
    QStringList nomes;
    FModel->PovoarListaServico(nomes);
    TLookupList servicos;
    // The service name serves as both members of the lookup pair, so no separate code is kept for
    // it.
    for (const QString &n : nomes) servicos.append({n, n});
    FView->SetLookupList(QStringLiteral("edSERVICO"), servicos);
    // The handler holds this presenter. FView is declared after FModel and so destroyed first,
    // which means the view does not outlive the objects its handlers use.
    FView->SetCloseCheck([this](int r) { return CloseCheck(r); });
}

TfrmOperadoraWebserviceCRUDPresenter::~TfrmOperadoraWebserviceCRUDPresenter() = default;

void TfrmOperadoraWebserviceCRUDPresenter::BindHandlers(bool On)
{
    // Clearing first keeps checks from an earlier binding from staying on when the screen is shown
    // or used for a delete.
    FView->ClearHandlers();
    if (!On) return;
    FView->SetFieldCheck(QStringLiteral("edSERVICO"), [this] { return FModel->CheckSERVICO(); });
    FView->SetFieldCheck(QStringLiteral("edENDERECO"), [this] { return FModel->CheckENDERECO(); });
    FView->SetFieldCheck(QStringLiteral("edOBSERVACAO"), [this] { return FModel->CheckOBSERVACAO(); });
    FView->SetFieldCheck(QStringLiteral("edUSER_NAME"), [this] { return FModel->CheckUSER_NAME(); });
    FView->SetFieldCheck(QStringLiteral("edUSER_PASSWORD"), [this] { return FModel->CheckUSER_PASSWORD(); });
}

// Returns true when the dialog may close with this result. Showing closes freely, and a delete
// needs the prompt confirmed only when accepted. For insert and update, OK with changes must pass
// the commit of the focused field and then CheckModel, while cancelling changes needs
// CancelUpdates to agree.
bool TfrmOperadoraWebserviceCRUDPresenter::CloseCheck(int Result)
{
    const TCRUDOperation m = FView->CRUDOperation();
    if (m == TCRUDOperation::doShow) return true;
    if (m == TCRUDOperation::doDelete) return Result != QDialog::Accepted || FView->DeletePrompt();
    const bool alterado = FView->Modified();
    if (Result == QDialog::Accepted) {
        // An untouched screen closes on OK without a check here; Grava checks the model again
        // before it posts.
        if (!alterado) return true;
        if (!FView->CommitFocused()) return false;
        // Every field shows its message, so the user sees why OK is refused.
        FView->RunFieldChecks();
        // The text from CheckModel decides: empty lets the screen close, anything else is shown
        // and keeps it open with the user's input.
        const QString erros = FModel->CheckModel();
        if (!erros.isEmpty()) FView->MostraRecusa(erros);
        return erros.isEmpty();
    }
    return !alterado || FView->CancelUpdates();
}

int TfrmOperadoraWebserviceCRUDPresenter::Run(TCRUDOperation Mode)
{
    // The operation is set before exec because CloseCheck reads it back from the view to choose
    // its rules.
    FView->setCRUDOperation(Mode);
    return FView->exec();
}

void TfrmOperadoraWebserviceCRUDPresenter::Grava(int Result)
{
    // An OK without changes closes the screen; it never stores an incomplete row.
    if (Result == QDialog::Accepted && FModel->CheckModel().isEmpty()) FModel->DataSet().Post();
    else FModel->DataSet().Cancel();
}

void TfrmOperadoraWebserviceCRUDPresenter::InsertNew()
{
    // The dataset must be open before Insert can start a row; the key -1 is used for that opening,
    // not for the new row.
    FModel->OpenByPrimaryKey(-1, QString());
    FModel->DataSet().Insert();
    FModel->FieldByName(QStringLiteral("ID_OPERADORA")).SetAsInteger(0);
    FModel->FieldByName(QStringLiteral("SERVICO")).SetAsString(QString());
    BindHandlers(true);
    Grava(Run(TCRUDOperation::doInsert));
}

void TfrmOperadoraWebserviceCRUDPresenter::Update(int aID_Operadora, const QString &aSERVICO)
{
    FModel->OpenByPrimaryKey(aID_Operadora, aSERVICO);
    // The row may have gone since the list was read; with nothing to edit, no screen opens.
    if (FModel->DataSet().IsEmpty()) return;
    FModel->DataSet().Edit();
    BindHandlers(true);
    Grava(Run(TCRUDOperation::doUpdate));
}

void TfrmOperadoraWebserviceCRUDPresenter::Delete(int aID_Operadora, const QString &aSERVICO)
{
    FModel->OpenByPrimaryKey(aID_Operadora, aSERVICO);
    if (FModel->DataSet().IsEmpty()) return;
    // A delete changes no field, so the checks stay unbound and the dataset is not put in edit
    // state. An accepted result has already passed the prompt in CloseCheck.
    BindHandlers(false);
    if (Run(TCRUDOperation::doDelete) == QDialog::Accepted) FModel->DataSet().Delete();
}

void TfrmOperadoraWebserviceCRUDPresenter::Show(int aID_Operadora, const QString &aSERVICO)
{
    FModel->OpenByPrimaryKey(aID_Operadora, aSERVICO);
    BindHandlers(false);
    // The result is dropped, as there is no pending row to post or cancel.
    Run(TCRUDOperation::doShow);
}
