// The data loop of a layout and its cutting into pages.

#include "platform/Errors.h"
#include "reports/uqrFontes.h"
#include "reports/uqrTemplate.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <exception>
#include <future>
#include <thread>
#include <limits>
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
    // Takes the bands and starts the data loop (QuickRepBeforePrint).
    void Inicia();
    // Goes on until Alvo pages are closed or the records end; it stops only
    // between two band instances, so the layout's handlers see the calls a
    // run straight through makes.
    void Continua(size_t Alvo);
    bool Terminou() const { return FTerminou; }
    const TqrPreparedReport &Paginas() const { return Out; }

private:
    // A control with its kind worked out once for the run.
    struct Peca {
        const TqrControl *Control = nullptr;
        TqrLabel *Label = nullptr;
        TqrMemo *Memo = nullptr;
        const TqrImage *Imagem = nullptr;
        const TqrSysData *Sistema = nullptr;
        // The place of its font and picture in the run's resources, with
        // what they stand for: a layout may change them between instances.
        mutable int Fonte = -1;
        mutable QFont FonteVista;
        mutable int Figura = -1;
        mutable qint64 FiguraVista = 0;
        int Nome = -1;   // in the run's resources
    };
    struct Banda {
        TqrBand *Band;
        std::vector<Peca> Pecas;       // printable, in creation order
        std::vector<TqrLabel *> Labels;   // every value of the band (memos apart)
        std::vector<TqrMemo *> Memos;
        bool Estica = false;
        int Nome = -1;   // in the run's resources
    };
    // The values of a band at one moment.
    struct Estado {
        std::vector<QString> Captions;
        std::vector<QStringList> Linhas;
    };

    Banda &DaBanda(const TqrBand *Band);
    static Estado Guarda(const Banda &b);
    static void Repoe(const Banda &b, const Estado &e);
    static void Declarado(const Banda &b);
    // Appends the band's items to Destino at Origem; answers the height.
    int Monta(const Banda &b, int Pagina, std::vector<TqrPageItem> &Destino, QPoint Origem);
    void Coloca(const Banda &b);
    void NovaPagina();
    void FechaPagina();
    // The summary and the last page, once the records have ended.
    void Encerra();
    int Limite() const;
    const QFontMetricsF &Metricas(int Fonte);
    int IndiceFonte(const Peca &p);
    int IndiceFigura(const Peca &p);
    int IndiceNome(const QString &Nome);

    TqrTemplate &R;
    TqrPreparedReport Out;
    std::vector<Banda> Bandas;
    std::optional<TqrPage> Pagina;
    QRect Area;
    QSize Folha;
    int Y = 0;
    int TopoConteudo = 0;
    bool SoCabecalho = true;
    size_t ItensPorPagina = 64;
    QDateTime Carimbo;
    QString CarimboTexto;
    std::vector<std::optional<QFontMetricsF>> FMetricas;   // by font index
    std::shared_ptr<TqrPageResources> Recursos = std::make_shared<TqrPageResources>();

    // Where the loop stands between two calls of Continua.
    std::vector<const Banda *> FPorRegistro;   // refilled for every record
    std::vector<const Banda *> FSubDetalhes;
    std::vector<Estado> FDoRegistro;           // each sub-detail's values as its record left them
    int FRegistro = 0;
    size_t FSub = 0;       // the sub-detail band printing its rows
    int FLinha = 0;        // its next row
    bool FNoRegistro = false;   // a record is under way (its detail placed)
    bool FTerminou = false;
};

TqrPreparedReport TqrTemplate::Prepare()
{
    Build();
    return TqrPaginador(*this).Run();
}

TqrPaginacao::TqrPaginacao(TqrTemplate &Layout) : F(std::make_unique<TqrPaginador>(Layout))
{
    Layout.Build();
    F->Inicia();
}

TqrPaginacao::~TqrPaginacao() = default;

const TqrPreparedReport &TqrPaginacao::Report() const { return F->Paginas(); }

bool TqrPaginacao::Terminada() const { return F->Terminou(); }

