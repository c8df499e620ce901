/*
 * Keeps a fixed code list in an in-memory dataset that is built on first use through DataSet().
 * The descendant supplies the fields and the rows, and the base adds the code to each description
 * as the row is posted. All readers share the one dataset, so a filter set by OpenByCodigo stays
 * in force until another OpenByCodigo or OpenComboBox replaces it.
 */
#include "core/udmBaseInternalDataset.h"

TdmBaseInternalDataset::TdmBaseInternalDataset(QObject *parent) : QObject(parent) {}

TdmBaseInternalDataset::~TdmBaseInternalDataset() = default;

void TdmBaseInternalDataset::DataModuleCreate()
{
    // FCriando lets DefineFields and FillRecords call DataSet() while the list is being built:
    // they get the dataset in progress instead of starting a second one. As both are pure virtual
    // here, the base constructor must not call this method.
    if (FCriado || FCriando) return;
    FCriando = true;
    FCDS = new Dataset(this);
    FCDS->setObjectName(QStringLiteral("CDS"));
    DefineFields();
    // Every inserted row shows its code before the description, but the
    // row that stands for no value (code "0").
    FCDS->BeforePost = [](Dataset &d) {
        TField &codigo = d.FieldByName(QStringLiteral("CODIGO"));
        // Code "18" with "TUSS" is stored as "18 - TUSS". Only the exact text "0" is exempt, so
        // "00" gets its prefix.
        if (codigo.AsString() != QLatin1String("0")) {
            TField &descricao = d.FieldByName(QStringLiteral("DESCRICAO"));
            descricao.SetAsString(codigo.AsString() + QStringLiteral(" - ") + descricao.AsString());
        }
    };
    FCDS->DisableControls();
    FillRecords();
    FCDS->First();
    FCDS->EnableControls();
    FCriando = false;
    FCriado = true;
}

Dataset &TdmBaseInternalDataset::DataSet()
{
    DataModuleCreate();
    return *FCDS;
}

TField &TdmBaseInternalDataset::FieldByName(const QString &Name) { return DataSet().FieldByName(Name); }

void TdmBaseInternalDataset::AddRecord(const QVariant &Codigo, const QString &Descricao)
{
    FCDS->Append();
    FCDS->FieldByName(QStringLiteral("CODIGO")).SetValue(Codigo);
    FCDS->FieldByName(QStringLiteral("DESCRICAO")).SetAsString(Descricao);
    FCDS->Post();
}

void TdmBaseInternalDataset::OpenByCodigo(const QString &Codigo)
{
    Dataset &d = DataSet();
    d.DisableControls();
    const QString codigo = Codigo.isEmpty() ? QStringLiteral("$#@!") : Codigo;
    QString quoted = codigo;
    // Doubled quotes keep a quote inside the filter's literal: A'B is compared as 'A''B'.
    quoted.replace(u'\'', QStringLiteral("''"));
    d.SetFiltered(false);
    d.SetFilterCaseInsensitive(false);
    d.SetFilter(QStringLiteral("CODIGO = '") + quoted + u'\'');
    d.SetFiltered(true);
    d.First();
    d.EnableControls();
}

void TdmBaseInternalDataset::OpenByCodigo(int Codigo)
{
    Dataset &d = DataSet();
    d.DisableControls();
    d.SetFiltered(false);
    d.SetFilter(QStringLiteral("CODIGO = %1").arg(Codigo));
    d.SetFiltered(true);
    d.First();
    d.EnableControls();
}

void TdmBaseInternalDataset::OpenComboBox(bool)
{
    Dataset &d = DataSet();
    d.DisableControls();
    d.SetFiltered(false);
    d.SetIndexFieldNames(QStringLiteral("CODIGO"));
    d.First();
    d.EnableControls();
}

QList<TItemCombo> TdmBaseInternalDataset::ItensCombo(bool AcrescentarTodos)
{
    // Lifts any filter and sorts by code first, so the rows read below are the whole list in
    // order.
    OpenComboBox(AcrescentarTodos);
    Dataset &d = DataSet();
    QList<TItemCombo> itens;
    if (AcrescentarTodos) itens << TItemCombo(QVariant(QString()), QStringLiteral("Todos"));
    const int codigo = d.FieldByName(QStringLiteral("CODIGO")).Index();
    const int descricao = d.FieldByName(QStringLiteral("DESCRICAO")).Index();
    for (int row = 0; row < d.RecordCount(); ++row)
        itens << TItemCombo(d.RowValue(row, codigo), d.RowValue(row, descricao).toString());
    return itens;
}

std::optional<QString> TdmBaseInternalDataset::DescricaoDoCodigo(const QVariant &Codigo)
{
    const QVariant v = DataSet().Lookup(QStringLiteral("CODIGO"), Codigo, QStringLiteral("DESCRICAO"), true);
    // An invalid value means the code was not found, which callers can tell apart from a
    // description that is empty.
    if (!v.isValid()) return std::nullopt;
    return v.toString();
}
