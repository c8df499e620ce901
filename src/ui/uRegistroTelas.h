#pragma once
// The registry of screens by class name: the program menu opens the forms it
// names by class name. A screen registers itself with one line in its own
// source file:
//     static const TRegistroTela<TfrmOperadoraListView> registro("TfrmOperadoraListView");

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;

namespace RegistroTelas {
using Fabrica = std::function<std::unique_ptr<QWidget>()>;

// Adds a factory under a class name; a name already registered keeps its first factory.
bool Registra(const QString &NomeClasse, Fabrica fabrica);
// Removes a name (a screen that leaves, or a test's own screen).
void Remove(const QString &NomeClasse);
bool Registrado(const QString &NomeClasse);
// The factory registered under a name, empty when none (to put it back after
// a stand-in).
Fabrica FabricaDe(const QString &NomeClasse);
// A new form (without owner) of the class of that name, letter case ignored;
// null when no such class is registered.
std::unique_ptr<QWidget> Cria(const QString &NomeClasse);
QStringList Nomes();

// Shows a form modally and returns when it closes (dialogs and plain widgets alike).
void MostraModal(QWidget *form);
} // namespace RegistroTelas

// Static registration object of a screen class.
template <class T>
class TRegistroTela {
public:
    explicit TRegistroTela(const char *NomeClasse)
    {
        RegistroTelas::Registra(QString::fromLatin1(NomeClasse), [] { return std::unique_ptr<QWidget>(new T()); });
    }
};
