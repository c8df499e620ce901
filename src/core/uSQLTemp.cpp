/*
 * Runs SQL texts through a dataset and formats the fields each time it opens. The caller fills the
 * SQL lines and calls an Execute form, which closes the result set, hands over the joined text if
 * it changed, sets parameter values and opens again; the open triggers the formatting.
 * ExecuteBlock bypasses the dataset and sends the text straight to the connection. Two free
 * functions run a single statement and save query text while debugging.
 */
#include "core/uSQLTemp.h"

#include "core/uConfig.h"
#include "core/uGlobal.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>

namespace {
int gContador = 0;

bool DebuggerAttached()
{
    // On Linux the TracerPid line holds the process id of the tracer, or 0 when there is none. If
    // the file cannot be read, the answer is no debugger.
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("TracerPid:")) return line.mid(10).trimmed() != "0";
    return false;
}

// The display formats of the query object, by field kind.
void FormataCampo(TField &f, int casas, bool regraFormatar)
{
    switch (f.DataType()) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
        f.SetDisplayFormat(regraFormatar ? QStringLiteral("###,###,###,##0") : QStringLiteral("###,###,##0"));
        break;
    case TFieldType::ftLargeint:
        // Large integers get a format only through FormatarFields; the standard pass after an open
        // leaves them as they are.
        if (regraFormatar) f.SetDisplayFormat(QStringLiteral("###,###,###,##0"));
        break;
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency:
    case TFieldType::ftFMTBcd:
        // With two decimals the format ends in "0.00"; a field without decimals is shown as a
        // whole number.
        if (f.HasDecimals())
            f.SetDisplayFormat(QStringLiteral("###,###,###,##0.") + QString(casas, u'0'));
        else
            f.SetDisplayFormat(QStringLiteral("###,###,###,##0"));
        break;
    case TFieldType::ftDate:
        f.SetDisplayFormat(QStringLiteral("dd/mm/yyyy"));
        f.SetEditMask(QStringLiteral("!99/99/9999;1;_"));
        break;
    case TFieldType::ftTime:
        f.SetDisplayFormat(regraFormatar ? QStringLiteral("HH:MM") : QStringLiteral("hh:nn"));
        f.SetEditMask(QStringLiteral("!99:99:99;1;_"));
        break;
    case TFieldType::ftTimeStamp:
        f.SetDisplayFormat(regraFormatar ? QStringLiteral("dd/mm/yyyy HH:MM") : QStringLiteral("dd/mm/yyyy hh:nn"));
        f.SetEditMask(regraFormatar ? QStringLiteral("!99/99/99 99:99;1;_") : QStringLiteral("!99/99/9999 99:99;1;_"));
        break;
    default:
        break;
    }
}
} // namespace

// ------------------------------------------------------------------ TDBXQuery

TDBXQuery::TDBXQuery() : FConnection(&GetConfig().Conexao()) { Build(nullptr); }

TDBXQuery::TDBXQuery(QObject *aOwner) : FConnection(&GetConfig().Conexao()) { Build(aOwner); }

TDBXQuery::~TDBXQuery() = default;

void TDBXQuery::Build(QObject *aOwner)
{
    FNumero = ++gContador;
    if (aOwner) {
        // The owner frees this dataset, so FOwnedResultSet stays empty and FResultSet must not be
        // used once the owner is gone.
        FResultSet = new Dataset(*FConnection, aOwner);
    } else {
        FOwnedResultSet = std::make_unique<Dataset>(*FConnection);
        FResultSet = FOwnedResultSet.get();
    }
    FResultSet->setObjectName(QStringLiteral("ClientDataset_%1").arg(FNumero));
    // The handler captures this, so the query object must still exist whenever the result set
    // opens. Copying is deleted, which keeps that address valid for the object's life.
    FResultSet->AfterOpen = [this](Dataset &d) { ResultSetAfterOpen(d); };
}

void TDBXQuery::SetConnection(Connection &c)
{
    FConnection = &c;
    // The dataset holds its own connection pointer, so both must change together; ExecuteBlock
    // uses FConnection, the other forms use the dataset's.
    FResultSet->SetConnection(&c);
}

void TDBXQuery::ResultSetAfterOpen(Dataset &DataSet)
{
    for (int i = 0; i < DataSet.FieldCount(); ++i) FormataCampo(DataSet.Fields(i), 2, false);
    // Runs last, so its settings win over the standard formats.
    if (SetupDisplayProperties) SetupDisplayProperties(DataSet);
}

