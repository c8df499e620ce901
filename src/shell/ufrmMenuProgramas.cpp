/*
 * Builds the panel of one menu group and runs the action behind the chosen entry. On first show
 * the panel makes a label for each table row of its group. A click or key on a label goes through
 * LabelClick to ExecutaAlvo, which first requires a registered contratado and then lets Despacha
 * pick the action from the target's text. Errors thrown on the way become messages in ExecutaAlvo.
 * The group must be set before the first show, since entries are not rebuilt, and the registration
 * callbacks are one set shared by all panels.
 */
#include "shell/ufrmMenuProgramas.h"

#include "core/uConfigMenu.h"
#include "core/uContratadoCadastrado.h"
#include "core/uGlobal.h"
#include "shell/QFHPCON_AJUDAWEB.h"
#include "exchange/uDM_ValidacaoXML_TISS.h"
#include "shell/ufrmSelectViewFilesTiss.h"
#include "shell/ufrmViewPDF.h"
#include "platform/Errors.h"
#include "platform/Notify.h"
#include "platform/Shell.h"
#include "ui/uPresenter.h"
#include "ui/uRegistroTelas.h"

#include <QEnterEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <memory>

namespace {
TLinhaMenu linha(int n, int g, const char *alvo, const char *caption)
{
    return {n, g, QString::fromUtf8(alvo), QString::fromUtf8(caption)};
}

// Created on the first call with both callbacks unset; InstalaCadastroContratado replaces them.
TCadastroContratado &cadastroContratado()
{
    static TCadastroContratado c;
    return c;
}

const QColor kPreto(0, 0, 0);
const QColor kMarinho(0, 0, 128);
const QColor kVisitado(128, 0, 0);

// An entry of the panel; its target is kept apart from the text (no tooltip).
class TLabelMenu : public QLabel {
public:
    using QLabel::QLabel;
    QString Alvo;
    bool Visitado = false;
    // Unset on a row that cannot be opened: highlight, keys and mouse all test it first, so such a
    // row stays inert.
    std::function<void(TLabelMenu *)> OnClick;

    void Colore(const QColor &c)
    {
        QPalette p = palette();
        p.setColor(QPalette::WindowText, c);
        setPalette(p);
    }

protected:
    void enterEvent(QEnterEvent *) override { Destaca(true); }
    void leaveEvent(QEvent *) override
    {
        // Mouse and keyboard focus share one highlight, so it stays while either is still on the
        // entry.
        if (!hasFocus()) Destaca(false);
    }
    // The entry with the keyboard focus looks like the one under the mouse;
    // Enter or Space opens it, the arrows move between the entries.
    void focusInEvent(QFocusEvent *e) override
    {
        QLabel::focusInEvent(e);
        Destaca(true);
    }
    void focusOutEvent(QFocusEvent *e) override
    {
        QLabel::focusOutEvent(e);
        if (!underMouse()) Destaca(false);
    }
    void keyPressEvent(QKeyEvent *e) override
    {
        // The handled keys return without reaching the base class, so the event stays accepted and
        // does not travel on to the parent widgets.
        switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            if (OnClick) OnClick(this);
            return;
        case Qt::Key_Down: focusNextPrevChild(true); return;
        case Qt::Key_Up: focusNextPrevChild(false); return;
        default: QLabel::keyPressEvent(e);
        }
    }
    void Destaca(bool Sim)
    {
        if (!OnClick) return;
        QFont f = font();
        f.setUnderline(Sim);
        setFont(f);
        if (Sim) setCursor(Qt::PointingHandCursor);
        else unsetCursor();
        // A visited entry keeps its colour even when highlighted; only the underline and the
        // cursor change then.
        Colore(Visitado ? kVisitado : (Sim ? kMarinho : kPreto));
    }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        // Acts on release and checks the position, so a press dragged off the entry opens nothing.
        if (OnClick && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) OnClick(this);
    }
};

void Indisponivel(const QString &oque)
{
    Notify::warning(AppTitle(), QStringLiteral("%1 ainda não está disponível nesta versão.").arg(oque));
}

