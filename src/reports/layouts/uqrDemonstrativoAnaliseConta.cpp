/*
 * Prints the account analysis statement with labels at fixed pixel positions. BuildLayout creates
 * the bands and their named labels; Percorre then walks the model and appends pairs of a band and
 * a closure, in print order, and a closure fills its band's labels by name when it is run. The
 * names in the tables of BuildLayout and those in the SetValue calls must therefore stay equal. A
 * band has one set of labels for all its instances, so a closure must overwrite whatever the
 * instance before it left there. The closures keep raw pointers into the model, which has to
 * outlive the sequence.
 */
#include "reports/layouts/uqrDemonstrativoAnaliseConta.h"

#include "reports/layouts/uqrLayoutResposta.h"
#include "reports/uVisualizadorUtils.h"

namespace {
// Zero comes out as "0", not as a blank, so an unset table or situation number still shows on the
// page.
QString Inteiro(int n) { return QString::number(n); }
} // namespace

// The codes keep the order of the list and repeats are not removed: "1001", "1001" and "2003" give
// "1001, 1001, 2003".
QString CodigosGlosa(const TMotivoGlosaList &Glosas)
{
    QStringList codigos;
    for (const TMotivoGlosa *g : Glosas) codigos << g->Codigo;
    return codigos.join(QStringLiteral(", "));
}

// Starts from a default-constructed Currency and counts on that being zero; an empty list returns
// it unchanged. Glosas of 10.00 and 2.50 give 12.50.
Currency SomaGlosas(const TMotivoGlosaList &Glosas)
{
    Currency soma;
    for (const TMotivoGlosa *g : Glosas) soma = soma + g->Valor;
    return soma;
}

TqrDemonstrativoAnaliseConta::TqrDemonstrativoAnaliseConta()
{
    // The title is held twice, here without the accent and in the label below with it, so a new
    // wording has to go into both.
    ReportTitle = QStringLiteral("Demonstrativo de Analise de Conta");
    qrlTitulo->Caption = QStringLiteral("Demonstrativo de Análise de Conta");
}

// The caption gets no name, so LabelByName cannot find it later; a caller that wants to change it
// has to use the returned pointer. A Tamanho of 0 keeps the label's own font size.
TqrLabel *TqrDemonstrativoAnaliseConta::Rotulo(TqrBand *b, const QString &Texto, int x, int top, qreal Tamanho)
{
    // The width is measured with the same weight and size that the next lines give to the font. If
    // one changes without the other, the label no longer fits its text.
    TqrLabel *l = AddLabel(b, QString(), Texto, x, top, TextWidth(Texto, true, Tamanho), TextHeight(Tamanho));
    l->Font.setBold(true);
    // Qt takes only point sizes above 0, so the default 0 must not reach the font.
    if (Tamanho > 0) l->Font.setPointSizeF(Tamanho);
    return l;
}

// The label starts empty and is reached through Nome. A width of 0 or less becomes 60 pixels,
// which suits the protocol row: qrlLote starts at 41 and ends at 101, just before the next caption
// at 106.
TqrLabel *TqrDemonstrativoAnaliseConta::Valor(TqrBand *b, const QString &Nome, int x, int top, int w, Qt::Alignment a)
{
    // Without a fixed width the label runs to the next caption of its row.
    TqrLabel *l = AddLabel(b, Nome, QString(), x, top, w > 0 ? w : 60);
    l->Alignment = a;
    return l;
}

// Lays out one line of totals under the amount columns of the item band. The labels are named
// Prefixo plus 1 to 4, the names that Totais writes to, so both methods must be given the same
// prefix.
void TqrDemonstrativoAnaliseConta::BandaTotal(TqrBand *b, const QString &Legenda, int xLegenda, int top,
                                              const QString &Prefixo)
{
    Rotulo(b, Legenda, xLegenda, top);
    int k = 0;
    // These are the positions and the width of V. Informado, V. Processado, V. Liberado and V.
    // Glosa; 538, the quantity, is left out because it has no total. With the prefix qrlTotalGuia,
    // qrlTotalGuia1 lands at 467 and qrlTotalGuia4 at 750.
    for (const int x : {467, 608, 679, 750})
        Valor(b, QStringLiteral("%1%2").arg(Prefixo).arg(++k), x, top, 66, Qt::AlignRight);
}

