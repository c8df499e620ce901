/*
 * Builds the legend and the state menu from one pass over the state colours, then moves state
 * codes between the chart and the guide's columns. A click marks the element and opens the menu;
 * the choice arrives through the menu's triggered signal, is written to the column found by the
 * clicked number, and the chart is repainted from the dataset. FTag carries that number from the
 * click to the choice, so it has to be set before the menu runs.
 */
#include "screens/guides/uOdontogramaGuia.h"

#include "core/udmBaseDataAccess.h"
#include "models/udmCor_Estado_Dente.h"
#include "models/udmInternalCondicao_Clinica.h"
#include "models/udmInternalDente.h"
#include "screens/guides/Boca.h"
#include "screens/guides/PainelDente.h"
#include "screens/guides/ufrmCor_Estado_Dente_Listview.h"

#include <QActionGroup>
#include <QCursor>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

namespace {
// A state stored without a colour is shown pale yellow ($C6FFFF as the platform writes it).
const int kSemCor = 0xC6FFFF;
} // namespace

TOdontogramaGuia::TOdontogramaGuia(TdmBaseDataAccess &Guia, QWidget *View, QWidget *pnlOdontograma, QWidget *pnlStatus)
    : FGuia(Guia), FCor_Estado_Dente(std::make_unique<TdmCor_Estado_Dente>()),
      FDenteModel(std::make_unique<TdmInternalDente>()), FBoca(std::make_unique<TBoca>(pnlOdontograma))
{
    // The states are opened first because the legend loop below and CorDoEstado both read this
    // dataset.
    FCor_Estado_Dente->Open();
    for (TPainelDente *e : FBoca->Elementos()) {
        const QString numero = QString::number(e->NumeroDente());
        if (const auto d = FDenteModel->DescricaoDoCodigo(numero); d && !d->isEmpty())
            e->setToolTip(numero + QStringLiteral(" - ") + *d);
        QObject::connect(e, &TPainelDente::Clicado, e, [this](TPainelDente *el) { Clique(el); });
    }

    FMenu = new QMenu(View);
    FMenu->setObjectName(QStringLiteral("mnuEstados"));
    FGrupo = new QActionGroup(FMenu);
    FGrupo->setExclusive(true);
    auto *legenda = pnlStatus->layout() ? qobject_cast<QBoxLayout *>(pnlStatus->layout()) : new QHBoxLayout(pnlStatus);
    legenda->setContentsMargins(0, 0, 0, 0);
    legenda->addStretch(1);
    TdmInternalCondicao_Clinica condicoes;
    Dataset &cores = FCor_Estado_Dente->DataSet();
    for (cores.First(); !cores.Eof(); cores.Next()) {
        const QString codigo = cores.FieldByName(QStringLiteral("CODIGO")).AsString().trimmed();
        const QString descricao = condicoes.DescricaoDoCodigo(codigo).value_or(codigo);
        auto *item = new QFrame(pnlStatus);
        item->setObjectName(QStringLiteral("pnlEstado") + codigo);
        auto *linha = new QHBoxLayout(item);
        linha->setContentsMargins(0, 0, 0, 0);
        linha->setSpacing(2);
        auto *amostra = new QLineEdit(item);
        amostra->setEnabled(false);
        amostra->setFrame(false);
        amostra->setFixedWidth(21);
        amostra->setAutoFillBackground(true);
        QPalette p = amostra->palette();
        // The sample is a disabled edit, so its colour has to go into the palette's Disabled
        // group; the active group would not show.
        p.setColor(QPalette::Disabled, QPalette::Base, CorDoEstado(codigo));
        amostra->setPalette(p);
        linha->addWidget(amostra);
        linha->addWidget(new QLabel(QStringLiteral("  ") + descricao + QStringLiteral("  "), item), 0, Qt::AlignVCenter);
        legenda->addWidget(item);
        QAction *a = FMenu->addAction(descricao);
        a->setCheckable(true);
        a->setData(codigo);
        FGrupo->addAction(a);
    }
    FMenu->addSeparator();
    FSemEstado = FMenu->addAction(QStringLiteral("Sem estado definido"));
    FSemEstado->setCheckable(true);
    // An empty code marks the entry that EscolheEstado turns into a cleared column.
    FSemEstado->setData(QString());
    FGrupo->addAction(FSemEstado);
    QObject::connect(FMenu, &QMenu::triggered, FMenu, [this](QAction *a) { EscolheEstado(a); });
}

