#pragma once
// The report layout engine of every printed TISS form.
//
// How a layout is declared: derive from TqrTemplate, set ReportTitle and the
// title caption (qrlTitulo) in the constructor, and override BuildLayout,
// which places the controls once on the bands with the cursor helpers
// (ResetPosition, AddSectionTitle, NewLine, AddBox, AddMemoBox,
// AddColumnHeader, AddDetailField, FitBand, BuildPageFooter); a band of rows
// is added with AddSubDetail, in print order. A box whose caption starts with
// a field number gets the value label "Campo"+number. Data is bound apart
// from the declaration: QuickRepBeforePrint resets the layout's own cursors,
// QuickRepNeedData moves to the next record (a guide) and writes the detail
// and header values with SetValue, and each sub-detail band's OnNeedData
// writes its values and answers MoreData (a band whose handler leaves the
// answer alone prints once per record, a list band answers "index below
// count"). Before every record and every band instance the engine puts each
// value back to its declared caption, so a value never leaks from one guide
// or row into the next. Prepare runs the loop into pages (TqrPreparedReport),
// TqrPaginacao runs it a few pages at a time (the viewer), and TqrRenderer
// draws them on the screen, a printer or a PDF. Geometry is
// in the report's 96-dpi pixels; the page is A4 landscape, 10 mm margins,
// Liberation Sans 7 pt.

#include "reports/uqrPaginas.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPageLayout>
#include <array>
#include <climits>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

class TqrBand;
class TqrPaginador;
class TqrTemplate;

class TqrControl {
public:
    virtual ~TqrControl() = default;
    TqrBand *Parent() const { return FParent; }
    const QString &Name() const { return FName; }
    int Right() const { return Left + Width; }
    int Bottom() const { return Top + Height; }

    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    // A control that is not printable takes no part in measures nor pages.
    bool Printable = true;
    unsigned Frame = frNone;
    QColor Color = Qt::white;
    bool Transparent = false;
    QString Hint;
    TqrControl *TagControl = nullptr;

private:
    friend class TqrTemplate;
    TqrBand *FParent = nullptr;
    QString FName;
};

class TqrLabel : public TqrControl {
public:
    // The text printed; the value labels are filled through it.
    QString Caption;
    Qt::Alignment Alignment = Qt::AlignLeft;
    QFont Font;
    bool WordWrap = false;
    // Grows downwards to hold its wrapped text; the band grows with it.
    bool AutoStretch = false;
    // Last word on the text printed for this instance (a tooth cell's rule).
    std::function<void(TqrLabel &Sender, QString &Text)> OnPrint;

    virtual QString PrintText() const { return Caption; }

private:
    friend class TqrTemplate;
    friend class TqrPaginador;
    QString FCaptionDeclarada;   // as built: what every record starts from
};

// A framed multi-line text; its lines are its caption.
class TqrMemo : public TqrLabel {
public:
    QStringList Lines;
    QString PrintText() const override { return Lines.join(QLatin1Char('\n')); }

private:
    friend class TqrTemplate;
    friend class TqrPaginador;
    QStringList FLinhasDeclaradas;
};

// Print date and time or page number after a fixed text.
class TqrSysData : public TqrLabel {
public:
    enum TData { qrsDateTime, qrsPageNumber };
    TData Data = qrsDateTime;
    QString Text;
};

class TqrImage : public TqrControl {
public:
    QImage Picture;
};

enum class TqrBandType { rbPageHeader, rbDetail, rbSubDetail, rbSummary, rbPageFooter };

class TqrBand {
public:
    const QString &Name() const { return FName; }
    TqrBandType BandType() const { return FType; }
    TqrTemplate *Report() const { return FReport; }
    int Width() const;
    // Its controls in creation order (owned by the layout).
    const std::vector<TqrControl *> &Controls() const { return FControls; }

    int Height = 20;
    // Starts a new page before it prints (unless the page holds only its
    // header); qrDetalhe has it, so each record begins on a page of its own.
    bool ForceNewPage = false;
    bool Enabled = true;
    // Sub-detail bands: asked before each print; MoreData comes in true on
    // the first call of a record and false afterwards.
    std::function<void(bool &MoreData)> OnNeedData;
    // Any band: once before each instance is placed.
    std::function<void()> OnBeforePrint;

private:
    friend class TqrTemplate;
    TqrTemplate *FReport = nullptr;
    QString FName;
    TqrBandType FType = TqrBandType::rbDetail;
    std::vector<TqrControl *> FControls;
};

// "Campo<n>", the name of a form's numbered field: set for every row of
// every page, so the names are made once.
QString CampoNumerado(int n);

