/*
 * Lists guides with the names of the beneficiary and the executing professional. Callers chain
 * conditions on Filtros, then call Open, which appends them to the fixed SELECT and runs it. The
 * conditions stay for the next Open until Clear is called.
 */
#include "models/udsGuiasOperadoras.h"

#include "platform/Errors.h"

TFiltros &TFiltros::Clear()
{
    FWhere.clear();
    FValores.clear();
    return *this;
}

// Each condition with a "?" must be followed by one value added to FValores, since the two are
// matched by order alone.
void TFiltros::Adiciona(const QString &Condicao)
{
    if (!FWhere.isEmpty()) FWhere += QStringLiteral(" AND ");
    FWhere += Condicao;
}

TFiltros &TFiltros::andOperadoraIgual(const QString &Value)
{
    const QString texto = Value.trimmed();
    if (texto.isEmpty()) return *this;
    bool ok = false;
    const int id = texto.toInt(&ok);
    // Thrown before anything is added, so "abc" leaves the filter as it was.
    if (!ok) throw EVelmorante(QStringLiteral("Operadora inválida: ") + texto);
    return andOperadoraIgual(id);
}

TFiltros &TFiltros::andOperadoraIgual(int ID_OPERADORA)
{
    Adiciona(QStringLiteral("GI.ID_OPERADORA = ?"));
    FValores << ID_OPERADORA;
    return *this;
}

TFiltros &TFiltros::andTipoGuia(const QString &Value)
{
    if (Value.isEmpty()) return *this;
    Adiciona(QStringLiteral("GI.TIPO_GUIA = ?"));
    FValores << Value;
    return *this;
}

// A guide whose ID_LOTE is null or 0 fails the comparison and is left out.
TFiltros &TFiltros::andSomenteEnviadas(bool Value)
{
    // The box is captioned "sent": a guide is sent once it is in a batch.
    if (Value) Adiciona(QStringLiteral("(GI.ID_LOTE > 0)"));
    return *this;
}

// The outer joins keep guides that have no beneficiary or professional on record; their names come
// back null.
TdsGuiasOperadora::TdsGuiasOperadora() : FQuery(std::make_unique<TSQLTempVAR>())
{
    FSQL << QStringLiteral("SELECT") << QStringLiteral("GI.*") << QStringLiteral(", B.NOME  AS BENEFICIARIO")
         << QStringLiteral(", PE.NOME AS PRESTADOR") << QStringLiteral("FROM") << QStringLiteral("GUIA GI")
         << QStringLiteral("LEFT OUTER JOIN") << QStringLiteral("BENEFICIARIO B ON (B.ID_BENEFICIARIO = GI.ID_BENEFICIARIO)")
         << QStringLiteral("LEFT OUTER JOIN")
         << QStringLiteral("PRESTADOR_EXECUTANTE PE ON (PE.ID_PRESTADOR_EXECUTANTE = GI.ID_PROFISSIONAL_EXEC)");
}

TdsGuiasOperadora::~TdsGuiasOperadora() = default;

void TdsGuiasOperadora::Open()
{
    FQuery->ResultSet().Close();
    // Starts again from the fixed part, so conditions of an earlier Open do not pile up.
    FQuery->SQL() = FSQL;
    if (!FFiltros.getSql().isEmpty()) FQuery->SQL() << QStringLiteral("WHERE") << FFiltros.getSql();
    // Rows in key order, so that the dialog lists them the same way each time.
    FQuery->SQL() << QStringLiteral("ORDER BY GI.ID_GUIA");
    FQuery->Execute(FFiltros.Valores());
}
