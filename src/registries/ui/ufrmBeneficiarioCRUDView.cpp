/*
 * Edits, shows or deletes one beneficiary record in a modal form. The presenter owns the data
 * module and the view and ties them together through data sources. An operation opens the row,
 * sets the dataset state, binds the field checks when the user may type, sets the view's operation
 * and runs the dialog. Inserts and updates end in Grava, which posts or cancels. The plan combo
 * needs a step of its own: GravaPlano copies its text into the field before the plan is checked
 * and before an accepted form closes.
 */
#include "registries/ui/ufrmBeneficiarioCRUDView.h"

#include "core/uGlobal.h"
#include "platform/Notify.h"
#include "registries/ui/uFindersCadastro.h"
#include "registries/udmBeneficiario.h"
#include "registries/udmOperadora.h"
#include "ui/uDataSource.h"
#include "ui/uLimitesTela.h"
#include "ui/uRegistroTelas.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

static const TRegistroTela<TfrmBeneficiarioCRUDView> registro("TfrmBeneficiarioCRUDView");

namespace {
// The captions hold accented letters, so the literals are read as UTF-8.
QString S(const char *t) { return QString::fromUtf8(t); }
} // namespace

TfrmBeneficiarioCRUDView::TfrmBeneficiarioCRUDView(QWidget *parent) : TfrmTemplateCRUDView(parent)
{
    setObjectName(QStringLiteral("frmBeneficiarioCRUDView"));
    setWindowTitle(QStringLiteral("Cadastro de Beneficiario"));
    // Declare comes before the calls to Control below, which look the controls up by the names
    // given here. The insurer's name beside the code reads from dsOperadora, a second source that
    // the presenter binds to the model's insurer dataset.
    Declare({
        {.caption = QStringLiteral(" Beneficiário"),
         .fields = {
             {.caption = S("OID:"), .control = S("edID_BENEFICIARIO"), .column = S("ID_BENEFICIARIO"),
              .kind = TFieldKind::fkDisplay, .width = 10},
             {.caption = S("Operadora:"), .control = S("edOPE_CODIGO"), .column = S("OPE_CODIGO"), .required = true,
              .finder = true, .width = 16, .maxLength = 14},
             {.control = S("edDescOperadora"), .column = S("NOME_FANTASIA"), .kind = TFieldKind::fkDisplay,
              .source = S("dsOperadora"), .beside = true},
             {.caption = S("Número Carteira:"), .control = S("edNUMERO_CARTEIRA"), .column = S("NUMERO_CARTEIRA"),
              .required = true},
             {.caption = S("Nome:"), .control = S("edNOME"), .column = S("NOME"), .required = true},
             {.caption = S("Nome Social:"), .control = S("edNOME_SOCIAL"), .column = S("NOME_SOCIAL")},
             {.caption = S("Plano:"), .control = S("cbPLANO"), .column = S("PLANO"), .kind = TFieldKind::fkLookup,
              .required = true, .width = 40},
             {.caption = S("Sexo:"), .control = S("cbSEXO"), .column = S("SEXO"), .kind = TFieldKind::fkLookup,
              .required = true, .lookup = {{S("M"), S("M")}, {S("F"), S("F")}}, .width = 4},
             {.caption = S("Data de Nascimento:"), .control = S("edDATA_NASCIMENTO"), .column = S("DATA_NASCIMENTO"),
              .width = 12},
             {.caption = S("Data de Validade:"), .control = S("edVALIDADE_CARTEIRA"),
              .column = S("VALIDADE_CARTEIRA"), .width = 12},
             {.caption = S("Cartão Nacional Saúde:"), .control = S("edNUMERO_CNS"), .column = S("NUMERO_CNS"),
              .width = 18},
             {.caption = S("Nome do Titular:"), .control = S("edNOME_TITULAR"), .column = S("NOME_TITULAR")},
             {.caption = S("Nome da Empresa:"), .control = S("edNOME_EMPRESA"), .column = S("NOME_EMPRESA")},
             {.caption = S("Telefone :"), .control = S("edTELEFONE"), .column = S("TELEFONE"), .width = 16,
              .hint = S("Exemplos: (11)98765-4321 ou (11)03333-4444")},
         }},
    });

    // The plan is free text: the combo offers the plans already stored.
    cbPLANO = qobject_cast<QComboBox *>(Control(S("cbPLANO")));
    // With NoInsert, pressing Enter on a typed plan does not add it to the list; the text reaches
    // the record through GravaPlano.
    cbPLANO->setEditable(true);
    cbPLANO->setInsertPolicy(QComboBox::NoInsert);
    {
        // This module serves just to fill the list and is gone at the end of the block. Blank
        // plans are skipped, and each pair holds the plan twice because the stored value is the
        // text shown.
        TdmBeneficiario planos;
        planos.OpenComboBoxPlanos(false);
        TLookupList itens;
        for (planos.DataSet().First(); !planos.DataSet().Eof(); planos.DataSet().Next()) {
            const QString plano = planos.FieldByName(S("PLANO")).AsString();
            if (!plano.trimmed().isEmpty()) itens.append({plano, plano});
        }
        SetLookupList(S("cbPLANO"), itens);
    }
    // A stored plan that is not in the list still shows.
    if (TDBFieldLink *link = FieldLinkOf(cbPLANO))
        connect(link, &TDBFieldLink::changed, cbPLANO, [this, link] {
            // The comparison leaves the combo alone when it already shows the value, since setting
            // the text again would move the cursor while the user types. Without a field the combo
            // is emptied.
            TField *f = link->Field();
            const QString valor = f ? f->AsString() : QString();
            if (cbPLANO->currentText() != valor) cbPLANO->setEditText(valor);
        });
    // Digits are accepted and nothing else; the star lets the edit be empty too. The edit is the
    // validator's parent and deletes it.
    if (auto *e = qobject_cast<QLineEdit *>(Control(S("edNUMERO_CNS"))))
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(S("[0-9]*")), e));
    // This is the default start; Insere moves it when the card or the insurer is already known.
    setFirstControl(Control(S("edOPE_CODIGO")));
}

