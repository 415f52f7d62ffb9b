#pragma once
// Invoice (cobr/fat).

#include "nfe/Currency.h"

#include <QString>

class TFat {
public:
    TFat() { Clear(); }

    QString nFat;
    // Element texts as read; SetValues converts them into the typed values below.
    QString svOrig, svDesc, svLiq;
    Currency vOrig{}, vDesc{}, vLiq{};

    void Clear();
    void SetValues();
};
