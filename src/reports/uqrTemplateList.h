#pragma once
// The owning list of layouts that previews and the viewer pass around.

#include "reports/uqrTemplate.h"
#include "tiss/model/uTypedList.h"

#include <vector>

class TqrTemplateList : public TTypedList<TqrTemplate> {
public:
    // The layouts in order, as PrepareAll takes them.
    std::vector<TqrTemplate *> Layouts() const
    {
        std::vector<TqrTemplate *> out;
        out.reserve(size_t(Count()));
        for (int i = 0; i < Count(); ++i) out.push_back(Items(i));
        return out;
    }
};
