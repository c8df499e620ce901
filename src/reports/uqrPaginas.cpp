/*
 * Answers questions about prepared pages. Items hold only indices into a resource table their
 * pages share, and Font, Picture, Name and Band resolve them, with a fallback for a missing table
 * or an index out of range. TextRows rebuilds the reading order from item positions, and Texts
 * flattens it.
 */
#include "reports/uqrPaginas.h"

#include "reports/uqrFontes.h"

#include <algorithm>
#include <map>

const QFont &TqrPage::Font(const TqrPageItem &Item) const
{
    if (Resources && Item.FontIndex >= 0 && size_t(Item.FontIndex) < Resources->Fonts.size())
        return Resources->Fonts[size_t(Item.FontIndex)];
    // One static default, so that a reference can be returned for an item without a font.
    static const QFont padrao = TqrFontes::Sans(7);
    return padrao;
}

const QImage *TqrPage::Picture(const TqrPageItem &Item) const
{
    if (!Resources || Item.PictureIndex < 0 || size_t(Item.PictureIndex) >= Resources->Pictures.size()) return nullptr;
    // Points into the shared table: pagination still under way may append pictures and move them,
    // so don't keep it across that.
    return &Resources->Pictures[size_t(Item.PictureIndex)];
}

namespace {

const QString &Nomeado(const std::shared_ptr<const TqrPageResources> &Resources, int Indice)
{
    static const QString nenhum;
    if (!Resources || Indice < 0 || size_t(Indice) >= Resources->Names.size()) return nenhum;
    return Resources->Names[size_t(Indice)];
}

} // namespace

const QString &TqrPage::Name(const TqrPageItem &Item) const { return Nomeado(Resources, Item.NameIndex); }

const QString &TqrPage::Band(const TqrPageItem &Item) const { return Nomeado(Resources, Item.BandIndex); }

const TqrPageItem *TqrPage::Item(const QString &Name) const
{
    // Ignores case and returns the first match in item order; a band printed several times on the
    // page repeats its names.
    for (const TqrPageItem &item : Items)
        if (this->Name(item).compare(Name, Qt::CaseInsensitive) == 0) return &item;
    return nullptr;
}

std::vector<std::vector<const TqrPageItem *>> TqrPage::TextRows() const
{
    // The map sorts rows from top to bottom by exact top: items at 100, 100 and 101 make two rows.
    // Blank texts are left out.
    std::map<int, std::vector<const TqrPageItem *>> porTopo;
    for (const TqrPageItem &item : Items)
        if (item.ItemKind == TqrPageItem::TextItem && !item.Text.trimmed().isEmpty())
            porTopo[item.Rect.top()].push_back(&item);
    std::vector<std::vector<const TqrPageItem *>> linhas;
    linhas.reserve(porTopo.size());
    for (auto &[topo, itens] : porTopo) {
        // Stable, so items with the same left edge keep the order they were placed in.
        std::stable_sort(itens.begin(), itens.end(),
                         [](const TqrPageItem *a, const TqrPageItem *b) { return a->Rect.left() < b->Rect.left(); });
        linhas.push_back(std::move(itens));
    }
    return linhas;
}

QStringList TqrPage::Texts() const
{
    QStringList texts;
    for (const auto &linha : TextRows())
        for (const TqrPageItem *item : linha) texts << item->Text;
    return texts;
}

QStringList TqrPreparedReport::TextsOf(const QString &Name) const
{
    QStringList texts;
    // Follows page and item order rather than position, and keeps blank texts, so each matching
    // item gives one entry.
    for (const TqrPage &page : Pages)
        for (const TqrPageItem &item : page.Items)
            if (page.Name(item).compare(Name, Qt::CaseInsensitive) == 0) texts << item.Text;
    return texts;
}
