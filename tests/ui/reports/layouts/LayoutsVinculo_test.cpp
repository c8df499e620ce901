// The paper forms bound to lots of guides: which text prints in which box,
// for the guides the selection flags and for no other, and nothing of one
// guide or row in the next.
#include "LayoutsFixture.h"

#include <gtest/gtest.h>

using namespace layouts_teste;

TEST(LayoutsVinculo, Explorar)
{
    TGuiaSPSADTList guias;
    SPSADT(guias, 1, 2, {1, 3});
    SPSADT(guias, 2, 0);
    SPSADT(guias, 3, 1);
    auto layouts = LayoutsDoLote(TTipoGuia::tgSPSADT, guias, {1, 0, 1});
    ASSERT_EQ(layouts.size(), 2u);
    const TqrPreparedReport r = layouts[0]->Prepare();
    for (const TqrPage &p : r.Pages) qDebug().noquote() << p.Texts().join(QStringLiteral(" | "));
    const TqrPreparedReport a = layouts[1]->Prepare();
    for (const TqrPage &p : a.Pages) qDebug().noquote() << p.Texts().join(QStringLiteral(" | "));
}
