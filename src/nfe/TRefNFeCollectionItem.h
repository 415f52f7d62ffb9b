#pragma once
// A referenced NF-e (its access key).

#include "nfe/TNfeCollection.h"

#include <QString>

class TRefNFeCollectionItem {
public:
    TRefNFeCollectionItem() { Clear(); }

    QString RefNF;

    void Clear();
};

using TRefNFeCollection = TNfeCollection<TRefNFeCollectionItem>;
