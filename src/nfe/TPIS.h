#pragma once
// PIS of an item.

#include "nfe/Currency.h"

#include <QString>

class TPIS {
public:
    TPIS() { Clear(); }

    QString CST;
    // Element texts as read; SetValues converts them into the typed values below.
    QString svBC, spPIS, svPIS, sqBCProd, svAliqProd;
    Currency vBC{}, pPIS{}, vPIS{}, qBCProd{}, vAliqProd{};

    void Clear();
    void SetValues();
};
