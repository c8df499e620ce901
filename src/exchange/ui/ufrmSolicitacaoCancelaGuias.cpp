/*
 * Lets the user compose a request to cancel guides and turns it into a TISS message. The view
 * holds the protocol and kind fields plus an in-memory list of guides, which the three buttons
 * fill and empty through the presenter. FieldsOk runs the checks and puts each message at its
 * label; CriaMensagem then copies the same fields and rows into the message. CriaMensagem checks
 * nothing itself, so it relies on FieldsOk having passed.
 */
#include "exchange/ui/ufrmOutrasMensagensTelas.h"

#include "exchange/uGuiaCancelamentoListDatasetReader.h"
#include "exchange/uMensagemTISSXml.h"
#include "platform/Dataset.h"
#include "platform/Notify.h"
#include "core/uGlobal.h"
#include "screens/guides/ufrmGuiasOperadoraFindPresenter.h"
#include "ui/SoftDBGrid.h"
#include "ui/uAplicacao.h"
#include "ui/uDataSource.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// A namespace-scope object, so its constructor runs during static initialization and no call from
// this code is needed. The text is the name the presenter is registered under.
TPresenterRegistration<TfrmSolicitacaoCancelaGuiasPresenter> registro("TfrmSolicitacaoCancelaGuiasPresenter");
const QString kPrestador = QStringLiteral("NumeroGuiaPrestador");
const QString kOperadora = QStringLiteral("NumeroGuiaOperadora");
} // namespace

