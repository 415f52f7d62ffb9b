#pragma once
// Weapon (prod/arma).

#include "nfe/TNfeCollection.h"

#include <QString>

class TArmaCollectionItem {
public:
    TArmaCollectionItem() { Clear(); }

    QString tpArma, nSerie, nCano, descr;

    void Clear();
};

using TArmaCollection = TNfeCollection<TArmaCollectionItem>;
