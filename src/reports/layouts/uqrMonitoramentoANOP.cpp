/*
 * Lays out and fills the monitoring return report. BuildLayout makes a page header with the file's
 * summary, a detail band per rejected record and sub-detail bands for its errors, its items and
 * the items' errors; Percorre then walks the model into that same nesting as a flat list of band
 * instances. The closures it stores write the values by CampoN name, or straight into a kept
 * label, when each instance prints. The model is held by pointer, so it must stay alive and
 * unchanged until the run ends.
 */
#include "reports/layouts/uqrMonitoramentoANOP.h"

#include "reports/layouts/uFormatosLayout.h"
#include "reports/uVisualizadorUtils.h"

namespace {
constexpr Qt::Alignment L = Qt::AlignLeft;
constexpr Qt::Alignment C = Qt::AlignHCenter;
const QColor Branco(Qt::white);
} // namespace

TqrMonitoramentoANOP::TqrMonitoramentoANOP()
{
    ReportTitle = QStringLiteral("Monitoramento ANS");
    qrlTitulo->Caption = QStringLiteral("Monitoramento ANS");
}

void TqrMonitoramentoANOP::BuildLayout()
{
    const int BW = BandWidth();
    const int M = Margin();
    // Five boxes and six margins fill the band: with BW 1000 and M 4, W5 is (1000 - 24) / 5 = 195.
    // The integer division may leave a few pixels free at the right.
    const int W5 = (BW - 6 * M) / 5;
    const int WH = (qrDetalhe->Width() - 3 * M) / 2;

    ResetPosition();
    NewLine(qrCabecalho);
    for (const char *c : {"1 - Nome Arquivo", "2 - Registros Incluidos", "3 - Registros Alterados",
                          "4 - Registros Excluidos", "5 - Registros Com Erros"})
        AddBox(qrCabecalho, QString::fromUtf8(c), C, Branco, W5);
    NewLine(qrCabecalho);
    AddBox(qrCabecalho, QStringLiteral("6 - Status ANS"), L, Branco, BW - 2 * M);
    NewLine(qrCabecalho);
    AddSectionTitle(qrCabecalho, QStringLiteral("Guias Rejeitadas"));
    FitBand(qrCabecalho);

    // The records follow one another: a page holds as many as fit.
    qrDetalhe->ForceNewPage = false;
    ResetPosition();
    FLine = M;
    for (const char *c : {"7 - Contratado", "8 - Numero Guia Prestador", "9 - Numero Guia Operadora",
                          "10 - Identificador Reembolso", "11 - Data Processamento"})
        AddBox(qrDetalhe, QString::fromUtf8(c), C, Branco, W5);
    NewLine(qrDetalhe);
    AddSectionTitle(qrDetalhe, QStringLiteral("    Erros da Guia"));
    NewLine(qrDetalhe);
    // These headings belong to the detail band, so they print once per record even when it has no
    // guide errors; the rows come from qrErrosGuia, built with the same widths so the columns line
    // up.
    AddColumnHeader(qrDetalhe, QStringLiteral("12 - Campo"), L, Branco, WH);
    AddColumnHeader(qrDetalhe, QStringLiteral("13 - Código"), L, Branco, WH);
    FitBand(qrDetalhe);

    qrErrosGuia = AddSubDetail(QStringLiteral("qrErrosGuia"));
    ResetPosition();
    AddDetailField(qrErrosGuia, QStringLiteral("12 - Campo"), L, Branco, WH);
    AddDetailField(qrErrosGuia, QStringLiteral("13 - Código"), L, Branco, WH);
    FitBand(qrErrosGuia);
    qrErrosGuia->Height -= M;

    qrItensGuiasHeader = AddSubDetail(QStringLiteral("qrItensGuiasHeader"));
    ResetPosition();
    AddSectionTitle(qrItensGuiasHeader, QStringLiteral("    Erros dos Itens das Guias"));
    NewLine(qrItensGuiasHeader);
    AddColumnHeader(qrItensGuiasHeader, QStringLiteral("##"), L, Branco, 30);
    for (const char *c : {"14 - Tabela", "15 - Codigo", "16 - Grupo", "17 - Dente/Região", "18 - Faces"})
        AddColumnHeader(qrItensGuiasHeader, QString::fromUtf8(c), L);
    FitBand(qrItensGuiasHeader);

    qrItensGuia = AddSubDetail(QStringLiteral("qrItensGuia"));
    ResetPosition();
    FNumeroItem = AddDetailField(qrItensGuia, QStringLiteral("##"), C, Branco, 30);
    for (const char *c : {"14 - Tabela", "15 - Codigo", "16 - Grupo", "17 - Dente/Região", "18 - Faces"})
        AddDetailField(qrItensGuia, QString::fromUtf8(c), C);
    FitBand(qrItensGuia);
    qrItensGuia->Height -= M;

    qrItensGuiasErros = AddSubDetail(QStringLiteral("qrItensGuiasErros"));
    ResetPosition();
    // The indent under the item's number keeps its frame line and no text.
    TqrLabel *recuo = AddColumnHeader(qrItensGuiasErros, QStringLiteral("99 -"), L, Branco, 93);
    recuo->Caption = QString();
    // What is left after the indent and two margins, halved: with BW 1000, M 4 and the indent at 4
    // with width 93, (1000 - 8 - 4 - 93) / 2 = 447.
    const int w = (BW - 2 * M - recuo->Left - recuo->Width) / 2;
    AddDetailField(qrItensGuiasErros, QStringLiteral("19 - Campo"), L, Branco, w);
    AddDetailField(qrItensGuiasErros, QStringLiteral("20 - Código"), L, Branco, w);
    FitBand(qrItensGuiasErros);
    qrItensGuiasErros->Height -= M;

    // A file the ANS refused whole: the reason, in place of the records.
    qrArquivoRejeitado = AddSubDetail(QStringLiteral("qrArquivoRejeitado"));
    ResetPosition();
    FLine = M;
    // This box's caption has no number, so the label is kept to be filled directly instead of
    // through a CampoN name.
    FMotivoRejeicao = AddBox(qrArquivoRejeitado, QStringLiteral("Motivo da Rejeição do Arquivo"), L, Branco, BW - 2 * M);
    FitBand(qrArquivoRejeitado);

    BuildPageFooter();
}

