/*
 * Registers and maintains the contratado: the view lays out the fields, tabs and extra controls,
 * and the presenter ties them to the model, the checks and the batch number. Each entry point
 * positions the dataset, binds or clears the handlers and then runs the dialog through Run.
 * Leaving a field runs its check through Reporta, while accepting the dialog goes through
 * CloseCheck, which repeats the full check before it saves. FUltimoLote is shared by the batch
 * methods, with -1 for unknown, and FExclusaoLigada decides whether the delete button may work.
 * After a successful save or deletion the shared contratado is reopened.
 */
#include "registries/ui/ufrmContratadoCRUDView.h"

#include "core/uConfig.h"
#include "core/uContratadoCadastrado.h"
#include "core/uGlobal.h"
#include "shell/ufrmMenuProgramas.h"
#include "models/udmLote.h"
#include "platform/Notify.h"
#include "registries/uCertificadoDigital.h"
#include "registries/ui/uFindersCadastro.h"
#include "registries/ui/ufrmContratadoOperadora.h"
#include "registries/udmContratado.h"
#include "registries/udmInternalSiglaConselho.h"
#include "registries/udmInternalUF.h"
#include "ui/uDataSource.h"
#include "ui/uRegistroTelas.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>

static const TRegistroTela<TfrmContratadoCRUDView> registro("TfrmContratadoCRUDView");

namespace {
const QString kEndereco = QStringLiteral("Endereço");
const QString kOperadoras = QStringLiteral("Operadoras");
const QString kAssinatura = QStringLiteral("Assinatura Digital");
const QString kLblDocumento = QStringLiteral("lblCNPJ_CPF");
const QString kLblConselho = QStringLiteral("lblCONSELHO");

// The program menu's registration of the contratado, and its answer to
// "is there a contratado", come from here once this screen is in the program.
const bool g_instalado = [] {
    // Runs during static initialization, so it only stores callbacks; a presenter, with its models
    // and form, is built when a callback is called and destroyed when the dialog has ended.
    InstalaCadastroContratado({[] {
                                   TfrmContratadoCRUDPresenter p;
                                   p.InsertNew();
                               },
                               [](int id) {
                                   TfrmContratadoCRUDPresenter p;
                                   p.Update(id);
                               }});
    InstalaContratadoCadastrado([]() -> int {
        // A closed connection, an empty table and a std::exception all give -1, so the caller gets
        // "none registered" instead of an error. The connection is tested before GetContratado()
        // is touched.
        try {
            if (!GetConfig().Conexao().isOpen()) return -1;
            TdmContratado &c = GetContratado();
            c.OpenFirst();
            return c.DataSet().IsEmpty() ? -1 : c.FieldByName(QStringLiteral("ID_CONTRATADO")).AsInteger();
        } catch (const std::exception &) {
            return -1;
        }
    });
    return true;
}();

// One check of the registration: the edit whose exit runs it and the label that shows it.
struct TCheck {
    const char *Edit;
    const char *Nome;
    // Called on the presenter's model with ->*; an empty result means the field is fine, other
    // text is the message to show.
    QString (TdmContratado::*Check)();
    const char *Label;
};

// Nome is the key that kOrdemCompleta looks up and that Reporta uses to tell messages apart, so it
// must be unique here. Label may repeat: CPF and CNPJ share one label, and the three council
// checks share another.
const TCheck kChecks[] = {
    {"edNOME", "NOME", &TdmContratado::CheckNOME, "lblNOME"},
    {"edCPF", "CPF", &TdmContratado::CheckCPF, "lblCNPJ_CPF"},
    {"edCNPJ", "CNPJ", &TdmContratado::CheckCNPJ, "lblCNPJ_CPF"},
    {"edNUMERO_CNES", "NUMERO_CNES", &TdmContratado::CheckNUMEROCNES, "lblNUMERO_CNES"},
    {"edCBOS", "CBOS", &TdmContratado::CheckCBOS, "lblCBOS"},
    {"edCONSELHO", "CONSELHO", &TdmContratado::CheckCONSELHO, "lblCONSELHO"},
    {"edNUMERO_CONSELHO", "NUMERO_CONSELHO", &TdmContratado::CheckNUMERO_CONSELHO, "lblCONSELHO"},
    {"edUF_CONSELHO", "UF_CONSELHO", &TdmContratado::CheckUF_CONSELHO, "lblCONSELHO"},
    {"edTIPO_LOGRADOURO", "TIPO_LOGRADOURO", &TdmContratado::CheckTIPO_LOGRADOURO, "lblTIPO_LOGRADOURO"},
    {"edLOGRADOURO", "LOGRADOURO", &TdmContratado::CheckLOGRADOURO, "lblLOGRADOURO"},
    {"edNUMERO", "NUMERO", &TdmContratado::CheckNUMERO, "lblNUMERO"},
    {"edIBGE_MUNICIPIO", "IBGE_MUNICIPIO", &TdmContratado::CheckIBGE_MUNICIPIO, "lblIBGE_MUNICIPIO"},
    {"edCEP", "CEP", &TdmContratado::CheckCEP, "lblCEP"},
    {"edTELEFONE", "TELEFONE", &TdmContratado::CheckTELEFONE, "lblTELEFONE"},
    {"edEMAIL", "EMAIL", &TdmContratado::CheckEMAIL, "lblEMAIL"},
};

// The order of the full check.
const char *const kOrdemCompleta[] = {"NOME", "CPF", "CNPJ", "TIPO_LOGRADOURO", "LOGRADOURO", "IBGE_MUNICIPIO", "CEP",
                                      "NUMERO_CNES", "EMAIL", "CBOS", "CONSELHO", "NUMERO_CONSELHO", "NUMERO",
                                      "UF_CONSELHO", "TELEFONE"};

// Gives nullptr for a name with no row in kChecks, and the full check then skips that name
// silently; a new check therefore needs both a row and an entry in kOrdemCompleta.
const TCheck *CheckDe(const char *Nome)
{
    for (const TCheck &c : kChecks)
        if (qstrcmp(c.Nome, Nome) == 0) return &c;
    return nullptr;
}

QLineEdit *CaixaTexto(QWidget *parent, const char *nome)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    return e;
}
} // namespace

