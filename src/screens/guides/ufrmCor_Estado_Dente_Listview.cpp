/*
 * Shows the colour of each clinical condition in a grid and lets the user change it. The grid
 * reads its rows from the colour model through the data source, while a drawing hook paints the
 * swatches and turns condition codes into descriptions taken from a second model. A click on a
 * swatch leads through the colour dialog and a confirmation to an edit of that row. Colours pass
 * between the stored integer and QColor through a pair of static converters.
 */
#include "screens/guides/ufrmCor_Estado_Dente_Listview.h"

#include "core/uGlobal.h"
#include "models/udmCor_Estado_Dente.h"
#include "models/udmInternalCondicao_Clinica.h"
#include "platform/Notify.h"
#include "ui/SoftDBGrid.h"
#include "ui/uDataSource.h"
#include "ui/uRegistroTelas.h"

#include <QColorDialog>
#include <QHeaderView>
#include <QPainter>
#include <QVBoxLayout>

static const TRegistroTela<TfrmCor_Estado_Dente_Listview> registro("TfrmCor_Estado_Dente_Listview");

TfrmCor_Estado_Dente_Listview::TfrmCor_Estado_Dente_Listview(QWidget *parent)
    : QDialog(parent),
      FCondicoes(new TdmInternalCondicao_Clinica(this)),
      FdmCor(new TdmCor_Estado_Dente(this)),
      FDataSource(new TDataSource(QStringLiteral("dsCor_Estado_Dente"), this)),
      FGrid(new TSoftDBGrid(this)),
      FColorDialog(new QColorDialog(this))
{
    setObjectName(QStringLiteral("frmCor_Estado_Dente_Listview"));
    setWindowTitle(QStringLiteral("Cor dos estados do dentes Anexo Odontologia"));
    resize(420, 260);

    FGrid->setObjectName(QStringLiteral("grdCores"));
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid->AddColumn(QStringLiteral("Condição Clínica"), QStringLiteral("CODIGO"), Qt::AlignLeft, true, 300);
    FGrid->AddColumn(QStringLiteral("COR"), QStringLiteral("COR"), Qt::AlignCenter, true, 80);
    // The header swaps the usual roles: the palette's text colour is its background and the button
    // colour its text.
    const QPalette p = palette();
    FGrid->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: %1; color: %2; }")
            .arg(p.color(QPalette::WindowText).name(), p.color(QPalette::Button).name()));
    FGrid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);

    // Values are fetched by Row, not from the current record, since painting covers rows other
    // than the selected one. The result is true for the two columns painted here and false for
    // others.
    FGrid->OnDrawColumnCell = [this](QPainter *painter, const QStyleOptionViewItem &option, int Row, const TColumn &Column) {
        Dataset &d = FdmCor->DataSet();
        if (Column.FieldName == QLatin1String("COR")) {
            const int cor = d.RowValue(Row, d.FieldByName(QStringLiteral("COR")).Index()).toInt();
            // Below 1 there is no colour: the cell keeps its background.
            if (cor >= 1) painter->fillRect(option.rect, ValorParaCor(cor));
            return true;
        }
        if (Column.FieldName == QLatin1String("CODIGO")) {
            // A code with no description in the list is shown as the bare code.
            const QString codigo = d.RowValue(Row, d.FieldByName(QStringLiteral("CODIGO")).Index()).toString();
            // The list's description already reads "code - name".
            const QString texto = FCondicoes->DescricaoDoCodigo(codigo).value_or(codigo);
            painter->setPen(option.palette.color(QPalette::Text));
            painter->drawText(option.rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, texto);
            return true;
        }
        return false;
    };
    connect(FGrid, &QAbstractItemView::clicked, this, &TfrmCor_Estado_Dente_Listview::GridCellClick);

    FColorDialog->setObjectName(QStringLiteral("ColorDialog"));
    FColorDialog->setOption(QColorDialog::DontUseNativeDialog);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FGrid);

    FdmCor->Open();
    FDataSource->SetDataSet(&FdmCor->DataSet());
    FGrid->SetDataSource(FDataSource);
}

// The child objects are deleted by the base class after this body, the model possibly before the
// grid. Unlinking first keeps the grid from reaching a data source already gone.
TfrmCor_Estado_Dente_Listview::~TfrmCor_Estado_Dente_Listview()
{
    FGrid->SetDataSource(nullptr);
}

int TfrmCor_Estado_Dente_Listview::CorParaValor(const QColor &Cor)
{
    // Red takes the lowest byte. Red 255, green 128, blue 0 gives 255 + 128 * 256 = 33023. Alpha
    // is not stored.
    return Cor.red() | (Cor.green() << 8) | (Cor.blue() << 16);
}

QColor TfrmCor_Estado_Dente_Listview::ValorParaCor(int Valor)
{
    // Undoes CorParaValor byte by byte: 33023 gives red 255, green 128, blue 0. Bits above the
    // third byte are ignored.
    return QColor(Valor & 0xFF, (Valor >> 8) & 0xFF, (Valor >> 16) & 0xFF);
}

void TfrmCor_Estado_Dente_Listview::GridCellClick(const QModelIndex &Index)
{
    if (!Index.isValid() || Index.column() >= FGrid->Columns().size()) return;
    if (FGrid->Columns().at(Index.column()).FieldName != QLatin1String("COR")) return;
    Dataset &d = FdmCor->DataSet();
    if (d.IsEmpty()) return;
    // Grid rows count from 0 and records from 1, so row 0 is record 1. The move is needed because
    // the field reads and the edit below act on the current record.
    d.SetRecNo(Index.row() + 1);
    const int atual = d.FieldByName(QStringLiteral("COR")).AsInteger();
    // Without a stored colour the dialog keeps the one it last held, as the same dialog serves
    // every click.
    if (atual >= 1) FColorDialog->setCurrentColor(ValorParaCor(atual));
    if (FColorDialog->exec() != QDialog::Accepted) return;
    NotifyRequest pergunta;
    pergunta.title = AppTitle();
    pergunta.text = QStringLiteral("Deseja realmente alterar a Cor?");
    pergunta.icon = NotifyIcon::Question;
    pergunta.buttons = int(NotifyButton::Ok) | int(NotifyButton::Cancel);
    pergunta.defaultButton = NotifyButton::Ok;
    pergunta.owner = this;
    if (Notify::message(pergunta) != NotifyButton::Ok) return;
    // The record enters editing only after both the dialog and the question are accepted, so
    // backing out of either leaves nothing to cancel.
    d.Edit();
    d.FieldByName(QStringLiteral("COR")).SetAsInteger(CorParaValor(FColorDialog->currentColor()));
    d.Post();
}