// A request-message presenter from the presenter registry, shown modally and
// freed (also when showing fails); false when the name is not registered.
bool MostraPresenter(const QString &nome)
{
    std::unique_ptr<TPresenter> presenter = CreatePresenter(nome);
    if (!presenter) return false;
    presenter->Show();
    return true;
}

// Ties the three letters ending a TfrmViewGerarAnexos target to what the form receives: tipo goes
// into its FTipoAnexo property, caption becomes its window title.
struct TAnexo {
    const char *codigo;
    const char *tipo;
    const char *caption;
};
const TAnexo kAnexos[] = {
    {"SID", "tpSID", "Gerar Anexos Odontológicos Situação Inicial"},
    {"QUI", "tpQUI", "Gerar Anexos de Solicitação de Quimioterapia"},
    {"RAD", "tpRAD", "Gerar Anexos de Solicitação de Radioterapia"},
    {"OPM", "tpOPM", "Gerar Anexos de Solicitação de Órteses, Próteses e Materiais Especiais - OPME"},
};
} // namespace

// The table is built once, and its order within a group is the order on screen. Linha is a label,
// not a position: 45 is not used. A new target must match a branch of Despacha or be a name in the
// screen registry, otherwise choosing it only shows an error.
const std::vector<TLinhaMenu> &TabelaMenu()
{
    static const std::vector<TLinhaMenu> t = {
        linha(1, 1, "TfrmGuiaSPSADT_AListView", "SP/SADT"),
        linha(2, 1, "TfrmGuiaSolicitacaoInternacaoListView", "Internação"),
        linha(3, 1, "TfrmGuiaSolicitacaoOdontoListView", "Odontologia"),
        linha(4, 1, "TfrmGuiaSolicitacaoProrrogacaoListView", "Prorrogação Internação"),
        linha(5, 1, "TfrmSolicitacaoStatusAutorizacaoPresenter", "Status Autorizacao"),
        linha(6, 1, "TfrmSolicitacaoStatusRecursoGlosaPresenter", "Status Recurso Glosa"),
        linha(7, 1, "TfrmStatusProtocoloPresenter", "Status Protocolo"),
        linha(8, 1, "TfrmDemonstrativoRetornoPresenter", "Demonstrativo Pagamento"),
        linha(9, 1, "TfrmDemonstrativoAnaliseContaPresenter", "Demonstrativo Análise Conta"),
        linha(10, 1, "TfrmVerificaElegibilidadePresenter", "Verificar Elegibilidade"),
        linha(11, 1, "TfrmDocumentoListView", "Documentos para análise"),
        linha(12, 1, "", ""),
        linha(13, 2, "TfrmGuiaConsultaListView", "Consulta"),
        linha(14, 2, "TfrmGuiaSPSADTListView", "SP/SADT"),
        linha(15, 2, "TfrmGuiaHonorarioListView", "Honorário Individual"),
        linha(16, 2, "TfrmGuiaOdontologicaListView", "Odontologia"),
        linha(17, 2, "TfrmGuiaResumoInternacaoListView", "Resumo de Internação"),
        linha(18, 2, "TfrmComunicacaoInternacaoPresenter", "Comunicar Internacao"),
        linha(19, 2, "", ""),
        linha(20, 3, "TfrmSolicitacaoCancelaGuiasPresenter", "Cancelar Guia"),
        linha(21, 3, "TfrmRECURSO_GLOSAListView", "Recurso Glosa"),
        linha(22, 3, "TfrmRECURSO_GLOSA_ODONTOListView", "Recurso Glosa Odontológica"),
        linha(23, 3, "TfrmViewGerarAnexos_SID", "Anexo Sit. Inicial Odonto"),
        linha(24, 3, "TfrmViewGerarAnexos_QUI", "Anexo Quimioterapia"),
        linha(25, 3, "TfrmViewGerarAnexos_RAD", "Anexo Radioterapia"),
        linha(26, 3, "TfrmViewGerarAnexos_OPM", "Anexo OPME"),
        linha(27, 3, "TFrmGerar_Lotes_Guias", "Gerar XML de Guias"),
        linha(28, 3, "TFrmGerenciar_Lotes", "Gerenciar Lotes Guias"),
        linha(29, 3, "TFrmGerenciar_Lotes_Anexos", "Gerenciar Lotes Anexos"),
        linha(30, 3, "TZVQMNU_RELATORIOS", "Relatórios"),
        linha(31, 3, "TfrmMNT_TROCA_VERSAO_GUIAS", "Trocar Versão de Guias"),
        linha(32, 3, "TValidaXML", "Validar um arquivo XML"),
        linha(33, 3, "TITTMNT_ASSISTENTE_TUSS", "*Atualiza Tabelas Tuss"),
        linha(34, 4, "TfrmContratadoCRUDPresenter", "MEU CADASTRO"),
        linha(35, 4, "TfrmBeneficiarioListView", "Beneficiários"),
        linha(36, 4, "TfrmProcedimentoListView", "Procedimentos"),
        linha(37, 4, "TfrmPrestadorExecutanteListView", "Prestadores de Serviço"),
        linha(38, 4, "TfrmOperadoraListView", "Operadoras"),
        linha(39, 4, "TfrmTabelasListView", "Tabelas"),
        linha(40, 4, "TfrmCor_Estado_Dente_Listview", "Cor dos Estados dos Dentes"),
        linha(41, 4, "", ""),
        linha(42, 5, "TfrmSelectViewFilesTiss", "Visualizar Arquivo XML"),
        linha(43, 5, "", ""),
        linha(44, 6, "TfrmViewPDF_SobreTISS", "Sobre o TISS"),
        linha(46, 6, "TOpenLink_Manual", "Manual"),
        linha(47, 6, "TContato", "Entrar em contato com a VANTU"),
        linha(48, 6, "", ""),
    };
    return t;
}