void TqrMonitoramentoANOP::PreencheCabecalho()
{
    if (!FModel) return;
    const TMonitoramentoANOP &m = *FModel;
    SetValue(QStringLiteral("Campo1"), m.NomeArquivo);
    SetValue(QStringLiteral("Campo2"), QString::number(m.RegistrosIncluidos));
    SetValue(QStringLiteral("Campo3"), QString::number(m.RegistrosAlterados));
    SetValue(QStringLiteral("Campo4"), QString::number(m.RegistrosExcluidos));
    SetValue(QStringLiteral("Campo5"), QString::number(m.RegistrosComErros));
    // 0: the file carries no status (a file rejected whole).
    SetValue(QStringLiteral("Campo6"), m.StatusProcessamento
                                           ? FTabelasTISS.DescricaoMotivoGlosa(QString::number(m.StatusProcessamento))
                                           : QString());
}

// Shared by guide errors and item errors, which differ only in the pair of fields they fill; both
// the field identifier and the error code go through the tables to become text.
void TqrMonitoramentoANOP::Erro(const QString &CampoCampo, const QString &CampoCodigo, const TIdentificadorErro &e)
{
    SetValue(CampoCampo, FTabelasTISS.DescricaoCampo(e.IdentificadorCampo));
    SetValue(CampoCodigo, FTabelasTISS.DescricaoMotivoGlosa(e.CodigoErro));
}

void TqrMonitoramentoANOP::Percorre(std::vector<TInstancia> &s)
{
    if (!FModel) return;
    const TMonitoramentoANOP &m = *FModel;
    // A refusal of the whole file comes first; the record loop still runs after it and adds
    // nothing when the list is empty.
    if (!m.MotivoRejeicao.Codigo.isEmpty())
        s.push_back({qrArquivoRejeitado, [this, &m] {
                         FMotivoRejeicao->Caption = FTabelasTISS.DescricaoMotivoGlosa(m.MotivoRejeicao.Codigo);
                     }});
    for (const TRegistroRejeitado *r : m.RegistrosRejeitados) {
        s.push_back({qrDetalhe, [this, r] {
                         SetValue(QStringLiteral("Campo7"), FormatarCodigoPrestador(r->ContratadoExecutante));
                         SetValue(QStringLiteral("Campo8"), r->NumeroGuiaPrestador);
                         SetValue(QStringLiteral("Campo9"), r->NumeroGuiaOperadora);
                         SetValue(QStringLiteral("Campo10"), r->IdentificadorReembolso);
                         SetValue(QStringLiteral("Campo11"), FormatarData(r->DataProcessamento));
                     }});
        for (const TIdentificadorErro *e : r->ErrosGuia)
            s.push_back({qrErrosGuia, [this, e] { Erro(QStringLiteral("Campo12"), QStringLiteral("Campo13"), *e); }});
        // Pushed for each record, with or without item errors, and with no values to write.
        s.push_back({qrItensGuiasHeader, {}});
        int n = 0;
        for (const TErroItemGuia *i : r->ErrosItensGuia) {
            // numero is fixed as the closure is made, so the second item keeps 2 although the
            // closure runs after the loop has ended; capturing n by reference would leave it
            // dangling.
            s.push_back({qrItensGuia, [this, i, numero = ++n] {
                             FNumeroItem->Caption = layout::DoisDigitos(numero);
                             SetValue(QStringLiteral("Campo14"), QString::number(i->Procedimento.Tabela));
                             SetValue(QStringLiteral("Campo15"), i->Procedimento.Codigo);
                             SetValue(QStringLiteral("Campo16"), i->Procedimento.Grupo);
                             // Tooth and region share one box and are joined with no separator, so
                             // an empty one leaves just the other.
                             SetValue(QStringLiteral("Campo17"), i->CodDente + i->CodRegiao);
                             SetValue(QStringLiteral("Campo18"), i->Face);
                         }});
            // An item's errors follow it at once, since their band carries nothing that names the
            // item.
            for (const TIdentificadorErro *e : i->RelacaoErros)
                s.push_back(
                    {qrItensGuiasErros, [this, e] { Erro(QStringLiteral("Campo19"), QStringLiteral("Campo20"), *e); }});
        }
    }
}