TfrmSolicitacaoCancelaGuiasView::TfrmSolicitacaoCancelaGuiasView(QWidget *parent)
    : TfrmBaseOutrasMensagens(parent), FGuias(std::make_unique<Dataset>())
{
    setObjectName(QStringLiteral("frmSolicitacaoCancelaGuiasView"));
    setWindowTitle(QStringLiteral("Solicitação Cancelamento Guias"));
    // The kind is held in a one-character column as the code "1" or "2"; the longer text is what
    // the combo offers. The protocol has no required mark and FieldsOk does not ask for it, so it
    // may stay empty.
    DeclaraMensagem({{.caption = QStringLiteral(" Cancelamento"), .fields = {
                      {.caption = QStringLiteral("&Protocolo:"), .control = QStringLiteral("edNumeroProtocolo"),
                       .column = QStringLiteral("PROTOCOLO"), .label = QStringLiteral("lblNumeroProtocolo"), .width = 14},
                      {.caption = QStringLiteral("Tipo Guias:"), .control = QStringLiteral("edTipoGuias"),
                       .column = QStringLiteral("TIPO_GUIAS"), .kind = TFieldKind::fkLookup, .required = true,
                       .lookup = {{QStringLiteral("1"), QStringLiteral("1 - Solicitação")},
                                  {QStringLiteral("2"), QStringLiteral("2 - Faturamento")}},
                       .label = QStringLiteral("lblTipoGuias"), .width = 18}}}},
                    {{QStringLiteral("PROTOCOLO"), 12}, {QStringLiteral("TIPO_GUIAS"), 1}});

    // Both numbers are kept as text, so leading zeros survive and AdicionarClick can compare them
    // as strings. The fields must be defined before CreateDataSet, and the dataset must exist
    // before labels and the data source are attached.
    FGuias->AddFieldDef(kPrestador, TFieldType::ftString, 20);
    FGuias->AddFieldDef(kOperadora, TFieldType::ftString, 20);
    FGuias->CreateDataSet();
    FGuias->FieldByName(kPrestador).SetDisplayLabel(QStringLiteral("Guia Prestador"));
    FGuias->FieldByName(kOperadora).SetDisplayLabel(QStringLiteral("Guia Operadora"));
    DataSource(QStringLiteral("dsGuiasCanceladas"))->SetDataSet(FGuias.get());

    auto *painel = new QWidget(this);
    painel->setObjectName(QStringLiteral("pnlGuias"));
    auto *linha = new QHBoxLayout(painel);
    lblGuias = new QLabel(QStringLiteral("Guias:"), painel);
    lblGuias->setObjectName(QStringLiteral("lblGuias"));
    lblGuias->setAlignment(Qt::AlignRight | Qt::AlignTop);
    dbgGuias = new TSoftDBGrid(painel);
    dbgGuias->setObjectName(QStringLiteral("dbgGuias"));
    dbgGuias->AddColumn(QStringLiteral("Guia Prestador"), kPrestador, Qt::AlignLeft, true, 180);
    dbgGuias->AddColumn(QStringLiteral("Guia Operadora"), kOperadora, Qt::AlignLeft, true, 180);
    dbgGuias->SetDataSource(DataSource(QStringLiteral("dsGuiasCanceladas")));
    dbgGuias->setMinimumHeight(160);
    lblGuias->setBuddy(dbgGuias);
    auto *botoes = new QVBoxLayout;
    btnAdicionar = new QPushButton(QStringLiteral("&1. Adicionar"), painel);
    btnAdicionar->setObjectName(QStringLiteral("btnAdicionar"));
    btnApagar = new QPushButton(QStringLiteral("&2. Apagar Item"), painel);
    btnApagar->setObjectName(QStringLiteral("btnApagar"));
    btnPanic = new QPushButton(QStringLiteral("&3. Apagar Tudo"), painel);
    btnPanic->setObjectName(QStringLiteral("btnPanic"));
    for (QPushButton *b : {btnAdicionar, btnApagar, btnPanic}) {
        // Qt makes push buttons in a dialog auto-default, so Enter could otherwise press one of
        // these and add or erase guides.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    botoes->addStretch(1);
    linha->addWidget(lblGuias);
    linha->addWidget(dbgGuias, 1);
    linha->addLayout(botoes);
    // Index 1 puts the panel right after the first item already in the content layout.
    ContentLayout()->insertWidget(1, painel);
}

TfrmSolicitacaoCancelaGuiasView::~TfrmSolicitacaoCancelaGuiasView()
{
    // The data source must let go of the list here: FGuias is destroyed as soon as this body ends,
    // while the grid, a child widget, lives until the QWidget destructor runs and would still be
    // attached to it.
    DataSource(QStringLiteral("dsGuiasCanceladas"))->SetDataSet(nullptr);
}

TfrmSolicitacaoCancelaGuiasPresenter::TfrmSolicitacaoCancelaGuiasPresenter()
    : TOutrasMensagensPresenter(new TfrmSolicitacaoCancelaGuiasView, QStringLiteral("CANCELA_GUIA"))
{
    // The cast holds because the constructor has just handed a view of exactly this class to the
    // base. The lambdas below use FView, so it is set first.
    FView = static_cast<TfrmSolicitacaoCancelaGuiasView *>(&BaseView());
    Inicia();
    FView->SetLeaveHandler(QStringLiteral("edTipoGuias"), [this] { TipoGuiasExit(); });
    // The view is the context object of these connections, so Qt drops them when the view is
    // destroyed.
    QObject::connect(FView->btnAdicionar, &QPushButton::clicked, FView, [this] { ExecutaProtegido([this] { AdicionarClick(); }); });
    QObject::connect(FView->btnApagar, &QPushButton::clicked, FView, [this] { ExecutaProtegido([this] { ApagarClick(); }); });
    QObject::connect(FView->btnPanic, &QPushButton::clicked, FView, [this] { ExecutaProtegido([this] { PanicClick(); }); });
}

void TfrmSolicitacaoCancelaGuiasPresenter::TipoGuiasExit()
{
    FView->ReportError(FView->Valor(QStringLiteral("TIPO_GUIAS")).trimmed().isEmpty(), FView->LabelOf(QStringLiteral("edTipoGuias")),
                       QStringLiteral("O Tipo das guias é obrigatório!"));
}

// Adds one guide picked in the finder. The insurer is checked first because the finder is opened
// with its id; without one, the form's validation is run and nothing is added.
void TfrmSolicitacaoCancelaGuiasPresenter::AdicionarClick()
{
    RegistroANSExit();
    if (!TemOperadora()) {
        FView->FormIsOk();
        return;
    }
    TIdentificadorGuia guia;
    {
        // The inner block destroys the finder before the duplicate check, which may open a
        // warning; only the chosen pair of numbers outlives it.
        TfrmGuiasOperadoraFindPresenter finder(QString::number(IdOperadora()));
        guia = finder.getIdentificadorGuia();
    }
    // Without a provider number nothing is added, even if an insurer number came back.
    if (guia.NumeroGuiaPrestador.isEmpty()) return;
    Dataset &ds = FView->cdsGuias();
    // A guide is a duplicate only when both numbers match exactly. With 100/7 in the list, another
    // 100/7 is refused with a warning, but 100/8 is added.
    for (int i = 0; i < ds.RecordCount(); ++i) {
        if (ds.RowValue(i, ds.FieldByName(kPrestador).Index()).toString() == guia.NumeroGuiaPrestador
            && ds.RowValue(i, ds.FieldByName(kOperadora).Index()).toString() == guia.NumeroGuiaOperadora) {
            Notify::warning(AppTitle(), QStringLiteral("A guia %1 já está na lista.").arg(guia.NumeroGuiaPrestador));
            return;
        }
    }
    ds.Append();
    ds.FieldByName(kPrestador).SetAsString(guia.NumeroGuiaPrestador);
    ds.FieldByName(kOperadora).SetAsString(guia.NumeroGuiaOperadora);
    ds.Post();
    // The list now has a row, so the message FieldsOk may have left at this label no longer
    // applies and is replaced by an empty text.
    FView->ReportError(FView->lblGuias, QString());
}

void TfrmSolicitacaoCancelaGuiasPresenter::ApagarClick()
{
    Dataset &ds = FView->cdsGuias();
    // Removes the grid's current row; on an empty list there is none, so the click does nothing.
    if (!ds.IsEmpty()) ds.Delete();
}

void TfrmSolicitacaoCancelaGuiasPresenter::PanicClick() { FView->cdsGuias().EmptyDataSet(); }

bool TfrmSolicitacaoCancelaGuiasPresenter::FieldsOk()
{
    // Old messages go first, then all the checks run without stopping at a failure, so the user
    // sees every problem at once. FormIsOk gives the verdict at the end.
    FView->ResetValidation();
    RegistroANSExit();
    TipoGuiasExit();
    FView->ReportError(FView->cdsGuias().IsEmpty(), FView->lblGuias, QStringLiteral("É obrigatório informar as guias que serão canceladas"));
    return FView->FormIsOk();
}

std::unique_ptr<TMensagemTISSXml> TfrmSolicitacaoCancelaGuiasPresenter::CriaMensagem(TdmContratado &Contratado, const TOrigemDestino &)
{
    auto msg = std::make_unique<TSolicitacaoCancelaGuiaXml>();
    TSolicitacaoCancelaGuia &d = msg->Dados();
    // Keeps only the code: "2" and "2 - Faturamento" both give "2".
    d.TipoGuia = FView->Valor(QStringLiteral("TIPO_GUIAS")).left(1);
    PreenchePrestador(d.Prestador, Contratado, IdOperadora());
    d.Protocolo = FView->Valor(QStringLiteral("PROTOCOLO"));
    // Must run before the loop below, which walks the entries this reader creates from the rows.
    TGuiaCancelamentoListDatasetReader320(&d.GuiasCancelamento).Read(FView->cdsGuias());
    // From 4.00.00 each guide carries the kind and the protocol itself.
    const bool porGuia = FView->Valor(QStringLiteral("VERSAO_TISS")).toInt() >= 400;
    // The kind goes into each guide whatever the version; only the protocol depends on porGuia.
    // VERSAO_TISS has to hold plain digits: 400 passes and 305 does not, while a text with dots
    // would make toInt return 0 and count as older.
    for (int i = 0; i < d.GuiasCancelamento.Count(); ++i) {
        TGuiaCancelamento *g = d.GuiasCancelamento.Items(i);
        g->TipoGuia = d.TipoGuia;
        if (porGuia) g->Protocolo = d.Protocolo;
    }
    return msg;
}
