#include "exchange/ui/ufrmDocumentoCRUDPresenter.h"

#include "platform/ArquivoInteiro.h"
#include "exchange/TempFileManager.h"
#include "exchange/udmDOCUMENTO.h"
#include "exchange/udmInternalFormatoDocumento.h"
#include "exchange/udmInternalTipoDocumento.h"
#include "exchange/udmInternalTipoGuiaDocumento.h"
#include "exchange/ui/ufrmDocumentoCRUDView.h"
#include "platform/Errors.h"
#include "platform/Shell.h"
#include "registries/ui/uFindersCadastro.h"
#include "screens/guides/ufrmGuiasOperadoraFindPresenter.h"
#include "ui/uDataSource.h"
#include "ui/uLimitesTela.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

static const TPresenterRegistration<TfrmDocumentoCRUDPresenter> registroPresenter("TfrmDocumentoCRUDPresenter");

namespace {
QString S(const char *t) { return QString::fromUtf8(t); }

// F4 alone opens the guide finder: guide numbers are typed with letters too.
class TTeclaF4 : public QObject {
public:
    TTeclaF4(QObject *parent, std::function<void(QObject *)> Acao) : QObject(parent), m_acao(std::move(Acao)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(event);
            if (k->key() == Qt::Key_F4 && k->modifiers() == Qt::NoModifier) {
                m_acao(watched);
                return true;
            }
        }
        return false;
    }

private:
    std::function<void(QObject *)> m_acao;
};

TLookupList Itens(TdmBaseInternalDataset &Lista)
{
    TLookupList itens;
    for (const TItemCombo &i : Lista.ItensCombo()) itens.append({i.first, i.second});
    return itens;
}

// The checks of the fields, by control, in the order they run on OK.
struct TCheckCampo {
    const char *Controle;
    QString (TdmDOCUMENTO::*Check)();
};
const TCheckCampo kChecks[] = {
    {"edID_DOCUMENTO", &TdmDOCUMENTO::CheckID_DOCUMENTO},
    {"edID_FORMATO_DOCUMENTO", &TdmDOCUMENTO::CheckID_FORMATO_DOCUMENTO},
    {"edID_LOTE", &TdmDOCUMENTO::CheckID_LOTE},
    {"edID_TIPO_DOCUMENTO", &TdmDOCUMENTO::CheckID_TIPO_DOCUMENTO},
    {"edID_TIPO_GUIA", &TdmDOCUMENTO::CheckID_TIPO_GUIA},
    {"edNRO_DOCUMENTO", &TdmDOCUMENTO::CheckNRO_DOCUMENTO},
    {"edNRO_GUIA_OPERADORA", &TdmDOCUMENTO::CheckNRO_GUIA_OPERADORA},
    {"edNRO_GUIA_PRESTADOR", &TdmDOCUMENTO::CheckNRO_GUIA_PRESTADOR},
    {"edOBSERVACAO", &TdmDOCUMENTO::CheckOBSERVACAO},
    {"edREGISTRO_ANS", &TdmDOCUMENTO::CheckREGISTRO_ANS},
    {"edSEQUENCIA", &TdmDOCUMENTO::CheckSEQUENCIA},
};
} // namespace

TfrmDocumentoCRUDPresenter::TfrmDocumentoCRUDPresenter()
    : FModel(std::make_unique<TdmDOCUMENTO>()), FView(std::make_unique<TfrmDocumentoCRUDView>())
{
    FView->dsCadastro->SetDataSet(&FModel->DataSet());
    FView->BindDataSource(S("dsOperadora"), &FModel->DatasetOperadora());
    FView->SetLookupList(S("edID_TIPO_GUIA"), Itens(FModel->TipoGuiaModel()));
    FView->SetLookupList(S("edID_FORMATO_DOCUMENTO"), Itens(FModel->FormatoDocumentoModel()));
    FView->SetLookupList(S("edID_TIPO_DOCUMENTO"), Itens(FModel->TipoDocumentoModel()));
    FView->TemConteudo = [this] { return FModel->TemConteudo(); };
    FView->SetCloseCheck([this](int r) { return CloseCheck(r); });
    SetLimiteCampo(*FView, LimitesDoModulo(*FModel));
    QObject::connect(FView->btnSugestaoNumero, &QPushButton::clicked, FView.get(), [this] { btnSugestaoNumeroClick(); });
    QObject::connect(FView->btnLoadFile, &QPushButton::clicked, FView.get(), [this] { btnLoadFileClick(); });
    QObject::connect(FView->btnPreviewFile, &QPushButton::clicked, FView.get(), [this] { VisualizaArquivo(); });
    QObject::connect(FView->btnSaveFile, &QPushButton::clicked, FView.get(), [this] { btnSaveFileClick(); });
}

