/*
 * Ties a widget to one field of a data source, in both directions, and fills combos from dataset
 * rows. A dataChange from the source leads to Refresh, which copies the field into the control;
 * typing goes to userEdited and a choice to userPicked, which write back once ensureEditing has
 * the dataset in an editing state. Text that cannot be written at each keystroke is marked pending
 * and stays in the control until Commit. m_updating is raised while the link itself writes to
 * either side, so that its own changes are not taken for the user's.
 */
#include "ui/uDBControls.h"

#include "platform/Dataset.h"
#include "platform/Errors.h"
#include "platform/Notify.h"
#include "ui/uCursorMascara.h"
#include "ui/uDataSource.h"
#include "ui/uEntradaLatin1.h"

#include <QAbstractListModel>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTextCursor>
#include <QTextEdit>

namespace {
const char *const kLinkProperty = "velmoranteFieldLink";

// A combo's rows filled from a statement: each a text, a key and whatever
// else is set on it. QStandardItemModel made an item and a roles' vector
// per row; the ANS's thousand insurers are a list window's every opening.
class TModeloLinhasCombo final : public QAbstractListModel {
public:
    // Texto answers the display and edit roles and Chave the user role, where QComboBox keeps an
    // item's data; values set for other roles go to Outros.
    struct Linha {
        QString Texto;
        QVariant Chave;
        QMap<int, QVariant> Outros;
    };
    using QAbstractListModel::QAbstractListModel;

    void Acrescenta(std::vector<Linha> &&Novas)
    {
        if (Novas.empty()) return;
        const int n = int(FLinhas.size());
        // The range's last row is inclusive: 2 rows added to 3 are announced as rows 3 to 4. The
        // views are told once for the whole batch.
        beginInsertRows({}, n, n + int(Novas.size()) - 1);
        FLinhas.insert(FLinhas.end(), std::make_move_iterator(Novas.begin()), std::make_move_iterator(Novas.end()));
        endInsertRows();
    }
    int rowCount(const QModelIndex &Pai = {}) const override { return Pai.isValid() ? 0 : int(FLinhas.size()); }
    QVariant data(const QModelIndex &I, int Papel) const override
    {
        if (!Valido(I)) return {};
        const Linha &l = FLinhas[size_t(I.row())];
        if (Papel == Qt::DisplayRole || Papel == Qt::EditRole) return l.Texto;
        if (Papel == Qt::UserRole) return l.Chave;
        return l.Outros.value(Papel);
    }
    bool setData(const QModelIndex &I, const QVariant &Valor, int Papel) override
    {
        if (!Valido(I)) return false;
        Linha &l = FLinhas[size_t(I.row())];
        if (Papel == Qt::DisplayRole || Papel == Qt::EditRole) l.Texto = Valor.toString();
        else if (Papel == Qt::UserRole) l.Chave = Valor;
        else l.Outros.insert(Papel, Valor);
        emit dataChanged(I, I, {Papel});
        return true;
    }
    Qt::ItemFlags flags(const QModelIndex &I) const override
    {
        return Valido(I) ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
    }
    // QComboBox::addItem on a combo with this model inserts an empty row here and then sets its
    // text and key, so inserting and setData must both work.
    bool insertRows(int Linha0, int Quantas, const QModelIndex &Pai = {}) override
    {
        if (Pai.isValid() || Linha0 < 0 || Linha0 > rowCount() || Quantas <= 0) return false;
        beginInsertRows({}, Linha0, Linha0 + Quantas - 1);
        FLinhas.insert(FLinhas.begin() + Linha0, size_t(Quantas), Linha{});
        endInsertRows();
        return true;
    }
    bool removeRows(int Linha0, int Quantas, const QModelIndex &Pai = {}) override
    {
        if (Pai.isValid() || Linha0 < 0 || Quantas <= 0 || Linha0 + Quantas > rowCount()) return false;
        beginRemoveRows({}, Linha0, Linha0 + Quantas - 1);
        FLinhas.erase(FLinhas.begin() + Linha0, FLinhas.begin() + Linha0 + Quantas);
        endRemoveRows();
        return true;
    }

private:
    bool Valido(const QModelIndex &I) const
    {
        return I.isValid() && I.model() == this && I.column() == 0 && I.row() < int(FLinhas.size());
    }
    std::vector<Linha> FLinhas;
};

// Text fields without an edit mask take each keystroke as it comes. Numbers, dates and masked
// texts are incomplete while being typed, so they wait for Commit.
bool takesEveryKeystroke(const TField *f)
{
    if (!f) return false;
    switch (f->DataType()) {
    case TFieldType::ftString:
    case TFieldType::ftFixedChar:
    case TFieldType::ftMemo:
    case TFieldType::ftUnknown: return f->EditMask().isEmpty();
    default: return false;
    }
}
} // namespace

