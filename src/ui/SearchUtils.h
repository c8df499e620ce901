#pragma once
// Binds F4 or a typed letter in an edit of an edit screen to a find
// procedure, which opens a find view and writes the chosen code back.

#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>

class QKeyEvent;
class QWidget;

// Sender: the edit whose key started the search; Default: the typed letters, empty for F4.
using TProcedureParameter = std::function<void(QObject *Sender, const QString &Default)>;

// The character that a key gives under the current keyboard state; empty when none.
QString TeclaParaTexto(const QKeyEvent *Key);

class TSearchUtils : public QObject {
    Q_OBJECT
public:
    static constexpr int SlotCount = 9;

    TSearchUtils();
    ~TSearchUtils() override;

    // Binds the edit to the first free slot; nothing when the edit is bound
    // already or every slot is taken. SequenceParameter is not used.
    void SetDBEditKey(QWidget *Edit, int SequenceParameter, TProcedureParameter Find);
    // Binds the edit to slot 1 to 5; nothing for another number or when the edit is bound already.
    void SetEditKey(QWidget *Edit, int SequenceParameter, TProcedureParameter Find);
    // Removes the binding of the edit (show and delete modes search nothing).
    void Unbind(QWidget *Edit);
    void UnbindAll();

    bool IsBound(const QWidget *Edit) const;
    // Runs the slot's procedure as the key handler would (F4: empty Default).
    void ChamaFind(QWidget *Edit, const QString &Default);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Slot {
        QPointer<QWidget> edit;
        TProcedureParameter find;
    };
    void bind(int slot, QWidget *Edit, TProcedureParameter Find);
    int slotOf(const QObject *Edit) const;
    std::array<Slot, SlotCount> m_slots;
};

// Letters that start a search from a typed key: ASCII letters only.
QString LetrasDePesquisa(const QString &Texto);
