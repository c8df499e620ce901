// The data loop of a layout and its cutting into pages.

#include "platform/Errors.h"
#include "reports/uqrFontes.h"
#include "reports/uqrTemplate.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {


// A band of rows that never answers "no more data" is a fault of its
// layout; the run stops with a message instead of filling the memory.
constexpr int MaxInstancias = 200000;

} // namespace

class TqrPaginador {
public:
    explicit TqrPaginador(TqrTemplate &Report) : R(Report) {}

    TqrPreparedReport Run();

private:
    struct Instancia {
        std::vector<TqrPageItem> Items;   // band coordinates
        int Height = 0;
    };
    using Captions = QHash<const TqrControl *, QStringList>;

    Instancia Monta(const TqrBand *Band, int Pagina) const;
    void Coloca(const TqrBand *Band);
    void NovaPagina();
    void FechaPagina();
    Captions Guarda(const std::vector<TqrBand *> &Bands) const;
    static void Repoe(const Captions &Saved);

    TqrTemplate &R;
    TqrPreparedReport Out;
    std::optional<TqrPage> Pagina;
    QRect Area;
    int Y = 0;
    int TopoConteudo = 0;
    bool SoCabecalho = true;
    QDateTime Carimbo;
};

TqrPreparedReport TqrTemplate::Prepare()
{
    Build();
    return TqrPaginador(*this).Run();
}

TqrPaginador::Captions TqrPaginador::Guarda(const std::vector<TqrBand *> &Bands) const
{
    Captions saved;
    for (const TqrBand *band : Bands)
        for (const TqrControl *control : band->Controls()) {
            if (auto *memo = dynamic_cast<const TqrMemo *>(control))
                saved.insert(control, memo->Lines);
            else if (auto *label = dynamic_cast<const TqrLabel *>(control))
                saved.insert(control, QStringList{label->Caption});
        }
    return saved;
}

void TqrPaginador::Repoe(const Captions &Saved)
{
    for (auto it = Saved.cbegin(); it != Saved.cend(); ++it) {
        auto *control = const_cast<TqrControl *>(it.key());
        if (auto *memo = dynamic_cast<TqrMemo *>(control))
            memo->Lines = it.value();
        else
            static_cast<TqrLabel *>(control)->Caption = it.value().value(0);
    }
}

TqrPreparedReport TqrPaginador::Run()
{
    Out.Title = R.ReportTitle;
    Out.Layout = R.PageLayout;
    Area = R.PrintableRect();
    Carimbo = R.FPrintDateTime.isValid() ? R.FPrintDateTime : QDateTime::currentDateTime();

    std::vector<TqrBand *> porRegistro;   // filled again for every record
    std::vector<TqrBand *> subDetalhes;
    for (TqrBand *band : R.FBandOrder) {
        if (band->BandType() == TqrBandType::rbSubDetail) subDetalhes.push_back(band);
        if (band->BandType() == TqrBandType::rbDetail || band->BandType() == TqrBandType::rbSubDetail ||
            band->BandType() == TqrBandType::rbPageHeader)
            porRegistro.push_back(band);
    }

    R.QuickRepBeforePrint();
    for (int registro = 0;; ++registro) {
        if (registro > MaxInstancias)
            throw EVelmorante(QStringLiteral("O relatório \"%1\" não terminou seus registros").arg(R.ReportTitle));
        const Captions anterior = Guarda(porRegistro);
        for (const TqrBand *band : porRegistro) R.RestoreDeclared(band);
        bool more = registro == 0;
        R.QuickRepNeedData(more);
        if (!more) {
            // The pages still to come (summary) keep the last record's header.
            Repoe(anterior);
            break;
        }
        const Captions doRegistro = Guarda(porRegistro);
        if (R.qrDetalhe->Enabled) {
            if (R.qrDetalhe->OnBeforePrint) R.qrDetalhe->OnBeforePrint();
            if (R.qrDetalhe->ForceNewPage && Pagina && !SoCabecalho) NovaPagina();
            Coloca(R.qrDetalhe);
        }
        for (TqrBand *band : subDetalhes) {
            if (!band->Enabled) continue;
            Captions daBanda;
            for (auto it = doRegistro.cbegin(); it != doRegistro.cend(); ++it)
                if (it.key()->Parent() == band) daBanda.insert(it.key(), it.value());
            for (int linha = 0;; ++linha) {
                if (linha > MaxInstancias)
                    throw EVelmorante(
                        QStringLiteral("A banda %1 do relatório \"%2\" não terminou").arg(band->Name(), R.ReportTitle));
                Repoe(daBanda);
                bool moreRows = linha == 0;
                if (band->OnNeedData) band->OnNeedData(moreRows);
                if (!moreRows) break;
                if (band->OnBeforePrint) band->OnBeforePrint();
                if (band->ForceNewPage && Pagina && !SoCabecalho) NovaPagina();
                Coloca(band);
            }
        }
    }

    if (R.qrSummary->Enabled && R.qrSummary->Height > 0) {
        const Instancia resumo = Monta(R.qrSummary, 0);
        if (!Pagina) NovaPagina();
        const int limite = Area.top() + Area.height() - (R.qrRodape->Enabled ? R.qrRodape->Height : 0);
        if (Y + resumo.Height > limite) NovaPagina();
        // Aligned to the bottom of the page, over the footer.
        const int topo = std::max(Y, limite - resumo.Height);
        for (TqrPageItem item : resumo.Items) {
            item.Rect.translate(Area.left(), topo);
            Pagina->Items.push_back(std::move(item));
        }
        Y = topo + resumo.Height;
    }
    if (!Pagina) NovaPagina();
    FechaPagina();
    return std::move(Out);
}

