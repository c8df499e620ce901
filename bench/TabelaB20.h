#pragma once
// The 20-column table the read benchmarks share: texts, integers, money,
// dates, a timestamp and a double, each row's values made from its id.

#include "platform/Connection.h"
#include "platform/Currency.h"

#include <QDate>
#include <QDateTime>

namespace TabelaB20 {

inline const QString kInsert =
    QStringLiteral("INSERT INTO B20 VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

inline constexpr int kColunas = 20;

// The value of a column (0-based) of row id.
inline QVariant Valor(int id, int coluna)
{
    if (coluna == 0) return id;
    if (coluna <= 6) return QStringLiteral("Texto %1 da coluna %2").arg(id).arg(coluna - 1);
    if (coluna <= 11) return id * (coluna - 6);
    if (coluna <= 15) return QVariant::fromValue(Currency::fromRaw(qint64(id) * 12345 + (coluna - 12)));
    if (coluna <= 17) return QDate(2020, 1, 1).addDays(id % 3000 + (coluna - 16));
    if (coluna == 18) return QDateTime(QDate(2021, 5, 6), QTime(7, 8, 9));
    return id / 7.0;
}

inline void LigaLinha(SqlQuery &q, int id)
{
    for (int c = 0; c < kColunas; ++c) q.bindValue(c, Valor(id, c));
}

// Creates the table and fills it with rows 1..Linhas in one transaction.
inline void Cria(Connection &conn, int Linhas)
{
    QString cols = QStringLiteral("ID INTEGER NOT NULL PRIMARY KEY");
    for (int i = 1; i <= 6; ++i) cols += QStringLiteral(", S%1 VARCHAR(40)").arg(i);
    for (int i = 1; i <= 5; ++i) cols += QStringLiteral(", N%1 INTEGER").arg(i);
    for (int i = 1; i <= 4; ++i) cols += QStringLiteral(", V%1 NUMERIC(18,4)").arg(i);
    for (int i = 1; i <= 2; ++i) cols += QStringLiteral(", D%1 DATE").arg(i);
    cols += QStringLiteral(", T1 TIMESTAMP, F1 DOUBLE PRECISION");
    conn.executeImmediate(QStringLiteral("CREATE TABLE B20 (%1)").arg(cols));
    Transaction tr(conn);
    SqlQuery ins(conn);
    ins.prepare(kInsert);
    for (int id = 1; id <= Linhas; ++id) {
        LigaLinha(ins, id);
        ins.exec();
    }
    tr.commit();
}

} // namespace TabelaB20