// Returns the callbacks that were in place, so that a caller can put them back later.
TCadastroContratado InstalaCadastroContratado(TCadastroContratado cadastro)
{
    TCadastroContratado anterior = cadastroContratado();
    cadastroContratado() = std::move(cadastro);
    return anterior;
}

TfrmMenuProgramas::TfrmMenuProgramas(QWidget *Owner) : QFrame(Owner)
{
    setObjectName(QStringLiteral("frmMenuProgramas"));
    // The height is provisional: FormShow fits it to the rows. The width stays and also sets the
    // width of the labels.
    setGeometry(271, 53, 285, 238);
    if (Owner) raise();
}

void TfrmMenuProgramas::showEvent(QShowEvent *e)
{
    // The guard is here and not in FormShow, where a second call would add every label again. It
    // also means that a SetTag after the first show changes no entries.
    if (!FMontado) FormShow();
    QFrame::showEvent(e);
}

void TfrmMenuProgramas::FormShow()
{
    FMontado = true;
    // Group 3 is the longest: smaller type and tighter rows.
    const bool longo = FTag == 3;
    // passo is the distance from row to row, altura the label alone. Group 3 has 14 rows, so its
    // panel is 3 + 14 * 23 = 325 high with labels of 15; group 1 has 12, so 3 + 12 * 25 = 303 with
    // labels of 17.
    const int passo = longo ? 23 : 25;
    const int altura = passo - 8;
    QFont fonte(QStringLiteral("Verdana"));
    fonte.setPointSize(longo ? 9 : 10);

    int h = 3;
    int topo = 8;
    for (const TLinhaMenu &l : TabelaMenu()) {
        if (l.Grupo != FTag) continue;
        h += passo;
        // The panel owns the label. TLabelMenu has no Q_OBJECT, so the findChildren search below
        // matches any QLabel child; labels added to this panel must all be TLabelMenu.
        auto *lbl = new TLabelMenu(this);
        lbl->setObjectName(QStringLiteral("lblMenu%1").arg(l.Linha));
        lbl->setFont(fonte);
        lbl->setAttribute(Qt::WA_TranslucentBackground);
        lbl->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        lbl->setGeometry(8, topo, width() - 16, altura);
        if (!l.Caption.isEmpty()) lbl->setText(u' ' + l.Caption);
        // Without both target and text a row gets no OnClick and no focus policy, so the keyboard
        // skips it too.
        if (!l.Alvo.isEmpty() && !l.Caption.isEmpty()) {
            lbl->Alvo = l.Alvo;
            lbl->setProperty("Alvo", l.Alvo);
            lbl->OnClick = [this](TLabelMenu *m) { LabelClick(m); };
            lbl->setFocusPolicy(Qt::StrongFocus);
            lbl->Colore(kPreto);
        } else {
            lbl->Colore(Qt::gray);
        }
        // A child created while its parent is already being shown stays hidden until it is shown
        // itself.
        lbl->show();
        topo += altura + 8;
    }
    resize(width(), h);
    // Opened from the keyboard or the mouse, the first entry takes the keys.
    for (TLabelMenu *l : findChildren<TLabelMenu *>())
        if (l->focusPolicy() != Qt::NoFocus) {
            l->setFocus(Qt::OtherFocusReason);
            break;
        }
}

