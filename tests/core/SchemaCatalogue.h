#pragma once
// Reads the user objects of a database's catalogue as sorted text lines, so
// that a schema can be compared with its listing line by line.

#include "platform/Connection.h"

#include <QStringList>

namespace SchemaCatalogue {
// "FIELD T.C TYPE[ NOT NULL]" (with "DOMAIN=" before the type when the column uses a named domain),
// "INDEX name ON T(cols)[ UNIQUE][ DESC]", "TRIGGER name ON T BEFORE|AFTER INSERT|UPDATE|DELETE",
// "GENERATOR name", "CONSTRAINT name PRIMARY KEY|UNIQUE|FOREIGN KEY ON T(cols)[ -> T2 ON DELETE x ON UPDATE y]",
// "DOMAIN name TYPE".
QStringList Read(Connection &c);
} // namespace SchemaCatalogue
