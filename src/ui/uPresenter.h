#pragma once
// Presenters (plain objects that own a view and its data modules) and the
// registry of presenter classes that the program menu creates by name.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TPresenter {
public:
    virtual ~TPresenter() = default;
    // Shows the screen modally; returns when the user closes it.
    virtual void Show() = 0;
};

using TPresenterFactory = std::function<std::unique_ptr<TPresenter>()>;

// Adds a class unless one of that name (any letter case) is already there.
void RegisterPresenter(const QString &ClassName, TPresenterFactory Factory);
// True when a class of that name (any letter case) is registered.
bool FindPresenterClass(const QString &ClassName);
// A new presenter of that class, or null when the name is not registered.
// An exception of the presenter's constructor reaches the caller unchanged,
// so the user sees its real reason.
std::unique_ptr<TPresenter> CreatePresenter(const QString &ClassName);
// Registered names, in order of registration.
QStringList RegisteredPresenters();

// Static registration from the presenter's own unit:
//   static TPresenterRegistration<TfrmStatusProtocoloPresenter> reg("TfrmStatusProtocoloPresenter");
template <typename T>
struct TPresenterRegistration {
    static_assert(std::is_base_of_v<TPresenter, T>, "a presenter derives from TPresenter");
    explicit TPresenterRegistration(const char *ClassName)
    {
        RegisterPresenter(QString::fromLatin1(ClassName), [] { return std::make_unique<T>(); });
    }
};