// Finds the link through the dynamic property its constructor sets on the control; null when the
// control has none.
TDBFieldLink *FieldLinkOf(const QWidget *control)
{
    if (!control) return nullptr;
    return qobject_cast<TDBFieldLink *>(control->property(kLinkProperty).value<QObject *>());
}

TDBFieldLink::TDBFieldLink(QWidget *control, TDataSource *source, const QString &fieldName)
    : QObject(control), m_control(control), m_source(source), m_fieldName(fieldName)
{
    // The link is a child of its control and dies with it; the property only lets FieldLinkOf find
    // it.
    control->setProperty(kLinkProperty, QVariant::fromValue<QObject *>(this));
    connect(source, &TDataSource::dataChange, this, &TDBFieldLink::onDataChange);
    if (auto *e = qobject_cast<QLineEdit *>(control)) {
        // textEdited comes only from the user, and so does the combo's activated. The text boxes'
        // textChanged and the check box's toggled also follow changes made by code, hence their
        // m_updating tests.
        connect(e, &QLineEdit::textEdited, this, &TDBFieldLink::userEdited);
        CursorNoPrimeiroVazio(e, [this] {
            const TField *f = Field();
            if (!f) return false;
            const TFieldType t = f->DataType();
            return t == TFieldType::ftDate || t == TFieldType::ftTime || t == TFieldType::ftTimeStamp;
        });
    } else if (auto *p = qobject_cast<QPlainTextEdit *>(control)) {
        connect(p, &QPlainTextEdit::textChanged, this, [this, p] {
            if (!m_updating) userEdited(p->toPlainText());
        });
    } else if (auto *t = qobject_cast<QTextEdit *>(control)) {
        connect(t, &QTextEdit::textChanged, this, [this, t] {
            if (!m_updating) userEdited(t->toPlainText());
        });
    } else if (auto *c = qobject_cast<QCheckBox *>(control)) {
        connect(c, &QCheckBox::toggled, this, [this](bool) {
            if (!m_updating) userPicked();
        });
    } else if (auto *cb = qobject_cast<QComboBox *>(control)) {
        connect(cb, qOverload<int>(&QComboBox::activated), this, [this](int) { userPicked(); });
    }
    Refresh();
}

TDBFieldLink::~TDBFieldLink()
{
    // When the control itself is being destroyed, m_control is already null and there is nothing
    // to clear.
    if (m_control) m_control->setProperty(kLinkProperty, QVariant());
}

TField *TDBFieldLink::Field() const { return m_source ? m_source->Field(m_fieldName) : nullptr; }

void TDBFieldLink::SetCheckValues(const QString &checked, const QString &unchecked)
{
    m_checked = checked;
    m_unchecked = unchecked;
    Refresh();
}

void TDBFieldLink::SetLookupList(const TLookupList &items)
{
    auto *cb = qobject_cast<QComboBox *>(m_control.data());
    if (!cb) return;
    // Refresh returns at once while m_updating is set, so the flag must be down again before the
    // call that selects the field's item in the new list.
    m_updating = true;
    cb->clear();
    for (const TLookupItem &i : items) cb->addItem(i.text, i.code);
    m_updating = false;
    Refresh();
}

// Buttons and codes are matched by position. Of the two toggles a change of choice causes, only
// the button turned on writes.
void TDBFieldLink::SetRadioButtons(const QList<QWidget *> &buttons, const QVariantList &codes)
{
    m_radios.clear();
    for (QWidget *b : buttons) {
        m_radios << b;
        if (auto *r = qobject_cast<QRadioButton *>(b))
            connect(r, &QRadioButton::toggled, this, [this](bool on) {
                if (on && !m_updating) userPicked();
            });
    }
    m_radioCodes = codes;
    Refresh();
}

