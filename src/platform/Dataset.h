#pragma once
// The client dataset: rows of a query (or of an in-memory table) held whole
// in memory, edited through typed fields by name, and written back to one
// table with parameterised INSERT/UPDATE/DELETE by the key fields.
//
// Values are QVariant as Connection gives them: int / qlonglong, Currency
// for scaled numerics (never a double), double, QString, QDate, QTime,
// QDateTime, QByteArray, bool; null is an invalid QVariant.

#include "platform/Connection.h"
#include "platform/Currency.h"
#include "platform/Errors.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <algorithm>
#include <vector>

class Dataset;

enum class TFieldType {
    ftUnknown, ftString, ftFixedChar, ftSmallint, ftInteger, ftLargeint, ftFloat,
    ftCurrency, ftFMTBcd, ftDate, ftTime, ftTimeStamp, ftMemo, ftBlob, ftBoolean
};

enum class DatasetState { dsInactive, dsBrowse, dsInsert, dsEdit };

// What applying a row did.
enum class TUpdateKind { ukModify, ukInsert, ukDelete };
enum class TUpdateStatus { usUnmodified, usModified, usInserted, usDeleted };
// What a reconcile handler decides for a refused row.
enum class TReconcileAction {
    raSkip,     // keep the change pending
    raAbort,    // stop, undo the whole apply, raise the error
    raCancel,   // drop the change: the row returns to its state before it
};

// Roles of a field when rows are written back.
enum ProviderFlag { pfInUpdate = 1, pfInWhere = 2, pfInKey = 4 };

// Field-kind tests of the report layer and the data modules.
bool IsTextFieldType(TFieldType t);
bool IsNumericFieldType(TFieldType t);
TFieldType FieldTypeOf(FieldKind kind);

// Text of a value with a display format of the Brazilian settings:
// numeric ("###,###,##0", "###,###,###,##0.00": "," groups, "." is the
// decimal point of the pattern; output "1.234,50") and date/time
// ("dd/mm/yyyy", "hh:nn", "DD/MM/YYYY HH:MM"; mm after hh is minutes).
QString FormatDisplayValue(const QVariant &v, TFieldType type, const QString &format);
// A Qt input mask for an edit mask such as "!99/99/9999;1;_".
QString EditMaskToInputMask(const QString &editMask);
// The value an edit gives for its text: a mask whose second part is "0"
// ("!00000\\-000;0;_") does not store its literal characters nor blanks.
QString EditMaskValue(const QString &text, const QString &editMask);
// True when text is the edit mask with nothing typed ("  /  /    ").
bool IsEmptyMaskText(const QString &text, const QString &editMask);

class TField {
public:
    TField(Dataset *owner, int index, const QString &name, TFieldType type, int size, int scale);

    Dataset &DataSet() const { return *m_ds; }
    int Index() const { return m_index; }
    const QString &FieldName() const { return m_name; }
    TFieldType DataType() const { return m_type; }
    int Size() const { return m_size; }          // characters of a text field
    int Scale() const { return m_scale; }        // decimals of a fixed-point field
    bool HasDecimals() const { return m_scale > 0 || m_type == TFieldType::ftFloat; }
    // Table and column it came from (empty for expressions).
    const QString &Origin() const { return m_origin; }
    const QString &Relation() const { return m_relation; }

    // Value of the current row (or of the edit buffer while editing); the
    // reference holds until the dataset moves or changes: keep a copy past that.
    const QVariant &Value() const;
    void SetValue(const QVariant &v);
    bool IsNull() const;
    void Clear() { SetValue(QVariant()); }
    // Value before the pending change (the stored one), null for a new row.
    QVariant OldValue() const;

