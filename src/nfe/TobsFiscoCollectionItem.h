#pragma once
// Observation for the tax office (infAdic/obsFisco).

#include "nfe/TNfeCollection.h"

#include <QString>

class TobsFiscoCollectionItem {
public:
    TobsFiscoCollectionItem() { Clear(); }

    QString xCampo, xTexto;

    void Clear();
};

using TobsFiscoCollection = TNfeCollection<TobsFiscoCollectionItem>;
