/*
 * Turns the text a check returns into a kind and a clean message, and builds the tagged texts that
 * are read back this way. The tag constants are shared by both directions, so they cannot drift
 * apart.
 */
#include "core/uMensagemValidacao.h"

#include "platform/Errors.h"

namespace {
const QString kInfo = QStringLiteral("%WTINFO%");
const QString kWarning = QStringLiteral("%WTWARNING%");
const QString kError = QStringLiteral("%WTERROR%");
} // namespace

TMensagemValidacao LerMensagemValidacao(const QString &Mensagem)
{
    TMensagemValidacao m;
    if (Mensagem.isEmpty()) return m;
    const std::pair<const QString *, TTipoMensagem> tags[] = {
        {&kInfo, TTipoMensagem::tmInformacao}, {&kWarning, TTipoMensagem::tmAviso}, {&kError, TTipoMensagem::tmErro}};
    m.Texto = Mensagem;
    // Stands unless a tag below replaces it.
    m.Tipo = TTipoMensagem::tmErro;
    for (const auto &[tag, tipo] : tags) {
        if (Mensagem.contains(*tag, Qt::CaseInsensitive)) {
            m.Texto.remove(*tag, Qt::CaseInsensitive);
            m.Tipo = tipo;
            // Stops at the first match, so a text with both the info and warning tags is
            // information and keeps the warning tag in its text.
            break;
        }
    }
    return m;
}

QString MensagemInformacao(const QString &Texto) { return kInfo + Texto; }
QString MensagemAviso(const QString &Texto) { return kWarning + Texto; }

QString MensagemErroBanco(const std::exception &Erro)
{
    // Adds no tag, so the reader takes it for an error.
    return QStringLiteral("Não foi possível consultar o banco de dados: ") + MensagemDe(Erro);
}