    QString AsString() const;
    void SetAsString(const QString &v);
    int AsInteger() const;
    void SetAsInteger(int v);
    qint64 AsLargeInt() const;
    void SetAsLargeInt(qint64 v);
    double AsFloat() const;
    void SetAsFloat(double v);
    Currency AsCurrency() const;
    void SetAsCurrency(Currency v);
    QDateTime AsDateTime() const;
    void SetAsDateTime(const QDateTime &v);
    QDate AsDate() const;
    void SetAsDate(const QDate &v);
    QTime AsTime() const;
    void SetAsTime(const QTime &v);
    bool AsBoolean() const;
    void SetAsBoolean(bool v);
    QByteArray AsBytes() const;
    void SetAsBytes(const QByteArray &v);

    // Text shown in a grid (display format applied) and text of an editor.
    QString DisplayText() const;
    QString Text() const;
    // What an editor writes: OnSetText when assigned, else the field's own
    // conversion from Brazilian text (raises EVelmorante when unconvertible).
    void SetText(const QString &text);
    // The field's own conversion, for OnSetText handlers.
    void SetTextDefault(const QString &text);

    QString DisplayLabel() const { return m_label.isEmpty() ? m_name : m_label; }
    void SetDisplayLabel(const QString &v) { m_label = v; }
    const QString &DisplayFormat() const { return m_displayFormat; }
    void SetDisplayFormat(const QString &v) { m_displayFormat = v; }
    const QString &EditMask() const { return m_editMask; }
    void SetEditMask(const QString &v) { m_editMask = v; }
    bool Required() const { return m_required; }
    void SetRequired(bool v) { m_required = v; }
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool v) { m_readOnly = v; }
    bool Visible() const { return m_visible; }
    void SetVisible(bool v) { m_visible = v; }
    int DisplayWidth() const { return m_displayWidth > 0 ? m_displayWidth : qMax(m_size, 10); }
    void SetDisplayWidth(int v) { m_displayWidth = v; }

    int ProviderFlags() const { return m_flags; }
    void SetProviderFlags(int f) { m_flags = f; }

    // Called after the value changed.
    std::function<void(TField &)> OnChange;
    // Called before a new value is taken; may raise to refuse it.
    std::function<void(TField &, const QVariant &)> OnValidate;
    // Replaces the conversion of SetText (the empty-mask handlers).
    std::function<void(TField &, const QString &)> OnSetText;
    // Replaces the text given by DisplayText/Text.
    std::function<QString(const TField &, bool displayText)> OnGetText;

private:
    friend class Dataset;
    QVariant convertIn(const QVariant &v) const;
    bool ofOwnType(const QVariant &v) const;

    Dataset *m_ds;
    int m_index;
    QString m_name;
    TFieldType m_type;
    int m_size;
    int m_scale;
    QString m_origin;
    QString m_relation;
    QString m_label;
    QString m_displayFormat;
    QString m_editMask;
    int m_displayWidth = 0;
    bool m_required = false;
    bool m_readOnly = false;
    bool m_visible = true;
    int m_flags = pfInUpdate | pfInWhere;
};

// A parameter of the dataset's SQL, by position (order of first appearance)
// and by name.
struct TParam {
    QString Name;
    QVariant Value;
    void SetAsString(const QString &v) { Value = v; }
    void Clear() { Value = QVariant(); }
};

class Dataset : public QObject {
    Q_OBJECT
public:
    explicit Dataset(QObject *parent = nullptr);
    Dataset(Connection &connection, QObject *parent = nullptr);
    ~Dataset() override;

    // ---- source
    void SetConnection(Connection *c) { m_conn = c; }
    Connection *GetConnection() const { return m_conn; }
    // SQL text; ":NAME" or "?" parameters. Changing it re-reads the parameter list.
    void SetCommandText(const QString &sql);
    QString CommandText() const { return m_sql; }
    // Table that receives the changes; empty means the table of the first column.
    void SetTableName(const QString &t) { m_tableName = t.toUpper(); }
    QString TableName() const;