class TqrTemplate {
public:
    TqrTemplate();
    virtual ~TqrTemplate();
    TqrTemplate(const TqrTemplate &) = delete;
    TqrTemplate &operator=(const TqrTemplate &) = delete;

    // BuildLayout then BuildSummary, once; every operation below that needs
    // the controls calls it first.
    void Build();
    bool Built() const { return FBuilt; }

    // Answers true when there is nothing to print (the viewer then hides the
    // tab); asked after Prepare.
    virtual bool isEmpty() { return false; }

    // Runs the data loop into pages.
    TqrPreparedReport Prepare();
    // Runs the data loops of several layouts at once, each on a thread of
    // its own (the first on the caller's): the layouts of a lot share only
    // the model they read. The first failure, in layout order, reaches the
    // caller once every loop has ended.
    static std::vector<TqrPreparedReport> PrepareAll(const std::vector<TqrTemplate *> &Layouts);
    // The print time of the page footer; the clock when not set.
    void SetPrintDateTime(const QDateTime &Value) { FPrintDateTime = Value; }

    QString ReportTitle;
    QPageLayout PageLayout;
    QFont ReportFont;

    // Bands and controls every layout has.
    TqrBand *qrCabecalho = nullptr;
    TqrBand *qrDetalhe = nullptr;
    TqrBand *qrSummary = nullptr;
    TqrBand *qrRodape = nullptr;
    TqrImage *qrLogomarca = nullptr;
    TqrLabel *qrlTitulo = nullptr;

    bool FDisplayPageFooter = false;
    bool FDisplaySummary = false;
    int FLine = 0;
    int FColumn = 0;

    // Geometry of the sheet and of the bands, in report pixels.
    QSize PageSize() const;
    QRect PrintableRect() const;
    int BandWidth() const { return PrintableRect().width(); }

    // Bands in print order: header, detail, the sub-details, summary, footer.
    const std::vector<TqrBand *> &Bands() const { return FBandOrder; }
    TqrBand *AddSubDetail(const QString &Name);

    // Controls placed by hand (fixed designs such as the tooth chart). The
    // name must be unique in the layout; an empty name gets "qrl"+n.
    template <typename C>
    C *CreateControl(TqrBand *Band, const QString &Name = QString())
    {
        auto control = std::make_unique<C>();
        C *raw = control.get();
        if constexpr (std::is_base_of_v<TqrLabel, C>) raw->Font = ReportFont;
        Adopt(Band, std::move(control), Name);
        return raw;
    }
    TqrLabel *AddLabel(TqrBand *Band, const QString &Name, const QString &Caption, int Left, int Top,
                       int Width, int Height = -1);

    // Cursor and measures.
    int Margin() const;
    static int MaxInt2(int a, int b) { return a > b ? a : b; }
    void ResetPosition();
    void SetPosition(int Column, int Line);
    int BandBottom(TqrBand *Band) const;
    void NewLine(TqrBand *Band);
    int NextColumn(TqrBand *Band) const;
    void FitBand(TqrBand *Band);
    int TextWidth(const QString &Text, bool Bold = false, qreal PointSize = 0) const;
    int TextHeight(qreal PointSize = 0) const;

    // Building helpers; each returns the control the layout fills (the
    // value label, the memo, the header).
    TqrLabel *AddBox(TqrBand *Band, const QString &Caption, Qt::Alignment Alignment = Qt::AlignLeft,
                     const QColor &Color = Qt::white, int MinWidth = -1);
    TqrMemo *AddMemoBox(TqrBand *Band, const QString &Caption, Qt::Alignment Alignment = Qt::AlignLeft,
                        const QColor &Color = Qt::white, int MinWidth = -1);
    TqrLabel *AddColumnHeader(TqrBand *Band, const QString &Caption, Qt::Alignment Alignment = Qt::AlignLeft,
                              const QColor &Color = Qt::white, int MinWidth = -1);
    TqrLabel *AddDetailField(TqrBand *Band, const QString &Caption, Qt::Alignment Alignment = Qt::AlignLeft,
                             const QColor &Color = Qt::white, int MinWidth = -1);
    TqrLabel *AddBandField(TqrBand *Band, const QString &Caption, Qt::Alignment Alignment = Qt::AlignLeft,
                           const QColor &Color = Qt::white, int MinWidth = -1);
    TqrLabel *AddSectionTitle(TqrBand *Band, const QString &Title);
    TqrLabel *AddDetailLabel(TqrBand *Band, const QString &Caption, int MinWidth = -1);
    TqrLabel *AddDetailTitle(TqrBand *Band, const QString &Title);