TfrmContratadoCRUDView::TfrmContratadoCRUDView(QWidget *parent) : TfrmTemplateCRUDView(parent)
{
    setObjectName(QStringLiteral("frmContratadoCRUDView"));
    setWindowTitle(QStringLiteral("Cadastro do Contratado"));
    resize(780, 620);
    // The first group has no page and stays above the tabs; the second goes to the address tab.
    // The control names are keys: kChecks, the finders, the lookup sources and FormShow find the
    // fields by them, so a renamed control has to be renamed there too. The source names must
    // likewise match those given to BindDataSource.
    Declare({
        {.fields =
             {
                 {.control = QStringLiteral("edID_CONTRATADO"), .column = QStringLiteral("ID_CONTRATADO"),
                  .kind = TFieldKind::fkDisplay, .width = 6},
                 {.caption = QStringLiteral("Nome:"), .control = QStringLiteral("edNOME"), .column = QStringLiteral("NOME"),
                  .required = true},
                 {.caption = QStringLiteral("CNPJ / CPF:"), .control = QStringLiteral("edCNPJ"), .column = QStringLiteral("CNPJ"),
                  .required = true, .label = kLblDocumento, .width = 20},
                 {.control = QStringLiteral("edCPF"), .column = QStringLiteral("CPF"), .required = true, .beside = true,
                  .width = 16},
                 {.caption = QStringLiteral("CNES:"), .control = QStringLiteral("edNUMERO_CNES"),
                  .column = QStringLiteral("NUMERO_CNES"), .required = true, .width = 10},
                 {.caption = QStringLiteral("C.B.O.S.:"), .control = QStringLiteral("edCBOS"), .column = QStringLiteral("CBOS"),
                  .finder = true, .width = 8},
                 {.control = QStringLiteral("dbtxtCBOS"), .column = QStringLiteral("DESCRICAO"), .kind = TFieldKind::fkDisplay,
                  .source = QStringLiteral("dsCBOS"), .beside = true, .width = 40},
                 {.caption = QStringLiteral("Conselho:"), .control = QStringLiteral("edCONSELHO"),
                  .column = QStringLiteral("SIGLA_CONSELHO"), .kind = TFieldKind::fkLookup, .label = kLblConselho, .width = 10},
                 // Every input has its label; the council's messages stay at "Conselho:".
                 {.caption = QStringLiteral("Número:"), .control = QStringLiteral("edNUMERO_CONSELHO"),
                  .column = QStringLiteral("NUMERO_CONSELHO"), .label = QStringLiteral("lblNumeroConselho"), .beside = true,
                  .width = 15},
                 {.caption = QStringLiteral("UF:"), .control = QStringLiteral("edUF_CONSELHO"), .column = QStringLiteral("UF_CONSELHO"),
                  .kind = TFieldKind::fkLookup, .label = QStringLiteral("lblUFConselho"), .beside = true, .width = 6},
             }},
        {.fields =
             {
                 {.caption = QStringLiteral("Tipo:"), .control = QStringLiteral("edTIPO_LOGRADOURO"),
                  .column = QStringLiteral("TIPO_LOGRADOURO"), .finder = true, .width = 5},
                 {.control = QStringLiteral("dbtxtTIPO_LOGRADOURO"), .column = QStringLiteral("DESCRICAO"),
                  .kind = TFieldKind::fkDisplay, .source = QStringLiteral("dsTipoLogradouro"), .beside = true, .width = 30},
                 {.caption = QStringLiteral("Logradouro:"), .control = QStringLiteral("edLOGRADOURO"),
                  .column = QStringLiteral("LOGRADOURO"), .required = true},
                 {.caption = QStringLiteral("Número:"), .control = QStringLiteral("edNUMERO"), .column = QStringLiteral("NUMERO"),
                  .required = true, .width = 10},
                 {.caption = QStringLiteral("Complemento:"), .control = QStringLiteral("edCOMPLEMENTO"),
                  .column = QStringLiteral("COMPLEMENTO")},
                 {.caption = QStringLiteral("Cidade:"), .control = QStringLiteral("edIBGE_MUNICIPIO"),
                  .column = QStringLiteral("IBGE_MUNICIPIO"), .required = true, .finder = true, .width = 9},
                 {.control = QStringLiteral("dbtxtMUNICIPIO"), .column = QStringLiteral("DESCRICAO"),
                  .kind = TFieldKind::fkDisplay, .source = QStringLiteral("dsMunicipio"), .beside = true, .width = 30},
                 {.control = QStringLiteral("dbtxtUF"), .column = QStringLiteral("UF"), .kind = TFieldKind::fkDisplay,
                  .source = QStringLiteral("dsMunicipio"), .beside = true, .width = 3},
                 {.caption = QStringLiteral("CEP:"), .control = QStringLiteral("edCEP"), .column = QStringLiteral("CEP"),
                  .required = true, .width = 10},
                 {.caption = QStringLiteral("Telefone :"), .control = QStringLiteral("edTELEFONE"),
                  .column = QStringLiteral("TELEFONE"), .required = true, .width = 20},
                 {.caption = QStringLiteral("E-Mail:"), .control = QStringLiteral("edEMAIL"), .column = QStringLiteral("EMAIL"),
                  .required = true},
             },
         .page = kEndereco},
    });
    if (QWidget *id = Control(QStringLiteral("edID_CONTRATADO"))) id->setVisible(false);
    setFirstControl(Control(QStringLiteral("edNUMERO_CNES")));

    // Next batch number and the delete button, between the identification and the tabs.
    auto *linha = new QWidget(ScrollBox1->widget());
    linha->setObjectName(QStringLiteral("pnlProximoLote"));
    auto *hl = new QHBoxLayout(linha);
    hl->setContentsMargins(14, 0, 8, 0);
    auto *lbl = new QLabel(QStringLiteral("Próximo Lote:"), linha);
    lbl->setObjectName(QStringLiteral("lblProximoLote"));
    edProximoLote = new QLineEdit(linha);
    edProximoLote->setObjectName(QStringLiteral("edProximoLote"));
    // At most nine digits, so the largest entry, 999999999, still fits the int that
    // ProximoLoteDigitado converts to. An empty box is accepted too and means no change.
    edProximoLote->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), edProximoLote));
    edProximoLote->setFixedWidth(fontMetrics().averageCharWidth() * 12 + 12);
    lbl->setBuddy(edProximoLote);
    btnDelete = new QPushButton(QStringLiteral("Excluir"), linha);
    btnDelete->setObjectName(QStringLiteral("btnDelete"));
    btnDelete->setToolTip(QStringLiteral("Excluir Cadastro do Contratado"));
    btnDelete->setAutoDefault(false);
    // Stays off until the presenter finds an existing record in edit with its handlers bound.
    btnDelete->setEnabled(false);
    hl->addWidget(lbl);
    hl->addWidget(edProximoLote);
    hl->addStretch(1);
    hl->addWidget(btnDelete);
    ContentLayout()->insertWidget(1, linha);

    tsOperadoras = TabSheet(kOperadoras);

    QWidget *assinatura = TabSheet(kAssinatura);
    auto *grade = new QGridLayout;
    btnSelecionarAssinatura = new QPushButton(QStringLiteral("Selecionar Assinatura"), assinatura);
    btnSelecionarAssinatura->setObjectName(QStringLiteral("btnSelecionarAssinatura"));
    btnSelecionarAssinatura->setAutoDefault(false);
    edCertCpfCnpj = CaixaTexto(assinatura, "edCertCpfCnpj");
    edCertRazaoSocial = CaixaTexto(assinatura, "edCertRazaoSocial");
    edCertValidadeDe = CaixaTexto(assinatura, "edCertValidadeDe");
    edCertValidadeAte = CaixaTexto(assinatura, "edCertValidadeAte");
    grade->addWidget(btnSelecionarAssinatura, 0, 1, Qt::AlignLeft);
    grade->addWidget(new QLabel(QStringLiteral("Cpf / Cnpj:"), assinatura), 1, 0, Qt::AlignRight);
    grade->addWidget(edCertCpfCnpj, 1, 1, 1, 2);
    grade->addWidget(new QLabel(QStringLiteral("Razão Social:"), assinatura), 2, 0, Qt::AlignRight);
    grade->addWidget(edCertRazaoSocial, 2, 1, 1, 2);
    grade->addWidget(new QLabel(QStringLiteral("Validade:"), assinatura), 3, 0, Qt::AlignRight);
    grade->addWidget(edCertValidadeDe, 3, 1);
    grade->addWidget(edCertValidadeAte, 3, 2);
    grade->setColumnStretch(3, 1);
    // The cast relies on TabSheet giving its pages a QVBoxLayout; with another layout type these
    // calls would be undefined behaviour.
    static_cast<QVBoxLayout *>(assinatura->layout())->addLayout(grade);
    static_cast<QVBoxLayout *>(assinatura->layout())->addStretch(1);

    auto *nota = new QLabel(QStringLiteral("ATENÇÃO: nos campos AZUIS, aperte a tecla F4 para abrir a tela de consulta"),
                            ScrollBox1->widget());
    nota->setObjectName(QStringLiteral("lblAtencao"));
    // Inserted before the layout's last item, which stays at the end.
    ContentLayout()->insertWidget(ContentLayout()->count() - 1, nota);
}

