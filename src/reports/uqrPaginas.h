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

struct TqrPageItem {
    enum Kind { TextItem, ImageItem };
    Kind ItemKind = TextItem;
    QRect Rect;               // page coordinates, margins included
    QString Name;             // the control's name ("Campo10", "qrl3")
    QString Band;             // the band's name ("qrDetalhe")
    QString Text;
    QFont Font;
    Qt::Alignment Alignment = Qt::AlignLeft;
    bool WordWrap = false;
    bool Transparent = true;
    QColor Color = Qt::white; // background unless Transparent
    unsigned Frame = frNone;
    QImage Picture;
};

struct TqrPage {
    QSize Size;               // the whole sheet
    std::vector<TqrPageItem> Items;

    // The item of that control name, or null; the first when a band printed
    // it more than once on the page.
    const TqrPageItem *Item(const QString &Name) const;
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