    // Lookups by name, ignoring case; null when absent.
    TqrControl *FindAnyControl(const QString &ControlName) const;
    TqrLabel *LabelByName(const QString &FieldName) const;
    TqrMemo *MemoByName(const QString &FieldName) const;
    TqrLabel *BoxByName(const QString &FieldName) const;
    TqrBand *BandByName(const QString &BandName) const;
    // Writes a value label's caption (a memo's lines); a name the layout
    // did not place is a fault of the layout and raises EVelmorante.
    void SetValue(const QString &FieldName, const QString &Text);
    static QString FloatText(double x);

    // Page parts.
    void BuildPageFooter();
    void BuildSummary();
    void LoadLogomarca(const QString &RegistroANS);
    // The logo file of a register: "logomarcas", then "xsl", then the
    // program folder; empty when none exists or the register is not digits.
    static QString ArquivoLogomarca(const QString &RegistroANS);

    // The names the naming rules give.
    static QString CampoNumber(const QString &Caption);
    QString NomeCampo(const QString &Caption);
    QString NomeLabel();

protected:
    virtual void BuildLayout() = 0;
    // Before the data loop of every Prepare.
    virtual void QuickRepBeforePrint() {}
    // Before each record; MoreData comes in true on the first call only, so
    // a layout that does not override it prints its detail once.
    virtual void QuickRepNeedData(bool &MoreData) {}

private:
    friend class TqrPaginador;
    void Adopt(TqrBand *Band, std::unique_ptr<TqrControl> Control, const QString &Name);
    TqrBand *NewBand(const QString &Name, TqrBandType Type);
    void RegisterName(const QString &Name);
    TqrLabel *AddValueField(TqrBand *Band, const QString &Caption, Qt::Alignment Alignment,
                            const QColor &Color, int MinWidth, const QString &Name);
    // The metrics of the report font at a size and weight, made once: the
    // cursor helpers measure for every box they place.
    const QFontMetricsF &Metrics(qreal PointSize, bool Bold) const;

    bool FBuilt = false;
    bool FBuilding = false;
    QDateTime FPrintDateTime;
    std::vector<std::unique_ptr<TqrBand>> FBands;
    std::vector<TqrBand *> FBandOrder;
    std::vector<std::unique_ptr<TqrControl>> FControls;
    QHash<QString, TqrControl *> FNames;   // lower-case name
    QHash<QString, TqrControl *> FExatos;  // as written: the common lookup, without a lower-case copy
    int FUnnumbered = 0;
    int FProximoLabel = 1;   // no "qrl" name below it is free
    struct TMetricas {
        qreal PointSize;
        bool Bold;
        QFontMetricsF Metrics;
        QString Chave;   // the font's key, under which its widths are kept
    };
    const TMetricas &Medidas(qreal PointSize, bool Bold) const;
    // The fields SetValue found last, by the address of their name's text:
    // a row sets the same few names on every one of thousands of rows. The
    // name kept holds its text, so an address seen again is the same text.
    struct TCampoVisto {
        QString Nome;
        TqrLabel *Label = nullptr;
        TqrMemo *Memo = nullptr;
    };
    std::array<TCampoVisto, 16> FVistos;
    mutable QFont FFonteMedida;   // the report font the metrics were made from
    mutable std::vector<TMetricas> FMetricas;
};

// A layout's pages made as they are wanted (the viewer's tabs): the data
// loop stops once the pages asked for are closed, between two band
// instances, and goes on from there on the next call, so the pages are those
// Prepare gives. The layout must not run again while it lives.
class TqrPaginacao {
public:
    // Builds the layout and starts its loop (QuickRepBeforePrint), so
    // isEmpty can be asked at once.
    explicit TqrPaginacao(TqrTemplate &Layout);
    ~TqrPaginacao();
    TqrPaginacao(const TqrPaginacao &) = delete;
    TqrPaginacao &operator=(const TqrPaginacao &) = delete;

    // The pages closed so far; every page once Terminada.
    const TqrPreparedReport &Report() const;
    int Paginas() const { return Report().PageCount(); }
    bool Terminada() const;
    // Lays out until that many pages are closed or the records end. A
    // failure of the layout leaves the loop half-way: it is raised, and
    // raised again by every later call.
    void Garante(int Paginas);
    void Termina() { Garante(INT_MAX); }
    // The text of the failure that stopped the loop; empty while none did.
    const QString &Falha() const { return FMotivo; }

private:
    std::unique_ptr<TqrPaginador> F;
    std::exception_ptr FFalha;
    QString FMotivo;
};
