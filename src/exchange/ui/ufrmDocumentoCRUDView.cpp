/*
 * Builds the entry form of one document and keeps its buttons in step with the record. The
 * constructor hands the fields to the template as data, then takes the grid that holds them and
 * adds what the declaration does not give: a suggestion button beside the document number and a
 * last row with the file buttons. FormShow sets the enabled states from the CRUD operation, and
 * UpdateFileButtons asks the TemConteudo callback whether there is a file. The class connects no
 * click of these buttons itself.
 */
#include "exchange/ui/ufrmDocumentoCRUDView.h"

#include "ui/uRegistroTelas.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

static const TRegistroTela<TfrmDocumentoCRUDView> registro("TfrmDocumentoCRUDView");

namespace {
// Decodes the literal as UTF-8, which the accented captions need; a Latin-1 conversion would
// garble them.
QString S(const char *t) { return QString::fromUtf8(t); }

// Auto-default is turned off because a QPushButton inside a QDialog has it on, and Enter in a
// field could then press the button.
QPushButton *Botao(QWidget *parent, const char *nome, const char *caption)
{
    auto *b = new QPushButton(S(caption), parent);
    b->setObjectName(S(nome));
    b->setAutoDefault(false);
    return b;
}
} // namespace

const QString TfrmDocumentoCRUDView::kTituloAbrir = QStringLiteral("Carregar o arquivo:");
// Two semicolons separate the filters of a Qt file dialog, so this gives four choices of one
// pattern each.
const QString TfrmDocumentoCRUDView::kFiltroAbrir =
    QStringLiteral("Arquivo de imagem (*.jpg);;Arquivo de imagem (*.png);;Arquivo de imagem (*.tiff);;Documento PDF (*.pdf)");
const QString TfrmDocumentoCRUDView::kTituloSalvar = QStringLiteral("Salvar o arquivo como:");

