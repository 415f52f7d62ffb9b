#pragma once
// Transported volume (transp/vol).

#include "nfe/Currency.h"
#include "nfe/TLacresCollectionItem.h"
#include "nfe/TNfeCollection.h"

#include <QString>

class TVolCollectionItem {
public:
    TVolCollectionItem() { Clear(); }

    QString esp, marca, nVol;
    // Element texts as read; SetValues converts them into the typed values below.
    QString qsVol, spesoL, spesoB;
    Currency qvOL{}, pesoL{}, pesoB{};
    TLacresCollection Lacres;

    void Clear();
    void SetValues();
};

using TVolCollection = TNfeCollection<TVolCollectionItem>;
