#pragma once
// COFINS by substitution of an item.

#include "nfe/Currency.h"

#include <QString>

class TCOFINSST {
public:
    TCOFINSST() { Clear(); }

    // Element texts as read; SetValues converts them into the typed values below.
    QString svBC, spCOFINS, sqBCProd, svAliqProd, svCOFINS;
    Currency vBC{}, pCOFINS{}, qBCProd{}, vAliqProd{}, vCOFINS{};

    void Clear();
    void SetValues();
};
