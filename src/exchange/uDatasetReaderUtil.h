#pragma once
// Small readers of one column of the current row, shared by the dataset
// readers: null gives an empty value, money and quantities stay exact.

#include "platform/Currency.h"
#include "platform/Dataset.h"
#include "platform/Errors.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <QTime>

// Base of the dataset readers: the model object they fill (not owned);
// pointing a reader at a target clears it.
template <typename T>
class TDatasetReaderBase {
public:
    explicit TDatasetReaderBase(T *aTarget = nullptr) { SetTarget(aTarget); }
    virtual ~TDatasetReaderBase() = default;
    void SetTarget(T *aTarget)
    {
        FTarget = aTarget;
        if (FTarget) FTarget->Clear();
    }
    T *Target() const { return FTarget; }

protected:
    T &Alvo() const
    {
        if (!FTarget) throw EVelmorante(QStringLiteral("Leitor de dados sem destino"));
        return *FTarget;
    }
    T *FTarget = nullptr;
};

// A column of the contract left empty where the message needs a code; the
// guide reader names the guide when it passes this on.
class ECampoVazio : public EVelmorante {
public:
    explicit ECampoVazio(const QString &aCampo)
        : EVelmorante(QStringLiteral("falta %1").arg(aCampo)), Campo(aCampo)
    {
    }
    QString Campo;
};

// A record the message cannot carry as it is (not a missing value): the
// guide reader names the guide when it passes this on.
class ERegistroRecusado : public EVelmorante {
public:
    explicit ERegistroRecusado(const QString &aMotivo) : EVelmorante(aMotivo), Motivo(aMotivo) {}
    QString Motivo;
};

namespace LeituraDS {

inline QString Texto(const Dataset &ds, const QString &campo) { return ds.FieldByName(campo).AsString(); }
inline QString Aparado(const Dataset &ds, const QString &campo) { return Texto(ds, campo).trimmed(); }
inline int Inteiro(const Dataset &ds, const QString &campo)
{
    const TField &f = ds.FieldByName(campo);
    return f.IsNull() ? 0 : f.AsInteger();
}
inline QDate Data(const Dataset &ds, const QString &campo)
{
    const TField &f = ds.FieldByName(campo);
    return f.IsNull() ? QDate() : f.AsDate();
}
inline QTime Hora(const Dataset &ds, const QString &campo)
{
    const TField &f = ds.FieldByName(campo);
    return f.IsNull() ? QTime() : f.AsTime();
}
inline Currency Dinheiro(const Dataset &ds, const QString &campo)
{
    const TField &f = ds.FieldByName(campo);
    return f.IsNull() ? Currency() : f.AsCurrency();
}
// A code the message cannot go without: empty or not a number raises ECampoVazio(rotulo).
inline int Enumerado(const Dataset &ds, const QString &campo, const QString &rotulo)
{
    const TField &f = ds.FieldByName(campo);
    bool ok = false;
    const int n = f.IsNull() ? 0 : f.AsString().trimmed().toInt(&ok);
    if (!ok) throw ECampoVazio(rotulo);
    return n;
}

// A value the message cannot go without: absent raises ECampoVazio(rotulo).
inline void Exige(bool presente, const QString &rotulo)
{
    if (!presente) throw ECampoVazio(rotulo);
}
// A code of a closed list of the message: empty or another value raises
// ECampoVazio naming the field, the value found and the values allowed.
inline void ExigeUmDe(const QString &valor, std::initializer_list<const char *> codigos, const QString &rotulo)
{
    const QString v = valor.trimmed();
    QStringList lista;
    for (const char *c : codigos) {
        if (v == QLatin1String(c)) return;
        lista << QLatin1String(c);
    }
    if (v.isEmpty()) throw ECampoVazio(rotulo);
    throw ECampoVazio(QStringLiteral("%1 (\"%2\" não é um dos valores %3)").arg(rotulo, v, lista.join(QStringLiteral(", "))));
}

// To the first row. A move raises the scroll that re-opens every detail
// query, so a dataset already standing there is not moved again.
inline void IrAoPrimeiro(Dataset &ds)
{
    if (ds.IsEmpty() || ds.RecNo() != 1 || ds.Eof()) ds.First();
}
// Only the rows that pass the filter, on the first of them.
inline void Filtrar(Dataset &ds, const QString &filtro)
{
    if (ds.Filtered() && ds.Filter() == filtro) return IrAoPrimeiro(ds);
    ds.SetFilter(filtro);
    if (!ds.Filtered()) ds.SetFiltered(true);
    IrAoPrimeiro(ds);
}

} // namespace LeituraDS

// True when the text of the field begins with S, T or Y, in either case.
bool CampoComoBoolean(const TField &Field);
