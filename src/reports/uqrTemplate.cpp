/*
 * Builds the layout of a report as bands holding named controls, and later takes the values that
 * go into them. The constructor makes the fixed bands and the header; Build then runs the layout
 * and the summary once and records the texts they declared. The Add helpers place controls at a
 * cursor (FColumn, FLine), size them from text measured at 96 dpi, and mostly move the cursor on
 * to the right. Every control passes through Adopt, which gives it a unique name, and SetValue
 * finds it again by that name. Changing ReportFont changes the measures, so it has to be settled
 * before controls are placed.
 */
#include "reports/uqrTemplate.h"

#include "platform/Errors.h"
#include "platform/Shell.h"
#include "reports/uqrFontes.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageSize>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace {

// Every measure is taken at 96 dpi, whatever the screen says.

QFont ComTamanho(QFont font, qreal PointSize, bool Bold)
{
    // A size of zero or less keeps the font's own size.
    if (PointSize > 0) font.setPointSizeF(PointSize);
    font.setBold(Bold);
    return font;
}

} // namespace

int TqrBand::Width() const { return FReport ? FReport->BandWidth() : 0; }

// The order matters: the fonts are registered before one is asked for, and the page layout and
// bands exist before the header controls that are sized and placed by them.
TqrTemplate::TqrTemplate()
{
    TqrFontes::Registra();
    PageLayout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10),
                             QPageLayout::Millimeter);
    ReportFont = TqrFontes::Sans(7);
    qrCabecalho = NewBand(QStringLiteral("qrCabecalho"), TqrBandType::rbPageHeader);
    qrCabecalho->Height = 69;
    qrDetalhe = NewBand(QStringLiteral("qrDetalhe"), TqrBandType::rbDetail);
    // Every record (a guide) begins on a page of its own.
    qrDetalhe->ForceNewPage = true;
    qrSummary = NewBand(QStringLiteral("qrSummary"), TqrBandType::rbSummary);
    qrRodape = NewBand(QStringLiteral("qrRodape"), TqrBandType::rbPageFooter);

    qrLogomarca = CreateControl<TqrImage>(qrCabecalho, QStringLiteral("qrLogomarca"));
    qrLogomarca->Left = 8;
    qrLogomarca->Top = 8;
    qrLogomarca->Width = 150;
    qrLogomarca->Height = 50;
    qrLogomarca->Transparent = true;
    qrlTitulo = CreateControl<TqrLabel>(qrCabecalho, QStringLiteral("qrlTitulo"));
    qrlTitulo->Font = TqrFontes::Sans(16, true);
    qrlTitulo->Alignment = Qt::AlignHCenter;
    qrlTitulo->Left = 0;
    qrlTitulo->Width = BandWidth();
    qrlTitulo->Top = 8;
    qrlTitulo->Height = TextHeight(16);
}

TqrTemplate::~TqrTemplate() = default;

// FBands owns the band, while FBandOrder holds plain pointers in layout order. With sub-details A
// and B added, the order is header, detail, A, B, summary, footer.
TqrBand *TqrTemplate::NewBand(const QString &Name, TqrBandType Type)
{
    auto band = std::make_unique<TqrBand>();
    band->FReport = this;
    band->FName = Name;
    band->FType = Type;
    TqrBand *raw = band.get();
    FBands.push_back(std::move(band));
    // Sub-details go after the detail and the ones before them.
    if (Type == TqrBandType::rbSubDetail) {
        auto at = std::find(FBandOrder.begin(), FBandOrder.end(), qrSummary);
        FBandOrder.insert(at, raw);
    } else {
        FBandOrder.push_back(raw);
    }
    return raw;
}

// Bands and controls share one set of names, compared without regard to case.
TqrBand *TqrTemplate::AddSubDetail(const QString &Name)
{
    if (BandByName(Name) || FindAnyControl(Name))
        throw EVelmorante(QStringLiteral("Nome repetido no relatório: %1").arg(Name));
    return NewBand(Name, TqrBandType::rbSubDetail);
}