    // Parameters of the SQL (a name used twice is one parameter).
    int ParamCount() const { return static_cast<int>(m_params.size()); }
    TParam &Params(int index);
    TParam &ParamByName(const QString &name);   // raises when absent
    TParam *FindParam(const QString &name);
    void SetParamValue(int index, const QVariant &v) { Params(index).Value = v; }
    void SetParamValue(const QString &name, const QVariant &v) { ParamByName(name).Value = v; }
    void ClearParams();
    // Fields named like a parameter become the update key, the others plain
    // update fields (done on every open when the SQL has parameters).
    void SetKeyFromParams(bool on) { m_keyFromParams = on; }

    // ---- in-memory table (no SQL)
    void ClearFieldDefs();
    void AddFieldDef(const QString &name, TFieldType type, int size = 0, bool required = false, int scale = 0);
    void CreateDataSet();    // opens an empty in-memory table on the field definitions
    void EmptyDataSet();     // removes every row (no change log)

    // ---- open / close
    void Open();
    void Close();
    bool Active() const { return m_state != DatasetState::dsInactive; }
    void SetActive(bool on) { on ? Open() : Close(); }
    // Re-opens with the same parameters, keeping the current row when it still exists.
    void Refresh();
    DatasetState State() const { return m_state; }

    // ---- fields
    int FieldCount() const { return static_cast<int>(m_fields.size()); }
    TField &Fields(int index) const;
    TField &FieldByName(const QString &name) const;   // raises when absent
    TField *FindField(const QString &name) const;
    QStringList FieldNames() const;

