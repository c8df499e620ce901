/*
 * Turns the events of one dataset into database work for a table module. SetTable creates the
 * dataset and binds the handlers, and must come before Open, which sends the SQL text and
 * parameter values and leads to AfterOpen for the field formats. A post applies its row in
 * AfterPost. A delete uses two events, with FDependentes carrying the statements for dependent
 * rows from the first to the second. The finders sit apart in one map common to all modules and
 * have to be installed before a ChamaFind method can succeed.
 */
#include "core/udmBaseDataAccess.h"

#include "core/uConfig.h"
#include "core/uGlobal.h"
#include "platform/Notify.h"

#include "platform/Connection.h"

#include <map>
#include <utility>

namespace {
std::map<TdmBaseDataAccess::TFinderKind, TdmBaseDataAccess::TFinder> &Finders()
{
    // Built on first use, so a finder can be installed at any point of the program's start.
    static std::map<TdmBaseDataAccess::TFinderKind, TdmBaseDataAccess::TFinder> f;
    return f;
}

QString ChamaFind(TdmBaseDataAccess::TFinderKind kind, const QString &texto, const QString &def)
{
    auto it = Finders().find(kind);
    // A kind installed with an empty function counts as missing; calling it would raise
    // std::bad_function_call instead of the message for the user.
    if (it == Finders().end() || !it->second)
        throw EVelmorante(QStringLiteral("Pesquisa não disponível"));
    return it->second(texto, def);
}
} // namespace

TdmBaseDataAccess::TdmBaseDataAccess(QObject *parent) : QObject(parent) {}

TdmBaseDataAccess::~TdmBaseDataAccess() = default;

void TdmBaseDataAccess::DataModuleCreate() { FExcludedFieldsFromUpdate.clear(); }

void TdmBaseDataAccess::SetTable(const QString &TableName)
{
    FTableName = TableName;
    // A second SetTable destroys the earlier dataset, so references taken from DataSet() or
    // FieldByName() before it must not be used again.
    delete FCds;
    FCds = new Dataset(GetConfig().Conexao(), this);
    FCds->setObjectName(QStringLiteral("cds") + TableName);
    FCds->SetTableName(TableName);
    // These handlers call virtual methods when the event fires, not now. Overrides of a descendant
    // therefore run even though SetTable is called from a constructor.
    FCds->AfterOpen = [this](Dataset &d) { AfterOpen(d); };
    // Asked before the delete because the row's values are still readable here; AfterDelete uses
    // the answer.
    FCds->BeforeDelete = [this](Dataset &d) { FDependentes = DependentesDe(d); };
    FCds->AfterDelete = [this](Dataset &d) { AfterDelete(d); };
    FCds->AfterPost = [this](Dataset &d) { AfterPost(d); };
    FCds->AfterInsert = [this](Dataset &d) { AfterInsert(d); };
    FCds->OnReconcileError = [this](Dataset &, const EDatabaseError &e, TUpdateKind k) {
        return ReconcileError(e, k);
    };
}

// Needs SetTable first. The handler belongs to the current dataset, so a later SetTable loses it
// and this must be called again.
void TdmBaseDataAccess::BindBeforePost()
{
    FCds->BeforePost = [this](Dataset &d) { BeforePost(d); };
}

void TdmBaseDataAccess::SetExcludedFields(const QStringList &Fields)
{
    FExcludedFieldsFromUpdate.clear();
    // Names that differ only in case are kept once: "ID" and "id" leave just "ID".
    for (const QString &f : Fields)
        if (!FExcludedFieldsFromUpdate.contains(f, Qt::CaseInsensitive)) FExcludedFieldsFromUpdate << f;
}

