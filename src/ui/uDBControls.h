#pragma once
// Two-way binding of a plain Qt control to a field of a data source:
// typing or picking writes the field, a field changed in code (or a moved,
// reopened record) updates the control.
//
// Edits: text fields take every keystroke; fields that convert (numbers,
// dates, times) take the text when it is committed (leaving the field,
// Enter, the screen's save), since a half-typed date is no value yet.

#include "ui/uDataSource.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

class QCheckBox;
class QComboBox;
class QWidget;
class Dataset;
class TField;

// One row of a code list: the stored code and the text shown.
struct TLookupItem {
    QVariant code;
    QString text;
};
using TLookupList = QList<TLookupItem>;

class TDBFieldLink : public QObject {
    Q_OBJECT
public:
    // The control is a QLineEdit, QPlainTextEdit, QTextEdit, QCheckBox, QComboBox,
    // QLabel (shows the text) or a group of radio buttons (see SetRadioButtons).
    TDBFieldLink(QWidget *control, TDataSource *source, const QString &fieldName);
    ~TDBFieldLink() override;

    QWidget *Control() const { return m_control.data(); }
    TDataSource *Source() const { return m_source.data(); }
    const QString &FieldName() const { return m_fieldName; }
    TField *Field() const;

    // Check box values ("S"/"N"); empty: boolean true/false.
    void SetCheckValues(const QString &checked, const QString &unchecked);
    // Lookup combo: the rows; the combo's item data carry the codes.
    void SetLookupList(const TLookupList &items);
    // Radio buttons: one per code, in order.
    void SetRadioButtons(const QList<QWidget *> &buttons, const QVariantList &codes);
    QList<QWidget *> RadioButtons() const;

    // Writes a pending edit text into the field. False when the text does not
    // convert (the error has been shown and the control keeps its text).
    bool Commit();
    bool Pending() const { return m_pending; }
    // Shows the field's value in the control.
    void Refresh();

signals:
    // The control shows a new value (the user's pick, or the field changed in code).
    void changed();
    // Characters the field cannot hold were taken out of what the user typed or pasted.
    void textoRecusado(const QString &Mensagem);

private:
    void onDataChange(const QString &field);
    void userEdited(const QString &text);
    QString ajustaTexto(const QString &text);
    void userPicked();
    void writeValue(const QVariant &v);
    bool ensureEditing();
    static bool sameCode(const QVariant &a, const QVariant &b);

    QPointer<QWidget> m_control;
    QPointer<TDataSource> m_source;
    QString m_fieldName;
    QString m_checked, m_unchecked;
    QList<QPointer<QWidget>> m_radios;
    QVariantList m_radioCodes;
    bool m_updating = false;
    bool m_pending = false;
};

// Link of a control, when it has one.
TDBFieldLink *FieldLinkOf(const QWidget *control);

// Appends an item for each row of Linhas to the combo box, its text from the
// field Texto (trimmed when asked) and its data from the integer field
// Chave, in one insertion: a list of the ANS's thousand insurers added item
// by item cost a model update each, most of a list window's opening. An
// empty combo on its own model gets a plain model of rows (text, key, any
// other role set later), which addItem, clear and the rest work on as on
// the standard one.
void AcrescentaLinhasAoCombo(QComboBox *Combo, Dataset &Linhas, const QString &Texto, const QString &Chave,
                             bool Aparar = false);
