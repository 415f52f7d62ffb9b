#pragma once
// IPI of an item.

#include "nfe/Currency.h"

#include <QString>

class TIPI {
public:
    TIPI() { Clear(); }

    QString clEnq, CNPJProd, cSelo, qSelo, cEnq, CST;
    // Element texts as read; SetValues converts them into the typed values below.
    QString svBC, sqUnid, svUnid, spIPI, svIPI;
    Currency vBC{}, qUnid{}, vUnid{}, pIPI{}, vIPI{};

    void Clear();
    void SetValues();
};
