#pragma once
// Totals (group total).

#include "nfe/TICMSTot.h"
#include "nfe/TISSQNtot.h"
#include "nfe/TretTrib.h"

class TTotal {
public:
    TTotal() { Clear(); }

    TICMSTot ICMSTot;
    TISSQNtot ISSQNtot;
    TretTrib retTrib;

    void Clear();
};