void TfrmMenuProgramas::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QColor sombra(50, 63, 74);
    // The shadow takes the last 3 pixels on the right and at the bottom, starting 4 pixels in so
    // that it looks offset. At width 285 the panel covers x 0 to 281 and the shadow 282 to 284.
    p.fillRect(QRect(width() - 3, 4, 3, height() - 4), sombra);
    p.fillRect(QRect(4, height() - 3, width() - 4, 3), sombra);
    const QRect painel(0, 0, width() - 3, height() - 3);
    p.fillRect(painel, QColor(222, 227, 237));
    p.setPen(QColor(0, 0, 96));
    p.drawRect(painel.adjusted(0, 0, -1, -1));
}

void TfrmMenuProgramas::LabelClick(QLabel *label)
{
    // The cast is unchecked: label must be a TLabelMenu, as those made in FormShow are.
    auto *m = static_cast<TLabelMenu *>(label);
    // Marked before the action runs, because a modal screen would hold the change back until it
    // closed. An entry whose action fails therefore counts as visited too.
    m->Visitado = true;
    m->Colore(kVisitado);
    ExecutaAlvo(m->Alvo);
}

void TfrmMenuProgramas::ExecutaAlvo(const QString &Alvo)
{
    // Called from mouse and key handlers, and Qt does not support exceptions passing through its
    // event loop, so errors end here as messages.
    try {
        // The registration entry is exempt, since it is the way to meet this requirement. Every
        // other target is held back, even the manual and the contact entry.
        if (Alvo != u"TfrmContratadoCRUDPresenter" && !ContratadoCadastrado()) {
            Notify::warning(QStringLiteral("Autorização"),
                            QStringLiteral("Antes de utilizar o sistema, faça o cadastro do Contratado ou Login!"));
            AbreCadastroContratado();
            // Asked again because the registration may have been abandoned; if it was completed,
            // the entry first chosen goes on to open.
            if (!ContratadoCadastrado()) return;
        }
        Despacha(Alvo);
    } catch (const EVelmorante &e) {
        Notify::error(AppTitle(), e.message());
    } catch (const std::exception &e) {
        Notify::error(AppTitle(), QString::fromLocal8Bit(e.what()));
    }
}

void TfrmMenuProgramas::AbreCadastroContratado()
{
    const TCadastroContratado &c = cadastroContratado();
    if (!c.InsertNew || !c.Update) {
        Indisponivel(QStringLiteral("O cadastro do Contratado"));
        return;
    }
    // A negative key means that none is registered: -1 leads to InsertNew, while 0 is a valid key
    // and leads to Update(0).
    const int id = IdContratadoCadastrado();
    if (id < 0) c.InsertNew();
    else c.Update(id);
}

QString TfrmMenuProgramas::EscolheArquivoXML()
{
    QFileDialog dlg(this, QStringLiteral("Selecione o arquivo XML"), QString(), QStringLiteral("Xml files (*.xml)"));
    dlg.setObjectName(QStringLiteral("OpenDialog"));
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setDefaultSuffix(QStringLiteral("xml"));
    // Cancelling gives an empty string, which Despacha takes as nothing to do.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
    return dlg.selectedFiles().constFirst();
}

