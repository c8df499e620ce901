/*
 * Shows a success notice with an icon, a bold line and a single button. The constructor wires the
 * button to accept(), and reject() goes through that same button, so both ways out close the
 * dialog with the Accepted result.
 */
#include "exchange/ui/ShowMessageValid.h"

#include "core/uGlobal.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TfrmShowMessageValid::TfrmShowMessageValid(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmShowMessageValid"));
    setWindowTitle(AppTitle());
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    m_img1 = new QLabel(this);
    m_img1->setObjectName(QStringLiteral("img1"));
    m_img1->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(48, 48));
    m_pnl1 = new QLabel(QStringLiteral("XML Validado com Sucesso"), this);
    m_pnl1->setObjectName(QStringLiteral("pnl1"));
    QFont f = m_pnl1->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    m_pnl1->setFont(f);
    row->addWidget(m_img1);
    row->addWidget(m_pnl1, 1);
    layout->addLayout(row);
    m_btn1 = new QPushButton(QStringLiteral("Ok"), this);
    m_btn1->setObjectName(QStringLiteral("btn1"));
    m_btn1->setDefault(true);
    layout->addWidget(m_btn1, 0, Qt::AlignHCenter);
    connect(m_btn1, &QPushButton::clicked, this, &QDialog::accept);
}

void TfrmShowMessageValid::showEvent(QShowEvent *event)
{
    // The base class runs first because it settles the initial focus itself; the button takes the
    // focus after that.
    QDialog::showEvent(event);
    m_btn1->setFocus();
}

// click() does nothing on a disabled button, so the button must stay enabled or Esc would no
// longer close the window.
void TfrmShowMessageValid::reject() { m_btn1->click(); }
