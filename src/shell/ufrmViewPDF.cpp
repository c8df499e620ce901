/*
 * Turns the pages of a PDF into a scrolling column of images, or shows a notice in their place.
 * The constructor only builds the widgets, with the notice hidden. The file is read on the first
 * show, so its name must be set before then; the window is then fitted to the screen and centred.
 */
#include "shell/ufrmViewPDF.h"

#include "platform/Errors.h"
#include "platform/ModuloDocumentos.h"
#include "platform/Shell.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

TfrmViewPDF::TfrmViewPDF(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmViewPDF"));
    setWindowTitle(QStringLiteral("Visualizador PDF"));
    // Closing deletes the window, so it must be created with new and not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    lblNoFile = new QLabel(QStringLiteral("Arquivo PDF não encontrado"), this);
    lblNoFile->setObjectName(QStringLiteral("lblNoFile"));
    lblNoFile->setAlignment(Qt::AlignCenter);
    lblNoFile->hide();
    wb1 = new QScrollArea(this);
    wb1->setObjectName(QStringLiteral("wb1"));
    wb1->setWidgetResizable(true);
    wb1->setAlignment(Qt::AlignHCenter);
    layout->addWidget(lblNoFile);
    layout->addWidget(wb1);
    resize(860, 600);
}

void TfrmViewPDF::showEvent(QShowEvent *e)
{
    // A later show keeps the loaded pages and the position.
    if (!m_carregado) {
        m_carregado = true;
        Carrega();
        // Inside the screen's free area, centred; where no window manager places it, it would sit at 0,0.
        if (QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen()) {
            const QRect area = s->availableGeometry();
            // Carrega may have changed the height: in a free area of 1366 x 728 the window stays
            // 860 wide and 720 high.
            resize(qMin(width(), area.width()), qMin(height(), area.height()));
            QRect r(QPoint(), size());
            r.moveCenter(area.center());
            move(r.topLeft());
        }
    }
    QWidget::showEvent(e);
}

void TfrmViewPDF::Carrega()
{
    // FileName() returns the full path from here on. An empty name gives the folder itself, which
    // isFile() rejects below.
    FFileName = QDir(Shell::programFolder()).filePath(FFileName);
    auto *paginas = new QWidget(wb1);
    auto *col = new QVBoxLayout(paginas);
    col->setAlignment(Qt::AlignHCenter);
    const qreal dpr = devicePixelRatioF();
    bool lido = false;
    try {
        lido = QFileInfo(FFileName).isFile() &&
               ModuloDocumentos::Funcoes().PaginasPdf(FFileName, 96.0 * dpr, [&](QImage &&img) {
                   // At a ratio of 2 the page is rendered at 192 dpi and still takes its 96 dpi
                   // size on screen, only sharper.
                   img.setDevicePixelRatio(dpr);
                   auto *lbl = new QLabel(paginas);
                   lbl->setObjectName(QStringLiteral("pagina%1").arg(m_paginas + 1));
                   lbl->setPixmap(QPixmap::fromImage(std::move(img)));
                   col->addWidget(lbl);
                   ++m_paginas;
               });
    } catch (const EVelmorante &e) {
        lblNoFile->setText(e.message());
    }
    if (!lido) {
        // Pages added before a failure go too, as their labels are children of this widget.
        delete paginas;
        m_paginas = 0;
        lblNoFile->show();
        wb1->hide();
        wb1->setFixedSize(0, 0);
        return;
    }
    wb1->setWidget(paginas);
    if (QScreen *s = screen()) resize(width(), s->availableGeometry().height() - 8);
}
