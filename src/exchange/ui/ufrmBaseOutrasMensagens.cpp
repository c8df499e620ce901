/*
 * Holds a request message's typed values in an in-memory record and binds the form's controls to
 * it. DeclaraMensagem must come before Valor, SetValor or the control pointers are used, since it
 * creates both columns and controls. Validation state lives on the labels: ReportError writes a
 * message there and FormIsOk looks for any that remain. Pressing the action button ends in the
 * close check, which lets OnEnviar decide whether the form may close.
 */
#include "exchange/ui/ufrmBaseOutrasMensagens.h"

#include "platform/Dataset.h"
#include "registries/udmInternalVersaoTiss.h"
#include "ui/uDataSource.h"
#include "ui/uLimitesTela.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// The declared-fields form keeps a disabled field's label under this property.
const char *const kInactive = "velmoranteInactive";
const char *const kTag = "tag";
} // namespace

QDate DataDigitada(const QString &Texto)
{
    // Checks the calendar as well as the format: "31/02/2025" and an incomplete date both give an
    // invalid QDate.
    return QDate::fromString(Texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

TfrmBaseOutrasMensagens::TfrmBaseOutrasMensagens(QWidget *parent)
    : TfrmTemplateCRUDView(parent), FDados(std::make_unique<Dataset>())
{
    setObjectName(QStringLiteral("frmBaseOutrasMensagens"));
    setWindowTitle(QStringLiteral("frmBaseOutrasMensagens"));
    resize(760, 420);
    btnEnviar = btnAcao;
    btnEnviar->setObjectName(QStringLiteral("btnEnviar"));
    // Cancelling passes freely. Accepting asks OnEnviar, and the form stays open when that returns
    // false or no handler is set.
    SetCloseCheck([this](int r) {
        if (r != QDialog::Accepted) return true;
        return OnEnviar ? OnEnviar() : false;
    });
}

TfrmBaseOutrasMensagens::~TfrmBaseOutrasMensagens()
{
    // FDados is destroyed before the base class that holds the data source, so the source is
    // detached first and keeps no pointer to a dead dataset.
    dsCadastro->SetDataSet(nullptr);
}

void TfrmBaseOutrasMensagens::DeclaraMensagem(const QList<TSectionDecl> &Secoes, const QList<TColuna> &Colunas)
{
    FDados->ClearFieldDefs();
    FDados->AddFieldDef(QStringLiteral("REGISTRO_ANS"), TFieldType::ftString, 20);
    FDados->AddFieldDef(QStringLiteral("DESC_OPERADORA"), TFieldType::ftString, 120);
    FDados->AddFieldDef(QStringLiteral("VERSAO_TISS"), TFieldType::ftString, 3);
    for (const TColuna &c : Colunas) FDados->AddFieldDef(c.nome, TFieldType::ftString, c.tamanho);
    FDados->CreateDataSet();
    // Masks belong to the fields, so they are set once CreateDataSet has made them.
    for (const TColuna &c : Colunas)
        if (!c.mascara.isEmpty()) FDados->FieldByName(c.nome).SetEditMask(c.mascara);
    // The record is put in insert state so that it has a row to hold values; the default version
    // is written before the controls are bound.
    FDados->Insert();
    FDados->FieldByName(QStringLiteral("VERSAO_TISS")).SetAsString(QString::fromLatin1(kVersaoPadrao));
    dsCadastro->SetDataSet(FDados.get());

    TLookupList versoes;
    for (const TItemCombo &i : TdmInternalVersaoTiss().ItensCombo()) versoes.append({i.first.toString(), i.second});
    QList<TSectionDecl> todas;
    todas.append(TSectionDecl{
        .fields = {
            {.caption = QStringLiteral("Operadora:"), .control = QStringLiteral("edRegistroANS"),
             .column = QStringLiteral("REGISTRO_ANS"), .required = true, .finder = true,
             .label = QStringLiteral("lbRegistroANS"), .width = 16},
            {.control = QStringLiteral("edDescOperadora"), .column = QStringLiteral("DESC_OPERADORA"),
             .kind = TFieldKind::fkDisplay, .beside = true, .width = 30},
            {.caption = QStringLiteral("Versão TISS:"), .control = QStringLiteral("edVERSAO_TISS"), .column = QStringLiteral("VERSAO_TISS"),
             .kind = TFieldKind::fkLookup, .lookup = versoes, .beside = true, .width = 5,
             .hint = QStringLiteral("Versão TISS da mensagem")},
        },
        .name = QStringLiteral("gbOperadora")});
    todas += Secoes;
    Declare(todas);
    // The controls exist only after Declare. A qobject_cast gives null if a control is not of the
    // expected class.
    lbRegistroANS = LabelOf(QStringLiteral("edRegistroANS"));
    edRegistroANS = qobject_cast<QLineEdit *>(Control(QStringLiteral("edRegistroANS")));
    edDescOperadora = qobject_cast<QLineEdit *>(Control(QStringLiteral("edDescOperadora")));
    edVERSAO_TISS = qobject_cast<QComboBox *>(Control(QStringLiteral("edVERSAO_TISS")));
    setCRUDOperation(TCRUDOperation::doInsert);
}

QString TfrmBaseOutrasMensagens::Valor(const QString &Coluna) const
{
    return FDados->FieldByName(Coluna).AsString();
}

void TfrmBaseOutrasMensagens::SetValor(const QString &Coluna, const QString &Texto)
{
    FDados->FieldByName(Coluna).SetAsString(Texto);
}

void TfrmBaseOutrasMensagens::FormShow()
{
    // The base runs first; the button's text and state and the title are then set over what it
    // left.
    TfrmTemplateCRUDView::FormShow();
    // Enviar is always there to be pressed; the checks decide at the press.
    btnEnviar->setText(QStringLiteral("Enviar"));
    btnEnviar->setEnabled(true);
    setWindowTitle(windowTitle().remove(QStringLiteral(" [Inserindo]")));
    // Room for every field, within a 1366x768 screen.
    const QSize dica = sizeHint();
    // Grows to the size hint but stops at 1300 by 700: a width of 760 with a hint of 900 becomes
    // 900, with a hint of 1500 it becomes 1300.
    resize(qMin(qMax(width(), dica.width()), 1300), qMin(qMax(height(), dica.height() + 20), 700));
}

void TfrmBaseOutrasMensagens::ReportError(bool Invalido, QLabel *aLabel, const QString &aMessage)
{
    ReportError(aLabel, QString());
    if (Invalido) ReportError(aLabel, aMessage);
}

void TfrmBaseOutrasMensagens::ResetValidation()
{
    for (QLabel *l : findChildren<QLabel *>())
        if (!LabelMessage(l).isEmpty()) ReportError(l, QString());
}

bool TfrmBaseOutrasMensagens::FormIsOk()
{
    // The limits are checked before the scan, so that a message they put on a label counts below.
    ConfereLimites(*this);
    bool ok = true;
    QLabel *escolha = nullptr;
    for (QLabel *l : findChildren<QLabel *>()) {
        if (LabelMessage(l).isEmpty()) continue;
        ok = false;
        // A label without a buddy still fails the form but has no field to focus.
        if (!l->buddy()) continue;
        const int tag = l->property(kTag).toInt();
        // With tags 3, 0 and 2 in the order found, the last is chosen. If the first has no tag it
        // reads as 0, no positive tag is smaller, and it stays.
        if (!escolha || (tag > 0 && tag < escolha->property(kTag).toInt())) escolha = l;
    }
    if (escolha) FocusField(escolha->buddy(), this);
    return ok;
}

bool TfrmBaseOutrasMensagens::LabelInativo(const QLabel *aLabel)
{
    return aLabel && aLabel->property(kInactive).toBool();
}

void TfrmBaseOutrasMensagens::HabilitaCampo(const QString &ControlName, bool Enabled)
{
    QWidget *w = Control(ControlName);
    if (!w) return;
    QLabel *l = LabelOf(w);
    // Cleared on disabling, since a message left on a field the user cannot reach would make
    // FormIsOk fail for good.
    if (l && !Enabled) ReportError(l, QString());
    w->setEnabled(Enabled);
    if (!l) return;
    l->setProperty(kInactive, !Enabled);
    QPalette p = l->palette();
    // The colours come from the form's palette and not from the label's own, which this method
    // changes, so enabling again restores the normal colour.
    p.setColor(QPalette::WindowText, Enabled ? palette().color(QPalette::WindowText)
                                             : palette().color(QPalette::Disabled, QPalette::WindowText));
    l->setPalette(p);
}
