#pragma once
// PIS by substitution of an item.

#include "nfe/Currency.h"

#include <QString>

class TPISST {
public:
    TPISST() { Clear(); }

    // Element texts as read; SetValues converts them into the typed values below.
    QString svBC, spPIS, sqBCProd, svAliqProd, svPIS;
    Currency vBC{}, pPIS{}, qBCProd{}, vAliqProd{}, vPIS{};

    void Clear();
    void SetValues();
};
