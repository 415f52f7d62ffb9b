#pragma once
// One item of the note (det).

#include "nfe/TImposto.h"
#include "nfe/TImpostoDevol.h"
#include "nfe/TNfeCollection.h"
#include "nfe/TProd.h"

#include <QString>

class TDetCollectionItem {
public:
    TDetCollectionItem() { Clear(); }

    QString nItem, infAdProd;
    TProd Prod;
    TImposto Imposto;
    TImpostoDevol ImpostoDevol;

    void Clear();
};

using TDetCollection = TNfeCollection<TDetCollectionItem>;
