#pragma once
// Model of the guide find dialog: the stored guides with the beneficiary's
// and the executing professional's names, narrowed by a chain of
// conditions. Every value reaches the database as a parameter.

#include "core/uSQLTemp.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>

class TFiltros {
public:
    TFiltros &Clear();
    // The insurer's key in decimal; an empty text adds nothing, any other
    // text that is not a key is refused (EVelmorante).
    TFiltros &andOperadoraIgual(const QString &Value);
    TFiltros &andOperadoraIgual(int ID_OPERADORA);
    // A guide-type code; an empty code adds nothing.
    TFiltros &andTipoGuia(const QString &Value);
    // True keeps the guides already sent (in a batch); false adds nothing.
    TFiltros &andSomenteEnviadas(bool Value);

    // The conditions joined by " AND ", without WHERE, with "?" for each value.
    QString getSql() const { return FWhere; }
    const QVariantList &Valores() const { return FValores; }

private:
    void Adiciona(const QString &Condicao);
    QString FWhere;
    QVariantList FValores;
};

class TdsGuiasOperadora {
public:
    TdsGuiasOperadora();
    ~TdsGuiasOperadora();
    TdsGuiasOperadora(const TdsGuiasOperadora &) = delete;
    TdsGuiasOperadora &operator=(const TdsGuiasOperadora &) = delete;

    TFiltros &Filtros() { return FFiltros; }
    void Open();
    Dataset &DataSet() const { return FQuery->ResultSet(); }
    // The statement of the last Open.
    QString SQL() const { return FQuery->SQL().join(u'\n'); }

private:
    TFiltros FFiltros;
    QStringList FSQL;
    std::unique_ptr<TSQLTempVAR> FQuery;
};