    // ---- navigation (over the filtered, sorted view)
    void First();
    void Next();
    void Prior();
    void Last();
    void MoveBy(int distance);
    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }
    bool IsEmpty() const { return m_view.empty(); }
    int RecordCount() const { return static_cast<int>(m_view.size()); }
    int RecNo() const;                 // 1-based; 0 when empty
    void SetRecNo(int recNo);
    // Finds the first row whose fields ("A;B") equal the values; moves there.
    enum LocateOption { loCaseInsensitive = 1, loPartialKey = 2 };
    bool Locate(const QString &fieldNames, const QVariantList &values, int options = 0);
    bool Locate(const QString &fieldName, const QVariant &value, int options = 0)
    { return Locate(fieldName, QVariantList{value}, options); }
    // Value of any row of the view without moving (grids): row 0-based.
    QVariant RowValue(int row, int fieldIndex) const;
    QString RowDisplayText(int row, int fieldIndex) const;
    // Value of resultField in the first row whose keyField equals keyValue
    // (exact), without moving; null when none. ignoreFilter looks at every row.
    QVariant Lookup(const QString &keyField, const QVariant &keyValue, const QString &resultField,
                    bool ignoreFilter = false) const;
    // A stable identity of the current row, and the way back to it.
    int Bookmark() const;
    bool GotoBookmark(int bookmark);

    // ---- order and filter
    // "NOME;ID", a field followed by " DESC" sorts descending; empty: order of arrival.
    void SetIndexFieldNames(const QString &names);
    QString IndexFieldNames() const { return m_indexFieldNames; }
    // Expression: FIELD = 'text' | FIELD <> 12 | FIELD IS NULL, with AND, OR, NOT and brackets.
    void SetFilter(const QString &expression);
    QString Filter() const { return m_filterText; }
    void SetFiltered(bool on);
    bool Filtered() const { return m_filtered; }
    void SetFilterCaseInsensitive(bool on) { m_filterNoCase = on; if (m_filtered) rebuildView(true); }
    // Extra row test while Filtered; reads the fields of the row being tested.
    std::function<bool(Dataset &)> OnFilterRecord;

    // ---- pages (a list opts in): the rows come from a cursor left open, a
    // page at a time as they are asked for, and a sort by fields runs in the
    // engine (after the query's own order, which breaks its ties, as the
    // sort in memory keeps the order of arrival). RecordCount counts the
    // rows read so far; moving past them, Last, Locate and Lookup read on.
    void SetPacketRecords(int rows) { m_packetRecords = rows < 0 ? 0 : rows; }
    int PacketRecords() const { return m_packetRecords; }
    bool CanFetchMore() const;
    void FetchMore();
    void FetchAll();
    // While Filtered, only the rows where the shown text (DisplayText) of one
    // of the fields, each character mapped by fold, contains the text mapped
    // the same way; run in the engine. False, and nothing set, when the
    // dataset reads no pages or a field's shown text has no SQL form: the
    // caller then filters in memory (which reads every row).
    bool SetShownTextSearch(const QStringList &fields, const QString &text,
                            const std::function<QString(const QString &)> &fold);
    void ClearShownTextSearch();

    // ---- editing
    void Append();
    void Insert();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    bool Modified() const { return m_modified; }
    void CheckBrowseMode();   // posts a pending edit or insert
    TUpdateStatus UpdateStatus() const;

    // ---- change log
    // Writes the pending changes in one transaction; maxErrors -1 is no limit.
    // A refused row goes to OnReconcileError; without a handler the whole
    // apply is undone and the server's error raised. Returns the number of
    // refused rows.
    int ApplyUpdates(int maxErrors = -1);
    int ChangeCount() const;
    void CancelUpdates();
    // Applies the pending changes after each post and delete.
    void SetApplyOnPost(bool on) { m_applyOnPost = on; }
    // Raises EDatabaseError (with the server's text) to stop, or returns an action.
    std::function<TReconcileAction(Dataset &, const EDatabaseError &, TUpdateKind)> OnReconcileError;
    // Column values as read from and written to the database (a value held
    // in another form at rest); the rows in memory hold the read form.
    std::function<QVariant(const TField &, const QVariant &)> OnReadColumn;
    std::function<QVariant(const TField &, const QVariant &)> OnWriteColumn;

    // ---- master / detail
    // An active detail reopens whenever the master moves, opens or posts,
    // each parameter taking the master's field of the same name (when it has
    // one). This link holds even while the master's controls are disabled.
    void SetMasterSource(Dataset *master);
    Dataset *MasterSource() const { return m_master; }

    // ---- screen updates
    // While disabled no signal is emitted (loops over many rows).
    void DisableControls();
    void EnableControls();   // emits dataReset and currentChanged when the count returns to 0
    bool ControlsDisabled() const { return m_disableCount > 0; }

    // ---- events (the dataset is the argument; a Before event may raise to stop)
    std::function<void(Dataset &)> BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    std::function<void(Dataset &)> BeforeInsert, AfterInsert, OnNewRecord;
    std::function<void(Dataset &)> BeforeEdit, AfterEdit;
    std::function<void(Dataset &)> BeforePost, AfterPost;
    std::function<void(Dataset &)> BeforeCancel, AfterCancel;
    std::function<void(Dataset &)> BeforeDelete, AfterDelete;
    std::function<void(Dataset &)> BeforeScroll, AfterScroll;

    // Internal: the value of a field in the current buffer, and as stored.
    const QVariant &currentValue(int field) const;
    void setCurrentValue(int field, const QVariant &v);
    QVariant originalValue(int field) const;
    struct FilterNode;

signals:
    void fieldChanged(const QString &fieldName);
    void currentChanged();              // moved to another row (or the row was replaced)
    void stateChanged();
    void dataReset();                   // opened, closed, rows added/removed, sorted, filtered
    void recordChanged(int row);        // a row of the view got new values (0-based)
    // Rows read from the cursor join the end of the view (0-based, inclusive).
    void rowsAboutToBeAppended(int first, int last);
    void rowsAppended();

protected:
    void connectNotify(const QMetaMethod &signal) override;