void TfrmBeneficiarioCRUDView::GravaPlano()
{
    // Nothing is written without a field, outside editing, or when the field already holds the
    // text. The field check and CloseCheck can therefore both call this for one plan, and the
    // second call changes nothing.
    TDBFieldLink *link = FieldLinkOf(cbPLANO);
    TField *f = link ? link->Field() : nullptr;
    if (!f || !dsCadastro->Editing() || f->AsString() == cbPLANO->currentText()) return;
    f->SetAsString(cbPLANO->currentText());
}

void TfrmBeneficiarioCRUDView::FormShow()
{
    // The first control is read before the base FormShow runs and gets the focus as the last step,
    // after the checks of a stored record.
    QWidget *primeiro = FirstControl();
    TfrmTemplateCRUDView::FormShow();
    AjustaEditsLookups({Control(S("edNUMERO_CNS")), Control(S("edVALIDADE_CARTEIRA")), Control(S("edNOME_TITULAR")),
                        Control(S("edNOME_SOCIAL")), Control(S("edNOME_EMPRESA")), Control(S("edTELEFONE")),
                        Control(S("edDATA_NASCIMENTO"))},
                       {});
    // A stored record shows its messages at once.
    if (Dataset *ds = dsCadastro->DataSet(); ds && ds->State() == DatasetState::dsEdit) {
        RunFieldChecks();
        SaveRecords();
    }
    if (primeiro) primeiro->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- presenter

TfrmBeneficiarioCRUDPresenter::TfrmBeneficiarioCRUDPresenter()
    : FModel(std::make_unique<TdmBeneficiario>()), FView(std::make_unique<TfrmBeneficiarioCRUDView>())
{
    // The view's sources point into datasets owned by FModel. FModel is declared before FView, so
    // the view is destroyed first and its sources do not outlive the data.
    FView->dsCadastro->SetDataSet(&FModel->DataSet());
    FView->BindDataSource(S("dsOperadora"), &FModel->DatasetOperadora());
    // The callback holds this presenter, so the presenter must live for as long as the view may
    // ask to close.
    FView->SetCloseCheck([this](int r) { return CloseCheck(r); });
    // Its card, names and phone go into every message: a character XML cannot carry is refused where it is typed.
    SetLimiteCampo(*FView, LimitesDoModulo(*FModel));
}

// The limits are taken off while both the view and the model still exist, because the members are
// destroyed after this body.
TfrmBeneficiarioCRUDPresenter::~TfrmBeneficiarioCRUDPresenter() { SetLimiteCampo(*FView, nullptr); }

void TfrmBeneficiarioCRUDPresenter::BindHandlers(bool On)
{
    // Old handlers are cleared first, so each call starts from none. Show and Delete pass false
    // and stop here, leaving the form without finder or field checks.
    FView->ClearHandlers();
    if (!On) return;
    FView->SetFinder(S("edOPE_CODIGO"), &ChamaFindOperadora);
    // In the order of the screen; sex and insurer belong to the complete check too.
    FView->SetFieldCheck(S("edOPE_CODIGO"), [this] { return FModel->CheckOperadoraByCodigo(); }, S("lblOPE_CODIGO"));
    FView->SetFieldCheck(S("edNUMERO_CARTEIRA"), [this] { return FModel->CheckNUMERO_CARTEIRA(); });
    FView->SetFieldCheck(S("edNOME"), [this] { return FModel->CheckNOME(); });
    // The combo's text is stored first because CheckPLANO reads the model, which would otherwise
    // still hold the previous plan.
    FView->SetFieldCheck(S("cbPLANO"), [this] {
        FView->GravaPlano();
        return FModel->CheckPLANO();
    });
    FView->SetFieldCheck(S("cbSEXO"), [this] { return FModel->CheckSEXO(); });
    FView->SetFieldCheck(S("edDATA_NASCIMENTO"), [this] { return FModel->CheckDATA_NASCIMENTO(); });
    FView->SetFieldCheck(S("edVALIDADE_CARTEIRA"), [this] { return FModel->CheckVALIDADE_CARTEIRA(); });
    FView->SetFieldCheck(S("edNUMERO_CNS"), [this] { return FModel->CheckNUMERO_CNS(); });
    FView->SetFieldCheck(S("edNOME_TITULAR"), [this] { return FModel->CheckNOME_TITULAR(); });
    FView->SetFieldCheck(S("edNOME_EMPRESA"), [this] { return FModel->CheckNOME_EMPRESA(); });
    FView->SetFieldCheck(S("edTELEFONE"), [this] { return FModel->CheckTELEFONE(); });
}

bool TfrmBeneficiarioCRUDPresenter::CloseCheck(int Result)
{
    // Accepting an insert or update must first bring the typed data into the record. The focused
    // control is committed, and a refusal returns false at once; then the plan is stored, and last
    // the standard check runs on the complete record. A cancelled form, a display or a deletion
    // goes straight to the standard check.
    const TCRUDOperation m = FView->CRUDOperation();
    if ((m == TCRUDOperation::doInsert || m == TCRUDOperation::doUpdate) && Result == QDialog::Accepted) {
        if (!FView->CommitFocused()) return false;
        FView->GravaPlano();
    }
    return FView->StandardCloseCheck(Result);
}

bool TfrmBeneficiarioCRUDPresenter::Grava(int Result)
{
    // Any result but Accepted discards the pending insert or edit and reports false. After Post,
    // success needs both a row still present and no change left pending: a dataset with one row
    // and a ChangeCount of 1 is still a failure.
    if (Result != QDialog::Accepted) {
        FModel->DataSet().Cancel();
        return false;
    }
    FModel->DataSet().Post();
    // A row the database refused is dropped by the base module.
    return !FModel->DataSet().IsEmpty() && FModel->DataSet().ChangeCount() == 0;
}

void TfrmBeneficiarioCRUDPresenter::Insere(const QString &Numero_Carteira, const QString &Operadora, bool ComParametros)
{
    // Key -1 is used to open the dataset without loading a beneficiary, as Insert needs an open
    // dataset. The new row carries ID_BENEFICIARIO 0 until it is saved.
    FModel->OpenByPrimaryKey(-1);
    FModel->DataSet().Insert();
    FModel->FieldByName(S("ID_BENEFICIARIO")).SetAsInteger(0);
    if (ComParametros) {
        FModel->FieldByName(S("NUMERO_CARTEIRA")).SetAsString(Numero_Carteira);
        FModel->FieldByName(S("OPE_CODIGO")).SetAsString(Operadora);
        // The insurer is looked up here because the handlers are not bound yet; the result is not
        // used, and the same check is bound to the edit below.
        FModel->CheckOperadoraByCodigo();
        // The cursor starts at the first thing still to be filled in. A given card number leads to
        // the plan, an insurer alone leads to the card number, and with neither the start stays on
        // the insurer code.
        if (!Numero_Carteira.isEmpty()) FView->setFirstControl(FView->cbPLANO);
        else if (!Operadora.isEmpty()) FView->setFirstControl(FView->Control(S("edNUMERO_CARTEIRA")));
    }
    BindHandlers(true);
    FView->setCRUDOperation(TCRUDOperation::doInsert);
}

void TfrmBeneficiarioCRUDPresenter::InsertNew()
{
    Insere(QString(), QString(), false);
    Grava(FView->exec());
}

int TfrmBeneficiarioCRUDPresenter::InsertNewParameter(const QString &Numero_Carteira, const QString &Operadora)
{
    Insere(Numero_Carteira, Operadora, true);
    // The key is read after Grava has succeeded; a cancelled or refused insert gives 0.
    if (!Grava(FView->exec())) return 0;
    return FModel->FieldByName(S("ID_BENEFICIARIO")).AsInteger();
}

void TfrmBeneficiarioCRUDPresenter::Update(int aID_BENEFICIARIO)
{
    FModel->OpenByPrimaryKey(aID_BENEFICIARIO);
    // A key with no row ends here, before the form is shown. Edit needs a current row, and it must
    // run before exec so that FormShow sees the dsEdit state and runs the checks.
    if (FModel->DataSet().IsEmpty()) return;
    FModel->DataSet().Edit();
    BindHandlers(true);
    FView->setCRUDOperation(TCRUDOperation::doUpdate);
    Grava(FView->exec());
}

void TfrmBeneficiarioCRUDPresenter::Show(int aID_BENEFICIARIO)
{
    FModel->OpenByPrimaryKey(aID_BENEFICIARIO);
    BindHandlers(false);
    FView->setCRUDOperation(TCRUDOperation::doShow);
    FView->exec();
}

void TfrmBeneficiarioCRUDPresenter::Delete(int aID_BENEFICIARIO)
{
    FModel->OpenByPrimaryKey(aID_BENEFICIARIO);
    if (FModel->DataSet().IsEmpty()) return;
    BindHandlers(false);
    FView->setCRUDOperation(TCRUDOperation::doDelete);
    if (FView->exec() != QDialog::Accepted) return;
    // The user confirms first, then the record is tested for use elsewhere. A non-empty reason is
    // shown as an error and the row stays; Delete runs just when the reason is empty.
    if (const QString motivo = TdmBeneficiario::MotivoEmUso(aID_BENEFICIARIO); !motivo.isEmpty()) {
        Notify::error(AppTitle(), motivo);
        return;
    }
    FModel->DataSet().Delete();
}