void TqrPaginacao::Garante(int Paginas)
{
    if (FFalha) std::rethrow_exception(FFalha);
    if (F->Terminou()) return;
    try {
        F->Continua(size_t(std::max(0, Paginas)));
    } catch (const std::exception &e) {
        // The loop is left half-way: it cannot go on.
        FFalha = std::current_exception();
        const auto *v = dynamic_cast<const EVelmorante *>(&e);
        FMotivo = v ? v->message() : QString::fromLocal8Bit(e.what());
        throw;
    }
}

std::vector<TqrPreparedReport> TqrTemplate::PrepareAll(const std::vector<TqrTemplate *> &Layouts)
{
    // Controls, names and fonts are made on the caller's thread; the loops
    // only fill and measure them.
    for (TqrTemplate *layout : Layouts) layout->Build();
    const size_t nucleos = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::future<TqrPreparedReport>> outros;
    for (size_t i = 1; i < Layouts.size(); ++i)
        outros.push_back(std::async(i < nucleos ? std::launch::async : std::launch::deferred,
                                    [layout = Layouts[i]] { return TqrPaginador(*layout).Run(); }));
    std::vector<TqrPreparedReport> out;
    out.reserve(Layouts.size());
    std::exception_ptr falha;
    if (!Layouts.empty()) {
        try {
            out.push_back(TqrPaginador(*Layouts.front()).Run());
        } catch (...) {
            falha = std::current_exception();
        }
    }
    for (auto &outro : outros) {
        try {
            TqrPreparedReport r = outro.get();
            if (!falha) out.push_back(std::move(r));
        } catch (...) {
            if (!falha) falha = std::current_exception();
        }
    }
    if (falha) std::rethrow_exception(falha);
    return out;
}

TqrPaginador::Banda &TqrPaginador::DaBanda(const TqrBand *Band)
{
    for (Banda &b : Bandas)
        if (b.Band == Band) return b;
    throw EVelmorante(QStringLiteral("Banda de outro relatório"));
}

TqrPaginador::Estado TqrPaginador::Guarda(const Banda &b)
{
    Estado e;
    e.Captions.reserve(b.Labels.size());
    for (const TqrLabel *l : b.Labels) e.Captions.push_back(l->Caption);
    e.Linhas.reserve(b.Memos.size());
    for (const TqrMemo *m : b.Memos) e.Linhas.push_back(m->Lines);
    return e;
}

namespace {

// Most values a band instance did not write still hold the text they are
// put back to: the copy is skipped for them (it is a counter update each).
void Atribui(QString &Destino, const QString &Origem)
{
    if (Destino.constData() != Origem.constData() || Destino.size() != Origem.size() ||
        Destino.isNull() != Origem.isNull())
        Destino = Origem;
}

void Atribui(QStringList &Destino, const QStringList &Origem)
{
    if (!Destino.isSharedWith(Origem)) Destino = Origem;
}

} // namespace

void TqrPaginador::Repoe(const Banda &b, const Estado &e)
{
    for (size_t i = 0; i < b.Labels.size(); ++i) Atribui(b.Labels[i]->Caption, e.Captions[i]);
    for (size_t i = 0; i < b.Memos.size(); ++i) Atribui(b.Memos[i]->Lines, e.Linhas[i]);
}

void TqrPaginador::Declarado(const Banda &b)
{
    for (TqrLabel *l : b.Labels) Atribui(l->Caption, l->FCaptionDeclarada);
    for (TqrMemo *m : b.Memos) Atribui(m->Lines, m->FLinhasDeclaradas);
}

const QFontMetricsF &TqrPaginador::Metricas(int Fonte)
{
    if (size_t(Fonte) >= FMetricas.size()) FMetricas.resize(size_t(Fonte) + 1);
    std::optional<QFontMetricsF> &m = FMetricas[size_t(Fonte)];
    if (!m) m.emplace(Recursos->Fonts[size_t(Fonte)], TqrFontes::Dispositivo96());
    return *m;
}

int TqrPaginador::IndiceFonte(const Peca &p)
{
    const QFont &f = p.Label->Font;
    const auto igual = [&f](const QFont &g) { return g == f && g.resolveMask() == f.resolveMask(); };
    if (p.Fonte >= 0 && p.FonteVista.isCopyOf(f) && p.FonteVista.resolveMask() == f.resolveMask()) return p.Fonte;
    std::vector<QFont> &fontes = Recursos->Fonts;
    const auto it = std::find_if(fontes.begin(), fontes.end(), igual);
    p.Fonte = int(it - fontes.begin());
    if (it == fontes.end()) fontes.push_back(f);
    p.FonteVista = f;
    return p.Fonte;
}

