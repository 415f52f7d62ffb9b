#pragma once
// Payment (group pag).

#include "nfe/Currency.h"
#include "nfe/TCard.h"
#include "nfe/TNfeCollection.h"

#include <QString>

class TPagCollectionItem {
public:
    TPagCollectionItem() { Clear(); }

    QString tPag;
    // Element texts as read; SetValues converts them into the typed values below.
    QString svPag;
    Currency vPag{};
    TCard Card;

    void Clear();
    void SetValues();
};

using TPagCollection = TNfeCollection<TPagCollectionItem>;
