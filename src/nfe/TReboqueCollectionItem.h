#pragma once
// Trailer (transp/reboque).

#include "nfe/TNfeCollection.h"

#include <QString>

class TReboqueCollectionItem {
public:
    TReboqueCollectionItem() { Clear(); }

    QString placa, UF, RNTC;

    void Clear();
};

using TReboqueCollection = TNfeCollection<TReboqueCollectionItem>;
