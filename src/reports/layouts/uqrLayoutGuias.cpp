/*
 * Sets up the page and builds the header that the guide forms share. PreparaPagina runs first,
 * from the constructor of TqrLayoutGuias; ConstroiCabecalho comes later and places its lines below
 * the title label.
 */
#include "reports/layouts/uqrLayoutGuias.h"

namespace layout {

void PreparaPagina(TqrTemplate &Layout, const TCabecalhoLayout &Cabecalho)
{
    Layout.ReportTitle = Cabecalho.TituloRelatorio;
    Layout.PageLayout.setOrientation(Cabecalho.Orientacao);
    Layout.qrlTitulo->Caption = Cabecalho.Titulo;
    Layout.qrlTitulo->Width = Layout.BandWidth();
}

void ConstroiCabecalho(TqrTemplate &Layout, const TCabecalhoLayout &Cabecalho, bool ComCaixa2)
{
    TqrBand *cabecalho = Layout.qrCabecalho;
    const int w = Layout.BandWidth();
    const int th = Layout.TextHeight();
    int topo = Layout.qrlTitulo->Top + Layout.qrlTitulo->Height + 2;
    for (int k = 0; k < Cabecalho.Linhas.size(); ++k) {
        // Only the first line gets a fixed name; the others pass an empty one.
        TqrLabel *linha = Layout.AddLabel(cabecalho, k == 0 ? QStringLiteral("QRLabel1") : QString(),
                                          Cabecalho.Linhas.at(k), 0, topo, w);
        linha->Alignment = Qt::AlignHCenter;
        linha->Font.setBold(true);
        topo += th + 2;
    }
    if (!ComCaixa2) return;
    const QString legenda = QStringLiteral("2 - Nº Guia no Prestador");
    const int largura = Layout.TextWidth(legenda, true);
    const int valor = 160;
    // Box 2 is placed from the right edge: with w = 1000, a caption of 150 and a margin of 5, the
    // value starts at 840 and the caption at 685.
    TqrLabel *rotulo = Layout.AddLabel(cabecalho, QStringLiteral("qrlNroGuiaPrestador"), legenda,
                                       w - valor - largura - Layout.Margin(), 50, largura);
    rotulo->Font.setBold(true);
    TqrLabel *campo2 = Layout.AddLabel(cabecalho, QStringLiteral("Campo2"), QString(), w - valor, 50, valor);
    campo2->Font.setBold(true);
    campo2->Hint = rotulo->Name();
}

} // namespace layout