// A destroyed button gives a null entry, so the positions still match the codes.
QList<QWidget *> TDBFieldLink::RadioButtons() const
{
    QList<QWidget *> r;
    for (const auto &b : m_radios) r << b.data();
    return r;
}

// Codes are compared as trimmed text, so the number 5 matches the string "5 ". Two invalid values
// are equal; an invalid one never matches a valid one.
bool TDBFieldLink::sameCode(const QVariant &a, const QVariant &b)
{
    if (!a.isValid() || !b.isValid()) return a.isValid() == b.isValid();
    return a.toString().trimmed() == b.toString().trimmed();
}

// An empty name means that any field may have changed. Text still pending survives such a notice,
// but not one that names this field.
void TDBFieldLink::onDataChange(const QString &field)
{
    if (field.isEmpty() || field.compare(m_fieldName, Qt::CaseInsensitive) == 0) {
        if (!field.isEmpty() || !m_pending) Refresh();
    }
}

// Copies the field into the control and drops any pending text. With no field the control is
// emptied.
void TDBFieldLink::Refresh()
{
    QWidget *w = m_control.data();
    if (!w || m_updating) return;
    m_updating = true;
    m_pending = false;
    TField *f = Field();
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        const QString mask = f ? EditMaskToInputMask(f->EditMask()) : QString();
        // The mask goes in before the text, because setting an input mask changes what the edit
        // holds.
        if (e->inputMask() != mask) e->setInputMask(mask);
        const QString t = f ? f->Text() : QString();
        // The text is set only when it differs, since setting it would move the cursor.
        if (e->text() != t) e->setText(t);
    } else if (auto *p = qobject_cast<QPlainTextEdit *>(w)) {
        const QString t = f ? f->Text() : QString();
        if (p->toPlainText() != t) p->setPlainText(t);
    } else if (auto *te = qobject_cast<QTextEdit *>(w)) {
        const QString t = f ? f->Text() : QString();
        if (te->toPlainText() != t) te->setPlainText(t);
    } else if (auto *c = qobject_cast<QCheckBox *>(w)) {
        bool on = false;
        // Without a checked value the field is read as a boolean; a null field leaves the box
        // unchecked.
        if (f && !f->IsNull()) on = m_checked.isEmpty() ? f->AsBoolean() : f->AsString().trimmed() == m_checked;
        c->setChecked(on);
    } else if (auto *cb = qobject_cast<QComboBox *>(w)) {
        // A null field, or a value the list lacks, leaves no item selected; among items with the
        // same code the first one wins.
        int index = -1;
        if (f && !f->IsNull()) {
            const QVariant v = f->Value();
            for (int i = 0; i < cb->count(); ++i)
                if (sameCode(cb->itemData(i), v)) {
                    index = i;
                    break;
                }
        }
        cb->setCurrentIndex(index);
    } else if (auto *l = qobject_cast<QLabel *>(w)) {
        l->setText(f ? f->DisplayText() : QString());
    }
    if (!m_radios.isEmpty()) {
        const QVariant v = f ? f->Value() : QVariant();
        for (int i = 0; i < m_radios.size(); ++i)
            if (auto *r = qobject_cast<QRadioButton *>(m_radios[i].data()))
                r->setChecked(f && !f->IsNull() && i < m_radioCodes.size() && sameCode(m_radioCodes[i], v));
    }
    // Lowered before changed() goes out, so that a slot which calls back into the link is not
    // ignored.
    m_updating = false;
    emit changed();
}

// True when the field can be written now. A dataset being browsed is put into edit only if it has
// a record and the source allows automatic editing; in other states an active dataset is taken as
// it is.
bool TDBFieldLink::ensureEditing()
{
    Dataset *ds = m_source ? m_source->DataSet() : nullptr;
    if (!ds || !ds->Active()) return false;
    if (ds->State() == DatasetState::dsBrowse) {
        if (ds->IsEmpty() || !m_source->AutoEdit()) return false;
        ds->Edit();
    }
    return true;
}

// Writes a chosen value at once. When the field cannot be written or refuses the value, Refresh
// puts the control back to what the field holds.
void TDBFieldLink::writeValue(const QVariant &v)
{
    TField *f = Field();
    if (!f || f->ReadOnly() || !ensureEditing()) {
        Refresh();
        return;
    }
    // A dataChange raised by this write finds Refresh shut off, so the control is not rewritten
    // halfway.
    m_updating = true;
    try {
        f->SetValue(v);
    } catch (const EVelmorante &e) {
        m_updating = false;
        Notify::error(QStringLiteral("Erro"), e.message());
        Refresh();
        return;
    }
    m_updating = false;
    emit changed();
}

