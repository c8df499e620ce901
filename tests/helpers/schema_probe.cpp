// schema_probe <version in file form>: prints the main schema file the
// program would read for that version, or the message of its absence, as a
// copy of the program in this folder would see it.
#include "platform/Errors.h"
#include "tiss/xml/uPastasSchemasTISS.h"
#include "tiss/xml/uValidadorXSD.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    try {
        const QString arquivo = LocalizaSchemaTISS(PastasSchemasTISS(), QCoreApplication::arguments().value(1));
        out << "SCHEMA " << arquivo << Qt::endl;
        return 0;
    } catch (const EVelmorante &e) {
        out << "ERRO " << e.message() << Qt::endl;
        return 2;
    }
}