TfrmDocumentoCRUDPresenter::~TfrmDocumentoCRUDPresenter()
{
    // The view's handlers call into this presenter: they go first.
    FView->ClearHandlers(true);
    SetLimiteCampo(*FView, nullptr);
    FView->SearchUtils().UnbindAll();
    delete FTeclaGuia;
    FView->dsCadastro->SetDataSet(nullptr);
    FView->BindDataSource(S("dsOperadora"), nullptr);
}

void TfrmDocumentoCRUDPresenter::BindHandlers(bool On)
{
    FView->ClearHandlers();
    QWidget *guia = FView->Control(S("edNRO_GUIA_PRESTADOR"));
    delete FTeclaGuia;
    FTeclaGuia = nullptr;
    if (!On) return;
    FTeclaGuia = new TTeclaF4(guia, [this](QObject *s) { ChamaFindGuia(s, QString()); });
    guia->installEventFilter(FTeclaGuia);
    FView->SetFinder(S("edREGISTRO_ANS"), [](QObject *s, const QString &d) { ChamaFindOperadora(s, d); });
    for (const TCheckCampo &c : kChecks) {
        auto check = c.Check;
        FView->SetFieldCheck(S(c.Controle), [this, check] { return (FModel.get()->*check)(); });
    }
}

void TfrmDocumentoCRUDPresenter::ChamaFindGuia(QObject *Sender, const QString &)
{
    TIdentificadorGuia guia;
    {
        // The guides of every insurer.
        TfrmGuiasOperadoraFindPresenter finder{QString()};
        guia = finder.getIdentificadorGuia();
    }
    if (guia.NumeroGuiaPrestador.trimmed().isEmpty()) return;
    EscreveNoEdit(Sender, guia.NumeroGuiaPrestador);
}

bool TfrmDocumentoCRUDPresenter::CloseCheck(int Result)
{
    const TCRUDOperation m = FView->CRUDOperation();
    if (m == TCRUDOperation::doShow) return true;
    if (m == TCRUDOperation::doDelete) return Result != QDialog::Accepted || FView->DeletePrompt();
    if (Result == QDialog::Accepted) {
        if (!FView->CommitFocused()) return false;
        FView->ReportError(FView->lblCONTEUDO, FModel->CheckCONTEUDO());
        FView->RunFieldChecks();
        const QString erros = FModel->CheckModel();
        // A record with any message is never posted.
        const bool ok = erros.isEmpty() && FView->FieldsOk(true);
        if (!ok) FView->MostraRecusa(erros);
        return ok;
    }
    return !FView->Modified() || FView->CancelUpdates();
}

void TfrmDocumentoCRUDPresenter::Grava(int Result)
{
    if (Result == QDialog::Accepted) FModel->DataSet().Post();
    else FModel->DataSet().Cancel();
}

void TfrmDocumentoCRUDPresenter::InsertNew()
{
    FModel->OpenByPrimaryKey(-1);
    FModel->DataSet().Insert();
    FModel->FieldByName(S("ID_DOCUMENTO")).SetAsInteger(0);
    BindHandlers(true);
    FView->setCRUDOperation(TCRUDOperation::doInsert);
    Grava(FView->exec());
}

void TfrmDocumentoCRUDPresenter::Update(int aID_DOCUMENTO)
{
    FModel->OpenByPrimaryKey(aID_DOCUMENTO);
    if (FModel->DataSet().IsEmpty()) return;
    FModel->DataSet().Edit();
    BindHandlers(true);
    FView->setCRUDOperation(TCRUDOperation::doUpdate);
    Grava(FView->exec());
}

void TfrmDocumentoCRUDPresenter::Show(int aID_DOCUMENTO)
{
    FModel->OpenByPrimaryKey(aID_DOCUMENTO);
    BindHandlers(false);
    FView->setCRUDOperation(TCRUDOperation::doShow);
    FView->exec();
}