void TfrmContratadoCRUDView::FormShow()
{
    // The base class prepares the form first. OnActivate comes last because the presenter then
    // runs the checks and moves the focus, which should not be overridden by the earlier steps.
    TfrmTemplateCRUDView::FormShow();
    // The optional ones: the complement, street type, council number, CBO-S and both combos.
    QList<QWidget *> opcionais;
    for (const char *n : {"edCOMPLEMENTO", "edTIPO_LOGRADOURO", "edNUMERO_CONSELHO", "edCBOS", "edCONSELHO", "edUF_CONSELHO"})
        opcionais << Control(QString::fromLatin1(n));
    AjustaControles(opcionais);
    if (OnActivate) OnActivate();
}

// ---------------------------------------------------------------- presenter

TfrmContratadoCRUDPresenter::TfrmContratadoCRUDPresenter()
    : FModel(std::make_unique<TdmContratado>()), FConselhoModel(std::make_unique<TdmInternalSiglaConselho>()),
      FUFModel(std::make_unique<TdmInternalUF>()), FView(std::make_unique<TfrmContratadoCRUDView>())
{
    FView->dsCadastro->SetDataSet(&FModel->DataSet());
    FView->BindDataSource(QStringLiteral("dsCBOS"), &FModel->DataSetCBOS());
    FView->BindDataSource(QStringLiteral("dsTipoLogradouro"), &FModel->DatasetTipoLogradouro());
    FView->BindDataSource(QStringLiteral("dsMunicipio"), &FModel->DatasetMunicipio());
    FConselhoModel->OpenComboBox();
    FView->SetLookupSource(QStringLiteral("edCONSELHO"), &FConselhoModel->DataSet(), QStringLiteral("ID"), QStringLiteral("CODIGO"));
    FUFModel->OpenComboBox();
    FView->SetLookupSource(QStringLiteral("edUF_CONSELHO"), &FUFModel->DataSet(), QStringLiteral("CODIGO"), QStringLiteral("UF"));

    // The insurer codes have their own presenter, which works inside the tab on the same model.
    // Its hook runs before a code is inserted, so that a contratado still being typed can be
    // stored first.
    FContratadoOperadora = std::make_unique<TfrmContratadoOperadoraPresenter>(FView.get(), *FModel, FView->tsOperadoras);
    FContratadoOperadora->FBeforeInsertNewItem = [this] { AntesDoPrimeiroCodigo(); };

    FView->SetCloseCheck([this](int r) { return CloseCheck(r); });
    FView->OnActivate = [this] {
        // The problems of the stored registration show at once.
        if (FModel->DataSet().State() == DatasetState::dsEdit) ChecagemCompleta();
        FView->Control(QStringLiteral("edNUMERO_CNES"))->setFocus(Qt::OtherFocusReason);
    };
    // The same condition as in BindHandlers, evaluated again when the dataset changes state. It
    // matters when AntesDoPrimeiroCodigo posts a new registration and returns to edit: the record
    // now exists, so it can be deleted without the screen being reopened.
    auto estado = [this] {
        FView->btnDelete->setEnabled(FExclusaoLigada && FModel->DataSet().State() == DatasetState::dsEdit);
    };
    QObject::connect(FView->dsCadastro, &TDataSource::stateChange, FView.get(), estado);
    QObject::connect(FView->btnDelete, &QPushButton::clicked, FView.get(), [this] {
        if (FExclusaoLigada) ExcluiCadastro();
    });
    QObject::connect(FView->btnSelecionarAssinatura, &QPushButton::clicked, FView.get(), [this] { SelecionaAssinatura(); });

    EscolheArquivoCertificado = [this] {
        QFileDialog dlg(FView.get(), QStringLiteral("Certificado Digital"), QString(),
                        QStringLiteral("Certificado Digital (*.pfx *.p12)"));
        dlg.setObjectName(QStringLiteral("dlgCertificado"));
        dlg.setOption(QFileDialog::DontUseNativeDialog);
        dlg.setFileMode(QFileDialog::ExistingFile);
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return QString();
        return dlg.selectedFiles().constFirst();
    };
    // A cancelled dialog gives nullopt, while an accepted blank password is a real value and is
    // tried on the file.
    PedeSenhaCertificado = [this]() -> std::optional<QString> {
        QInputDialog dlg(FView.get());
        dlg.setObjectName(QStringLiteral("dlgSenhaCertificado"));
        dlg.setWindowTitle(QStringLiteral("Certificado Digital"));
        dlg.setLabelText(QStringLiteral("Senha do certificado:"));
        dlg.setTextEchoMode(QLineEdit::Password);
        if (dlg.exec() != QDialog::Accepted) return std::nullopt;
        return dlg.textValue();
    };
}