// Sets the band pointers that Percorre puts into its sequence; they are null until this has run.
// The order in which bands are created here is not what repeats or nests them: that comes from the
// order in which Percorre pushes them.
void TqrDemonstrativoAnaliseConta::BuildLayout()
{
    FDisplayPageFooter = true;

    qrDetalhe->Height = 33;
    // Percorre pushes this band once for each statement, so the page break on it is what starts
    // every statement on a new page.
    qrDetalhe->ForceNewPage = true;
    // An empty label one pixel high serves as the rule under the header: it starts at 32 in a band
    // of 33 and shows just its bottom frame.
    TqrLabel *linha = AddLabel(qrDetalhe, QString(), QString(), 0, 32, BandWidth(), 1);
    linha->Frame = frBottom;
    // Two rows, at 0 and 16, on shared columns. Captions are read as UTF-8 because some have
    // accents, while the label names are plain ASCII.
    const struct {
        int Top, xRotulo;
        const char *Rotulo;
        int xValor;
        const char *Nome;
        int w;
    } cabecalho[] = {
        {0, 0, "Registro ANS:", 70, "qrlRegistroANS", 65},
        {0, 137, "Nome Operadora:", 225, "qrlNomeOperadora", 515},
        {0, 745, "CNPJ:", 780, "qrlCNPJOperadora", 105},
        {0, 889, "Data Emissão:", 964, "qrlDataEmissao", 80},
        {16, 0, "Contratado:", 70, "qrlContratado", 65},
        {16, 137, "Nome Contratado:", 225, "qrlNomeContratado", 515},
        {16, 745, "CNES:", 780, "qrlCNES", 105},
        {16, 964, nullptr, 964, "Campo2", 80},
    };
    for (const auto &c : cabecalho) {
        // Campo2 has no caption in the table: its caption is the named label qrlNroGuiaPrestador,
        // added after the loop at 889.
        if (c.Rotulo) Rotulo(qrDetalhe, QString::fromUtf8(c.Rotulo), c.xRotulo, c.Top);
        Valor(qrDetalhe, QString::fromLatin1(c.Nome), c.xValor, c.Top, c.w);
    }
    TqrLabel *numero = AddLabel(qrDetalhe, QStringLiteral("qrlNroGuiaPrestador"), QStringLiteral("Demonstrativo:"), 889,
                                16, TextWidth(QStringLiteral("Demonstrativo:"), true));
    numero->Font.setBold(true);
    LabelByName(QStringLiteral("Campo2"))->Hint = QStringLiteral("NumeroGuiaPrestador");
    // The error answer's band comes right after the statement's header.
    ConstroiMensagemErro();

    qrsubProtocolo = AddSubDetail(QStringLiteral("qrsubProtocolo"));
    // The fixed height holds three rows: the protocol's own line at 6 and the two heading rows at
    // 24 and 39. Since the headings live in this band, they appear once for each protocol and not
    // again for each guide.
    qrsubProtocolo->Height = 53;
    const struct {
        int xRotulo;
        const char *Rotulo;
        int xValor;
        const char *Nome;
    } protocolo[] = {
        {12, "Lote:", 41, "qrlLote"},
        {106, "Protocolo:", 160, "qrlProtocolo"},
        {225, "Data:", 254, "qrlDataProtocolo"},
        {319, "Glosa:", 354, "qrlGlosaProtocolo"},
        {419, "Situação:", 467, "qrlSituacaoProtocolo"},
    };
    for (const auto &p : protocolo) {
        Rotulo(qrsubProtocolo, QString::fromUtf8(p.Rotulo), p.xRotulo, 6);
        Valor(qrsubProtocolo, QString::fromLatin1(p.Nome), p.xValor, 6);
    }
    // The last value of the row has no caption after it, so it can be wider than the default 60
    // pixels.
    LabelByName(QStringLiteral("qrlSituacaoProtocolo"))->Width = 120;
    // Headings of the guide rows and of the item rows. Their x and w have to agree with the tables
    // guia and item below, or the values drift away from their headings.
    const struct {
        const char *Texto;
        int x, w;
        Qt::Alignment a;
    } guias[] = {
        {"Guia Prestador", 34, 65, Qt::AlignLeft},      {"Guia Operadora", 104, 73, Qt::AlignLeft},
        {"Senha", 182, 73, Qt::AlignLeft},              {"Beneficiário", 259, 392, Qt::AlignLeft},
        {"Carteira", 655, 105, Qt::AlignLeft},          {"Início Faturamento", 764, 90, Qt::AlignLeft},
        {"Final Faturamento", 858, 90, Qt::AlignLeft},  {"Glosa", 950, 45, Qt::AlignLeft},
        {"Situação", 999, 45, Qt::AlignLeft},
    },
      procedimentos[] = {
          {"Realização", 55, 65, Qt::AlignLeft},         {"Procedimento", 125, 308, Qt::AlignLeft},
          {"Grau", 438, 25, Qt::AlignHCenter},           {"V. Informado", 467, 66, Qt::AlignRight},
          {"Quantidade", 538, 66, Qt::AlignRight},       {"V. Processado", 608, 66, Qt::AlignRight},
          {"V. Liberado", 679, 66, Qt::AlignRight},      {"V. Glosa", 750, 66, Qt::AlignRight},
          {"Tipo Glosa", 821, 66, Qt::AlignHCenter},
      };
    // Both tables must have the same number of rows, nine now. The braced list needs a single
    // element type, and the length of the array is part of the pointer's type, so a column added
    // to just one table does not compile.
    for (const auto &[linhas, top] : {std::pair{&guias, 24}, std::pair{&procedimentos, 39}})
        for (const auto &c : *linhas) {
            // Rotulo sizes the label to its text; the width is then replaced by that of the
            // column, so that the alignment and the bottom frame apply to the whole column.
            TqrLabel *l = Rotulo(qrsubProtocolo, QString::fromUtf8(c.Texto), c.x, top, 6);
            l->Width = c.w;
            l->Alignment = c.a;
            l->Frame = frBottom;
        }

    qrsubGuia = AddSubDetail(QStringLiteral("qrsubGuia"));
    qrsubGuia->Height = 16;
    // The date and hour pairs share one heading: Início Faturamento covers 764 to 854, split into
    // a date from 764 to 814 and an hour from 816 to 854. The end of the billing period is split
    // the same way from 858 to 948.
    const struct {
        int x, w;
        const char *Nome;
    } guia[] = {
        // Each date and its hour apart: a date takes 47 pixels, an hour 37; the
        // name gives up what the card (twenty digits) and the times need.
        {34, 65, "qrlNumeroGuiaPrestador"},  {104, 73, "qrlNumeroGuiaOperadora"}, {182, 73, "qrlSenha"},
        {259, 392, "qrlNomeBeneficiario"},   {655, 105, "qrlNumeroCarteira"},     {764, 50, "qrlDataIniFaturamento"},
        {816, 38, "qrlHoraIniFaturamento"},  {858, 50, "qrlDataFimFaturamento"},  {910, 38, "qrlHoraFimFaturamento"},
        {950, 45, "qrlMotivoGlosa"},         {999, 45, "qrlSituacao"},
    };
    for (const auto &g : guia) Valor(qrsubGuia, QString::fromLatin1(g.Nome), g.x, 2, g.w);
    // Every glosa code of the guide: a long list wraps and the row grows.
    for (const char *nome : {"qrlMotivoGlosa"}) {
        TqrLabel *l = LabelByName(QString::fromLatin1(nome));
        l->WordWrap = true;
        l->AutoStretch = true;
    }

    qrsubItemGuia = AddSubDetail(QStringLiteral("qrsubItemGuia"));
    qrsubItemGuia->Height = 15;
    // Three values stand under the heading Procedimento, which runs from 125 to 433: the table at
    // 125, the code at 150 and the description from 202 to 433.
    const struct {
        int x, w;
        Qt::Alignment a;
        const char *Nome;
    } item[] = {
        {55, 65, Qt::AlignLeft, "qrlDataRealizacao"},        {125, 21, Qt::AlignLeft, "qrlCodigoTabela"},
        {150, 48, Qt::AlignLeft, "qrlCodigoProcedimento"},   {202, 231, Qt::AlignLeft, "qrlDescricaoProcedimento"},
        {438, 25, Qt::AlignHCenter, "qrlGrauParticipacao"},  {467, 66, Qt::AlignRight, "qrlValorInformado"},
        {538, 66, Qt::AlignRight, "qrlQtdeExecutada"},       {608, 66, Qt::AlignRight, "qrlValorProcessado"},
        {679, 66, Qt::AlignRight, "qrlValorLiberado"},       {750, 66, Qt::AlignRight, "qrlValorGlosa"},
        {821, 66, Qt::AlignHCenter, "qrlTipoGlosa"},
    };
    for (const auto &i : item) Valor(qrsubItemGuia, QString::fromLatin1(i.Nome), i.x, 2, i.w, i.a);
    // An item can have several codes in a column of 66 pixels. The space in the ", " from
    // CodigosGlosa gives the wrapping a place to break, and the label grows downwards.
    TqrLabel *tipos = LabelByName(QStringLiteral("qrlTipoGlosa"));
    tipos->WordWrap = true;
    tipos->AutoStretch = true;

    qrsubTotalGuia = AddSubDetail(QStringLiteral("qrsubTotalGuia"));
    qrsubTotalGuia->Height = 20;
    BandaTotal(qrsubTotalGuia, QStringLiteral("Total Guia:"), 412, 2, QStringLiteral("qrlTotalGuia"));
    // QRSubDetalhe4 carries the protocol's totals and QRSubDetalhe8 those of the statement; the
    // names do not tell them apart.
    QRSubDetalhe4 = AddSubDetail(QStringLiteral("QRSubDetalhe4"));
    QRSubDetalhe4->Height = 19;
    BandaTotal(QRSubDetalhe4, QStringLiteral("Total Protocolo:"), 388, 3, QStringLiteral("qrlTotalProtocolo"));
    QRSubDetalhe8 = AddSubDetail(QStringLiteral("QRSubDetalhe8"));
    QRSubDetalhe8->Height = 24;
    BandaTotal(QRSubDetalhe8, QStringLiteral("Total Geral:"), 409, 5, QStringLiteral("qrlTotalGeral"));

    BuildPageFooter();
}