void TqrTemplate::Build()
{
    // The second flag makes a call from inside BuildLayout return at once instead of building
    // again.
    if (FBuilt || FBuilding) return;
    FBuilding = true;
    // Cleared before BuildLayout so that the layout can turn them on; BuildSummary reads its flag
    // right after.
    FDisplayPageFooter = false;
    FDisplaySummary = false;
    BuildLayout();
    BuildSummary();
    FBuilding = false;
    FBuilt = true;
    // What each value shows before data reaches it.
    for (const auto &control : FControls) {
        if (auto *memo = dynamic_cast<TqrMemo *>(control.get())) memo->FLinhasDeclaradas = memo->Lines;
        if (auto *label = dynamic_cast<TqrLabel *>(control.get())) label->FCaptionDeclarada = label->Caption;
    }
}

// Only checks; the name is taken when Adopt enters it in the tables.
void TqrTemplate::RegisterName(const QString &Name)
{
    const QString key = Name.toLower();
    if (FNames.contains(key) || BandByName(Name))
        throw EVelmorante(QStringLiteral("Nome repetido no relatório: %1").arg(Name));
}

// Takes ownership of the control; the band and the name tables keep plain pointers to it. Both
// checks throw before anything is recorded, so a refused control leaves the template as it was,
// and is destroyed with the argument.
void TqrTemplate::Adopt(TqrBand *Band, std::unique_ptr<TqrControl> Control, const QString &Name)
{
    if (!Band || Band->FReport != this) throw EVelmorante(QStringLiteral("Banda de outro relatório"));
    const QString name = Name.isEmpty() ? NomeLabel() : Name;
    RegisterName(name);
    Control->FName = name;
    Control->FParent = Band;
    // Two tables: the lower-case one decides what counts as a repeated name, the exact one lets
    // FindAnyControl skip the case conversion.
    FNames.insert(name.toLower(), Control.get());
    FExatos.insert(name, Control.get());
    FVistos.fill({});   // a name may now find another control
    Band->FControls.push_back(Control.get());
    FControls.push_back(std::move(Control));
}

// Placed by the caller's coordinates; the cursor is neither read nor moved. A negative Height
// means one line of text.
TqrLabel *TqrTemplate::AddLabel(TqrBand *Band, const QString &Name, const QString &Caption, int Left, int Top,
                                int Width, int Height)
{
    auto *label = CreateControl<TqrLabel>(Band, Name);
    label->Caption = Caption;
    label->Left = Left;
    label->Top = Top;
    label->Width = Width;
    label->Height = Height < 0 ? TextHeight() : Height;
    label->Transparent = true;
    return label;
}

namespace {
// Rounds to the nearest pixel: 210 mm is 793.7, so 794, and 10 mm is 37.8, so 38.
int Pixels(qreal mm) { return int(std::lround(mm * 96.0 / 25.4)); }
} // namespace

QSize TqrTemplate::PageSize() const
{
    // The full rectangle follows the orientation, so landscape A4 gives 1123 x 794.
    const QRectF sheet = PageLayout.fullRect(QPageLayout::Millimeter);
    return QSize(Pixels(sheet.width()), Pixels(sheet.height()));
}

QRect TqrTemplate::PrintableRect() const
{
    const QMarginsF m = PageLayout.margins(QPageLayout::Millimeter);
    const QSize sheet = PageSize();
    const int left = Pixels(m.left());
    const int top = Pixels(m.top());
    // Each margin is rounded on its own before it is taken off. Landscape A4 with 10 mm margins
    // gives a rectangle at 38,38 of 1047 x 718.
    return QRect(left, top, sheet.width() - left - Pixels(m.right()), sheet.height() - top - Pixels(m.bottom()));
}

// Numbers 0 to 999 come from a table filled on the first call, and the copies returned share its
// character data. SetValue recognises a name by the address of that data, so repeated calls with
// the same number hit its cache; a number outside the table gets a new string each time.
QString CampoNumerado(int n)
{
    static const std::array<QString, 1000> nomes = [] {
        std::array<QString, 1000> t;
        for (int i = 0; i < int(t.size()); ++i) t[size_t(i)] = QStringLiteral("Campo") + QString::number(i);
        return t;
    }();
    return n >= 0 && n < int(nomes.size()) ? nomes[size_t(n)] : QStringLiteral("Campo") + QString::number(n);
}

