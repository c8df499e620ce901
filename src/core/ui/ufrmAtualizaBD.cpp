/*
 * Builds a dialog that tells the user which schema version the database has and which one the
 * program needs.
 */
#include "core/ui/ufrmAtualizaBD.h"

#include "core/uConfig.h"
#include "core/uGlobal.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

TfrmAtualizaBD::TfrmAtualizaBD(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAtualizaBD"));
    setWindowTitle(AppTitle());
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(this);
    label->setObjectName(QStringLiteral("lblMensagem"));
    // Both versions are put into the text once, during construction, so a dialog kept open does
    // not follow later changes.
    label->setText(QStringLiteral("O banco de dados está na versão %1 e precisa ser atualizado para a versão %2.\n"
                                  "A atualização ainda não está disponível nesta versão do programa.")
                       .arg(GetConfig().GetVersaoDados())
                       .arg(TConfig::kVersaoAtual));
    layout->addWidget(label);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close has the reject role in a QDialogButtonBox, so its click arrives as rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}
