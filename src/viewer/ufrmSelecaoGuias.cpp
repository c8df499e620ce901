/*
 * Lets the user pick all the guides of a lot or some of them, and turns the typed text into one
 * flag per guide. The two radio buttons choose the mode, and the text box is enabled only in the
 * interval mode. The text is cut into items by Itens, its numbers are read by Inteiro, and
 * ParseIntervalo marks the flags. SetTotalGuias has to come before the text is read, because the
 * number of guides sizes the flags. Ok in the interval mode refreshes FIntervalo, and closes the
 * window only if some guide is marked.
 */
#include "viewer/ufrmSelecaoGuias.h"

#include "platform/Notify.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Items at ";" and at blanks; double quotes group ("" inside them is one quote).
QStringList Itens(const QString &Texto)
{
    // temItem tells an empty quoted item, which counts, from a mere run of blanks, which does not.
    // So "1  3" gives two items, while "1;;3" gives three, the middle one empty.
    QStringList itens;
    QString atual;
    bool temItem = false;
    bool aspas = false;
    for (qsizetype i = 0; i < Texto.size(); ++i) {
        const QChar c = Texto[i];
        if (aspas) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < Texto.size() && Texto[i + 1] == QLatin1Char('"')) {
                    atual += c;
                    ++i;
                } else {
                    aspas = false;
                }
            } else {
                atual += c;
            }
        } else if (c == QLatin1Char('"')) {
            aspas = true;
            temItem = true;
        } else if (c == QLatin1Char(';') || c <= QLatin1Char(' ')) {
            if (temItem || c == QLatin1Char(';')) itens << atual;
            atual.clear();
            temItem = false;
        } else {
            atual += c;
            temItem = true;
        }
    }
    // The last item has no separator after it. "1;" ends with temItem false and adds nothing more;
    // an unclosed quote still yields its text.
    if (temItem) itens << atual;
    return itens;
}

// Text that is no number, is empty or overflows an int gives -1, which the caller drops as it
// drops any number below 1.
int Inteiro(const QString &Texto)
{
    bool ok = false;
    const int n = Texto.toInt(&ok);
    return ok ? n : -1;
}

} // namespace

