/*
 * Turns picked guide ids into lot files and passes them on for sending. One function sets the
 * generator's grouping key and folder rule before running it; the other calls the first, sums up
 * the lots, reports errors, then announces the files and opens the send window last.
 */
#include "exchange/uExportaGuias.h"

#include "core/uGlobal.h"
#include "exchange/uAvisoArquivos.h"
#include "exchange/uEnvioWSDL.h"
#include "platform/Notify.h"
#include "platform/Shell.h"
#include "tiss/xml/uArquivoTISS.h"

#include <QDir>

namespace {
QString PastaTransmissao() { return PastaMensagens(QStringLiteral("TRANSMISSAO")); }
} // namespace

QList<TLoteGerado> ExportaGuiasSelecionadas(const QList<int> &IdGuias)
{
    TGeraLotesGuias gerador;
    // By the insurer's key: insurers without register all have "000000".
    gerador.ChaveLote = [](const TGuiaParaLote &g) {
        // Insurer 7, type SO and version 4 give "7|SO|4"; the bars keep neighbouring numbers from
        // running together.
        return QString::number(g.IdOperadora) + u'|' + g.TipoGuia + u'|' + QString::number(g.VersaoTiss);
    };
    gerador.PastaLote = [](const TGuiaParaLote &g) {
        const QString sub = NomeSeguro(SubPastaDaOperadora(g.IdOperadora));
        return sub.isEmpty() ? PastaTransmissao() : QDir(PastaTransmissao()).filePath(sub);
    };
    return gerador.Gerar(TGeraLotesGuias::SelecionaPorIds(IdGuias));
}

void ExportarGuiasSelecionadas(const QList<int> &IdGuias)
{
    const TResumoLotes resumo = ResumoLotes(ExportaGuiasSelecionadas(IdGuias));
    // No return here: files of the lots that succeeded are still announced and sent.
    if (!resumo.Erros.isEmpty())
        Notify::error(AppTitle(), QStringLiteral("Houve falhas na exportação destes lotes:\n\n")
                                      + resumo.Erros.join(u'\n'));
    if (resumo.Arquivos.isEmpty()) {
        Notify::info(AppTitle(), QStringLiteral("Nenhum arquivo foi exportado"));
        return;
    }
    AvisoArquivos(QStringLiteral("Xml ANS"),
                  QStringLiteral("(%1) arquivos foram gerados na pasta\r").arg(resumo.Arquivos.size())
                      + QDir::toNativeSeparators(PastaTransmissao()),
                  PastaTransmissao(), 7000);
    // Envios may be empty although files were written; then no window opens.
    if (!resumo.Envios.isEmpty()) EnviarArquivosXmlTISS(resumo.Envios);
}
