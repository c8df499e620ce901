/*
 * Hands out the next guide number of a series: a prefix and a counter kept in SYS_CONFIG under the
 * series' key. Each draw locks the counter row, skips numbers already used by a guide, stores the
 * new count and commits before returning. A draw that collides with another workstation is
 * repeated after a short wait.
 */
#include "models/umdlNumeroGuia.h"

#include "core/uGlobal.h"
#include "core/uConfig.h"
#include "platform/Connection.h"
#include "platform/Errors.h"

#include <QThread>

namespace {
// Another workstation held the counter row, or created it first: draw again.
bool Concorrencia(const EDatabaseError &e) { return IsLockConflict(e) || e.isUniqueViolation(); }
constexpr int kTentativas = 20;
} // namespace

TmdlNumeroGuia::TmdlNumeroGuia(const QString &Chave, const QString &Prefixo)
    : FQuery(std::make_unique<SqlQuery>(GetConfig().Conexao())),
      FChave(Chave),
      FPrefixo(Prefixo)
{
}

TmdlNumeroGuia::~TmdlNumeroGuia() = default;

// Waits 10 ms after the first collision, 20 after the second, up to 190 after the nineteenth,
// about 1.9 s in all besides the draws. The twentieth collision, like any other database error at
// once, goes to the caller.
QString TmdlNumeroGuia::getNumeroGuia()
{
    for (int tentativa = 1;; ++tentativa) {
        try {
            return Sorteia();
        } catch (const EDatabaseError &e) {
            if (!Concorrencia(e) || tentativa >= kTentativas) throw;
            QThread::msleep(10 * tentativa);
        }
    }
}

QString TmdlNumeroGuia::Sorteia()
{
    Connection &conexao = GetConfig().Conexao();
    // Opened before the SELECT so that the lock lasts until the commit. An exception leaves
    // without committing, and the next attempt starts a fresh transaction.
    Transaction tr(conexao);
    // The counter is read from the row this statement locks, so no other
    // workstation can read or change it until this number is committed.
    FQuery->exec(QStringLiteral("SELECT VALOR FROM SYS_CONFIG WHERE CHAVE = ? WITH LOCK"), {FChave});
    QString valor;
    if (FQuery->rowCount() == 0) {
        // The first number of the series: a concurrent creator's insert
        // waits on this key until we commit, then fails and draws again.
        FQuery->exec(QStringLiteral("INSERT INTO SYS_CONFIG (CHAVE, VALOR) VALUES (?, '0')"), {FChave});
    } else {
        valor = FQuery->value(0, 0).toString();
    }
    bool ok = false;
    qint64 contador = valor.trimmed().toLongLong(&ok);
    // A new series, or a value that is not a number or is negative, counts from 0, so the first
    // candidate is number 1.
    if (!ok || contador < 0) contador = 0;

    QString candidato;
    for (;;) {
        ++contador;
        // Padded to eight digits: prefix "CS" and a stored 41 give CS00000042, and if a guide
        // already has it, CS00000043 is tried. A counter above 99999999 is not cut, the number
        // just grows longer.
        candidato = FPrefixo + QStringLiteral("%1").arg(contador, 8, 10, QChar(u'0'));
        FQuery->exec(QStringLiteral("SELECT FIRST 1 ID_GUIA FROM GUIA WHERE NRO_GUIA_PRESTADOR = ?"), {candidato});
        if (FQuery->rowCount() == 0) break;
    }
    FQuery->exec(QStringLiteral("UPDATE SYS_CONFIG SET VALOR = ? WHERE CHAVE = ?"), {QString::number(contador), FChave});
    if (FQuery->rowsAffected() != 1)
        throw EDatabaseError(QStringLiteral("Contador %1 não encontrado").arg(FChave), 0, 0);
    // The number is spent from here on: if the guide is never saved, the series keeps a gap.
    tr.commit();
    return candidato;
}

// Each series has its own counter row, so draws of different guide types do not wait for each
// other, and its own prefix, so equal counts give different numbers.
TmdlNumeroGuiaConsulta::TmdlNumeroGuiaConsulta()
    : TmdlNumeroGuia(QStringLiteral("GUIA_CONSULTA"), QStringLiteral("CS")) {}
TmdlNumeroGuiaSPSADT::TmdlNumeroGuiaSPSADT()
    : TmdlNumeroGuia(QStringLiteral("GUIA_SPSADT"), QStringLiteral("SP")) {}
TmdlNumeroGuiaSPSADT_A::TmdlNumeroGuiaSPSADT_A()
    : TmdlNumeroGuia(QStringLiteral("GUIA_SPSADT_A"), QStringLiteral("A")) {}
TmdlNumeroGuiaHonorario::TmdlNumeroGuiaHonorario()
    : TmdlNumeroGuia(QStringLiteral("GUIA_HONORARIO"), QStringLiteral("HI")) {}
TmdlNumeroGuiaOdontologica::TmdlNumeroGuiaOdontologica()
    : TmdlNumeroGuia(QStringLiteral("GUIA_ODONTOLOGICA"), QStringLiteral("OD")) {}
TmdlNumeroGuiaSolicitacaoOdonto::TmdlNumeroGuiaSolicitacaoOdonto()
    : TmdlNumeroGuia(QStringLiteral("GUIA_SOLICITACAO_ODONTO"), QStringLiteral("SO")) {}
TmdlNumeroGuiaSolicitacaoInternacao::TmdlNumeroGuiaSolicitacaoInternacao()
    : TmdlNumeroGuia(QStringLiteral("GUIA_SOLICITACAO_INTERNACAO"), QStringLiteral("SI")) {}
TmdlNumeroGuiaSolicitacaoProrrogacao::TmdlNumeroGuiaSolicitacaoProrrogacao()
    : TmdlNumeroGuia(QStringLiteral("GUIA_SOLICITACAO_PRORROGACAO"), QStringLiteral("SPR")) {}
TmdlNumeroGuiaResumoInternacao::TmdlNumeroGuiaResumoInternacao()
    : TmdlNumeroGuia(QStringLiteral("GUIA_RESUMO_INTERNACAO"), QStringLiteral("RI")) {}
