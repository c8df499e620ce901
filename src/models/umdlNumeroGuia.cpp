#include "models/umdlNumeroGuia.h"

#include "core/uGlobal.h"
#include "core/uConfig.h"
#include "models/udmSYS_CONFIG.h"
#include "platform/Connection.h"
#include "platform/Errors.h"

#include <QThread>

namespace {
// Another workstation held the counter row, or created it first: draw again.
bool Concorrencia(const EDatabaseError &e) { return IsLockConflict(e) || e.isUniqueViolation(); }
constexpr int kTentativas = 20;
} // namespace

TmdlNumeroGuia::TmdlNumeroGuia(const QString &Chave, const QString &Prefixo)
    : FdmConfig(std::make_unique<TdmSYS_CONFIG>()),
      FQuery(std::make_unique<SqlQuery>(GetConfig().Conexao())),
      FChave(Chave),
      FPrefixo(Prefixo)
{
    // A refused row must reach getNumeroGuia (to draw again), not a message box.
    FdmConfig->SetRaiseApplyErrors(true);
}

TmdlNumeroGuia::~TmdlNumeroGuia() = default;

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
    Transaction tr(conexao);
    // Locking the counter row first keeps any other workstation waiting
    // until this number is stored and committed.
    FQuery->exec(QStringLiteral("SELECT VALOR FROM SYS_CONFIG WHERE CHAVE = ? WITH LOCK"), {FChave});
    FdmConfig->OpenByPrimaryKey(FChave);
    Dataset &cfg = FdmConfig->DataSet();
    if (cfg.IsEmpty()) {
        cfg.Append();
        FdmConfig->FieldByName(QStringLiteral("CHAVE")).SetAsString(FChave);
        FdmConfig->FieldByName(QStringLiteral("VALOR")).SetAsString(QStringLiteral("0"));
        cfg.Post();
    }
    bool ok = false;
    qint64 contador = FdmConfig->FieldByName(QStringLiteral("VALOR")).AsString().trimmed().toLongLong(&ok);
    if (!ok || contador < 0) contador = 0;

    QString candidato;
    for (;;) {
        ++contador;
        candidato = FPrefixo + QStringLiteral("%1").arg(contador, 8, 10, QChar(u'0'));
        FQuery->exec(QStringLiteral("SELECT FIRST 1 ID_GUIA FROM GUIA WHERE NRO_GUIA_PRESTADOR = ?"), {candidato});
        if (FQuery->rowCount() == 0) break;
    }
    cfg.Edit();
    FdmConfig->FieldByName(QStringLiteral("VALOR")).SetAsString(QString::number(contador));
    cfg.Post();
    tr.commit();
    return candidato;
}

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
