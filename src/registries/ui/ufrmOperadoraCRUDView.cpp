/*
 * Edits one insurer with its logo and its web service endpoints. An operation goes through Abre,
 * BindHandlers and Run in that order: the record and its CNPJ handling come first, then the checks
 * and logo callbacks, and then the dialog. The view knows nothing of where logos are kept; it
 * reports clicks through two callbacks and displays the path it is given. A new or removed logo
 * waits in the model, and CloseCheck passes that on, as the form's fields don't show it.
 */
#include "registries/ui/ufrmOperadoraCRUDView.h"

#include "core/uGlobal.h"
#include "core/uUtilTexto.h"
#include "platform/Notify.h"
#include "registries/ui/ufrmOperadoraWebserviceListView.h"
#include "registries/udmInternalVersaoTiss.h"
#include "registries/udmOperadora.h"
#include "ui/uDataSource.h"
#include "ui/uRegistroTelas.h"

#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

static const TRegistroTela<TfrmOperadoraCRUDView> registro("TfrmOperadoraCRUDView");

namespace {
// The view creates this tab and the presenter asks for it by the same name to fill it, hence a
// shared constant.
const QString kWebServices = QStringLiteral("WebServices");
const QString kLogomarca = QStringLiteral("Logomarca");
} // namespace

TfrmOperadoraCRUDView::TfrmOperadoraCRUDView(QWidget *parent) : TfrmTemplateCRUDView(parent)
{
    setObjectName(QStringLiteral("frmOperadoraCRUDView"));
    setWindowTitle(QStringLiteral("Cadastro de Operadoras"));
    // GUIA_VERSAO_TISS is declared as a lookup without a list; the presenter supplies the versions
    // when it is constructed.
    Declare({
        {.caption = QStringLiteral(" Operadora"),
         .fields = {
             {.caption = QStringLiteral("OID:"), .control = QStringLiteral("edID_OPERADORA"),
              .column = QStringLiteral("ID_OPERADORA"), .kind = TFieldKind::fkDisplay, .width = 10},
             {.caption = QStringLiteral("Ativa"), .control = QStringLiteral("dbchkATIVO"), .column = QStringLiteral("ATIVO"),
              .kind = TFieldKind::fkCheck, .beside = true},
             {.caption = QStringLiteral("Registro ANS:"), .control = QStringLiteral("edREGISTRO_ANS"),
              .column = QStringLiteral("REGISTRO_ANS"), .required = true, .width = 8, .maxLength = 6},
             {.caption = QStringLiteral("CNPJ:"), .control = QStringLiteral("edCNPJ"), .column = QStringLiteral("CNPJ"),
              .required = true, .width = 20},
             {.caption = QStringLiteral("Nome Fantasia:"), .control = QStringLiteral("edNOME_FANTASIA"),
              .column = QStringLiteral("NOME_FANTASIA"), .required = true},
             {.caption = QStringLiteral("Razão Social:"), .control = QStringLiteral("edRAZAO_SOCIAL"),
              .column = QStringLiteral("RAZAO_SOCIAL"), .required = true},
             {.caption = QStringLiteral("Site Operadora:"), .control = QStringLiteral("edSITE"),
              .column = QStringLiteral("SITE")},
             {.caption = QStringLiteral("Versão Tiss Guias:"), .control = QStringLiteral("edGUIA_VERSAO_TISS"),
              .column = QStringLiteral("GUIA_VERSAO_TISS"), .kind = TFieldKind::fkLookup, .width = 8},
         }},
    });
    setFirstControl(Control(QStringLiteral("edREGISTRO_ANS")));

    // Only the empty tab is made here, ahead of the logo tab; the endpoint list is put in by the
    // presenter.
    TabSheet(kWebServices);
    QWidget *logo = TabSheet(kLogomarca);
    auto *linha = new QHBoxLayout;
    imgLogomarca = new QLabel(logo);
    imgLogomarca->setObjectName(QStringLiteral("imgLogomarca"));
    imgLogomarca->setFixedSize(120, 70);
    imgLogomarca->setFrameShape(QFrame::Box);
    imgLogomarca->setAlignment(Qt::AlignCenter);
    imgLogomarca->setScaledContents(false);
    imgLogomarca->setCursor(Qt::PointingHandCursor);
    imgLogomarca->setToolTip(QStringLiteral("Clique para escolher a logomarca (PNG)"));
    // A QLabel has no clicked signal, so the click is caught in eventFilter.
    imgLogomarca->installEventFilter(this);
    btnExcluirLogomarca = new QPushButton(QStringLiteral("X"), logo);
    btnExcluirLogomarca->setObjectName(QStringLiteral("btnExcluirLogomarca"));
    btnExcluirLogomarca->setAutoDefault(false);
    btnExcluirLogomarca->setFixedWidth(28);
    // The callback is looked up at the click and not now, because BindHandlers sets and clears it
    // after construction.
    connect(btnExcluirLogomarca, &QPushButton::clicked, this, [this] {
        if (OnExcluirLogomarca) OnExcluirLogomarca();
    });
    linha->addWidget(imgLogomarca);
    linha->addWidget(btnExcluirLogomarca, 0, Qt::AlignTop);
    linha->addStretch(1);
    // The cast isn't checked at run time: it relies on TabSheet giving its page a QVBoxLayout.
    static_cast<QVBoxLayout *>(logo->layout())->addLayout(linha);
    static_cast<QVBoxLayout *>(logo->layout())->addStretch(1);
    // No callback is set yet and there is no path, so the screen starts with "Sem imagem" and the
    // remove button disabled.
    MostraLogomarca(QString());
}

