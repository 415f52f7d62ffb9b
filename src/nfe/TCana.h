#pragma once
// Sugar-cane supply (group cana). SetValues converts each daily supply and deduction, then its own values.

#include "nfe/Currency.h"
#include "nfe/TDeducCollectionItem.h"
#include "nfe/TForDiaCollectionItem.h"

#include <QString>

class TCana {
public:
    TCana() { Clear(); }

    QString safra, ref;
    // Element texts as read; SetValues converts them into the typed values below.
    QString sqTotMes, sqTotAnt, sqTotGer;
    Currency qTotMes{}, qTotAnt{}, qTotGer{};
    TForDiaCollection fordia;
    TDeducCollection deduc;

    void Clear();
    void SetValues();
};
