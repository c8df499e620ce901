#include "platform/QuitOnSignal.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <thread>
#include <unistd.h>

namespace {
int g_pipe[2] = {-1, -1};

void onSignal(int sig)
{
    const char c = static_cast<char>(sig);
    [[maybe_unused]] const auto n = ::write(g_pipe[1], &c, 1);
}

sigset_t quitSignals()
{
    sigset_t set;
    sigemptyset(&set);
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&set, sig);
    return set;
}
} // namespace

namespace QuitOnSignal {
void install()
{
    if (g_pipe[0] < 0) {
        if (::pipe(g_pipe) != 0) return;
        ::fcntl(g_pipe[0], F_SETFD, FD_CLOEXEC);
        ::fcntl(g_pipe[1], F_SETFD, FD_CLOEXEC);
        ::fcntl(g_pipe[1], F_SETFL, O_NONBLOCK);
        auto *notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(notifier, &QSocketNotifier::activated, [] {
            char c = 0;
            [[maybe_unused]] const auto n = ::read(g_pipe[0], &c, 1);
            QCoreApplication::exit(128 + c);
        });
        // The signals are taken by one thread of ours with sigwait: blocked
        // here, they stay blocked in every thread started later, so the
        // database engine's threads never see them. Left to the engine, a
        // SIGTERM starts its own shutdown, and the program's detach at the
        // end then waits on it for ever.
        const sigset_t set = quitSignals();
        pthread_sigmask(SIG_BLOCK, &set, nullptr);
        std::thread([set] {
            for (;;) {
                int sig = 0;
                if (sigwait(&set, &sig) == 0) onSignal(sig);
            }
        }).detach();
    }
    // Threads that were running before the block still receive the signals.
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(sig, &sa, nullptr);
}
} // namespace QuitOnSignal