// Returns the text as AjustaLatin1 leaves it and, when that differs, puts it in the control too.
// textoRecusado is emitted if characters were refused.
QString TDBFieldLink::ajustaTexto(const QString &text)
{
    const TEntradaLatin1 a = AjustaLatin1(text);
    if (!a.Alterado) return text;
    // The control shows what the field keeps, the cursor where it was.
    m_updating = true;
    if (auto *e = qobject_cast<QLineEdit *>(m_control.data())) {
        // The text before the cursor is adjusted on its own to find the new position: if 5
        // characters before it become 4, the cursor goes to 4. The old position would be off by
        // one.
        const int cursor = int(AjustaLatin1(text.left(e->cursorPosition())).Texto.size());
        e->setText(a.Texto);
        e->setCursorPosition(qMin(cursor, int(a.Texto.size())));
    } else if (auto *p = qobject_cast<QPlainTextEdit *>(m_control.data())) {
        QTextCursor c = p->textCursor();
        const int cursor = int(AjustaLatin1(text.left(c.position())).Texto.size());
        p->setPlainText(a.Texto);
        c = p->textCursor();
        c.setPosition(qMin(cursor, int(a.Texto.size())));
        p->setTextCursor(c);
    } else if (auto *t = qobject_cast<QTextEdit *>(m_control.data())) {
        QTextCursor c = t->textCursor();
        const int cursor = int(AjustaLatin1(text.left(c.position())).Texto.size());
        t->setPlainText(a.Texto);
        c = t->textCursor();
        c.setPosition(qMin(cursor, int(a.Texto.size())));
        t->setTextCursor(c);
    }
    m_updating = false;
    if (!a.Recusados.isEmpty()) emit textoRecusado(MensagemRecusaLatin1(a.Recusados));
    return a.Texto;
}

void TDBFieldLink::userEdited(const QString &typed)
{
    if (m_updating) return;
    TField *f = Field();
    if (!f) return;
    const QString text = IsTextFieldType(f->DataType()) ? ajustaTexto(typed) : typed;
    if (takesEveryKeystroke(f)) {
        if (f->ReadOnly() || !ensureEditing()) {
            // Marked pending although it cannot be written: if that still holds at Commit, the
            // field's own text comes back to the control.
            m_pending = true;
            return;
        }
        m_updating = true;
        try {
            f->SetText(text);
        } catch (const EVelmorante &) {
            // A text the field refuses stays in the control until it is committed.
            m_updating = false;
            m_pending = true;
            return;
        }
        m_updating = false;
        m_pending = false;
        return;
    }
    m_pending = true;
}

namespace {
// A number typed with more decimals than its column keeps would be stored
// rounded: it is refused, and the text stays for the clerk to mend.
void RecusaCasasDemais(const TField &f, const QString &text)
{
    if (f.DataType() != TFieldType::ftCurrency && f.DataType() != TFieldType::ftFMTBcd) return;
    // A scale from 0 to 3 is used as it is; a negative or larger one counts as 4 places.
    const int casas = f.Scale() >= 0 && f.Scale() < 4 ? f.Scale() : 4;
    bool exato = true;
    const std::optional<Currency> c = Currency::parse(text.trimmed(), &exato);
    // With 2 places, 1.2345 rounds to 1.23 and is refused, while 1.2300 equals its rounded value
    // and passes. Text that does not parse is not judged here but goes on to SetText. A value for
    // which parse clears exato is refused whatever its rounding.
    if (!c || (exato && c->roundTo(casas) == *c)) return;
    throw EVelmorante(QStringLiteral("%1: %2 tem mais de %3 casas decimais").arg(f.DisplayLabel(), text.trimmed()).arg(casas));
}
} // namespace

