#pragma once
// Prepared pages: what a layout produces once it has run over its data, a
// list of simple items (texts, images, frames) per page in the report's
// 96-dpi pixels. The renderer draws them on any device; the export filters
// and the tests read them.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QRect>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// Sides of a frame drawn around a control.
enum TqrFrameSide : unsigned {
    frNone = 0,
    frTop = 1,
    frBottom = 2,
    frLeft = 4,
    frRight = 8,
    frAll = frTop | frBottom | frLeft | frRight,
};

// What the items of one run draw with, kept once for all its pages: an
// item names its font and picture by their place here (a font per item
// cost more than the rest of the item).
struct TqrPageResources {
    std::vector<QFont> Fonts;
    std::vector<QImage> Pictures;
    // The names of the controls and bands, each once: a copy of the name in
    // every item was a third of the time spent laying out a lot.
    std::vector<QString> Names;
};

struct TqrPageItem {
    enum Kind { TextItem, ImageItem };
    TqrPageItem() = default;
    TqrPageItem(Kind k, const QRect &r, int name, int band) : ItemKind(k), Rect(r), NameIndex(name), BandIndex(band) {}
    Kind ItemKind = TextItem;
    QRect Rect;               // page coordinates, margins included
    int NameIndex = -1;       // the control's name ("Campo10", "qrl3"), in the page's Resources
    int BandIndex = -1;       // the band's name ("qrDetalhe"), in the page's Resources
    QString Text;
    int FontIndex = 0;        // in the page's Resources
    int PictureIndex = -1;    // in the page's Resources; -1 for none
    Qt::Alignment Alignment = Qt::AlignLeft;
    bool WordWrap = false;
    bool Transparent = true;
    QColor Color = Qt::white; // background unless Transparent
    unsigned Frame = frNone;
};

struct TqrPage {
    QSize Size;               // the whole sheet
    std::vector<TqrPageItem> Items;
    std::shared_ptr<const TqrPageResources> Resources;

    // The font of a text item (the report font when the page has none).
    const QFont &Font(const TqrPageItem &Item) const;
    // The picture of an image item, or null.
    const QImage *Picture(const TqrPageItem &Item) const;
    // The names of an item's control and band ("" when it has none).
    const QString &Name(const TqrPageItem &Item) const;
    const QString &Band(const TqrPageItem &Item) const;
    // The item of that control name, or null; the first when a band printed
    // it more than once on the page.
    const TqrPageItem *Item(const QString &Name) const;
    // The non-blank text items in lines: one per top, each left to right.
    std::vector<std::vector<const TqrPageItem *>> TextRows() const;
    // Every text of the page, top to bottom, then left to right.
    QStringList Texts() const;
};

struct TqrPreparedReport {
    QString Title;
    QPageLayout Layout;       // size, orientation and margins of the sheet
    std::vector<TqrPage> Pages;

    int PageCount() const { return int(Pages.size()); }
    // The texts a control printed on every page, in print order.
    QStringList TextsOf(const QString &Name) const;
};
