#include "ui/uCursorMascara.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace {

class TCursorMascara : public QObject {
public:
    TCursorMascara(QLineEdit *edit, std::function<bool()> ativo) : QObject(edit), m_edit(edit), m_ativo(std::move(ativo)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_edit || !interessa(event) || (m_ativo && !m_ativo())) return false;
        if (PrimeiraPosicaoVazia(m_edit) < 0) return false;
        // The edit handles the event first (focus, its own cursor), then the
        // cursor goes to the gap. Installed right after the edit is made, no
        // other filter of the edit is passed over.
        static_cast<QObject *>(m_edit)->event(event);
        const int vazia = PrimeiraPosicaoVazia(m_edit);
        if (vazia >= 0) {
            m_edit->deselect();
            m_edit->setCursorPosition(vazia);
        }
        return true;
    }

private:
    static bool interessa(QEvent *event)
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            return static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
        case QEvent::FocusIn: {
            const Qt::FocusReason r = static_cast<QFocusEvent *>(event)->reason();
            return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
        }
        default: return false;
        }
    }
    QLineEdit *m_edit;
    std::function<bool()> m_ativo;
};

} // namespace

void CursorNoPrimeiroVazio(QLineEdit *Edit, std::function<bool()> Ativo)
{
    if (Edit) Edit->installEventFilter(new TCursorMascara(Edit, std::move(Ativo)));
}

int PrimeiraPosicaoVazia(const QLineEdit *Edit)
{
    if (!Edit || Edit->inputMask().isEmpty()) return -1;
    // The mask's blank character follows its last ";" (a blank by default).
    const QString mask = Edit->inputMask();
    const int sep = int(mask.lastIndexOf(u';'));
    const QChar branco = sep >= 0 && sep + 1 < mask.size() ? mask.at(sep + 1) : QChar(u' ');
    return int(Edit->displayText().indexOf(branco));
}