// Returns whether an image is now displayed. An empty path, a missing file and a file that doesn't
// load as PNG all end in "Sem imagem".
bool TfrmOperadoraCRUDView::MostraLogomarca(const QString &Arquivo)
{
    imgLogomarca->clear();
    QPixmap imagem;
    const bool ok = !Arquivo.isEmpty() && QFileInfo::exists(Arquivo) && imagem.load(Arquivo, "PNG");
    // The image is fitted into the label's 120 by 70 without distortion: one of 240 by 70 becomes
    // 120 by 35.
    if (ok) imgLogomarca->setPixmap(imagem.scaled(imgLogomarca->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else imgLogomarca->setText(QStringLiteral("Sem imagem"));
    // Needs a displayed image and a bound callback, so the button stays off when the insurer is
    // only shown or being deleted.
    btnExcluirLogomarca->setEnabled(ok && OnExcluirLogomarca);
    return ok;
}

void TfrmOperadoraCRUDView::FormShow()
{
    TfrmTemplateCRUDView::FormShow();
    // The focus is set after the base class has shown the form, which puts the cursor on the
    // register and not on the check box before it.
    if (QWidget *registro = Control(QStringLiteral("edREGISTRO_ANS"))) registro->setFocus(Qt::OtherFocusReason);
}

// A release over the logo is consumed here even when no callback is bound; other events go on to
// the base class.
bool TfrmOperadoraCRUDView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == imgLogomarca && event->type() == QEvent::MouseButtonRelease) {
        if (OnClickLogomarca) OnClickLogomarca();
        return true;
    }
    return TfrmTemplateCRUDView::eventFilter(watched, event);
}

// ---------------------------------------------------------------- presenter

