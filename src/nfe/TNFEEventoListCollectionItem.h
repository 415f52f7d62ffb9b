#pragma once
// One event of a batch.

#include "nfe/TNFEEvento.h"
#include "nfe/TNfeCollection.h"

class TNFEEventoListCollectionItem {
public:
    TNFEEventoListCollectionItem() { ClearFields(); }

    TNFEEvento Evento;

    void ClearFields();
};

using TNFEEventoListCollection = TNfeCollection<TNFEEventoListCollectionItem>;
