/*
 * Works on lots already stored in LOTE: reads their message and insurer, exports, sends and
 * deletes them. XmlDoLote and OperadoraDoLote are the checked readers that export and send build
 * on, so a missing lot, message or insurer raises before anything is written or sent. Deletion
 * reports its expected outcomes as TExclusao values instead.
 */
#include "exchange/uGerenciaLotes.h"

#include "platform/ArquivoInteiro.h"
#include "core/uConfig.h"
#include "core/uGlobal.h"
#include "exchange/uEnvioWSDL.h"
#include "exchange/uGeraLotesGuias.h"
#include "platform/Errors.h"
#include "registries/udmOperadoraWebservice.h"

#include <QDir>
#include <QFileInfo>

namespace GerenciaLotes {

QString TextoLoteEmUso(int IdLote)
{
    return QStringLiteral("O lote %1 está em uso em outra estação; nada foi alterado. Tente novamente mais tarde.")
        .arg(IdLote);
}

int GuiasNaoEnviadas()
{
    SqlQuery q(GetConfig().Conexao());
    q.exec(QStringLiteral("SELECT COUNT(*) FROM GUIA WHERE (ID_LOTE IS NULL OR ID_LOTE = 0)"));
    return q.value(0, 0).toInt();
}

QString XmlDoLote(int IdLote)
{
    SqlQuery q(GetConfig().Conexao());
    q.exec(QStringLiteral("SELECT XML FROM LOTE WHERE ID_LOTE = ?"), {IdLote});
    if (q.rowCount() == 0) throw EVelmorante(QStringLiteral("O lote %1 não existe").arg(IdLote));
    const QString xml = q.value(0, 0).toString();
    // A NULL or blank message gets its own error, apart from that of a missing lot.
    if (xml.trimmed().isEmpty()) throw EVelmorante(QStringLiteral("O lote %1 não tem mensagem gravada").arg(IdLote));
    return xml;
}

int OperadoraDoLote(int IdLote)
{
    SqlQuery q(GetConfig().Conexao());
    // COALESCE turns a NULL insurer into 0, so both fail the same test below.
    q.exec(QStringLiteral("SELECT COALESCE(ID_OPERADORA, 0) FROM LOTE WHERE ID_LOTE = ?"), {IdLote});
    if (q.rowCount() == 0) throw EVelmorante(QStringLiteral("O lote %1 não existe").arg(IdLote));
    const int id = q.value(0, 0).toInt();
    if (id <= 0) throw EVelmorante(QStringLiteral("O lote %1 não tem operadora").arg(IdLote));
    return id;
}

TExclusao ExcluiLote(int IdLote)
{
    Connection &c = GetConfig().Conexao();
    try {
        // The trigger of LOTE frees the guides and annexes in the same transaction.
        Transaction tr(c, LockWait::NoWait);
        SqlQuery q(c);
        q.exec(QStringLiteral("DELETE FROM LOTE WHERE ID_LOTE = ?"), {IdLote});
        // Leaving before the commit ends the transaction with nothing changed.
        if (q.rowsAffected() != 1) return TExclusao::NaoExiste;
        tr.commit();
    } catch (const EDatabaseError &e) {
        // Only a lock conflict becomes EmUso; other database errors go on to the caller.
        if (IsLockConflict(e)) return TExclusao::EmUso;
        throw;
    }
    return TExclusao::Excluido;
}

void ExportaLote(int IdLote, const QString &FileName)
{
    // The column holds ISO-8859-1: each character is one stored byte.
    GravaArquivoInteiro(FileName, XmlDoLote(IdLote).toLatin1());
}

void EnviaLote(int IdLote)
{
    const int operadora = OperadoraDoLote(IdLote);
    const QString xml = XmlDoLote(IdLote);
    TMensagemTISS msg;
    LerMensagemTISS(xml, msg);
    // The service comes from the transaction type inside the message, not from the lot's guide
    // type. An unmapped type and a service without an address raise the same kSemEndpoint text.
    const QString servico = TdmOperadoraWebservice().ServicoFromIdentificador(msg.TipoTransacao.toUpper());
    if (servico.isEmpty() || !TGeraLotesGuias::TemServico(operadora, servico))
        throw EVelmorante(QString::fromUtf8(kSemEndpoint));
    EnviarXmlTISS(xml, operadora);
}

} // namespace GerenciaLotes