TfrmContratadoCRUDPresenter::~TfrmContratadoCRUDPresenter()
{
    // The embedded list belongs to the view; its presenter goes first.
    FContratadoOperadora.reset();
    // The view is released while the models still exist, since its data sources point at their
    // datasets.
    FView.reset();
}

// Replaces the message of one check and leaves those of the others at the same label. If CPF
// reported A and then CNPJ reports B, the shared label shows B; when CNPJ later passes, its entry
// goes and A is shown again. An empty message only removes, and the label is cleared once its list
// is empty.
void TfrmContratadoCRUDPresenter::Reporta(const QString &Label, const QString &Check, const QString &Mensagem)
{
    // A label shared by several checks shows the latest message still standing.
    auto &lista = FMensagens[Label];
    // Goes backwards because removeAt shifts the later entries down and would make a forward loop
    // skip one.
    for (int i = lista.size() - 1; i >= 0; --i)
        if (lista[i].first == Check) lista.removeAt(i);
    if (!Mensagem.isEmpty()) lista.append({Check, Mensagem});
    FView->ReportError(FView->FindLabel(Label), lista.isEmpty() ? QString() : lista.last().second);
}

// Clears the old handlers before adding new ones, so it can be called again on the same view, as
// ExcluiCadastro does. With On false the view is left without checks and finders, as showing and
// deleting need. The dataset must already be in its final state, because the delete button is set
// from it here.
void TfrmContratadoCRUDPresenter::BindHandlers(bool On)
{
    FView->ClearHandlers();
    FExclusaoLigada = On;
    FView->btnDelete->setEnabled(On && FModel->DataSet().State() == DatasetState::dsEdit);
    if (!On) return;
    for (const TCheck &c : kChecks) {
        // The handler outlives the loop, so it captures a pointer into kChecks, which is static,
        // and not the loop's own reference.
        const TCheck *ch = &c;
        FView->SetLeaveHandler(QString::fromLatin1(c.Edit), [this, ch] {
            Reporta(QString::fromLatin1(ch->Label), QString::fromLatin1(ch->Nome), (FModel.get()->*(ch->Check))());
        });
    }
    FView->SetFinder(QStringLiteral("edIBGE_MUNICIPIO"), &ChamaFindMunicipio);
    FView->SetFinder(QStringLiteral("edTIPO_LOGRADOURO"), &ChamaFindTipoLogradouro);
    FView->SetFinder(QStringLiteral("edCBOS"), &ChamaFindCBOS);
    // With last number 41 the box starts at 42: leaving it at 42 does nothing, while 50 enables
    // the save button.
    FView->SetLeaveHandler(QStringLiteral("edProximoLote"), [this] {
        // A change of the number alone can be saved.
        if (FUltimoLote >= 0 && FView->edProximoLote->text() != QString::number(FUltimoLote + 1))
            FView->btnAcao->setEnabled(true);
    });
}