private:
    struct Record {
        std::vector<QVariant> values;
        std::unique_ptr<std::vector<QVariant>> original;   // values as stored
        TUpdateStatus status = TUpdateStatus::usUnmodified;
        int id = 0;
        bool removed = false;       // deleted (pending or applied)
    };
    struct FieldDef {
        QString name;
        TFieldType type;
        int size;
        int scale;
        bool required;
    };
    void requireActive() const;
    void buildFields(const std::vector<ColumnInfo> &cols, bool keepOrigins = false);
    bool paged() const { return m_packetRecords > 0 && !m_inMemory; }
    bool memoryNeedsEveryRow() const;
    size_t readPage(int rows);
    void readEveryRow();
    std::optional<QString> ownOrder() const;
    QString engineOrder() const;
    QString pagedSelect(QVariantList &values) const;
    void requery();
    void applyKeyRoles();
    void lookupPrimaryKey();
    void rebuildView(bool keepCurrent);
    void sortView();
    bool passesFilter(int rec);
    int compareRecords(int a, int b) const;
    void setCursor(int pos, bool scrollEvents = true);
    void beforeScroll();
    void afterScroll();
    void startInsert(bool append);
    void revertRecord(int rec);
    void masterMoved();
    void paramsFromMaster();
    void notifyReset();
    void notifyCurrent();
    void setState(DatasetState s);
    const std::vector<QVariant> &rowValues(int rec) const;

    Connection *m_conn = nullptr;
    QString m_sql;
    QString m_tableName;
    std::vector<TParam> m_params;
    std::vector<int> m_paramSlots;  // parameter of each placeholder
    bool m_keyFromParams = true;
    bool m_inMemory = false;
    std::vector<FieldDef> m_defs;
    std::vector<std::unique_ptr<TField>> m_fields;
    // Field index by case-folded name, the first of a name winning; built on
    // the first look-up after the fields change.
    mutable QHash<QString, int> m_fieldIndex;
    mutable bool m_fieldIndexValid = false;
    std::vector<Record> m_records;
    // No record below it has a change to apply: a post applied at once
    // looks at its own record, not at every row before it.
    size_t m_pendentesDesde = 0;
    void Pendente(size_t rec) { m_pendentesDesde = std::min(m_pendentesDesde, rec); }
    std::vector<int> m_order;      // record indexes in order of arrival (removed ones too)
    std::vector<int> m_view;       // record indexes in view order
    int m_cur = -1;                // position in m_view
    bool m_eof = true;
    bool m_bof = true;
    DatasetState m_state = DatasetState::dsInactive;
    std::vector<QVariant> m_buffer;   // edit / insert buffer
    bool m_appending = false;
    bool m_modified = false;
    int m_nextId = 1;
    int m_filterRec = -1;          // record tested by the filter
    QString m_indexFieldNames;
    std::vector<std::pair<int, bool>> m_sortKeys;   // field, descending
    QString m_filterText;
    std::shared_ptr<FilterNode> m_filterTree;
    bool m_filtered = false;
    bool m_filterNoCase = false;
    bool m_applyOnPost = false;
    bool m_applying = false;
    Dataset *m_master = nullptr;
    std::vector<Dataset *> m_details;
    int m_disableCount = 0;
    bool m_pendingReset = false;
    bool m_pkLooked = false;       // the table's primary key was read from the database
    // The last insert's text and what it was built from, and the insert
    // itself, prepared once for the rows of a loop.
    QString m_insertSql;
    QString m_insertTable;
    std::vector<int> m_insertColumns;
    std::vector<int> m_insertKeys;
    std::unique_ptr<SqlQuery> m_insertQuery;
    Connection *m_insertConn = nullptr;
    // Connections ever made to fieldChanged: without one a post of many
    // values need not ask Qt (which takes the signal lock) for each.
    int m_fieldChangedConnects = 0;
    int m_packetRecords = 0;
    std::unique_ptr<SqlCursor> m_cursor;
    bool m_engineSort = false;      // m_indexFieldNames sorts in the engine
    QString m_searchSql;            // the shown-text search, on the columns of V
    QVariantList m_searchValues;
};
