/*
 * Loads the Brazilian Portuguese qtbase catalogue and installs it; the translator is a child of
 * the application and lives as long as it does.
 */
#include "ui/uTraducoes.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool InstalaTraducoesQt(QCoreApplication &App)
{
    auto *t = new QTranslator(&App);
    if (!t->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    return QCoreApplication::installTranslator(t);
}