// Writes the amounts in the order of the columns set by BandaTotal. The four arguments have the
// same type, so swapping two of them compiles and prints amounts under the wrong heading.
void TqrDemonstrativoAnaliseConta::Totais(const QString &Prefixo, Currency Informado, Currency Processado,
                                          Currency Liberado, Currency Glosa)
{
    SetValue(Prefixo + u'1', FormatarValor(Informado));
    SetValue(Prefixo + u'2', FormatarValor(Processado));
    SetValue(Prefixo + u'3', FormatarValor(Liberado));
    SetValue(Prefixo + u'4', FormatarValor(Glosa));
}

// Walks statements, protocols, guides and items depth first, pushing the line of each level before
// its children and its totals after them. One statement with one protocol, one guide and two items
// gives eight instances: header, protocol, guide, two items, and the totals of guide, protocol and
// statement. A statement without protocols still gets its header and grand totals.
void TqrDemonstrativoAnaliseConta::Percorre(std::vector<TInstancia> &s)
{
    if (!FModel) return;
    if (TemErro(FModel->MensagemErro)) {
        // The header of the message's insurer, then the error.
        s.push_back({qrDetalhe, [this] {
                         // No statement is read in this case, so the registry comes from the
                         // message itself; with 0 the label is left as it is.
                         if (FRegistroANSMensagem) SetValue(QStringLiteral("qrlRegistroANS"), FormatarRegistroANS(FRegistroANSMensagem));
                     }});
        s.push_back(MensagemErro(FModel->MensagemErro));
        return;
    }
    for (const TDemonstrativoAnaliseConta *d : *FModel) {
        // The pointer is captured by value. A reference to the loop variable would dangle by the
        // time the closure runs.
        s.push_back({qrDetalhe, [this, d] {
                         SetValue(QStringLiteral("Campo2"), d->Numero);
                         // Without a registry the label is set to an empty string and not skipped,
                         // otherwise it would still show the number of the statement before.
                         SetValue(QStringLiteral("qrlRegistroANS"),
                                  d->Origem.RegistroANS ? FormatarRegistroANS(d->Origem.RegistroANS) : QString());
                         SetValue(QStringLiteral("qrlNomeOperadora"), d->Origem.Nome);
                         SetValue(QStringLiteral("qrlCNPJOperadora"), FormatarCNPJ(d->Origem.CNPJ));
                         SetValue(QStringLiteral("qrlDataEmissao"), FormatarData(d->DataEmissao));
                         SetValue(QStringLiteral("qrlContratado"), FormatarCodigoPrestador(d->Contratado));
                         SetValue(QStringLiteral("qrlNomeContratado"), d->Contratado.Nome);
                         SetValue(QStringLiteral("qrlCNES"), d->Contratado.CNES);
                     }});
        for (const TProtocoloDemonstrativo *r : d->Protocolos) {
            s.push_back({qrsubProtocolo, [this, r] {
                             SetValue(QStringLiteral("qrlLote"), r->NumeroLotePrestador);
                             SetValue(QStringLiteral("qrlProtocolo"), r->Numero);
                             SetValue(QStringLiteral("qrlDataProtocolo"), FormatarData(r->Data));
                             // A protocol has a single glosa, so its code is printed directly;
                             // guides and items have lists that go through CodigosGlosa.
                             SetValue(QStringLiteral("qrlGlosaProtocolo"), r->Glosa.Codigo);
                             SetValue(QStringLiteral("qrlSituacaoProtocolo"), Inteiro(r->Situacao));
                         }});
            for (const TGuiaDemonstrativo *g : r->Guias) {
                s.push_back({qrsubGuia, [this, g] {
                                 SetValue(QStringLiteral("qrlNumeroGuiaPrestador"), g->NumeroGuiaPrestador);
                                 SetValue(QStringLiteral("qrlNumeroGuiaOperadora"), g->NumeroGuiaOperadora);
                                 SetValue(QStringLiteral("qrlSenha"), g->Senha);
                                 SetValue(QStringLiteral("qrlNomeBeneficiario"), g->Beneficiario->Nome);
                                 SetValue(QStringLiteral("qrlNumeroCarteira"), g->Beneficiario->NumeroCarteira);
                                 SetValue(QStringLiteral("qrlDataIniFaturamento"), FormatarData(g->DataInicioFaturamento));
                                 SetValue(QStringLiteral("qrlHoraIniFaturamento"), FormatarHora(g->HoraInicioFaturamento));
                                 SetValue(QStringLiteral("qrlDataFimFaturamento"), FormatarData(g->DataFimFaturamento));
                                 SetValue(QStringLiteral("qrlHoraFimFaturamento"), FormatarHora(g->HoraFimFaturamento));
                                 const QString codigos = CodigosGlosa(g->Glosas);
                                 // A guide without glosas gets one blank, whereas the item's
                                 // qrlTipoGlosa below takes the empty string as it is.
                                 SetValue(QStringLiteral("qrlMotivoGlosa"), codigos.isEmpty() ? QStringLiteral(" ") : codigos);
                                 SetValue(QStringLiteral("qrlSituacao"), Inteiro(g->SituacaoGuia));
                             }});
                for (const TItemGuiaDemonstrativo *i : g->ItensGuia)
                    s.push_back({qrsubItemGuia, [this, i] {
                                     SetValue(QStringLiteral("qrlDataRealizacao"), FormatarData(i->DataExecucao));
                                     SetValue(QStringLiteral("qrlCodigoTabela"), Inteiro(i->Procedimento.Tabela));
                                     SetValue(QStringLiteral("qrlCodigoProcedimento"), i->Procedimento.Codigo);
                                     SetValue(QStringLiteral("qrlDescricaoProcedimento"), i->Procedimento.Descricao);
                                     SetValue(QStringLiteral("qrlGrauParticipacao"), Inteiro(i->GrauParticipacao));
                                     SetValue(QStringLiteral("qrlValorInformado"), FormatarValor(i->ValorInformado));
                                     SetValue(QStringLiteral("qrlQtdeExecutada"), layout::Quantidade(i->QuantidadePaga));
                                     SetValue(QStringLiteral("qrlValorProcessado"), FormatarValor(i->ValorProcessado));
                                     SetValue(QStringLiteral("qrlValorLiberado"), FormatarValor(i->ValorLiberado));
                                     // The reader leaves the item's own glosa amount empty: the
                                     // amounts of its glosas are what the insurer refused.
                                     SetValue(QStringLiteral("qrlValorGlosa"), FormatarValor(SomaGlosas(i->Glosas)));
                                     SetValue(QStringLiteral("qrlTipoGlosa"), CodigosGlosa(i->Glosas));
                                 }});
                // The totals are fields of the guide; nothing is added up from the item lines
                // above them. The same holds for the protocol and the statement.
                s.push_back({qrsubTotalGuia, [this, g] {
                                 Totais(QStringLiteral("qrlTotalGuia"), g->ValorInformado, g->ValorProcessado,
                                        g->ValorLiberado, g->ValorGlosa);
                             }});
            }
            s.push_back({QRSubDetalhe4, [this, r] {
                             Totais(QStringLiteral("qrlTotalProtocolo"), r->ValorInformado, r->ValorProcessado,
                                    r->ValorLiberado, r->ValorGlosa);
                         }});
        }
        // Still inside the loop over the statements, so the grand total is that of one statement
        // and not of the whole list.
        s.push_back({QRSubDetalhe8, [this, d] {
                         Totais(QStringLiteral("qrlTotalGeral"), d->ValorInformado, d->ValorProcessado, d->ValorLiberado,
                                d->ValorGlosa);
                     }});
    }
}