void TfrmDocumentoCRUDPresenter::Delete(int aID_DOCUMENTO)
{
    FModel->OpenByPrimaryKey(aID_DOCUMENTO);
    if (FModel->DataSet().IsEmpty()) return;
    BindHandlers(false);
    FView->setCRUDOperation(TCRUDOperation::doDelete);
    if (FView->exec() == QDialog::Accepted) FModel->DataSet().Delete();
}

void TfrmDocumentoCRUDPresenter::btnSugestaoNumeroClick()
{
    if (!FView->dsCadastro->Editing()) return;
    if (!FModel->isEmptyStr(S("NRO_DOCUMENTO"))) return;
    FModel->SugestaoNumeroDocumento();
    FView->ReportError(FView->LabelOf(S("edNRO_DOCUMENTO")), FModel->CheckNRO_DOCUMENTO());
}

void TfrmDocumentoCRUDPresenter::CarregaArquivo(const QString &Arquivo)
{
    QFile f(Arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EVelmorante(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(QDir::toNativeSeparators(Arquivo), f.errorString()));
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw EVelmorante(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(QDir::toNativeSeparators(Arquivo), f.errorString()));
    Dataset &ds = FModel->DataSet();
    if (!FView->dsCadastro->Editing()) ds.Edit();
    FModel->SetConteudo(bytes);
    FModel->FieldByName(S("ID_FORMATO_DOCUMENTO")).SetAsInteger(FModel->FormatoDocumentoModel().FromFileName(Arquivo));
    FView->ReportError(FView->lblCONTEUDO, FModel->CheckCONTEUDO());
    FView->ReportError(FView->LabelOf(S("edID_FORMATO_DOCUMENTO")), FModel->CheckID_FORMATO_DOCUMENTO());
    FView->UpdateFileButtons();
}

void TfrmDocumentoCRUDPresenter::btnLoadFileClick()
{
    QFileDialog dlg(FView.get(), TfrmDocumentoCRUDView::kTituloAbrir, QString(), TfrmDocumentoCRUDView::kFiltroAbrir);
    dlg.setObjectName(S("OpenDialog1"));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return;
    CarregaArquivo(dlg.selectedFiles().constFirst());
}

QString TfrmDocumentoCRUDPresenter::VisualizaArquivo()
{
    if (!FModel->TemConteudo()) return QString();
    // The extension comes from the format list alone.
    const QString extensao = FModel->FormatoDocumentoModel().ExtensaoDoCodigo(FModel->FormatoAtual());
    const QString arquivo = TTempFileManager::GetTempFileName(extensao);
    // Replaces the file handed out, keeping its mode: it stays the user's alone.
    GravaArquivoInteiro(arquivo, FModel->Conteudo());
    if (!Shell::openFile(arquivo))
        throw EVelmorante(QStringLiteral("Não foi possível abrir o arquivo %1.").arg(QDir::toNativeSeparators(arquivo)));
    return arquivo;
}

void TfrmDocumentoCRUDPresenter::GravaArquivo(const QString &Arquivo)
{
    GravaArquivoInteiro(Arquivo, FModel->Conteudo());
}

QString TfrmDocumentoCRUDPresenter::FiltroGravar() const
{
    TdmInternalFormatoDocumento &formatos = FModel->FormatoDocumentoModel();
    const int codigo = FModel->FormatoAtual();
    const QString extensao = formatos.ExtensaoDoCodigo(codigo);
    if (extensao.isEmpty()) return QStringLiteral("Todos os arquivos (*)");
    return QStringLiteral("%1 (*%2)").arg(formatos.NomeDoCodigo(codigo), extensao);
}

void TfrmDocumentoCRUDPresenter::btnSaveFileClick()
{
    if (!FModel->TemConteudo()) return;
    QFileDialog dlg(FView.get(), TfrmDocumentoCRUDView::kTituloSalvar, QString(), FiltroGravar());
    dlg.setObjectName(S("SaveDialog1"));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    const QString extensao = FModel->FormatoDocumentoModel().ExtensaoDoCodigo(FModel->FormatoAtual());
    if (!extensao.isEmpty()) dlg.setDefaultSuffix(extensao.mid(1));
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return;
    GravaArquivo(dlg.selectedFiles().constFirst());
}
