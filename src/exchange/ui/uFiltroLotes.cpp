/*
 * Shared pieces for the windows that choose insurers, versions and lots: filling combo boxes,
 * guarding the last lot number, and handling the output folder. The caller owns the widgets and
 * the confirmed number, which the functions change in place. When the program loads, this code
 * also installs the notice and clipboard functions used to announce written files.
 */
#include "exchange/ui/uFiltroLotes.h"

#include "core/uGlobal.h"
#include "exchange/uAvisoArquivos.h"
#include "models/udmLote.h"
#include "platform/Errors.h"
#include "platform/Notify.h"
#include "platform/Shell.h"
#include "registries/udmInternalVersaoTiss.h"
#include "registries/udmOperadora.h"
#include "tiss/xml/uArquivoTISS.h"
#include "ui/uDBControls.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSpinBox>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTimer>

void PreencheOperadorasNaoEnviadas(QComboBox *Combo)
{
    Combo->clear();
    TdmOperadora operadoras;
    operadoras.OpenComboBox(true, TTipoSelectOperadoras::slEmGuiasNaoEnviadas);
    AcrescentaLinhasAoCombo(Combo, operadoras.DataSet(), QStringLiteral("REG_NOME"), QStringLiteral("ID_OPERADORA"));
    // Leaves no insurer chosen, which the version change window turns into 0.
    Combo->setCurrentIndex(-1);
}

void PreencheOperadorasComGuias(QComboBox *Combo)
{
    Combo->clear();
    TdmOperadora operadoras;
    operadoras.OpenComboBox(true, TTipoSelectOperadoras::slEmGuias);
    AcrescentaLinhasAoCombo(Combo, operadoras.DataSet(), QStringLiteral("REG_NOME"), QStringLiteral("ID_OPERADORA"));
    // Starts on the first insurer; an empty list gets -1, no selection.
    Combo->setCurrentIndex(Combo->count() ? 0 : -1);
}

void PreencheVersoesTiss(QComboBox *Combo)
{
    Combo->clear();
    TdmInternalVersaoTiss versoes;
    Dataset &d = versoes.DataSet();
    for (d.First(); !d.Eof(); d.Next()) {
        const int codigo = d.FieldByName(QStringLiteral("Codigo")).AsInteger();
        Combo->addItem(QString::number(codigo), codigo);
    }
    // Selects the last row in table order: three versions give index 2, and an empty table gives
    // -1.
    Combo->setCurrentIndex(Combo->count() - 1);
}

// The counter never goes down, and goes up only once the user confirms. Its
// floor is the generator's live value: another workstation may have moved it
// since the window opened.
void ConfirmaUltimoLote(QSpinBox *Edit, int &Confirmado)
{
    const int n = Edit->value();
    try {
        // Raises the floor before comparing. With 100 confirmed, 105 in the generator and 103
        // typed, the floor becomes 105, the field goes back to 105 and no question is asked.
        Confirmado = qMax(Confirmado, TdmLote().GetUltimoLote());
    } catch (const EVelmorante &e) {
        Edit->setValue(Confirmado);
        Notify::error(AppTitle(), e.message());
        return;
    }
    if (n <= Confirmado) {
        Edit->setValue(Confirmado);
        return;
    }
    if (!Notify::question(AppTitle(), QStringLiteral("Confirma alteração do último lote?"), false)) {
        Edit->setValue(Confirmado);
        return;
    }
    try {
        // Read again: the generator may have passed n while the question was open.
        TdmLote lote;
        const int vivo = lote.GetUltimoLote();
        // If 110 was typed and the generator has meanwhile reached 112, nothing is written and
        // both the field and Confirmado become 112.
        if (vivo >= n) {
            Confirmado = qMax(Confirmado, vivo);
            Edit->setValue(Confirmado);
            return;
        }
        lote.UpdateUltimoLote(n);
        // Set only after the update returns, so on an error the field falls back to the earlier
        // confirmed number.
        Confirmado = n;
    } catch (const EVelmorante &e) {
        Edit->setValue(Confirmado);
        Notify::error(AppTitle(), e.message());
    }
}