TfrmOperadoraCRUDPresenter::TfrmOperadoraCRUDPresenter()
    : FModel(std::make_unique<TdmOperadora>()), FVersoes(std::make_unique<TdmInternalVersaoTiss>()),
      FView(std::make_unique<TfrmOperadoraCRUDView>())
{
    FView->dsCadastro->SetDataSet(&FModel->DataSet());
    // An empty first entry: the version is optional.
    TLookupList versoes{{QVariant(), QString()}};
    for (const TItemCombo &i : FVersoes->ItensCombo()) versoes.append({i.first, i.second});
    FView->SetLookupList(QStringLiteral("edGUIA_VERSAO_TISS"), versoes);
    // The endpoint list works on the same model as this screen, so both refer to the same open
    // insurer.
    FWebservices = std::make_unique<TfrmOperadoraWebserviceListViewPresenter>(FView.get(), *FModel,
                                                                              FView->TabSheet(kWebServices));
    FView->SetCloseCheck([this](int r) { return CloseCheck(r); });
}

TfrmOperadoraCRUDPresenter::~TfrmOperadoraCRUDPresenter() = default;

// The two logo callbacks are members of the view, cleared here by hand along with the field
// handlers. With false, clicks on the logo do nothing.
void TfrmOperadoraCRUDPresenter::BindHandlers(bool On)
{
    FView->ClearHandlers();
    FView->OnClickLogomarca = nullptr;
    FView->OnExcluirLogomarca = nullptr;
    if (!On) return;
    FView->SetFieldCheck(QStringLiteral("edREGISTRO_ANS"), [this] { return FModel->CheckRegistroANS(); });
    FView->SetFieldCheck(QStringLiteral("edCNPJ"), [this] { return FModel->CheckCNPJ(); });
    FView->SetFieldCheck(QStringLiteral("edNOME_FANTASIA"), [this] { return FModel->CheckNomeFantasia(); });
    FView->SetFieldCheck(QStringLiteral("edRAZAO_SOCIAL"), [this] { return FModel->CheckRazaoSocial(); });
    // The logo file is named by the register.
    FView->SetChangeHandler(QStringLiteral("edREGISTRO_ANS"), [this] { CarregaLogomarca(); });
    FView->OnClickLogomarca = [this] { EscolheLogomarca(); };
    FView->OnExcluirLogomarca = [this] { ExcluiLogomarca(); };
}

bool TfrmOperadoraCRUDPresenter::CloseCheck(int Result)
{
    // The pending logo is read at the time of closing, so a logo chosen while the dialog was open
    // counts.
    return FView->CloseCheckDoRegistro(Result, [this] { return FModel->CheckRecord(); }, FModel->LogomarcaPendente());
}

int TfrmOperadoraCRUDPresenter::Run(TCRUDOperation Mode)
{
    FView->setCRUDOperation(Mode);
    // Shown or being deleted, the insurer's endpoints are not changed either.
    FWebservices->View().EnableControls(Mode == TCRUDOperation::doInsert || Mode == TCRUDOperation::doUpdate);
    // Comes after BindHandlers in each operation, because the remove button is enabled only if its
    // callback is already set.
    CarregaLogomarca();
    return FView->exec();
}

// Ends the insert or edit state either way, so the data set isn't left half edited after the
// dialog.
void TfrmOperadoraCRUDPresenter::Grava(int Result)
{
    if (Result == QDialog::Accepted) FModel->DataSet().Post();
    else FModel->DataSet().Cancel();
}

// Each operation starts here, so the CNPJ handler is set again on the field after every open.
void TfrmOperadoraCRUDPresenter::Abre(int ID_Operadora)
{
    FModel->OpenByPrimaryKey(ID_Operadora);
    // The CNPJ edit shows the mask's separators; the field keeps the digits only.
    FModel->FieldByName(QStringLiteral("CNPJ")).OnSetText = [](TField &f, const QString &Texto) {
        f.SetTextDefault(SomenteNumeros(Texto));
    };
    // The field set-up comes after the open: the controls take the CNPJ's mask again.
    FView->dsCadastro->SetDataSet(nullptr);
    FView->dsCadastro->SetDataSet(&FModel->DataSet());
}

void TfrmOperadoraCRUDPresenter::InsertNew()
{
    // The id -1 names no insurer; it serves to get an open data set for Insert.
    Abre(-1);
    FModel->DataSet().Insert();
    FModel->FieldByName(QStringLiteral("ID_OPERADORA")).SetAsInteger(0);
    BindHandlers(true);
    Grava(Run(TCRUDOperation::doInsert));
}