const TqrTemplate::TMetricas &TqrTemplate::Medidas(qreal PointSize, bool Bold) const
{
    // The measures belong to one ReportFont and are dropped when it changes, so a returned
    // reference must not be kept across such a change. The resolve mask is compared as well
    // because two equal fonts can differ in which attributes were set explicitly.
    if (!(FFonteMedida == ReportFont && FFonteMedida.resolveMask() == ReportFont.resolveMask())) {
        FMetricas.clear();
        FFonteMedida = ReportFont;
    }
    for (const TMetricas &m : FMetricas)
        if (m.PointSize == PointSize && m.Bold == Bold) return m;
    const QFont fonte = ComTamanho(ReportFont, PointSize, Bold);
    // Measured against the 96-dpi device, and kept with the font's key, under which TextWidth and
    // TextHeight store their results.
    FMetricas.push_back({PointSize, Bold, QFontMetricsF(fonte, TqrFontes::Dispositivo96()), fonte.key()});
    return FMetricas.back();
}

const QFontMetricsF &TqrTemplate::Metrics(qreal PointSize, bool Bold) const { return Medidas(PointSize, Bold).Metrics; }

int TqrTemplate::TextWidth(const QString &Text, bool Bold, qreal PointSize) const
{
    const TMetricas &m = Medidas(PointSize, Bold);
    // Shaping a caption costs more than the rest of a form's building, and
    // every form measures the same captions each time it is built. Kept by
    // the thread that measures: a layout built on one thread may be
    // prepared on another.
    thread_local std::map<QString, QHash<QString, int>> larguras;
    QHash<QString, int> &daFonte = larguras[m.Chave];
    if (const auto it = daFonte.constFind(Text); it != daFonte.constEnd()) return *it;
    // Rounded up so a control given this width is not narrower than its text: an advance of 41.2
    // becomes 42.
    const int largura = int(std::ceil(m.Metrics.horizontalAdvance(Text)));
    // Data measured while pages are made would grow it without end.
    if (daFonte.size() >= 8192) daFonte.clear();
    daFonte.insert(Text, largura);
    return largura;
}

// Measured with the regular weight even for controls that are bold, so controls of one size on a
// line get the same height. This table has one entry per font key and needs no limit like that of
// the widths.
int TqrTemplate::TextHeight(qreal PointSize) const
{
    const TMetricas &m = Medidas(PointSize, false);
    // A new template's font finds its engine again for its height: kept
    // as the widths are.
    thread_local QHash<QString, int> alturas;
    if (const auto it = alturas.constFind(m.Chave); it != alturas.constEnd()) return *it;
    const int altura = int(std::lround(m.Metrics.height()));
    alturas.insert(m.Chave, altura);
    return altura;
}

int TqrTemplate::Margin() const
{
    // A quarter of a W's width plus a line's height, in whole pixels: 9 and 13 give 22 / 4 = 5.
    // Spacing therefore follows the report font.
    return (TextWidth(QStringLiteral("W")) + TextHeight()) / 4;
}

void TqrTemplate::ResetPosition()
{
    FLine = 0;
    FColumn = Margin();
}

void TqrTemplate::SetPosition(int Column, int Line)
{
    FColumn = Column;
    FLine = Line;
}

// Controls that are not printable take no room. A band without printable controls gives 1, not 0.
int TqrTemplate::BandBottom(TqrBand *Band) const
{
    int bottom = 1;
    for (const TqrControl *c : Band->FControls)
        if (c->Printable) bottom = MaxInt2(bottom, c->Bottom());
    return bottom;
}

// Goes below the lowest printable control of the band, not merely below the current line, so a
// tall box is cleared too. With a margin of 5, an empty band puts the line at 6.
void TqrTemplate::NewLine(TqrBand *Band)
{
    FLine = BandBottom(Band) + Margin();
    FColumn = Margin();
}

// Looks only at controls whose Top is exactly FLine; those set lower inside a box do not count.
// With a margin of 5 and the rightmost control ending at 65 the answer is 70, and on a line still
// empty it is 10.
int TqrTemplate::NextColumn(TqrBand *Band) const
{
    int right = Margin();
    for (const TqrControl *c : Band->FControls)
        if (c->Printable && c->Top == FLine) right = MaxInt2(right, c->Right());
    return right + Margin();
}

