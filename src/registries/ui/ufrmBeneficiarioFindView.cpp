/*
 * Searches beneficiaries in a modal list and returns the chosen card number or key. The presenter
 * opens the rows of one insurer and gives the view FAbre, a callback that reopens them for a new
 * text. Opened without a presenter, the view makes its own data module in FormShow and searches
 * across insurers. FBuscado remembers the text last opened, so the same search is not run twice.
 * The finder is also registered with the data module while the program starts.
 */
#include "registries/ui/ufrmBeneficiarioFindView.h"

#include "registries/ui/ufrmBeneficiarioCRUDView.h"
#include "registries/udmBeneficiario.h"
#include "ui/uDBControls.h"
#include "ui/uDataSource.h"
#include "ui/uRegistroTelas.h"

#include <QLineEdit>
#include <QPushButton>

static const TRegistroTela<TfrmBeneficiarioFindView> registro("TfrmBeneficiarioFindView");

namespace {
// The data module's card search opens this finder.
[[maybe_unused]] const bool g_finder = [] {
    // The data module calls this function instead of naming the screen. The temporary presenter
    // lives until the card number has been returned.
    TdmBeneficiario::SetFindBeneficiario([](int StartValue, const QString &Default, const QString &Operadora) {
        return TfrmBeneficiarioFindPresenter(StartValue, Default, Operadora).getNUMERO_CARTEIRA();
    });
    return true;
}();
} // namespace

TfrmBeneficiarioFindView::TfrmBeneficiarioFindView(QWidget *parent) : TfrmTemplateFindView(parent)
{
    setObjectName(QStringLiteral("frmBeneficiarioFindView"));
    setWindowTitle(QStringLiteral("Consultar Beneficiario"));
    AddColumn(QStringLiteral("Nome"), QStringLiteral("NOME"));
    AddColumn(QStringLiteral("Plano"), QStringLiteral("PLANO"));
    AddColumn(QStringLiteral("Carteirinha"), QStringLiteral("NUMERO_CARTEIRA"));
    connect(btnIncluir, &QPushButton::clicked, this, [this] { Click(true); });
    connect(btnAlterar, &QPushButton::clicked, this, [this] { Click(false); });
    connect(dbgLista, &TSoftDBGrid::CellDblClick, this, [this] {
        Dataset *ds = dsLista->DataSet();
        // A double click needs a current row. It opens the record for display, so the list is not
        // reloaded afterwards.
        if (!ds || !ds->Active() || ds->IsEmpty()) return;
        TfrmBeneficiarioCRUDPresenter p;
        p.Show(ds->FieldByName(QStringLiteral("ID_BENEFICIARIO")).AsInteger());
        edSearchString->setFocus();
    });
}

TfrmBeneficiarioFindView::~TfrmBeneficiarioFindView() = default;

void TfrmBeneficiarioFindView::FormShow()
{
    // A presenter sets the dataset before the view is shown, and this block is then skipped.
    // Otherwise the view builds its own rows; FBuscado is emptied to match OpenAll without a text,
    // so an empty search does not query again.
    if (!dsLista->DataSet()) {
        FProprio = std::make_unique<TdmBeneficiario>();
        FProprio->DataSet().SetPacketRecords(kLinhasPorPagina);
        FProprio->OpenAll();
        FBuscado.clear();
        FAbre = [this](const QString &Busca) { FProprio->OpenAll(Busca); };
        dsLista->SetDataSet(&FProprio->DataSet());
    }
    TfrmTemplateFindView::FormShow();
}

void TfrmBeneficiarioFindView::BuscaNoBanco(const QString &Texto)
{
    // The text is recorded before the rows are reopened. Typing "MAR" queries once, and a second
    // call with "MAR" returns here.
    if (!FAbre || Texto == FBuscado) return;
    FBuscado = Texto;
    FAbre(Texto);
}

void TfrmBeneficiarioFindView::Click(bool Incluir)
{
    Dataset *ds = dsLista->DataSet();
    if (!ds || !ds->Active()) return;
    {
        // The inner block destroys the form and its data module before the list is read again.
        // With a known insurer the new record starts with its code filled in. Changing with no row
        // returns at once, without reloading.
        TfrmBeneficiarioCRUDPresenter p;
        if (Incluir) {
            if (!FOperadora.isEmpty()) p.InsertNewParameter(QString(), FOperadora);
            else p.InsertNew();
        } else {
            if (ds->IsEmpty()) return;
            p.Update(ds->FieldByName(QStringLiteral("ID_BENEFICIARIO")).AsInteger());
        }
    }
    ReabrirLista();
    edSearchString->setFocus();
}

TfrmBeneficiarioFindPresenter::TfrmBeneficiarioFindPresenter(int StartValue, const QString &Default,
                                                             const QString &Operadora)
    : FModel(std::make_unique<TdmBeneficiario>()), FView(std::make_unique<TfrmBeneficiarioFindView>())
{
    // Opened for the typed letters at once: the insurer's other rows are never
    // fetched; without letters, a page of them shows first.
    FModel->DataSet().SetPacketRecords(TfrmTemplateFindView::kLinhasPorPagina);
    FModel->OpenByCODIGO_OPERADORA(Operadora, Default);
    // FBuscado and FAbre are set before SetSearchText below, so a search started by that text
    // finds it already opened. FAbre keeps its own copy of the insurer code and a plain pointer to
    // the model, which outlives the view because FModel is declared first.
    FView->FBuscado = Default;
    FView->FAbre = [m = FModel.get(), Operadora](const QString &Busca) { m->OpenByCODIGO_OPERADORA(Operadora, Busca); };
    FView->dsLista->SetDataSet(&FModel->DataSet());
    FView->setWindowTitle(QStringLiteral("Consulta Beneficiários da Operadora ") + Operadora);
    FView->FOperadora = Operadora;
    FView->SetStartField(QStringLiteral("ID_BENEFICIARIO"));
    FView->SetStartValue(QString::number(StartValue));
    if (!Default.isEmpty()) FView->SetSearchText(Default);
}

TfrmBeneficiarioFindPresenter::~TfrmBeneficiarioFindPresenter() = default;

bool TfrmBeneficiarioFindPresenter::Escolhe()
{
    // Accepting an empty list is no choice. The getters rely on this before they read the current
    // row, and return empty text or -1 otherwise.
    return FView->exec() == QDialog::Accepted && !FModel->DataSet().IsEmpty();
}

QString TfrmBeneficiarioFindPresenter::getNUMERO_CARTEIRA()
{
    return Escolhe() ? FModel->FieldByName(QStringLiteral("NUMERO_CARTEIRA")).AsString() : QString();
}

int TfrmBeneficiarioFindPresenter::getID_BENEFICIARIO()
{
    return Escolhe() ? FModel->FieldByName(QStringLiteral("ID_BENEFICIARIO")).AsInteger() : -1;
}

void ChamaFindBeneficiario(QObject *Sender, const QString &Default)
{
    TDBFieldLink *link = FieldLinkOf(qobject_cast<QWidget *>(Sender));
    TField *f = link ? link->Field() : nullptr;
    // An edit without a bound field gets no search, because the data module works on the field
    // itself and not on the text of the edit.
    if (!f) return;
    TdmBeneficiario::ChamaFindBeneficiario(*f, Default);
}
