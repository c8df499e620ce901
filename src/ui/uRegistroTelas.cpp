/*
 * Maps form class names to factories and shows forms modally. Registration objects fill the list
 * during static initialisation, and every lookup goes through procura, so adding, removing and
 * creating agree on which names are equal.
 */
#include "ui/uRegistroTelas.h"

#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>
#include <utility>
#include <vector>

namespace {
struct Entrada {
    QString nome;
    RegistroTelas::Fabrica fabrica;
};

// Filled by static initialisers of other units: created on first use.
std::vector<Entrada> &registro()
{
    static std::vector<Entrada> r;
    return r;
}

// A later Registra or Remove invalidates the iterator, so it must be used at once.
std::vector<Entrada>::iterator procura(const QString &nome)
{
    auto &r = registro();
    for (auto it = r.begin(); it != r.end(); ++it)
        if (it->nome.compare(nome, Qt::CaseInsensitive) == 0) return it;
    return r.end();
}

// Ends a local event loop when the watched widget is hidden or destroyed.
class FimModal : public QObject {
public:
    explicit FimModal(QEventLoop &loop) : m_loop(loop) {}
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Hide) m_loop.quit();
        return false;
    }

private:
    QEventLoop &m_loop;
};
} // namespace

namespace RegistroTelas {
bool Registra(const QString &NomeClasse, Fabrica fabrica)
{
    if (NomeClasse.isEmpty() || !fabrica || procura(NomeClasse) != registro().end()) return false;
    registro().push_back({NomeClasse, std::move(fabrica)});
    return true;
}

void Remove(const QString &NomeClasse)
{
    auto it = procura(NomeClasse);
    if (it != registro().end()) registro().erase(it);
}

bool Registrado(const QString &NomeClasse) { return procura(NomeClasse) != registro().end(); }

Fabrica FabricaDe(const QString &NomeClasse)
{
    auto it = procura(NomeClasse);
    return it == registro().end() ? Fabrica() : it->fabrica;
}

std::unique_ptr<QWidget> Cria(const QString &NomeClasse)
{
    auto it = procura(NomeClasse);
    if (it == registro().end()) return nullptr;
    return it->fabrica();
}

QStringList Nomes()
{
    QStringList n;
    for (const auto &e : registro()) n << e.nome;
    return n;
}

void MostraModal(QWidget *form)
{
    if (!form) return;
    if (auto *dlg = qobject_cast<QDialog *>(form)) {
        dlg->exec();
        return;
    }
    // The form may be deleted while the loop runs; guard is then null and the filter is not
    // removed from a dead object.
    QPointer<QWidget> guard(form);
    QEventLoop loop;
    FimModal fim(loop);
    form->installEventFilter(&fim);
    // Destruction ends the loop too, for a form that goes without a Hide event.
    QObject::connect(form, &QObject::destroyed, &loop, &QEventLoop::quit);
    form->setWindowModality(Qt::ApplicationModal);
    form->show();
    // A form that closed itself while being shown has already sent its Hide; a loop started now
    // would miss it and not end.
    if (form->isVisible()) loop.exec(QEventLoop::DialogExec);
    if (guard) guard->removeEventFilter(&fim);
}
} // namespace RegistroTelas
