/*
 * Lets the user pick a procedure and hands back its table and code, and registers itself as the
 * search the data module calls. The rows come from the presenter or, if none were given, from a
 * full load in FormShow. On large tables a search text of one or two characters replaces the rows
 * with a fresh database read: TrocaLinhas does this when FTabela already names a large table,
 * PesquisaNoBanco when the table has to be taken from the current row. FOriginal remembers the
 * rows first given, so that emptying the search can bring them back.
 */
#include "registries/ui/ufrmProcedimentoFindView.h"

#include "core/udmInternalTabelaProcedimento.h"
#include "ui/uDBControls.h"
#include "ui/uDataSource.h"
#include "ui/uRegistroTelas.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

static const TRegistroTela<TfrmProcedimentoFindView> registro("TfrmProcedimentoFindView");

namespace {
// The data module's procedure search opens this finder.
[[maybe_unused]] const bool g_finder = [] {
    // Registered during static initialization; the bool exists so that the lambda runs. A
    // cancelled finder returns c with both parts empty.
    TdmProcedimento::SetFindProcedimento([](const QString &Tabela, const QString &Default, const QString &StartValue) {
        TCodigoProcedimento c;
        TfrmProcedimentoFindPresenter(Tabela, Default, StartValue).getCodigoProcedimento(c);
        return c;
    });
    return true;
}();
} // namespace

TfrmProcedimentoFindView::TfrmProcedimentoFindView(QWidget *parent) : TfrmTemplateFindView(parent)
{
    setObjectName(QStringLiteral("frmProcedimentoFindView"));
    setWindowTitle(QStringLiteral("Consultar Procedimento"));
    AddColumn(QStringLiteral("Tabela"), QStringLiteral("TABELA"));
    AddColumn(QStringLiteral("Código"), QStringLiteral("CODIGO"));
    AddColumn(QStringLiteral("Descrição"), QStringLiteral("DESCRICAO"));
    btnIncluir->setVisible(false);
    btnAlterar->setVisible(false);
    // Runs after the base filter of the same change: reload, then filter again.
    connect(edSearchString, &QLineEdit::textChanged, this, [this] { PesquisaNoBanco(); });
}

TfrmProcedimentoFindView::~TfrmProcedimentoFindView()
{
    // The data modules owned by this class are destroyed before the base class, so the list source
    // must let go of their rows first.
    dsLista->SetDataSet(nullptr);
}

void TfrmProcedimentoFindView::FormShow()
{
    // Without a presenter no rows were bound, so the finder loads and owns all procedures. FTabela
    // then stays as it was, normally empty, and the table is read from the current row when
    // searching.
    if (!dsLista->DataSet()) {
        FProprio = std::make_unique<TdmProcedimento>();
        FProprio->DataSet().SetPacketRecords(kLinhasPorPagina);
        FProprio->OpenAll();
        dsLista->SetDataSet(&FProprio->DataSet());
    }
    TfrmTemplateFindView::FormShow();
}

void TfrmProcedimentoFindView::TrocaLinhas(const QString &Texto)
{
    // Every row given for a large table is of that table: the search's rows
    // take the place of the table's before these are read to be filtered.
    if (!TdmProcedimento::TabelaGrande(FTabela)) return;
    Dataset *atual = dsLista->DataSet();
    if (!atual || !atual->Active()) return;
    // Going back is needed only while the search rows are on display. The source is moved to the
    // original rows before the search module is freed, or it would point at a destroyed data set.
    if (Texto.isEmpty() && FOriginal && FPesquisa && atual == &FPesquisa->DataSet()) {
        dsLista->SetDataSet(FOriginal);
        FPesquisa.reset();
        return;
    }
    // Typing "abc" reads for "a" and again for "ab"; at three characters nothing is read and the
    // rows of "ab" remain to be filtered.
    if (Texto.size() >= 1 && Texto.size() <= 2) LeDoBanco(FTabela, Texto, atual);
}

void TfrmProcedimentoFindView::LeDoBanco(const QString &Tabela, const QString &Texto, Dataset *Atual)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // The query runs on a local module, so if it throws, the rows on display and FPesquisa are
        // untouched.
        auto novo = std::make_unique<TdmProcedimento>();
        novo->DataSet().SetPacketRecords(kLinhasPorPagina);
        novo->OpenByTabelaProcedimentoLike(Tabela, Texto, TdmProcedimento::TextoNumerico(Texto));
        // Saved on the first search only. On a second one Atual is the previous search's data set,
        // which the move below destroys.
        if (!FPesquisa) FOriginal = Atual;
        // The source must switch to the new rows before the assignment frees the old ones.
        dsLista->SetDataSet(&novo->DataSet());
        FPesquisa = std::move(novo);
    } catch (...) {
        // Override cursors are stacked in Qt, so each one set needs its restore on the failing
        // path too.
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
}