int TqrPaginador::IndiceFigura(const Peca &p)
{
    const QImage &figura = p.Imagem->Picture;
    if (p.Figura >= 0 && p.FiguraVista == figura.cacheKey()) return p.Figura;
    Recursos->Pictures.push_back(figura);
    p.Figura = int(Recursos->Pictures.size()) - 1;
    p.FiguraVista = figura.cacheKey();
    return p.Figura;
}

// Each band and control is taken once, and a layout's names are unique.
int TqrPaginador::IndiceNome(const QString &Nome)
{
    Recursos->Names.push_back(Nome);
    return int(Recursos->Names.size()) - 1;
}

TqrPreparedReport TqrPaginador::Run()
{
    Inicia();
    Continua(std::numeric_limits<size_t>::max());
    return std::move(Out);
}

void TqrPaginador::Inicia()
{
    Out.Title = R.ReportTitle;
    Out.Layout = R.PageLayout;
    Area = R.PrintableRect();
    Folha = R.PageSize();
    Carimbo = R.FPrintDateTime.isValid() ? R.FPrintDateTime : QDateTime::currentDateTime();
    CarimboTexto = Carimbo.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));

    for (TqrBand *band : R.FBandOrder) {
        Banda b{band, {}, {}, {}, false, IndiceNome(band->Name())};
        for (TqrControl *control : band->Controls()) {
            Peca peca;
            peca.Control = control;
            peca.Nome = IndiceNome(control->Name());
            peca.Imagem = dynamic_cast<const TqrImage *>(control);
            peca.Label = dynamic_cast<TqrLabel *>(control);
            peca.Memo = dynamic_cast<TqrMemo *>(control);
            peca.Sistema = dynamic_cast<const TqrSysData *>(control);
            if (peca.Memo) b.Memos.push_back(peca.Memo);
            else if (peca.Label) b.Labels.push_back(peca.Label);
            if (!control->Printable) continue;
            if (peca.Label && peca.Label->AutoStretch) b.Estica = true;
            b.Pecas.push_back(peca);
        }
        Bandas.push_back(std::move(b));
    }
    for (const Banda &b : Bandas) {
        const TqrBandType t = b.Band->BandType();
        if (t == TqrBandType::rbSubDetail) FSubDetalhes.push_back(&b);
        if (t == TqrBandType::rbDetail || t == TqrBandType::rbSubDetail || t == TqrBandType::rbPageHeader)
            FPorRegistro.push_back(&b);
    }
    FDoRegistro.resize(Bandas.size());
    R.QuickRepBeforePrint();
}

void TqrPaginador::Continua(size_t Alvo)
{
    const auto bastam = [&] { return Out.Pages.size() >= Alvo; };
    while (!FTerminou && !bastam()) {
        if (!FNoRegistro) {
            if (FRegistro > MaxInstancias)
                throw EVelmorante(QStringLiteral("O relatório \"%1\" não terminou seus registros").arg(R.ReportTitle));
            const Banda &cabecalho = DaBanda(R.qrCabecalho);
            const Estado cabecalhoAnterior = Guarda(cabecalho);
            for (const Banda *b : FPorRegistro) Declarado(*b);
            bool more = FRegistro == 0;
            R.QuickRepNeedData(more);
            if (!more) {
                // The pages still to come (summary) keep the last record's header.
                Repoe(cabecalho, cabecalhoAnterior);
                Encerra();
                return;
            }
            for (const Banda *b : FSubDetalhes) FDoRegistro[size_t(b - Bandas.data())] = Guarda(*b);
            FNoRegistro = true;
            FSub = 0;
            FLinha = 0;
            if (R.qrDetalhe->Enabled) {
                if (R.qrDetalhe->OnBeforePrint) R.qrDetalhe->OnBeforePrint();
                if (R.qrDetalhe->ForceNewPage && Pagina && !SoCabecalho) NovaPagina();
                Coloca(DaBanda(R.qrDetalhe));
                if (bastam()) return;
            }
        }
        while (FSub < FSubDetalhes.size()) {
            const Banda *b = FSubDetalhes[FSub];
            TqrBand *band = b->Band;
            if (!band->Enabled) {
                ++FSub;
                FLinha = 0;
                continue;
            }
            if (FLinha > MaxInstancias)
                throw EVelmorante(
                    QStringLiteral("A banda %1 do relatório \"%2\" não terminou").arg(band->Name(), R.ReportTitle));
            Repoe(*b, FDoRegistro[size_t(b - Bandas.data())]);
            bool moreRows = FLinha == 0;
            if (band->OnNeedData) band->OnNeedData(moreRows);
            if (!moreRows) {
                ++FSub;
                FLinha = 0;
                continue;
            }
            ++FLinha;
            if (band->OnBeforePrint) band->OnBeforePrint();
            if (band->ForceNewPage && Pagina && !SoCabecalho) NovaPagina();
            Coloca(*b);
            if (bastam()) return;
        }
        FNoRegistro = false;
        ++FRegistro;
    }
}

