#pragma once
// Import tax of an item.

#include "nfe/Currency.h"

#include <QString>

class TII {
public:
    TII() { Clear(); }

    // Element texts as read; SetValues converts them into the typed values below.
    QString svBC, svDespAdu, svII, svIOF;
    Currency vBC{}, vDespAdu{}, vII{}, vIOF{};

    void Clear();
    void SetValues();
};
