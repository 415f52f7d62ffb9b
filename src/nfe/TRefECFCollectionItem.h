#pragma once
// A referenced fiscal coupon.

#include "nfe/TNfeCollection.h"

#include <QString>

class TRefECFCollectionItem {
public:
    TRefECFCollectionItem() { Clear(); }

    QString Modelo, nECF, nCOO;

    void Clear();
};

using TRefECFCollection = TNfeCollection<TRefECFCollectionItem>;