void TqrPaginador::Encerra()
{
    FTerminou = true;
    if (R.qrSummary->Enabled && R.qrSummary->Height > 0) {
        if (!Pagina) NovaPagina();
        std::vector<TqrPageItem> resumo;
        int altura = Monta(DaBanda(R.qrSummary), int(Out.Pages.size()) + 1, resumo, QPoint(Area.left(), 0));
        if (Y + altura > Limite()) {
            NovaPagina();
            resumo.clear();
            altura = Monta(DaBanda(R.qrSummary), int(Out.Pages.size()) + 1, resumo, QPoint(Area.left(), 0));
        }
        // Aligned to the bottom of the page, over the footer.
        const int topo = std::max(Y, Limite() - altura);
        for (TqrPageItem &item : resumo) {
            item.Rect.translate(0, topo);
            Pagina->Items.push_back(std::move(item));
        }
        Y = topo + altura;
    }
    if (!Pagina) NovaPagina();
    FechaPagina();
}

int TqrPaginador::Limite() const
{
    return Area.top() + Area.height() - (R.qrRodape->Enabled ? R.qrRodape->Height : 0);
}

int TqrPaginador::Monta(const Banda &b, int NumeroPagina, std::vector<TqrPageItem> &Destino, QPoint Origem)
{
    int altura = b.Band->Height;
    const size_t inicio = Destino.size();
    std::vector<int> cresce(b.Estica ? b.Pecas.size() : 0, 0);
    for (size_t i = 0; i < b.Pecas.size(); ++i) {
        const Peca &peca = b.Pecas[i];
        const TqrControl *control = peca.Control;
        TqrPageItem &item = Destino.emplace_back(
            peca.Imagem ? TqrPageItem::ImageItem : TqrPageItem::TextItem,
            QRect(control->Left + Origem.x(), control->Top + Origem.y(), control->Width, control->Height),
            peca.Nome, b.Nome);
        item.Transparent = control->Transparent;
        item.Color = control->Color;
        item.Frame = control->Frame;
        if (peca.Imagem) {
            item.PictureIndex = IndiceFigura(peca);
            continue;
        }
        if (!peca.Label) continue;
        const TqrLabel *label = peca.Label;
        QString text = peca.Memo ? peca.Memo->PrintText() : label->Caption;
        if (peca.Sistema)
            text = peca.Sistema->Text +
                   (peca.Sistema->Data == TqrSysData::qrsPageNumber ? QString::number(NumeroPagina) : CarimboTexto);
        if (label->OnPrint) label->OnPrint(*peca.Label, text);
        item.FontIndex = IndiceFonte(peca);
        item.Alignment = label->Alignment;
        item.WordWrap = label->WordWrap;
        // A memo's blank lines hold its caption: an empty memo keeps the
        // height its lines take, never shrinking under its caption.
        if (label->AutoStretch && (peca.Memo ? !text.isEmpty() : !text.trimmed().isEmpty())) {
            const QFontMetricsF &metrics = Metricas(item.FontIndex);
            const bool umaLinha = !text.contains(QLatin1Char('\n')) && metrics.horizontalAdvance(text) <= label->Width;
            if (!umaLinha) {
                const int flags = int(Qt::AlignLeft | Qt::AlignTop) | (label->WordWrap ? int(Qt::TextWordWrap) : 0);
                const QRectF needed = metrics.boundingRect(QRectF(0, 0, std::max(1, label->Width), 1e6), flags, text);
                cresce[i] = std::max(0, int(std::ceil(needed.height())) - label->Height);
            }
        }
        item.Text = std::move(text);
    }
    if (!b.Estica || std::all_of(cresce.begin(), cresce.end(), [](int c) { return c == 0; })) return altura;

    // A control that grows pushes down what lies under it in its own column
    // (the two overlap side to side), and the band.
    std::vector<size_t> ordem(b.Pecas.size());
    for (size_t i = 0; i < ordem.size(); ++i) ordem[i] = i;
    std::stable_sort(ordem.begin(), ordem.end(),
                     [&](size_t x, size_t y) { return b.Pecas[x].Control->Top < b.Pecas[y].Control->Top; });
    std::vector<int> desce(b.Pecas.size(), 0);
    int crescimento = 0;
    for (size_t idx : ordem) {
        const TqrControl *c = b.Pecas[idx].Control;
        int d = 0;
        for (size_t outro : ordem) {
            const TqrControl *s = b.Pecas[outro].Control;
            const bool mesmaColuna = s->Left < c->Left + c->Width && c->Left < s->Left + s->Width;
            if (outro != idx && cresce[outro] > 0 && mesmaColuna && s->Bottom() <= c->Top)
                d = std::max(d, desce[outro] + cresce[outro]);
        }
        desce[idx] = d;
        crescimento = std::max(crescimento, d + cresce[idx]);
    }
    for (size_t i = 0; i < b.Pecas.size(); ++i) {
        QRect &r = Destino[inicio + i].Rect;
        r.translate(0, desce[i]);
        r.setHeight(r.height() + cresce[i]);
    }
    return altura + crescimento;
}

