#pragma once
// COFINS of an item.

#include "nfe/Currency.h"

#include <QString>

class TCOFINS {
public:
    TCOFINS() { Clear(); }

    QString CST;
    // Element texts as read; SetValues converts them into the typed values below.
    QString svBC, spCOFINS, svCOFINS, svBCProd, svAliqProd, sqBCProd;
    Currency vBC{}, pCOFINS{}, vCOFINS{}, vBCProd{}, vAliqProd{}, qBCProd{};

    void Clear();
    void SetValues();
};