void TdmBaseDataAccess::Open(const QStringList &Values)
{
    if (!FCds) throw EVelmorante(QStringLiteral("Módulo sem tabela"));
    FCds->Close();
    const QString text = FSQL.join(u'\n');
    // The dataset's own text is compared as well, because SetTable replaces the dataset but leaves
    // FOldSql as it was; checking FOldSql alone would leave the new dataset without its command.
    if (text != FOldSql || FCds->CommandText() != text) {
        FOldSql = text;
        FCds->SetCommandText(text);
    }
    // An empty list skips the check and leaves the parameters as they are. Otherwise too few
    // values raise an error, while surplus ones are ignored: with 2 parameters and 3 values, the
    // third is not used.
    if (!Values.isEmpty()) {
        const int n = FCds->ParamCount();
        if (Values.size() < n)
            throw EVelmorante(QStringLiteral("Tabela %1: %2 parâmetros e %3 valores").arg(FTableName).arg(n).arg(Values.size()));
        for (int i = 0; i < n; ++i) FCds->Params(i).Value = Values.at(i);
    }
    FCds->Open();
}

bool TdmBaseDataAccess::isEmptyStr(const QString &Field) const
{
    const QString s = FieldByName(Field).AsString();
    // Control characters such as tab and line feed sort below the blank, so a text made only of
    // them and blanks counts as empty.
    for (const QChar c : s)
        if (c > u' ') return false;
    return true;
}

void TdmBaseDataAccess::ImpedirNull(Dataset &DataSet)
{
    // Outside edit and insert state the call does nothing, since it is only there that field
    // values may be changed.
    if (DataSet.State() != DatasetState::dsEdit && DataSet.State() != DatasetState::dsInsert) return;
    for (int i = 0; i < DataSet.FieldCount(); ++i) {
        TField &f = DataSet.Fields(i);
        if (!f.IsNull()) continue;
        switch (f.DataType()) {
        case TFieldType::ftString:
            f.SetValue(QStringLiteral(""));
            break;
        case TFieldType::ftSmallint:
        case TFieldType::ftInteger:
        case TFieldType::ftLargeint:
        case TFieldType::ftFloat:
        case TFieldType::ftCurrency:
        case TFieldType::ftFMTBcd:
            f.SetValue(0);
            break;
        // Dates, times and the other kinds have no neutral value, so they stay null.
        default:
            break;
        }
    }
}

QString TdmBaseDataAccess::CheckCaractersString(const QString &value)
{
    // The message lists characters in this order, not in that of the text, and each once: both
    // "a&b<c" and "a<b&c" name "<" first and "&" second.
    static const QChar kInvalidos[] = {u'\'', u'"', u'>', u'<', u'&'};
    QString lista;
    for (const QChar c : kInvalidos)
        if (value.contains(c)) lista += u' ' + QString(c) + u' ';
    if (lista.isEmpty()) return QString();
    return QStringLiteral("Caractere(s) inválido(s) (") + lista + u')';
}

void TdmBaseDataAccess::ValidaData(TField &Sender, const QString &Text)
{
    if (IsEmptyMaskText(Text, Sender.EditMask())) Sender.Clear();
    else Sender.SetTextDefault(Text);
}

void TdmBaseDataAccess::ValidaHora(TField &Sender, const QString &Text)
{
    if (IsEmptyMaskText(Text, Sender.EditMask())) Sender.Clear();
    else Sender.SetTextDefault(Text);
}

void TdmBaseDataAccess::FormatField(TField &Field)
{
    switch (Field.DataType()) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
        Field.SetDisplayFormat(QStringLiteral("###,###,##0"));
        break;
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency:
    case TFieldType::ftFMTBcd:
        // The decimals belong to the field, not to the value: a whole amount in a field with
        // decimals still shows two places.
        Field.SetDisplayFormat(Field.HasDecimals() ? QStringLiteral("###,###,###,##0.00")
                                                   : QStringLiteral("###,###,###,##0"));
        break;
    case TFieldType::ftDate:
        Field.SetDisplayFormat(QStringLiteral("dd/mm/yyyy"));
        Field.SetEditMask(QStringLiteral("!99/99/9999;1;_"));
        Field.OnSetText = &TdmBaseDataAccess::ValidaData;
        break;
    case TFieldType::ftTime:
        Field.SetDisplayFormat(QStringLiteral("HH:MM"));
        Field.SetEditMask(QStringLiteral("!99:99:99;1;_"));
        Field.OnSetText = &TdmBaseDataAccess::ValidaHora;
        break;
    case TFieldType::ftTimeStamp:
        Field.SetDisplayFormat(QStringLiteral("DD/MM/YYYY HH:MM"));
        break;
    default:
        break;
    }
}