void TfrmProcedimentoFindView::PesquisaNoBanco()
{
    if (TdmProcedimento::TabelaGrande(FTabela)) return;   // done before the filter
    const QString texto = edSearchString->text();
    Dataset *atual = dsLista->DataSet();
    if (!atual || !atual->Active()) return;
    // An emptied search shows the whole table again, not the last rows read.
    if (texto.isEmpty() && FOriginal && FPesquisa && atual == &FPesquisa->DataSet()) {
        dsLista->SetDataSet(FOriginal);
        // The original rows may still carry the filter of the text typed before the search
        // replaced them.
        FOriginal->SetFiltered(false);
        FOriginal->First();
        FPesquisa.reset();
        UpdateButtons();
        return;
    }
    QString tabela = FTabela;
    // The current row decides the table when there is one; FTabela serves only when the rows are
    // empty.
    if (!atual->IsEmpty()) tabela = atual->FieldByName(QStringLiteral("TABELA")).AsString();
    if (!TdmProcedimento::TabelaGrande(tabela) || texto.size() < 1 || texto.size() > 2) return;

    LeDoBanco(tabela, texto, atual);
    // The base filter on the new rows.
    Dataset &ds = FPesquisa->DataSet();
    // The new data set has no filter handler yet. A single space has size 1 and so reached the
    // database, but trimmed it is empty, and the rows stay unfiltered.
    ds.OnFilterRecord = [this](Dataset &d) { return AcceptRow(d); };
    ds.DisableControls();
    ds.SetFiltered(!texto.trimmed().isEmpty());
    ds.First();
    ds.EnableControls();
    UpdateButtons();
}

TfrmProcedimentoFindPresenter::TfrmProcedimentoFindPresenter(const QString &tabela, const QString &Default,
                                                             const QString &StartValue)
    : FModel(std::make_unique<TdmProcedimento>()), FView(std::make_unique<TfrmProcedimentoFindView>())
{
    FModel->DataSet().SetPacketRecords(TfrmTemplateFindView::kLinhasPorPagina);
    FModel->OpenByTabelaProcedimento(tabela);
    FView->FTabela = tabela;
    FView->dsLista->SetDataSet(&FModel->DataSet());
    FView->SetStartField(QStringLiteral("CODIGO"));
    FView->SetStartValue(StartValue);
    if (!Default.isEmpty()) FView->SetSearchText(Default);
}

TfrmProcedimentoFindPresenter::~TfrmProcedimentoFindPresenter() = default;

void TfrmProcedimentoFindPresenter::getCodigoProcedimento(TCodigoProcedimento &Codigo)
{
    // Reset first, so that each early return below leaves an empty choice.
    Codigo = TCodigoProcedimento{};
    if (FView->exec() != QDialog::Accepted) return;
    // The grid may show the rows of a search.
    Dataset *ds = FView->dsLista->DataSet();
    if (!ds || !ds->Active() || ds->IsEmpty()) return;
    Codigo.Tabela = ds->FieldByName(QStringLiteral("TABELA")).AsString();
    Codigo.Codigo = ds->FieldByName(QStringLiteral("CODIGO")).AsString();
}

TfrmTabelaProcedimentoFindPresenter::TfrmTabelaProcedimentoFindPresenter()
    : FModel(std::make_unique<TdmInternalTabelaProcedimento>()), FView(std::make_unique<TfrmTemplateFindView>())
{
    FView->setObjectName(QStringLiteral("frmTabelaProcedimentoFindView"));
    FView->setWindowTitle(QStringLiteral("Consultar Tabela de Procedimento"));
    FView->AddColumn(QStringLiteral("Código"), QStringLiteral("CODIGO"));
    FView->AddColumn(QStringLiteral("Descrição"), QStringLiteral("DESCRICAO"));
    FView->btnIncluir->setVisible(false);
    FView->btnAlterar->setVisible(false);
    FModel->OpenComboBox();
    FView->dsLista->SetDataSet(&FModel->DataSet());
}

TfrmTabelaProcedimentoFindPresenter::~TfrmTabelaProcedimentoFindPresenter() { FView->dsLista->SetDataSet(nullptr); }

QString TfrmTabelaProcedimentoFindPresenter::getCodigo()
{
    if (FView->exec() != QDialog::Accepted || FModel->DataSet().IsEmpty()) return QString();
    return FModel->FieldByName(QStringLiteral("CODIGO")).AsString();
}

void ChamaFindProcedimento(QObject *Sender, const QString &Default)
{
    TDBFieldLink *link = FieldLinkOf(qobject_cast<QWidget *>(Sender));
    TField *f = link ? link->Field() : nullptr;
    // A control without a bound field has nothing to search for. The search receives the field
    // itself, not the widget.
    if (!f) return;
    TdmProcedimento::ChamaFindProcedimento(*f, Default);
}