// Runs the checks in the order of kOrdemCompleta and not that of kChecks. The order decides what a
// shared label shows, since the last failure wins: with both the council number and its UF wrong,
// the UF message is seen. Passing checks are reported too, which removes their old messages.
bool TfrmContratadoCRUDPresenter::ChecagemCompleta()
{
    for (const char *nome : kOrdemCompleta)
        if (const TCheck *c = CheckDe(nome))
            Reporta(QString::fromLatin1(c->Label), QString::fromLatin1(c->Nome), (FModel.get()->*(c->Check))());
    return FView->FieldsOk(true);
}

// Shows the number after the last one, so 41 appears as 42. If the reading fails, FUltimoLote
// stays -1 and the box is blank and disabled; the registration can still be edited and saved, only
// without touching the batch number.
void TfrmContratadoCRUDPresenter::LeUltimoLote()
{
    FUltimoLote = -1;
    try {
        TdmLote lote;
        FUltimoLote = lote.GetUltimoLote();
    } catch (const std::exception &) {
        FUltimoLote = -1;
    }
    FView->edProximoLote->setEnabled(FUltimoLote >= 0);
    FView->edProximoLote->setText(FUltimoLote >= 0 ? QString::number(FUltimoLote + 1) : QString());
}

// Turns the next number back into a last number. With FUltimoLote at 41, "42" gives -1 because
// nothing changed, "50" gives 49, and blank gives -1. A typed "0" also comes out as -1 and so
// counts as no change, while "1" gives 0, which is stored.
int TfrmContratadoCRUDPresenter::ProximoLoteDigitado() const
{
    if (FUltimoLote < 0) return -1;
    bool ok = false;
    const int proximo = FView->edProximoLote->text().trimmed().toInt(&ok);
    if (!ok || proximo == FUltimoLote + 1) return -1;   // not a number: ignored
    return proximo - 1;
}