TfrmDocumentoCRUDView::TfrmDocumentoCRUDView(QWidget *parent) : TfrmTemplateCRUDView(parent)
{
    setObjectName(S("frmDocumentoCRUDView"));
    setWindowTitle(S("Cadastro de Documento"));
    // Has to run before the first Control call: the code below looks the fields up by the names
    // given here.
    Declare({
        {.caption = S(" Documento"),
         .fields = {
             {.caption = S("Registro ANS:"), .control = S("edREGISTRO_ANS"), .column = S("REGISTRO_ANS"), .finder = true,
              .width = 16},
             {.control = S("edDescOperadora"), .column = S("NOME_FANTASIA"), .kind = TFieldKind::fkDisplay,
              .source = S("dsOperadora"), .beside = true},
             {.caption = S("OID:"), .control = S("edID_DOCUMENTO"), .column = S("ID_DOCUMENTO"), .width = 10,
              .readOnly = true},
             {.caption = S("Lote/Protocolo:"), .control = S("edID_LOTE"), .column = S("ID_LOTE"), .width = 14},
             {.caption = S("Nº da GUIA"), .control = S("edNRO_GUIA_PRESTADOR"), .column = S("NRO_GUIA_PRESTADOR"),
              .finder = true, .width = 22},
             {.caption = S("Nº Guia Operadora"), .control = S("edNRO_GUIA_OPERADORA"), .column = S("NRO_GUIA_OPERADORA"),
              .width = 22},
             {.caption = S("Número documento:"), .control = S("edNRO_DOCUMENTO"), .column = S("NRO_DOCUMENTO"),
              .width = 22},
             {.caption = S("Tipo Guia:"), .control = S("edID_TIPO_GUIA"), .column = S("ID_TIPO_GUIA"),
              .kind = TFieldKind::fkLookup, .width = 30},
             {.caption = S("Formato Documento:"), .control = S("edID_FORMATO_DOCUMENTO"), .column = S("ID_FORMATO_DOCUMENTO"),
              .kind = TFieldKind::fkLookup, .width = 30},
             {.caption = S("Sequencia:"), .control = S("edSEQUENCIA"), .column = S("SEQUENCIA"), .width = 8},
             {.caption = S("Tipo Documento:"), .control = S("edID_TIPO_DOCUMENTO"), .column = S("ID_TIPO_DOCUMENTO"),
              .kind = TFieldKind::fkLookup, .width = 50},
             {.caption = S("Observação:"), .control = S("edOBSERVACAO"), .column = S("OBSERVACAO"),
              .kind = TFieldKind::fkMemo, .width = 60},
         }},
    });

    // The suggestion button beside the document number, in the number's own cell.
    QWidget *numero = Control(S("edNRO_DOCUMENTO"));
    // Relies on the template laying out the fields in a QGridLayout set directly on the parent of
    // the number field.
    auto *grade = qobject_cast<QGridLayout *>(numero->parentWidget()->layout());
    int linha = 0, coluna = 0, linhas = 0, colunas = 0;
    // The position and spans are read while the field is still in the grid; once it is removed,
    // indexOf no longer finds it.
    grade->getItemPosition(grade->indexOf(numero), &linha, &coluna, &linhas, &colunas);
    auto *celula = new QWidget(numero->parentWidget());
    celula->setObjectName(S("pnlNumeroDocumento"));
    auto *lado = new QHBoxLayout(celula);
    lado->setContentsMargins(0, 0, 0, 0);
    lado->setSpacing(4);
    grade->removeWidget(numero);
    numero->setParent(celula);
    lado->addWidget(numero);
    btnSugestaoNumero = Botao(celula, "btnSugestaoNumero", "*");
    btnSugestaoNumero->setToolTip(S("Sugestão de numero de documento"));
    // Room for two asterisks plus 16 pixels, so the one-character button stays narrow at any font
    // size: if "**" measures 12 pixels, the width is 28.
    btnSugestaoNumero->setFixedWidth(btnSugestaoNumero->fontMetrics().horizontalAdvance(QStringLiteral("**")) + 16);
    lado->addWidget(btnSugestaoNumero);
    lado->addStretch(1);
    // The panel takes over the exact cell and spans of the field, so the caption and the
    // neighbouring fields keep their places.
    grade->addWidget(celula, linha, coluna, linhas, colunas);

    // The file: its label and its three buttons, on a row of their own below the fields.
    const int nova = grade->rowCount();
    lblCONTEUDO = new QLabel(S("Documento:"), numero->parentWidget());
    lblCONTEUDO->setObjectName(S("lblCONTEUDO"));
    lblCONTEUDO->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *arquivo = new QWidget(numero->parentWidget());
    arquivo->setObjectName(S("pnlArquivo"));
    auto *botoes = new QHBoxLayout(arquivo);
    botoes->setContentsMargins(0, 0, 0, 0);
    btnLoadFile = Botao(arquivo, "btnLoadFile", "Carregar Arquivo");
    btnPreviewFile = Botao(arquivo, "btnPreviewFile", "Visualizar Arquivo");
    btnSaveFile = Botao(arquivo, "btnSaveFile", "Gravar Arquivo");
    for (QPushButton *b : {btnLoadFile, btnPreviewFile, btnSaveFile}) botoes->addWidget(b);
    botoes->addStretch(1);
    lblCONTEUDO->setBuddy(btnLoadFile);
    // Grid rows count from 0, so rowCount is the first free row: with rows 0 to 11 in use it gives
    // 12. It was read before either widget was added, which puts label and buttons on the same
    // row.
    grade->addWidget(lblCONTEUDO, nova, 0);
    // A column span of -1 stretches the panel to the right edge of the grid, however many columns
    // the template uses.
    grade->addWidget(arquivo, nova, 1, 1, -1);

    setFirstControl(Control(S("edREGISTRO_ANS")));
}

void TfrmDocumentoCRUDView::FormShow()
{
    TfrmTemplateCRUDView::FormShow();
    QList<QWidget *> opcionais;
    for (const char *c : {"edID_LOTE", "edNRO_GUIA_OPERADORA", "edSEQUENCIA", "edOBSERVACAO"}) opcionais << Control(S(c));
    AjustaControles(opcionais);
    // Outside insert and update the number suggestion and the file load stay disabled, while
    // preview and save depend only on whether there is a file.
    const bool editando = CRUDOperation() == TCRUDOperation::doInsert || CRUDOperation() == TCRUDOperation::doUpdate;
    if (editando) MarcaObrigatorio(lblCONTEUDO);
    btnSugestaoNumero->setEnabled(editando);
    btnLoadFile->setEnabled(editando);
    UpdateFileButtons();
    if (QWidget *w = Control(S("edREGISTRO_ANS"))) w->setFocus(Qt::OtherFocusReason);
}

void TfrmDocumentoCRUDView::UpdateFileButtons()
{
    // An unset callback counts as no file, so the view also works before anyone assigns it.
    // Nothing here watches the record: this method must be called again whenever its file changes.
    const bool tem = TemConteudo && TemConteudo();
    btnPreviewFile->setEnabled(tem);
    btnSaveFile->setEnabled(tem);
}
