#pragma once
// Tax of returned goods (impostoDevol).

#include "nfe/Currency.h"

#include <QString>

class TImpostoDevol {
public:
    TImpostoDevol() { Clear(); }

    QString sIPI;
    // Element texts as read; SetValues converts them into the typed values below.
    QString spDevol, svIPIDevol;
    Currency vIPIDevol{};
    double pDevol = 0;

    void Clear();
    void SetValues();
};
