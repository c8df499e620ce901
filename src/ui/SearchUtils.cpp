#include "ui/SearchUtils.h"

#include "ui/uTeclasDoLocalizador.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace {
// Marks an edit that carries a key handler of a search binding.
const char *const kBoundProperty = "velmoranteSearchKey";
} // namespace

QString TeclaParaTexto(const QKeyEvent *Key)
{
    if (!Key) return {};
    const QString t = Key->text();
    // Control characters (Enter, Backspace, Tab, Esc) give no text.
    for (QChar c : t)
        if (c.unicode() < 32 || c.unicode() == 127) return {};
    return t.left(2);
}

QString LetrasDePesquisa(const QString &Texto)
{
    static const QString letras = QStringLiteral("abcdefghijlmnopqrstuvxzwykABCDEFGHIJLMNOPQRSTUVXZWYK");
    QString r;
    for (QChar c : Texto) {
        if (!letras.contains(c)) break;
        r.append(c);
    }
    return r;
}

TSearchUtils::TSearchUtils() = default;

TSearchUtils::~TSearchUtils() { UnbindAll(); }

void TSearchUtils::bind(int slot, QWidget *Edit, TProcedureParameter Find)
{
    m_slots[slot].edit = Edit;
    m_slots[slot].find = std::move(Find);
    Edit->setProperty(kBoundProperty, true);
    Edit->installEventFilter(this);
}

void TSearchUtils::SetDBEditKey(QWidget *Edit, int, TProcedureParameter Find)
{
    if (!Edit || Edit->property(kBoundProperty).toBool()) return;
    for (int i = 0; i < SlotCount; ++i)
        if (!m_slots[i].edit) {
            bind(i, Edit, std::move(Find));
            return;
        }
}

void TSearchUtils::SetEditKey(QWidget *Edit, int SequenceParameter, TProcedureParameter Find)
{
    if (!Edit || SequenceParameter < 1 || SequenceParameter > 5) return;
    if (Edit->property(kBoundProperty).toBool()) return;
    Slot &s = m_slots[SequenceParameter - 1];
    if (s.edit) Unbind(s.edit);
    bind(SequenceParameter - 1, Edit, std::move(Find));
}

void TSearchUtils::Unbind(QWidget *Edit)
{
    const int i = slotOf(Edit);
    if (i < 0) return;
    Edit->removeEventFilter(this);
    Edit->setProperty(kBoundProperty, QVariant());
    m_slots[i] = Slot{};
}

void TSearchUtils::UnbindAll()
{
    for (Slot &s : m_slots)
        if (s.edit) Unbind(s.edit);
}

bool TSearchUtils::IsBound(const QWidget *Edit) const { return slotOf(Edit) >= 0; }

int TSearchUtils::slotOf(const QObject *Edit) const
{
    if (!Edit) return -1;
    for (int i = 0; i < SlotCount; ++i)
        if (m_slots[i].edit == Edit) return i;
    return -1;
}

void TSearchUtils::ChamaFind(QWidget *Edit, const QString &Default)
{
    const int i = slotOf(Edit);
    if (i < 0 || !m_slots[i].find) return;
    // A copy: the procedure may rebind the slot while it runs.
    TProcedureParameter find = m_slots[i].find;
    // What is typed from now on is the finder's, however long it takes to open.
    TPedidoDeLocalizador pedido;
    find(Edit, Default);
}

bool TSearchUtils::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const int i = slotOf(watched);
    if (i < 0 || !m_slots[i].find) return false;
    auto *key = static_cast<QKeyEvent *>(event);
    auto *edit = static_cast<QWidget *>(watched);
    if (key->key() == Qt::Key_F4 && key->modifiers() == Qt::NoModifier) {
        ChamaFind(edit, QString());
        return true;
    }
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const QString letras = LetrasDePesquisa(TeclaParaTexto(key));
    if (letras.isEmpty()) return false;
    bool isNumber = false;
    letras.toInt(&isNumber);
    if (isNumber) return false;
    // The letter went to the finder as its search text; it must not land in the code field too.
    ChamaFind(edit, letras);
    return true;
}