// Leaves a margin under the last control, and the cursor ends at the band's new bottom.
void TqrTemplate::FitBand(TqrBand *Band)
{
    NewLine(Band);
    Band->Height = FLine;
}

// "900 - Tipo" gives "900". Without a dash, or with the dash first, the result is empty and
// NomeCampo falls back to its counter.
QString TqrTemplate::CampoNumber(const QString &Caption)
{
    const int dash = Caption.indexOf(QLatin1Char('-'));
    if (dash <= 0) return QString();
    QString number = Caption.left(dash);
    number.remove(QLatin1Char(' '));
    return number.trimmed();
}

QString TqrTemplate::NomeCampo(const QString &Caption)
{
    const QString number = CampoNumber(Caption);
    // Two captions with the same number give the same name, and Adopt refuses the second.
    if (!number.isEmpty()) return QStringLiteral("Campo") + number;
    // A caption without a field number still needs a name of its own; a
    // counter of the layout gives it, the same on every run.
    QString name;
    do {
        // The counter moves on with each try, so two calls differ even if the first name has not
        // been registered yet.
        name = QStringLiteral("CampoSN%1").arg(++FUnnumbered);
    } while (FNames.contains(name.toLower()));
    return name;
}

QString TqrTemplate::NomeLabel()
{
    // Every number below the counter is taken (names are never given back),
    // so the search starts there: the lowest free number, as from 1.
    for (;; ++FProximoLabel) {
        const QString name = QStringLiteral("qrl%1").arg(FProximoLabel);
        // The counter stays here until Adopt registers the name; the next call then finds it taken
        // and steps past it.
        if (!FNames.contains(name)) return name;
    }
}

// Makes two controls, a framed box with the caption and a value lying inside it, and returns the
// value, since that is what receives data. The cursor moves past the box.
TqrLabel *TqrTemplate::AddBox(TqrBand *Band, const QString &Caption, Qt::Alignment Alignment, const QColor &Color,
                              int MinWidth)
{
    const int M = Margin();
    const int th = TextHeight();
    auto *box = CreateControl<TqrLabel>(Band);
    box->Caption = QLatin1Char(' ') + Caption + QLatin1Char(' ');
    box->Font.setBold(true);
    box->Frame = frAll;
    box->Color = Color;
    box->Left = FColumn;
    box->Top = FLine;
    box->Width = MaxInt2(MinWidth, TextWidth(box->Caption, true));
    // Room for the caption line and the value line: with a text height of 11 and a margin of 5 the
    // box is 32 high and the value runs from 13 to 24 within it.
    box->Height = 2 * (th + M);

    auto *value = CreateControl<TqrLabel>(Band, NomeCampo(Caption));
    value->Caption = QStringLiteral(" ");
    value->Top = box->Top + th + M / 2;
    value->Left = box->Left + M;
    value->Width = box->Width - 2 * M;
    value->Height = th;
    value->Alignment = Alignment;
    value->Color = Color;
    // BoxByName follows this name from the value back to its box.
    value->Hint = box->Name();
    value->TagControl = box;
    FColumn = NextColumn(Band);
    return value;
}

// Here the memo itself carries the frame and receives the data, and the caption is a separate
// label laid over its top. The memo is returned.
TqrMemo *TqrTemplate::AddMemoBox(TqrBand *Band, const QString &Caption, Qt::Alignment Alignment,
                                 const QColor &Color, int MinWidth)
{
    const int M = Margin();
    auto *memo = CreateControl<TqrMemo>(Band, NomeCampo(Caption));
    memo->Frame = frAll;
    // One line to begin with; AutoStretch is what marks it as able to grow with its text.
    memo->Height = TextHeight();
    memo->WordWrap = true;
    memo->AutoStretch = true;
    memo->Font.setPointSizeF(ReportFont.pointSizeF() - 1);
    memo->Width = MaxInt2(MinWidth, TextWidth(QLatin1Char(' ') + Caption + QLatin1Char(' ')));
    memo->Alignment = Alignment;
    memo->Color = Color;
    memo->Left = FColumn;
    memo->Top = FLine;

    auto *label = CreateControl<TqrLabel>(Band);
    label->Caption = QLatin1Char(' ') + Caption + QLatin1Char(' ');
    label->Font.setBold(true);
    label->Transparent = true;
    // Three pixels below the line, so NextColumn below counts the memo and not this label.
    label->Top = FLine + 3;
    label->Left = memo->Left + M / 2;
    label->Width = memo->Width - M / 2;
    label->Height = memo->Height;
    memo->Hint = label->Name();
    FColumn = NextColumn(Band);
    return memo;
}