// True lets the dialog close. Showing and deleting have nothing to save here, so they close at
// once; Delete removes the record only after the dialog has ended. Giving up an insert or update
// closes directly when nothing was modified, and otherwise depends on CancelUpdates.
bool TfrmContratadoCRUDPresenter::CloseCheck(int Result)
{
    switch (FView->CRUDOperation()) {
    case TCRUDOperation::doShow:
    case TCRUDOperation::doDelete: return true;
    case TCRUDOperation::doInsert:
    case TCRUDOperation::doUpdate: break;
    }
    if (Result != QDialog::Accepted) return !FView->Modified() || FView->CancelUpdates();
    // Comes before the checks because they read the model, and the field that still has the focus
    // may hold a value not yet passed on to it.
    if (!FView->CommitFocused()) return false;
    if (!ChecagemCompleta()) {
        MostraAvisoErros(FView.get());
        return false;
    }
    // The batch number goes with the save: a refused number or a refused save
    // keeps the screen open with neither stored.
    const int ultimo = ProximoLoteDigitado();
    const bool gravou = FModel->GravaContratado([ultimo] {
        if (ultimo >= 0) TdmLote().SetUltimoLote(ultimo);
    });
    if (!gravou) {
        // The focus goes to the batch box only if a new number was part of the refused save.
        if (ultimo >= 0) TfrmTemplateCRUDView::FocusField(FView->edProximoLote, FView.get());
        return false;
    }
    // Updated only after the save has succeeded, so UltimoLote() never reports a number that was
    // refused.
    if (ultimo >= 0) FUltimoLote = ultimo;
    return true;
}

