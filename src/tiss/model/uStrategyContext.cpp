/*
 * Keeps a context's transaction type and its direction in step. SetMensagem looks the type up in
 * the tables below, and Assign goes through SetMensagem instead of copying the direction, so a
 * copy gets the direction its type implies. Types are compared exactly, case included.
 */
#include "tiss/model/uStrategyContext.h"

#include "platform/Errors.h"

#include <array>

namespace {
constexpr std::array kPSOP = {
    "ENVIO_LOTE_GUIAS", "ENVIO_ANEXO", "SOLIC_DEMONSTRATIVO_RETORNO", "SOLIC_STATUS_PROTOCOLO",
    "SOLICITACAO_PROCEDIMENTOS", "SOLICITA_STATUS_AUTORIZACAO", "VERIFICA_ELEGIBILIDADE", "CANCELA_GUIA",
    "COMUNICACAO_BENEFICIARIO", "RECURSO_GLOSA", "SOLIC_STATUS_RECURSO_GLOSA", "ENVIO_DOCUMENTO"};
constexpr std::array kOPPS = {
    "PROTOCOLO_RECEBIMENTO", "PROTOCOLO_RECEBIMENTO_ANEXO", "RECEBIMENTO_RECURSO_GLOSA",
    "DEMONSTRATIVO_ANALISE_CONTA", "DEMONSTRATIVO_PAGAMENTO", "DEMONSTRATIVO_ODONTOLOGIA", "SITUACAO_PROTOCOLO",
    "RESPOSTA_SOLICITACAO", "AUTORIZACAO_ODONTOLOGIA", "STATUS_AUTORIZACAO", "SITUACAO_ELEGIBILIDADE",
    "CANCELAMENTO_GUIA_RECIBO", "RECIBO_COMUNICACAO", "RESPOSTA_RECURSO_GLOSA", "RECEBIMENTO_DOCUMENTO"};

template <typename List>
bool contains(const List &list, const QString &value)
{
    for (const char *item : list)
        if (value == QLatin1String(item)) return true;
    return false;
}
} // namespace

void TStrategyContext::Clear()
{
    FVersao = 0;
    FSentido.clear();
    FMensagem.clear();
    FCNPJ.clear();
    FRegistroANS = 0;
    FParams.clear();
}

QString TStrategyContext::SentidoDaMensagem(const QString &Mensagem)
{
    if (contains(kPSOP, Mensagem)) return QStringLiteral("PSOP");
    if (contains(kOPPS, Mensagem)) return QStringLiteral("OPPS");
    if (Mensagem == QLatin1String("MONITORAMENTO")) return QStringLiteral("OPAN");
    return {};
}

void TStrategyContext::SetMensagem(const QString &Value)
{
    FMensagem = Value;
    const QString sentido = SentidoDaMensagem(Value);
    // After RECURSO_GLOSA the direction is PSOP; setting an unknown type next changes FMensagem
    // but keeps PSOP.
    if (!sentido.isEmpty()) FSentido = sentido;
}

void TStrategyContext::Assign(const TStrategyContext &Source)
{
    // Without this test a self-assignment would lose everything, as Clear would empty the source
    // before it is read.
    if (&Source == this) return;
    Clear();
    FVersao = Source.FVersao;
    FRegistroANS = Source.FRegistroANS;
    FCNPJ = Source.FCNPJ;
    // Clear has already emptied the direction, so a source with an unknown type gives a copy with
    // no direction, even if the source had one set.
    SetMensagem(Source.FMensagem);
    for (const QString &p : Source.FParams) AddParam(p);
}

QString TStrategyContext::ParamByIndex(int Index) const
{
    // Valid indexes run from 0 to ParamCount() - 1, so an empty list refuses 0 too.
    if (Index < 0 || Index >= FParams.size())
        throw EVelmorante(QStringLiteral("Índice de parâmetro fora dos limites (%1)").arg(Index));
    return FParams.at(Index);
}
