#pragma once
// The ad hoc query object: every search, count, update and report query of
// the program runs through it on the shared connection. Rows are held
// whole in its result set, each field with its Brazilian display format.
// Values are always passed as parameters, never written into the text.

#include "platform/Dataset.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>

class TDBXQuery {
public:
    // Components of its own, on the global connection.
    TDBXQuery();
    // The result set belongs to aOwner (freed with it).
    explicit TDBXQuery(QObject *aOwner);
    virtual ~TDBXQuery();
    TDBXQuery(const TDBXQuery &) = delete;
    TDBXQuery &operator=(const TDBXQuery &) = delete;

    Connection &GetConnection() const { return *FConnection; }
    void SetConnection(Connection &c);
    // Extra formatting after the standard one.
    std::function<void(Dataset &)> SetupDisplayProperties;

    void DisableProvider() { FProviderAttached = false; }
    void ReAssignProvider() { FProviderAttached = true; }
    // Formats with another number of decimals.
    void FormatarFields(int CasasDecimais);

protected:
    // Display formats of every field; then SetupDisplayProperties.
    virtual void ResultSetAfterOpen(Dataset &DataSet);

    Connection *FConnection;
    Dataset *FResultSet = nullptr;
    std::unique_ptr<Dataset> FOwnedResultSet;
    bool FProviderAttached = true;
    int FNumero = 0;

private:
    void Build(QObject *aOwner);
};

class TSQLTemp : public TDBXQuery {
public:
    TSQLTemp();
    // Sets the SQL text and opens the result set at once.
    explicit TSQLTemp(const QString &ASQL);
    explicit TSQLTemp(Connection &AConnection);
    explicit TSQLTemp(QObject *aOwner);

    QStringList &SQL() { return FSQL; }
    Dataset &ResultSet() const { return *FResultSet; }
    Dataset &DataSet() const { return *FResultSet; }
    TField &FieldByName(const QString &FieldName) const { return FResultSet->FieldByName(FieldName); }

    // Re-opens with the parameter values already held.
    void Execute();
    // Parameters by position, in the order they first appear in the text,
    // passed as text (numbers with a point, dates as yyyy-mm-dd). An empty
    // list does nothing; fewer values than parameters is refused.
    virtual void Execute(const QStringList &aParams);
    // Runs a text whose colon names are not parameters (EXECUTE BLOCK);
    // it gives no rows.
    void ExecuteBlock();
    void Prepare();

protected:
    void PrepareText();
    QString FOldSql;
    QStringList FSQL;
};

class TSQLTempVAR : public TSQLTemp {
public:
    using TSQLTemp::TSQLTemp;
    using TSQLTemp::Execute;
    // Typed values by position; an empty list still re-opens. A null value
    // is refused.
    void Execute(const QVariantList &aParams);
};

// Runs one statement that returns no rows on the global connection.
void ExecuteDirect(const QString &SQL);
// Only under a debugger: writes the lines (UTF-8) to FileName with the extension ".sql".
void SaveSQLToFile(const QString &FileName, const QStringList &Lines);