// Works on the fields present now. Each later open formats them again with two decimals, so call
// it after Execute.
void TDBXQuery::FormatarFields(int CasasDecimais)
{
    for (int i = 0; i < FResultSet->FieldCount(); ++i) FormataCampo(FResultSet->Fields(i), CasasDecimais, true);
}

// ------------------------------------------------------------------ TSQLTemp

TSQLTemp::TSQLTemp() = default;

TSQLTemp::TSQLTemp(const QString &ASQL)
{
    FSQL = QStringList{ASQL};
    PrepareText();
    // Opens inside the constructor, before a caller can assign SetupDisplayProperties, so this
    // first open gets the standard formats only.
    FResultSet->Open();
}

TSQLTemp::TSQLTemp(Connection &AConnection) { SetConnection(AConnection); }

TSQLTemp::TSQLTemp(QObject *aOwner) : TDBXQuery(aOwner) {}

void TSQLTemp::PrepareText()
{
    const QString text = FSQL.join(u'\n');
    // An unchanged text is not set again, which leaves the parameter list and its values alone.
    // The second test matters after ExecuteBlock, which records the text in FOldSql but empties
    // the dataset's: the texts look equal, yet the dataset must get its text back.
    if (text != FOldSql || FResultSet->CommandText() != text) {
        FOldSql = text;
        FResultSet->SetCommandText(text);
    }
}

void TSQLTemp::Execute()
{
    // Only this form refuses to run after DisableProvider; the forms that take values and
    // ExecuteBlock switch the provider on again.
    if (!FProviderAttached) throw EVelmorante(QStringLiteral("Consulta sem provedor"));
    FResultSet->Close();
    PrepareText();
    FResultSet->Open();
}

void TSQLTemp::Execute(const QStringList &aParams)
{
    if (aParams.isEmpty()) return;
    FResultSet->Close();
    FProviderAttached = true;
    PrepareText();
    const int n = FResultSet->ParamCount();
    // Checked once the text is set, since the parameter count comes from it. For two parameters,
    // one value raises and leaves the result set closed, while a third value is ignored.
    if (aParams.size() < n)
        throw EVelmorante(QStringLiteral("Consulta com %1 parâmetros recebeu %2 valores").arg(n).arg(aParams.size()));
    for (int i = 0; i < n; ++i) FResultSet->Params(i).Value = aParams.at(i);
    FResultSet->Open();
}

void TSQLTemp::ExecuteBlock()
{
    FResultSet->Close();
    FProviderAttached = true;
    const QString text = FSQL.join(u'\n');
    FOldSql = text;
    // No colon name of the text is a parameter: the statement goes to the
    // server as it stands (it returns no rows to the result set).
    FResultSet->SetCommandText(QString());
    // Drops parameters left from an earlier query.
    FResultSet->ClearParams();
    FConnection->executeImmediate(text);
}

void TSQLTemp::Prepare() { PrepareText(); }

void TSQLTempVAR::Execute(const QVariantList &aParams)
{
    FResultSet->Close();
    FProviderAttached = true;
    PrepareText();
    const int n = FResultSet->ParamCount();
    // An empty list passes this check and skips the loop, so the query opens with the values its
    // parameters already hold.
    if (!aParams.isEmpty() && aParams.size() < n)
        throw EVelmorante(QStringLiteral("Consulta com %1 parâmetros recebeu %2 valores").arg(n).arg(aParams.size()));
    for (int i = 0; i < n && i < aParams.size(); ++i) {
        const QVariant &v = aParams.at(i);
        // Values are assigned as they are checked, so a null in the second place raises after the
        // first parameter has changed. The message counts from 1.
        if (!v.isValid() || v.isNull())
            throw EVelmorante(QStringLiteral("Valor nulo no parâmetro %1").arg(i + 1));
        FResultSet->Params(i).Value = v;
    }
    FResultSet->Open();
}

void ExecuteDirect(const QString &SQL)
{
    SqlQuery q(GetConfig().Conexao());
    q.exec(SQL);
}

void SaveSQLToFile(const QString &FileName, const QStringList &Lines)
{
    if (!DebuggerAttached()) return;
    const QFileInfo fi(FileName);
    // Only the last extension is replaced: "lista.v2.txt" is saved as "lista.v2.sql" in the same
    // folder. An existing file is overwritten, and a failure to open it is ignored.
    QFile f(fi.dir().filePath(fi.completeBaseName() + QStringLiteral(".sql")));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(Lines.join(u'\n').toUtf8());
}
