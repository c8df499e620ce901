/*
 * Turns Firebird's system tables into plain text lines, one per schema object, so two databases
 * can be compared as string lists. Read runs one query per kind of object and appends its lines;
 * TypeText renders column and domain types, and Trim cleans the names that go into the lines. The
 * index columns are gathered into a map first, because both the index lines and the constraint
 * lines take their column lists from it. The final sort makes the result independent of the order
 * in which the server returns rows.
 */
#include "SchemaCatalogue.h"

#include <QMap>

namespace SchemaCatalogue {
namespace {
// Firebird stores a fixed-point number as an integer type with a negative scale, so scale decides
// between NUMERIC and the plain integer name: type 16 with precision 18 and scale -2 gives
// NUMERIC(18,2), and with scale 0 gives BIGINT. subType is looked at for blobs alone. An unlisted
// type still yields a line, such as TYPE99, so a difference there shows up in a comparison.
QString TypeText(int type, int subType, int length, int charLength, int scale, int precision)
{
    switch (type) {
    case 7: return scale < 0 ? QStringLiteral("NUMERIC(%1,%2)").arg(precision).arg(-scale) : QStringLiteral("SMALLINT");
    case 8: return scale < 0 ? QStringLiteral("NUMERIC(%1,%2)").arg(precision).arg(-scale) : QStringLiteral("INTEGER");
    case 16: return scale < 0 ? QStringLiteral("NUMERIC(%1,%2)").arg(precision).arg(-scale) : QStringLiteral("BIGINT");
    case 10: return QStringLiteral("FLOAT");
    case 27: return QStringLiteral("DOUBLE PRECISION");
    case 12: return QStringLiteral("DATE");
    case 13: return QStringLiteral("TIME");
    case 35: return QStringLiteral("TIMESTAMP");
    // The length in characters is preferred, since the other length counts bytes and grows with
    // the character set; it is the fallback when the character length is null or zero.
    case 14: return QStringLiteral("CHAR(%1)").arg(charLength > 0 ? charLength : length);
    case 37: return QStringLiteral("VARCHAR(%1)").arg(charLength > 0 ? charLength : length);
    case 261: return subType == 1 ? QStringLiteral("BLOB TEXT") : QStringLiteral("BLOB SUB_TYPE %1").arg(subType);
    case 23: return QStringLiteral("BOOLEAN");
    default: return QStringLiteral("TYPE%1").arg(type);
    }
}

QString Trim(const QVariant &v) { return v.toString().trimmed(); }
} // namespace

QStringList Read(Connection &c)
{
    QStringList out;
    SqlQuery q(c);
    // The NOT NULL flag may sit on the column or on its domain, so the first non-null of the two
    // counts, and 0 stands for nullable.
    q.exec(QStringLiteral(
        "SELECT RF.RDB$RELATION_NAME, RF.RDB$FIELD_NAME, RF.RDB$FIELD_SOURCE, F.RDB$FIELD_TYPE, F.RDB$FIELD_SUB_TYPE, "
        "F.RDB$FIELD_LENGTH, F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_SCALE, F.RDB$FIELD_PRECISION, "
        "COALESCE(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0) "
        "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
        "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0"));
    for (const auto &r : q.rows()) {
        const QString source = Trim(r[2]);
        QString type = TypeText(r[3].toInt(), r[4].toInt(), r[5].toInt(), r[6].toInt(), r[7].toInt(), r[8].toInt());
        // A column declared with a plain type gets an automatic domain named RDB$ and a number.
        // That name depends on creation order, so it is left out; a named domain is part of the
        // schema and is kept.
        if (!source.startsWith(QStringLiteral("RDB$"))) type = source + u'=' + type;
        out << QStringLiteral("FIELD %1.%2 %3%4").arg(Trim(r[0]), Trim(r[1]), type,
                                                      r[9].toInt() ? QStringLiteral(" NOT NULL") : QString());
    }

    q.exec(QStringLiteral("SELECT F.RDB$FIELD_NAME, F.RDB$FIELD_TYPE, F.RDB$FIELD_SUB_TYPE, F.RDB$FIELD_LENGTH, "
                          "F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_SCALE, F.RDB$FIELD_PRECISION FROM RDB$FIELDS F "
                          "WHERE COALESCE(F.RDB$SYSTEM_FLAG, 0) = 0 AND F.RDB$FIELD_NAME NOT STARTING WITH 'RDB$'"));
    for (const auto &r : q.rows())
        out << QStringLiteral("DOMAIN %1 %2").arg(Trim(r[0]), TypeText(r[1].toInt(), r[2].toInt(), r[3].toInt(),
                                                                        r[4].toInt(), r[5].toInt(), r[6].toInt()));

    // Index columns in their order.
    QMap<QString, QStringList> segments;
    // Must be filled before the index and constraint loops below, which look their columns up by
    // index name.
    q.exec(QStringLiteral("SELECT RDB$INDEX_NAME, RDB$FIELD_NAME FROM RDB$INDEX_SEGMENTS ORDER BY RDB$INDEX_NAME, RDB$FIELD_POSITION"));
    for (const auto &r : q.rows()) segments[Trim(r[0])] << Trim(r[1]);

    // The left join with the null test drops indexes that back a constraint; keys appear as
    // CONSTRAINT lines instead of twice.
    q.exec(QStringLiteral("SELECT I.RDB$INDEX_NAME, I.RDB$RELATION_NAME, COALESCE(I.RDB$UNIQUE_FLAG, 0), "
                          "COALESCE(I.RDB$INDEX_TYPE, 0) FROM RDB$INDICES I "
                          "LEFT JOIN RDB$RELATION_CONSTRAINTS C ON C.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
                          "WHERE COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0 AND C.RDB$CONSTRAINT_NAME IS NULL"));
    for (const auto &r : q.rows()) {
        const QString name = Trim(r[0]);
        // value() gives an empty list for an index without segment rows, so such an index is
        // listed with empty parentheses.
        out << QStringLiteral("INDEX %1 ON %2(%3)%4%5").arg(name, Trim(r[1]), segments.value(name).join(u','),
                                                           r[2].toInt() ? QStringLiteral(" UNIQUE") : QString(),
                                                           r[3].toInt() ? QStringLiteral(" DESC") : QString());
    }

    // The left joins keep primary and unique keys, which have no referential row; UQ leads from a
    // foreign key to the table that owns the key it points at.
    q.exec(QStringLiteral("SELECT C.RDB$CONSTRAINT_NAME, C.RDB$CONSTRAINT_TYPE, C.RDB$RELATION_NAME, C.RDB$INDEX_NAME, "
                          "RC.RDB$CONST_NAME_UQ, RC.RDB$DELETE_RULE, RC.RDB$UPDATE_RULE, UQ.RDB$RELATION_NAME "
                          "FROM RDB$RELATION_CONSTRAINTS C "
                          "LEFT JOIN RDB$REF_CONSTRAINTS RC ON RC.RDB$CONSTRAINT_NAME = C.RDB$CONSTRAINT_NAME "
                          "LEFT JOIN RDB$RELATION_CONSTRAINTS UQ ON UQ.RDB$CONSTRAINT_NAME = RC.RDB$CONST_NAME_UQ "
                          "WHERE C.RDB$CONSTRAINT_TYPE IN ('PRIMARY KEY', 'UNIQUE', 'FOREIGN KEY') "
                          "AND C.RDB$RELATION_NAME NOT STARTING WITH 'RDB$'"));
    for (const auto &r : q.rows()) {
        QString line = QStringLiteral("CONSTRAINT %1 %2 ON %3(%4)")
                           .arg(Trim(r[0]), Trim(r[1]), Trim(r[2]), segments.value(Trim(r[3])).join(u','));
        if (Trim(r[1]) == u"FOREIGN KEY")
            line += QStringLiteral(" -> %1 ON DELETE %2 ON UPDATE %3").arg(Trim(r[7]), Trim(r[5]), Trim(r[6]));
        out << line;
    }

    q.exec(QStringLiteral("SELECT RDB$TRIGGER_NAME, RDB$RELATION_NAME, RDB$TRIGGER_TYPE, COALESCE(RDB$TRIGGER_INACTIVE, 0) "
                          "FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    for (const auto &r : q.rows()) {
        static const char *const kinds[] = {"", "BEFORE INSERT", "AFTER INSERT", "BEFORE UPDATE",
                                            "AFTER UPDATE", "BEFORE DELETE", "AFTER DELETE"};
        // The type indexes kinds directly, so 1 reads BEFORE INSERT and 6 AFTER DELETE; the range
        // check keeps other values from reading outside the array and lists them as OTHER.
        const int t = r[2].toInt();
        out << QStringLiteral("TRIGGER %1 ON %2 %3%4").arg(Trim(r[0]), Trim(r[1]),
                                                            QString::fromLatin1(t >= 1 && t <= 6 ? kinds[t] : "OTHER"),
                                                            r[3].toInt() ? QStringLiteral(" INACTIVE") : QString());
    }

    q.exec(QStringLiteral("SELECT RDB$GENERATOR_NAME FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    for (const auto &r : q.rows()) out << QStringLiteral("GENERATOR %1").arg(Trim(r[0]));

    // The object queries have no ORDER BY, so without this sort two equal schemas could give
    // different lists.
    out.sort();
    return out;
}
} // namespace SchemaCatalogue
