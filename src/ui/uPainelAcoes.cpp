/*
 * Builds a row of push buttons without outer margins: the constructor makes the frame under the
 * given parent, and Botao appends a button at the row's end.
 */
#include "ui/uPainelAcoes.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>

TPainelAcoes::TPainelAcoes(QWidget *parent) : painel(new QFrame(parent))
{
    painel->setObjectName(QStringLiteral("pnlActions"));
    layout = new QHBoxLayout(painel);
    layout->setContentsMargins(0, 0, 0, 0);
}

QPushButton *TPainelAcoes::Botao(const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, painel);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    layout->addWidget(b);
    return b;
}