void TdmBaseDataAccess::SetFinder(TFinderKind kind, TFinder finder) { Finders()[kind] = std::move(finder); }

QString TdmBaseDataAccess::ChamaFindMunicipio(const QString &Texto, const QString &Default)
{
    return ChamaFind(TFinderKind::fkMunicipio, Texto, Default);
}

QString TdmBaseDataAccess::ChamaFindTipoLogradouro(const QString &Texto, const QString &Default)
{
    return ChamaFind(TFinderKind::fkTipoLogradouro, Texto, Default);
}

QString TdmBaseDataAccess::ChamaFindCBOS(const QString &Texto, const QString &Default)
{
    return ChamaFind(TFinderKind::fkCBOS, Texto, Default);
}

void TdmBaseDataAccess::AfterDelete(Dataset &DataSet)
{
    // Taken out and cleared in one step, so the statements of this delete cannot run again for a
    // later row, even if something below throws.
    const TDependentes dependentes = std::exchange(FDependentes, TDependentes());
    if (!dependentes) {
        DataSet.ApplyUpdates(-1);
        return;
    }
    Connection &c = GetConfig().Conexao();
    // Opened before the dependents are deleted, so that their statements and the row's own delete
    // share one commit. The dependents go first, while the row they hang from is still in the
    // database.
    Transaction tr(c);
    dependentes(c);
    // A refused row is put back; what hangs below it goes back with it.
    if (DataSet.ApplyUpdates(-1) > 0) return;
    tr.commit();
}

void TdmBaseDataAccess::AfterInsert(Dataset &DataSet)
{
    for (int i = 0; i < DataSet.FieldCount(); ++i) {
        TField &f = DataSet.Fields(i);
        // A value already present is kept. Descendants that override this and set their own
        // defaults can do so before or after calling the base.
        if (!f.IsNull()) continue;
        if (f.DataType() == TFieldType::ftString) f.SetValue(QStringLiteral(""));
        else if (IsNumericFieldType(f.DataType())) f.SetValue(0);
    }
}

void TdmBaseDataAccess::AfterOpen(Dataset &DataSet)
{
    // Fields named like a parameter are the update key (the dataset does
    // that on open); excluded fields lose every role.
    bool comParametros = false;
    // The exclusions take effect only when at least one parameter has a name; with none named, the
    // excluded fields keep their flags.
    for (int i = 0; i < DataSet.ParamCount(); ++i) comParametros = comParametros || !DataSet.Params(i).Name.isEmpty();
    if (comParametros)
        for (const QString &nome : FExcludedFieldsFromUpdate)
            if (TField *f = DataSet.FindField(nome)) f->SetProviderFlags(0);
    for (int i = 0; i < DataSet.FieldCount(); ++i) FormatField(DataSet.Fields(i));
}

void TdmBaseDataAccess::AfterPost(Dataset &DataSet) { DataSet.ApplyUpdates(-1); }

void TdmBaseDataAccess::BeforePost(Dataset &DataSet) { ImpedirNull(DataSet); }

void TdmBaseDataAccess::CreateMissingFields(Dataset &) {}

TReconcileAction TdmBaseDataAccess::ReconcileError(const EDatabaseError &E, TUpdateKind)
{
    // Throwing here leaves the apply call by exception, so AfterDelete does not reach its commit
    // in this mode.
    if (FRaiseApplyErrors) throw E;
    // Compared in lower case, so Firebird's "violation of PRIMARY or UNIQUE KEY constraint"
    // matches. That text also covers unique keys, which get the same message as a repeated primary
    // key.
    const QString texto = E.message().toLower().contains(QLatin1String("violation of primary"))
                              ? QStringLiteral("Registro já cadastrado")
                              : E.message();
    Notify::error(AppTitle(), texto);
    return TReconcileAction::raCancel;
}