// Writes the pending text to the field. False means that the field refused it: the message has
// been shown, and the text stays in the control, still pending, so the next Commit tries again.
bool TDBFieldLink::Commit()
{
    if (!m_pending) return true;
    TField *f = Field();
    auto *e = qobject_cast<QLineEdit *>(m_control.data());
    QString text;
    if (e) text = e->text();
    else if (auto *p = qobject_cast<QPlainTextEdit *>(m_control.data())) text = p->toPlainText();
    else if (auto *t = qobject_cast<QTextEdit *>(m_control.data())) text = t->toPlainText();
    if (!f || f->ReadOnly() || !ensureEditing()) {
        // Nothing can be stored, so the typed text is dropped and the caller may go on.
        m_pending = false;
        Refresh();
        return true;
    }
    // The empty mask ("  /  /    ") means no value.
    if (e && !f->EditMask().isEmpty()) {
        if (IsEmptyMaskText(text, f->EditMask())) text.clear();
        else text = EditMaskValue(text, f->EditMask());
    }
    m_updating = true;
    try {
        RecusaCasasDemais(*f, text);
        // Blank text makes a number or date field null, but in a text field it is stored as text.
        if (text.trimmed().isEmpty() && !IsTextFieldType(f->DataType())) f->Clear();
        else f->SetText(text);
    } catch (const EVelmorante &ex) {
        m_updating = false;
        Notify::error(QStringLiteral("Erro"), ex.message());
        return false;
    }
    m_updating = false;
    m_pending = false;
    // Shows the value the way the field formats it, which may differ from what was typed.
    Refresh();
    return true;
}

void TDBFieldLink::userPicked()
{
    QWidget *w = m_control.data();
    if (auto *c = qobject_cast<QCheckBox *>(w)) {
        const bool on = c->isChecked();
        // Without declared check values the field gets a boolean, otherwise one of the two texts,
        // matching how Refresh reads it.
        writeValue(m_checked.isEmpty() ? QVariant(on) : QVariant(on ? m_checked : m_unchecked));
    } else if (auto *cb = qobject_cast<QComboBox *>(w)) {
        writeValue(cb->currentIndex() < 0 ? QVariant() : cb->itemData(cb->currentIndex()));
    } else {
        for (int i = 0; i < m_radios.size(); ++i)
            if (auto *r = qobject_cast<QRadioButton *>(m_radios[i].data()); r && r->isChecked())
                writeValue(i < m_radioCodes.size() ? m_radioCodes[i] : QVariant());
    }
}

// Adds a row to the combo for each record, with the Texto field as its text and the Chave field,
// as an integer, as its data. Rows already there are kept, and the dataset is left at its end.
void AcrescentaLinhasAoCombo(QComboBox *Combo, Dataset &Linhas, const QString &Texto, const QString &Chave, bool Aparar)
{
    const TField &texto = Linhas.FieldByName(Texto);
    const TField &chave = Linhas.FieldByName(Chave);
    auto *padrao = qobject_cast<QStandardItemModel *>(Combo->model());
    const bool todoOModelo = Combo->modelColumn() == 0 && Combo->rootModelIndex() == QModelIndex();
    // TModeloLinhasCombo has no meta-object of its own, so qobject_cast cannot be used to
    // recognise it.
    auto *modelo = dynamic_cast<TModeloLinhasCombo *>(Combo->model());
    // An empty combo on the model it was made with takes the rows' model.
    if (!modelo && padrao && todoOModelo && Combo->count() == 0 && padrao->parent() == Combo) {
        modelo = new TModeloLinhasCombo(Combo);
        // QComboBox deletes the model it owned when another is set, so padrao dangles from here
        // on; itens is false whenever modelo is set, which keeps it from being used.
        Combo->setModel(modelo);
    }
    // Else, on a standard model, in one insertion; a view of another column or branch, item by item.
    const bool itens = !modelo && padrao && todoOModelo;
    // Rows are gathered first and handed over in one insertion, so the combo is not notified for
    // each row.
    std::vector<TModeloLinhasCombo::Linha> novas;
    QList<QStandardItem *> novosItens;
    for (Linhas.First(); !Linhas.Eof(); Linhas.Next()) {
        QString t = Aparar ? texto.AsString().trimmed() : texto.AsString();
        if (modelo) {
            novas.push_back({std::move(t), chave.AsInteger(), {}});
        } else if (itens) {
            auto *item = new QStandardItem(t);
            item->setData(chave.AsInteger(), Qt::UserRole);
            novosItens << item;
        } else {
            Combo->addItem(t, chave.AsInteger());
        }
    }
    if (modelo) modelo->Acrescenta(std::move(novas));
    else if (itens) padrao->invisibleRootItem()->appendRows(novosItens);
}
