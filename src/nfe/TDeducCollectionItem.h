#pragma once
// Deduction (cana/deduc).

#include "nfe/Currency.h"
#include "nfe/TNfeCollection.h"

#include <QString>

class TDeducCollectionItem {
public:
    TDeducCollectionItem() { Clear(); }

    QString xDed;
    // Element texts as read; SetValues converts them into the typed values below.
    QString svDed, svFor, svTotDed, svLiqFor;
    Currency vDed{}, vFor{}, vTotDed{}, vLiqFor{};

    void Clear();
    void SetValues();
};

using TDeducCollection = TNfeCollection<TDeducCollectionItem>;