// The order of the tests matters. TfrmContratadoCRUDPresenter also contains "Presenter", so its
// exact test comes before that one. Targets matching no special case fall to the screen registry
// near the end, so a new fixed action needs its branch above it.
void TfrmMenuProgramas::Despacha(const QString &Alvo)
{
    if (Alvo == u"TfrmContratadoCRUDPresenter") {
        AbreCadastroContratado();
    } else if (Alvo == u"TfrmSelectViewFilesTiss") {
        const QString arquivo = EscolheArquivoXML();
        if (arquivo.isEmpty()) return;
        // The dialog itself is never shown here: it only lends ShowFile, which checks the file and
        // passes it to the preview with the panel's parent as caller.
        TfrmSelectViewFilesTiss viewer(this);
        viewer.ShowFile(arquivo, parentWidget());
    } else if (Alvo.contains(u"Presenter")) {
        if (!MostraPresenter(Alvo)) throw EVelmorante(QStringLiteral("Programa não registrado!"));
    } else if (Alvo.left(19) == u"TfrmViewGerarAnexos") {
        // The prefix has 19 characters and the underscore is at index 19, so the code starts at
        // 20: "TfrmViewGerarAnexos_QUI" gives "QUI", which sets tpQUI before the form is shown.
        const QString codigo = Alvo.mid(20, 3);
        std::unique_ptr<QWidget> form = RegistroTelas::Cria(QStringLiteral("TfrmViewGerarAnexos"));
        if (!form) throw EVelmorante(QStringLiteral("Formulário não registrado!"));
        for (const TAnexo &a : kAnexos) {
            if (codigo != QLatin1String(a.codigo)) continue;
            form->setProperty("FTipoAnexo", QString::fromLatin1(a.tipo));
            form->setWindowTitle(QString::fromUtf8(a.caption));
        }
        RegistroTelas::MostraModal(form.get());
    } else if (Alvo == u"TValidaXML") {
        const QString arquivo = EscolheArquivoXML();
        if (arquivo.isEmpty()) return;
        TDM_ValidacaoXML_TISS validacao;
        validacao.ValidarArquivoXML(arquivo);
    } else if (Alvo == u"TContato") {
        const QString email = ConfigMenu::EmailSuporte();
        if (email.isEmpty()) Notify::warning(AppTitle(), QStringLiteral("O e-mail de suporte não está configurado."));
        else if (!Shell::openUrl(QStringLiteral("mailto:") + email))
            Notify::warning(AppTitle(), QStringLiteral("Não foi possível abrir o programa de e-mail."));
    } else if (Alvo.contains(u"TfrmViewPDF_")) {
        auto *pdf = new TfrmViewPDF();   // frees itself when closed
        if (Alvo.contains(u"SobreTISS")) {
            pdf->setWindowTitle(QStringLiteral("Sobre o TISS"));
            pdf->SetFileName(QStringLiteral("Apresentacao_TISS.pdf"));
        } else if (Alvo.contains(u"ContratoLicenca")) {
            pdf->setWindowTitle(QStringLiteral("Contrato de Licença de Uso"));
            pdf->SetFileName(QStringLiteral("CONTRATO.pdf"));
        }
        // Returns at once, unlike the modal screens, so the window must outlive this call and is
        // not held by a local pointer.
        pdf->show();
    } else if (!Alvo.contains(u"TOpenLink_")) {
        // A null result means the name is not registered. Otherwise the form lives until its modal
        // run ends.
        std::unique_ptr<QWidget> form = RegistroTelas::Cria(Alvo);
        if (!form) throw EVelmorante(QStringLiteral("Formulário não registrado!"));
        RegistroTelas::MostraModal(form.get());
    } else if (Alvo.contains(u"Manual")) {
        const QString url = TQFHCON_AJUDAWEB::PaginaManualPrograma();
        if (url.isEmpty()) Notify::warning(AppTitle(), QStringLiteral("O endereço do manual não está configurado."));
        else if (!Shell::openUrl(url))
            Notify::warning(AppTitle(), QStringLiteral("Não foi possível abrir o manual no navegador."));
    }
}