void TqrPaginador::NovaPagina()
{
    if (Pagina) FechaPagina();
    Pagina.emplace();
    Pagina->Size = Folha;
    Pagina->Resources = Recursos;
    Pagina->Items.reserve(ItensPorPagina);
    Y = Area.top();
    SoCabecalho = true;
    const TqrBand *cabecalho = R.qrCabecalho;
    if (cabecalho->Enabled && cabecalho->Height > 0) {
        if (cabecalho->OnBeforePrint) cabecalho->OnBeforePrint();
        Y += Monta(DaBanda(cabecalho), int(Out.Pages.size()) + 1, Pagina->Items, QPoint(Area.left(), Y));
    }
    TopoConteudo = Y;
}

void TqrPaginador::FechaPagina()
{
    const TqrBand *rodape = R.qrRodape;
    if (rodape->Enabled && rodape->Height > 0) {
        const int topo = Area.top() + Area.height() - rodape->Height;
        Monta(DaBanda(rodape), int(Out.Pages.size()) + 1, Pagina->Items, QPoint(Area.left(), topo));
    }
    ItensPorPagina = std::max(ItensPorPagina, Pagina->Items.size());
    Out.Pages.push_back(std::move(*Pagina));
    Pagina.reset();
}

void TqrPaginador::Coloca(const Banda &b)
{
    if (b.Band->Height <= 0) return;
    if (!Pagina) NovaPagina();
    const size_t inicio = Pagina->Items.size();
    int altura = Monta(b, int(Out.Pages.size()) + 1, Pagina->Items, QPoint(Area.left(), Y));
    // A band that does not fit goes to the next page; one taller than a
    // whole page is printed where it starts and cut by the sheet.
    if (Y + altura > Limite() && Y > TopoConteudo) {
        Pagina->Items.erase(Pagina->Items.begin() + qsizetype(inicio), Pagina->Items.end());
        NovaPagina();
        altura = Monta(b, int(Out.Pages.size()) + 1, Pagina->Items, QPoint(Area.left(), Y));
    }
    Y += altura;
    SoCabecalho = false;
}
