#pragma once
// A data source: the screen's handle on a dataset. Controls bind to the
// source, so a presenter can give the view its dataset after the view is
// built, or change it, and every bound control follows.

#include "platform/Dataset.h"

#include <QObject>
#include <QPointer>

class TField;

class TDataSource : public QObject {
    Q_OBJECT
public:
    explicit TDataSource(const QString &name, QObject *parent = nullptr);

    void SetDataSet(Dataset *ds);
    Dataset *DataSet() const { return m_ds.data(); }
    // The field of the dataset, or null when there is no dataset, it is closed or lacks the field.
    TField *Field(const QString &name) const;
    bool Editing() const;   // the dataset is in insert or edit state
    // Typing into a control of a browsed record puts the dataset into edit state.
    void SetAutoEdit(bool on) { m_autoEdit = on; }
    bool AutoEdit() const { return m_autoEdit; }

signals:
    // A field changed (empty name: the whole record changed: moved, opened, reset).
    void dataChange(const QString &fieldName);
    void stateChange();
    void dataSetChanged();

private:
    QPointer<Dataset> m_ds;
    QList<QMetaObject::Connection> m_conns;
    bool m_autoEdit = true;
};
