/*
 * Picks the preview for a lot of guides by its guide type, and holds the dialogs that preview goes
 * through while it binds its model: first the warning about guides that were not read, then the
 * choice of guides to print, then a warning if the local database could not complete them.
 */
#include "viewer/uLoteGuiasPreview.h"

#include "platform/Notify.h"
#include "tiss/readers/uIdentificadorMensagem.h"
#include "viewer/uCursorNormal.h"
#include "viewer/ufrmSelecaoGuias.h"

TIntegerArray SelecionarGuias(int N, int Ignoradas)
{
    // A negative N counts as 0, so the size cannot wrap to a huge value; N = 3 starts as {1, 1,
    // 1}.
    TIntegerArray flags(size_t(std::max(N, 0)), 1);
    if (N <= 1) return flags;
    TfrmSelecaoGuias dialogo;
    dialogo.SetTotalGuias(N);
    dialogo.SetGuiasIgnoradas(Ignoradas);
    // Must live until exec returns: its destructor puts the caller's busy cursor back.
    const TCursorNormal cursor;
    // Accepting without an interval keeps every flag at 1, as cancelling does.
    if (dialogo.exec() == QDialog::Accepted && dialogo.ImprimirIntervalo()) flags = dialogo.Intervalo();
    return flags;
}

void AvisaGuiasIgnoradas(const QStringList &Ignoradas, int Lidas)
{
    if (Ignoradas.isEmpty()) return;
    const QString cabeca = Ignoradas.size() == 1
                               ? QStringLiteral("1 guia do lote não foi lida e não será mostrada nem impressa")
                               : QStringLiteral("%1 guias do lote não foram lidas e não serão mostradas nem impressas")
                                     .arg(Ignoradas.size());
    // The reasons are substituted last, so a "%1" inside them is not taken for a placeholder.
    Notify::warning(QStringLiteral("Visualizador de Arquivos TISS"),
                    QStringLiteral("%1 (%2 lidas):\n\n%3").arg(cabeca).arg(Lidas).arg(Ignoradas.join(u'\n')));
}

void AvisaCorrecaoFalhou(const QString &Motivo)
{
    Notify::warning(QStringLiteral("Visualizador de Arquivos TISS"),
                    QStringLiteral("Os dados do banco de dados local não puderam completar as guias; "
                                   "elas serão mostradas como estão no arquivo.\n\n%1")
                        .arg(Motivo));
}

namespace {

// Tipo must be the type TPreview was built with, since the layouts counted here stand for the ones
// its constructor will create.
template <typename TPreview, TTipoGuia Tipo>
std::unique_ptr<IPreviewStrategy> Nova()
{
    if (TRegistroLayoutsLote::Quantidade(Tipo) == 0) return nullptr;
    return std::make_unique<TPreview>();
}

} // namespace

std::unique_ptr<IPreviewStrategy> TLoteGuiasPreviewFactory::NewLoteGuiasPreview(const TDocumentoTISS &aXml)
{
    switch (TIdentificadorMensagem::TipoGuia(aXml)) {
    case TTipoGuia::tgSPSADT: return Nova<TGuiaSPSADTPreview, TTipoGuia::tgSPSADT>();
    case TTipoGuia::tgResumoInternacao: return Nova<TGuiaResumoInternacaoPreview, TTipoGuia::tgResumoInternacao>();
    case TTipoGuia::tgHonorarioIndividual:
        return Nova<TGuiaHonorarioIndividualPreview, TTipoGuia::tgHonorarioIndividual>();
    case TTipoGuia::tgConsulta: return Nova<TGuiaConsultaPreview, TTipoGuia::tgConsulta>();
    case TTipoGuia::tgOdonto: return Nova<TGuiaOdontoPreview, TTipoGuia::tgOdonto>();
    case TTipoGuia::tgNull: break;
    }
    return nullptr;
}
