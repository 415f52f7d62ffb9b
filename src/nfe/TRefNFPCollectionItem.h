#pragma once
// A referenced rural producer's note.

#include "nfe/TNfeCollection.h"

#include <QString>

class TRefNFPCollectionItem {
public:
    TRefNFPCollectionItem() { Clear(); }

    QString cUF, AAMM, CNPJ, CPF, IE, Modelo, Serie, nNF;

    void Clear();
};

using TRefNFPCollection = TNfeCollection<TRefNFPCollectionItem>;