void TfrmOperadoraCRUDPresenter::Update(int ID_Operadora)
{
    Abre(ID_Operadora);
    // Ends before Edit when the insurer isn't found, so no dialog opens on an empty record.
    if (FModel->DataSet().IsEmpty()) return;
    FModel->DataSet().Edit();
    BindHandlers(true);
    Grava(Run(TCRUDOperation::doUpdate));
}

void TfrmOperadoraCRUDPresenter::Delete(int ID_Operadora)
{
    Abre(ID_Operadora);
    if (FModel->DataSet().IsEmpty()) return;
    BindHandlers(false);
    if (Run(TCRUDOperation::doDelete) != QDialog::Accepted) return;
    // Asked only after the user has confirmed, just before the deletion. A text that isn't empty
    // is the reason the insurer is still in use: it is shown and the record stays.
    if (const QString motivo = TdmOperadora::MotivoEmUso(ID_Operadora); !motivo.isEmpty()) {
        Notify::error(AppTitle(), motivo);
        return;
    }
    FModel->DataSet().Delete();
}

// No state change and no Post or Cancel: the record is only read, and the dialog runs even if the
// id isn't found.
void TfrmOperadoraCRUDPresenter::Show(int ID_Operadora)
{
    Abre(ID_Operadora);
    BindHandlers(false);
    Run(TCRUDOperation::doShow);
}

// Brings the picture back in line with the model. It runs when the dialog opens, when the register
// changes and after a logo is chosen or removed.
void TfrmOperadoraCRUDPresenter::CarregaLogomarca()
{
    // A logo waiting for the save shows as it will be.
    QString arquivo = FModel->ArquivoLogomarca();
    if (FModel->LogomarcaPendente()) arquivo = FModel->ArquivoLogomarcaPendente();
    FView->MostraLogomarca(arquivo);
}

// A chosen file is previewed first and becomes pending only if the user answers Ok. Nothing is
// written to the record here.
void TfrmOperadoraCRUDPresenter::EscolheLogomarca()
{
    QFileDialog dlg(FView.get(), QStringLiteral("Logomarca"), QString(), QStringLiteral("Arquivo Texto(*.png)"));
    dlg.setObjectName(QStringLiteral("dlgLogomarca"));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setFileMode(QFileDialog::ExistingFile);
    if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty()) {
        const QString escolhido = dlg.selectedFiles().constFirst();
        // A name typed into the dialog can get round its filter, so the ending is checked again.
        // Case doesn't matter: "logo.v2.PNG" has the suffix "PNG" and passes as "png".
        if (QFileInfo(escolhido).suffix().toLower() == QLatin1String("png")) {
            FView->MostraLogomarca(escolhido);
            NotifyRequest r;
            r.title = AppTitle();
            r.text = QStringLiteral("Salvar Imagem?");
            r.icon = NotifyIcon::Question;
            r.buttons = int(NotifyButton::Ok) | int(NotifyButton::Cancel);
            r.defaultButton = NotifyButton::Ok;
            r.owner = FView.get();
            if (Notify::message(r) == NotifyButton::Ok) {
                FModel->SetLogomarcaPendente(escolhido);
                // A new logo changes no field of the form, so the action button is enabled by hand
                // to let the user save.
                FView->btnAcao->setEnabled(true);
            }
        }
    }
    // Runs on each way out of the choice, so a preview the user refused gives way to the logo the
    // model holds.
    CarregaLogomarca();
}

// Asks no question, unlike the choice of a new logo; the removal is pending and goes with the
// save.
void TfrmOperadoraCRUDPresenter::ExcluiLogomarca()
{
    FModel->ExcluirLogomarcaPendente();
    FView->btnAcao->setEnabled(true);
    CarregaLogomarca();
}