// The mode must be set before exec(), since CloseCheck reads it from the view when the dialog
// closes. Codes can be added in the insurers tab only while inserting or updating.
int TfrmContratadoCRUDPresenter::Run(TCRUDOperation Mode)
{
    FView->setCRUDOperation(Mode);
    FContratadoOperadora->View().SetPodeIncluir(Mode == TCRUDOperation::doInsert || Mode == TCRUDOperation::doUpdate);
    return FView->exec();
}

// The dataset enters insert before BindHandlers, which reads its state and therefore leaves the
// delete button off. Accepting means CloseCheck has already saved, so only the shared contratado
// is reopened; any other result cancels what is pending in the model.
void TfrmContratadoCRUDPresenter::InsertNew()
{
    FModel->OpenByPrimaryKey(-1);
    FModel->DataSet().Insert();
    FModel->FieldByName(QStringLiteral("ID_CONTRATADO")).SetAsInteger(0);
    BindHandlers(true);
    LeUltimoLote();
    if (Run(TCRUDOperation::doInsert) == QDialog::Accepted) GetContratado().OpenFirst();
    else FModel->DataSet().Cancel();
}

void TfrmContratadoCRUDPresenter::Update(int aID_CONTRATADO)
{
    FModel->OpenByPrimaryKey(aID_CONTRATADO);
    // An id without a record ends here, before the screen is shown.
    if (FModel->DataSet().IsEmpty()) return;
    FModel->DataSet().Edit();
    TField &primeiro = FModel->DataSet().Fields(0);
    // Writes the first field back with its own value: the data stays the same, but the dataset has
    // received a field write since Edit().
    primeiro.SetValue(primeiro.Value());
    BindHandlers(true);
    LeUltimoLote();
    if (Run(TCRUDOperation::doUpdate) == QDialog::Accepted) GetContratado().OpenFirst();
    else FModel->DataSet().Cancel();
}

void TfrmContratadoCRUDPresenter::Show(int aID_CONTRATADO)
{
    // Drops a number left from an earlier run of this presenter, so ProximoLoteDigitado reports no
    // change.
    FUltimoLote = -1;
    FModel->OpenByPrimaryKey(aID_CONTRATADO);
    BindHandlers(false);
    FView->edProximoLote->setEnabled(false);
    Run(TCRUDOperation::doShow);
}

void TfrmContratadoCRUDPresenter::Delete(int aID_CONTRATADO)
{
    FModel->OpenByPrimaryKey(aID_CONTRATADO);
    if (FModel->DataSet().IsEmpty()) return;
    BindHandlers(false);
    FView->edProximoLote->setEnabled(false);
    // The dialog serves as the confirmation: the record is shown without handlers, and the
    // deletion follows only when it is accepted.
    if (Run(TCRUDOperation::doDelete) != QDialog::Accepted) return;
    if (FModel->ExcluiContratado()) GetContratado().OpenFirst();
}