TOdontogramaGuia::~TOdontogramaGuia()
{
    // The handlers capture this object, while the menu is a child of the view and may live longer,
    // or be gone already, in which case the QPointer is null. Disconnecting stops a late signal
    // from reaching a destroyed chart.
    if (FMenu) FMenu->disconnect();
    for (TPainelDente *e : FBoca->Elementos())
        if (e) e->disconnect();
}

// Null when the guide is closed or has no column for the number; the callers then skip the
// element.
TField *TOdontogramaGuia::Coluna(int NumeroDente) const
{
    Dataset &ds = FGuia.DataSet();
    if (!ds.Active()) return nullptr;
    return ds.FindField(TBoca::Coluna(NumeroDente));
}

QColor TOdontogramaGuia::CorDoEstado(const QString &Codigo)
{
    const QString codigo = Codigo.trimmed();
    if (codigo.isEmpty()) return Qt::white;
    Dataset &cores = FCor_Estado_Dente->DataSet();
    // Rows are read by index, without First or Next, because the constructor calls this inside its
    // own cursor loop over the same dataset. A stored colour of 0 counts as no colour and becomes
    // kSemCor.
    for (int r = 0; r < cores.RecordCount(); ++r) {
        if (cores.RowValue(r, cores.FieldByName(QStringLiteral("CODIGO")).Index()).toString().trimmed() != codigo) continue;
        const int cor = cores.RowValue(r, cores.FieldByName(QStringLiteral("COR")).Index()).toInt();
        return TfrmCor_Estado_Dente_Listview::ValorParaCor(cor == 0 ? kSemCor : cor);
    }
    return Qt::white;
}

void TOdontogramaGuia::PintaEstados()
{
    Dataset &ds = FGuia.DataSet();
    for (TPainelDente *e : FBoca->Elementos()) {
        TField *f = Coluna(e->NumeroDente());
        if (!f) continue;
        // In browse state an empty dataset has no record to read, so its elements are painted as
        // having no state.
        const QString codigo = ds.IsEmpty() && ds.State() == DatasetState::dsBrowse ? QString() : f->AsString();
        e->PintarRegiao(TRegiaoDente::rdDente, CorDoEstado(codigo), Qt::black);
    }
}

void TOdontogramaGuia::PintaBranco()
{
    for (TPainelDente *e : FBoca->Elementos()) e->PintarRegiao(TRegiaoDente::rdDente, Qt::white, Qt::black);
}

void TOdontogramaGuia::Clique(TPainelDente *Elemento)
{
    const DatasetState estado = FGuia.DataSet().State();
    if (estado != DatasetState::dsInsert && estado != DatasetState::dsEdit) return;
    // Reset before the column is looked up, so a click on an element without a column leaves
    // EscolheEstado no target.
    FTag = -1;
    TField *f = Coluna(Elemento->NumeroDente());
    if (!f) return;
    Elemento->PintarRegiao(TRegiaoDente::rdDente, Qt::white, Qt::red);
    const QString atual = f->AsString().trimmed();
    // A blank code, or one that is not in the menu, leaves the no-state entry checked.
    QAction *marcar = FSemEstado;
    for (QAction *a : FGrupo->actions())
        if (a != FSemEstado && !atual.isEmpty() && a->data().toString() == atual) marcar = a;
    marcar->setChecked(true);
    FTag = Elemento->NumeroDente();
    // exec returns only when the menu closes, so a choice has already gone through EscolheEstado
    // by then. The repaint that follows also removes the red outline.
    FMenu->exec(QCursor::pos());
    // Closed without a choice the element keeps its state's colour.
    PintaEstados();
}

void TOdontogramaGuia::EscolheEstado(QAction *Item)
{
    if (!Item || FTag < 0) return;
    TField *f = Coluna(FTag);
    if (!f) return;
    const QString codigo = Item->data().toString();
    if (codigo.isEmpty()) f->Clear();
    else f->SetAsString(codigo);
    PintaEstados();
}
