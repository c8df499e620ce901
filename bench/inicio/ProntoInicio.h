#pragma once
// What the start-up benchmark's programs share: their marks (RelogioInicio.h)
// and, once the first window has painted and the event loop is idle, the
// process's peak memory and "PRONTO".

#include "RelogioInicio.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

class TProntoInicio : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::Paint || FPintou || !o->isWidgetType() || !static_cast<QWidget *>(o)->isWindow())
            return false;
        FPintou = true;
        MarcaInicio("primeira pintura");
        QTimer::singleShot(0, qApp, [] {
            MarcaInicio("ocioso");
            ImprimePicoDoProcesso();
            std::printf("PRONTO\n");
            std::fflush(stdout);
            QApplication::quit();
        });
        return false;
    }

private:
    bool FPintou = false;
};

// Called once the application exists.
inline void InstalaProntoInicio() { qApp->installEventFilter(new TProntoInicio(qApp)); }

// The shared objects are loaded and relocated before the first constructor runs.
#define MARCA_BIBLIOTECAS_CARREGADAS                                                                                 \
    __attribute__((constructor(101))) static void MarcaBibliotecas() { MarcaInicio("bibliotecas carregadas"); }
