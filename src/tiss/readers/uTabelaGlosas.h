#pragma once
// The texts of the TISS glosa and message codes (domain table 38), for the
// answers that name a reason by its code alone.

#include <QString>

// The code's text, or "" when the table does not have it.
QString DescricaoGlosaTISS(const QString &Codigo);
