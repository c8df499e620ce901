#pragma once
// What the window benchmarks share: the event loop run until a widget has
// painted after Arma (and, when given, Pronto holds at that paint), and the
// offscreen platform's notes kept out of their figures.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

// The offscreen platform's notes on each window shown would bury the figures.
inline void CalaNotasDoOffscreen()
{
    static QtMessageHandler anterior = nullptr;
    anterior = qInstallMessageHandler([](QtMsgType t, const QMessageLogContext &ctx, const QString &m) {
        if (!m.startsWith(u"This plugin does not support")) anterior(t, ctx, m);
    });
}

class EsperaPintura : public QObject {
public:
    explicit EsperaPintura(QWidget *Alvo, std::function<bool()> Pronto = {}) : FAlvo(Alvo), FPronto(std::move(Pronto))
    {
        FAlvo->installEventFilter(this);
    }
    ~EsperaPintura() override
    {
        if (FAlvo) FAlvo->removeEventFilter(this);
    }
    void Arma() { FPintou = false; }
    void Espera()
    {
        QElapsedTimer t;
        t.start();
        while (!FPintou) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (t.elapsed() > 120000) qFatal("%s never painted", qPrintable(FAlvo->objectName()));
        }
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o == FAlvo && e->type() == QEvent::Paint && (!FPronto || FPronto())) FPintou = true;
        return false;
    }

private:
    QPointer<QWidget> FAlvo;
    std::function<bool()> FPronto;
    bool FPintou = false;
};
