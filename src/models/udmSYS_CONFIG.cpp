/*
 * Opens one setting by its key and checks that its key and value are filled in; each check returns
 * an empty text when it passes.
 */
#include "models/udmSYS_CONFIG.h"

TdmSYS_CONFIG::TdmSYS_CONFIG(QObject *parent) : TdmBaseDataAccess(parent)
{
    DataModuleCreate();
    SetTable(QStringLiteral("SYS_CONFIG"));
    BindBeforePost();
}

void TdmSYS_CONFIG::OpenByPrimaryKey(const QString &CHAVE)
{
    GetSQL() = QStringList{QStringLiteral("SELECT"), QStringLiteral("  *"), QStringLiteral("FROM"),
                           QStringLiteral("  SYS_CONFIG"), QStringLiteral("WHERE"),
                           QStringLiteral("  CHAVE = :CHAVE")};
    Open({CHAVE});
}

QString TdmSYS_CONFIG::CheckModel() { return CheckCHAVE() + CheckVALOR(); }

QString TdmSYS_CONFIG::CheckCHAVE()
{
    return FieldByName(QStringLiteral("CHAVE")).AsString().trimmed().isEmpty() ? QStringLiteral("CHAVE é obrigatória")
                                                                                 : QString();
}

// Blanks alone count as empty, but "0" passes, and that is the value a new guide counter starts
// with.
QString TdmSYS_CONFIG::CheckVALOR()
{
    return FieldByName(QStringLiteral("VALOR")).AsString().trimmed().isEmpty() ? QStringLiteral("VALOR é obrigatório")
                                                                                 : QString();
}
