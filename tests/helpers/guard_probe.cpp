// guard_probe <seconds> [path]: takes the single-instance guard of its own
// path (or of the path given, as a copy of that program would).
// Prints "RUNNING" when it holds it (then waits, printing "RAISED" each time
// another copy asks it to come to the front), or "REFUSED" and ends.
#include "platform/InstanceGuard.h"

#include <QCoreApplication>
#include <QTextStream>
#include <QTimer>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    InstanceGuard guard(argc > 2 ? QString::fromLocal8Bit(argv[2]) : QCoreApplication::applicationFilePath());
    QTextStream out(stdout);
    if (guard.CheckPreviousInstance()) {
        out << "REFUSED" << Qt::endl;
        return 3;
    }
    out << "RUNNING" << Qt::endl;
    QObject::connect(&guard, &InstanceGuard::raiseRequested, [&out] { out << "RAISED" << Qt::endl; });
    const int seconds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5;
    QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
    return app.exec();
}
