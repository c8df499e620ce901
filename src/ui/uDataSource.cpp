/*
 * Passes on the signals of the attached dataset as the source's own, so a bound control connects
 * once and outlives a change of dataset. SetDataSet drops the old dataset's connections before
 * making new ones, while Field and Editing ask the dataset attached at the moment of the call.
 */
#include "ui/uDataSource.h"

#include "platform/Dataset.h"

TDataSource::TDataSource(const QString &name, QObject *parent) : QObject(parent) { setObjectName(name); }

void TDataSource::SetDataSet(Dataset *ds)
{
    if (m_ds == ds) return;
    for (const auto &c : m_conns) disconnect(c);
    m_conns.clear();
    m_ds = ds;
    if (ds) {
        m_conns << connect(ds, &Dataset::fieldChanged, this, [this](const QString &f) { emit dataChange(f); });
        m_conns << connect(ds, &Dataset::currentChanged, this, [this] { emit dataChange(QString()); });
        m_conns << connect(ds, &Dataset::dataReset, this, [this] { emit dataChange(QString()); });
        m_conns << connect(ds, &Dataset::recordChanged, this, [this](int) { emit dataChange(QString()); });
        m_conns << connect(ds, &Dataset::stateChanged, this, [this] {
            emit stateChange();
            emit dataChange(QString());
        });
    }
    // Sent with m_ds already replaced, so a slot calling Field or Editing gets the new dataset's
    // answer.
    emit dataSetChanged();
    emit stateChange();
    emit dataChange(QString());
}

TField *TDataSource::Field(const QString &name) const
{
    if (!m_ds || !m_ds->Active()) return nullptr;
    return m_ds->FindField(name);
}

bool TDataSource::Editing() const
{
    if (!m_ds) return false;
    const DatasetState s = m_ds->State();
    return s == DatasetState::dsInsert || s == DatasetState::dsEdit;
}