// The name comes from the part before the dash: "10 - Data" becomes Column10. A caption without a
// dash is named just "Column", so a template can hold one such header; a second throws as a
// repeated name.
TqrLabel *TqrTemplate::AddColumnHeader(TqrBand *Band, const QString &Caption, Qt::Alignment Alignment,
                                       const QColor &Color, int MinWidth)
{
    const int dash = Caption.indexOf(QLatin1Char('-'));
    QString number = dash < 0 ? QString() : Caption.left(dash);
    number.remove(QLatin1Char(' '));
    auto *header = CreateControl<TqrLabel>(Band, QStringLiteral("Column") + number);
    header->Caption = Caption;
    header->Font.setBold(true);
    header->Transparent = true;
    header->Frame = frBottom;
    header->Width = MaxInt2(MinWidth, TextWidth(Caption, true));
    header->Height = TextHeight();
    header->Alignment = Alignment;
    header->Color = Color;
    header->Left = FColumn;
    header->Top = FLine;
    FColumn = NextColumn(Band);
    return header;
}

// The caption is both the starting text and the least width, so the column is wide enough for it
// before data arrives. An empty Name lets Adopt number the control.
TqrLabel *TqrTemplate::AddValueField(TqrBand *Band, const QString &Caption, Qt::Alignment Alignment,
                                     const QColor &Color, int MinWidth, const QString &Name)
{
    auto *field = CreateControl<TqrLabel>(Band, Name);
    field->Caption = Caption;
    field->Transparent = true;
    field->Width = MaxInt2(MinWidth, TextWidth(Caption, true));
    field->Height = TextHeight();
    field->Alignment = Alignment;
    field->Color = Color;
    field->Left = FColumn;
    field->Top = FLine;
    FColumn = NextColumn(Band);
    return field;
}

// The name SetValue will need comes from the caption's number, as in AddBox.
TqrLabel *TqrTemplate::AddDetailField(TqrBand *Band, const QString &Caption, Qt::Alignment Alignment,
                                      const QColor &Color, int MinWidth)
{
    return AddValueField(Band, Caption, Alignment, Color, MinWidth, NomeCampo(Caption));
}

TqrLabel *TqrTemplate::AddBandField(TqrBand *Band, const QString &Caption, Qt::Alignment Alignment,
                                    const QColor &Color, int MinWidth)
{
    return AddValueField(Band, Caption, Alignment, Color, MinWidth, NomeCampo(Caption));
}

// Spans the whole band and leaves the cursor where it was; call NewLine before placing anything
// under it, as BuildSummary does.
TqrLabel *TqrTemplate::AddSectionTitle(TqrBand *Band, const QString &Title)
{
    auto *label = CreateControl<TqrLabel>(Band);
    label->Caption = QLatin1Char(' ') + Title + QLatin1Char(' ');
    label->Font.setBold(true);
    label->Left = 0;
    label->Top = FLine;
    label->Width = Band->Width();
    label->Height = TextHeight();
    label->Color = QColor(0xC0, 0xC0, 0xC0);
    return label;
}

// Fixed text with a numbered name; unlike the titles, it moves the cursor to the right.
TqrLabel *TqrTemplate::AddDetailLabel(TqrBand *Band, const QString &Caption, int MinWidth)
{
    auto *label = CreateControl<TqrLabel>(Band);
    label->Caption = Caption;
    label->Font.setBold(true);
    label->Transparent = true;
    label->Width = MaxInt2(MinWidth, TextWidth(Caption, true));
    label->Height = TextHeight();
    label->Left = FColumn;
    label->Top = FLine;
    FColumn = NextColumn(Band);
    return label;
}

