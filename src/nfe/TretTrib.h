#pragma once
// Retained taxes (total/retTrib).

#include "nfe/Currency.h"

#include <QString>

class TretTrib {
public:
    TretTrib() { Clear(); }

    // Element texts as read; SetValues converts them into the typed values below.
    QString svRetPIS, svRetCOFINS, svRetCSLL, svBCIRRF, svIRRF, svBCRetPrev, svRetPrev;
    Currency vRetPIS{}, vRetCOFINS{}, vRetCSLL{}, vBCIRRF{}, vIRRF{}, vBCRetPrev{}, vRetPrev{};

    void Clear();
    void SetValues();
};
