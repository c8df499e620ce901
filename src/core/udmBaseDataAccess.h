#pragma once
// Base of every table module: one table, its query and client dataset on
// the shared connection, Brazilian display formats, null prevention, and
// every posted or deleted row written to the database at once.

#include "platform/Dataset.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

class Connection;

class TdmBaseDataAccess : public QObject {
    Q_OBJECT
public:
    explicit TdmBaseDataAccess(QObject *parent = nullptr);
    ~TdmBaseDataAccess() override;

    // Set-up, from the descendants' constructors.
    virtual void DataModuleCreate();
    void SetTable(const QString &TableName);
    void SetExcludedFields(const QStringList &Fields);
    const QString &TableName() const { return FTableName; }

    // Refused rows raise EDatabaseError with the server's text and stay
    // pending, instead of being shown and cancelled (guide and annex modules).
    void SetRaiseApplyErrors(bool on) { FRaiseApplyErrors = on; }
    bool RaiseApplyErrors() const { return FRaiseApplyErrors; }

    Dataset &DataSet() const { return *FCds; }
    QStringList &GetSQL() { return FSQL; }
    // Re-opens with positional parameter values (text; numbers with a point,
    // dates as yyyy-mm-dd). Errors of the database raise to the caller.
    void Open(const QStringList &Values = {});
    TField &FieldByName(const QString &Name) const { return FCds->FieldByName(Name); }
    bool isEmptyStr(const QString &Field) const;
    void ImpedirNull(Dataset &DataSet);

    static QString CheckCaractersString(const QString &value);
    // Text handlers of date and time fields: the empty mask stores null.
    static void ValidaData(TField &Sender, const QString &Text);
    static void ValidaHora(TField &Sender, const QString &Text);
    // Display format, edit mask and text handler of one field by its kind.
    static void FormatField(TField &Field);

    // Finders of the F4 key: the chosen code, or empty text when the user
    // chose nothing. The screens install them (they show find screens).
    using TFinder = std::function<QString(const QString &Texto, const QString &Default)>;
    enum class TFinderKind { fkMunicipio, fkTipoLogradouro, fkCBOS };
    static void SetFinder(TFinderKind kind, TFinder finder);
    static QString ChamaFindMunicipio(const QString &Texto, const QString &Default = {});
    static QString ChamaFindTipoLogradouro(const QString &Texto, const QString &Default = {});
    static QString ChamaFindCBOS(const QString &Texto, const QString &Default = {});

    // Bound by the base to the client dataset's events.
    virtual void AfterDelete(Dataset &DataSet);
    virtual void AfterInsert(Dataset &DataSet);
    virtual void AfterOpen(Dataset &DataSet);
    virtual void AfterPost(Dataset &DataSet);
    // Not bound by the base: table modules bind it with BindBeforePost.
    virtual void BeforePost(Dataset &DataSet);
    virtual void CreateMissingFields(Dataset &DataSet);

protected:
    void BindBeforePost();
    // What hangs below the current row (read before it is deleted): the
    // statements that delete it, run in the transaction that deletes the
    // row, so a refusal of either leaves both. Empty: nothing below.
    using TDependentes = std::function<void(Connection &)>;
    virtual TDependentes DependentesDe(Dataset &) { return {}; }
    // A row the database refused while applying.
    virtual TReconcileAction ReconcileError(const EDatabaseError &E, TUpdateKind UpdateKind);

    QString FOldSql;
    QStringList FSQL;
    Dataset *FCds = nullptr;
    QString FTableName;
    QStringList FExcludedFieldsFromUpdate;
    bool FRaiseApplyErrors = false;

private:
    TDependentes FDependentes;
};
