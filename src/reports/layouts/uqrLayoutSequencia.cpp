/*
 * Runs a report whose nested bands are flattened into one list. QuickRepBeforePrint asks the
 * derived layout's Percorre for the band instances in print order, and QuickRepNeedData hands them
 * out one per record, enabling that instance's band alone among the detail bands and running its
 * Preenche. FSequencia and FProxima carry the run between the two. The builders for the number
 * box, the backgrounds and the error band serve derived layouts while they lay out their bands.
 */
#include "reports/layouts/uqrLayoutSequencia.h"

void TqrLayoutSequencia::ConstroiNumero(const QString &Legenda)
{
    const int w = BandWidth();
    const int largura = TextWidth(Legenda, true);
    const int valor = 160;
    TqrLabel *rotulo = AddLabel(qrCabecalho, QStringLiteral("qrlNroGuiaPrestador"), Legenda,
                                w - valor - largura - Margin(), 50, largura);
    rotulo->Font.setBold(true);
    TqrLabel *campo2 = AddLabel(qrCabecalho, QStringLiteral("Campo2"), QString(), w - valor, 50, valor);
    campo2->Hint = QStringLiteral("NumeroGuiaPrestador");
}

TqrLabel *TqrLayoutSequencia::AbreFundo(TqrBand *Banda)
{
    TqrLabel *fundo = AddLabel(Banda, QStringLiteral("qrFundo") + Banda->Name(), QString(), 0, 0, BandWidth(), 1);
    fundo->Transparent = false;
    // Out of the measures while the band is laid out.
    fundo->Printable = false;
    return fundo;
}

void TqrLayoutSequencia::FechaFundo(TqrLabel *Fundo)
{
    // Runs after the band is fitted: the height read here is the final one, so the one-pixel label
    // of AbreFundo comes to cover the whole band.
    Fundo->Height = Fundo->Parent()->Height;
    Fundo->Printable = true;
}

TqrBand *TqrLayoutSequencia::ConstroiMensagemErro()
{
    FBandaErro = AddSubDetail(QStringLiteral("qrMensagemErro"));
    ResetPosition();
    NewLine(FBandaErro);
    AddSectionTitle(FBandaErro, QStringLiteral("Mensagem de Erro"));
    NewLine(FBandaErro);
    FErroCodigo = AddBox(FBandaErro, QStringLiteral("Código do Erro"), Qt::AlignHCenter, Qt::white, 120);
    // A memo: a long text grows the box downwards instead of being cut.
    FErroTexto = AddMemoBox(FBandaErro, QStringLiteral("Descrição do Erro"), Qt::AlignLeft, Qt::white,
                            BandWidth() - FColumn - Margin());
    FitBand(FBandaErro);
    return FBandaErro;
}

TqrLayoutSequencia::TInstancia TqrLayoutSequencia::MensagemErro(const TMotivoGlosa &Erro)
{
    // Erro is held by reference and read at print time, so it must outlive the run; FBandaErro is
    // copied now, so ConstroiMensagemErro must have run first.
    return {FBandaErro, [this, &Erro] {
                FErroCodigo->Caption = Erro.Codigo;
                FErroTexto->Lines = QStringList{QStringLiteral(" "), QStringLiteral(" "), Erro.Descricao};
            }};
}

void TqrLayoutSequencia::QuickRepBeforePrint()
{
    FSequencia.clear();
    FProxima = 0;
    Percorre(FSequencia);
    // The last record writes the header once more: with no instance at all
    // the pages still show it filled.
    FSequencia.push_back({});
}

void TqrLayoutSequencia::QuickRepNeedData(bool &MoreData)
{
    MoreData = FProxima < FSequencia.size();
    if (!MoreData) return;
    const TInstancia &instancia = FSequencia[FProxima++];
    // Other band types keep their state; an instance without a band matches none of these and
    // disables them all.
    for (TqrBand *banda : Bands()) {
        const TqrBandType tipo = banda->BandType();
        if (tipo == TqrBandType::rbDetail || tipo == TqrBandType::rbSubDetail) banda->Enabled = banda == instancia.Banda;
    }
    PreencheCabecalho();
    if (instancia.Preenche) instancia.Preenche();
}
