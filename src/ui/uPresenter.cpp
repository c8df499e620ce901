/*
 * Keeps a program-wide list of names and factories, filled by registration objects and searched in
 * order without regard to letter case. The first registration of a name stays; creating one runs
 * its factory.
 */
#include "ui/uPresenter.h"

#include <vector>

namespace {
struct Entry {
    QString name;
    TPresenterFactory factory;
};

// Filled by static initialisers of other units: created on first use.
std::vector<Entry> &Registry()
{
    static std::vector<Entry> r;
    return r;
}

// The result points into the vector, so it holds only until the next registration.
const Entry *Find(const QString &name)
{
    for (const Entry &e : Registry())
        if (e.name.compare(name, Qt::CaseInsensitive) == 0) return &e;
    return nullptr;
}
} // namespace

void RegisterPresenter(const QString &ClassName, TPresenterFactory Factory)
{
    if (ClassName.isEmpty() || !Factory || Find(ClassName)) return;
    Registry().push_back(Entry{ClassName, std::move(Factory)});
}

bool FindPresenterClass(const QString &ClassName) { return Find(ClassName) != nullptr; }

std::unique_ptr<TPresenter> CreatePresenter(const QString &ClassName)
{
    const Entry *e = Find(ClassName);
    if (!e) return nullptr;
    return e->factory();
}

QStringList RegisteredPresenters()
{
    QStringList out;
    for (const Entry &e : Registry()) out << e.name;
    return out;
}