TfrmSelecaoGuias::TfrmSelecaoGuias(QWidget *parent)
    : QDialog(parent ? parent : QApplication::activeWindow())
{
    setObjectName(QStringLiteral("frmSelecaoGuias"));
    setWindowTitle(QStringLiteral("Visualizar Arquivos TISS (Lote de Guias)"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setFixedSize(289, 225);

    GroupBox1 = new QGroupBox(QStringLiteral("Intervalo de Guias"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    rbtnTodos = new QRadioButton(QStringLiteral("&Todas"), GroupBox1);
    rbtnTodos->setObjectName(QStringLiteral("rbtnTodos"));
    rbtnTodos->setChecked(true);
    rbtnGuias = new QRadioButton(QStringLiteral("&Guias:"), GroupBox1);
    rbtnGuias->setObjectName(QStringLiteral("rbtnGuias"));
    edIntervalo = new QLineEdit(GroupBox1);
    edIntervalo->setObjectName(QStringLiteral("edIntervalo"));
    // Matches rbtnTodos being checked at the start; rbtnTodosClick keeps the two in step
    // afterwards.
    edIntervalo->setEnabled(false);
    Label1 = new QLabel(QStringLiteral("Separe com ponto-e-vírgula os números e/ou intervalos de guias. Por exemplo, "
                                       "digite: 1;3;5-10. Se deixar em branco todas as guias serão selecionadas."),
                        GroupBox1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    auto *grade = new QGridLayout(GroupBox1);
    grade->addWidget(rbtnTodos, 0, 0, 1, 2);
    grade->addWidget(rbtnGuias, 1, 0);
    grade->addWidget(edIntervalo, 1, 1);
    grade->addWidget(Label1, 2, 0, 1, 2);

    lblIgnoradas = new QLabel(this);
    lblIgnoradas->setObjectName(QStringLiteral("lblIgnoradas"));
    lblIgnoradas->setWordWrap(true);
    lblIgnoradas->setVisible(false);

    btnOk = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addWidget(lblIgnoradas);
    layout->addWidget(btnOk, 0, Qt::AlignRight);

    // Both buttons share one slot, which reads the state instead of asking who sent it. clicked
    // comes from the user, not from setChecked.
    connect(rbtnTodos, &QRadioButton::clicked, this, &TfrmSelecaoGuias::rbtnTodosClick);
    connect(rbtnGuias, &QRadioButton::clicked, this, &TfrmSelecaoGuias::rbtnTodosClick);
    connect(btnOk, &QPushButton::clicked, this, &TfrmSelecaoGuias::accept);
}

void TfrmSelecaoGuias::SetTotalGuias(int n)
{
    FTotalGuias = n;
    rbtnTodos->setText(QStringLiteral("Todas as %1 guias.").arg(n));
}

void TfrmSelecaoGuias::SetGuiasIgnoradas(int n)
{
    FGuiasIgnoradas = n;
    lblIgnoradas->setText(n == 1 ? QStringLiteral("1 guia de outro tipo não foi lida e não está entre elas.")
                                 : QStringLiteral("%1 guias de outro tipo não foram lidas e não estão entre elas.").arg(n));
    lblIgnoradas->setVisible(n > 0);
    // The taller window makes room for the notice, which is hidden while no guide was ignored.
    if (n > 0) setFixedSize(289, 255);
}

bool TfrmSelecaoGuias::ImprimirTodas() const { return rbtnTodos->isChecked(); }
bool TfrmSelecaoGuias::ImprimirIntervalo() const { return rbtnGuias->isChecked(); }

void TfrmSelecaoGuias::rbtnTodosClick()
{
    const bool guias = rbtnGuias->isChecked();
    const bool antes = edIntervalo->isEnabled();
    edIntervalo->setEnabled(guias);
    // The focus moves only when the box has just been enabled; a second click on the chosen button
    // leaves it where it is.
    if (guias && !antes) edIntervalo->setFocus();
}

// "1;3;5-10" with 7 guides gives 1,0,1,0,1,1,1: guide n sits at index n - 1 and the range stops at
// the last guide. Blank text marks every guide. Repeated numbers mark the same flag again.
TIntegerArray TfrmSelecaoGuias::ParseIntervalo(const QString &Texto, int TotalGuias)
{
    TIntegerArray flags(size_t(std::max(TotalGuias, 0)), 0);
    if (Texto.trimmed().isEmpty()) {
        std::fill(flags.begin(), flags.end(), 1);
        return flags;
    }
    auto marca = [&](int n) {
        if (n >= 1 && n <= TotalGuias) flags[size_t(n - 1)] = 1;
    };
    for (const QString &item : Itens(Texto)) {
        const qsizetype traco = item.indexOf(QLatin1Char('-'));
        if (traco < 0) {
            marca(Inteiro(item));
            continue;
        }
        // The first dash splits the item. "5-" leaves an empty right side, read as -1, so the item
        // is skipped.
        const int a = Inteiro(item.left(traco));
        const int b = Inteiro(item.mid(traco + 1));
        // Ranges are written forwards: "5-5" and "9-3" select nothing.
        if (a < 0 || b < 0 || a >= b) continue;
        // Clamping before the loop keeps "1-2000000000" from counting past the lot, and lets "0-3"
        // mark 1 to 3.
        for (int n = std::max(a, 1); n <= std::min(b, TotalGuias); ++n) marca(n);
    }
    return flags;
}

TIntegerArray TfrmSelecaoGuias::GetIntervalo()
{
    FIntervalo = ParseIntervalo(edIntervalo->text(), FTotalGuias);
    return FIntervalo;
}

void TfrmSelecaoGuias::accept()
{
    if (ImprimirIntervalo()) {
        // Refreshes FIntervalo, which the test below and later callers of Intervalo() read.
        GetIntervalo();
        // Printing nothing is never what was asked for: the dialog stays.
        if (std::find(FIntervalo.begin(), FIntervalo.end(), 1) == FIntervalo.end()) {
            Notify::warning(windowTitle(), QStringLiteral("O intervalo \"%1\" não seleciona nenhuma das %2 guias do lote.")
                                               .arg(edIntervalo->text().trimmed())
                                               .arg(FTotalGuias));
            edIntervalo->setFocus();
            return;
        }
    }
    QDialog::accept();
}
