#pragma once
// Billing (group cobr).

#include "nfe/TDupCollectionItem.h"
#include "nfe/TFat.h"

class TCobr {
public:
    TCobr() { Clear(); }

    TFat Fat;
    TDupCollection Dup;

    void Clear();
};
