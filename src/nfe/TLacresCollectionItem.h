#pragma once
// Seal of a volume (vol/lacres).

#include "nfe/TNfeCollection.h"

#include <QString>

class TLacresCollectionItem {
public:
    TLacresCollectionItem() { Clear(); }

    QString nLacre;

    void Clear();
};

using TLacresCollection = TNfeCollection<TLacresCollectionItem>;