TqrPaginador::Instancia TqrPaginador::Monta(const TqrBand *Band, int NumeroPagina) const
{
    Instancia inst;
    inst.Height = Band->Height;
    struct Peca {
        const TqrControl *Control;
        TqrPageItem Item;
        int Cresce = 0;
    };
    std::vector<Peca> pecas;
    for (const TqrControl *control : Band->Controls()) {
        if (!control->Printable) continue;
        Peca peca{control, {}, 0};
        TqrPageItem &item = peca.Item;
        item.Rect = QRect(control->Left, control->Top, control->Width, control->Height);
        item.Name = control->Name();
        item.Band = Band->Name();
        item.Transparent = control->Transparent;
        item.Color = control->Color;
        item.Frame = control->Frame;
        if (auto *image = dynamic_cast<const TqrImage *>(control)) {
            item.ItemKind = TqrPageItem::ImageItem;
            item.Picture = image->Picture;
        } else if (auto *label = dynamic_cast<const TqrLabel *>(control)) {
            QString text = label->PrintText();
            if (auto *sys = dynamic_cast<const TqrSysData *>(control))
                text = sys->Text + (sys->Data == TqrSysData::qrsPageNumber
                                        ? QString::number(NumeroPagina)
                                        : Carimbo.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
            if (label->OnPrint) label->OnPrint(const_cast<TqrLabel &>(*label), text);
            item.Text = text;
            item.Font = label->Font;
            item.Alignment = label->Alignment;
            item.WordWrap = label->WordWrap;
            if (label->AutoStretch) {
                const QFontMetricsF metrics(label->Font, TqrFontes::Dispositivo96());
                const int flags = int(Qt::AlignLeft | Qt::AlignTop) | (label->WordWrap ? int(Qt::TextWordWrap) : 0);
                const QRectF needed =
                    metrics.boundingRect(QRectF(0, 0, std::max(1, label->Width), 1e6), flags, text);
                peca.Cresce = std::max(0, int(std::ceil(needed.height())) - label->Height);
            }
        }
        pecas.push_back(std::move(peca));
    }
    // A control that grows pushes down what lies under it, and the band.
    std::vector<size_t> ordem(pecas.size());
    for (size_t i = 0; i < ordem.size(); ++i) ordem[i] = i;
    std::stable_sort(ordem.begin(), ordem.end(),
                     [&](size_t a, size_t b) { return pecas[a].Control->Top < pecas[b].Control->Top; });
    std::vector<int> desce(pecas.size(), 0);
    int crescimento = 0;
    for (size_t idx : ordem) {
        const TqrControl *c = pecas[idx].Control;
        int d = 0;
        for (size_t outro : ordem) {
            const TqrControl *s = pecas[outro].Control;
            if (outro != idx && pecas[outro].Cresce > 0 && s->Bottom() <= c->Top)
                d = std::max(d, desce[outro] + pecas[outro].Cresce);
        }
        desce[idx] = d;
        crescimento = std::max(crescimento, d + pecas[idx].Cresce);
    }
    for (size_t i = 0; i < pecas.size(); ++i) {
        TqrPageItem item = std::move(pecas[i].Item);
        item.Rect.translate(0, desce[i]);
        item.Rect.setHeight(item.Rect.height() + pecas[i].Cresce);
        inst.Items.push_back(std::move(item));
    }
    inst.Height += crescimento;
    return inst;
}

void TqrPaginador::NovaPagina()
{
    if (Pagina) FechaPagina();
    Pagina.emplace();
    Pagina->Size = R.PageSize();
    Y = Area.top();
    SoCabecalho = true;
    const TqrBand *cabecalho = R.qrCabecalho;
    if (cabecalho->Enabled && cabecalho->Height > 0) {
        if (cabecalho->OnBeforePrint) cabecalho->OnBeforePrint();
        Instancia inst = Monta(cabecalho, int(Out.Pages.size()) + 1);
        for (TqrPageItem &item : inst.Items) {
            item.Rect.translate(Area.left(), Y);
            Pagina->Items.push_back(std::move(item));
        }
        Y += inst.Height;
    }
    TopoConteudo = Y;
}

void TqrPaginador::FechaPagina()
{
    const TqrBand *rodape = R.qrRodape;
    if (rodape->Enabled && rodape->Height > 0) {
        Instancia inst = Monta(rodape, int(Out.Pages.size()) + 1);
        const int topo = Area.top() + Area.height() - rodape->Height;
        for (TqrPageItem &item : inst.Items) {
            item.Rect.translate(Area.left(), topo);
            Pagina->Items.push_back(std::move(item));
        }
    }
    Out.Pages.push_back(std::move(*Pagina));
    Pagina.reset();
}

void TqrPaginador::Coloca(const TqrBand *Band)
{
    if (Band->Height <= 0) return;
    if (!Pagina) NovaPagina();
    Instancia inst = Monta(Band, int(Out.Pages.size()) + 1);
    const int limite = Area.top() + Area.height() - (R.qrRodape->Enabled ? R.qrRodape->Height : 0);
    // A band that does not fit goes to the next page; one taller than a
    // whole page is printed where it starts and cut by the sheet.
    if (Y + inst.Height > limite && Y > TopoConteudo) {
        NovaPagina();
        inst = Monta(Band, int(Out.Pages.size()) + 1);
    }
    for (TqrPageItem &item : inst.Items) {
        item.Rect.translate(Area.left(), Y);
        Pagina->Items.push_back(std::move(item));
    }
    Y += inst.Height;
    SoCabecalho = false;
}
