#pragma once
// Whether a value stands for SQL's NULL: no value at all, one made null, or
// a null pointer. The same answer as !isValid() || isNull(), without their
// two calls into Qt, which loops over every value of every row pay.

#include <QVariant>

inline bool ValorNulo(const QVariant &v)
{
    const QVariant::Private &d = v.data_ptr();
    if (d.is_null) return true;
    const QtPrivate::QMetaTypeInterface *tipo = d.typeInterface();
    if (!tipo) return true;
    return (tipo->flags & QMetaType::IsPointer) && d.get<void *>() == nullptr;
}
