#pragma once
// A referenced model 1/1A paper note.

#include "nfe/TNfeCollection.h"

#include <QString>

class TRefNFCollectionItem {
public:
    TRefNFCollectionItem() { Clear(); }

    QString cUF, AAMM, CNPJ, Modelo, Serie, nNF;

    void Clear();
};

using TRefNFCollection = TNfeCollection<TRefNFCollectionItem>;