// Like a section title it does not move the cursor, but it starts one margin in and may wrap and
// stretch when the title is longer than the band.
TqrLabel *TqrTemplate::AddDetailTitle(TqrBand *Band, const QString &Title)
{
    const int M = Margin();
    auto *label = CreateControl<TqrLabel>(Band);
    label->Caption = QLatin1Char(' ') + Title + QLatin1Char(' ');
    label->Font.setBold(true);
    label->Font.setPointSizeF(ReportFont.pointSizeF() - 1);
    label->Left = M;
    label->Top = FLine;
    label->Width = Band->Width() - M;
    label->Height = TextHeight();
    label->WordWrap = true;
    label->AutoStretch = true;
    label->Transparent = true;
    return label;
}

TqrControl *TqrTemplate::FindAnyControl(const QString &ControlName) const
{
    // The exact spelling is tried first, which spares building a lower-case copy for the usual
    // call.
    if (TqrControl *c = FExatos.value(ControlName, nullptr)) return c;
    return FNames.value(ControlName.toLower(), nullptr);
}

TqrLabel *TqrTemplate::LabelByName(const QString &FieldName) const
{
    // Null both when the name is unknown and when the control is of another type.
    return dynamic_cast<TqrLabel *>(FindAnyControl(FieldName));
}

TqrMemo *TqrTemplate::MemoByName(const QString &FieldName) const
{
    return dynamic_cast<TqrMemo *>(FindAnyControl(FieldName));
}

TqrLabel *TqrTemplate::BoxByName(const QString &FieldName) const
{
    // Needs a value whose Hint names its box, as AddBox leaves it; otherwise the result is null.
    const TqrLabel *value = LabelByName(FieldName);
    return value ? LabelByName(value->Hint) : nullptr;
}

TqrBand *TqrTemplate::BandByName(const QString &BandName) const
{
    for (const auto &band : FBands)
        if (band->FName.compare(BandName, Qt::CaseInsensitive) == 0) return band.get();
    return nullptr;
}

void TqrTemplate::SetValue(const QString &FieldName, const QString &Text)
{
    // A small cache indexed by the address of the name's characters. A hit needs the same address
    // and length, so no text is compared or hashed. The slot keeps a copy of the name, which
    // shares the characters and so keeps their address from being reused by another string.
    TCampoVisto &visto = FVistos[(quintptr(FieldName.constData()) >> 4) % FVistos.size()];
    // An unused slot has a null name; it is tested first because an empty FieldName could
    // otherwise match it and reach null pointers.
    if (visto.Nome.isNull() || visto.Nome.constData() != FieldName.constData() || visto.Nome.size() != FieldName.size()) {
        TqrMemo *memo = MemoByName(FieldName);
        TqrLabel *label = memo ? nullptr : LabelByName(FieldName);
        if (!memo && !label)
            throw EVelmorante(QStringLiteral("O relatório \"%1\" não tem o campo %2").arg(ReportTitle, FieldName));
        visto = {FieldName, label, memo};
    }
    // A memo gets one entry per line, and an empty text leaves a single empty line; a label keeps
    // the text whole, line breaks included.
    if (visto.Memo) visto.Memo->Lines = Text.split(QLatin1Char('\n'));
    else visto.Label->Caption = Text;
}

