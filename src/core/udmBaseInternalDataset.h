#pragma once
// Base of the fixed code lists (guide types, procedure tables, the TISS
// code lists): an in-memory dataset of at least Codigo and Descricao,
// filled once, with lookup by code and the items of a combo box.

#include "platform/Dataset.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QVariant>
#include <optional>

// One combo entry: the code (item data) and the text shown.
using TItemCombo = QPair<QVariant, QString>;

class TdmBaseInternalDataset : public QObject {
    Q_OBJECT
public:
    explicit TdmBaseInternalDataset(QObject *parent = nullptr);
    ~TdmBaseInternalDataset() override;

    Dataset &DataSet();
    TField &FieldByName(const QString &Name);

    // Positions the list on the code: afterwards the dataset shows only that
    // row, or none. The text comparison is exact and case-sensitive.
    void OpenByCodigo(const QString &Codigo);
    void OpenByCodigo(int Codigo);
    // The whole list again, ordered by code, on its first row.
    virtual void OpenComboBox(bool AcrescentarTodos = false);
    // The combo's entries in code order (a first "Todos" entry with an
    // empty code when asked); leaves the list whole.
    QList<TItemCombo> ItensCombo(bool AcrescentarTodos = false);
    // The description of a code, without moving or filtering the list.
    std::optional<QString> DescricaoDoCodigo(const QVariant &Codigo);

protected:
    // Called once, on first use: creates the dataset, defines its fields,
    // binds the row text rule and fills the rows.
    void DataModuleCreate();
    virtual void DefineFields() = 0;
    virtual void FillRecords() = 0;
    // Inserts one row (code, description) for FillRecords.
    void AddRecord(const QVariant &Codigo, const QString &Descricao);

    Dataset *FCDS = nullptr;

private:
    bool FCriado = false;
    bool FCriando = false;
};
