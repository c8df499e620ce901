#pragma once
// The preview of a message without layouts: the inspector and the XML text.

#include "viewer/uBasePreview.h"

class TForeignXmlPreview : public TBasePreview {
protected:
    void BindModel() override {}
};