// Codes need a stored contratado, so a new one is checked and posted before the first code. In any
// state but insert it returns at once, so later codes pass straight through. Failure is signalled
// by throwing, with the messages of the failed checks in the text, so that the insertion does not
// go on.
void TfrmContratadoCRUDPresenter::AntesDoPrimeiroCodigo()
{
    Dataset &d = FModel->DataSet();
    if (d.State() != DatasetState::dsInsert) return;
    if (!ChecagemCompleta()) {
        QStringList erros;
        for (QString e : FView->GetListErros()) {
            // Entries carry the label's marker before the text.
            const qsizetype marca = e.indexOf(u'#');
            // The marker is cut only when nothing but blanks precede it: " #CEP inválido" becomes
            // "CEP inválido", while "Sala #3" is kept whole.
            if (marca >= 0 && e.left(marca).trimmed().isEmpty()) e = e.mid(marca + 1);
            erros << e.trimmed();
        }
        throw EVelmorante(QStringLiteral("Por favor corriga as informações do Contratado, antes de incluir Código na Operadora:")
                          + u'\r' + erros.join(u'\n'));
    }
    d.Post();
    // A refused registration is shown by the module and leaves nothing to add codes to.
    if (d.IsEmpty()) throw EVelmorante(QStringLiteral("O cadastro do Contratado não foi gravado"));
    // Back to edit so that typing can go on; being out of insert also keeps this method from
    // posting again for the next code.
    d.Edit();
    GetContratado().OpenFirst();
}

void TfrmContratadoCRUDPresenter::ExcluiCadastro()
{
    NotifyRequest r;
    r.title = QStringLiteral("Confirmação");
    r.text = QStringLiteral("Deseja realmente EXCLUIR o Cadastro?");
    r.icon = NotifyIcon::Question;
    r.buttons = int(NotifyButton::Ok) | int(NotifyButton::Cancel);
    r.defaultButton = NotifyButton::Ok;
    r.owner = FView.get();
    if (Notify::message(r) != NotifyButton::Ok) return;

    Dataset &d = FModel->DataSet();
    // The view is in delete mode during the deletion and returns to update mode if it is refused.
    FView->setCRUDOperation(TCRUDOperation::doDelete);
    if (!FModel->ExcluiContratado()) {
        // The database refused (the module said why): the registration stays in edit.
        FView->setCRUDOperation(TCRUDOperation::doUpdate);
        return;
    }
    GetContratado().OpenFirst();
    FModel->OpenByPrimaryKey(-1);
    // The screen stays open after the deletion and starts a new registration with the same steps
    // as InsertNew, apart from reading the batch number, which the deletion leaves as shown.
    d.Insert();
    FModel->FieldByName(QStringLiteral("ID_CONTRATADO")).SetAsInteger(0);
    // These messages belong to the deleted record; if kept, Reporta could bring one back at a
    // shared label.
    FMensagens.clear();
    FView->setCRUDOperation(TCRUDOperation::doInsert);
    // Bound again after Insert(), so the delete button is turned off for the new record.
    BindHandlers(true);
    FView->SaveRecords();
}

// Reads the certificate only to show its holder and validity; nothing is written to the model
// here. An unset callback counts as giving up, and giving up at either question leaves the boxes
// as they were.
void TfrmContratadoCRUDPresenter::SelecionaAssinatura()
{
    const QString arquivo = EscolheArquivoCertificado ? EscolheArquivoCertificado() : QString();
    if (arquivo.isEmpty()) return;
    std::optional<QString> senha = PedeSenhaCertificado ? PedeSenhaCertificado() : std::nullopt;
    if (!senha) return;
    try {
        const TCertificadoDigital c = LeCertificadoPKCS12(arquivo, *senha);
        // The password is overwritten as soon as the reading ends, and the handler below does the
        // same when the file or password is refused with EVelmorante.
        senha->fill(QChar(u'\0'));
        FView->edCertCpfCnpj->setText(c.CpfCnpj);
        FView->edCertRazaoSocial->setText(c.RazaoSocial);
        // Converted to local time before the date is taken, as the day can differ: a limit of
        // 01:00 UTC on the 10th shows as the 9th at UTC-3.
        FView->edCertValidadeDe->setText(c.ValidoDe.toLocalTime().date().toString(QStringLiteral("dd/MM/yyyy")));
        FView->edCertValidadeAte->setText(c.ValidoAte.toLocalTime().date().toString(QStringLiteral("dd/MM/yyyy")));
    } catch (const EVelmorante &e) {
        senha->fill(QChar(u'\0'));
        Notify::error(AppTitle(), e.message());
    }
}
