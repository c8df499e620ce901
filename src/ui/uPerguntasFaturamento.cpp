// The questions of the billing of a request (password, authorisation date,
// the insurer's guide number) are asked in input boxes of the program.

#include "models/udmGUIA.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>

namespace {

bool PerguntaNaCaixa(const QString &Caption, const QString &Prompt, QString &Value)
{
    bool ok = false;
    const QString resposta =
        QInputDialog::getText(QApplication::activeWindow(), Caption, Prompt, QLineEdit::Normal, Value, &ok);
    if (ok) Value = resposta;
    return ok;
}

// Installed when the program loads, so that every caller of FaturarGuia
// gets the boxes without knowing of them.
const bool kInstalado = [] {
    TdmGUIA::SetInputQuery(&PerguntaNaCaixa);
    return true;
}();

} // namespace
