#pragma once
// Taxpayer's observation (infAdic/obsCont).

#include "nfe/TNfeCollection.h"

#include <QString>

class TobsContCollectionItem {
public:
    TobsContCollectionItem() { Clear(); }

    QString xCampo, xTexto;

    void Clear();
};

using TobsContCollection = TNfeCollection<TobsContCollectionItem>;
