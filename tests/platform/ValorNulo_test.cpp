// The client layer's own NULL test answers as Qt's isValid()/isNull() do,
// on every kind of value a row or a parameter holds.
#include "platform/Currency.h"
#include "platform/ValorNulo.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <gtest/gtest.h>

// Expected answers are computed from Qt itself for each row, so the table's labels carry no
// verdict. The two rows built from a bare QMetaType matter most: they are valid and yet null, so a
// test of isValid() alone would get them wrong.
TEST(ValorNulo, AnswersAsQtForEveryKindOfValue)
{
    // Lives through the whole loop because the "a pointer" row keeps its address.
    QObject objeto;
    const struct {
        const char *nome;
        QVariant valor;
    } casos[] = {
        {"no value", QVariant()},
        {"a null string's type, no value", QVariant(QMetaType::fromType<QString>())},
        {"an int's type, no value", QVariant(QMetaType::fromType<int>())},
        {"the empty string", QVariant(QString())},
        {"a text", QVariant(QStringLiteral("Ação"))},
        {"zero", QVariant(0)},
        {"a long integer", QVariant(qint64(1) << 40)},
        {"a double", QVariant(0.5)},
        {"money", QVariant::fromValue(Currency::fromRaw(12345))},
        {"an invalid date", QVariant(QDate())},
        {"a date", QVariant(QDate(2026, 12, 18))},
        {"a timestamp", QVariant(QDateTime(QDate(2026, 12, 18), QTime(6, 7, 8)))},
        {"empty bytes", QVariant(QByteArray())},
        {"a list (kept outside the value)", QVariant(QVariantList{1, 2})},
        {"a null pointer", QVariant::fromValue<QObject *>(nullptr)},
        {"a pointer", QVariant::fromValue<QObject *>(&objeto)},
        {"a null void pointer", QVariant::fromValue<void *>(nullptr)},
        {"std::nullptr_t", QVariant::fromValue(nullptr)},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(ValorNulo(c.valor), !c.valor.isValid() || c.valor.isNull());
        // A copy (shared or not) and a value cleared answer alike.
        QVariant copia = c.valor;
        // Repeats the question on a copy, since ValorNulo must not depend on which QVariant object
        // holds the value.
        EXPECT_EQ(ValorNulo(copia), !copia.isValid() || copia.isNull());
        copia.clear();
        // clear() leaves a QVariant with no type or value, so even the rows that held a real
        // value, such as 0.5, must now count as null.
        EXPECT_TRUE(ValorNulo(copia));
    }
}