namespace {
// A tray balloon (clicking it opens Pasta) where the desktop has a tray, else a notice.
void BalaoBandeja(const QString &Titulo, const QString &Texto, const QString &Pasta, int DuracaoMs)
{
    // Without a tray the notice carries only the text; Pasta is not used.
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        Notify::info(Titulo, Texto);
        return;
    }
    // Owned by the application: the balloon may outlive the window that raised it.
    auto *icone = new QSystemTrayIcon(QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation), qApp);
    icone->setToolTip(AppTitle());
    // Pasta is captured by value because the click comes after this function has returned.
    QObject::connect(icone, &QSystemTrayIcon::messageClicked, icone, [Pasta] { Shell::openFolder(Pasta); });
    icone->show();
    icone->showMessage(Titulo, Texto, QSystemTrayIcon::Information, DuracaoMs);
    // The icon outlasts the requested time by one second: 5000 ms gives 6000. With the icon as
    // context, the timer does nothing if the icon is destroyed earlier.
    QTimer::singleShot(DuracaoMs + 1000, icone, &QObject::deleteLater);
}

// Runs during static initialization, before main creates the application object, so the tray and
// the clipboard are touched only inside the functions handed over.
const bool instalado = [] {
    InstalaAvisoArquivos({&BalaoBandeja, [](const QString &t) {
                              if (QGuiApplication::clipboard()) QGuiApplication::clipboard()->setText(t);
                          }});
    return true;
}();
} // namespace

namespace JanelaGeraLotes {

// A folder already in the field is kept. An exception from reading the number passes to the caller
// and leaves Confirmado as it was.
void IniciaPastaEUltimoLote(QLineEdit *Pasta, QSpinBox *UltimoLote, int &Confirmado)
{
    if (Pasta->text().isEmpty()) Pasta->setText(QDir::toNativeSeparators(PastaMensagens(QStringLiteral("TRANSMISSAO"))));
    Confirmado = TdmLote().GetUltimoLote();
    UltimoLote->setValue(Confirmado);
}

// Returns true for Enter with any modifiers, and accepts the event, so the caller can stop there
// before the dialog presses its default button. With Shift or Ctrl held the focus does not move.
bool EnterPassaAoProximo(QWidget *Janela, QKeyEvent *Evento)
{
    if (Evento->key() != Qt::Key_Return && Evento->key() != Qt::Key_Enter) return false;
    // The Enter of the numeric keypad arrives with KeypadModifier set, so it has to be let through
    // as a plain Enter.
    if (Evento->modifiers() == Qt::NoModifier || Evento->modifiers() == Qt::KeypadModifier) {
        // As Tab does: the window moves the focus to its next field.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(Janela, &tab);
    }
    Evento->accept();
    return true;
}

// Meant for an event filter: it only looks at the event and does not consume it, so the field
// still handles the double click.
void AbrePastaNoDuploClique(QObject *Alvo, QEvent *Evento, QLineEdit *Pasta)
{
    if (Alvo == Pasta && Evento->type() == QEvent::MouseButtonDblClick)
        Shell::openFolder(QDir::fromNativeSeparators(Pasta->text()));
}

void EscolhePasta(QWidget *Janela, QLineEdit *Pasta)
{
    const QString escolhida = QFileDialog::getExistingDirectory(Janela, QStringLiteral("Gravar os arquivos em"), Pasta->text());
    // Cancelling returns an empty string, and the folder in the field then stays.
    if (!escolhida.isEmpty()) Pasta->setText(QDir::toNativeSeparators(escolhida));
}

// Creates the folder with its missing parents and returns its absolute path with forward slashes.
// An empty result means the user has already been warned and the caller must not go on to write.
QString PastaDeGravacao(QLineEdit *Pasta)
{
    const QString pasta = QDir::fromNativeSeparators(Pasta->text().trimmed());
    if (pasta.isEmpty() || !QDir().mkpath(pasta) || !QDir(pasta).exists()) {
        Notify::warning(AppTitle(), QStringLiteral("Diretório inválido, verifique!"));
        return QString();
    }
    return QDir(pasta).absolutePath();
}

} // namespace JanelaGeraLotes
