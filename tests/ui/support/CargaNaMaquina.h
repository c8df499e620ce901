#pragma once
// A busy machine for the tests that type through the window system: two
// processes that spin for every core (a load of 16 on 8 cores), started
// with the object and ended with it.

#include <QProcess>
#include <QThread>
#include <memory>
#include <vector>

class CargaNaMaquina {
public:
    explicit CargaNaMaquina(int PorNucleo = 2)
    {
        const int n = PorNucleo * qMax(1, QThread::idealThreadCount());
        for (int i = 0; i < n; ++i) {
            auto p = std::make_unique<QProcess>();
            p->start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("while :; do :; done")});
            if (p->waitForStarted(5000)) m_processos.push_back(std::move(p));
        }
    }
    ~CargaNaMaquina()
    {
        for (auto &p : m_processos) p->kill();
        for (auto &p : m_processos) p->waitForFinished(5000);
    }
    CargaNaMaquina(const CargaNaMaquina &) = delete;
    CargaNaMaquina &operator=(const CargaNaMaquina &) = delete;
    int Processos() const { return int(m_processos.size()); }

private:
    std::vector<std::unique_ptr<QProcess>> m_processos;
};
