#pragma once
// CIDE on fuel (comb/CIDE).

#include "nfe/Currency.h"

#include <QString>

class TCIDE {
public:
    TCIDE() { Clear(); }

    // Element texts as read; SetValues converts them into the typed values below.
    QString sqBCProd, svAliqProd, svCIDE;
    Currency qBCProd{}, vAliqProd{}, vCIDE{};

    void Clear();
    void SetValues();
};
