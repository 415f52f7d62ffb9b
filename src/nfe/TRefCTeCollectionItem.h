#pragma once
// A referenced CT-e (its access key).

#include "nfe/TNfeCollection.h"

#include <QString>

class TRefCTeCollectionItem {
public:
    TRefCTeCollectionItem() { Clear(); }

    QString RefCte;

    void Clear();
};

using TRefCTeCollection = TNfeCollection<TRefCTeCollectionItem>;
