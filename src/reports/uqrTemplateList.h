#pragma once
// The owning list of layouts that previews and the viewer pass around.

#include "reports/uqrTemplate.h"
#include "tiss/model/uTypedList.h"

class TqrTemplateList : public TTypedList<TqrTemplate> {};