QString TqrTemplate::FloatText(double x)
{
    // Zero prints as blank.
    if (x == 0) return QString();
    // Fifteen significant digits hide binary residue: 0.1 + 0.2 gives "0,3". No thousands
    // separator is put in, and from 1e15 up the number turns to exponent form.
    QString text = QString::number(x, 'g', 15);
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

// Reads FDisplayPageFooter, so the flag has to be set before this is called. The three items cover
// the same full-width line; alignment keeps their texts apart and transparency keeps one from
// painting over another.
void TqrTemplate::BuildPageFooter()
{
    const int M = Margin();
    const int th = TextHeight();
    qrRodape->Height = 34;
    const int top = 13;
    auto *impresso = CreateControl<TqrSysData>(qrRodape);
    impresso->Data = TqrSysData::qrsDateTime;
    impresso->Text = QStringLiteral("Impresso em ");
    auto *pagina = CreateControl<TqrSysData>(qrRodape);
    pagina->Data = TqrSysData::qrsPageNumber;
    pagina->Text = QStringLiteral("Página      ");
    pagina->Alignment = Qt::AlignRight;
    auto *site = CreateControl<TqrLabel>(qrRodape);
    site->Caption = QStringLiteral("www.velmorante.com.br");
    site->Alignment = Qt::AlignHCenter;
    qrRodape->Height = FDisplayPageFooter ? th + M : 0;
    // The items sit at their place in the tall band, and move up with it
    // when the band keeps one line only.
    for (TqrLabel *item : {static_cast<TqrLabel *>(impresso), static_cast<TqrLabel *>(pagina), site}) {
        item->Left = 0;
        item->Width = BandWidth();
        item->Height = th;
        // With a text height of 11 and a margin of 5 the band is 16 high and the items sit at 5,
        // not 13. With the footer off the height is 0, the difference is negative and the top
        // becomes 0.
        item->Top = MaxInt2(0, std::min(top, qrRodape->Height - th));
        item->Transparent = true;
        item->Font.setPointSizeF(7);
    }
}

void TqrTemplate::BuildSummary()
{
    // The cursor still stands where BuildLayout left it, in another band.
    ResetPosition();
    AddSectionTitle(qrSummary, QStringLiteral("Dados do arquivo xml"));
    NewLine(qrSummary);
    AddBox(qrSummary, QStringLiteral("900 - Tipo"), Qt::AlignLeft, Qt::white, 125);
    AddBox(qrSummary, QStringLiteral("901 - Nro."), Qt::AlignHCenter, Qt::white);
    AddBox(qrSummary, QStringLiteral("902 - Data  "), Qt::AlignHCenter, Qt::white);
    AddBox(qrSummary, QStringLiteral("903 - Hora  "), Qt::AlignHCenter, Qt::white);
    AddBox(qrSummary, QStringLiteral("904 - Origem"), Qt::AlignHCenter, Qt::white);
    AddBox(qrSummary, QStringLiteral("905 - Destino"), Qt::AlignHCenter, Qt::white);
    AddBox(qrSummary, QStringLiteral("906 - Versão"), Qt::AlignHCenter, Qt::white);
    AddBox(qrSummary, QStringLiteral("907 - Hash"), Qt::AlignLeft, Qt::white, 125);
    AddBox(qrSummary, QStringLiteral("908 - Falha"), Qt::AlignHCenter, Qt::white);
    FitBand(qrSummary);
    // A hidden summary keeps its controls and only loses its height, so SetValue still finds
    // Campo900 to Campo908 and does not throw.
    qrSummary->Height = FDisplaySummary ? qrSummary->Height : 0;
}

// Returns the first existing file, or an empty string for a register that is empty, longer than
// six characters or not all digits, and when no file is found.
QString TqrTemplate::ArquivoLogomarca(const QString &RegistroANS)
{
    // Only digits name the file: the register comes from the message.
    if (RegistroANS.isEmpty() || RegistroANS.size() > 6) return QString();
    for (const QChar c : RegistroANS)
        if (c < u'0' || c > u'9') return QString();
    const QDir home(Shell::programFolder());
    const QString nome = RegistroANS + QStringLiteral(".png");
    // The registry screen keeps the logos under the six-digit register.
    const QString seis = RegistroANS.rightJustified(6, QLatin1Char('0')) + QStringLiteral(".png");
    // For register 1234 the order is logomarcas/1234.png, logomarcas/001234.png, xsl/1234.png and
    // 1234.png, all under the program's folder.
    for (const QString &path : {home.filePath(QStringLiteral("logomarcas/") + nome),
                                home.filePath(QStringLiteral("logomarcas/") + seis),
                                home.filePath(QStringLiteral("xsl/") + nome), home.filePath(nome)})
        if (QFileInfo(path).isFile()) return path;
    return QString();
}

void TqrTemplate::LoadLogomarca(const QString &RegistroANS)
{
    Build();
    const QString path = ArquivoLogomarca(RegistroANS);
    // A missing or unreadable file leaves a null image, which also clears the logo of an earlier
    // call.
    qrLogomarca->Picture = path.isEmpty() ? QImage() : QImage(path);
}
